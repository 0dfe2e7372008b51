#include "gfx/encoders.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "gfx/font8x8.h"
#include "platform/cp437.h"

namespace veldras::gfx {

namespace {

void AppendNumber(std::string& out, int value) {
  char digits[12];
  int n = 0;
  unsigned v = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
  do {
    digits[n++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v != 0);
  if (value < 0) out.push_back('-');
  while (n > 0) out.push_back(digits[--n]);
}

// For every output coordinate the source coordinate it samples (nearest neighbour).
std::vector<int> SampleMap(int out_size, int in_size) {
  std::vector<int> map(static_cast<std::size_t>(std::max(out_size, 0)));
  for (int i = 0; i < out_size; ++i) {
    map[i] = static_cast<int>(static_cast<long long>(i) * in_size / out_size);
  }
  return map;
}

int Percent(std::uint8_t channel) { return (channel * 100 + 127) / 255; }

void AppendSixelRun(std::string& out, char sixel, int count) {
  if (count > 3) {
    out.push_back('!');
    AppendNumber(out, count);
    out.push_back(sixel);
  } else {
    out.append(static_cast<std::size_t>(count), sixel);
  }
}

}  // namespace

std::string EncodeSixel(const Framebuffer& frame, int width, int height) {
  std::string out;
  if (width <= 0 || height <= 0 || frame.Width() == 0 || frame.Height() == 0) return out;
  // Raster attributes give pixel aspect 1:1 and the size up front. Every pixel is drawn in its
  // own colour, colour 0 included, so the terminal need not clear the area first (P2 = 1).
  out += "\x1bP0;1;0q\"1;1;";
  AppendNumber(out, width);
  out.push_back(';');
  AppendNumber(out, height);
  for (int c = 0; c < kColourCount; ++c) {
    const Rgb rgb = PaletteColour(static_cast<Colour>(c));
    out.push_back('#');
    AppendNumber(out, c);
    out += ";2;";
    AppendNumber(out, Percent(rgb.r));
    out.push_back(';');
    AppendNumber(out, Percent(rgb.g));
    out.push_back(';');
    AppendNumber(out, Percent(rgb.b));
  }
  const std::vector<int> xs = SampleMap(width, frame.Width());
  const std::vector<int> ys = SampleMap(height, frame.Height());
  std::vector<std::array<std::uint8_t, kColourCount>> bits(static_cast<std::size_t>(width));
  for (int band = 0; band < height; band += 6) {
    for (auto& column : bits) column.fill(0);
    std::array<int, kColourCount> last_column{};
    last_column.fill(-1);
    const int rows = std::min(6, height - band);
    for (int r = 0; r < rows; ++r) {
      const Colour* row = frame.Row(ys[band + r]);
      for (int x = 0; x < width; ++x) {
        const Colour c = row[xs[x]];
        bits[x][c] = static_cast<std::uint8_t>(bits[x][c] | (1 << r));
        last_column[c] = std::max(last_column[c], x);
      }
    }
    bool first = true;
    for (int c = 0; c < kColourCount; ++c) {
      if (last_column[c] < 0) continue;
      if (!first) out.push_back('$');
      first = false;
      out.push_back('#');
      AppendNumber(out, c);
      char run_char = 0;
      int run = 0;
      for (int x = 0; x <= last_column[c]; ++x) {
        const char sixel = static_cast<char>('?' + bits[x][c]);
        if (sixel == run_char) {
          ++run;
          continue;
        }
        if (run > 0) AppendSixelRun(out, run_char, run);
        run_char = sixel;
        run = 1;
      }
      AppendSixelRun(out, run_char, run);
    }
    out.push_back('-');
  }
  out += "\x1b\\";
  return out;
}

namespace {

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

void AppendBase64(std::string& out, const std::uint8_t* data, std::size_t size) {
  std::size_t i = 0;
  for (; i + 3 <= size; i += 3) {
    const unsigned v = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
    out.push_back(kBase64[(v >> 18) & 63]);
    out.push_back(kBase64[(v >> 12) & 63]);
    out.push_back(kBase64[(v >> 6) & 63]);
    out.push_back(kBase64[v & 63]);
  }
  if (i < size) {
    const unsigned v = (data[i] << 16) | (i + 1 < size ? data[i + 1] << 8 : 0);
    out.push_back(kBase64[(v >> 18) & 63]);
    out.push_back(kBase64[(v >> 12) & 63]);
    out.push_back(i + 1 < size ? kBase64[(v >> 6) & 63] : '=');
    out.push_back('=');
  }
}

// The protocol takes at most 4096 bytes of base64 per escape sequence.
constexpr std::size_t kKittyChunk = 4096;

}  // namespace

std::string EncodeKitty(const Framebuffer& frame, int columns, int rows, int image_id) {
  std::string out;
  if (columns <= 0 || rows <= 0 || frame.Width() == 0 || frame.Height() == 0) return out;
  std::vector<std::uint8_t> rgb;
  rgb.reserve(frame.Pixels().size() * 3);
  std::array<Rgb, kColourCount> palette;
  for (int c = 0; c < kColourCount; ++c) palette[c] = PaletteColour(static_cast<Colour>(c));
  for (const Colour c : frame.Pixels()) {
    rgb.push_back(palette[c].r);
    rgb.push_back(palette[c].g);
    rgb.push_back(palette[c].b);
  }
  std::string data;
  data.reserve((rgb.size() + 2) / 3 * 4);
  AppendBase64(data, rgb.data(), rgb.size());
  out.reserve(data.size() + data.size() / kKittyChunk * 16 + 96);
  for (std::size_t pos = 0; pos < data.size(); pos += kKittyChunk) {
    const bool last = pos + kKittyChunk >= data.size();
    out += "\x1b_G";
    if (pos == 0) {
      // Quiet (q=2) so no answer lands in the input; C=1 keeps the cursor where it is, so an
      // image on the whole terminal never scrolls it.
      out += "a=T,f=24,s=";
      AppendNumber(out, frame.Width());
      out += ",v=";
      AppendNumber(out, frame.Height());
      out += ",c=";
      AppendNumber(out, columns);
      out += ",r=";
      AppendNumber(out, rows);
      out += ",i=";
      AppendNumber(out, image_id);
      // One placement id throughout, so a new picture replaces the old one's placement.
      out += ",p=1,q=2,C=1,";
    }
    out += last ? "m=0;" : "m=1;";
    out.append(data, pos, std::min(kKittyChunk, data.size() - pos));
    out += "\x1b\\";
  }
  return out;
}

namespace {

// The 256-colour index nearest to an EGA colour, from the 6 × 6 × 6 cube and the grey ramp;
// the first 16 indices are left out because terminals give them colours of their own.
int Nearest256(Rgb rgb) {
  constexpr std::array<int, 6> kLevels = {0, 95, 135, 175, 215, 255};
  int best = 16;
  long best_distance = -1;
  auto consider = [&](int index, int r, int g, int b) {
    const long distance = static_cast<long>(r - rgb.r) * (r - rgb.r) +
                          static_cast<long>(g - rgb.g) * (g - rgb.g) +
                          static_cast<long>(b - rgb.b) * (b - rgb.b);
    if (best_distance < 0 || distance < best_distance) {
      best = index;
      best_distance = distance;
    }
  };
  for (int r = 0; r < 6; ++r) {
    for (int g = 0; g < 6; ++g) {
      for (int b = 0; b < 6; ++b) {
        consider(16 + 36 * r + 6 * g + b, kLevels[r], kLevels[g], kLevels[b]);
      }
    }
  }
  for (int i = 0; i < 24; ++i) consider(232 + i, 8 + 10 * i, 8 + 10 * i, 8 + 10 * i);
  return best;
}

void AppendSgrColour(std::string& out, bool foreground, Colour c, HalfBlockColours colours) {
  const Rgb rgb = PaletteColour(c);
  out += foreground ? "38;" : "48;";
  if (colours == HalfBlockColours::k24Bit) {
    out += "2;";
    AppendNumber(out, rgb.r);
    out.push_back(';');
    AppendNumber(out, rgb.g);
    out.push_back(';');
    AppendNumber(out, rgb.b);
  } else {
    out += "5;";
    AppendNumber(out, Nearest256(rgb));
  }
}

// One half cell stands for a block of picture pixels. The rarest colour in it wins, so that a
// one-pixel line across a filled area stays visible when the picture is shrunk.
Colour BlockColour(const Framebuffer& frame, int x0, int x1, int y0, int y1) {
  std::array<int, kColourCount> counts{};
  for (int y = y0; y < y1; ++y) {
    const Colour* row = frame.Row(y);
    for (int x = x0; x < x1; ++x) ++counts[row[x]];
  }
  int best = -1;
  for (int c = 0; c < kColourCount; ++c) {
    if (counts[c] > 0 && (best < 0 || counts[c] < counts[best])) best = c;
  }
  return static_cast<Colour>(best < 0 ? 0 : best);
}

// The most common colour around a glyph that is not the glyph's own, as its cell background.
Colour GlyphBackground(const Framebuffer& frame, const TextRun& run, std::size_t index) {
  std::array<int, kColourCount> counts{};
  const int size = kGlyphSize * run.size;
  const int gx = run.origin.x + static_cast<int>(index) * size;
  for (int y = run.origin.y; y < run.origin.y + size; ++y) {
    for (int x = gx; x < gx + size; ++x) {
      if (frame.Contains(x, y) && frame.At(x, y) != run.colour) ++counts[frame.At(x, y)];
    }
  }
  int best = 0;
  for (int c = 1; c < kColourCount; ++c) {
    if (counts[c] > counts[best]) best = c;
  }
  return static_cast<Colour>(best);
}

bool BlankGlyph(std::uint8_t ch) {
  const Glyph& glyph = GlyphOf(ch);
  return std::all_of(glyph.begin(), glyph.end(), [](std::uint8_t bits) { return bits == 0; });
}

// The one colour under a blank character of a run, or -1 when something was drawn there
// since (or the blank lies outside the run's clip and the screen).
int BlankColour(const Framebuffer& frame, const TextRun& run, std::size_t index) {
  const int size = kGlyphSize * run.size;
  const int gx = run.origin.x + static_cast<int>(index) * size;
  int colour = -1;
  for (int y = run.origin.y; y < run.origin.y + size; ++y) {
    for (int x = gx; x < gx + size; ++x) {
      if (!run.clip.Contains(x, y) || !frame.Contains(x, y)) continue;
      if (colour >= 0 && frame.At(x, y) != colour) return -1;
      colour = frame.At(x, y);
    }
  }
  return colour;
}

// Gives the pixels of a glyph the colour of its cell background.
void EraseGlyph(Framebuffer& frame, const TextRun& run, std::size_t index, Colour background) {
  const Glyph& glyph = GlyphOf(static_cast<std::uint8_t>(run.text[index]));
  const int size = run.size;
  const int gx = run.origin.x + static_cast<int>(index) * kGlyphSize * size;
  for (int row = 0; row < kGlyphSize * size; ++row) {
    for (int col = 0; col < kGlyphSize * size; ++col) {
      if ((glyph[row / size] & (0x80 >> (col / size))) == 0) continue;
      if (run.clip.Contains(gx + col, run.origin.y + row)) {
        frame.Set(gx + col, run.origin.y + row, background);
      }
    }
  }
}

enum class OverlayKind : std::uint8_t { kNone, kBlank, kGlyph };

struct OverlayCell {
  OverlayKind kind = OverlayKind::kNone;
  std::uint8_t ch = 0;
  Colour fg = 0;
  Colour bg = 0;
  // The character of the run shown here, whose pixels are then not shown again.
  const TextRun* run = nullptr;
  std::size_t index = 0;
};

// The first cell of a run on its row, anchored as the run was justified.
int FirstCell(const TextRun& run, int columns, int width) {
  const int size = kGlyphSize * run.size;
  const int length = static_cast<int>(run.text.size());
  auto cell_of = [&](long x) { return static_cast<int>(x * columns / width); };
  int first = 0;
  switch (run.justify) {
    case HorizontalJustify::kLeft:
      first = cell_of(run.origin.x + size / 2);
      break;
    case HorizontalJustify::kCentre:
      first = cell_of(run.origin.x + static_cast<long>(length) * size / 2) - length / 2;
      break;
    case HorizontalJustify::kRight:
      first = cell_of(run.origin.x + static_cast<long>(length) * size - size / 2) - length + 1;
      break;
  }
  return std::clamp(first, 0, std::max(0, columns - length));
}

// The characters the runs put on the cells. A run keeps its characters side by side, anchored
// where it was placed: cells are seldom exactly 8 pixels wide, and spreading or overlapping the
// letters of a word would make it hard to read. Its blanks are part of the text too, but never
// hide a letter of another run whose cells they reach.
std::vector<OverlayCell> LayOutText(const Framebuffer& frame, std::span<const TextRun> runs,
                                    int columns, int rows) {
  std::vector<OverlayCell> overlay(static_cast<std::size_t>(columns) * rows);
  const int height = frame.Height();
  for (const TextRun& run : runs) {
    const int size = kGlyphSize * run.size;
    const long mid_y = run.origin.y + size / 2;
    const int row = static_cast<int>(mid_y * rows / height);
    if (row < 0 || row >= rows) continue;
    const int first = FirstCell(run, columns, frame.Width());
    for (std::size_t i = 0; i < run.text.size(); ++i) {
      const int column = first + static_cast<int>(i);
      if (column >= columns) break;
      OverlayCell& cell = overlay[static_cast<std::size_t>(row) * columns + column];
      const auto ch = static_cast<std::uint8_t>(run.text[i]);
      if (BlankGlyph(ch)) {
        const int colour = BlankColour(frame, run, i);
        if (colour < 0 || cell.kind == OverlayKind::kGlyph) continue;
        cell = {OverlayKind::kBlank,         ch,   static_cast<Colour>(colour),
                static_cast<Colour>(colour), &run, i};
      } else if (GlyphVisible(frame, run, i)) {
        cell = {OverlayKind::kGlyph, ch, run.colour, GlyphBackground(frame, run, i), &run, i};
      }
    }
  }
  return overlay;
}

}  // namespace

std::vector<std::string> EncodeHalfBlockRows(const Framebuffer& frame,
                                             std::span<const TextRun> runs, int columns, int rows,
                                             HalfBlockColours colours) {
  std::vector<std::string> lines;
  const int width = frame.Width();
  const int height = frame.Height();
  if (columns <= 0 || rows <= 0 || width == 0 || height == 0) return lines;
  lines.resize(static_cast<std::size_t>(rows));
  const std::vector<OverlayCell> overlay = LayOutText(frame, runs, columns, rows);
  // Text shown as characters leaves no pixels behind: where cells are narrower than glyphs a
  // word takes fewer cells than its pixels, and their rest would show beside it as blocks.
  Framebuffer pixels = frame;
  for (const OverlayCell& cell : overlay) {
    if (cell.kind == OverlayKind::kGlyph) EraseGlyph(pixels, *cell.run, cell.index, cell.bg);
  }
  for (int row = 0; row < rows; ++row) {
    // Each row sets its colours afresh, so that any row can be sent alone.
    std::string& out = lines[row];
    int fg = -1;
    int bg = -1;
    out += "\x1b[";
    AppendNumber(out, row + 1);
    out += ";1H";
    const long half_rows = 2L * rows;
    const int y0 = static_cast<int>(2L * row * height / half_rows);
    const int ym = static_cast<int>((2L * row + 1) * height / half_rows);
    const int y1 = static_cast<int>((2L * row + 2) * height / half_rows);
    for (int column = 0; column < columns; ++column) {
      const int x0 = static_cast<int>(static_cast<long>(column) * width / columns);
      const int x1 =
          std::max(x0 + 1, static_cast<int>(static_cast<long>(column + 1) * width / columns));
      const OverlayCell& cell = overlay[static_cast<std::size_t>(row) * columns + column];
      Colour top;
      Colour bottom;
      if (cell.kind != OverlayKind::kNone) {
        top = cell.fg;
        bottom = cell.bg;
      } else {
        top = BlockColour(pixels, x0, x1, y0, std::max(ym, y0 + 1));
        bottom = BlockColour(pixels, x0, x1, std::min(ym, height - 1), std::max(y1, ym + 1));
      }
      const bool blank = cell.kind != OverlayKind::kGlyph && top == bottom;
      const bool need_fg = !blank && fg != top;
      const bool need_bg = bg != bottom;
      if (need_fg || need_bg) {
        out += "\x1b[";
        if (need_fg) AppendSgrColour(out, true, top, colours);
        if (need_fg && need_bg) out.push_back(';');
        if (need_bg) AppendSgrColour(out, false, bottom, colours);
        out.push_back('m');
        if (need_fg) fg = top;
        if (need_bg) bg = bottom;
      }
      if (cell.kind == OverlayKind::kGlyph) {
        AppendUtf8(out, Cp437ToUnicode(cell.ch));
      } else if (blank) {
        out.push_back(' ');
      } else {
        out += "\u2580";
      }
    }
  }
  return lines;
}

std::string EncodeHalfBlock(const Framebuffer& frame, std::span<const TextRun> runs, int columns,
                            int rows, HalfBlockColours colours) {
  std::string out;
  for (const std::string& line : EncodeHalfBlockRows(frame, runs, columns, rows, colours)) {
    out += line;
  }
  if (!out.empty()) out += "\x1b[0m";
  return out;
}

}  // namespace veldras::gfx
