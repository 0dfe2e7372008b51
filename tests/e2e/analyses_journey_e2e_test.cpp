// The two µ analyses as a user runs them in tmux: the shipped example loaded, the min-max
// result, its least favourable configuration taken over and saved, then the variation
// analysis with a run count of its own.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "support/tmux_session.h"

namespace veldras {
namespace {

using testing::TmuxSession;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

const std::string kProgram = std::string(VELDRAS_RUNTIME_DIR) + "/veldras";
const std::string kShipped = std::string(VELDRAS_RUNTIME_DIR) + "/../share/veldras";

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Esc, then a wait until the screen shows that the program took it: a lone Esc is told from
// the start of a key sequence by the pause behind it, so the next key must not follow at once.
void Escape(TmuxSession& session) {
  const auto screen = [&] { return session.Tmux({"capture-pane", "-p", "-e", "-t", "main"}); };
  const std::string before = screen();
  session.SendKeys({"Escape"});
  for (int wait = 0; wait < 40 && screen() == before; ++wait) std::this_thread::sleep_for(25ms);
}

bool WaitUntilGone(const TmuxSession& session, const std::string& text) {
  for (int i = 0; i < 200; ++i) {
    if (session.Capture().find(text) == std::string::npos) return true;
    std::this_thread::sleep_for(50ms);
  }
  return false;
}

TEST(AnalysesE2E, MinMaxTakeOverThenVariation) {
  TmuxSession::Options options;
  options.setup = [](const std::string& dir) {
    fs::copy(kShipped + "/BEISPIEL.ARB", dir + "/BEISPIEL.ARB");
  };
  TmuxSession session(kProgram, options);
  ASSERT_TRUE(session.Started());
  ASSERT_TRUE(session.WaitFor("Programm VELDRAS Version 2.0")) << session.Capture();
  session.SendKeys({"Enter"});
  ASSERT_TRUE(WaitUntilGone(session, "Programm VELDRAS Version 2.0"));
  const std::string dir = session.WorkingDirectory();
  const std::string shipped = ReadFile(dir + "/BEISPIEL.ARB");

  session.SendKeys({"F3"});
  ASSERT_TRUE(session.WaitFor("Arbeitsdatei laden")) << session.Capture();
  session.SendText("BEISPIEL.ARB");
  session.SendKeys({"Enter"});
  ASSERT_TRUE(WaitUntilGone(session, "Arbeitsdatei laden")) << session.Capture();

  const std::string min_max = "Ergebnisse der Min-Max-Analyse; Datei: BEISPIEL";
  session.SendKeys({"M-l"});
  ASSERT_TRUE(session.WaitFor(min_max, 20s)) << session.Capture();
  {
    const std::string screen = session.Capture();
    for (const char* text : {"Ung\u00fcnstigster Fall:", "G\u00fcnstigster Fall:",
                             "Gesamt-Tauwassermenge:", "Bewertungskriterium: ", " kg/m\u00b2"}) {
      EXPECT_NE(screen.find(text), std::string::npos) << text << "\n" << screen;
    }
  }
  session.SendKeys({"M-a"});
  ASSERT_TRUE(session.WaitFor("Maximal-Konfiguration wurde")) << session.Capture();
  session.SendKeys({"Enter"});
  ASSERT_TRUE(WaitUntilGone(session, "Maximal-Konfiguration wurde")) << session.Capture();
  ASSERT_NE(session.Capture().find(min_max), std::string::npos) << "the window stays open";
  Escape(session);
  ASSERT_TRUE(WaitUntilGone(session, min_max)) << session.Capture();

  // The taken-over µ values are work data: saved, the file is no longer the shipped one.
  session.SendKeys({"F2"});
  bool saved = false;
  for (int i = 0; i < 100 && !saved; ++i) {
    saved = ReadFile(dir + "/BEISPIEL.ARB") != shipped;
    if (!saved) std::this_thread::sleep_for(50ms);
  }
  EXPECT_TRUE(saved);
  EXPECT_EQ(ReadFile(dir + "/BEISPIEL.ARB").size(), shipped.size());

  session.SendKeys({"M-v"});
  ASSERT_TRUE(session.WaitFor("Parameter Variations-Analyse")) << session.Capture();
  EXPECT_NE(session.Capture().find("Anzahl Durchl\u00e4ufe  200"), std::string::npos)
      << session.Capture();
  session.SendText("50");
  session.SendKeys({"Enter"});
  const std::string variation = "Ergebnisse der Variations-Analyse; Datei: BEISPIEL";
  ASSERT_TRUE(session.WaitFor(variation, 20s)) << session.Capture();
  {
    const std::string screen = session.Capture();
    for (const char* text :
         {"Erwartungswert der Kondensatmenge:", "Erwartungswert der Verdunstungsmenge:", " mit p= ",
          "Histo", "\u00dcbernehmen min"}) {
      EXPECT_NE(screen.find(text), std::string::npos) << text << "\n" << screen;
    }
  }
  Escape(session);
  ASSERT_TRUE(WaitUntilGone(session, variation)) << session.Capture();
}

}  // namespace
}  // namespace veldras
