#pragma once

// Water-vapour diffusion after Glaser (DIN 4108) over the positions FirstLayer..LastLayer:
// the vapour-pressure line of the dew period with its condensation planes and zones, the
// line of the evaporation period with those points held at saturation, the condensate and
// evaporation amounts, and the area between saturation and vapour pressure that the analyses
// rate configurations by. Boundaries as in thermal.h; m = n - 1 is the outer surface.
//
// A full evaluation runs, in this order: ComputeBoundaryTemperatures (dew period),
// PrepareDewPeriod, ConstructDewPeriod, PrepareEvaporationPeriod, ConstructEvaporationPeriod,
// then the amounts. The kernel steps do not check; CalculateDiffusion does.

#include <array>
#include <cstdint>
#include <optional>

#include "data/work_data.h"
#include "engine/checked.h"
#include "engine/thermal.h"

namespace veldras::engine {

// Reciprocal of the vapour diffusion conductivity of still air, m·h·Pa/kg: Z = 1.5e6 · sd.
inline constexpr double kAirDiffusionResistance = 1.5e6;

struct DiffusionBoundary {
  double Depth = 0.0;                  // m from the indoor face
  double SdSum = 0.0;                  // m, diffusion-equivalent air layer from indoors
  double VapourPressureDew = 0.0;      // Pa
  double SaturationPressureDew = 0.0;  // Pa
  double FluxDew = 0.0;                // kg/(m²·h) through the position ending here
  std::uint8_t CondensationDew = 0;    // 1 = condensation here in the dew period
  double DiffusionResistance = 0.0;    // m²·h·Pa/kg of the position ending here
  double VapourPressureEvap = 0.0;
  double SaturationPressureEvap = 0.0;
  double FluxEvap = 0.0;
  std::uint8_t CondensationEvap = 0;  // 1 = held at saturation in the evaporation period
};

// Element j belongs to boundary j (0..n); elements beyond n keep old values.
using DiffusionProfile = std::array<DiffusionBoundary, kLayerPositions + 1>;

void PrepareDewPeriod(const WorkData& data, const BoundaryTemperatures& temperatures,
                      DiffusionProfile& profile);
void ConstructDewPeriod(const WorkData& data, DiffusionProfile& profile);
void PrepareEvaporationPeriod(const WorkData& data, DiffusionProfile& profile);
void ConstructEvaporationPeriod(const WorkData& data, DiffusionProfile& profile);
// Signed net inflows into the condensation points, kg/m² per period; callers take |…|.
double CondensateAmount(const WorkData& data, const DiffusionProfile& profile);
double EvaporationAmount(const WorkData& data, const DiffusionProfile& profile);
// Sum of Mu · Thickness over the layers of the range (transitions skipped).
double LayerSdSum(const WorkData& data);
// Pa; divides by LayerSdSum.
double AreaCriterion(const WorkData& data, const DiffusionProfile& profile);

// W_T = |CondensateAmount|, W_V = |EvaporationAmount| and AreaCriterion of one evaluation.
// The area is absent when it would divide by a zero LayerSdSum (only transitions carry the
// diffusion resistance); the amounts do not need it.
struct GlaserAmounts {
  double condensate = 0.0;
  double evaporation = 0.0;
  std::optional<double> area_criterion;
};

// The steps after the boundary temperatures, as the analyses repeat them per configuration.
GlaserAmounts EvaluateGlaser(const WorkData& data, const BoundaryTemperatures& temperatures,
                             DiffusionProfile& profile);

struct DiffusionResult {
  BoundaryTemperatures boundary_temperatures{};
  DiffusionProfile profile{};
  GlaserAmounts amounts;
};

// True when every field of boundaries 0..n is a finite number.
bool ProfileFinite(const DiffusionProfile& profile, int n);

// The whole diffusion calculation once the diffusion limits hold.
Checked<DiffusionResult> CalculateDiffusion(const WorkData& data);

}  // namespace veldras::engine
