#pragma once
// Getting a cache that was drawn at the size of the whole window (frame included) onto that
// window: its client part to a client DC, its frame to the window's own DC. Nothing happens for
// a null DC, a stale window or an empty cache.
#include "platform/framework/bitmap.h"
#include "platform/user/types.h"

namespace skincontrols {

// Where the client area's top-left lies in window coordinates (the frame's left and top widths).
POINT ClientOffset(HWND hwnd);
// The client rectangle in window coordinates.
RECT ClientInWindow(HWND hwnd);

// The cache under the client area, to (0, 0) of a DC in client coordinates.
void CopyCacheClient(HWND hwnd, TBitmap& cache, HDC client_dc);
// Everything of the cache outside the client area, to a DC in window coordinates (the client
// area is clipped out, so what the window paints there stays).
void CopyCacheFrame(HWND hwnd, TBitmap& cache, HDC window_dc);
// CopyCacheFrame through the window's own DC.
void CopyCacheFrameToWindow(HWND hwnd, TBitmap& cache);
// Only the outer `band` pixels of every side of the cache to the window's own DC, so that what
// the window keeps between its border and its client area (scroll bars) stays.
void CopyCacheBandToWindow(HWND hwnd, TBitmap& cache, int band);

}  // namespace skincontrols
