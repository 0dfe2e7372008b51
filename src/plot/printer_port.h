#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace veldras::plot {

// Bytes to a printer port (0 = LPT1, anything else = LPT2) for the plotter and hardcopies:
// /dev/lp0 or /dev/lp1, or what VELDRAS_LPT1 / VELDRAS_LPT2 name (a path, or "|command" for
// a spooler). As with the printer service of old, a port that cannot take the bytes
// swallows them; the charts test readiness before they print.
class PrinterPort {
 public:
  explicit PrinterPort(int port);
  ~PrinterPort();
  PrinterPort(const PrinterPort&) = delete;
  PrinterPort& operator=(const PrinterPort&) = delete;

  void Write(std::string_view bytes);

  // Where a port's bytes go.
  static std::string Target(int port);

 private:
  std::FILE* file_ = nullptr;
  bool pipe_ = false;
};

}  // namespace veldras::plot
