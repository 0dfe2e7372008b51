#pragma once

#include <string>

#include "platform/console.h"

namespace veldras {

// Where the virtual screen goes in a terminal of a given size: 80 × 25, or 80 × 50 / 80 × 43
// in extended mode when the terminal has the rows, centred in the terminal. A terminal smaller
// than 80 × 25 holds no screen at all and shows a notice instead.
//
// Fitted to the whole terminal, a terminal wider than 80 columns gets a screen of its full
// width; its rows are 25, or in extended mode every row once the terminal has more than 25.
// An 80-column terminal keeps the classic screen exactly.
struct ScreenLayout {
  static constexpr int kColumns = 80;
  static constexpr int kRows = 25;

  int width = 0;  // 0 × 0 when the terminal is too small
  int height = 0;
  int left = 0;  // offset of the screen's top left cell in the terminal
  int top = 0;
  bool extended_available = false;
  bool whole_terminal = false;  // a change of fit alone is a change of layout

  [[nodiscard]] bool TooSmall() const { return width == 0; }
  friend bool operator==(const ScreenLayout&, const ScreenLayout&) = default;
};

ScreenLayout LayoutScreen(int terminal_columns, int terminal_rows, ScreenRows rows,
                          ScreenFit fit = ScreenFit::kClassic);

// Terminal bytes that clear the terminal and show the German notice (UTF-8) centred, wrapped
// at blanks to the terminal's width (a word longer than the width runs over the edge).
std::string TooSmallNotice(int terminal_columns, int terminal_rows);

}  // namespace veldras
