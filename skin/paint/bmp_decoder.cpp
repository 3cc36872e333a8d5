// Device-independent bitmaps: 1, 4 and 8 bits with a palette, 24 bits, 32 bits (plain or
// with 8-bit channel masks), bottom-up or top-down. Every offset and size comes from the file
// and is checked against it before use.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "platform/base/error.h"
#include "skin/paint/byte_reader.h"
#include "skin/paint/picture_decoders.h"
#include "skin/paint/pixel.h"

namespace paint {
namespace {

constexpr char kInvalidBmp[] = "Cannot load image. Invalid or unexpected BMP image format.";
constexpr char kUnsupportedBmp[] = "Cannot load image. This kind of BMP image is not supported.";

[[noreturn]] void Fail(const char* message) { throw base::Error(message); }

constexpr std::uint32_t kBiRgb = 0, kBiBitfields = 3, kBiAlphaBitfields = 6;

// One 8-bit channel of a 32-bit pixel, found by its mask.
struct Channel {
  int shift = 0;
  bool present = false;
};

Channel ChannelOf(std::uint32_t mask) {
  Channel c;
  if (mask == 0) return c;
  while (((mask >> c.shift) & 1u) == 0) ++c.shift;
  if ((mask >> c.shift) != 0xFFu) Fail(kUnsupportedBmp);
  c.present = true;
  return c;
}

struct BmpInfo {
  int width = 0;
  int height = 0;
  bool top_down = false;
  int bits = 0;
  std::uint32_t compression = kBiRgb;
  std::uint32_t masks[4] = {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0};  // R, G, B, A
  std::array<std::uint32_t, 256> palette{};
  std::uint32_t data_offset = 0;
};

BmpInfo ReadInfo(std::span<const std::uint8_t> bytes) {
  ByteReader in(bytes, kInvalidBmp);
  if (in.U8() != 'B' || in.U8() != 'M') Fail(kInvalidBmp);
  in.Skip(8);  // file size (often wrong in the wild) and two reserved words
  BmpInfo info;
  info.data_offset = in.U32le();
  const std::size_t header_start = in.position();
  const std::uint32_t header_size = in.U32le();
  std::int64_t width = 0, height = 0;
  int palette_entry = 4;
  std::uint32_t colours_used = 0;
  if (header_size == 12) {  // the old core header
    width = in.U16le();
    height = in.U16le();
    if (in.U16le() != 1) Fail(kInvalidBmp);
    info.bits = in.U16le();
    palette_entry = 3;
  } else if (header_size >= 40 && header_size <= 1024) {
    width = in.I32le();
    height = in.I32le();
    if (in.U16le() != 1) Fail(kInvalidBmp);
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
      if (header_size > 40) in.SeekTo(header_start + header_size);
    } else {
      in.SeekTo(header_start + header_size);
    }
  } else {
    Fail(kUnsupportedBmp);
  }
  if (info.compression != kBiRgb && !(info.bits == 32 && (info.compression == kBiBitfields ||
                                                          info.compression == kBiAlphaBitfields)))
    Fail(kUnsupportedBmp);
  if (info.bits != 1 && info.bits != 4 && info.bits != 8 && info.bits != 24 && info.bits != 32) Fail(kUnsupportedBmp);
  info.top_down = height < 0;
  if (height < 0) height = -height;
  if (width <= 0 || height <= 0 || width > base::Surface32::kMaxSide || height > base::Surface32::kMaxSide)
    Fail(kInvalidBmp);
  info.width = int(width);
  info.height = int(height);
  if (info.bits <= 8) {
    const std::uint32_t most = 1u << info.bits;
    const std::uint32_t count = colours_used == 0 ? most : std::min(colours_used, most);
    for (std::uint32_t i = 0; i < count; ++i) {
      const auto e = in.Take(std::size_t(palette_entry));
      info.palette[i] = PackBgra(e[0], e[1], e[2], 255);
    }
    // Indexes past the palette read as opaque black rather than outside the table.
    for (std::uint32_t i = count; i < 256; ++i) info.palette[i] = 0xFF000000u;
  }
  return info;
}

void ConvertRow(const BmpInfo& info, const std::uint8_t* __restrict src, std::uint32_t* __restrict out,
                const Channel (&ch)[4]) {
  const std::size_t n = std::size_t(info.width);
  switch (info.bits) {
    case 1:
      for (std::size_t x = 0; x < n; ++x) out[x] = info.palette[(src[x / 8] >> (7 - x % 8)) & 1u];
      break;
    case 4:
      for (std::size_t x = 0; x < n; ++x) out[x] = info.palette[(src[x / 2] >> (x % 2 ? 0 : 4)) & 0xFu];
      break;
    case 8:
      for (std::size_t x = 0; x < n; ++x) out[x] = info.palette[src[x]];
      break;
    case 24:
      for (std::size_t x = 0; x < n; ++x) out[x] = PackBgra(src[3 * x], src[3 * x + 1], src[3 * x + 2], 255);
      break;
    case 32:
      for (std::size_t x = 0; x < n; ++x) {
        std::uint32_t v;
        std::memcpy(&v, src + 4 * x, 4);
        const auto r = std::uint8_t(v >> ch[0].shift), g = std::uint8_t(v >> ch[1].shift),
                   b = std::uint8_t(v >> ch[2].shift);
        const auto a = ch[3].present ? std::uint8_t(v >> ch[3].shift) : std::uint8_t(0);
        out[x] = PackBgra(b, g, r, a);
      }
      break;
  }
}

}  // namespace

base::Surface32 DecodeBmp(std::span<const std::uint8_t> bytes) {
  const BmpInfo info = ReadInfo(bytes);
  Channel ch[4];
  if (info.bits == 32) {
    for (int i = 0; i < 4; ++i) ch[i] = ChannelOf(info.masks[i]);
    if (!ch[0].present || !ch[1].present || !ch[2].present) Fail(kUnsupportedBmp);
    if (info.compression == kBiRgb) ch[3] = Channel{24, true};  // the fourth byte, often unused
  }
  const std::size_t stride = (std::size_t(info.width) * std::size_t(info.bits) + 31) / 32 * 4;
  // The last row only needs its pixels, not its padding.
  const std::size_t last_row = (std::size_t(info.width) * std::size_t(info.bits) + 7) / 8;
  const std::size_t needed = stride * std::size_t(info.height - 1) + last_row;
  if (info.data_offset > bytes.size() || bytes.size() - info.data_offset < needed) Fail(kInvalidBmp);
  base::Surface32 picture(info.width, info.height);
  if (picture.empty()) Fail(kInvalidBmp);
  const std::uint8_t* data = bytes.data() + info.data_offset;
  for (int y = 0; y < info.height; ++y) {
    const int file_row = info.top_down ? y : info.height - 1 - y;
    ConvertRow(info, data + stride * std::size_t(file_row), Pixels32(picture.row(y)), ch);
  }
  if (info.bits == 32) {
    // A fourth byte that is 0 everywhere is padding, not transparency.
    std::uint32_t* px = Pixels32(picture);
    std::uint32_t alpha_bits = 0;
    for (std::size_t i = 0; i < picture.pixel_count(); ++i) alpha_bits |= px[i];
    if ((alpha_bits >> 24) == 0)
      for (std::size_t i = 0; i < picture.pixel_count(); ++i) px[i] |= 0xFF000000u;
  }
  return picture;
}

}  // namespace paint
