#pragma once

#include <string_view>

#include "platform/print_sink.h"

namespace veldras::plot {

// Bytes to a printer port (0 = LPT1, anything else = LPT2) for the plotter and hardcopies,
// through the port's print sink. As with the printer service of old, a port that cannot take
// the bytes swallows them and nothing is reported: the charts test readiness before they
// print, and a plotter's status was never examined.
class PrinterPort {
 public:
  explicit PrinterPort(int port);
  ~PrinterPort();
  PrinterPort(const PrinterPort&) = delete;
  PrinterPort& operator=(const PrinterPort&) = delete;

  void Write(std::string_view bytes);

 private:
  PrintSink sink_;
  bool open_ = false;
};

}  // namespace veldras::plot
