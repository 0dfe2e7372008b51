#pragma once

#include <memory>
#include <string>
#include <vector>

#include "feature.h"
#include "ordered_runner.h"

namespace veldras::calc {

enum class OutputForm {
  kPrettyJson,  // one file: the JSON indented
  kJsonLines,   // many files: one JSON object per line
  kCsv,         // one table row per file
};

struct CalculationSetup {
  WorkData base;  // the operating constants of the configuration file
  const std::vector<std::unique_ptr<Feature>>* features = nullptr;
  std::vector<CsvColumn> columns;
  OutputForm form = OutputForm::kPrettyJson;
};

// Reads and calculates one work file. Exit code 0, 2 (a broken limit) or 1 (not readable, a
// file of a feature not written) with the German message, prefixed by the file name unless
// only one file is calculated; an unreadable file gives no output.
FileOutcome CalculateFile(const std::string& name, const CalculationSetup& setup);

}  // namespace veldras::calc
