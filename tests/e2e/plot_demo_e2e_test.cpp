#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/tmux_session.h"

namespace {

using veldras::testing::TmuxSession;

TEST(PlotDemoE2e, ChartCrossHairPromptAndBackToText) {
  const std::string program = std::string(VELDRAS_RUNTIME_DIR) + "/plot_demo";
  ASSERT_TRUE(std::filesystem::exists(program));
  TmuxSession::Options options;
  options.columns = 100;
  options.rows = 40;
  TmuxSession session(program, options);
  if (!session.Started()) GTEST_SKIP() << "tmux is not available";
  ASSERT_TRUE(session.WaitFor("g: Grafik")) << session.Capture();
  EXPECT_NE(session.Capture().find("Textbildschirm: Zeile zwei"), std::string::npos);

  session.SendKeys({"g"});
  ASSERT_TRUE(session.WaitFor("Temperaturverlauf")) << session.Capture();
  std::string screen = session.Capture();
  EXPECT_NE(screen.find("Innen"), std::string::npos);
  EXPECT_NE(screen.find("Au\u00DFen"), std::string::npos);
  EXPECT_NE(screen.find("[d"), std::string::npos);
  // The pointer starts outside the plot area: the cross-hair goes to its top left corner.
  EXPECT_TRUE(session.WaitFor("x= 0.000")) << session.Capture();

  // Three steps of 8 pointer units to the right are 240 virtual units of the 8650 wide mask.
  session.SendKeys({"Right", "Right", "Right"});
  EXPECT_TRUE(session.WaitFor("x= 0.011")) << session.Capture();

  session.SendKeys({"Enter"});
  EXPECT_TRUE(session.WaitFor("Wert:")) << session.Capture();
  session.SendKeys({"1", "e", "3", "Enter"});
  ASSERT_TRUE(session.WaitFor("Wert: 1000.000")) << session.Capture();
  screen = session.Capture();
  // The text screen is whole again: no picture cells left.
  EXPECT_NE(screen.find("VELDRAS Plot-Demo\nTextbildschirm: Zeile zwei"), std::string::npos);
  EXPECT_EQ(screen.find("\u2580"), std::string::npos) << screen;

  session.SendKeys({"q"});
  EXPECT_EQ(session.WaitForExit(), 0);
}

}  // namespace
