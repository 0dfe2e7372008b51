#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "data/work_data.h"

namespace veldras::calc {

// The file name (as given), then every figure of the single, diffusion, overall and min-max
// calculations of `data` as JSON (texts in UTF-8). A calculation whose limits are broken is an
// object {"error": …} instead, and is also listed under "errors".
nlohmann::ordered_json CalculationReport(const WorkData& data, const std::string& file_name);

}  // namespace veldras::calc
