#pragma once

// Printouts that go out as PDF instead of printer bytes: to a printer port whose target is
// a file ending in ".pdf", or, when a port is not set up at all (no VELDRAS_LPTn, no device),
// to the system printer through CUPS when there is one. The classic printer drivers stay for
// every other target.

#include <string>

#include "platform/result.h"

namespace veldras::vector {

struct PdfDestination {
  enum class Kind { kNone, kFile, kSystemPrinter };
  Kind kind = Kind::kNone;
  std::string path;  // for kFile
  explicit operator bool() const { return kind != Kind::kNone; }
};

PdfDestination PdfDestinationOf(int port);

// The document to the file (replaced atomically) or to the system printer.
Result<void> DeliverPdf(const PdfDestination& destination, const std::string& pdf);

}  // namespace veldras::vector
