#pragma once
// What the PNG chunk reader learns from a file before any pixel is inflated.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace paint::png {

inline constexpr char kInvalidFormat[] = "Cannot load image. Invalid or unexpected PNG image format.";
inline constexpr char kBadCompression[] = "Cannot load image. The compression scheme is not supported for PNG files.";
inline constexpr char kBadPalette[] = "Cannot load image. Palette in PNG file is invalid.";
inline constexpr char kBadCrc[] = "Cannot load image. CRC error found in PNG file.";
inline constexpr char kCriticalChunk[] = "Cannot load PNG image. Unexpected but critical chunk detected.";
inline constexpr char kBadColorFormat[] = "Invalid color format in PNG file.";
inline constexpr char kInflateFailed[] = "LZ77 decompression error.";

enum ColorType : std::uint8_t { kGrey = 0, kRgb = 2, kIndexed = 3, kGreyAlpha = 4, kRgba = 6 };

struct Header {
  int width = 0;
  int height = 0;
  int bit_depth = 0;
  ColorType color_type = kGrey;
  bool interlaced = false;

  int Channels() const;
  int BitsPerPixel() const { return Channels() * bit_depth; }
  // Filter distance in bytes: whole bytes per pixel, at least 1.
  int FilterDistance() const { return BitsPerPixel() >= 8 ? BitsPerPixel() / 8 : 1; }
  std::size_t RowBytes(int pixels) const { return (std::size_t(pixels) * std::size_t(BitsPerPixel()) + 7) / 8; }
};

struct PngFile {
  Header header;
  std::array<std::uint8_t, 3 * 256> palette{};  // R, G, B per entry
  int palette_size = 0;
  std::array<std::uint8_t, 256> palette_alpha{};  // 255 beyond the transparency chunk
  bool has_palette_alpha = false;
  bool has_key = false;  // grey or RGB transparent colour, at full sample depth
  std::uint16_t key_red = 0, key_green = 0, key_blue = 0;  // grey images use key_red
  std::vector<std::span<const std::uint8_t>> image_data;   // the IDAT payloads in order
  std::size_t image_data_size = 0;
};

// Reads the chunk stream: signature, header, palette, transparency, background, gamma and the
// image data chunks up to IEND, checking every CRC. Throws base::Error on any fault.
PngFile ReadPngChunks(std::span<const std::uint8_t> bytes);

}  // namespace paint::png
