#include "gfx/png_writer.h"

#include <cstdio>
#include <vector>

#if __has_include(<png.h>)
#include <png.h>
#define VELDRAS_HAVE_PNG 1
#endif

namespace veldras::gfx {

#ifdef VELDRAS_HAVE_PNG
namespace {

// libpng reports errors by longjmp, so nothing with a destructor may live in this frame.
bool WriteRows(std::FILE* file, int width, int height, png_bytepp rows) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_color palette[kColourCount];
  for (int c = 0; c < kColourCount; ++c) {
    const Rgb rgb = PaletteColour(static_cast<Colour>(c));
    palette[c] = {rgb.r, rgb.g, rgb.b};
  }
  png_set_PLTE(png, info, palette, kColourCount);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace
#endif

Result<void> WritePng(const Framebuffer& frame, const std::string& path) {
#ifdef VELDRAS_HAVE_PNG
  if (frame.Width() == 0 || frame.Height() == 0) return Error{"empty picture"};
  std::vector<png_bytep> rows(static_cast<std::size_t>(frame.Height()));
  for (int y = 0; y < frame.Height(); ++y) {
    // libpng only reads the rows; its interface lacks the const.
    rows[y] = const_cast<png_bytep>(frame.Row(y));
  }
  // Written beside the target and renamed, so an existing picture is never left half written.
  const std::string temporary = path + ".tmp";
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  if (file == nullptr) return Error{"cannot create " + temporary};
  const bool written = WriteRows(file, frame.Width(), frame.Height(), rows.data());
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    return Error{"cannot write " + path};
  }
  return {};
#else
  (void)frame;
  (void)path;
  return Error{"PNG output is not available (built without libpng)"};
#endif
}

}  // namespace veldras::gfx
