#include "gfx/console_graphics_terminal.h"

#include "platform/screen_layout.h"

namespace veldras::gfx {

void ConsoleGraphicsTerminal::Write(std::string_view bytes) {
  console_.WriteRaw(bytes);
  console_.Invalidate();
}

std::string ConsoleGraphicsTerminal::Read(std::chrono::milliseconds timeout) {
  return console_.ReadRaw(timeout);
}

CellSize ConsoleGraphicsTerminal::Size() const {
  const TerminalConsole::TerminalSize size = console_.Size();
  return {size.columns, size.rows};
}

bool ConsoleGraphicsTerminal::TrueColour() const {
  return console_.Colours() == ColourMode::kTrueColour;
}

std::optional<Event> ConsoleGraphicsTerminal::WaitEvent(std::chrono::milliseconds timeout) {
  std::optional<Event> event = console_.WaitEvent(timeout);
  if (event && (event->what & ev::kMouse) != 0) {
    const TerminalConsole::TerminalSize size = console_.Size();
    const ScreenLayout layout = LayoutScreen(
        size.columns, size.rows,
        console_.Height() > ScreenLayout::kRows ? ScreenRows::kExtended : ScreenRows::k25);
    event->mouse.where.x += layout.left;
    event->mouse.where.y += layout.top;
  }
  return event;
}

bool ConsoleGraphicsTerminal::TakeResized() { return console_.TakeResized(); }

std::chrono::milliseconds ConsoleGraphicsTerminal::Now() const { return console_.Now(); }

PixelSize ConsoleGraphicsTerminal::PixelArea() const {
  const TerminalConsole::TerminalSize size = console_.Size();
  return {size.pixel_width, size.pixel_height};
}

void ConsoleGraphicsTerminal::Unread(std::string_view bytes) { console_.FeedInput(bytes); }

}  // namespace veldras::gfx
