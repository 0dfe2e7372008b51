#include "platform/screen_layout.h"

#include <gtest/gtest.h>

#include "platform/tiny_terminal.h"

namespace veldras {
namespace {

TEST(ScreenLayout, SizesAndCentresTheVirtualScreen) {
  struct Case {
    int columns, rows;
    ScreenRows mode;
    ScreenLayout expected;
  };
  const Case cases[] = {
      {80, 25, ScreenRows::k25, {80, 25, 0, 0, false}},
      {100, 30, ScreenRows::k25, {80, 25, 10, 2, false}},
      {81, 26, ScreenRows::k25, {80, 25, 0, 0, false}},
      {79, 25, ScreenRows::k25, {0, 0, 0, 0, false}},
      {80, 24, ScreenRows::k25, {0, 0, 0, 0, false}},
      {80, 42, ScreenRows::kExtended, {80, 25, 0, 8, false}},  // no extended rows to be had
      {80, 43, ScreenRows::kExtended, {80, 43, 0, 0, true}},
      {80, 49, ScreenRows::kExtended, {80, 43, 0, 3, true}},
      {80, 50, ScreenRows::kExtended, {80, 50, 0, 0, true}},
      {120, 60, ScreenRows::kExtended, {80, 50, 20, 5, true}},
      {120, 60, ScreenRows::k25, {80, 25, 20, 17, true}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LayoutScreen(c.columns, c.rows, c.mode), c.expected) << c.columns << " x " << c.rows;
  }
}

// A terminal wider than 80 columns is filled across; its rows are 25 or, in extended mode, all
// of them. An 80-column terminal keeps the classic screen.
TEST(ScreenLayout, WholeTerminalFitsTheScreenToTheTerminal) {
  struct Case {
    int columns, rows;
    ScreenRows mode;
    ScreenLayout expected;
  };
  const Case cases[] = {
      {120, 50, ScreenRows::kExtended, {120, 50, 0, 0, true, true}},
      {120, 50, ScreenRows::k25, {120, 25, 0, 12, true, true}},
      {81, 26, ScreenRows::kExtended, {81, 26, 0, 0, true, true}},
      {200, 25, ScreenRows::kExtended, {200, 25, 0, 0, false, true}},  // no rows to be had
      // An 80-column terminal is filled the same way: every row it has.
      {80, 50, ScreenRows::kExtended, {80, 50, 0, 0, true, true}},
      {80, 60, ScreenRows::kExtended, {80, 60, 0, 0, true, true}},
      {80, 50, ScreenRows::k25, {80, 25, 0, 12, true, true}},
      {120, 24, ScreenRows::k25, {0, 0, 0, 0, false, false}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LayoutScreen(c.columns, c.rows, c.mode, ScreenFit::kWholeTerminal), c.expected)
        << c.columns << " x " << c.rows;
  }
}

TEST(ScreenLayout, TooSmallNoticeIsCentredAndWrapped) {
  TinyTerminal wide(79, 24);
  wide.Write(TooSmallNotice(79, 24));
  EXPECT_EQ(wide.Row(11).find("Das Terminal ist zu klein: mindestens 80 × 25 Zeichen werden "
                              "benötigt."),
            4u);
  EXPECT_FALSE(wide.CursorVisible());

  TinyTerminal narrow(30, 10);
  narrow.Write(TooSmallNotice(30, 10));
  EXPECT_EQ(narrow.Row(3), "  Das Terminal ist zu klein:  ");
  EXPECT_EQ(narrow.Row(4), "  mindestens 80 × 25 Zeichen  ");
  EXPECT_EQ(narrow.Row(5), "       werden benötigt.       ");
  EXPECT_EQ(narrow.Unknown(), std::vector<std::string>{});

  TinyTerminal tiny(5, 2);  // even a word wider than the terminal does not break anything
  tiny.Write(TooSmallNotice(5, 2));
  EXPECT_EQ(tiny.Unknown(), std::vector<std::string>{});
}

// However narrow, the rows read together give the whole sentence, and the size is never
// split across two rows.
TEST(ScreenLayout, TooSmallNoticeStaysWholeDownTo20x5) {
  const std::string sentence =
      "Das Terminal ist zu klein: mindestens 80 × 25 Zeichen werden benötigt.";
  struct Case {
    int columns, rows;
  };
  for (const Case c : {Case{40, 10}, Case{20, 5}, Case{25, 6}, Case{79, 3}}) {
    TinyTerminal terminal(c.columns, c.rows);
    terminal.Write(TooSmallNotice(c.columns, c.rows));
    std::string read;
    bool size_whole = false;
    for (int row = 0; row < c.rows; ++row) {
      std::string text = terminal.Row(row);
      text.erase(0, text.find_first_not_of(' '));
      text.erase(text.find_last_not_of(' ') + 1);
      if (text.empty()) continue;
      size_whole = size_whole || text.find("80 × 25") != std::string::npos;
      read += (read.empty() ? "" : " ") + text;
    }
    EXPECT_EQ(read, sentence) << c.columns << " x " << c.rows;
    EXPECT_TRUE(size_whole) << c.columns << " x " << c.rows;
  }
}

}  // namespace
}  // namespace veldras
