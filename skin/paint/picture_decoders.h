#pragma once
// The picture formats the engine reads: PNG with its own decoder, BMP and JPEG through the
// platform's decoders (platform/codecs). Each returns a top-down 32-bit picture with straight
// alpha and throws base::Error with a message fit for the user when the bytes are not a picture
// it can read.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/base/surface.h"

namespace paint {

// PNG: every standard colour type and bit depth, Adam7 included. Indexed pictures take alpha
// from their transparency table; RGBA and grey+alpha keep their alpha; grey and RGB pictures
// are opaque except pixels equal to their transparent colour. A picture whose alpha is 0
// everywhere becomes colour-keyed on its bottom-left pixel.
base::Surface32 DecodePng(std::span<const std::uint8_t> bytes);

// The same, under the name the skin code knows it by.
inline base::Surface32 LoadBmpFromPngStream(std::span<const std::uint8_t> bytes) { return DecodePng(bytes); }

// Chooses the decoder by the file extension, in any letter case: "png", "bmp", "jpg"/"jpeg".
// Another extension fails with "Unknown picture file extension (.ext)".
base::Surface32 DecodePicture(std::span<const std::uint8_t> bytes, std::string_view extension);

// Reads a picture file and decodes it by its extension. A file that cannot be read fails
// with a base::Error naming it.
base::Surface32 LoadPictureFile(const std::string& path);

}  // namespace paint
