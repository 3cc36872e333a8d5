#pragma once
// Device-independent bitmaps as BMP files and icons store them: the info header (the old
// 12-byte core header, the 40-byte header and its longer successors), the palette that follows
// it, and the rows. Shared by the BMP and ICO decoders. Every size and count comes from the
// file and is checked against the bytes before use; a failure throws base::Error with the
// message the caller's reader carries.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/base/surface.h"
#include "platform/codecs/byte_reader.h"

namespace codecs::dib {

constexpr std::uint32_t kBiRgb = 0, kBiBitfields = 3, kBiAlphaBitfields = 6;

struct Layout {
  int width = 0;
  int height = 0;  // rows stored (for an icon: colour rows and mask rows together)
  bool top_down = false;
  int bits = 0;    // 1, 4, 8, 24 or 32
  std::uint32_t compression = kBiRgb;
  std::uint32_t masks[4] = {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0};  // R, G, B, A
  // Palette entries as pixel words (opaque); indexes past the file's palette are opaque black.
  std::array<std::uint32_t, 256> palette{};
};

// Reads the info header at the reader's position and the palette after it; the reader is left
// just past the palette. Refused: compression other than none or 8-bit channel masks on 32 bits,
// other bit depths, a width or height of 0 or beyond base::Surface32::kMaxSide.
Layout ReadHeader(ByteReader& in, const char* unsupported_message);

// Bytes of one stored row of `width` pixels at `bits` per pixel: rows are padded to 4 bytes.
constexpr std::size_t Stride(int width, int bits) { return (std::size_t(width) * std::size_t(bits) + 31) / 32 * 4; }
// Bytes `rows` stored rows need, the padding of the last one not counted.
constexpr std::size_t RowsSize(int width, int bits, int rows) {
  return rows <= 0 ? 0 : Stride(width, bits) * std::size_t(rows - 1) + (std::size_t(width) * std::size_t(bits) + 7) / 8;
}

// The first `rows` rows of `layout` (rows <= layout.height) from `data` as a top-down picture:
// palette and 24-bit pixels opaque, 32-bit pixels with their fourth byte or alpha mask as alpha
// (0 where the file has no alpha mask). Throws `damaged_message` when data is too short.
base::Surface32 DecodeRows(const Layout& layout, int rows, std::span<const std::uint8_t> data,
                           const char* damaged_message, const char* unsupported_message);

// True when every pixel's alpha is 0 (a 32-bit picture whose fourth byte is padding).
bool AlphaAllZero(const base::Surface32& picture);
// Sets every alpha to 255.
void MakeOpaque(base::Surface32& picture);

}  // namespace codecs::dib
