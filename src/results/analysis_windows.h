#pragma once

// The windows of the two µ analyses: progress while a run goes, the run count of the
// variation analysis, and the results with the take-over of the most or least favourable
// configuration into the layer table. Results are kept between openings and computed again
// only when the data changed, the other analysis ran, or the run count differs.

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

#include "data/work_data.h"
#include "engine/analysis.h"
#include "engine/random.h"
#include "ui/group.h"

namespace veldras::results {

namespace cmd {
constexpr std::uint16_t kTakeOverBest = 142;
constexpr std::uint16_t kTakeOverWorst = 143;
constexpr std::uint16_t kHistogram = 144;
}  // namespace cmd

// What the analyses leave for the next opening; lives as long as the program.
struct AnalysisCache {
  std::optional<engine::MinMaxResult> min_max;
  std::optional<engine::VariationResult> variation;
  std::uint16_t last_run_count = 0;
};

struct AnalysisHost {
  AnalysisHost(ui::Group& owner_group, WorkData& work_data, AnalysisCache& kept,
               std::function<void()> present_screen,
               engine::SeedSource seed_source = engine::ClockSeed,
               std::function<void(engine::VariationResult&)> histogram = {})
      : owner(owner_group),
        data(work_data),
        cache(kept),
        present(std::move(present_screen)),
        seed(std::move(seed_source)),
        show_histogram(std::move(histogram)) {}

  ui::Group& owner;
  WorkData& data;
  AnalysisCache& cache;
  // Shows the screen while a run holds the event loop (after every progress step).
  std::function<void()> present;
  engine::SeedSource seed;
  // The histogram screen of the variation result (it may widen an empty amount range);
  // without one the "Histo" button is greyed.
  std::function<void(engine::VariationResult&)> show_histogram;
};

void ShowMinMaxAnalysis(AnalysisHost& host);

// Asks for the run count first ("200" to start with); a count outside 1..65535 gets the
// German message and nothing runs.
void ShowVariationAnalysis(AnalysisHost& host);

// The run count as typed: leading spaces, then decimal digits; anything else is 0.
long ParseRunCount(std::string_view text);

}  // namespace veldras::results
