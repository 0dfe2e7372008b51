#include "charts/chart_documents.h"

#include <array>
#include <vector>

#include "gfx/document_picture.h"
#include "gfx/png_writer.h"
#include "vector/document.h"

namespace veldras::charts {

namespace {

constexpr int kLegendHeight = 24;  // even, so the dot patterns keep their phase on the page
constexpr gfx::Colour kLegendGround = 8;
constexpr gfx::Colour kLegendText = 15;

struct LegendEntry {
  enum class Sample { kLine, kBlock, kArrow };
  Sample sample;
  gfx::Colour colour;
  gfx::Colour fill;
  const char* text;  // CP437
};

std::vector<LegendEntry> LegendOf(ChartPicture picture) {
  using S = LegendEntry::Sample;
  switch (picture) {
    case ChartPicture::kTemperature:
      return {{S::kLine, 13, 0, "Temperatur"}, {S::kBlock, 6, 7, "Schicht"}};
    case ChartPicture::kGlaserBoth:
    case ChartPicture::kGlaserDew:
    case ChartPicture::kGlaserEvaporation:
      return {{S::kLine, 13, 0, "p_s S\x84ttigungsdampfdruck"},
              {S::kLine, 15, 0, "p Wasserdampfteildruck"},
              {S::kArrow, 0, 1, "Tauwasserebene"}};
    case ChartPicture::kHistograms:
      return {{S::kBlock, 15, 8, "relative H\x84ufigkeit"},
              {S::kArrow, 11, 0, "E: wahrscheinlichste Menge"}};
  }
  return {};
}

// The screen with room below it for the legend, drawn with the screen's own operations so
// that pixels and vectors show the same.
gfx::Graphics WithLegend(const gfx::Graphics& screen, ChartPicture picture) {
  gfx::AdapterProfile profile = screen.Profile();
  profile.height = screen.Frame().Height() + kLegendHeight;
  gfx::Graphics page;
  page.Init(profile);
  page.Paste(screen);
  const int top = screen.Frame().Height();
  page.SetFillStyle(gfx::FillStyle::kSolid, kLegendGround);
  page.Bar(0, top, page.MaxX(), page.MaxY());
  const int middle = top + kLegendHeight / 2;
  int x = 8;
  for (const LegendEntry& entry : LegendOf(picture)) {
    page.SetColour(entry.colour);
    switch (entry.sample) {
      case LegendEntry::Sample::kLine:
        page.Line(x, middle, x + 23, middle);
        break;
      case LegendEntry::Sample::kBlock:
        page.SetFillStyle(gfx::FillStyle::kCloseDot, entry.fill);
        page.Bar(x, middle - 6, x + 23, middle + 6);
        page.SetLineThickness(gfx::LineThickness::kThick);
        page.Rectangle(x, middle - 6, x + 23, middle + 6);
        page.SetLineThickness(gfx::LineThickness::kNormal);
        break;
      case LegendEntry::Sample::kArrow: {
        // Upward, as the charts mark a condensation plane.
        page.Line(x + 12, middle + 8, x + 12, middle - 8);
        page.SetFillStyle(gfx::FillStyle::kSolid, entry.fill);
        const std::array<gfx::PixelPoint, 3> head = {
            {{x + 12, middle - 8}, {x + 8, middle - 1}, {x + 16, middle - 1}}};
        page.FillPolygon(head);
        break;
      }
    }
    page.SetColour(kLegendText);
    page.SetTextJustify(gfx::HorizontalJustify::kLeft, gfx::VerticalJustify::kCentre);
    const std::string text = entry.text;
    page.OutTextXY(x + 32, middle, text);
    x += 32 + page.TextWidth(text) + 16;
  }
  return page;
}

}  // namespace

std::string DocumentExtension(DocumentFormat format) {
  switch (format) {
    case DocumentFormat::kSvg:
      return ".SVG";
    case DocumentFormat::kPng:
    case DocumentFormat::kPng2x:
      return ".PNG";
    case DocumentFormat::kPdf:
      return ".PDF";
  }
  return "";
}

Result<std::string> DocumentBytes(const gfx::Graphics& screen, DocumentFormat format,
                                  std::optional<ChartPicture> legend, bool upright) {
  const gfx::Graphics page = legend ? WithLegend(screen, *legend) : screen;
  const gfx::DocumentPicture picture{page.Vectors(), page.Frame().Width(), page.Frame().Height(),
                                     upright};
  switch (format) {
    case DocumentFormat::kSvg:
      return gfx::EncodeSvg(picture);
    case DocumentFormat::kPdf:
      return gfx::EncodePdf(picture);
    case DocumentFormat::kPng:
    case DocumentFormat::kPng2x: {
      gfx::Framebuffer frame = upright ? gfx::Upright(page.Frame()) : page.Frame();
      if (format == DocumentFormat::kPng2x) frame = gfx::ScaledUp(frame, 2);
      auto bytes = gfx::EncodePng(frame);
      if (!bytes) return bytes.error();
      return std::string(bytes->begin(), bytes->end());
    }
  }
  return Error{"unknown format"};
}

Result<void> WriteDocument(const gfx::Graphics& screen, DocumentFormat format,
                           std::optional<ChartPicture> legend, bool upright,
                           const std::string& path) {
  const auto bytes = DocumentBytes(screen, format, legend, upright);
  if (!bytes) return bytes.error();
  return vector::WriteDocument(bytes.value(), path);
}

}  // namespace veldras::charts
