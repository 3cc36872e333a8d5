#pragma once
// Decoding the pictures of a skin into the 32-bit form every element is cut from:
// pictures without alpha of their own get alpha 255 except on the key colour magenta.
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/base/surface.h"
#include "skin/data/mask_data.h"

namespace skindata {

inline constexpr base::Bgra kKeyPixel{0xFF, 0x00, 0xFF, 0x00};  // 0x00FF00FF

bool IsKeyColour(base::Bgra p);

// Alpha 255 everywhere except on magenta pixels, which become exactly 0x00FF00FF.
void FillKeyedAlpha(base::Surface32& surface);

// True for a BMP whose pixels carry 32 bits (its alpha is then kept as decoded).
bool IsBmpWith32Bits(std::span<const std::uint8_t> bytes);

struct SkinImageOptions {
  bool premultiply_png = false;
};

// Decodes by the first extension found in the upper-cased name: ".BMP", ".JPG"/".JPEG",
// ".PNG". Throws base::Error on bytes that are no picture or an unknown extension.
base::Surface32 DecodeSkinImage(std::span<const std::uint8_t> bytes, std::string_view upper_name,
                                const SkinImageOptions& options);

}  // namespace skindata
