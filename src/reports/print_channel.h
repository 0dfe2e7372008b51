#pragma once

// All printed text goes through here: the ready test, the set-up sequence of the configured
// printer driver, characters, line ends and form feeds, on the print sink of a printer port.
// The chart hardcopies use the ready test, the set-up sequence and the form feed as well.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/print_sink.h"
#include "platform/result.h"

namespace veldras::reports {

inline constexpr std::string_view kLineEnd = "\r\n";
inline constexpr char kFormFeed = '\f';

// True when the printer port's sink can be opened for writing now.
bool PrinterReady(int port);

// The set-up bytes of a printer driver (0 IBM, 1 Epson FX, 2 Epson LQ, 3 HP Laser); nothing
// for any other value.
std::string PrinterInitSequence(std::uint8_t driver);

// One printout on a printer port, open from Open to Close. A failing write is remembered and
// stops further output: a printer that went away would only take the rest into the void.
class PrintChannel {
 public:
  static Result<PrintChannel> Open(int port);

  void PrintChar(char ch) { Print(std::string_view(&ch, 1)); }
  void Print(std::string_view bytes);
  void LineEnd() { Print(kLineEnd); }
  void FormFeed() { PrintChar(kFormFeed); }
  void PrinterInit(std::uint8_t driver) { Print(PrinterInitSequence(driver)); }

  // The ready test of the port while the printout runs.
  [[nodiscard]] bool Ready() const { return !failed_ && sink_.IsReady(); }
  // Ends the printout; an error when any output was lost.
  Result<void> Close();

 private:
  explicit PrintChannel(PrintSink sink) : sink_(std::move(sink)) {}
  PrintSink sink_;
  bool failed_ = false;
  std::string error_;
};

}  // namespace veldras::reports
