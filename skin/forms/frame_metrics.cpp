/*
 * Reads a form's live window, client rectangle, style and show state and turns them into border,
 * caption and client-offset numbers from the system metrics.
 */
#include "skin/forms/frame_metrics.h"

#include "platform/user/user.h"

namespace skinforms {

int SysBorderWidth(DWORD style) {
  if (style & WS_THICKFRAME) return GetSystemMetrics(SM_CXFRAME);
  if (style & WS_BORDER) return GetSystemMetrics(SM_CXDLGFRAME);
  return 0;
}

int SysCaptHeight(TFormBorderStyle border_style, bool minimised) {
  const bool tool = border_style == bsToolWindow || border_style == bsSizeToolWin;
  return tool && !minimised ? GetSystemMetrics(SM_CYSMCAPTION) : GetSystemMetrics(SM_CYCAPTION);
}

int CaptionHeight(DWORD style, TFormBorderStyle border_style, bool minimised) {
  if (!minimised) {
    // Both zero cases are skipped for a minimised window, so it always gets a caption height.
    if (border_style == bsNone && !(style & WS_CHILD)) return 0;
    if (!(style & (WS_BORDER | WS_DLGFRAME))) return 0;
  }
  return SysCaptHeight(border_style, minimised);
}

int NearestIconSize(int h) {
  // For example, h = 20 gives 16, h = 47 gives 16 and h = 48 gives 24.
  if (h <= 8) return 1;
  if (h <= 16) return 8;
  if (h <= 47) return 16;
  if (h <= 64) return 24;
  return 32;
}

FrameMetrics MeasureFrame(TCustomForm& form) {
  FrameMetrics m;
  if (!form.HandleAllocated()) return m;
  HWND h = form.Handle();
  RECT wr{}, cr{};
  GetWindowRect(h, &wr);
  GetClientRect(h, &cr);
  POINT origin{0, 0};
  ClientToScreen(h, &origin);
  m.window = SIZE{wr.Width(), wr.Height()};
  // The client origin in screen coordinates minus the window's top-left gives window coordinates:
  // a window at (100,50) with its client origin at (108,80) and a 300x200 client gives
  // (8,30,308,230).
  m.client = RECT{origin.x - wr.left, origin.y - wr.top, origin.x - wr.left + cr.Width(), origin.y - wr.top + cr.Height()};
  const DWORD style = DWORD(GetWindowLong(h, GWL_STYLE));
  const bool minimised = IsIconic(h) != FALSE;
  m.maximised = IsZoomed(h) != FALSE;
  m.border = SysBorderWidth(style);
  m.caption = CaptionHeight(style, form.BorderStyle(), minimised);
  return m;
}

}  // namespace skinforms
