#pragma once
// Decoders of the picture formats the program reads: PNG (its own decoder), BMP and JPEG.
// Each returns a top-down 32-bit picture with straight alpha and throws base::Error with a
// message fit for the user when the bytes are not a picture it can read.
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

// BMP: device-independent bitmaps of 8 (palette), 24 and 32 bits, bottom-up or top-down.
// Pictures of 24 or 8 bits are opaque; 32-bit pictures keep their alpha unless it is 0
// everywhere (then they are opaque).
base::Surface32 DecodeBmp(std::span<const std::uint8_t> bytes);

// JPEG (baseline and progressive, grey, RGB or CMYK), opaque.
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

// Chooses the decoder by the file extension, in any letter case: "png", "bmp", "jpg"/"jpeg".
// Another extension fails with "Unknown picture file extension (.ext)".
base::Surface32 DecodePicture(std::span<const std::uint8_t> bytes, std::string_view extension);

// Reads a picture file and decodes it by its extension. A file that cannot be read fails
// with a base::Error naming it.
base::Surface32 LoadPictureFile(const std::string& path);

// True when the bytes start with the 8-byte PNG signature.
bool HasPngSignature(std::span<const std::uint8_t> bytes);

}  // namespace paint
