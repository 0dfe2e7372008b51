#pragma once

#include <optional>
#include <string_view>

#include "data/work_data.h"
#include "engine/analysis.h"
#include "engine/thermal.h"

// The pictures of the chart screens, drawn on the plot library's screen as the screens show
// them (before their key lines), for pictures in documents and for checking the display.
namespace veldras::charts {

enum class ChartPicture { kTemperature, kGlaserBoth, kGlaserDew, kGlaserEvaporation, kHistograms };

// The picture of a name as scripts give it: temperature, glaser, glaser-dew, glaser-evap,
// histogram.
std::optional<ChartPicture> ChartPictureNamed(std::string_view name);

// DGINIT as the chart's screen does, then the drawing; the caller ends with DGEXIT. The
// histograms draw `variation` (and may widen its empty ranges); the others ignore it.
void DrawChartPicture(ChartPicture picture, const WorkData& data,
                      const engine::BoundaryTemperatures& temperatures,
                      engine::VariationResult& variation);

}  // namespace veldras::charts
