#pragma once

#include <string>

#include "gfx/framebuffer.h"
#include "platform/result.h"

namespace veldras::gfx {

// Writes the picture as a paletted PNG file, for tests and for people who want to look.
// Fails with a message when libpng is missing or the file cannot be written.
Result<void> WritePng(const Framebuffer& frame, const std::string& path);

}  // namespace veldras::gfx
