#include "app/chart_commands.h"

#include <unistd.h>

#include <cstdlib>

#include "app/main_application.h"
#include "charts/chart_screens.h"
#include "engine/glaser.h"
#include "engine/thermal.h"
#include "framework/commands.h"
#include "framework/message.h"
#include "gfx/adapter.h"
#include "gfx/console_graphics_terminal.h"
#include "platform/cp437.h"
#include "platform/print_job.h"
#include "plot/diagrafx.h"

namespace veldras::app {
namespace {

// Graphics need the program's own terminal, one that can show pictures, and a driver for
// the adapter it counts as.
std::optional<gfx::Detection> GraphicsAdapter(MainApplication& application) {
  if (application.GetConsole().Raw() == nullptr) return std::nullopt;
  gfx::TerminalFacts facts;
  facts.is_tty = ::isatty(STDOUT_FILENO) == 1;
  if (const char* term = std::getenv("TERM")) facts.term = term;
  const gfx::Detection detection = gfx::DetectAdapter(facts);
  if (detection.error != gfx::GraphicsError::kOk) return std::nullopt;
  if (!application.Drivers().Has(detection.adapter)) return std::nullopt;
  return detection;
}

// The diffusion result the Glaser diagrams draw, or the limit message shown.
std::optional<engine::DiffusionResult> Diffusion(const WorkData& data) {
  auto diffusion = engine::CalculateDiffusion(data);
  if (!diffusion) {
    framework::ShowError(diffusion.error().message);
    return std::nullopt;
  }
  return std::move(diffusion).value();
}

// The boundary temperatures of the dew period, or the limit message shown.
std::optional<engine::BoundaryTemperatures> Temperatures(const WorkData& data) {
  const auto thermal = engine::CalculateThermal(data);
  if (!thermal) {
    framework::ShowError(thermal.error().message);
    return std::nullopt;
  }
  if (!charts::TemperatureChartDrawable(data.Climate)) {
    // The chart's temperature axis would have no extent; the plot library would end the
    // program over it.
    framework::ShowError(
        Cp437("Innen- und Außentemperatur ergeben keinen Temperaturbereich für die Grafik!"));
    return std::nullopt;
  }
  return thermal->boundary_temperatures;
}

// Graphics mode on the application's terminal for `show`, then the text screen drawn anew.
template <typename Show>
void InGraphics(MainApplication& application, const gfx::Detection& detection, Show show) {
  Console& console = application.GetConsole();
  gfx::ConsoleGraphicsTerminal terminal(console, application.Data().Options.SwapMouseButtons
                                                     ? ButtonOrder::kSwapped
                                                     : ButtonOrder::kNormal);
  plot::PlotEnvironment environment;
  environment.terminal = &terminal;
  environment.console = &console;
  environment.detection = detection;
  plot::SetPlotEnvironment(environment);
  show();
  plot::SetPlotEnvironment({});
  // The picture covered the text screen, and the terminal may have changed size meanwhile.
  console.TakeResized();
  application.SetScreenMode(application.ScreenMode());
}

}  // namespace

bool IsChartCommand(std::uint16_t command) {
  return command == cmd::kTemperatureChart || command == cmd::kGlaserCharts ||
         command == cmd::kPrintTemperatureChart || command == cmd::kPrintGlaserCharts;
}

void RunChartCommand(MainApplication& application, std::uint16_t command, ChartMemory& memory) {
  WorkData& data = application.Data();
  const bool printing =
      command == cmd::kPrintTemperatureChart || command == cmd::kPrintGlaserCharts;
  const bool glaser = command == cmd::kGlaserCharts || command == cmd::kPrintGlaserCharts;
  if (printing && !PrinterReady(data.Options.PrinterPort)) {
    framework::ShowError("Drucker nicht bereit!");
    return;
  }
  const std::optional<gfx::Detection> detection = GraphicsAdapter(application);
  if (!detection) {
    framework::ShowError("Keine geeignete Grafikkarte vorhanden!");
    return;
  }
  std::optional<engine::DiffusionResult> diffusion;
  std::optional<engine::BoundaryTemperatures> temperatures;
  if (glaser) {
    diffusion = Diffusion(data);
    if (!diffusion) return;
  } else {
    temperatures = Temperatures(data);
    if (!temperatures) return;
  }

  bool printed = true;
  InGraphics(application, *detection, [&] {
    switch (command) {
      case cmd::kTemperatureChart:
        charts::TemperatureChartScreen(data, *temperatures);
        break;
      case cmd::kGlaserCharts:
        charts::GlaserScreen(data, *diffusion, memory.glaser_layout);
        break;
      case cmd::kPrintTemperatureChart:
        printed = charts::PrintTemperatureChart(data, *temperatures);
        break;
      default:
        printed = charts::PrintGlaserDiagrams(data, *diffusion, memory.glaser_layout);
        break;
    }
  });
  // The printer went away during the printout.
  if (!printed) framework::ShowError("Drucker nicht bereit!");
}

void RunHistogramScreen(MainApplication& application, engine::VariationResult& result) {
  const std::optional<gfx::Detection> detection = GraphicsAdapter(application);
  if (!detection) {
    framework::ShowError("Keine geeignete Grafikkarte vorhanden!");
    return;
  }
  InGraphics(application, *detection,
             [&] { charts::HistogramScreen(result, application.Data().Options); });
}

}  // namespace veldras::app
