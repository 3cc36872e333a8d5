/*
 * Copies a cache drawn at whole-window size onto the window in parts. ClientOffset finds the
 * frame's left and top widths by comparing the client origin's screen position with the window
 * rectangle. ClientInWindow places the client rectangle in window coordinates. The copy functions
 * then clip out either the client area or everything inside a band before blitting the cache.
 */
#include "skin/controls/text/window_cache.h"

#include "platform/user/scoped.h"
#include "platform/user/user.h"

namespace skincontrols {

namespace {
bool Usable(HWND hwnd, TBitmap& cache) { return IsWindow(hwnd) && cache.Width() > 0 && cache.Height() > 0; }
}  // namespace

POINT ClientOffset(HWND hwnd) {
  RECT window{};
  // A failed GetWindowRect gives (0, 0). Example: a window at (100, 50) with its client origin at
  // (102, 52) gives (2, 2).
  if (!GetWindowRect(hwnd, &window)) return POINT{0, 0};
  POINT origin{0, 0};
  ClientToScreen(hwnd, &origin);
  return POINT{origin.x - window.left, origin.y - window.top};
}

RECT ClientInWindow(HWND hwnd) {
  RECT client{};
  GetClientRect(hwnd, &client);
  const POINT o = ClientOffset(hwnd);
  return RECT{o.x, o.y, o.x + client.Width(), o.y + client.Height()};
}

void CopyCacheClient(HWND hwnd, TBitmap& cache, HDC client_dc) {
  if (!client_dc || !Usable(hwnd, cache)) return;
  const RECT c = ClientInWindow(hwnd);
  // The source is read at the client's offset in the cache and written to the DC's (0, 0).
  BitBlt(client_dc, 0, 0, c.Width(), c.Height(), cache.Canvas().Handle(), c.left, c.top, SRCCOPY);
}

void CopyCacheFrame(HWND hwnd, TBitmap& cache, HDC window_dc) {
  if (!window_dc || !Usable(hwnd, cache)) return;
  const RECT c = ClientInWindow(hwnd);
  const user::ScopedSaveDC saved(window_dc);
  ExcludeClipRect(window_dc, c.left, c.top, c.right, c.bottom);
  BitBlt(window_dc, 0, 0, cache.Width(), cache.Height(), cache.Canvas().Handle(), 0, 0, SRCCOPY);
}

void CopyCacheFrameToWindow(HWND hwnd, TBitmap& cache) {
  if (!Usable(hwnd, cache)) return;
  const user::ScopedWindowDC dc = user::ScopedWindowDC::ForWindow(hwnd);
  CopyCacheFrame(hwnd, cache, dc.get());
}

void CopyCacheBandToWindow(HWND hwnd, TBitmap& cache, int band) {
  if (band <= 0 || !Usable(hwnd, cache)) return;
  const user::ScopedWindowDC dc = user::ScopedWindowDC::ForWindow(hwnd);
  if (!dc.get()) return;
  const user::ScopedSaveDC saved(dc.get());
  // Example: band 2 on a 100x80 cache clips out (2, 2, 98, 78), so only a 2-pixel ring is copied.
  ExcludeClipRect(dc.get(), band, band, cache.Width() - band, cache.Height() - band);
  BitBlt(dc.get(), 0, 0, cache.Width(), cache.Height(), cache.Canvas().Handle(), 0, 0, SRCCOPY);
}

}  // namespace skincontrols
