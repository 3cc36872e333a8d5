#pragma once
// The colours a control paints with, asked of its parent at paint time.
#include "platform/user/user.h"

namespace controls {

// Puts the default text and background colours into `dc`, sends `msg` (a WM_CTLCOLOR*
// message) to the parent and returns the brush it answers, or `fallback` when it answers
// none. The parent may change the DC's colours, which the control then paints with.
HBRUSH AskParentForColors(HWND hwnd, HDC dc, UINT msg, COLORREF text, COLORREF background, HBRUSH fallback);

}  // namespace controls
