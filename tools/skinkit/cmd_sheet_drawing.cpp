// PNG writing and label text for the preview sheet (no command of its own).
#include <zlib.h>

#include <array>

#include "platform/base/case_fold.h"
#include "tools/skinkit/sheet_drawing.h"

namespace skinkit {
namespace {

// Appends v as four bytes, most significant first, the byte order PNG uses for chunk lengths,
// image sizes and CRCs.
void PutBe(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 3; i >= 0; --i) out.push_back(std::uint8_t(v >> (8 * i)));
}

// Writes one PNG chunk: a big-endian data length, the four-letter type, the data, then a CRC.
void Chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
  PutBe(out, std::uint32_t(data.size()));
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  // The CRC covers the type and the data but not the length, which is why start is taken after the
  // length is written.
  PutBe(out, std::uint32_t(crc32(0, out.data() + start, uInt(out.size() - start))));
}

struct Glyph {
  char c;
  std::array<std::uint8_t, 7> rows;  // 5 bits each, the leftmost column in bit 4
};

// Each entry holds seven rows, top to bottom, and GlyphOf searches the table in order.
constexpr Glyph kFont[] = {
    {'A', {14, 17, 17, 31, 17, 17, 17}}, {'B', {30, 17, 17, 30, 17, 17, 30}}, {'C', {14, 17, 16, 16, 16, 17, 14}},
    {'D', {28, 18, 17, 17, 17, 18, 28}}, {'E', {31, 16, 16, 30, 16, 16, 31}}, {'F', {31, 16, 16, 30, 16, 16, 16}},
    {'G', {14, 17, 16, 23, 17, 17, 15}}, {'H', {17, 17, 17, 31, 17, 17, 17}}, {'I', {14, 4, 4, 4, 4, 4, 14}},
    {'J', {7, 2, 2, 2, 2, 18, 12}},      {'K', {17, 18, 20, 24, 20, 18, 17}}, {'L', {16, 16, 16, 16, 16, 16, 31}},
    {'M', {17, 27, 21, 21, 17, 17, 17}}, {'N', {17, 17, 25, 21, 19, 17, 17}}, {'O', {14, 17, 17, 17, 17, 17, 14}},
    {'P', {30, 17, 17, 30, 16, 16, 16}}, {'Q', {14, 17, 17, 17, 21, 18, 13}}, {'R', {30, 17, 17, 30, 20, 18, 17}},
    {'S', {15, 16, 16, 14, 1, 1, 30}},   {'T', {31, 4, 4, 4, 4, 4, 4}},       {'U', {17, 17, 17, 17, 17, 17, 14}},
    {'V', {17, 17, 17, 17, 17, 10, 4}},  {'W', {17, 17, 17, 21, 21, 21, 10}}, {'X', {17, 17, 10, 4, 10, 17, 17}},
    {'Y', {17, 17, 17, 10, 4, 4, 4}},    {'Z', {31, 1, 2, 4, 8, 16, 31}},     {'0', {14, 17, 19, 21, 25, 17, 14}},
    {'1', {4, 12, 4, 4, 4, 4, 14}},      {'2', {14, 17, 1, 2, 4, 8, 31}},     {'3', {31, 2, 4, 2, 1, 17, 14}},
    {'4', {2, 6, 10, 18, 31, 2, 2}},     {'5', {31, 16, 30, 1, 1, 17, 14}},   {'6', {6, 8, 16, 30, 17, 17, 14}},
    {'7', {31, 1, 2, 4, 8, 8, 8}},       {'8', {14, 17, 17, 14, 17, 17, 14}}, {'9', {14, 17, 17, 15, 1, 2, 12}},
    {' ', {0, 0, 0, 0, 0, 0, 0}},        {'[', {14, 8, 8, 8, 8, 8, 14}},      {']', {14, 2, 2, 2, 2, 2, 14}},
    {'_', {0, 0, 0, 0, 0, 0, 31}},       {'*', {0, 4, 21, 14, 21, 4, 0}},     {'-', {0, 0, 0, 31, 0, 0, 0}},
    {'.', {0, 0, 0, 0, 0, 12, 12}},      {'(', {2, 4, 8, 8, 8, 4, 2}},        {')', {8, 4, 2, 2, 2, 4, 8}},
    {'=', {0, 0, 31, 0, 31, 0, 0}},      {'/', {1, 2, 2, 4, 8, 8, 16}},       {',', {0, 0, 0, 0, 12, 4, 8}},
    {':', {0, 12, 12, 0, 12, 12, 0}},    {'?', {14, 17, 1, 2, 4, 0, 4}},
};

const Glyph& GlyphOf(char c) {
  c = base::AsciiUpper(c);
  for (const Glyph& g : kFont)
    if (g.c == c) return g;
  // Characters not in the table fall back to the last entry, so the '?' glyph must stay last.
  return kFont[std::size(kFont) - 1];
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const base::Surface32& s) {
  // The standard eight-byte PNG file signature.
  std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> header;
  PutBe(header, std::uint32_t(s.width()));
  PutBe(header, std::uint32_t(s.height()));
  // Bit depth 8, colour type 6 (RGBA), then compression, filter and interlace methods all 0. This
  // must match the four bytes per pixel written below.
  header.insert(header.end(), {8, 6, 0, 0, 0});
  Chunk(out, "IHDR", header);
  std::vector<std::uint8_t> raw;
  raw.reserve(std::size_t(s.height()) * (std::size_t(s.width()) * 4 + 1));
  for (int y = 0; y < s.height(); ++y) {
    // Each scanline starts with filter type 0 (none), so the rows are stored as is.
    raw.push_back(0);
    const base::Bgra* row = s.row(y);
    // The surface holds Bgra pixels; they are reordered to the R, G, B, A order that colour type 6
    // expects.
    for (int x = 0; x < s.width(); ++x) raw.insert(raw.end(), {row[x].r, row[x].g, row[x].b, row[x].a});
  }
  // compressBound gives the worst-case zlib output size, and compress2 overwrites size with the
  // real length used by the resize below.
  uLongf size = compressBound(uLong(raw.size()));
  std::vector<std::uint8_t> packed(size);
  compress2(packed.data(), &size, raw.data(), uLong(raw.size()), Z_BEST_SPEED);
  packed.resize(size);
  Chunk(out, "IDAT", packed);
  Chunk(out, "IEND", {});
  return out;
}

// Counts the full advance for every character, trailing gap included, so "AB" measures 2 * 6 = 12
// pixels.
int TextWidth(std::string_view text) { return int(text.size()) * kGlyphAdvance; }

void DrawText(base::Surface32& surface, int x, int y, std::string_view text, base::Bgra colour) {
  for (const char c : text) {
    const Glyph& g = GlyphOf(c);
    for (int row = 0; row < 7; ++row)
      for (int col = 0; col < 5; ++col)
        if (g.rows[std::size_t(row)] & (16 >> col)) surface.Set(x + col, y + row, colour);
    // The advance is one more than the five-column glyph width, which leaves a one-pixel gap
    // between characters.
    x += kGlyphAdvance;
  }
}

}  // namespace skinkit
