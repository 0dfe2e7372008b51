// The table of the program's commands. Its handlers run on the application; the dialogs,
// windows and charts they open take the application's session.

#include "app/command_table.h"

#include <algorithm>
#include <array>

#include "app/chart_commands.h"
#include "app/main_application.h"
#include "dialogs/catalogue_dialog.h"
#include "dialogs/norm_dialog.h"
#include "dialogs/operating_constants.h"
#include "dialogs/options_dialogs.h"
#include "dialogs/overall_parameters.h"
#include "dialogs/single_parameters.h"
#include "framework/commands.h"
#include "results/analysis_windows.h"
#include "results/diffusion_results.h"
#include "results/overall_results.h"
#include "results/thermal_results.h"
#include "tools/calculator.h"
#include "tools/hardware_info.h"
#include "tools/machine_facts.h"
#include "tools/text_viewer.h"

namespace veldras::app {
namespace {

template <std::size_t N>
constexpr bool NumbersDistinct(const std::array<CommandEntry, N>& table) {
  for (std::size_t i = 0; i < N; ++i) {
    for (std::size_t j = i + 1; j < N; ++j) {
      if (table[i].number == table[j].number) return false;
    }
  }
  return true;
}

}  // namespace

std::span<const CommandEntry> MainApplication::CommandTable() {
  using A = MainApplication;
  static constexpr std::array kTable = {
      CommandEntry{cmd::kExit, [](A& a) { a.ExitProgram(); }, Rule::kAlways},
      CommandEntry{cmd::kVersion, [](A& a) { a.ShowVersion(); }, Rule::kAlways},
      CommandEntry{cmd::kHelpIndex, [](A& a) { a.HelpEntry(hctx::kHelpIndex); }, Rule::kAlways},
      CommandEntry{cmd::kLoadWorkFile, [](A& a) { a.LoadWorkFile(); }, Rule::kAlways},
      CommandEntry{cmd::kLoadMaterialFile, [](A& a) { a.LoadMaterialFile(); }, Rule::kAlways},
      CommandEntry{cmd::kNewWorkFile, [](A& a) { a.NewWorkFile(); }, Rule::kAlways},
      CommandEntry{cmd::kRedrawScreen,
                   [](A& a) {
                     a.RedrawAll();
                     a.ShowNote("Bildschirm neu gezeichnet");
                   },
                   Rule::kAlways},
      CommandEntry{cmd::kSave, [](A& a) { a.SaveWorkFile(); }, Rule::kAlways},
      CommandEntry{cmd::kSaveAs, [](A& a) { a.SaveWorkFileAs(); }, Rule::kAlways},
      CommandEntry{cmd::kChangeDirectory, [](A& a) { a.ChangeDirectory(); }, Rule::kAlways},
      CommandEntry{cmd::kShell, [](A& a) { a.RunCommandShell(); }, Rule::kAlways},
      CommandEntry{cmd::kSaveSettings, [](A& a) { a.SaveSettings(); }, Rule::kAlways},
      CommandEntry{cmd::kHelpOnHelp, [](A& a) { a.HelpEntry(hctx::kHelpOnHelp); }, Rule::kAlways},
      CommandEntry{cmd::kProjectData, [](A& a) { a.EditProjectData(); }, Rule::kAlways},
      CommandEntry{cmd::kSinglePrint, [](A& a) { a.PrintResults(reports::ReportKind::kSingle); },
                   Rule::kThermal},
      CommandEntry{cmd::kDiffusionPrint,
                   [](A& a) { a.PrintResults(reports::ReportKind::kDiffusion); }, Rule::kDiffusion},
      CommandEntry{cmd::kOverallPrint, [](A& a) { a.PrintResults(reports::ReportKind::kOverall); },
                   Rule::kOverall},
      CommandEntry{cmd::kMaterialListPrint, [](A& a) { a.PrintMaterials(); }, Rule::kMaterialFile},
      CommandEntry{cmd::kEditMaterialCatalogue,
                   [](A& a) {
                     dialogs::EditMaterialCatalogue(a.Session().owner, a.Session().data,
                                                    dialogs::AskMaterialFileNameByDialog);
                     a.UpdateAvailability();
                   },
                   Rule::kMaterialFile},
      CommandEntry{cmd::kSingleParameters,
                   [](A& a) {
                     dialogs::EditSingleParameters(a.Session());
                     a.UpdateAvailability();
                   },
                   Rule::kAlways},
      CommandEntry{cmd::kOverallParameters,
                   [](A& a) {
                     dialogs::EditOverallParameters(a.Session());
                     a.UpdateAvailability();
                   },
                   Rule::kAlways},
      CommandEntry{cmd::kOperatingConstants,
                   [](A& a) { dialogs::EditOperatingConstants(a.Session()); }, Rule::kAlways},
      CommandEntry{cmd::kNormAndComponent,
                   [](A& a) {
                     dialogs::EditNormAndComponent(a.Session());
                     a.UpdateAvailability();
                   },
                   Rule::kAlways},
      CommandEntry{cmd::kSingleResults, [](A& a) { results::ShowThermalResults(a.Session()); },
                   Rule::kThermal},
      CommandEntry{cmd::kDiffusionResults, [](A& a) { results::ShowDiffusionResults(a.Session()); },
                   Rule::kDiffusion},
      CommandEntry{cmd::kOverallResults, [](A& a) { results::ShowOverallResults(a.Session()); },
                   Rule::kOverall},
      CommandEntry{cmd::kMinMaxAnalysis,
                   [](A& a) { results::ShowMinMaxAnalysis(a.Session(), a.analyses_); },
                   Rule::kMuRange},
      CommandEntry{cmd::kVariationAnalysis,
                   [](A& a) { results::ShowVariationAnalysis(a.Session(), a.analyses_); },
                   Rule::kMuRange},
      CommandEntry{cmd::kCalculator, [](A& a) { tools::RunCalculator(a.Session().owner); },
                   Rule::kAlways},
      CommandEntry{cmd::kTemperatureChart,
                   [](A& a) {
                     RunChartCommand(a.Session(), a.drivers_, cmd::kTemperatureChart,
                                     a.chart_memory_);
                   },
                   Rule::kThermal},
      CommandEntry{cmd::kGlaserCharts,
                   [](A& a) {
                     RunChartCommand(a.Session(), a.drivers_, cmd::kGlaserCharts, a.chart_memory_);
                   },
                   Rule::kMuRange},
      CommandEntry{cmd::kPrintTemperatureChart,
                   [](A& a) {
                     RunChartCommand(a.Session(), a.drivers_, cmd::kPrintTemperatureChart,
                                     a.chart_memory_);
                   },
                   Rule::kThermal},
      CommandEntry{cmd::kPrintGlaserCharts,
                   [](A& a) {
                     RunChartCommand(a.Session(), a.drivers_, cmd::kPrintGlaserCharts,
                                     a.chart_memory_);
                   },
                   Rule::kMuRange},
      CommandEntry{cmd::kPrinterDriver, [](A& a) { dialogs::EditPrinterDriver(a.Session()); },
                   Rule::kAlways},
      CommandEntry{cmd::kScreenColours,
                   [](A& a) { dialogs::EditScreenColours(a.Session(), a.options_memory_); },
                   Rule::kAlways},
      CommandEntry{cmd::kMouseSettings, [](A& a) { dialogs::EditMouseSettings(a.Session()); },
                   Rule::kAlways},
      CommandEntry{cmd::kVideoMode,
                   [](A& a) { dialogs::ToggleVideoMode(a.Session(), a.options_memory_); },
                   Rule::kAlways},
      CommandEntry{cmd::kHardwareInfo,
                   [](A& a) {
                     tools::ShowHardwareInfo(a.Session().owner,
                                             tools::GatherMachineFacts(tools::SystemFactSource()));
                   },
                   Rule::kAlways},
      CommandEntry{cmd::kViewTextFile,
                   [](A& a) { tools::ViewTextFile(a.Session().owner, a.text_viewers_opened_); },
                   Rule::kAlways},
      CommandEntry{cmd::kRecordMacro, [](A& a) { a.StartMacroRecording(); }, Rule::kAlways},
      CommandEntry{cmd::kStopRecording,
                   [](A& a) {
                     a.StopRecording();
                     a.RestoreBackground();
                   },
                   Rule::kAlways},
      CommandEntry{cmd::kDeleteMacro, [](A& a) { a.DeleteMacro(); }, Rule::kMacroFiles},
      CommandEntry{cmd::kPlayMacro, [](A& a) { a.PlayMacro(); }, Rule::kMacroFiles},
  };
  static_assert(NumbersDistinct(kTable), "a command number has two entries");
  static_assert(std::all_of(kTable.begin(), kTable.end(),
                            [](const CommandEntry& e) {
                              return e.number >= cmd::kFirst && e.number <= cmd::kLast &&
                                     !cmd::IsWindowCommand(e.number);
                            }),
                "a table entry outside the program's menu commands");
  return kTable;
}

}  // namespace veldras::app
