#include "data/command_availability.h"

#include <algorithm>

#include "data/temperature_order.h"

namespace veldras {
namespace {

constexpr std::uint16_t kSingleAndDiffusion[] = {103, 104, 105, 106, 111, 112, 113, 118, 153, 154};
constexpr std::uint16_t kDiffusion[] = {103, 104, 105, 106, 118, 154};
constexpr std::uint16_t kOverall[] = {115, 116};
constexpr std::uint16_t kMuRange[] = {105, 106, 118, 154};

int IndexOf(std::uint16_t command) {
  const auto* it = std::find(kResultCommands.begin(), kResultCommands.end(), command);
  return it == kResultCommands.end() ? -1 : static_cast<int>(it - kResultCommands.begin());
}

void CheckLayers(const ClimateData& c, const LayerTable& layers, CommandAvailability& result) {
  if (!LayerPositionsInRange(c)) {
    result.Disable(kSingleAndDiffusion);
    return;
  }
  double thickness = 0.0;
  for (int p = c.FirstLayer; p <= c.LastLayer; ++p) {
    const LayerEntry& row = layers[static_cast<std::size_t>(p - 1)];
    const bool inner = p != c.FirstLayer && p != c.LastLayer;
    if (!inner && !IsTransition(row)) result.Disable(kDiffusion);
    if (inner && (row.Mu == 0.0 || row.MuMin == 0.0 || row.MuMax == 0.0)) {
      result.Disable(kMuRange);
    }
    if (inner && row.Mu == 0.0) result.Disable(kDiffusion);
    if (row.LambdaAlpha == 0.0) result.Disable(kSingleAndDiffusion);
    if (inner && !IsLayer(row)) result.Disable(kSingleAndDiffusion);
    thickness += row.Thickness;
  }
  if (thickness == 0.0) result.Disable(kSingleAndDiffusion);
}

void CheckComponents(const ClimateData& c, const ComponentTable& components,
                     CommandAvailability& result) {
  if (!ComponentPositionsInRange(c)) {
    result.Disable(kOverall);
    return;
  }
  double area = 0.0;
  for (int p = c.FirstComponent; p <= c.LastComponent; ++p) {
    area += components[static_cast<std::size_t>(p - 1)].Area;
  }
  if (area == 0.0) result.Disable(kOverall);
}

}  // namespace

bool CommandAvailability::IsEnabled(std::uint16_t command) const {
  const int index = IndexOf(command);
  return index >= 0 && enabled_[static_cast<std::size_t>(index)];
}

std::vector<std::uint16_t> CommandAvailability::Enabled() const {
  std::vector<std::uint16_t> commands;
  for (std::size_t i = 0; i < kResultCommands.size(); ++i) {
    if (enabled_[i]) commands.push_back(kResultCommands[i]);
  }
  return commands;
}

std::vector<std::uint16_t> CommandAvailability::Disabled() const {
  std::vector<std::uint16_t> commands;
  for (std::size_t i = 0; i < kResultCommands.size(); ++i) {
    if (!enabled_[i]) commands.push_back(kResultCommands[i]);
  }
  return commands;
}

void CommandAvailability::Enable(std::span<const std::uint16_t> commands) {
  for (const std::uint16_t command : commands) {
    if (const int index = IndexOf(command); index >= 0) {
      enabled_[static_cast<std::size_t>(index)] = true;
    }
  }
}

void CommandAvailability::Disable(std::span<const std::uint16_t> commands) {
  for (const std::uint16_t command : commands) {
    if (const int index = IndexOf(command); index >= 0) {
      enabled_[static_cast<std::size_t>(index)] = false;
    }
  }
}

CommandAvailability UpdateCommandAvailability(const WorkData& data) {
  const ClimateData& c = data.Climate;
  const TemperatureOrder order = TemperatureOrderOf(c);
  CommandAvailability result;
  result.Enable(kResultCommands);
  if (order.DewReversed || c.LastLayer < c.FirstLayer) result.Disable(kSingleAndDiffusion);
  if (order.EvaporationReversed || c.LastLayer - c.FirstLayer < 2) {
    result.Disable(kDiffusion);
  }
  if (c.LastComponent < c.FirstComponent) result.Disable(kOverall);
  CheckLayers(c, data.Layers, result);
  CheckComponents(c, data.Components, result);
  return result;
}

}  // namespace veldras
