/*
 * Reads the info header, palette and rows of device-independent bitmaps. ReadHeader runs first and
 * fills a Layout from the reader. DecodeRows checks that the pixel bytes cover every row, then
 * builds a top-down picture one row at a time through ConvertRow. Callers use AlphaAllZero and
 * MakeOpaque afterwards when a 32-bit picture's fourth byte is only padding.
 */
#include "platform/codecs/dib.h"

#include <algorithm>
#include <cstring>

#include "platform/base/error.h"
#include "platform/base/pixel_words.h"

namespace codecs::dib {
namespace {

// One 8-bit channel of a 32-bit pixel, found by its mask.
struct Channel {
  int shift = 0;
  bool present = false;
};

// A mask must be exactly 8 adjacent bits. 0x00FF0000 gives shift 16, while 0x00FFF000 or
// 0x0000F800 throws unsupported. A zero mask gives an absent channel, and the loop ends because
// mask is nonzero.
Channel ChannelOf(std::uint32_t mask, const char* unsupported) {
  Channel c;
  if (mask == 0) return c;
  while (((mask >> c.shift) & 1u) == 0) ++c.shift;
  if ((mask >> c.shift) != 0xFFu) throw base::Error(unsupported);
  c.present = true;
  return c;
}

void ConvertRow(const Layout& info, const std::uint8_t* __restrict src, std::uint32_t* __restrict out,
                const Channel (&ch)[4]) {
  const std::size_t n = std::size_t(info.width);
  switch (info.bits) {
    case 1:
      // Packed depths read the most significant bits first. At 1 bit, pixel 9 is bit 6 of byte 1;
      // at 4 bits, pixel 0 is the high nibble.
      for (std::size_t x = 0; x < n; ++x) out[x] = info.palette[(src[x / 8] >> (7 - x % 8)) & 1u];
      break;
    case 4:
      for (std::size_t x = 0; x < n; ++x) out[x] = info.palette[(src[x / 2] >> (x % 2 ? 0 : 4)) & 0xFu];
      break;
    case 8:
      for (std::size_t x = 0; x < n; ++x) out[x] = info.palette[src[x]];
      break;
    case 24:
      for (std::size_t x = 0; x < n; ++x) out[x] = base::PackBgra(src[3 * x], src[3 * x + 1], src[3 * x + 2], 255);
      break;
    case 32:
      for (std::size_t x = 0; x < n; ++x) {
        std::uint32_t v;
        std::memcpy(&v, src + 4 * x, 4);
        const auto r = std::uint8_t(v >> ch[0].shift), g = std::uint8_t(v >> ch[1].shift),
                   b = std::uint8_t(v >> ch[2].shift);
        // Without an alpha mask, alpha is 0.
        const auto a = ch[3].present ? std::uint8_t(v >> ch[3].shift) : std::uint8_t(0);
        out[x] = base::PackBgra(b, g, r, a);
      }
      break;
  }
}

}  // namespace

Layout ReadHeader(ByteReader& in, const char* unsupported) {
  const std::size_t header_start = in.position();
  const std::uint32_t header_size = in.U32le();
  Layout info;
  std::int64_t width = 0, height = 0;
  int palette_entry = 4;
  std::uint32_t colours_used = 0;
  // Core header sizes are unsigned 16-bit and its palette entries take 3 bytes. The longer headers
  // use signed 32-bit sizes and 4-byte entries.
  if (header_size == 12) {  // the old core header
    width = in.U16le();
    height = in.U16le();
    if (in.U16le() != 1) in.Fail();
    info.bits = in.U16le();
    palette_entry = 3;
  } else if (header_size >= 40 && header_size <= 1024) {
    width = in.I32le();
    height = in.I32le();
    if (in.U16le() != 1) in.Fail();
    info.bits = in.U16le();
    info.compression = in.U32le();
    in.Skip(12);  // image size, resolution
    colours_used = in.U32le();
    in.Skip(4);
    if (info.compression == kBiBitfields || info.compression == kBiAlphaBitfields) {
      // The masks follow a 40-byte header, or sit inside a longer one at the same place.
      const int count = info.compression == kBiAlphaBitfields || header_size >= 56 ? 4 : 3;
      for (int i = 0; i < count; ++i) info.masks[i] = in.U32le();
      if (count == 3) info.masks[3] = 0;
      // Both branches leave the reader where the palette starts: at the end of the header, or past
      // masks that follow a 40-byte one.
      if (header_size > 40) in.SeekTo(header_start + header_size);
    } else {
      in.SeekTo(header_start + header_size);
    }
  } else {
    throw base::Error(unsupported);
  }
  if (info.compression != kBiRgb &&
      !(info.bits == 32 && (info.compression == kBiBitfields || info.compression == kBiAlphaBitfields)))
    throw base::Error(unsupported);
  if (info.bits != 1 && info.bits != 4 && info.bits != 8 && info.bits != 24 && info.bits != 32)
    throw base::Error(unsupported);
  info.top_down = height < 0;
  // Height is 64-bit, so negating the smallest 32-bit value cannot overflow. The check below then
  // refuses it as larger than kMaxSide.
  if (height < 0) height = -height;
  if (width <= 0 || height <= 0 || width > base::Surface32::kMaxSide || height > base::Surface32::kMaxSide) in.Fail();
  info.width = int(width);
  info.height = int(height);
  if (info.bits <= 8) {
    const std::uint32_t most = 1u << info.bits;
    // A stated count of 0 means the full 2^bits entries, and larger counts are cut. At 4 bits with
    // 300 stated, 16 entries are read.
    const std::uint32_t count = colours_used == 0 ? most : std::min(colours_used, most);
    for (std::uint32_t i = 0; i < count; ++i) {
      const auto e = in.Take(std::size_t(palette_entry));
      info.palette[i] = base::PackBgra(e[0], e[1], e[2], 255);
    }
    // Indexes past the palette read as opaque black rather than outside the table.
    for (std::uint32_t i = count; i < 256; ++i) info.palette[i] = 0xFF000000u;
  }
  return info;
}

base::Surface32 DecodeRows(const Layout& info, int rows, std::span<const std::uint8_t> data, const char* damaged,
                           const char* unsupported) {
  Channel ch[4];
  if (info.bits == 32) {
    for (int i = 0; i < 4; ++i) ch[i] = ChannelOf(info.masks[i], unsupported);
    if (!ch[0].present || !ch[1].present || !ch[2].present) throw base::Error(unsupported);
    if (info.compression == kBiRgb) ch[3] = Channel{24, true};  // the fourth byte, often unused
  }
  // The size check uses RowsSize, so a last row without padding is accepted. For example, 3 pixels
  // at 24 bits need 12 bytes per row but only 9 for the last.
  rows = std::clamp(rows, 0, info.height);
  if (data.size() < RowsSize(info.width, info.bits, rows)) throw base::Error(damaged);
  base::Surface32 picture(info.width, rows);
  if (picture.empty()) throw base::Error(damaged);
  const std::size_t stride = Stride(info.width, info.bits);
  for (int y = 0; y < rows; ++y) {
    // Bottom-up files store the last picture row first; only the first `rows` stored rows are
    // read.
    const int file_row = info.top_down ? y : rows - 1 - y;
    ConvertRow(info, data.data() + stride * std::size_t(file_row), base::Pixels32(picture.row(y)), ch);
  }
  return picture;
}

bool AlphaAllZero(const base::Surface32& picture) {
  const std::uint32_t* px = base::Pixels32(picture);
  std::uint32_t alpha_bits = 0;
  // ORs whole words and keeps the high byte, the byte MakeOpaque sets for alpha; an empty picture
  // counts as all zero.
  for (std::size_t i = 0; i < picture.pixel_count(); ++i) alpha_bits |= px[i];
  return (alpha_bits >> 24) == 0;
}

void MakeOpaque(base::Surface32& picture) {
  std::uint32_t* px = base::Pixels32(picture);
  for (std::size_t i = 0; i < picture.pixel_count(); ++i) px[i] |= 0xFF000000u;
}

}  // namespace codecs::dib
