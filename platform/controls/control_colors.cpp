#include "platform/controls/control_colors.h"

namespace controls {

HBRUSH AskParentForColors(HWND hwnd, HDC dc, UINT msg, COLORREF text, COLORREF background, HBRUSH fallback) {
  SetTextColor(dc, text);
  SetBkColor(dc, background);
  const HWND parent = GetParent(hwnd);
  HBRUSH brush = nullptr;
  if (parent && parent != hwnd) {
    brush = reinterpret_cast<HBRUSH>(SendMessage(parent, msg, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(hwnd)));
  }
  return brush ? brush : fallback;
}

void FillSolid(HDC dc, const RECT& r, COLORREF color) {
  if (r.IsEmpty()) return;
  const COLORREF old = SetDCBrushColor(dc, color);
  FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
  SetDCBrushColor(dc, old);
}

void DrawFrame(HDC dc, const RECT& r, COLORREF top_left, COLORREF bottom_right) {
  if (r.IsEmpty()) return;
  FillSolid(dc, RECT{r.left, r.top, r.right - 1, r.top + 1}, top_left);
  FillSolid(dc, RECT{r.left, r.top + 1, r.left + 1, r.bottom - 1}, top_left);
  FillSolid(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, bottom_right);
  FillSolid(dc, RECT{r.right - 1, r.top, r.right, r.bottom - 1}, bottom_right);
}

void DrawBevel(HDC dc, RECT r, COLORREF outer_tl, COLORREF outer_br, COLORREF inner_tl, COLORREF inner_br) {
  DrawFrame(dc, r, outer_tl, outer_br);
  r = RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
  DrawFrame(dc, r, inner_tl, inner_br);
}

}  // namespace controls
