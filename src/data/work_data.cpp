#include "data/work_data.h"

namespace veldras {

bool LayerPositionsInRange(const ClimateData& climate) {
  return climate.FirstLayer >= 1 && climate.FirstLayer <= kLayerPositions &&
         climate.LastLayer >= 1 && climate.LastLayer <= kLayerPositions;
}

bool ComponentPositionsInRange(const ClimateData& climate) {
  return climate.FirstComponent >= 1 && climate.FirstComponent <= kComponentPositions &&
         climate.LastComponent >= 1 && climate.LastComponent <= kComponentPositions;
}

void ClearLayerTable(LayerTable& table) { table.fill(LayerEntry{}); }

void ClearComponentTable(ComponentTable& table) { table.fill(ComponentEntry{}); }

std::string WorkFileBaseName(const std::string& work_file_name) {
  const auto slash = work_file_name.find_last_of('/');
  std::string name = slash == std::string::npos ? work_file_name : work_file_name.substr(slash + 1);
  const auto dot = name.find_last_of('.');
  if (dot != std::string::npos) name.erase(dot);
  return name;
}

}  // namespace veldras
