/*
 * Turns the raw bytes of a skin picture into a 32-bit surface and picks the decoder by the
 * extension in the upper-cased name. BMP and JPEG results take their alpha from the key colour
 * through FillKeyedAlpha, except a 32-bit BMP, which keeps its own alpha. PNG keeps its alpha and
 * can be premultiplied on request.
 */
#include "skin/data/skin_images.h"

#include <cstring>

#include "platform/base/error.h"
#include "platform/codecs/bmp_decoder.h"
#include "platform/codecs/jpeg_decoder.h"
#include "skin/paint/bitmap_ops.h"
#include "skin/paint/picture_decoders.h"

namespace skindata {

// Matches magenta whatever the pixel's alpha is.
bool IsKeyColour(base::Bgra p) { return p.r == 0xFF && p.g == 0 && p.b == 0xFF; }

void FillKeyedAlpha(base::Surface32& surface) {
  // On whole pixel words (byte 0 blue ... byte 3 alpha) so that the loop vectorises.
  const std::size_t count = surface.pixel_count();
  if (count == 0) return;
  auto* words = reinterpret_cast<std::uint32_t*>(surface.data());
  for (std::size_t i = 0; i < count; ++i) {
    std::uint32_t v;
    std::memcpy(&v, words + i, 4);
    const std::uint32_t colour = v & 0xFFFFFFu;
    // Read as a word, the pixel is 0xAARRGGBB, so 0xFF00FF is magenta. For example, 0x12FF00FF
    // becomes 0x00FF00FF and 0x00336699 becomes 0xFF336699.
    v = colour | (colour == 0xFF00FFu ? 0u : 0xFF000000u);
    std::memcpy(words + i, &v, 4);
  }
}

bool IsBmpWith32Bits(std::span<const std::uint8_t> bytes) {
  // Bytes 28 and 29 are the little-endian bits-per-pixel of the info header that follows the
  // 14-byte file header, so at least 30 bytes are needed to reach them.
  return bytes.size() >= 30 && bytes[0] == 'B' && bytes[1] == 'M' && bytes[28] == 32 && bytes[29] == 0;
}

base::Surface32 DecodeSkinImage(std::span<const std::uint8_t> bytes, std::string_view name,
                                const SkinImageOptions& options) {
  // find matches anywhere in the name and the checks run in this order, so "A.BMP.PNG" decodes as
  // a BMP.
  if (name.find(".BMP") != std::string_view::npos) {
    base::Surface32 picture = codecs::DecodeBmp(bytes);
    if (!IsBmpWith32Bits(bytes)) FillKeyedAlpha(picture);
    return picture;
  }
  if (name.find(".JPG") != std::string_view::npos || name.find(".JPEG") != std::string_view::npos) {
    base::Surface32 picture = codecs::DecodeJpeg(bytes);
    FillKeyedAlpha(picture);
    return picture;
  }
  if (name.find(".PNG") != std::string_view::npos) {
    base::Surface32 picture = paint::DecodePng(bytes);
    if (options.premultiply_png) paint::UpdateAlpha(picture, true);
    return picture;
  }
  throw base::Error("Unknown picture file extension (" + std::string(name) + ")");
}

}  // namespace skindata
