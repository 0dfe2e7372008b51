#pragma once

// The program's commands in one table: number, what carries it out, and when it is available.
// Dispatch, the greying of the menus and the tests all read this table.

#include <cstdint>
#include <span>

#include "data/calculation_needs.h"

namespace veldras::app {

class MainApplication;

// When a command may be chosen.
enum class Rule : std::uint8_t {
  kAlways,
  kThermal,       // the work data feed the single calculation
  kDiffusion,     // ... and the diffusion calculation
  kMuRange,       // ... and the µ analyses
  kOverall,       // the work data feed the overall calculation
  kMaterialFile,  // a material file is current
  kMacroFiles,    // the macro files hold something
};

struct CommandEntry {
  std::uint16_t number;
  void (*run)(MainApplication& application);
  Rule rule;
};

const CommandEntry* FindCommand(std::span<const CommandEntry> table, std::uint16_t number);

}  // namespace veldras::app
