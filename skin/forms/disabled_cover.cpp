/*
 * Covers a form with a single popup layered window that the form owns, filled with one solid
 * colour and composited through UpdateLayeredWindow at a constant alpha; the window class is
 * registered once per process, and the destructor destroys the window.
 */
#include "skin/forms/disabled_cover.h"

#include "platform/user/scoped.h"
#include "platform/user/user.h"

namespace skinforms {

namespace {

constexpr const char* kCoverClass = "TacDisabledCover";

LRESULT CoverProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    // HTTRANSPARENT passes every hit to the windows beneath, so clicks reach them, and
    // MA_NOACTIVATE keeps activation away from the cover.
    case WM_NCHITTEST: return HTTRANSPARENT;
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    default: return DefWindowProc(hwnd, msg, wparam, lparam);
  }
}

}  // namespace

DisabledCover::DisabledCover(HWND form, COLORREF colour, BYTE alpha) {
  display::Display* screen = user::CurrentDisplay();
  if (form == nullptr || screen == nullptr || !screen->LayeredWindowsAvailable()) return;
  // The initializer of a local static runs only once, so RegisterClass is called on the first
  // cover only.
  static const bool registered = [] {
    WNDCLASS wc;
    wc.lpfnWndProc = CoverProc;
    wc.lpszClassName = kCoverClass;
    RegisterClass(&wc);
    return true;
  }();
  (void)registered;
  RECT r{};
  GetWindowRect(form, &r);
  // One extra pixel on each side: a 400x300 form at (100,50) gets a 402x302 cover at (99,49).
  const int w = r.Width() + 2, h = r.Height() + 2;
  window_ = CreateWindowEx(WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW, kCoverClass, "",
                           WS_POPUP, r.left - 1, r.top - 1, w, h, form, nullptr, nullptr, nullptr);
  if (window_ == nullptr) return;
  base::Surface32 picture(w, h);
  // COLORREF is split into B, G, R order; with every pixel at alpha 255 and AC_SRC_ALPHA, the
  // constant `alpha` alone sets the opacity.
  picture.Fill(base::Bgra{GetBValue(colour), GetGValue(colour), GetRValue(colour), 255});
  user::ScopedGdiObject<HBITMAP> bitmap(gdi::CreateBitmapFromSurface(std::move(picture)));
  user::ScopedMemoryDC mem(nullptr);
  user::ScopedSelectObject select(mem.get(), bitmap.get());
  const POINT at{r.left - 1, r.top - 1};
  SIZE size{w, h};
  POINT src{0, 0};
  BLENDFUNCTION blend{AC_SRC_OVER, 0, alpha, AC_SRC_ALPHA};
  UpdateLayeredWindow(window_, nullptr, &at, &size, mem.get(), &src, 0, &blend, ULW_ALPHA);
  ShowWindow(window_, SW_SHOWNOACTIVATE);
}

DisabledCover::~DisabledCover() {
  if (window_ != nullptr) DestroyWindow(window_);
}

}  // namespace skinforms
