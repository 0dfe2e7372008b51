#include "reports/pdf_printout.h"

#include "platform/cp437.h"
#include "platform/print_sink.h"
#include "platform/system_printer.h"
#include "reports/report_messages.h"
#include "reports/report_pdf.h"
#include "vector/document.h"

namespace veldras::reports {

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
  if (destination.kind == PdfDestination::Kind::kFile) {
    return vector::WriteDocument(pdf, destination.path);
  }
  return PrintOnSystemPrinter(pdf);
}

std::string PrinterNotReadyText(int port) {
  std::string text = Cp437(msg::kPrinterNotReady);
  if (PrinterPortConfigured(port)) return text;
  // The message box centres each line; a line break starts the hint on a line of its own.
  text += "\r\x03";
  text += Cp437(port == 0 ? msg::kSetUpPrinterLpt1 : msg::kSetUpPrinterLpt2);
  return text;
}

}  // namespace veldras::reports
