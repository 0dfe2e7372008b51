#pragma once

#include <cstdint>

#include "charts/glaser_chart.h"
#include "engine/analysis.h"

namespace veldras::app {

class MainApplication;

// What the chart commands keep from one use to the next while the program runs.
struct ChartMemory {
  charts::GlaserLayout glaser_layout = charts::GlaserLayout::kBothPeriods;
};

bool IsChartCommand(std::uint16_t command);
// The chart screens and the chart printouts: the checks in text mode (printer, graphics,
// data), then graphics mode on the application's terminal, then the desktop drawn anew.
void RunChartCommand(MainApplication& application, std::uint16_t command, ChartMemory& memory);
// The histograms of a variation result, from its results window; an empty amount range is
// widened in `result`.
void RunHistogramScreen(MainApplication& application, engine::VariationResult& result);

}  // namespace veldras::app
