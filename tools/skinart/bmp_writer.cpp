/*
 * Serialises a surface into a BMP byte array in memory: a 14-byte file header, a 40-byte info
 * header, then the pixel rows from bottom to top.
 */
#include "tools/skinart/bmp_writer.h"

namespace skinart {
namespace {

// Writes little-endian, as every BMP field is stored, keeping only the low 16 bits of v.
void PutU16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(std::uint8_t(v));
  out.push_back(std::uint8_t(v >> 8));
}
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  PutU16(out, v & 0xFFFF);
  PutU16(out, v >> 16);
}

}  // namespace

std::vector<std::uint8_t> WriteBmp24(const base::Surface32& surface) {
  const std::uint32_t width = std::uint32_t(surface.width());
  const std::uint32_t height = std::uint32_t(surface.height());
  // Each row is padded to a multiple of four bytes. For example, width 5 needs 15 bytes, which
  // rounds up to 16.
  const std::uint32_t row_bytes = (width * 3 + 3) & ~3u;
  const std::uint32_t image_bytes = row_bytes * height;
  constexpr std::uint32_t kHeaderBytes = 14 + 40;

  std::vector<std::uint8_t> out;
  out.reserve(kHeaderBytes + image_bytes);
  out.push_back('B');
  out.push_back('M');
  PutU32(out, kHeaderBytes + image_bytes);
  PutU32(out, 0);
  PutU32(out, kHeaderBytes);
  PutU32(out, 40);
  PutU32(out, width);
  PutU32(out, height);  // positive: rows stored bottom-up
  PutU16(out, 1);       // planes
  PutU16(out, 24);      // bits per pixel
  PutU32(out, 0);       // BI_RGB
  PutU32(out, image_bytes);
  PutU32(out, 3780);  // 96 dpi in pixels per metre
  PutU32(out, 3780);
  PutU32(out, 0);
  PutU32(out, 0);
  // The last surface row is written first, which matches the positive height written above.
  for (int y = int(height) - 1; y >= 0; --y) {
    const base::Bgra* row = surface.row(y);
    for (std::uint32_t x = 0; x < width; ++x) {
      // Pixels are written in blue, green, red order, and the alpha byte is not written.
      out.push_back(row[x].b);
      out.push_back(row[x].g);
      out.push_back(row[x].r);
    }
    for (std::uint32_t pad = width * 3; pad < row_bytes; ++pad) out.push_back(0);
  }
  return out;
}

}  // namespace skinart
