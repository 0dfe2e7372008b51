#pragma once

#include <termios.h>

#include <chrono>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "gfx/graphics_terminal.h"
#include "platform/input_decoder.h"

namespace veldras::demo {

// The controlling terminal in raw mode, as graphics mode needs it: bytes out unchanged,
// input decoded into the program's key and mouse events. The terminal's modes come back
// when it is destroyed.
class TtyTerminal : public gfx::GraphicsTerminal {
 public:
  TtyTerminal();
  ~TtyTerminal() override;
  TtyTerminal(const TtyTerminal&) = delete;
  TtyTerminal& operator=(const TtyTerminal&) = delete;

  bool Ok() const { return ok_; }
  // Gives the terminal its modes back (also before the program ends early).
  void Restore();
  void Write(std::string_view bytes) override;
  std::string Read(std::chrono::milliseconds timeout) override;
  gfx::CellSize Size() const override;
  bool TrueColour() const override;
  std::optional<Event> WaitEvent(std::chrono::milliseconds timeout) override;
  bool TakeResized() override;
  std::chrono::milliseconds Now() const override;

 private:
  std::string ReadAvailable(std::chrono::milliseconds timeout);

  termios saved_{};
  bool ok_ = false;
  InputDecoder decoder_;
  std::deque<Event> pending_;
};

}  // namespace veldras::demo
