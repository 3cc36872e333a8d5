/*
 * Tells an image-list item's file kind from its first bytes (and, for icons, its file name) and
 * decodes BMP items. DecodeBmpItem runs the platform decoder first and only then re-reads the raw
 * header and pixel bytes, so the colour key applies only to files the decoder has accepted.
 */
#include "skin/controls/images/image_format.h"

#include <algorithm>
#include <cctype>

#include "platform/codecs/bmp_decoder.h"
#include "platform/codecs/signatures.h"

namespace skincontrols {
namespace {

bool EndsWithIco(std::string_view name) {
  if (name.size() < 4) return false;
  const std::string_view tail = name.substr(name.size() - 4);
  return tail[0] == '.' && std::tolower(static_cast<unsigned char>(tail[1])) == 'i' &&
         std::tolower(static_cast<unsigned char>(tail[2])) == 'c' && std::tolower(static_cast<unsigned char>(tail[3])) == 'o';
}

std::uint32_t Le32(std::span<const std::uint8_t> b, std::size_t at) {
  return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 | std::uint32_t(b[at + 3]) << 24;
}

// True for an uncompressed (or bit-field) 32-bit BMP whose stored alpha bytes are all 0. The
// decoder has already checked the file; the reads here stay inside the bytes regardless.
bool StoredAlphaAllZero(std::span<const std::uint8_t> b, const base::Surface32& picture) {
  // 34 bytes cover every field read below: the pixel offset at 10, the bit count at 28 and the
  // compression at 30.
  if (b.size() < 34) return false;
  const unsigned bits = unsigned(b[28]) | unsigned(b[29]) << 8;
  const std::uint32_t compression = Le32(b, 30);
  if (bits != 32 || (compression != 0 && compression != 3)) return false;
  const std::size_t offset = Le32(b, 10);
  const std::size_t bytes = picture.pixel_count() * 4;
  // Compared as a subtraction, so a huge offset cannot overflow offset + bytes; 32-bit rows carry
  // no padding, so the pixel array is exactly pixel_count * 4 bytes.
  if (offset > b.size() || b.size() - offset < bytes) return false;
  for (std::size_t i = offset + 3; i < offset + bytes; i += 4)
    if (b[i] != 0) return false;
  return true;
}

}  // namespace

std::optional<TsImageFormat> DetectImageFormat(std::span<const std::uint8_t> bytes, std::string_view file_name) {
  // More than 8 bytes are needed, which also keeps bytes[0] and bytes[1] in range below.
  if (bytes.size() <= 8) return std::nullopt;
  if (codecs::HasPngSignature(bytes)) return TsImageFormat::ifPNG;
  if (bytes[0] == 0 && bytes[1] == 0 && EndsWithIco(file_name)) return TsImageFormat::ifICO;
  if (bytes[0] == 'B' && bytes[1] == 'M') return TsImageFormat::ifBMP32;
  return std::nullopt;
}

base::Surface32 DecodeBmpItem(std::span<const std::uint8_t> bytes) {
  base::Surface32 picture = codecs::DecodeBmp(bytes);
  if (picture.empty() || !StoredAlphaAllZero(bytes, picture)) return picture;
  // The key is the first pixel of the last row.
  const base::Bgra key = picture.row(picture.height() - 1)[0];
  for (base::Bgra& p : picture.pixels()) {
    if (p.b == key.b && p.g == key.g && p.r == key.r) {
      p = base::Bgra{key.b, key.g, key.r, 0};
    } else {
      p.a = 255;
    }
  }
  return picture;
}

}  // namespace skincontrols
