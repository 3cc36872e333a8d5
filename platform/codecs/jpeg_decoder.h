#pragma once
// JPEG through libjpeg-turbo: baseline and progressive, grey, RGB or CMYK.
#include <cstdint>
#include <span>

#include "platform/base/surface.h"

namespace codecs {

// An opaque top-down 32-bit picture. A file libjpeg cannot read throws base::Error
// "Cannot load image. JPEG error: <libjpeg's message>"; empty input throws "Cannot load image.
// Invalid or unexpected JPEG image format.". A picture larger than base::Surface32 accepts is
// refused before libjpeg allocates for it.
base::Surface32 DecodeJpeg(std::span<const std::uint8_t> bytes);
// The same at 1/scale_denominator of the size (2, 4 or 8; any other value decodes at full
// size): each side becomes ceil(side / denominator), computed by libjpeg while decoding, which
// is much cheaper than decoding in full and scaling down.
base::Surface32 DecodeJpeg(std::span<const std::uint8_t> bytes, int scale_denominator);

struct PictureSize {
  int width = 0;
  int height = 0;
};
// The size a JPEG declares in its frame header, read without decoding any pixel; throws like
// DecodeJpeg when the header cannot be read.
PictureSize ReadJpegSize(std::span<const std::uint8_t> bytes);

}  // namespace codecs
