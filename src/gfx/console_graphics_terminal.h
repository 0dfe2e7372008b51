#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "gfx/graphics_terminal.h"
#include "platform/terminal_console.h"

namespace veldras::gfx {

// Graphics mode on the program's own terminal console: raw bytes in and out, input decoded by
// the console. Every raw write makes the console redraw its next text frame whole, since the
// picture has overwritten the terminal.
class ConsoleGraphicsTerminal : public GraphicsTerminal {
 public:
  explicit ConsoleGraphicsTerminal(TerminalConsole& console) : console_(console) {}

  void Write(std::string_view bytes) override;
  std::string Read(std::chrono::milliseconds timeout) override;
  CellSize Size() const override;
  bool TrueColour() const override;
  // Mouse positions come from the console relative to its centred text screen; they are moved
  // back to whole-terminal cells here.
  std::optional<Event> WaitEvent(std::chrono::milliseconds timeout) override;
  bool TakeResized() override;
  std::chrono::milliseconds Now() const override;
  PixelSize PixelArea() const override;
  void Unread(std::string_view bytes) override;

 private:
  TerminalConsole& console_;
};

}  // namespace veldras::gfx
