#include "skin/data/skin_images.h"

#include "platform/base/error.h"
#include "skin/paint/bitmap_ops.h"
#include "skin/paint/picture_decoders.h"

namespace skindata {

bool IsKeyColour(base::Bgra p) { return p.r == 0xFF && p.g == 0 && p.b == 0xFF; }

void FillKeyedAlpha(base::Surface32& surface) {
  for (int y = 0; y < surface.height(); ++y) {
    base::Bgra* row = surface.row(y);
    const int width = surface.width();
    for (int x = 0; x < width; ++x) {
      const bool key = row[x].r == 0xFF && row[x].g == 0 && row[x].b == 0xFF;
      row[x].a = key ? 0 : 0xFF;
    }
  }
}

bool IsBmpWith32Bits(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= 30 && bytes[0] == 'B' && bytes[1] == 'M' && bytes[28] == 32 && bytes[29] == 0;
}

base::Surface32 DecodeSkinImage(std::span<const std::uint8_t> bytes, std::string_view name,
                                const SkinImageOptions& options) {
  if (name.find(".BMP") != std::string_view::npos) {
    base::Surface32 picture = paint::DecodeBmp(bytes);
    if (!IsBmpWith32Bits(bytes)) FillKeyedAlpha(picture);
    return picture;
  }
  if (name.find(".JPG") != std::string_view::npos || name.find(".JPEG") != std::string_view::npos) {
    base::Surface32 picture = paint::DecodeJpeg(bytes);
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
