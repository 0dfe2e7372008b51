#include "engine/glaser.h"

#include <cmath>

#include "engine/finite.h"
#include "engine/limits.h"

namespace veldras::engine {

namespace {

struct Range {
  int first;
  int n;  // positions
  int m;  // the outer surface boundary, n - 1
};

Range RangeOf(const WorkData& data) {
  const int first = data.Climate.FirstLayer;
  const int n = data.Climate.LastLayer - first + 1;
  return {first, n, n - 1};
}

const LayerEntry& PositionEndingAt(const WorkData& data, const Range& range, int j) {
  return LayerAt(data, range.first + j - 1);
}

// The straight line through boundaries a and b in the sd-p diagram, at boundary j; the
// product is formed before the division.
template <typename Pressure>
double Line(const DiffusionProfile& profile, Pressure pressure, int a, int b, int j) {
  const double pa = pressure(profile[a]);
  const double pb = pressure(profile[b]);
  return pa +
         (pb - pa) * (profile[j].SdSum - profile[a].SdSum) / (profile[b].SdSum - profile[a].SdSum);
}

double DewPressure(const DiffusionBoundary& b) { return b.VapourPressureDew; }
double EvapPressure(const DiffusionBoundary& b) { return b.VapourPressureEvap; }

}  // namespace

void PrepareDewPeriod(const WorkData& data, const BoundaryTemperatures& temperatures,
                      DiffusionProfile& profile) {
  const Range range = RangeOf(data);
  const ClimateData& climate = data.Climate;
  // PS(Ti) and PS(Te) serve both the air pressures and the saturation pressures of
  // boundaries 0 and n; they are evaluated once.
  const double ps_indoor = SaturationPressure(climate.IndoorTempDew);
  const double ps_outdoor = SaturationPressure(climate.OutdoorTempDew);
  double depth = 0.0;
  double sd = 0.0;
  for (int j = 0; j <= range.n; ++j) {
    DiffusionBoundary& b = profile[j];
    b.DiffusionResistance = 0.0;
    if (j >= 1) {
      const LayerEntry& entry = PositionEndingAt(data, range, j);
      depth += entry.Thickness;
      sd += entry.Mu * entry.Thickness;
      if (j != range.n)
        b.DiffusionResistance = entry.Mu * kAirDiffusionResistance * entry.Thickness;
    }
    b.Depth = depth;
    b.SdSum = sd;
    if (j == 0 || j == 1) b.VapourPressureDew = ps_indoor * climate.IndoorHumidityDew;
    if (j == range.n - 1 || j == range.n) {
      b.VapourPressureDew = ps_outdoor * climate.OutdoorHumidityDew;
    }
    if (j == 0) {
      b.SaturationPressureDew = ps_indoor;
    } else if (j == range.n) {
      b.SaturationPressureDew = ps_outdoor;
    } else {
      b.SaturationPressureDew = SaturationPressure(temperatures[j]);
    }
    // The construction sets every flag of a component of three or more positions; clearing
    // them here keeps shorter ones from showing flags of an earlier calculation.
    b.CondensationDew = 0;
  }
}

void ConstructDewPeriod(const WorkData& data, DiffusionProfile& profile) {
  const Range range = RangeOf(data);
  const int m = range.m;
  auto& p = profile;

  if (p[1].SaturationPressureDew <= p[1].VapourPressureDew) {
    p[0].VapourPressureDew = p[0].SaturationPressureDew;
    p[1].VapourPressureDew = p[1].SaturationPressureDew;
    p[0].CondensationDew = p[1].CondensationDew = 1;
  } else {
    p[0].CondensationDew = p[1].CondensationDew = 0;
  }

  // From each anchor the line towards the outer surface is tested nearest boundary first;
  // the first boundary at or below it condenses and becomes the next anchor.
  int k = 1;
  int s = 2;
  while (k < m) {
    const int k_old = k;
    bool found = false;
    for (int i = s; i <= m && !found; ++i) {
      if (i == m) {
        found = true;
        k = m;
        if (p[m].SaturationPressureDew <= p[m].VapourPressureDew) {
          p[m].VapourPressureDew = p[m].SaturationPressureDew;
          p[m + 1].VapourPressureDew = p[m + 1].SaturationPressureDew;
          p[m].CondensationDew = p[m + 1].CondensationDew = 1;
        } else {
          p[m].CondensationDew = p[m + 1].CondensationDew = 0;
        }
      } else if (p[i].SaturationPressureDew <= Line(p, DewPressure, k, m, i)) {
        found = true;
        p[i].VapourPressureDew = p[i].SaturationPressureDew;
        p[i].CondensationDew = 1;
        k = i;
      } else {
        p[i].CondensationDew = 0;
      }
    }
    if (found) {
      for (int j = k_old + 1; j < k; ++j)
        p[j].VapourPressureDew = Line(p, DewPressure, k_old, k, j);
    }
    s = k + 1;
  }

  for (int j = 2; j <= m; ++j) {
    p[j].FluxDew = (p[j - 1].VapourPressureDew - p[j].VapourPressureDew) / p[j].DiffusionResistance;
  }
}

void PrepareEvaporationPeriod(const WorkData& data, DiffusionProfile& profile) {
  const Range range = RangeOf(data);
  const ClimateData& climate = data.Climate;
  const double ti = climate.IndoorTempEvap;
  const double te = climate.OutdoorTempEvap;
  const double ps_indoor = SaturationPressure(ti);
  const double ps_outdoor = SaturationPressure(te);
  // The evaporation-period temperatures are needed here only and are not kept.
  BoundaryTemperatures temperatures{};
  ComputeBoundaryTemperatures(data.Layers, ti, te, range.first, range.first + range.n - 1,
                              temperatures);
  for (int j = 0; j <= range.n; ++j) {
    DiffusionBoundary& b = profile[j];
    if (j == 0 || j == 1) b.VapourPressureEvap = ps_indoor * climate.IndoorHumidityEvap;
    if (j == range.n - 1 || j == range.n) {
      b.VapourPressureEvap = ps_outdoor * climate.OutdoorHumidityEvap;
    }
    if (j == 0) {
      b.SaturationPressureEvap = ps_indoor;
    } else if (j == range.n) {
      b.SaturationPressureEvap = ps_outdoor;
    } else {
      b.SaturationPressureEvap = SaturationPressure(temperatures[j]);
    }
    b.CondensationEvap = b.CondensationDew;
    if (b.CondensationEvap == 1) b.VapourPressureEvap = b.SaturationPressureEvap;
  }
}

void ConstructEvaporationPeriod(const WorkData& data, DiffusionProfile& profile) {
  const int m = RangeOf(data).m;
  auto& p = profile;

  if (p[1].SaturationPressureEvap <= p[1].VapourPressureEvap) {
    p[0].VapourPressureEvap = p[0].SaturationPressureEvap;
    p[1].VapourPressureEvap = p[1].SaturationPressureEvap;
    p[0].CondensationEvap = p[1].CondensationEvap = 1;
  } else {
    p[0].CondensationEvap = p[1].CondensationEvap = 0;
  }

  // Each segment runs from the anchor to the next point held at saturation (or the outer
  // surface); inside it, boundaries at or below the segment's line join the held points.
  int k = 1;
  while (k < m) {
    int c = m;
    for (int i = k + 1; i < m; ++i) {
      if (p[i].CondensationEvap == 1) {
        c = i;
        break;
      }
    }
    for (int i = k + 1; i < c; ++i) {
      if (p[i].SaturationPressureEvap <= Line(p, EvapPressure, k, c, i)) {
        p[i].VapourPressureEvap = p[i].SaturationPressureEvap;
        p[i].CondensationEvap = 1;
        k = i;  // the search starts again behind the new anchor (the loop's ++i)
      }
    }
    k = c;
  }

  int a = 1;
  for (int b = 2; b <= m; ++b) {
    if (b != m && p[b].CondensationEvap != 1) continue;
    for (int j = a + 1; j < b; ++j) p[j].VapourPressureEvap = Line(p, EvapPressure, a, b, j);
    a = b;
  }

  for (int j = 2; j <= m; ++j) {
    p[j].FluxEvap =
        (p[j - 1].VapourPressureEvap - p[j].VapourPressureEvap) / p[j].DiffusionResistance;
  }
}

double CondensateAmount(const WorkData& data, const DiffusionProfile& profile) {
  const int m = RangeOf(data).m;
  const auto hours = static_cast<double>(data.Climate.DewPeriodHours);
  double total = 0.0;
  int i = 2;
  // A run of flagged boundaries (a zone) counts once: the flux entering its first boundary
  // less the flux leaving its last. The surfaces do not count.
  while (i < m) {
    if (profile[i].CondensationDew == 1) {
      const double g_in = profile[i].FluxDew;
      ++i;
      while (i < m && profile[i].CondensationDew != 0) ++i;
      const double g_out = profile[i].FluxDew;
      total = total + (g_in - g_out) * hours;
    } else {
      ++i;
    }
  }
  return total;
}

double EvaporationAmount(const WorkData& data, const DiffusionProfile& profile) {
  const int m = RangeOf(data).m;
  const auto hours = static_cast<double>(data.Climate.EvapPeriodHours);
  const auto& p = profile;
  double total = 0.0;
  int i = 2;
  while (i < m) {
    if (p[i].CondensationEvap == 1 && p[i + 1].CondensationEvap == 1) {
      const double p_before = p[i - 1].VapourPressureEvap;
      const double z_in = p[i].DiffusionResistance + 0.5 * p[i + 1].DiffusionResistance;
      const double p_zone =
          p[i].VapourPressureEvap + (p[i].VapourPressureEvap - p[i + 1].VapourPressureEvap) / 2.0;
      ++i;
      while (i < m && p[i].CondensationEvap != 0) ++i;
      const double p_after = p[i].VapourPressureEvap;
      const double z_out = p[i].DiffusionResistance + 0.5 * p[i - 1].DiffusionResistance;
      total = total + ((p_before - p_zone) / z_in - (p_zone - p_after) / z_out) * hours;
    } else if (p[i].CondensationEvap == 1 && p[i + 1].CondensationEvap == 0) {
      total = total + (p[i].FluxEvap - p[i + 1].FluxEvap) * hours;
      ++i;
    } else {
      ++i;
    }
  }
  return total;
}

double LayerSdSum(const WorkData& data) {
  const Range range = RangeOf(data);
  double sum = 0.0;
  for (int i = range.first; i < range.first + range.n; ++i) {
    const LayerEntry& entry = LayerAt(data, i);
    if (!IsTransition(entry)) sum += entry.Mu * entry.Thickness;
  }
  return sum;
}

namespace {

double AreaCriterionWith(const DiffusionProfile& p, int m, double sd_sum) {
  double area = 0.0;
  for (int j = 2; j <= m; ++j) {
    area += 0.5 *
            ((p[j].SaturationPressureDew - p[j].VapourPressureDew) +
             (p[j - 1].SaturationPressureDew - p[j - 1].VapourPressureDew)) *
            (p[j].SdSum - p[j - 1].SdSum) / sd_sum;
  }
  return area;
}

}  // namespace

double AreaCriterion(const WorkData& data, const DiffusionProfile& profile) {
  return AreaCriterionWith(profile, RangeOf(data).m, LayerSdSum(data));
}

GlaserAmounts EvaluateGlaser(const WorkData& data, const BoundaryTemperatures& temperatures,
                             DiffusionProfile& profile) {
  PrepareDewPeriod(data, temperatures, profile);
  ConstructDewPeriod(data, profile);
  PrepareEvaporationPeriod(data, profile);
  ConstructEvaporationPeriod(data, profile);
  GlaserAmounts amounts;
  amounts.condensate = std::fabs(CondensateAmount(data, profile));
  amounts.evaporation = std::fabs(EvaporationAmount(data, profile));
  const int m = RangeOf(data).m;
  const double sd_sum = LayerSdSum(data);
  // Without a boundary between the surfaces the sum has no terms and nothing is divided.
  if (m < 2 || sd_sum != 0.0) amounts.area_criterion = AreaCriterionWith(profile, m, sd_sum);
  return amounts;
}

bool ProfileFinite(const DiffusionProfile& profile, int n) {
  for (int j = 0; j <= n; ++j) {
    const DiffusionBoundary& b = profile[j];
    if (!AllFinite({b.Depth, b.SdSum, b.VapourPressureDew, b.SaturationPressureDew, b.FluxDew,
                    b.DiffusionResistance, b.VapourPressureEvap, b.SaturationPressureEvap,
                    b.FluxEvap})) {
      return false;
    }
  }
  return true;
}

Checked<DiffusionResult> CalculateDiffusion(const WorkData& data) {
  if (auto violation = CheckDiffusionLimits(data)) return *violation;
  const ClimateData& climate = data.Climate;
  const int n = climate.LastLayer - climate.FirstLayer + 1;
  DiffusionResult result;
  ComputeBoundaryTemperatures(data.Layers, climate.IndoorTempDew, climate.OutdoorTempDew,
                              climate.FirstLayer, climate.LastLayer, result.boundary_temperatures);
  result.amounts = EvaluateGlaser(data, result.boundary_temperatures, result.profile);
  const GlaserAmounts& amounts = result.amounts;
  const bool finite =
      ProfileFinite(result.profile, n) &&
      AllFinite({amounts.condensate, amounts.evaporation, amounts.area_criterion.value_or(0.0)}) &&
      AllFinite(std::span(result.boundary_temperatures).subspan(1, n - 1));
  if (!finite) return LimitViolation{Limit::kNotFinite};
  return result;
}

}  // namespace veldras::engine
