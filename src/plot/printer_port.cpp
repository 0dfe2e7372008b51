#include "plot/printer_port.h"

#include <csignal>
#include <cstdlib>

namespace veldras::plot {

std::string PrinterPort::Target(int port) {
  const char* name = port == 0 ? "VELDRAS_LPT1" : "VELDRAS_LPT2";
  if (const char* value = std::getenv(name); value != nullptr && *value != '\0') return value;
  return port == 0 ? "/dev/lp0" : "/dev/lp1";
}

PrinterPort::PrinterPort(int port) {
  const std::string target = Target(port);
  if (target.front() == '|') {
    // A spooler that goes away must not take the program with it.
    std::signal(SIGPIPE, SIG_IGN);
    file_ = popen(target.c_str() + 1, "w");
    pipe_ = true;
  } else {
    file_ = std::fopen(target.c_str(), "ab");
  }
}

PrinterPort::~PrinterPort() {
  if (file_ == nullptr) return;
  if (pipe_) {
    pclose(file_);
  } else {
    std::fclose(file_);
  }
}

void PrinterPort::Write(std::string_view bytes) {
  if (file_ != nullptr) std::fwrite(bytes.data(), 1, bytes.size(), file_);
}

}  // namespace veldras::plot
