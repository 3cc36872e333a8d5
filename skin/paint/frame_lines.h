#pragma once
// Frames and border bands drawn on 32-bit pictures: the dotted focus frame, nested one-pixel
// frames and the copy of a rectangle's four border bands. All clipped to the pictures.
#include "platform/base/surface.h"
#include "platform/base/win32_types.h"
#include "skin/paint/pixel.h"

namespace paint {

// Copies the four bands of `border` pixels around (x, y, width, height) from the source at
// (src_x, src_y): left (full height), top, right, bottom, in that order.
void BitBltBorder(base::Surface32& dst, int x, int y, int width, int height, const base::Surface32& src, int src_x,
                  int src_y, int border);

// `count` nested one-pixel frames, top and left edges in `top_left`, bottom and right edges in
// `bottom_right`, shrinking inward. Afterwards `rect` is smaller by the count on every side and
// `count` is 0.
void DrawRectangleOnDC(base::Surface32& bmp, RECT& rect, TColor top_left, TColor bottom_right, int& count);

// A dotted frame along the edges of `rect`: every second pixel in colour 2 and the pixel before
// it in colour 1; a colour of clNone is skipped. Pixels are opaque.
void FocusRect(base::Surface32& bmp, const RECT& rect, TColor color1, TColor color2);

}  // namespace paint
