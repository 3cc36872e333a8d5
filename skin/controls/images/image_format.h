#pragma once
// What kind of picture file an image-list item holds, told by its content.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/base/surface.h"

namespace skincontrols {

enum class TsImageFormat : std::uint8_t { ifPNG = 0, ifICO = 1, ifBMP32 = 2 };

// The 8-byte PNG signature: ifPNG; the bytes 00 00 and a file name ending in ".ico" (any
// letter case): ifICO; "BM": ifBMP32. Nothing for anything else, and for a file not longer
// than the PNG signature.
std::optional<TsImageFormat> DetectImageFormat(std::span<const std::uint8_t> bytes, std::string_view file_name);

// A BMP file's pictures as an item shows them: the platform's decoding, except that a 32-bit
// file whose alpha bytes are all 0 is colour-keyed on its bottom-left pixel (pixels of that
// colour get alpha 0, every other pixel 255) rather than made opaque. Throws base::Error as
// the decoder does.
base::Surface32 DecodeBmpItem(std::span<const std::uint8_t> bytes);

}  // namespace skincontrols
