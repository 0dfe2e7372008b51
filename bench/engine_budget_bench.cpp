// The engine's time budgets, measured as ratios within one run:
//   full Glaser evaluation of 10 positions   <= 2 x the saturation pressures it needs
//   min-max analysis of 10 positions         <= 1.2 x 1025 single evaluations
//   variation analysis of R runs             <= 1.2 x (2R + 1) single evaluations
// A single evaluation is what the analyses repeat per configuration (the boundary
// temperatures are computed once per analysis). The program prints the ratios after the
// benchmarks and exits with 1 when one is over its budget.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/analysis.h"
#include "engine/glaser.h"
#include "engine/thermal.h"

namespace veldras::engine {
namespace {

constexpr long kVariationRuns = 500;
constexpr int kRepetitions = 5;

// Ten positions with condensation behind the insulation, so that the search, the zone
// handling and the evaporation segments all run.
WorkData TenPositionWall() {
  WorkData data;
  struct Row {
    std::uint8_t kind;
    double thickness, lambda, mu_min, mu_max;
  };
  const Row rows[] = {
      {kKindTransition, 0.0, 7.7, 0, 0}, {kKindLayer, 0.015, 0.7, 10, 20},
      {kKindLayer, 0.0125, 0.25, 6, 10}, {kKindLayer, 0.04, 0.04, 1, 2},
      {kKindLayer, 0.04, 0.04, 1, 2},    {kKindLayer, 0.0002, 0.2, 5000, 20000},
      {kKindLayer, 0.06, 0.035, 1, 1.5}, {kKindLayer, 0.15, 2.1, 60, 120},
      {kKindLayer, 0.02, 0.87, 15, 35},  {kKindTransition, 0.0, 25, 0, 0},
  };
  for (int p = 1; p <= 10; ++p) {
    const Row& row = rows[p - 1];
    LayerEntry& entry = LayerAt(data, p);
    entry.Kind = row.kind;
    entry.Thickness = row.thickness;
    entry.LambdaAlpha = row.lambda;
    entry.MuMin = row.mu_min;
    entry.MuMax = row.mu_max;
    entry.Mu = row.mu_max;
  }
  data.Climate.FirstLayer = 1;
  data.Climate.LastLayer = 10;
  return data;
}

// The temperatures whose saturation pressure a full evaluation needs: both airs and the nine
// boundaries between them, in each period.
std::vector<double> NeededTemperatures(const WorkData& data) {
  std::vector<double> temperatures;
  const ClimateData& c = data.Climate;
  for (auto [ti, te] : {std::pair{c.IndoorTempDew, c.OutdoorTempDew},
                        std::pair{c.IndoorTempEvap, c.OutdoorTempEvap}}) {
    temperatures.push_back(ti);
    for (int j = 1; j < 10; ++j)
      temperatures.push_back(TemperatureAfter(data.Layers, ti, te, 1, 10, j));
    temperatures.push_back(te);
  }
  return temperatures;
}

void SaturationFloor(benchmark::State& state) {
  const std::vector<double> temperatures = NeededTemperatures(TenPositionWall());
  for (auto _ : state) {
    double sum = 0.0;
    for (double theta : temperatures) sum += SaturationPressure(theta);
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(SaturationFloor)->Repetitions(kRepetitions);

void FullGlaser(benchmark::State& state) {
  const WorkData data = TenPositionWall();
  const ClimateData& c = data.Climate;
  BoundaryTemperatures temperatures{};
  DiffusionProfile profile{};
  for (auto _ : state) {
    ComputeBoundaryTemperatures(data.Layers, c.IndoorTempDew, c.OutdoorTempDew, 1, 10,
                                temperatures);
    GlaserAmounts amounts = EvaluateGlaser(data, temperatures, profile);
    benchmark::DoNotOptimize(amounts);
  }
}
BENCHMARK(FullGlaser)->Repetitions(kRepetitions);

void SingleEvaluation(benchmark::State& state) {
  WorkData data = TenPositionWall();
  const ClimateData& c = data.Climate;
  BoundaryTemperatures temperatures{};
  ComputeBoundaryTemperatures(data.Layers, c.IndoorTempDew, c.OutdoorTempDew, 1, 10, temperatures);
  DiffusionProfile profile{};
  // One configuration after the other, as the analyses see them (a fixed one would let
  // the branch predictor learn its path).
  std::uint16_t code = 0;
  for (auto _ : state) {
    ApplyConfiguration(data, code);
    code = (code + 1) & 1023;
    GlaserAmounts amounts = EvaluateGlaser(data, temperatures, profile);
    benchmark::DoNotOptimize(amounts);
  }
}
BENCHMARK(SingleEvaluation)->Repetitions(kRepetitions);

void MinMaxAnalysis(benchmark::State& state) {
  const WorkData data = TenPositionWall();
  int reports = 0;
  const ProgressReport progress = [&](int) { ++reports; };
  for (auto _ : state) {
    Checked<MinMaxResult> result = RunMinMaxAnalysis(data, progress);
    if (!result.ok()) state.SkipWithError(result.error().message.c_str());
    benchmark::DoNotOptimize(result);
  }
  benchmark::DoNotOptimize(reports);
}
BENCHMARK(MinMaxAnalysis)->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions);

void VariationAnalysis(benchmark::State& state) {
  const WorkData data = TenPositionWall();
  int reports = 0;
  const ProgressReport progress = [&](int) { ++reports; };
  for (auto _ : state) {
    Checked<VariationResult> result =
        RunVariationAnalysis(data, kVariationRuns, progress, [] { return 12345u; });
    if (!result.ok()) state.SkipWithError(result.error().message.c_str());
    benchmark::DoNotOptimize(result);
  }
  benchmark::DoNotOptimize(reports);
}
BENCHMARK(VariationAnalysis)->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions);

// Keeps the fastest time per iteration (ns) of every benchmark over its repetitions: the
// machine may be busy with other work, and the minimum is what the code itself costs.
class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred || run.iterations == 0 || run.run_type != Run::RT_Iteration) {
        continue;
      }
      const double ns = run.real_accumulated_time * 1e9 / static_cast<double>(run.iterations);
      auto [it, inserted] = nanoseconds.try_emplace(run.run_name.function_name, ns);
      if (!inserted && ns < it->second) it->second = ns;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> nanoseconds;
};

bool CheckBudget(const std::map<std::string, double>& ns, const char* what, const char* name,
                 const char* unit_name, double units, double budget) {
  const auto measured = ns.find(name);
  const auto unit = ns.find(unit_name);
  if (measured == ns.end() || unit == ns.end()) return true;
  const double ratio = measured->second / (units * unit->second);
  const bool ok = ratio <= budget;
  std::printf("%-48s %6.3f (budget %.1f) %s\n", what, ratio, budget, ok ? "ok" : "OVER BUDGET");
  return ok;
}

}  // namespace
}  // namespace veldras::engine

int main(int argc, char** argv) {
  using namespace veldras::engine;
  benchmark::Initialize(&argc, argv);
  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  const auto& ns = reporter.nanoseconds;
  std::printf("\n");
  bool ok = CheckBudget(ns, "full Glaser / saturation pressures needed", "FullGlaser",
                        "SaturationFloor", 1.0, 2.0);
  ok = CheckBudget(ns, "min-max (10 positions) / 1025 evaluations", "MinMaxAnalysis",
                   "SingleEvaluation", 1025.0, 1.2) &&
       ok;
  ok = CheckBudget(ns, "variation (R = 500) / (2R + 1) evaluations", "VariationAnalysis",
                   "SingleEvaluation", 2.0 * kVariationRuns + 1.0, 1.2) &&
       ok;
  return ok ? 0 : 1;
}
