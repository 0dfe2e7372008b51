// The toolkit seen by a user: the demo application on the real terminal in tmux, driven by
// keys and mouse clicks.

#include <gtest/gtest.h>

#include <string>

#include "support/tmux_session.h"

namespace veldras {
namespace {

using testing::TmuxSession;
using namespace std::chrono_literals;

const std::string kDemo = std::string(VELDRAS_RUNTIME_DIR) + "/ui_demo";

std::string DemoCommand() {
  return "printf 'vorher\\n'; '" + kDemo + "'; echo status=$?; exec sleep 600";
}

// An SGR mouse report of the left button at a 0-based cell, as xterm sends it.
std::string Mouse(int x, int y, bool press) {
  return "\x1b[<0;" + std::to_string(x + 1) + ";" + std::to_string(y + 1) + (press ? "M" : "m");
}

void Click(TmuxSession& session, int x, int y) {
  session.SendText(Mouse(x, y, true));
  session.SendText(Mouse(x, y, false));
}

bool Shows(const TmuxSession& session, const std::string& text) {
  return session.Capture().find(text) != std::string::npos;
}

TEST(UiDemoE2E, MenusDialogsMouseAndExit) {
  TmuxSession session(DemoCommand());
  ASSERT_TRUE(session.Started());
  ASSERT_TRUE(session.WaitFor(" F2 Dialog  F3 Fenster  F10 Menü  Alt-X Beenden"))
      << session.Capture();
  EXPECT_TRUE(Shows(session, "  ≡  Datei  Optionen"));
  EXPECT_TRUE(Shows(session, "╔═[■]══════════════════ Ergebnis ════════════════1═[↑]═╗"));

  // F10 activates the bar, Right and Enter open "Datei" with its right-aligned shortcuts.
  session.SendKeys({"F10", "Right", "Enter"});
  EXPECT_TRUE(session.WaitFor("│ Neues Fenster     F3 │")) << session.Capture();
  EXPECT_TRUE(Shows(session, "├──────────────────────┤"));
  EXPECT_TRUE(Shows(session, "│ Beenden        Alt-X │"));
  session.SendKeys({"Escape"});
  EXPECT_TRUE(session.WaitFor("░░░░╔═[■]")) << "box closed: " << session.Capture();
  session.SendKeys({"Escape"});

  // Alt+letter opens a top menu; a submenu opens with its letter.
  session.SendKeys({"M-o", "f"});
  EXPECT_TRUE(session.WaitFor("Nebeneinander")) << session.Capture();
  EXPECT_TRUE(Shows(session, "Schließen"));
  session.SendKeys({"F10"});

  // A click on "Datei", then on "Neues Fenster", opens window 2.
  ASSERT_TRUE(session.WaitFor("░░░░╔═[■]")) << session.Capture();
  Click(session, 6, 0);
  ASSERT_TRUE(session.WaitFor("│ Neues Fenster     F3 │")) << session.Capture();
  Click(session, 8, 2);
  EXPECT_TRUE(session.WaitFor("Ergebnis ════════2═[↑]═╗")) << session.Capture();

  // A greyed item cannot be chosen: the menu stays open.
  Click(session, 6, 0);
  ASSERT_TRUE(session.WaitFor("│ Gesperrt             │")) << session.Capture();
  Click(session, 8, 4);
  EXPECT_TRUE(Shows(session, "│ Gesperrt             │"));
  session.SendKeys({"F10"});
  ASSERT_TRUE(session.WaitFor("░░░░│       ╔═[■]")) << "menu closed: " << session.Capture();

  // The dialog: Alt+letter reaches the input line's label, text goes in, a check box is
  // pressed by its hot letter, Enter presses the default button.
  session.SendKeys({"F2"});
  ASSERT_TRUE(session.WaitFor(" Angaben ")) << session.Capture();
  EXPECT_TRUE(Shows(session, "[ ] Wärmeschutz"));
  session.SendKeys({"M-n"});
  session.SendText("Müller");
  session.SendKeys({"M-t", "Enter"});
  EXPECT_TRUE(session.WaitFor("Bestätigt: Müller, Auswahl 2")) << session.Capture();

  // Esc cancels the dialog.
  session.SendKeys({"F2"});
  ASSERT_TRUE(session.WaitFor(" Angaben ")) << session.Capture();
  session.SendKeys({"Escape"});
  EXPECT_TRUE(session.WaitFor("Abgebrochen.")) << session.Capture();

  // The message box from the system menu (Alt-Space), closed with Enter.
  session.SendKeys({"M-Space", "Enter"});
  EXPECT_TRUE(session.WaitFor("Toolkit-Vorführung")) << session.Capture();
  EXPECT_TRUE(Shows(session, "Information"));
  session.SendKeys({"Enter"});
  EXPECT_TRUE(session.WaitFor("Abgebrochen.")) << session.Capture();
  EXPECT_FALSE(Shows(session, "Toolkit-Vorführung"));

  // Alt-X leaves the terminal as it was.
  session.SendKeys({"M-x"});
  ASSERT_TRUE(session.WaitFor("status=0")) << session.Capture();
  EXPECT_EQ(session.Display("#{alternate_on}"), "0");
  EXPECT_EQ(session.Display("#{mouse_any_flag}#{mouse_button_flag}#{mouse_sgr_flag}"), "000");
  const std::string screen = session.Capture();
  EXPECT_EQ(screen.find("vorher\n"), 0u) << screen;
  EXPECT_EQ(screen.find("Ergebnis"), std::string::npos) << screen;
}

}  // namespace
}  // namespace veldras
