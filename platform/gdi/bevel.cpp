/*
 * Paints solid fills and one-pixel edge rings with the DC's stock brush, whose colour is set for
 * each fill and then put back. FrameEdge builds one ring from four thin fills; Frame3D and
 * DrawBevel stack rings inward.
 */
#include "platform/gdi/bevel.h"

namespace gdi {

void FillSolid(HDC dc, const RECT& r, COLORREF colour) {
  if (r.IsEmpty()) return;
  // The DC brush colour is borrowed and restored, so the caller's DC colour is unchanged.
  const COLORREF old = SetDCBrushColor(dc, colour);
  FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
  SetDCBrushColor(dc, old);
}

void FrameEdge(HDC dc, const RECT& r, COLORREF top_left, COLORREF bottom_right) {
  if (r.IsEmpty()) return;
  // Example: r {0,0,4,3} gives the top row x 0–2 at y 0, the left pixel at (0,1), the bottom row x
  // 0–3 at y 2, and the right column at x 3 for y 0–1.
  FillSolid(dc, RECT{r.left, r.top, r.right - 1, r.top + 1}, top_left);
  FillSolid(dc, RECT{r.left, r.top + 1, r.left + 1, r.bottom - 1}, top_left);
  FillSolid(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, bottom_right);
  FillSolid(dc, RECT{r.right - 1, r.top, r.right, r.bottom - 1}, bottom_right);
}

void Frame3D(HDC dc, RECT& r, COLORREF top_left, COLORREF bottom_right, int width) {
  for (int i = 0; i < width && !r.IsEmpty(); ++i) {
    FrameEdge(dc, r, top_left, bottom_right);
    // The shrink happens after each ring, so the caller's r ends up just inside the last ring
    // drawn.
    r = RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
  }
}

void DrawBevel(HDC dc, RECT r, COLORREF outer_tl, COLORREF outer_br, COLORREF inner_tl, COLORREF inner_br) {
  FrameEdge(dc, r, outer_tl, outer_br);
  r = RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
  FrameEdge(dc, r, inner_tl, inner_br);
}

}  // namespace gdi
