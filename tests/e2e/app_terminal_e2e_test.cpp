// The program in a user's terminal: stopped with Ctrl-Z and brought back with fg from an
// interactive shell.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/veldras_session.h"

namespace veldras {
namespace {

using namespace e2e;

// An interactive bash with job control, as a user has it.
const std::string kInteractiveShell = "PS1='$ ' exec bash --norc --noprofile -i";

TEST(AppTerminalE2E, CtrlZStopsTheProgramAndFgBringsItBack) {
  TmuxSession session(kInteractiveShell);
  ASSERT_TRUE(session.WaitFor("$")) << session.Capture();
  session.SendText("stty -g > tty.before; '" + kProgram + "'\n");
  AcknowledgeStartBox(session);
  session.SendKeys({"M-d"});
  ASSERT_TRUE(session.WaitFor("Arbeitsdatei laden...")) << session.Capture();

  session.SendKeys({"C-z"});
  ASSERT_TRUE(session.WaitFor("Stopped")) << session.Capture();
  EXPECT_EQ(session.Display("#{alternate_on}"), "0");
  session.SendText("stty -g | cmp -s - tty.before && echo tty=same\n");
  ASSERT_TRUE(session.WaitFor("tty=same")) << "the terminal is the shell's again\n"
                                           << session.Capture();

  session.SendText("fg\n");
  ASSERT_TRUE(session.WaitFor("Arbeitsdatei laden...")) << session.Capture();
  EXPECT_EQ(session.Display("#{alternate_on}"), "1");
  EXPECT_EQ(session.Capture().find("Stopped"), std::string::npos) << "the whole screen is drawn";
  // Keys work again, and the menu opened before the stop is still open.
  Escape(session);
  ASSERT_TRUE(WaitUntilGone(session, "Arbeitsdatei laden...")) << session.Capture();
  session.SendKeys({"M-x"});
  ASSERT_TRUE(session.WaitFor("Programm wirklich beenden?")) << session.Capture();
  session.SendKeys({"j"});
  ASSERT_TRUE(WaitUntilGone(session, "Programm wirklich beenden?")) << session.Capture();
  session.SendText("echo status=$?\n");
  ASSERT_TRUE(session.WaitFor("status=0")) << "fg hands on the program's own exit status\n"
                                           << session.Capture();
}

}  // namespace
}  // namespace veldras
