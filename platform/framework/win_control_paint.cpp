// TWinControl's painting: the control, its windowless children, PaintTo, invalidation.
#include "platform/framework/win_control.h"
#include "platform/user/scoped.h"
#include "platform/user/user.h"

namespace {

// Moves the DC's origin so that (0, 0) lands on (dx, dy) of the current coordinates.
void MoveWindowOrg(HDC dc, int dx, int dy) {
  POINT org{};
  GetWindowOrgEx(dc, &org);
  SetWindowOrgEx(dc, org.x - dx, org.y - dy, nullptr);
}

}  // namespace

void TWinControl::PaintHandler(HDC given_dc) {
  if (!given_dc) {
    // With no DC given, a paint cycle is opened on the control's own handle and the method
    // re-enters with the DC that cycle provides.
    if (!handle_) return;
    user::ScopedPaint paint(handle_);
    if (paint.dc()) PaintHandler(paint.dc());
    return;
  }
  {
    // The saved DC state confines the clip exclusions to the window's own painting; they are
    // undone before the windowless children are painted below.
    user::ScopedSaveDC saved(given_dc);
    // Opaque windowless children cover their rectangles anyway.
    for (TControl* c : controls_) {
      if (c->IsWindowed() || !c->Visible() || !c->ControlStyle().Contains(csOpaque)) continue;
      const RECT r = c->BoundsRect();
      ExcludeClipRect(given_dc, r.left, r.top, r.right, r.bottom);
    }
    PaintWindow(given_dc);
  }
  // Windowless children paint after the clip is restored, on top of what PaintWindow drew.
  PaintControls(given_dc, nullptr);
}

void TWinControl::PaintWindow(HDC dc) {
  // The DC travels in wParam to the default handler.
  TMessage message{WM_PAINT, reinterpret_cast<WPARAM>(dc), 0, 0};
  DefaultHandler(message);
}

void TWinControl::PaintControls(HDC dc, TControl* first) {
  // With first set, painting starts at that child and covers it and every child after it; if first
  // is not among controls_, nothing is painted.
  bool started = first == nullptr;
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    TControl* c = controls_[i];
    if (!started) {
      if (c != first) continue;
      started = true;
    }
    if (c->IsWindowed() || !c->Visible()) continue;
    const RECT r = c->BoundsRect();
    // Children with empty bounds, or bounds outside the DC's clip region, are skipped.
    if (r.IsEmpty() || !RectVisible(dc, &r)) continue;
    user::ScopedSaveDC saved(dc);
    // Each child sees its own top-left as (0, 0) and is clipped to its size. Example: a child at
    // (10, 20) of size 30×15 draws at parent (10, 20) to (40, 35).
    MoveWindowOrg(dc, r.left, r.top);
    IntersectClipRect(dc, 0, 0, r.Width(), r.Height());
    c->Perform(WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
  }
}

void TWinControl::PaintTo(HDC dc, int x, int y) {
  if (!handle_) return;
  // csPaintCopy stays set while the copy is made. The ClearCopy guard removes it on every exit,
  // including one by exception.
  ControlState().Include(csPaintCopy);
  struct ClearCopy {
    TWinControl* c;
    ~ClearCopy() { c->ControlState().Exclude(csPaintCopy); }
  } clear{this};
  user::ScopedSaveDC saved(dc);
  MoveWindowOrg(dc, x, y);
  // The frame first, then the client area at its place inside the window.
  RECT window{}, client{};
  GetWindowRect(handle_, &window);
  GetClientRect(handle_, &client);
  POINT client_origin{0, 0};
  ::ClientToScreen(handle_, &client_origin);
  // cx and cy are the client area's offset inside the window rectangle, both measured in screen
  // coordinates. Example: window.left 100 and client origin x 104 give cx 4.
  const int cx = client_origin.x - window.left;
  const int cy = client_origin.y - window.top;
  // The non-client part is printed only when the client area does not cover the whole window, that
  // is, when there is a frame.
  if (cx != 0 || cy != 0 || client.Width() != window.Width() || client.Height() != window.Height())
    SendMessage(handle_, WM_PRINT, reinterpret_cast<WPARAM>(dc), PRF_NONCLIENT);
  // This second saved state nests inside the first, so the client origin and clip are undone
  // before the outer state is restored.
  user::ScopedSaveDC client_state(dc);
  MoveWindowOrg(dc, cx, cy);
  IntersectClipRect(dc, 0, 0, client.Width(), client.Height());
  SendMessage(handle_, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  SendMessage(handle_, WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    TControl* c = controls_[i];
    // Windowed children with handles are copied recursively at their Left/Top, in client
    // coordinates, after the parent's own content.
    if (!c->IsWindowed() || !c->Visible()) continue;
    auto* w = static_cast<TWinControl*>(c);
    if (w->handle_) w->PaintTo(dc, w->Left(), w->Top());
  }
}

void TWinControl::Invalidate() {
  // The background is erased only for controls that are not opaque.
  if (handle_) InvalidateRect(handle_, nullptr, !ControlStyle().Contains(csOpaque));
}

void TWinControl::Update() {
  if (handle_) UpdateWindow(handle_);
}

void TWinControl::Repaint() {
  Invalidate();
  Update();
}

HBRUSH TWinControl::BrushHandle() {
  // The brush is cached and rebuilt only when Color() changes; the old brush is deleted first.
  if (brush_ && brush_color_ == Color()) return brush_;
  if (brush_) DeleteObject(brush_);
  brush_color_ = Color();
  brush_ = CreateSolidBrush(ColorToRGB(brush_color_));
  return brush_;
}

void TWinControl::EraseBackground(HDC dc) {
  if (!dc || !handle_) return;
  RECT r{};
  GetClientRect(handle_, &r);
  FillRect(dc, &r, BrushHandle());
}

TControl* TWinControl::ControlAtPos(POINT p, bool allow_disabled, bool allow_windowed) const {
  // A hit needs visibility, enabled state unless allow_disabled, the point inside the bounds, and
  // a nonzero CM_HITTEST reply. Example: p (50, 40) in a child at (30, 30) is passed as (20, 10).
  auto hit = [&](TControl* c) {
    if (!c->Visible() || (!allow_disabled && !c->Enabled())) return false;
    const RECT r = c->BoundsRect();
    if (!PtInRect(&r, p)) return false;
    return c->Perform(CM_HITTEST, 0, MAKELPARAM(p.x - r.left, p.y - r.top)) != 0;
  };
  // Both scans run from the last child to the first, so later entries win. When allowed, every
  // windowed child is tried before any windowless one.
  if (allow_windowed) {
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it)
      if ((*it)->IsWindowed() && hit(*it)) return *it;
  }
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it)
    if (!(*it)->IsWindowed() && hit(*it)) return *it;
  return nullptr;
}
