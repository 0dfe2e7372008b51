#pragma once

#include <span>
#include <string>
#include <vector>

#include "gfx/framebuffer.h"
#include "gfx/graphics.h"

namespace veldras::gfx {

// Pure functions from a picture to the bytes that show it on a terminal, written at the
// cursor position (the caller moves the cursor home first).

// A sixel image of width × height pixels; the picture is scaled to that size.
std::string EncodeSixel(const Framebuffer& frame, int width, int height);

// A kitty graphics image transmitted as RGB and placed over columns × rows cells; the terminal
// scales it. `image_id` lets a later picture replace this one.
std::string EncodeKitty(const Framebuffer& frame, int columns, int rows, int image_id);

enum class HalfBlockColours { k256, k24Bit };
// columns × rows cells of "▀", each showing two picture pixels (upper one as foreground).
// Text runs are laid over as characters side by side, anchored as they were justified (first,
// middle or last character at its nearest cell), so they stay legible however far the picture
// is shrunk. Blanks of a run are shown as blank cells while nothing was drawn over them; the
// pixels of characters shown this way are not shown again as blocks.
std::string EncodeHalfBlock(const Framebuffer& frame, std::span<const TextRun> runs, int columns,
                            int rows, HalfBlockColours colours);
// The same, one string per row of cells, each starting with its cursor position and setting
// its own colours, so that a display can send only the rows that changed. The SGR state is
// left as the last row set it.
std::vector<std::string> EncodeHalfBlockRows(const Framebuffer& frame,
                                             std::span<const TextRun> runs, int columns, int rows,
                                             HalfBlockColours colours);

}  // namespace veldras::gfx
