#include "app/command_gate.h"

#include <algorithm>

#include "framework/commands.h"

namespace veldras::app {

const CommandEntry* FindCommand(std::span<const CommandEntry> table, std::uint16_t number) {
  const auto it = std::find_if(table.begin(), table.end(), [number](const CommandEntry& entry) {
    return entry.number == number;
  });
  return it == table.end() ? nullptr : &*it;
}

bool CommandGate::Allows(std::uint16_t command) const {
  const CommandEntry* entry = FindCommand(table_, command);
  if (entry == nullptr) return false;
  switch (entry->rule) {
    case Rule::kAlways:
      return true;
    case Rule::kThermal:
      return readiness_.Met(Need::kThermal);
    case Rule::kDiffusion:
      return readiness_.Met(Need::kDiffusion);
    case Rule::kMuRange:
      return readiness_.Met(Need::kMuRange);
    case Rule::kOverall:
      return readiness_.Met(Need::kOverall);
    case Rule::kMaterialFile:
      return material_file_;
    case Rule::kMacroFiles:
      return macro_files_;
  }
  return false;
}

void CommandGate::ApplyTo(ui::CommandSet& commands) const {
  for (std::uint16_t command = cmd::kFirst; command <= cmd::kLast; ++command) {
    if (cmd::IsWindowCommand(command)) continue;
    if (Allows(command)) {
      commands.Enable(command);
    } else {
      commands.Disable(command);
    }
  }
}

}  // namespace veldras::app
