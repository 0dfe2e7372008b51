#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/menu.h"
#include "ui/status_line.h"

namespace veldras::app {

// The menu bar's tree with hot letters, shortcut labels, bound keys, commands and help
// contexts. Texts are CP437.
ui::Menu MainMenu();

// The status line's definitions per help-context range.
std::vector<ui::StatusDef> MainStatusDefs();

// The one-line hint for a help context (CP437); "-?-" for a context without one.
// The classic screen keeps the classic hints, slips included; beside it they are mended.
enum class Wording { kClassic, kMended };
std::string HintFor(std::uint16_t help_ctx, Wording wording = Wording::kClassic);

// The status line with the program's hints.
class HintStatusLine : public ui::StatusLine {
 public:
  explicit HintStatusLine(const ui::Rect& bounds);
  [[nodiscard]] std::string Hint(std::uint16_t help_ctx) const override;
};

}  // namespace veldras::app
