#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "feature.h"

namespace veldras::calc {

// The key figures of the table: the classic ones, then those of the features, then the sections
// that broke a limit.
std::vector<CsvColumn> CsvColumns(const std::vector<std::unique_ptr<Feature>>& features);

// The header line and a file's row, each ending in a line feed: numbers with a decimal point,
// an empty cell where a section has no figures, texts quoted where they need it.
std::string CsvHeader(const std::vector<CsvColumn>& columns);
std::string CsvRow(const std::vector<CsvColumn>& columns, const nlohmann::ordered_json& report);

}  // namespace veldras::calc
