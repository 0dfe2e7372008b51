#pragma once

#include "data/work_data.h"
#include "engine/glaser.h"
#include "engine/thermal.h"

// The Glaser diagrams in sd–p form: layers as dotted blocks of width µ·d, the saturation
// and vapour pressure lines, arrows at the condensation boundaries, the position numbers.
// Both diagrams share one world range and the dew-period blocks, so they compare directly.
// The drawings run the Glaser steps themselves, into `profile`.
namespace veldras::charts {

void DrawDewPeriodDiagram(const WorkData& data, const engine::BoundaryTemperatures& temperatures,
                          engine::DiffusionProfile& profile);
// Needs the dew-period construction of the same data in `profile`: its condensation flags
// carry over into the evaporation period.
void DrawEvaporationDiagram(const WorkData& data, const engine::BoundaryTemperatures& temperatures,
                            engine::DiffusionProfile& profile);

enum class GlaserLayout { kBothPeriods, kDewPeriodOnly };
// Both: the dew period in mask 2 (upper half) and the evaporation period in mask 3 (lower
// half); dew period only: mask 1, the whole plot area.
void LayOutGlaserDiagrams(const WorkData& data, const engine::BoundaryTemperatures& temperatures,
                          GlaserLayout layout);

}  // namespace veldras::charts
