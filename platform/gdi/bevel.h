#pragma once
// Solid fills and the classic three-dimensional edges controls draw around themselves. Each
// edge ring is one pixel wide, just inside its rectangle: the top row (without its last pixel)
// and the left column (without its last pixel) in the top-left colour, the bottom row and the
// right column in the bottom-right colour, so the top-right and bottom-left corners take the
// bottom-right colour. An empty rectangle draws nothing.
#include "platform/gdi/gdi.h"

namespace gdi {

// Fills r with one colour through the DC's brush colour, which is left as it was.
void FillSolid(HDC dc, const RECT& r, COLORREF colour);

// One ring inside r.
void FrameEdge(HDC dc, const RECT& r, COLORREF top_left, COLORREF bottom_right);

// `width` rings from r inwards, all in the same two colours; r shrinks by one pixel on every
// side per ring drawn (fewer when it becomes empty first).
void Frame3D(HDC dc, RECT& r, COLORREF top_left, COLORREF bottom_right, int width);

// Two rings: the outer in outer_tl/outer_br, the one inside it in inner_tl/inner_br. A raised
// button is (highlight, dark shadow, light, shadow); a sunken field (shadow, highlight, dark
// shadow, light).
void DrawBevel(HDC dc, RECT r, COLORREF outer_tl, COLORREF outer_br, COLORREF inner_tl, COLORREF inner_br);

}  // namespace gdi
