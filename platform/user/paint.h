#pragma once
// The painting protocol: update regions, WM_PAINT / WM_ERASEBKGND / WM_NCPAINT, window and
// client device contexts, window regions and layered windows.
#include "platform/user/types.h"

// RedrawWindow
constexpr UINT RDW_INVALIDATE = 0x0001;
constexpr UINT RDW_INTERNALPAINT = 0x0002;
constexpr UINT RDW_ERASE = 0x0004;
constexpr UINT RDW_VALIDATE = 0x0008;
constexpr UINT RDW_NOINTERNALPAINT = 0x0010;
constexpr UINT RDW_NOERASE = 0x0020;
constexpr UINT RDW_NOCHILDREN = 0x0040;
constexpr UINT RDW_ALLCHILDREN = 0x0080;
constexpr UINT RDW_UPDATENOW = 0x0100;
constexpr UINT RDW_ERASENOW = 0x0200;
constexpr UINT RDW_FRAME = 0x0400;
constexpr UINT RDW_NOFRAME = 0x0800;

// GetDCEx
constexpr DWORD DCX_WINDOW = 0x00000001;
constexpr DWORD DCX_CACHE = 0x00000002;
constexpr DWORD DCX_NORESETATTRS = 0x00000004;
constexpr DWORD DCX_CLIPCHILDREN = 0x00000008;
constexpr DWORD DCX_CLIPSIBLINGS = 0x00000010;
constexpr DWORD DCX_PARENTCLIP = 0x00000020;
constexpr DWORD DCX_EXCLUDERGN = 0x00000040;
constexpr DWORD DCX_INTERSECTRGN = 0x00000080;
constexpr DWORD DCX_EXCLUDEUPDATE = 0x00000100;
constexpr DWORD DCX_INTERSECTUPDATE = 0x00000200;
constexpr DWORD DCX_LOCKWINDOWUPDATE = 0x00000400;
constexpr DWORD DCX_USESTYLE = 0x00010000;  // clip as WS_CLIPCHILDREN, WS_CLIPSIBLINGS, CS_PARENTDC say
constexpr DWORD DCX_VALIDATE = 0x00200000;

// Layered windows
constexpr BYTE AC_SRC_OVER = 0x00;
constexpr BYTE AC_SRC_ALPHA = 0x01;
constexpr DWORD ULW_COLORKEY = 0x00000001;
constexpr DWORD ULW_ALPHA = 0x00000002;
constexpr DWORD ULW_OPAQUE = 0x00000004;
constexpr DWORD LWA_COLORKEY = 0x00000001;
constexpr DWORD LWA_ALPHA = 0x00000002;

// Invalidating and validating reach the children under the area when the window does not
// clip them (no WS_CLIPCHILDREN) or RDW_ALLCHILDREN asks, never with RDW_NOCHILDREN; Validate*
// follow that rule as RedrawWindow(RDW_VALIDATE) does. Validation takes the client area only:
// a pending frame paint stays unless RDW_NOFRAME suppresses it (RDW_FRAME needs RDW_INVALIDATE).
// A paint that throws (WM_PAINT dispatched or sent by UpdateWindow) leaves its window valid, as
// EndPaint in a handler's cleanup would: it is asked again only after something new
// invalidates it.
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);  // rect NULL: the client area
BOOL InvalidateRgn(HWND hwnd, HRGN rgn, BOOL erase);
BOOL ValidateRect(HWND hwnd, const RECT* rect);
BOOL ValidateRgn(HWND hwnd, HRGN rgn);
BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL erase);
int GetUpdateRgn(HWND hwnd, HRGN rgn, BOOL erase);
BOOL RedrawWindow(HWND hwnd, const RECT* update, HRGN update_rgn, UINT flags);
BOOL UpdateWindow(HWND hwnd);

// BeginPaint sends WM_NCPAINT when the frame is pending and WM_ERASEBKGND (synchronously)
// when an erase is pending, validates the update region and returns a DC clipped to it.
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps);

// Client DC: origin at the client's top-left; window DC: at the window's top-left. Both
// are clipped to the part of the window visible within its parents, to window regions and,
// for WS_CLIPCHILDREN / WS_CLIPSIBLINGS, to children / siblings. GetDC(NULL) gives the
// screen: reading it (a blit from it, GetPixel) sees our own top-level windows composed in
// stacking order over black, and over them what was drawn on the screen, as they are at its
// first read or drawing. What a screen DC changed shows on the screen, above every window,
// once it is released, until it is drawn back (an R2_NOT outline drawn a second time).
HDC GetDC(HWND hwnd);
HDC GetDCEx(HWND hwnd, HRGN clip, DWORD flags);
HDC GetWindowDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC dc);

// The window takes ownership of the region (window coordinates); NULL removes it.
int SetWindowRgn(HWND hwnd, HRGN rgn, BOOL redraw);
int GetWindowRgn(HWND hwnd, HRGN rgn);
int GetWindowRgnBox(HWND hwnd, RECT* rect);

// Per-pixel alpha from a 32-bit premultiplied bitmap selected into src, and constant alpha.
// The pixels stay premultiplied all the way to the screen (no division, nothing lost at low
// alpha); a channel above its pixel's alpha is shown as the alpha.
BOOL UpdateLayeredWindow(HWND hwnd, HDC screen_dc, const POINT* dst, const SIZE* size, HDC src,
                         const POINT* src_point, COLORREF key, const BLENDFUNCTION* blend, DWORD flags);
BOOL SetLayeredWindowAttributes(HWND hwnd, COLORREF key, BYTE alpha, DWORD flags);
BOOL GetLayeredWindowAttributes(HWND hwnd, COLORREF* key, BYTE* alpha, DWORD* flags);

// ScrollWindowEx
constexpr UINT SW_SCROLLCHILDREN = 0x0001;
constexpr UINT SW_INVALIDATE = 0x0002;
constexpr UINT SW_ERASE = 0x0004;

// Scrolls the client area: valid pixels of the scrolled portion (`scroll`, NULL: the whole
// client area) move by (dx, dy) but land only inside `clip`; the update is what the move
// exposed (invalidated with SW_INVALIDATE, erased with SW_ERASE), and a pending update moves
// with the content. SW_SCROLLCHILDREN moves the children that intersect `scroll` (all of
// them without one); a caret inside the scrolled portion moves too. Returns the update's
// complexity, ERROR for a bad window.
int ScrollWindowEx(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN update_rgn, RECT* update,
                   UINT flags);
BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip);

namespace user {

// The window's complete picture, frame included: pending painting is done first, then the
// pixels are copied out of its top-level window's backing store (a child's parts outside it
// stay transparent black; a layered window's picture is premultiplied).
bool CaptureWindow(HWND hwnd, base::Surface32* out);

}  // namespace user
