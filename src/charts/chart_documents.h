#pragma once

#include <optional>
#include <string>

#include "charts/chart_pictures.h"
#include "gfx/graphics.h"
#include "platform/result.h"

// Pictures of the chart screens for documents: SVG and PDF from the drawing operations, PNG
// from the pixels (640 × 480, or twice that with every pixel doubled). Documents may carry a
// small legend below the chart; the screen and the hardcopies never do.
namespace veldras::charts {

enum class DocumentFormat { kSvg, kPng, kPng2x, kPdf };

// The file extension of a format, with its full stop (".SVG", ".PNG", ".PDF").
std::string DocumentExtension(DocumentFormat format);

// The screen as a document picture, with the legend of `legend` below it when given; turned
// a quarter for an upright page when `upright`.
Result<std::string> DocumentBytes(const gfx::Graphics& screen, DocumentFormat format,
                                  std::optional<ChartPicture> legend, bool upright);
// Writes it to `path` (UTF-8) atomically: an older file stays as it was when writing fails.
Result<void> WriteDocument(const gfx::Graphics& screen, DocumentFormat format,
                           std::optional<ChartPicture> legend, bool upright,
                           const std::string& path);

}  // namespace veldras::charts
