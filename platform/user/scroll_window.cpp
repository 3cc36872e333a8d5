// ScrollWindowEx: the pixels of the scrolled area move in the backing store, and only what
// the move exposed is reported and invalidated; an update already pending moves with the
// content. Children and the caret move with it too.
#include <algorithm>

#include "platform/gdi/gdi.h"
#include "platform/user/caret.h"
#include "platform/user/internal.h"
#include "platform/user/paint.h"
#include "platform/user/window.h"

namespace user::internal {
namespace {

// Copies the pixels of `source` (client coordinates) by (dx, dy) into `destination` only.
// The source is read in full before anything is written, so overlapping bands never read
// pixels already moved.
void MovePixels(HWND hwnd, const RECT& source, int dx, int dy, const gdi::Region& destination) {
  if (destination.IsEmpty() || source.IsEmpty()) return;
  HDC window_dc = GetDC(hwnd);
  if (!window_dc) return;
  HDC memory = CreateCompatibleDC(window_dc);
  HBITMAP copy = gdi::CreateBitmap32(source.Width(), source.Height());
  HGDIOBJ old = (memory && copy) ? SelectObject(memory, copy) : nullptr;
  if (old) {
    BitBlt(memory, 0, 0, source.Width(), source.Height(), window_dc, source.left, source.top, SRCCOPY);
    HRGN clip = gdi::CreateRegionHandle(destination);
    SelectClipRgn(window_dc, clip);
    DeleteObject(clip);
    BitBlt(window_dc, source.left + dx, source.top + dy, source.Width(), source.Height(), memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
  }
  if (copy) DeleteObject(copy);
  if (memory) DeleteDC(memory);
  ReleaseDC(hwnd, window_dc);
}

void MoveChildren(HWND hwnd, const RECT* scroll, int dx, int dy) {
  Window* w = Get(hwnd);
  if (!w) return;
  const std::vector<HWND> kids = w->children;
  for (HWND c : kids) {
    Window* cw = Get(c);
    if (!cw) continue;
    RECT overlap;
    if (scroll && !IntersectRect(&overlap, scroll, &cw->rect)) continue;
    SetWindowPos(c, nullptr, cw->rect.left + dx, cw->rect.top + dy, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
  }
}

}  // namespace
}  // namespace user::internal

using namespace user::internal;

int ScrollWindowEx(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN update_rgn, RECT* update,
                   UINT flags) {
  Window* w = Get(hwnd);
  if (!w) return ERROR;
  const RECT client{0, 0, w->client.Width(), w->client.Height()};
  dx = std::clamp(dx, -base::Surface32::kMaxSide, base::Surface32::kMaxSide);
  dy = std::clamp(dy, -base::Surface32::kMaxSide, base::Surface32::kMaxSide);
  RECT source = scroll ? *scroll : client;
  IntersectRect(&source, &source, &client);
  // Pixels land only inside the clip rectangle and never leave the scrolled portion.
  RECT area = source;
  if (clip) IntersectRect(&area, &area, clip);

  const bool caret_hidden = HideCaret(hwnd) != FALSE;
  // What shows of the window now, in client coordinates; children's pixels move with it.
  gdi::Region visible = VisibleRegion(hwnd, false, false, true);
  const POINT origin = OriginInTopLevel(hwnd);
  visible.Offset(-(origin.x + w->client.left), -(origin.y + w->client.top));

  // What shows moves; what already waits to be painted travels as update below, so its
  // pixels may move too.
  gdi::Region moved = visible.Intersect(source);
  moved.Offset(dx, dy);
  moved = moved.Intersect(area).Intersect(visible);
  const gdi::Region exposed = gdi::Region(area).Subtract(moved);
  MovePixels(hwnd, source, dx, dy, moved);

  // A pending update inside the scrolled portion travels with the content.
  if ((w = Get(hwnd)) != nullptr) {
    gdi::Region travelling = w->update.Intersect(source);
    travelling.Offset(dx, dy);
    w->update = w->update.Subtract(gdi::Region(source)).Union(travelling.Intersect(area));
  }
  if (flags & SW_SCROLLCHILDREN) MoveChildren(hwnd, scroll, dx, dy);

  if (update) *update = exposed.Bounds();
  if (update_rgn && gdi::RegionOf(update_rgn)) {
    HRGN copy = gdi::CreateRegionHandle(exposed);
    CombineRgn(update_rgn, copy, nullptr, RGN_COPY);
    DeleteObject(copy);
  }
  if ((flags & SW_INVALIDATE) && Get(hwnd))
    InvalidateInternal(hwnd, &exposed, RDW_INVALIDATE | ((flags & SW_ERASE) ? RDW_ERASE : 0) | RDW_ALLCHILDREN);

  if (caret_hidden && Get(hwnd)) {
    POINT caret{};
    if (GetCaretPos(&caret) && PtInRect(&source, caret)) SetCaretPos(caret.x + dx, caret.y + dy);
    ShowCaret(hwnd);
  }
  return gdi::RegionComplexity(exposed);
}

BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip) {
  const UINT children = scroll ? 0 : SW_SCROLLCHILDREN;
  return ScrollWindowEx(hwnd, dx, dy, scroll, clip, nullptr, nullptr, SW_INVALIDATE | SW_ERASE | children) != ERROR;
}
