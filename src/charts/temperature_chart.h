#pragma once

#include "data/work_data.h"
#include "engine/thermal.h"

namespace veldras::charts {

// "Temperaturverlauf": the layers as dotted blocks over their thicknesses, the temperature
// line from the indoor air through every boundary to the outdoor air, and the position
// numbers, drawn into the current mask. The plot library must be initialised. Afterwards the
// fill is solid in colour 8 and the colours are 10 and 8.
void DrawTemperatureProfile(const WorkData& data, const engine::BoundaryTemperatures& temperatures);

}  // namespace veldras::charts
