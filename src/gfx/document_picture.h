#pragma once

#include <span>
#include <string>
#include <vector>

#include "gfx/vector_record.h"

namespace veldras::gfx {

// A screen's drawing operations as a picture for documents: width × height pixels of the
// screen, turned a quarter for an upright page (as the EPS hardcopy turns it) or not.
struct DocumentPicture {
  std::span<const VectorItem> items;
  int width = 0;
  int height = 0;
  bool upright = false;
  // The size of the written page.
  [[nodiscard]] int PageWidth() const { return upright ? height : width; }
  [[nodiscard]] int PageHeight() const { return upright ? width : height; }
};

// SVG 1.1: lines, areas and dot patterns as vectors, texts as text in a monospace font.
std::string EncodeSvg(const DocumentPicture& picture);
// PDF 1.4, one page of PageWidth × PageHeight points, the texts in Courier.
std::string EncodePdf(const DocumentPicture& picture);

}  // namespace veldras::gfx
