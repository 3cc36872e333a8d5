/*
 * Parses a PNG chunk stream into a PngFile without inflating anything. It checks the signature,
 * then walks the chunks checking lengths, CRCs and letter-only types. IHDR must come first, and
 * IDAT payloads are collected as one contiguous run. PLTE and tRNS are stored, bKGD is only
 * checked, unknown critical chunks fail, and other ancillary chunks are skipped.
 */
#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "platform/base/error.h"
#include "platform/base/surface.h"
#include "platform/codecs/byte_reader.h"
#include "skin/paint/png_format.h"

namespace paint::png {

using codecs::ByteReader;

namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
// The largest chunk length the PNG format allows.
constexpr std::uint32_t kMaxChunkLength = 0x7FFFFFFFu;

[[noreturn]] void Fail(const char* message) { throw base::Error(message); }

// Packs the four letters big-endian, the same way the chunk type is built from the stream, so tags
// compare as single 32-bit values.
constexpr std::uint32_t Tag(const char (&name)[5]) {
  return (std::uint32_t(std::uint8_t(name[0])) << 24) | (std::uint32_t(std::uint8_t(name[1])) << 16) |
         (std::uint32_t(std::uint8_t(name[2])) << 8) | std::uint32_t(std::uint8_t(name[3]));
}

bool IsLetter(std::uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Bit depths allowed for each colour type by the PNG standard; an unknown colour type allows none.
bool DepthAllowed(int color_type, int depth) {
  switch (color_type) {
    case kGrey: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case kRgb: case kGreyAlpha: case kRgba: return depth == 8 || depth == 16;
    case kIndexed: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    default: return false;
  }
}

Header ReadHeader(std::span<const std::uint8_t> data) {
  // IHDR is exactly 13 bytes: two 4-byte sizes and five 1-byte fields.
  if (data.size() != 13) Fail(kInvalidFormat);
  ByteReader in(data, kInvalidFormat);
  const std::uint32_t width = in.U32be();
  const std::uint32_t height = in.U32be();
  const int depth = in.U8();
  const int color_type = in.U8();
  const int compression = in.U8();
  const int filter = in.U8();
  const int interlace = in.U8();
  if (!DepthAllowed(color_type, depth)) Fail(kBadColorFormat);
  if (compression != 0) Fail(kBadCompression);
  // Only filter method 0; interlace is 0 (none) or 1 (Adam7).
  if (filter != 0 || interlace > 1) Fail(kInvalidFormat);
  // Sizes the surface cannot hold are refused before anything is allocated.
  if (width == 0 || height == 0 || width > std::uint32_t(base::Surface32::kMaxSide) ||
      height > std::uint32_t(base::Surface32::kMaxSide) ||
      std::size_t(width) * height > base::Surface32::kMaxPixels)
    Fail(kInvalidFormat);
  Header h;
  h.width = int(width);
  h.height = int(height);
  h.bit_depth = depth;
  h.color_type = ColorType(color_type);
  h.interlaced = interlace == 1;
  return h;
}

void ReadPalette(std::span<const std::uint8_t> data, PngFile& file) {
  // The length must be a non-zero multiple of 3 and at most 256 entries.
  if (data.size() % 3 != 0 || data.empty() || data.size() > 3 * 256) Fail(kBadPalette);
  const int entries = int(data.size() / 3);
  // An indexed picture cannot address more entries than its depth allows, so depth 2 permits at
  // most 4.
  if (file.header.color_type == kIndexed && entries > (1 << file.header.bit_depth)) Fail(kBadPalette);
  std::memcpy(file.palette.data(), data.data(), data.size());
  file.palette_size = entries;
}

void ReadTransparency(std::span<const std::uint8_t> data, PngFile& file) {
  ByteReader in(data, kInvalidFormat);
  switch (file.header.color_type) {
    case kIndexed: {
      // Alpha bytes beyond 256 are ignored, and palette entries without one stay opaque at 255.
      const std::size_t count = std::min<std::size_t>(data.size(), 256);
      file.palette_alpha.fill(255);
      std::memcpy(file.palette_alpha.data(), data.data(), count);
      file.has_palette_alpha = true;
      break;
    }
    case kGrey:
      // A grey picture's key sample is kept in key_red, and ConvertGrey16 and the grey lookup
      // table read it from there.
      file.key_red = in.U16be();
      file.has_key = true;
      break;
    case kRgb:
      file.key_red = in.U16be();
      file.key_green = in.U16be();
      file.key_blue = in.U16be();
      file.has_key = true;
      break;
    default: break;  // pictures with an alpha channel carry no transparency chunk
  }
}

void CheckBackground(std::span<const std::uint8_t> data, const PngFile& file) {
  // The background colour does not reach the decoded picture; it is only checked to be whole.
  switch (file.header.color_type) {
    case kIndexed:
      // The index is only checked against the palette size when a palette has already been read.
      if (data.empty() || (file.palette_size > 0 && data[0] >= file.palette_size)) Fail(kInvalidFormat);
      break;
    case kGrey: case kGreyAlpha:
      if (data.size() < 2) Fail(kInvalidFormat);
      break;
    default:
      if (data.size() < 6) Fail(kInvalidFormat);
      break;
  }
}

}  // namespace

// Samples per pixel: 3 for RGB, 2 for grey with alpha, 4 for RGBA, and 1 for grey and indexed.
int Header::Channels() const {
  switch (color_type) {
    case kRgb: return 3;
    case kGreyAlpha: return 2;
    case kRgba: return 4;
    default: return 1;
  }
}

PngFile ReadPngChunks(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 8 || std::memcmp(bytes.data(), kSignature, 8) != 0) Fail(kInvalidFormat);
  ByteReader in(bytes, kInvalidFormat);
  in.Skip(8);
  PngFile file;
  bool have_header = false;
  bool seen_image_data = false;
  bool image_data_done = false;
  for (;;) {
    const std::uint32_t length = in.U32be();
    // length + 8 covers the type, data and CRC (4 + length + 4), so a truncated chunk fails before
    // Take.
    if (length > kMaxChunkLength || std::size_t(length) + 8 > in.remaining()) Fail(kInvalidFormat);
    const auto type_and_data = in.Take(4 + std::size_t(length));
    const std::uint32_t stored_crc = in.U32be();
    // The CRC covers the type and data but not the length field.
    const std::uint32_t crc = std::uint32_t(crc32(0, type_and_data.data(), uInt(type_and_data.size())));
    if (crc != stored_crc) Fail(kBadCrc);
    if (!std::all_of(type_and_data.begin(), type_and_data.begin() + 4, IsLetter)) Fail(kInvalidFormat);
    const std::uint32_t type = (std::uint32_t(type_and_data[0]) << 24) | (std::uint32_t(type_and_data[1]) << 16) |
                               (std::uint32_t(type_and_data[2]) << 8) | type_and_data[3];
    const auto data = type_and_data.subspan(4);
    // Every later chunk depends on the header's colour type and depth, so nothing may come before
    // IHDR.
    if (!have_header) {
      if (type != Tag("IHDR")) Fail(kInvalidFormat);
      file.header = ReadHeader(data);
      have_header = true;
      continue;
    }
    if (type == Tag("IDAT")) {
      // A second IDAT run after another chunk fails, so the image data stays one contiguous zlib
      // stream.
      if (image_data_done) Fail(kInvalidFormat);  // image data must be one run of chunks
      // An empty IDAT adds no span but still counts as image data having started.
      if (!data.empty()) file.image_data.push_back(data);
      file.image_data_size += data.size();
      seen_image_data = true;
      continue;
    }
    // Any chunk after IDAT, IEND included, closes the image-data run.
    if (seen_image_data) image_data_done = true;
    if (type == Tag("IEND")) break;
    if (type == Tag("IHDR")) Fail(kInvalidFormat);
    if (type == Tag("PLTE")) {
      // Only one PLTE is allowed, it must come before image data ends, and grey types may not have
      // one.
      if (file.palette_size > 0 || image_data_done) Fail(kBadPalette);
      if (file.header.color_type == kGrey || file.header.color_type == kGreyAlpha) Fail(kBadPalette);
      ReadPalette(data, file);
    } else if (type == Tag("tRNS")) {
      ReadTransparency(data, file);
    } else if (type == Tag("bKGD")) {
      CheckBackground(data, file);
    } else if ((type >> 24) >= 'A' && (type >> 24) <= 'Z') {
      Fail(kCriticalChunk);
    }
    // gAMA and every other ancillary chunk: nothing to do (no gamma correction is applied).
  }
  // There must be some image data, and an indexed picture needs its palette.
  if (file.image_data_size == 0) Fail(kInvalidFormat);
  if (file.header.color_type == kIndexed && file.palette_size == 0) Fail(kInvalidFormat);
  return file;
}

}  // namespace paint::png
