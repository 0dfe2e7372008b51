#pragma once

// Settings that the classic 28-byte record of VLD2.CFG has no room for travel in blocks
// appended after it, so that a classic reader still finds its record unchanged:
//
//   offset  size  content
//        0     4  tag
//        4     1  version
//        5     2  word n, the length of the payload
//        7     n  payload
//
// Blocks follow one another; one of an unknown tag or version is skipped by its length. The
// screen block, tag "VSCR", version 1, n >= 1:
//        0     1  bit 0: the classic 80-column screen also in a wider terminal
// A block that runs past the end of the file ends the reading; what was read before stays.
// Nothing is appended while every such setting has its default, so such a file is classic.

#include <cstdint>
#include <span>
#include <vector>

#include "data/work_data.h"

namespace veldras {

void AppendSettingsBlocks(const Settings& options, std::vector<std::uint8_t>& bytes);
// `bytes` are what follows the classic record.
void DecodeSettingsBlocks(std::span<const std::uint8_t> bytes, Settings& options);

}  // namespace veldras
