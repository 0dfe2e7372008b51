#pragma once

#include <memory>
#include <string>
#include <vector>

#include "feature.h"
#include "platform/result.h"

namespace veldras::calc {

struct CommandLine {
  std::vector<std::string> arguments;  // work files and directories, as given
  unsigned jobs = 0;                   // 0: one per core
  bool csv = false;
  bool help = false;
};

// Reads the options of veldras-calc and of its features (which take theirs as they are met),
// "--name value" or "--name=value"; "--" ends the options. A German message for a wrong call.
Result<CommandLine> ParseCommandLine(int argc, const char* const* argv,
                                     const std::vector<std::unique_ptr<Feature>>& features);

// The German call description with every option (UTF-8), for --help and a wrong call.
std::string Usage(const std::vector<std::unique_ptr<Feature>>& features);

}  // namespace veldras::calc
