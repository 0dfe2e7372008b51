#include "app/command_gate.h"

#include <algorithm>
#include <array>

#include "app/commands.h"

namespace veldras::app {
namespace {

// The commands this build carries out. Everything else between 100 and 154 waits for its
// dialog, window, report or chart.
constexpr std::array<std::uint16_t, 41> kImplemented = {
    cmd::kExit,
    cmd::kVersion,
    cmd::kHelpIndex,
    cmd::kLoadWorkFile,
    cmd::kLoadMaterialFile,
    cmd::kNewWorkFile,
    cmd::kRedrawScreen,
    cmd::kSave,
    cmd::kSaveAs,
    cmd::kChangeDirectory,
    cmd::kShell,
    cmd::kSaveSettings,
    cmd::kHelpOnHelp,
    cmd::kProjectData,
    cmd::kSinglePrint,
    cmd::kDiffusionPrint,
    cmd::kOverallPrint,
    cmd::kMaterialListPrint,
    cmd::kOperatingConstants,
    cmd::kSingleParameters,
    cmd::kOverallParameters,
    cmd::kSingleResults,
    cmd::kDiffusionResults,
    cmd::kMinMaxAnalysis,
    cmd::kVariationAnalysis,
    cmd::kOverallResults,
    cmd::kCalculator,
    cmd::kHardwareInfo,
    cmd::kViewTextFile,
    cmd::kRecordMacro,
    cmd::kStopRecording,
    cmd::kDeleteMacro,
    cmd::kPlayMacro,
    cmd::kPrinterDriver,
    cmd::kScreenColours,
    cmd::kMouseSettings,
    cmd::kVideoMode,
    cmd::kTemperatureChart,
    cmd::kGlaserCharts,
    cmd::kPrintTemperatureChart,
    cmd::kPrintGlaserCharts,
};

bool IsResultCommand(std::uint16_t command) {
  return std::find(kResultCommands.begin(), kResultCommands.end(), command) !=
         kResultCommands.end();
}

}  // namespace

bool IsWindowCommand(std::uint16_t command) {
  return command >= kFirstWindowCommand && command <= kLastWindowCommand;
}

std::span<const std::uint16_t> ImplementedCommands() { return kImplemented; }

bool IsImplemented(std::uint16_t command) {
  return std::find(kImplemented.begin(), kImplemented.end(), command) != kImplemented.end();
}

bool CommandGate::Allows(std::uint16_t command) const {
  if (std::find(implemented_.begin(), implemented_.end(), command) == implemented_.end()) {
    return false;
  }
  if (IsResultCommand(command)) return results_.IsEnabled(command);
  if (command == cmd::kMaterialListPrint) return material_file_;
  if (command == cmd::kDeleteMacro || command == cmd::kPlayMacro) return macro_files_;
  return true;
}

void CommandGate::ApplyTo(ui::CommandSet& commands) const {
  for (std::uint16_t command = cmd::kFirst; command <= cmd::kLast; ++command) {
    if (IsWindowCommand(command)) continue;
    if (Allows(command)) {
      commands.Enable(command);
    } else {
      commands.Disable(command);
    }
  }
}

}  // namespace veldras::app
