#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gfx/framebuffer.h"
#include "gfx/graphics.h"
#include "gfx/graphics_terminal.h"
#include "gfx/terminal_answers.h"
#include "platform/event.h"

namespace veldras::gfx {

enum class PictureProtocol { kSixel, kKitty, kHalfBlock };
enum class ColourDepth { k256, k24Bit };

// How the picture reaches this terminal, decided once when graphics mode starts.
struct DisplayCaps {
  PictureProtocol protocol = PictureProtocol::kHalfBlock;
  ColourDepth colours = ColourDepth::k256;
  CellSize cells;
  // The text area in pixels; 0 × 0 when the terminal did not tell.
  int width_px = 0;
  int height_px = 0;
  // One cell in pixels; 0 × 0 when unknown.
  int cell_width_px = 0;
  int cell_height_px = 0;
};
DisplayCaps ChooseDisplayCaps(const TerminalAnswers& answers, CellSize cells, ColourDepth colours);

// A key or mouse event while graphics are shown; for mouse events `pixel` is the pointer
// position on the graphics screen (cell positions scaled to the screen's pixels).
struct GraphicsEvent {
  Event event;
  PixelPoint pixel;
};

// Shows a graphics screen on the whole terminal and reads input meanwhile.
class GraphicsDisplay {
 public:
  static constexpr std::chrono::milliseconds kQueryTimeout{300};

  explicit GraphicsDisplay(GraphicsTerminal& terminal) : terminal_(terminal) {}
  ~GraphicsDisplay();
  GraphicsDisplay(const GraphicsDisplay&) = delete;
  GraphicsDisplay& operator=(const GraphicsDisplay&) = delete;

  // Asks the terminal what it can show (waiting at most kQueryTimeout), hides the cursor and
  // clears the terminal.
  void Enter();
  // Sends the picture when it changed since the last time (or the terminal was resized).
  void Show(const Graphics& graphics);
  // Shows the picture, then waits for a key or mouse event.
  std::optional<GraphicsEvent> WaitEvent(const Graphics& graphics,
                                         std::chrono::milliseconds timeout);
  // Removes the picture and gives the terminal back as it was before Enter.
  void Leave();

  [[nodiscard]] bool Active() const { return active_; }
  [[nodiscard]] const DisplayCaps& Caps() const { return caps_; }

 private:
  [[nodiscard]] PixelPoint ScaleToPixels(CellPoint cell, const Framebuffer& frame) const;

  GraphicsTerminal& terminal_;
  DisplayCaps caps_;
  bool active_ = false;
  bool shown_ = false;
  std::uint64_t shown_generation_ = 0;
  // The half-block rows last sent, so that a change (a cross-hair moving) sends only its rows.
  std::vector<std::string> shown_rows_;
};

}  // namespace veldras::gfx
