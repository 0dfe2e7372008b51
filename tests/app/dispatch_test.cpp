// Every command of the shell reaches its action; a command without an implementation, or
// one the data do not allow, does nothing at all.

#include <gtest/gtest.h>

#include <filesystem>

#include "app/commands.h"
#include "app_harness.h"

namespace veldras::app {
namespace {

using testing::AppFixture;
using testing::RunAll;
using testing::ScratchDirectory;
using testing::WholeScreen;

TEST(Dispatch, EachShellCommandOpensWhatItShould) {
  struct Case {
    std::uint16_t command;
    const char* shown;  // on the screen while the command runs
  };
  const Case cases[] = {
      {cmd::kExit, "Programm wirklich beenden?"},
      {cmd::kVersion, "Programm VELDRAS Version 2.0"},
      {cmd::kLoadWorkFile, "Arbeitsdatei laden"},
      {cmd::kLoadMaterialFile, "Materialdatei laden"},
      {cmd::kNewWorkFile, "Eingabetabellen wurden gel\u00f6scht"},
      {cmd::kSaveAs, "Arbeitsdatei speichern als..."},
      {cmd::kChangeDirectory, "Verzeichnis-\u00c4nderung"},
      {cmd::kProjectData, "Projektdaten"},
  };
  for (const Case& c : cases) {
    ScratchDirectory dir;
    AppFixture f;
    MainApplication& app = f.Start();
    f.console.Command(c.command);
    std::string screen;
    f.console.Then([&] { screen = WholeScreen(f.console); });
    f.console.Key(kb::kEsc);
    RunAll(app, f.console);
    EXPECT_NE(screen.find(c.shown), std::string::npos) << c.command << "\n" << screen;
    EXPECT_FALSE(app.Quitting()) << c.command;
  }
}

TEST(Dispatch, CommandsWithoutADialogDoTheirWork) {
  ScratchDirectory dir;
  AppFixture f;
  MainApplication& app = f.Start();
  const int invalidations = f.console.invalidations;
  f.console.Command(cmd::kRedrawScreen);
  f.console.Command(cmd::kSave);
  f.console.Command(cmd::kSaveSettings);
  RunAll(app, f.console);
  EXPECT_GT(f.console.invalidations, invalidations) << "the whole screen is drawn anew";
  EXPECT_EQ(std::filesystem::file_size("NAMENLOS.ARB"), 1833u);
  EXPECT_EQ(std::filesystem::file_size("VLD2.CFG"), 28u);
}

TEST(Dispatch, DisabledCommandsDoNothing) {
  ScratchDirectory dir;
  AppFixture f;
  MainApplication& app = f.Start();
  const WorkData before = f.data;
  // Results without data, and the macro recorder, which is not built.
  for (std::uint16_t command : {cmd::kSingleResults, cmd::kTemperatureChart, cmd::kMinMaxAnalysis,
                                cmd::kRecordMacro, cmd::kPlayMacro}) {
    f.console.Command(command);
  }
  std::string screen;
  f.console.Then([&] { screen = WholeScreen(f.console); });
  RunAll(app, f.console);
  EXPECT_EQ(screen.find("\u2554"), std::string::npos) << "no window or dialog\n" << screen;
  EXPECT_EQ(f.data, before);
}

}  // namespace
}  // namespace veldras::app
