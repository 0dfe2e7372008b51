// Which program commands are enabled: the implementation table, the rules of the work data
// and the material file, as the running application applies them.

#include "app/command_gate.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <vector>

#include "app/commands.h"
#include "app_harness.h"
#include "data/material_file.h"

namespace veldras::app {
namespace {

using testing::AppFixture;
using testing::ScratchDirectory;

// Indoor transition, one layer, outdoor transition: everything of the single and diffusion
// calculation is available with it.
void ThreeLayerWall(WorkData& data) {
  LayerAt(data, 1) = {0.0, "innen", 7.7, 0, 0, 0, kKindTransition};
  LayerAt(data, 2) = {0.24, "Ziegel", 0.81, 10, 5, 10, kKindLayer};
  LayerAt(data, 3) = {0.0, "aussen", 25.0, 0, 0, 0, kKindTransition};
  data.Climate.FirstLayer = 1;
  data.Climate.LastLayer = 3;
}

TEST(CommandGate, OnlyImplementedCommandsAreEverEnabled) {
  WorkData data;
  ThreeLayerWall(data);
  ComponentAt(data, 1).Area = 10.0;
  CommandGate gate;
  gate.SetResults(UpdateCommandAvailability(data));
  gate.SetMaterialFileLoaded(true);
  ui::CommandSet commands;
  gate.ApplyTo(commands);

  const std::vector<std::uint16_t> built = {100, 101, 102, 103, 104, 105, 106, 107, 108, 109,
                                            110, 111, 112, 113, 114, 115, 116, 117, 118, 119,
                                            120, 121, 122, 123, 124, 125, 126, 127, 128, 129,
                                            130, 145, 146, 147, 150, 151, 152, 153, 154};
  for (std::uint16_t command = cmd::kFirst; command <= cmd::kLast; ++command) {
    if (IsWindowCommand(command)) continue;
    const bool expected = std::find(built.begin(), built.end(), command) != built.end();
    EXPECT_EQ(commands.Has(command), expected) << command;
  }
  // Deleting and replaying a macro wait for macro files with something in them.
  gate.SetMacroFilesUsable(true);
  gate.ApplyTo(commands);
  EXPECT_TRUE(commands.Has(cmd::kDeleteMacro));
  EXPECT_TRUE(commands.Has(cmd::kPlayMacro));
  // The framework's window commands are not the gate's business.
  for (std::uint16_t command : {ui::cm::kClose, ui::cm::kZoom, ui::cm::kResize, ui::cm::kNext,
                                ui::cm::kPrev, ui::cm::kMenu, ui::cm::kHelp}) {
    EXPECT_TRUE(commands.Has(command)) << command;
  }
}

// The buttons and broadcasts inside open windows ("Ablegen", the take-overs, the progress bar,
// the material broadcasts) keep working whatever the data say when the gate is applied anew.
TEST(CommandGate, NeverSwitchesOffTheCommandsInsideWindows) {
  CommandGate gate;  // nothing loaded: every result command is off
  ui::CommandSet commands;
  gate.ApplyTo(commands);
  for (std::uint16_t command = kFirstWindowCommand; command <= kLastWindowCommand; ++command) {
    EXPECT_TRUE(commands.Has(command)) << command;
  }
  EXPECT_FALSE(commands.Has(cmd::kSingleResults));
}

// With every command counted as built, the gate follows the data rules and the material file.
TEST(CommandGate, ResultCommandsFollowTheDataAndTheMaterialFile) {
  std::vector<std::uint16_t> everything;
  for (std::uint16_t c = cmd::kFirst; c <= cmd::kLast; ++c) everything.push_back(c);

  struct Case {
    const char* what;
    void (*prepare)(WorkData&);
    bool material_file;
    std::vector<std::uint16_t> enabled;  // of the result commands and 108
  };
  const Case cases[] = {
      {"reset data, no material file", [](WorkData&) {}, false, {}},
      {"reset data, material file", [](WorkData&) {}, true, {108}},
      {"three-layer wall",
       ThreeLayerWall,
       false,
       {103, 104, 105, 106, 111, 112, 113, 118, 153, 154}},
      {"wall without mu-min: no analyses, no Glaser diagrams",
       [](WorkData& d) {
         ThreeLayerWall(d);
         LayerAt(d, 2).MuMin = 0;
       },
       false,
       {103, 104, 111, 112, 113, 153}},
      {"two positions: no diffusion",
       [](WorkData& d) {
         ThreeLayerWall(d);
         d.Climate.FirstLayer = 2;
       },
       false,
       {111, 112, 113, 153}},
      {"warmer outside",
       [](WorkData& d) {
         ThreeLayerWall(d);
         d.Climate.OutdoorTempDew = 25;
       },
       false,
       {}},
      {"components with area",
       [](WorkData& d) { ComponentAt(d, 1).Area = 12.5; },
       true,
       {108, 115, 116}},
  };
  for (const Case& c : cases) {
    WorkData data;
    c.prepare(data);
    CommandGate gate(everything);
    gate.SetResults(UpdateCommandAvailability(data));
    gate.SetMaterialFileLoaded(c.material_file);
    std::vector<std::uint16_t> enabled;
    for (std::uint16_t command : kResultCommands) {
      if (gate.Allows(command)) enabled.push_back(command);
    }
    if (gate.Allows(cmd::kMaterialListPrint)) enabled.push_back(cmd::kMaterialListPrint);
    std::sort(enabled.begin(), enabled.end());
    EXPECT_EQ(enabled, c.enabled) << c.what;
    EXPECT_TRUE(gate.Allows(cmd::kExit)) << c.what;
  }
}

TEST(CommandGate, StartUpDisablesResultsAndFindsTheStandardCatalogue) {
  struct Case {
    bool catalogue_present;
    bool material_file_current;
  };
  for (const Case c : {Case{false, false}, Case{true, true}}) {
    ScratchDirectory dir;
    if (c.catalogue_present) {
      std::vector<MaterialEntry> entries(12, MaterialEntry{"Kalkputz", 0.87, 10, 10, 15, 1});
      ASSERT_TRUE(WriteMaterialFile("standard.mat", entries));
    }
    AppFixture f;
    MainApplication& app = f.Start();
    EXPECT_EQ(app.Gate().MaterialFileLoaded(), c.material_file_current);
    EXPECT_EQ(f.data.MaterialFileName.empty(), !c.material_file_current);
    for (std::uint16_t command : kResultCommands) EXPECT_FALSE(app.CommandEnabled(command));
    EXPECT_EQ(app.CommandEnabled(cmd::kMaterialListPrint), c.material_file_current);
    EXPECT_TRUE(app.CommandEnabled(cmd::kLoadWorkFile));
  }
}

}  // namespace
}  // namespace veldras::app
