#pragma once
// The PNG decoder as a picture class: what the picture-format registry needs to register it
// for the extension "png", and drawing of a decoded picture onto a canvas picture.
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/base/surface.h"
#include "platform/base/win32_types.h"

namespace paint {

struct PictureFormat {
  std::string_view extension;    // lower case, without the dot
  std::string_view description;
  base::Surface32 (*decode)(std::span<const std::uint8_t> bytes);
};

// "png", "Portable network graphics (Mosaic)", DecodePng.
const PictureFormat& PngPictureFormat();

// Draws `picture` into `rect` of `canvas`: composited with its straight alpha over what the
// canvas holds, scaled (nearest neighbour) when the rectangle differs from the picture's size.
void DrawPicture(base::Surface32& canvas, const RECT& rect, const base::Surface32& picture);

}  // namespace paint
