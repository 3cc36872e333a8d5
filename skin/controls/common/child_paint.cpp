#include "skin/controls/common/child_paint.h"

#include <algorithm>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/user/scoped.h"
#include "platform/user/user.h"
#include "skin/controls/common/child_queries.h"
#include "skin/data/background_parent.h"
#include "skin/data/engine_delivery.h"
#include "skin/paint/item_background.h"

namespace skincontrols {
namespace {

using skindata::SendAMessage;

bool paint_controls_busy = false;

// Cleared however the call ends: a flag left set would stop every later PaintControls.
class BusyScope {
 public:
  BusyScope() { paint_controls_busy = true; }
  ~BusyScope() { paint_controls_busy = false; }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;
};

// A DC drawing on a surface, released with the scope.
class SurfaceDC {
 public:
  explicit SurfaceDC(base::Surface32& target)
      : dc_(gdi::CreateSurfaceDC(&target, POINT{0, 0}, gdi::Region(RECT{0, 0, target.width(), target.height()}))) {}
  ~SurfaceDC() {
    if (dc_) gdi::ReleaseSurfaceDC(dc_);
  }
  SurfaceDC(const SurfaceDC&) = delete;
  SurfaceDC& operator=(const SurfaceDC&) = delete;
  HDC get() const { return dc_; }

 private:
  HDC dc_;
};

// Marks a child painted for a copy for as long as its container is, and no longer.
class PaintCopyScope {
 public:
  PaintCopyScope(TControl* child, bool copying) : child_(child), set_(copying && !child->ControlState().Contains(csPaintCopy)) {
    if (set_) child_->ControlState().Include(csPaintCopy);
  }
  ~PaintCopyScope() {
    if (set_) child_->ControlState().Exclude(csPaintCopy);
  }
  PaintCopyScope(const PaintCopyScope&) = delete;
  PaintCopyScope& operator=(const PaintCopyScope&) = delete;

 private:
  TControl* child_;
  bool set_;
};

// Sends AC_PRINTING with no DC when the printing ends, also when it ends by a throw: a control
// left believing it prints would keep drawing into a DC that is gone.
class PrintingScope {
 public:
  PrintingScope(TControl* control, HDC dc) : control_(control) {
    SendAMessage(control_, skindata::AC_PRINTING, reinterpret_cast<LPARAM>(dc));
  }
  ~PrintingScope() {
    try {
      SendAMessage(control_, skindata::AC_PRINTING, 0);
    } catch (...) {
    }
  }
  PrintingScope(const PrintingScope&) = delete;
  PrintingScope& operator=(const PrintingScope&) = delete;

 private:
  TControl* control_;
};

// Moves the DC's origin so that (0, 0) lands on (dx, dy) of the current coordinates.
void MoveOrigin(HDC dc, int dx, int dy) {
  POINT org{};
  GetWindowOrgEx(dc, &org);
  SetWindowOrgEx(dc, org.x - dx, org.y - dy, nullptr);
}

base::Bgra Opaque(COLORREF c) { return base::Bgra{GetBValue(c), GetGValue(c), GetRValue(c), 255}; }

bool IsFuchsia(base::Bgra p) { return p.r == 0xFF && p.g == 0 && p.b == 0xFF; }

RECT Intersect(const RECT& a, const RECT& b) {
  return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

void FillSurface(base::Surface32& s, RECT r, base::Bgra colour) {
  r = Intersect(r, RECT{0, 0, s.width(), s.height()});
  if (r.left >= r.right) return;
  for (int y = r.top; y < r.bottom; ++y) std::fill(s.row(y) + r.left, s.row(y) + r.right, colour);
}

// Copies `src` pixels of `from` (in source coordinates) to `dst` at the same rectangle moved by
// (dx, dy); clipped to both pictures.
void CopySurface(base::Surface32& dst, const base::Surface32& from, RECT src, int dx, int dy) {
  src = Intersect(src, RECT{0, 0, from.width(), from.height()});
  src = Intersect(src, RECT{-dx, -dy, dst.width() - dx, dst.height() - dy});
  if (src.left >= src.right) return;
  for (int y = src.top; y < src.bottom; ++y)
    std::copy(from.row(y) + src.left, from.row(y) + src.right, dst.row(y + dy) + src.left + dx);
}

bool Destroying(const TControl* c) { return c->ComponentState().Contains(csDestroying); }

RECT Moved(RECT r, POINT by) { return RECT{r.left + by.x, r.top + by.y, r.right + by.x, r.bottom + by.y}; }

bool ReadyGraphicChild(const TControl* c, HDC dc, POINT offset) {
  if (!c || c->IsWindowed() || !c->Visible() || Destroying(c)) return false;
  if (c->Width() <= 0 || c->Height() <= 0 || c->ControlStyle().Contains(csNoDesignVisible)) return false;
  const RECT target = Moved(c->BoundsRect(), offset);
  return RectVisible(dc, &target) != FALSE;
}

// What lies under one child in the container's buffer, before the child paints itself.
void PutChildBackground(base::Surface32& buffer, TControl* child, const paint::TacBGInfo& bg) {
  const RECT r = child->BoundsRect();
  if (child->ControlStyle().Contains(csOpaque)) {
    FillSurface(buffer, r, Opaque(GetControlColor(child)));
    return;
  }
  if (bg.Bmp && bg.BgType == paint::TacBGType::btCache) {
    CopySurface(buffer, *bg.Bmp, Moved(r, bg.Offset), -bg.Offset.x, -bg.Offset.y);
    return;
  }
  FillSurface(buffer, r, Opaque(ColorToRGB(TColor(bg.Color))));
  if (!bg.Bmp) return;
  // The parent's border is drawn in its cache even while its face is a plain colour: the
  // parts of the child over the border margins take those pixels.
  const base::Surface32& b = *bg.Bmp;
  const RECT& m = bg.FillRect;
  const RECT bands[] = {
      {0, 0, b.width(), m.top},                          // above the top margin
      {0, 0, m.left, b.height()},                        // left of the left margin
      {0, b.height() - m.bottom, b.width(), b.height()}, // bottom margin
      {b.width() - m.right, 0, b.width(), b.height()},   // right margin
  };
  const RECT in_bmp = Moved(r, bg.Offset);
  for (const RECT& band : bands) CopySurface(buffer, b, Intersect(in_bmp, band), -bg.Offset.x, -bg.Offset.y);
}

// The offset of a window's client area inside the window; (0, 0) without a window.
POINT ClientOffset(TWinControl* w) {
  if (!w->HandleAllocated()) return POINT{0, 0};
  HWND h = w->Handle();
  RECT window{};
  GetWindowRect(h, &window);
  POINT origin{0, 0};
  ::ClientToScreen(h, &origin);
  return POINT{origin.x - window.left, origin.y - window.top};
}

// A hidden control: its place taken by its parent's background only.
void PaintParentBackground(HDC dc, TControl* control) {
  const int w = control->Width(), h = control->Height();
  if (w <= 0 || h <= 0) return;
  paint::TacBGInfo bg;
  skindata::ControlBackgroundParent parent(control->Parent());
  paint::GetBGInfo(bg, &parent, false);
  base::Surface32 piece(w, h);
  if (bg.BgType == paint::TacBGType::btCache && bg.Bmp) {
    const POINT at{control->Left() + bg.Offset.x, control->Top() + bg.Offset.y};
    // Parts outside the parent's picture keep its colour rather than black.
    piece.Fill(Opaque(ColorToRGB(TColor(bg.Color == clFuchsia ? parent.FallbackColor() : bg.Color))));
    CopySurface(piece, *bg.Bmp, RECT{at.x, at.y, at.x + w, at.y + h}, -at.x, -at.y);
  } else {
    piece.Fill(Opaque(ColorToRGB(TColor(bg.Color))));
  }
  SurfaceDC src(piece);
  if (src.get()) BitBlt(dc, 0, 0, w, h, src.get(), 0, 0, SRCCOPY);
}

// The platform's picture of an unskinned window without its windowed children (those follow
// through PaintChildCtrls): frame, erase and paint, the windowless children included.
void PaintUnskinnedWindow(HDC dc, TWinControl* w) {
  {
    HBRUSH brush = CreateSolidBrush(ColorToRGB(w->Color()));
    const RECT all{0, 0, w->Width(), w->Height()};
    FillRect(dc, &all, brush);
    DeleteObject(brush);
  }
  if (!w->HandleAllocated()) return;
  HWND h = w->Handle();
  PaintCopyScope copy(w, true);
  RECT window{}, client{};
  GetWindowRect(h, &window);
  GetClientRect(h, &client);
  const POINT co = ClientOffset(w);
  if (co.x != 0 || co.y != 0 || client.Width() != window.Width() || client.Height() != window.Height())
    SendMessage(h, WM_PRINT, reinterpret_cast<WPARAM>(dc), PRF_NONCLIENT);
  user::ScopedSaveDC saved(dc);
  MoveOrigin(dc, co.x, co.y);
  IntersectClipRect(dc, 0, 0, client.Width(), client.Height());
  SendMessage(h, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  SendMessage(h, WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
}

// Makes the client area of a form whose frame lies in another window opaque in the result.
void MakeClientOpaque(HDC dc, TWinControl* form) {
  base::Surface32* s = gdi::SurfaceOf(dc);
  if (!s || !form->HandleAllocated()) return;
  RECT client{};
  GetClientRect(form->Handle(), &client);
  const POINT co = ClientOffset(form);
  POINT corners[2] = {{co.x, co.y}, {co.x + client.Width(), co.y + client.Height()}};
  LPtoDP(dc, corners, 2);
  RECT r = Intersect(RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y}, RECT{0, 0, s->width(), s->height()});
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) s->row(y)[x].a = 255;
}

}  // namespace

bool PaintControlsBusy() { return paint_controls_busy; }

void PaintControls(HDC dc, TWinControl* container, bool only_if_visible, POINT offset) {
  if (paint_controls_busy || !dc || !container || container->ControlCount() == 0) return;
  if (only_if_visible && !container->Visible()) return;
  BusyScope busy;
  RECT clip{};
  const int kind = GetClipBox(dc, &clip);
  if (kind == NULLREGION || kind == ERROR || clip.IsEmpty()) {
    SendAMessage(container, skindata::AC_SETHALFVISIBLE);
    return;
  }
  paint::TacBGInfo bg;
  skindata::ControlBackgroundParent parent(container);
  paint::GetBGInfo(bg, &parent, false);

  std::vector<TControl*> ready;
  for (int i = 0; i < container->ControlCount(); ++i) {
    TControl* c = container->Controls(i);
    if (ReadyGraphicChild(c, dc, offset)) ready.push_back(c);
  }
  if (ready.empty()) return;

  base::Surface32 buffer(std::max(container->Width(), 1), std::max(container->Height(), 1));
  for (TControl* c : ready) PutChildBackground(buffer, c, bg);
  SurfaceDC buffer_dc(buffer);
  if (!buffer_dc.get()) return;
  const bool copying = container->ControlState().Contains(csPaintCopy);
  for (TControl* c : ready) {
    // A child's painting may take another one out of the container or destroy it.
    if (container->IndexOfControl(c) < 0 || Destroying(c)) continue;
    user::ScopedSaveDC saved(buffer_dc.get());
    const RECT r = c->BoundsRect();
    const RECT target = Moved(r, offset);
    if (Intersect(target, clip) != target) SendAMessage(c, skindata::AC_SETHALFVISIBLE);
    MoveOrigin(buffer_dc.get(), r.left, r.top);
    IntersectClipRect(buffer_dc.get(), 0, 0, r.Width(), r.Height());
    PaintCopyScope copy(c, copying);
    c->Perform(WM_PAINT, reinterpret_cast<WPARAM>(buffer_dc.get()), 0);
  }
  for (TControl* c : ready) {
    if (container->IndexOfControl(c) < 0) continue;
    const RECT r = c->BoundsRect();
    // A key-coloured corner: the child put nothing there and wants the target left as it is.
    if (!buffer.Contains(r.left, r.top) || IsFuchsia(buffer.row(r.top)[r.left])) continue;
    BitBlt(dc, r.left + offset.x, r.top + offset.y, r.Width(), r.Height(), buffer_dc.get(), r.left, r.top, SRCCOPY);
  }
}

void PaintChildCtrls(TWinControl* container, HDC dc) {
  if (!container || !dc) return;
  const POINT co = ClientOffset(container);
  std::vector<TWinControl*> children;
  for (int i = 0; i < container->ControlCount(); ++i) {
    auto* w = dynamic_cast<TWinControl*>(container->Controls(i));
    if (w && w->Visible() && w->HandleAllocated() && !Destroying(w)) children.push_back(w);
  }
  for (TWinControl* w : children) {
    if (container->IndexOfControl(w) < 0 || Destroying(w)) continue;
    user::ScopedSaveDC saved(dc);
    MoveOrigin(dc, co.x + w->Left(), co.y + w->Top());
    SkinPaintTo(dc, w, nullptr);
  }
}

void ExcludeWindowedChildren(TWinControl* container, HDC dc) {
  if (!container || !dc) return;
  const POINT co = ClientOffset(container);
  for (int i = 0; i < container->ControlCount(); ++i) {
    auto* w = dynamic_cast<TWinControl*>(container->Controls(i));
    if (!w || !w->Visible() || !w->HandleAllocated() || Destroying(w)) continue;
    RECT region{};
    if (GetWindowRgnBox(w->Handle(), &region) != ERROR) continue;
    ExcludeClipRect(dc, co.x + w->Left(), co.y + w->Top(), co.x + w->Left() + w->Width(), co.y + w->Top() + w->Height());
  }
}

void SkinPaintTo(HDC dc, TControl* control, const PrintProvider* provider) {
  if (!dc || !control || Destroying(control)) return;
  if (!control->Visible() && control->Parent() && !provider) {
    user::ScopedSaveDC saved(dc);
    IntersectClipRect(dc, 0, 0, control->Width(), control->Height());
    PaintParentBackground(dc, control);
    return;
  }
  user::ScopedSaveDC saved(dc);
  if (!provider || !provider->BorderWindow) IntersectClipRect(dc, 0, 0, control->Width(), control->Height());
  auto* w = dynamic_cast<TWinControl*>(control);
  if (!w) {
    PrintingScope printing(control, dc);
    control->Perform(WM_PRINT, reinterpret_cast<WPARAM>(dc), PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND);
    return;
  }
  LRESULT printed = 0;
  if (w->HandleAllocated() && skindata::WndIsSkinned(w->Handle())) {
    PrintingScope printing(w, dc);
    printed = skindata::TrySendMessage(w, WM_PRINT, reinterpret_cast<WPARAM>(dc), PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND);
  } else {
    PaintUnskinnedWindow(dc, w);
  }
  if (printed != -2) PaintChildCtrls(w, dc);
  if (provider && provider->Form) {
    if (provider->BorderWindow) MakeClientOpaque(dc, provider->Form);
    SendAMessage(provider->Form, skindata::AC_PAINTFLOATITEMS, reinterpret_cast<LPARAM>(gdi::SurfaceOf(dc)));
  }
}

void SkinPaintTo(base::Surface32& bmp, TControl* control, int x, int y, const PrintProvider* provider) {
  if (bmp.empty() || !control) return;
  SurfaceDC dc(bmp);
  if (!dc.get()) return;
  SetWindowOrgEx(dc.get(), -x, -y, nullptr);
  SkinPaintTo(dc.get(), control, provider);
}

}  // namespace skincontrols
