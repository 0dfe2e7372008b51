#pragma once

#include <cstdint>
#include <span>

#include "data/command_availability.h"
#include "ui/command_set.h"

namespace veldras::app {

// The program commands that have an implementation in this build. A command without one
// stays disabled whatever the data say: greyed in the menus, its keys inert. Extend the
// table in command_gate.cpp as the remaining commands are built.
std::span<const std::uint16_t> ImplementedCommands();

// 131-144 are not menu commands but the buttons and broadcasts inside the program's dialogs
// and windows ("Ablegen", the material broadcasts, the progress, the take-overs). They belong
// to whatever window is open and are never switched off by the gate: a command-set change
// while such a window is open must not grey its buttons.
constexpr std::uint16_t kFirstWindowCommand = 131;
constexpr std::uint16_t kLastWindowCommand = 144;
bool IsWindowCommand(std::uint16_t command);
bool IsImplemented(std::uint16_t command);

// Decides which of the program's commands (100-154) are enabled: the implementation table
// first, then the rules of the work data for the result commands, then whether a material
// file is current for the material list printout. The window and framework commands are left
// as they are.
class CommandGate {
 public:
  // At start-up every result command is disabled and no material file is current.
  explicit CommandGate(std::span<const std::uint16_t> implemented = ImplementedCommands())
      : implemented_(implemented) {}

  void SetResults(const CommandAvailability& results) { results_ = results; }
  void SetMaterialFileLoaded(bool loaded) { material_file_ = loaded; }
  [[nodiscard]] bool MaterialFileLoaded() const { return material_file_; }
  // Deleting and replaying a macro need macro files that hold something.
  void SetMacroFilesUsable(bool usable) { macro_files_ = usable; }

  [[nodiscard]] bool Allows(std::uint16_t command) const;
  // Enables and disables the program's commands in `commands` accordingly.
  void ApplyTo(ui::CommandSet& commands) const;

 private:
  std::span<const std::uint16_t> implemented_;
  CommandAvailability results_;
  bool material_file_ = false;
  bool macro_files_ = false;
};

}  // namespace veldras::app
