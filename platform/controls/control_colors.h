#pragma once
// The colours a control paints with, asked of its parent at paint time.
#include "platform/user/user.h"

namespace controls {

// Puts the default text and background colours into `dc`, sends `msg` (a WM_CTLCOLOR*
// message) to the parent and returns the brush it answers, or `fallback` when it answers
// none. The parent may change the DC's colours, which the control then paints with.
HBRUSH AskParentForColors(HWND hwnd, HDC dc, UINT msg, COLORREF text, COLORREF background, HBRUSH fallback);

// A frame two pixels thick: outer top-left, outer bottom-right, inner top-left, inner
// bottom-right colours, as the classic raised and sunken bevels draw it.
void DrawBevel(HDC dc, RECT r, COLORREF outer_tl, COLORREF outer_br, COLORREF inner_tl, COLORREF inner_br);
// One-pixel frame with different top-left and bottom-right colours.
void DrawFrame(HDC dc, const RECT& r, COLORREF top_left, COLORREF bottom_right);
void FillSolid(HDC dc, const RECT& r, COLORREF color);

}  // namespace controls
