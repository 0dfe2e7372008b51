#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

namespace {

// Runs a shell command and returns its standard output.
std::string Run(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    std::array<char, 4096> buffer;
    std::size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
      out.append(buffer.data(), n);
    pclose(pipe);
  }
  return out;
}

// The chart demo in its own tmux server, so that nothing of the user's tmux is touched.
class PlotDemoSession {
 public:
  PlotDemoSession() : socket_("veldras_plot_e2e_" + std::to_string(getpid())) {
    const std::string program = std::string(VELDRAS_RUNTIME_DIR) + "/plot_demo";
    Tmux("new-session -d -s demo -x 100 -y 40 '" + program + "; echo exit=$?; sleep 30'");
  }
  ~PlotDemoSession() { Tmux("kill-server"); }
  PlotDemoSession(const PlotDemoSession&) = delete;
  PlotDemoSession& operator=(const PlotDemoSession&) = delete;

  void Keys(const std::string& keys) { Tmux("send-keys -t demo " + keys); }
  std::string Screen() { return Tmux("capture-pane -p -t demo"); }
  // Waits until the screen shows `text`; returns the last screen either way.
  std::string WaitFor(const std::string& text) {
    std::string screen;
    for (int i = 0; i < 100; ++i) {
      screen = Screen();
      if (screen.find(text) != std::string::npos) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return screen;
  }

 private:
  std::string Tmux(const std::string& args) {
    return Run("tmux -L " + socket_ + " -f /dev/null " + args + " 2>/dev/null");
  }
  std::string socket_;
};

bool HaveTmux() { return !Run("command -v tmux").empty(); }

TEST(PlotDemoE2e, ChartCrossHairPromptAndBackToText) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  ASSERT_TRUE(std::filesystem::exists(std::string(VELDRAS_RUNTIME_DIR) + "/plot_demo"));
  PlotDemoSession session;
  EXPECT_NE(session.WaitFor("g: Grafik").find("Textbildschirm: Zeile zwei"), std::string::npos);

  session.Keys("g");
  std::string screen = session.WaitFor("Temperaturverlauf");
  EXPECT_NE(screen.find("Innen"), std::string::npos);
  EXPECT_NE(screen.find("Au\u00DFen"), std::string::npos);
  EXPECT_NE(screen.find("[d"), std::string::npos);
  // The pointer starts outside the plot area: the cross-hair goes to its top left corner.
  screen = session.WaitFor("x= 0.000");
  EXPECT_NE(screen.find("x= 0.000"), std::string::npos) << screen;

  // Three steps of 8 pointer units to the right are 240 virtual units of the 8650 wide mask.
  session.Keys("Right Right Right");
  screen = session.WaitFor("x= 0.011");
  EXPECT_NE(screen.find("x= 0.011"), std::string::npos) << screen;

  session.Keys("Enter");
  EXPECT_NE(session.WaitFor("Wert:").find("Wert:"), std::string::npos);
  session.Keys("1 e 3 Enter");
  screen = session.WaitFor("Wert: 1000.000");
  EXPECT_NE(screen.find("Wert: 1000.000"), std::string::npos) << screen;
  // The text screen is whole again: no picture cells left.
  EXPECT_NE(screen.find("VELDRAS Plot-Demo\nTextbildschirm: Zeile zwei"), std::string::npos);
  EXPECT_EQ(screen.find("\u2580"), std::string::npos) << screen;

  session.Keys("q");
  EXPECT_NE(session.WaitFor("exit=0").find("exit=0"), std::string::npos);
}

}  // namespace
