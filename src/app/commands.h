/*
 * Fixes two unrelated sets of numbers that the menus, the dialogs and the command dispatch share.
 * The numbers in cmd travel in command events and are looked up in the command table; those in
 * hctx tell the status line and the help which topic belongs to a menu or dialog. The same name
 * can stand in both sets with different values: cmd::kLoadWorkFile is 121, hctx::kLoadWorkFile is
 * 1009.
 */
#pragma once

#include <cstdint>

// The program's command numbers and help contexts. Help topics and recorded macros refer to
// these numbers, so they never change.
namespace veldras::app {

namespace cmd {
constexpr std::uint16_t kExit = 100;
constexpr std::uint16_t kOperatingConstants = 101;
constexpr std::uint16_t kVersion = 102;
constexpr std::uint16_t kDiffusionPrint = 103;
constexpr std::uint16_t kDiffusionResults = 104;
constexpr std::uint16_t kMinMaxAnalysis = 105;
constexpr std::uint16_t kVariationAnalysis = 106;
constexpr std::uint16_t kMouseSettings = 107;
constexpr std::uint16_t kMaterialListPrint = 108;
constexpr std::uint16_t kPrinterDriver = 109;
constexpr std::uint16_t kScreenColours = 110;
constexpr std::uint16_t kSinglePrint = 111;
constexpr std::uint16_t kSingleResults = 112;
constexpr std::uint16_t kTemperatureChart = 113;
constexpr std::uint16_t kSingleParameters = 114;
constexpr std::uint16_t kOverallPrint = 115;
constexpr std::uint16_t kOverallResults = 116;
constexpr std::uint16_t kOverallParameters = 117;
constexpr std::uint16_t kGlaserCharts = 118;
constexpr std::uint16_t kHardwareInfo = 119;
constexpr std::uint16_t kHelpIndex = 120;
constexpr std::uint16_t kLoadWorkFile = 121;
constexpr std::uint16_t kLoadMaterialFile = 122;
constexpr std::uint16_t kNewWorkFile = 123;
constexpr std::uint16_t kRedrawScreen = 124;
constexpr std::uint16_t kSave = 125;
constexpr std::uint16_t kSaveAs = 126;
constexpr std::uint16_t kViewTextFile = 127;
constexpr std::uint16_t kVideoMode = 128;
constexpr std::uint16_t kChangeDirectory = 129;
constexpr std::uint16_t kShell = 130;
// The numbering jumps from 130 to 145; the numbers 131 to 144 have no name here.
constexpr std::uint16_t kCalculator = 145;
constexpr std::uint16_t kRecordMacro = 146;
constexpr std::uint16_t kStopRecording = 147;
constexpr std::uint16_t kDeleteMacro = 148;
constexpr std::uint16_t kPlayMacro = 149;
constexpr std::uint16_t kSaveSettings = 150;
constexpr std::uint16_t kHelpOnHelp = 151;
constexpr std::uint16_t kProjectData = 152;
constexpr std::uint16_t kPrintTemperatureChart = 153;
constexpr std::uint16_t kPrintGlaserCharts = 154;

// Both bounds are inclusive. Because of the gap, a number between them need not be a command: 135
// lies in the range and has no name here.
constexpr std::uint16_t kFirst = 100;
constexpr std::uint16_t kLast = 154;
}  // namespace cmd

namespace hctx {
// The menu tables write the contexts of their entries as plain numbers, so a number changed here
// must be changed there and in the hint table too.
constexpr std::uint16_t kSystemMenu = 1004;
constexpr std::uint16_t kFileMenu = 1008;
constexpr std::uint16_t kLoadWorkFile = 1009;
constexpr std::uint16_t kLoadMaterialFile = 1010;
constexpr std::uint16_t kSaveAs = 1012;
constexpr std::uint16_t kProjectData = 1013;
constexpr std::uint16_t kChangeDirectory = 1015;
constexpr std::uint16_t kCalculationMenu = 1018;
constexpr std::uint16_t kDiffusionMenu = 1024;
constexpr std::uint16_t kParametersMenu = 1034;
constexpr std::uint16_t kOptionsMenu = 1040;
constexpr std::uint16_t kWindowMenu = 1046;
constexpr std::uint16_t kMacroMenu = 1052;
// Serves twice: as the context of the whole help menu and as that of its first entry.
constexpr std::uint16_t kHelpOnHelp = 1057;
constexpr std::uint16_t kHelpIndex = 1059;
}  // namespace hctx

}  // namespace veldras::app
