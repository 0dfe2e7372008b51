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

}  // namespace
}  // namespace veldras
