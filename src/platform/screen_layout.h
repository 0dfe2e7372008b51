#pragma once

#include <string>

#include "platform/console.h"

namespace veldras {

// Where the virtual screen goes in a terminal of a given size: 80 × 25, or 80 × 50 / 80 × 43
// in extended mode when the terminal has the rows, centred in the terminal. A terminal smaller
// than 80 × 25 holds no screen at all and shows a notice instead.
struct ScreenLayout {
  static constexpr int kColumns = 80;
  static constexpr int kRows = 25;

  int width = 0;  // 0 × 0 when the terminal is too small
  int height = 0;
  int left = 0;  // offset of the screen's top left cell in the terminal
  int top = 0;
  bool extended_available = false;

  [[nodiscard]] bool TooSmall() const { return width == 0; }
  friend bool operator==(const ScreenLayout&, const ScreenLayout&) = default;
};

ScreenLayout LayoutScreen(int terminal_columns, int terminal_rows, ScreenRows rows);

// The notice for a terminal that is too small, in UTF-8 (it goes only to the terminal).
std::string TooSmallText();

// Terminal bytes that clear the terminal and show the notice centred, wrapped at blanks to
// the terminal's width (a word longer than the width runs over the edge).
std::string TooSmallNotice(int terminal_columns, int terminal_rows);

}  // namespace veldras
