/*
 * Implements the fake control that the fade and glow tests drive. Each control owns a popup window
 * whose procedure paints a one-colour cache filled with kLook of the control's state. PrepareCache
 * and Invalidate count what the effect code asks for, and Invalidate marks the cache stale so the
 * next WM_PAINT refills it from state_ before it is blitted. ShowGlow passes the window rectangle
 * and a shared 9 x 9 mask to effects::ShowGlow. The destructor hides the glow and frees the timer,
 * then detaches and destroys the window.
 */
#include "tests/effects/fake_control.h"

#include "platform/user/scoped.h"

namespace effectstest {
namespace {

LRESULT FakeProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  // GWLP_USERDATA is zero until the constructor stores `this` and again after the destructor
  // clears it, so those paints fall through to DefWindowProc.
  auto* control = reinterpret_cast<FakeControl*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
  // Returning 1 skips erasing, because Paint blits the cache over the whole window.
  if (msg == WM_ERASEBKGND) return 1;
  if (msg == WM_PAINT && control != nullptr) {
    control->Paint();
    return 0;
  }
  return DefWindowProc(hwnd, msg, wparam, lparam);
}

const char* FakeClass() {
  // The static initialiser registers the class once, on the first FakeClass call.
  static const bool registered = [] {
    WNDCLASS wc;
    wc.lpfnWndProc = FakeProc;
    wc.lpszClassName = "FadeTestControl";
    RegisterClass(&wc);
    return true;
  }();
  (void)registered;
  return "FadeTestControl";
}

}  // namespace

FakeControl::FakeControl(RECT r, int state) : state_(state) {
  window_ = CreateWindowEx(0, FakeClass(), "control", WS_POPUP | WS_VISIBLE, r.left, r.top, r.right - r.left,
                           r.bottom - r.top, nullptr, nullptr, nullptr, nullptr);
  // Until this line, messages sent by CreateWindowEx find no control and use the default handling.
  SetWindowLongPtr(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  cache_.Resize(r.right - r.left, r.bottom - r.top);
  // `state` indexes kLook, so it must be 0, 1 or 2.
  cache_.Fill(kLook[state]);
}

FakeControl::~FakeControl() {
  // As the control skin data goes: its glow hidden, its timer freed, then the window.
  effects::HideGlow(glow_id_, false);
  timer_.reset();
  // Clearing the pointer first keeps messages sent during DestroyWindow from reaching this
  // half-destroyed control.
  SetWindowLongPtr(window_, GWLP_USERDATA, 0);
  DestroyWindow(window_);
}

LRESULT FakeControl::PrepareCache(int state) {
  ++prepare_calls_;
  // A failure returns nonzero and leaves both the cache and bg_changed_ as they were.
  if (fail_prepare_) return 1;
  cache_.Fill(kLook[state]);
  bg_changed_ = false;
  return 0;
}

void FakeControl::Invalidate() {
  ++invalidations_;
  bg_changed_ = true;
  InvalidateRect(window_, nullptr, FALSE);
}

void FakeControl::Paint() {
  user::ScopedPaint paint(window_);
  // With fail_prepare_ set, Paint shows the old cache instead of trying again.
  if (bg_changed_ && !fail_prepare_) PrepareCache(state_);
  user::ScopedBitmap bitmap(gdi::CreateBitmapFromSurface(cache_));
  user::ScopedMemoryDC mem(paint.dc());
  user::ScopedSelectObject select(mem.get(), bitmap.get());
  BitBlt(paint.dc(), 0, 0, cache_.width(), cache_.height(), mem.get(), 0, 0, SRCCOPY);
}

int FakeControl::ShowGlow(int alpha) {
  if (!has_glow_) return -1;
  RECT r{};
  GetWindowRect(window_, &r);
  const GlowMask& g = TheGlowMask();
  return effects::ShowGlow(r, g.mask, g.image, this, window_, std::uint8_t(alpha), 0);
}

GlowMask::GlowMask() {
  image.Resize(9, 9);
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 9; ++x) {
      // The outer three pixels on every side form the frame; the 3 x 3 centre stays transparent
      // with alpha 0.
      const bool frame = x < 3 || y < 3 || x >= 6 || y >= 6;
      image.Set(x, y, frame ? base::Bgra{160, 160, 160, 255} : base::Bgra{255, 0, 255, 0});
    }
  mask.R = RECT{0, 0, 9, 9};
  mask.Width = 9;
  mask.Height = 9;
  // Borders of 3 grow the control's rectangle by 3 on each side.
  mask.WL = mask.WT = mask.WR = mask.WB = 3;
}

const GlowMask& TheGlowMask() {
  static const GlowMask g;
  return g;
}

}  // namespace effectstest
