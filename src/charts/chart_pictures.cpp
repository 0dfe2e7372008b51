#include "charts/chart_pictures.h"

#include "charts/chart_parts.h"
#include "charts/glaser_chart.h"
#include "charts/histogram_chart.h"
#include "charts/temperature_chart.h"
#include "plot/diagrafx.h"

namespace veldras::charts {

using namespace plot;

std::optional<ChartPicture> ChartPictureNamed(std::string_view name) {
  if (name == "temperature") return ChartPicture::kTemperature;
  if (name == "glaser") return ChartPicture::kGlaserBoth;
  if (name == "glaser-dew") return ChartPicture::kGlaserDew;
  if (name == "glaser-evap") return ChartPicture::kGlaserEvaporation;
  if (name == "histogram") return ChartPicture::kHistograms;
  return std::nullopt;
}

void DrawChartPicture(ChartPicture picture, const WorkData& data,
                      const engine::BoundaryTemperatures& temperatures,
                      engine::VariationResult& variation) {
  switch (picture) {
    case ChartPicture::kTemperature:
      DGINIT(15);
      DGCOLOR(10, 8);
      DrawTemperatureProfile(data, temperatures);
      break;
    case ChartPicture::kGlaserBoth:
      DGINIT(12);
      LayOutGlaserDiagrams(data, temperatures, GlaserLayout::kBothPeriods);
      break;
    case ChartPicture::kGlaserDew:
      DGINIT(12);
      LayOutGlaserDiagrams(data, temperatures, GlaserLayout::kDewPeriodOnly);
      break;
    case ChartPicture::kGlaserEvaporation: {
      // The evaporation diagram alone, on the whole plot area as the dew period is shown alone.
      DGINIT(12);
      RCMASK(1);
      parts::UseSolidFill();
      RCCLRMASK();
      engine::DiffusionProfile profile{};
      DrawEvaporationDiagram(data, temperatures, profile);
      break;
    }
    case ChartPicture::kHistograms:
      DGINIT(15);
      DGCOLOR(10, 8);
      DrawHistograms(variation);
      break;
  }
}

}  // namespace veldras::charts
