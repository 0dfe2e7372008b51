#include "plot/printer_port.h"

namespace veldras::plot {

PrinterPort::PrinterPort(int port) : sink_(PrintSink::ForPort(port == 0 ? 0 : 1)) {
  open_ = sink_.Open().ok();
}

PrinterPort::~PrinterPort() {
  if (open_) (void)sink_.Close();
}

void PrinterPort::Write(std::string_view bytes) {
  if (open_ && !sink_.Write(bytes).ok()) open_ = false;
}

}  // namespace veldras::plot
