#include "vector/pdf_destination.h"

#include "platform/print_sink.h"
#include "platform/system_printer.h"
#include "vector/document.h"

namespace veldras::vector {

PdfDestination PdfDestinationOf(int port) {
  const PrintSink sink = PrintSink::ForPort(port);
  if (!sink.IsSpooler() && NamesPdfFile(sink.Target())) {
    return {PdfDestination::Kind::kFile, sink.Target()};
  }
  if (!PrinterPortConfigured(port) && !sink.IsReady() && SystemPrinterAvailable()) {
    return {PdfDestination::Kind::kSystemPrinter, {}};
  }
  return {};
}

Result<void> DeliverPdf(const PdfDestination& destination, const std::string& pdf) {
  if (destination.kind == PdfDestination::Kind::kFile) return WriteDocument(pdf, destination.path);
  return PrintOnSystemPrinter(pdf);
}

}  // namespace veldras::vector
