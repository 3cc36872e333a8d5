#pragma once
// Byte builders for picture tests: little-endian words, device-independent bitmap headers and
// icon files, so each test states its picture in a few lines.
#include <cstdint>
#include <cstddef>
#include <vector>

namespace codectest {

using Bytes = std::vector<std::uint8_t>;

inline void Put16(Bytes& b, unsigned v) {
  b.push_back(std::uint8_t(v));
  b.push_back(std::uint8_t(v >> 8));
}
inline void Put32(Bytes& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(std::uint8_t(v >> (8 * i)));
}
inline void Append(Bytes& b, const Bytes& more) { b.insert(b.end(), more.begin(), more.end()); }

// A 40-byte info header; palette_entries counts the 4-byte entries that follow it.
inline Bytes InfoHeader(int width, int height, int bits, std::uint32_t palette_entries, std::uint32_t image_size,
                        std::uint32_t compression = 0) {
  Bytes b;
  Put32(b, 40);
  Put32(b, std::uint32_t(width));
  Put32(b, std::uint32_t(height));
  Put16(b, 1);
  Put16(b, unsigned(bits));
  Put32(b, compression);
  Put32(b, image_size);
  Put32(b, 2835);
  Put32(b, 2835);
  Put32(b, palette_entries);
  Put32(b, 0);
  return b;
}

// An icon bitmap: the info header states twice the height (colour rows and mask rows); `colour`
// and `mask` are the stored rows, bottom-up and padded.
inline Bytes IconDib(int width, int height, int bits, const Bytes& palette, const Bytes& colour, const Bytes& mask) {
  Bytes b = InfoHeader(width, height * 2, bits, std::uint32_t(palette.size() / 4),
                       std::uint32_t(colour.size() + mask.size()));
  Append(b, palette);
  Append(b, colour);
  Append(b, mask);
  return b;
}

// A solid square icon bitmap of side n at 32 bits, opaque, value c in every colour channel.
inline Bytes IconSquare(int n, std::uint8_t c) {
  Bytes colour;
  for (int i = 0; i < n * n; ++i) colour.insert(colour.end(), {c, c, c, 255});
  return IconDib(n, n, 32, {}, colour, Bytes(std::size_t((n + 31) / 32 * 4 * n), 0));
}

struct IconImage {
  int width, height, bits;  // as the directory states them
  Bytes data;               // an icon bitmap or a PNG file
};

// ICONDIR, one ICONDIRENTRY per image, then the images in order: the first at 6 + 16 * count.
inline Bytes IconFile(const std::vector<IconImage>& images, unsigned type = 1) {
  Bytes b;
  Put16(b, 0);
  Put16(b, type);
  Put16(b, unsigned(images.size()));
  std::uint32_t offset = 6 + 16 * std::uint32_t(images.size());
  for (const IconImage& i : images) {
    b.push_back(std::uint8_t(i.width == 256 ? 0 : i.width));
    b.push_back(std::uint8_t(i.height == 256 ? 0 : i.height));
    b.push_back(0);
    b.push_back(0);
    Put16(b, 1);
    Put16(b, unsigned(i.bits));
    Put32(b, std::uint32_t(i.data.size()));
    Put32(b, offset);
    offset += std::uint32_t(i.data.size());
  }
  for (const IconImage& i : images) Append(b, i.data);
  return b;
}

}  // namespace codectest
