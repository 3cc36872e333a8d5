#pragma once
// BMP files: device-independent bitmaps of 1, 4 and 8 bits (palette), 24 bits and 32 bits
// (plain or with 8-bit channel masks), bottom-up or top-down.
#include <cstdint>
#include <span>

#include "platform/base/surface.h"

namespace codecs {

// A top-down 32-bit picture with straight alpha. Pictures of 24 bits or fewer are opaque;
// 32-bit pictures keep their alpha unless it is 0 everywhere (then they are opaque). A file that
// is not a BMP or is cut short throws base::Error "Cannot load image. Invalid or unexpected BMP
// image format."; a kind this decoder does not read (compression, odd bit depths) throws
// "Cannot load image. This kind of BMP image is not supported.".
base::Surface32 DecodeBmp(std::span<const std::uint8_t> bytes);

}  // namespace codecs
