#include "data/calculation_needs.h"

#include "data/temperature_order.h"

namespace veldras {
namespace {

void CheckLayers(const ClimateData& c, const LayerTable& layers, Readiness& result) {
  if (!LayerPositionsInRange(c)) {
    result.Fail(Need::kThermal);
    return;
  }
  double thickness = 0.0;
  for (int p = c.FirstLayer; p <= c.LastLayer; ++p) {
    const LayerEntry& row = layers[static_cast<std::size_t>(p - 1)];
    const bool inner = p != c.FirstLayer && p != c.LastLayer;
    if (!inner && !IsTransition(row)) result.Fail(Need::kDiffusion);
    if (inner && (row.Mu == 0.0 || row.MuMin == 0.0 || row.MuMax == 0.0)) {
      result.Fail(Need::kMuRange);
    }
    if (inner && row.Mu == 0.0) result.Fail(Need::kDiffusion);
    if (row.LambdaAlpha == 0.0) result.Fail(Need::kThermal);
    if (inner && !IsLayer(row)) result.Fail(Need::kThermal);
    thickness += row.Thickness;
  }
  if (thickness == 0.0) result.Fail(Need::kThermal);
}

void CheckComponents(const ClimateData& c, const ComponentTable& components, Readiness& result) {
  if (!ComponentPositionsInRange(c)) {
    result.Fail(Need::kOverall);
    return;
  }
  double area = 0.0;
  for (int p = c.FirstComponent; p <= c.LastComponent; ++p) {
    area += components[static_cast<std::size_t>(p - 1)].Area;
  }
  if (area == 0.0) result.Fail(Need::kOverall);
}

}  // namespace

bool Readiness::Met(Need need) const {
  const auto failed = [this](Need n) { return failed_[static_cast<std::size_t>(n)]; };
  switch (need) {
    case Need::kOverall:
      return !failed(Need::kOverall);
    case Need::kMuRange:
      if (failed(Need::kMuRange)) return false;
      [[fallthrough]];
    case Need::kDiffusion:
      if (failed(Need::kDiffusion)) return false;
      [[fallthrough]];
    case Need::kThermal:
      return !failed(Need::kThermal);
  }
  return false;
}

Readiness AssessWorkData(const WorkData& data) {
  const ClimateData& c = data.Climate;
  const TemperatureOrder order = TemperatureOrderOf(c);
  Readiness result;
  if (order.DewReversed || c.LastLayer < c.FirstLayer) result.Fail(Need::kThermal);
  if (order.EvaporationReversed || c.LastLayer - c.FirstLayer < 2) result.Fail(Need::kDiffusion);
  if (c.LastComponent < c.FirstComponent) result.Fail(Need::kOverall);
  CheckLayers(c, data.Layers, result);
  CheckComponents(c, data.Components, result);
  return result;
}

}  // namespace veldras
