#pragma once
// The PNG decoder as a picture format: what the picture-class registry needs to register it for
// the extension "png".
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/base/surface.h"

namespace paint {

struct PictureFormat {
  std::string_view extension;    // lower case, without the dot
  std::string_view description;
  base::Surface32 (*decode)(std::span<const std::uint8_t> bytes);
};

// "png", "Portable network graphics (Mosaic)", DecodePng.
const PictureFormat& PngPictureFormat();

}  // namespace paint
