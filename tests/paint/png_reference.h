#pragma once
// Test helpers around libpng: a reference decoder expanding every PNG to 8-bit BGRA the way the
// program's decoder is meant to, an encoder for small fixtures, and a raw chunk builder for
// damaged files.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/base/surface.h"

namespace paint_test {

using Bytes = std::vector<std::uint8_t>;

Bytes ReadFileBytes(const std::string& path);

// libpng's view of the picture: palette and low depths expanded, transparency turned into
// alpha, 16-bit samples cut to their high byte, no gamma correction; then the rule that a
// picture with alpha 0 everywhere is keyed on its bottom-left pixel.
base::Surface32 ReferenceDecode(std::span<const std::uint8_t> png);

struct PngSpec {
  int width = 1, height = 1;
  int color_type = 6;  // PNG colour type
  int bit_depth = 8;
  bool interlaced = false;
  std::vector<std::uint8_t> palette;  // R,G,B triples for colour type 3
  std::vector<std::uint8_t> trns;     // raw tRNS payload
  // Samples, row after row, packed as PNG stores them (big-endian 16-bit, low depths packed).
  std::vector<std::uint8_t> rows;
};
Bytes EncodePng(const PngSpec& spec);

// A PNG built chunk by chunk, with correct CRCs unless told otherwise.
struct Chunk {
  std::string type;
  Bytes data;
  bool bad_crc = false;
  std::int64_t length_override = -1;  // written in place of the real length when >= 0
};
Bytes BuildPng(const std::vector<Chunk>& chunks);
Bytes Ihdr(std::uint32_t width, std::uint32_t height, int depth, int color_type, int compression = 0,
           int filter = 0, int interlace = 0);
Bytes Zlib(std::span<const std::uint8_t> raw);  // deflates raw filtered rows

}  // namespace paint_test
