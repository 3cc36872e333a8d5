#pragma once
// Multi-stop colour gradients of skin sections: the gradient text of the options file, parsed
// once at skin load, and its painting into a rectangle, alone or mixed with a tiled texture.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/base/surface.h"
#include "platform/base/win32_types.h"

namespace paint {

#pragma pack(push, 1)
struct TsGradPoint {
  std::uint16_t Index = 0;
  std::int32_t Mode = 0;    // bits 0-1 (point 0): 0 vertical, 1 horizontal, 2 four-corner, 3 none;
                            // bit 4: smooth segment; bit 5 (point 0): path gradient
  std::uint32_t Color = 0;  // TsColor: byte 0 red, 1 green, 2 blue, 3 alpha
  std::uint8_t Percent = 0; // position along the gradient, 0..100
};
#pragma pack(pop)
static_assert(sizeof(TsGradPoint) == 11);

using TsGradArray = std::vector<TsGradPoint>;

// Parses a gradient text into `out` (cleared first). Texts of 4 characters or fewer, and texts
// that end in neither "0" nor a letter, give an empty array. A field that is not an integer
// throws base::Error ("'x' is not a valid integer value").
void PrepareGradArray(std::string_view text, TsGradArray& out);
TsGradArray PrepareGradArray(std::string_view text);

// Paints the gradient into `rect` (half-open). The rectangle is clipped to the picture first and
// the gradient spans the part that is left.
void PaintGrad(base::Surface32& bmp, const RECT& rect, const TsGradArray& data, int offset_v = 0, int reserved = 0);

// Paints the gradient mixed with a texture tiled from `texture_rect` of `texture` (the whole
// texture when the rectangle is empty): per channel (w * (texture - gradient) + gradient * 256) >> 8,
// alpha = `alpha` everywhere.
void PaintGradTxt(base::Surface32& bmp, const RECT& rect, const TsGradArray& data, std::uint8_t alpha,
                  std::uint8_t texture_weight, const RECT& texture_rect, const base::Surface32& texture);

}  // namespace paint
