#include "app/main_application.h"

#include <new>

#include "app/clock_view.h"
#include "app/commands.h"
#include "app/menus.h"
#include "data/config_file.h"
#include "data/material_file.h"
#include "dialogs/operating_constants.h"
#include "dialogs/options_dialogs.h"
#include "dialogs/overall_parameters.h"
#include "dialogs/single_parameters.h"
#include "framework/help.h"
#include "framework/message.h"
#include "platform/clock.h"
#include "platform/cp437.h"
#include "platform/terminal_console.h"
#include "results/diffusion_results.h"
#include "results/overall_results.h"
#include "results/thermal_results.h"
#include "tools/calculator.h"
#include "tools/hardware_info.h"
#include "tools/machine_facts.h"
#include "tools/text_viewer.h"
#include "ui/menu_view.h"
#include "ui/status_line.h"

namespace veldras::app {
namespace {

constexpr ui::Point kStartBoxSize{40, 11};
constexpr const char* kProgramTitle = "Programm VELDRAS Version 2.0";
// The whole desktop shows that a macro is being recorded.
constexpr std::uint8_t kRecordingPattern = 0xB2;  // ▓

// Data dialogs, result windows and the calculator open on the desktop.
ui::Group& DialogOwner(ui::Application& application) {
  if (ui::Desktop* desktop = application.GetDesktop()) return *desktop;
  return application;
}

}  // namespace

MainApplication::MainApplication(Console& console, WorkData& data, const gfx::DriverTable& drivers,
                                 AppPaths paths)
    : MacroApplication(console), data_(data), drivers_(drivers), paths_(std::move(paths)) {
  Init();
  // No material file and no results until the data say otherwise.
  LoadMaterialsAtStart(data_);
  gate_.SetMaterialFileLoaded(!data_.MaterialFileName.empty());
  ApplyGate();

  const int width = Size().x;
  auto clock = std::make_unique<ClockView>(ui::Rect(width - ClockView::kWidth, 0, width, 1));
  clock->SetGrowMode(ui::gf::kGrowLoX | ui::gf::kGrowHiX);
  clock_ = Insert(std::move(clock));
  clock_->Update(CurrentWallTime());
  UpdateMacroCommands();
}

MainApplication::~MainApplication() = default;

std::unique_ptr<ui::MenuBar> MainApplication::InitMenuBar(const ui::Rect& bounds) {
  return std::make_unique<ui::MenuBar>(bounds, MainMenu());
}

std::unique_ptr<ui::StatusLine> MainApplication::InitStatusLine(const ui::Rect& bounds) {
  return std::make_unique<HintStatusLine>(bounds);
}

void MainApplication::ApplySettingsAtStart() {
  // The screen found at start: the whole terminal, with every row when it has more than 25.
  SetScreenFit(ScreenFit::kWholeTerminal);
  if (!ClassicLook() && ExtendedDisplay()) SetScreenMode(ScreenMode() | ui::sm::kFont8x8);
  data_.Options.ScreenMode = ScreenMode();
  data_.Options.DoubleClickInterval = static_cast<std::uint16_t>(DoubleClickTicks());
  if (ReadSettingsAtStart(data_, paths_.config_file)) {
    options_memory_.unshown_font = dialogs::ApplyDisplaySettings(*this, data_.Options);
  }
  RedrawAll();
}

void MainApplication::ShowStartBox() {
  framework::ShowMessageSized(kStartBoxSize, {kProgramTitle},
                              ui::mf::kInformation | ui::mf::kOKButton);
}

void MainApplication::FilterInput(Event& event) {
  // Only the left button alone counts; other presses never reach a view.
  if (event.what == ev::kMouseDown && event.mouse.buttons != mb::kLeft) event.what = ev::kNothing;
}

void MainApplication::GetEvent(Event& event) {
  MacroApplication::GetEvent(event);
  if (event.what == ev::kMouseDown && event.mouse.buttons != mb::kLeft) {
    event.what = ev::kNothing;
  } else if (event.what == ev::kKeyDown && event.key.key_code == kb::kAltS) {
    ClearEvent(event);
    EndRecording();
  } else if (event.what == ev::kCommand && event.message.command == ui::cm::kHelp && !help_open_) {
    ClearEvent(event);
    ShowHelpOn(GetHelpCtx());
  }
}

void MainApplication::EndRecording() {
  StopRecording();
  PostCommand(cmd::kStopRecording);
  RestoreBackground();
}

void MainApplication::RestoreBackground() {
  // A replayed Alt-S does not end a recording in progress, so the desktop keeps saying so.
  if (!Recording()) SetBackground(saved_background_);
}

void MainApplication::StartMacroRecording() {
  const bool was_recording = Recording();
  StartRecording();
  if (Recording() && !was_recording) {
    if (ui::Desktop* desktop = GetDesktop()) saved_background_ = desktop->Pattern();
    SetBackground(kRecordingPattern);
  }
}

void MainApplication::SetBackground(std::uint8_t pattern) {
  if (ui::Desktop* desktop = GetDesktop()) {
    desktop->SetPattern(pattern);
    desktop->GetBackground()->DrawView();
  }
}

void MainApplication::SetMacroCommandsAvailable(bool available) {
  gate_.SetMacroFilesUsable(available);
  ApplyGate();
}

void MainApplication::ShowHelpOn(std::uint16_t context) {
  help_open_ = true;
  try {
    framework::ShowHelp(*this, paths_.help_file, context);
  } catch (const std::bad_alloc&) {
    OutOfMemory();
  }
  help_open_ = false;
}

void MainApplication::PostCommand(std::uint16_t command) {
  Event event;
  event.what = ev::kCommand;
  event.message.command = command;
  PutEvent(event);
}

void MainApplication::Idle() {
  Application::Idle();
  if (clock_ != nullptr) clock_->Update(CurrentWallTime());
}

void MainApplication::Draw() {
  Application::Draw();
  if (clock_ != nullptr && clock_->Visible()) clock_->Draw();
}

void MainApplication::OutOfMemory() {
  framework::ShowError(Cp437("Arbeitsspeicher reicht für die Operation nicht aus!"));
}

void MainApplication::HandleEvent(Event& event) {
  Application::HandleEvent(event);
  if (event.what != ev::kCommand) return;
  bool handled = false;
  try {
    handled = Dispatch(event.message.command);
  } catch (const std::bad_alloc&) {
    handled = true;
    OutOfMemory();
  }
  if (handled) ClearEvent(event);
}

bool MainApplication::Dispatch(std::uint16_t command) {
  switch (command) {
    case cmd::kExit:
      ExitProgram();
      return true;
    case cmd::kVersion:
      ShowVersion();
      return true;
    case cmd::kHelpIndex:
      HelpEntry(hctx::kHelpIndex);
      return true;
    case cmd::kLoadWorkFile:
      LoadWorkFile();
      return true;
    case cmd::kLoadMaterialFile:
      LoadMaterialFile();
      return true;
    case cmd::kNewWorkFile:
      NewWorkFile();
      return true;
    case cmd::kRedrawScreen:
      RedrawAll();
      return true;
    case cmd::kSave:
      SaveWorkFile();
      return true;
    case cmd::kSaveAs:
      SaveWorkFileAs();
      return true;
    case cmd::kChangeDirectory:
      ChangeDirectory();
      return true;
    case cmd::kShell:
      RunCommandShell();
      return true;
    case cmd::kSaveSettings:
      SaveSettings();
      return true;
    case cmd::kHelpOnHelp:
      HelpEntry(hctx::kHelpOnHelp);
      return true;
    case cmd::kProjectData:
      EditProjectData();
      return true;
    case cmd::kSinglePrint:
      PrintResults(reports::ReportKind::kSingle);
      return true;
    case cmd::kDiffusionPrint:
      PrintResults(reports::ReportKind::kDiffusion);
      return true;
    case cmd::kOverallPrint:
      PrintResults(reports::ReportKind::kOverall);
      return true;
    case cmd::kMaterialListPrint:
      PrintMaterials();
      return true;
    case cmd::kSingleParameters:
    case cmd::kOverallParameters:
    case cmd::kOperatingConstants: {
      dialogs::DialogHost host{DialogOwner(*this), data_,
                               [](ui::Group& owner) { tools::RunCalculator(owner); }};
      if (command == cmd::kSingleParameters) dialogs::EditSingleParameters(host);
      if (command == cmd::kOverallParameters) dialogs::EditOverallParameters(host);
      if (command == cmd::kOperatingConstants) dialogs::EditOperatingConstants(host);
      if (command != cmd::kOperatingConstants) UpdateAvailability();
      return true;
    }
    case cmd::kSingleResults:
    case cmd::kDiffusionResults:
    case cmd::kOverallResults: {
      results::ResultHost host{DialogOwner(*this), data_};
      if (command == cmd::kSingleResults) results::ShowThermalResults(host);
      if (command == cmd::kDiffusionResults) results::ShowDiffusionResults(host);
      if (command == cmd::kOverallResults) results::ShowOverallResults(host);
      return true;
    }
    case cmd::kMinMaxAnalysis:
    case cmd::kVariationAnalysis: {
      results::AnalysisHost host{DialogOwner(*this),
                                 data_,
                                 analyses_,
                                 [this] { Flush(); },
                                 engine::ClockSeed,
                                 [this](engine::VariationResult& result) { RunHistogramScreen(*this, result); }};
      if (command == cmd::kMinMaxAnalysis) results::ShowMinMaxAnalysis(host);
      if (command == cmd::kVariationAnalysis) results::ShowVariationAnalysis(host);
      return true;
    }
    case cmd::kCalculator:
      tools::RunCalculator(DialogOwner(*this));
      return true;
    case cmd::kTemperatureChart:
    case cmd::kGlaserCharts:
    case cmd::kPrintTemperatureChart:
    case cmd::kPrintGlaserCharts:
      RunChartCommand(*this, command, chart_memory_);
      return true;
    case cmd::kPrinterDriver:
    case cmd::kScreenColours:
    case cmd::kMouseSettings:
    case cmd::kVideoMode: {
      dialogs::OptionsHost host{DialogOwner(*this), *this, data_.Options, options_memory_};
      if (command == cmd::kPrinterDriver) dialogs::EditPrinterDriver(host);
      if (command == cmd::kScreenColours) dialogs::EditScreenColours(host);
      if (command == cmd::kMouseSettings) dialogs::EditMouseSettings(host);
      if (command == cmd::kVideoMode) dialogs::ToggleVideoMode(host);
      return true;
    }
    case cmd::kHardwareInfo:
      tools::ShowHardwareInfo(DialogOwner(*this),
                              tools::GatherMachineFacts(tools::SystemFactSource()));
      return true;
    case cmd::kViewTextFile:
      tools::ViewTextFile(DialogOwner(*this), text_viewers_opened_);
      return true;
    case cmd::kRecordMacro:
      StartMacroRecording();
      return true;
    case cmd::kStopRecording:
      StopRecording();
      RestoreBackground();
      return true;
    case cmd::kDeleteMacro:
      DeleteMacro();
      return true;
    case cmd::kPlayMacro:
      PlayMacro();
      return true;
    default:
      return false;
  }
}

void MainApplication::UpdateAvailability() {
  gate_.SetResults(UpdateCommandAvailability(data_));
  ApplyGate();
}

void MainApplication::ApplyGate() {
  ui::CommandSet commands = Commands();
  gate_.ApplyTo(commands);
  SetCommands(commands);
}

}  // namespace veldras::app
