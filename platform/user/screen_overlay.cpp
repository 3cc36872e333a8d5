// Drawing on the screen itself (GetDC(NULL)), as the outline of an outline move or size is
// drawn with R2_NOT. No backend lets a program draw over other windows, so what a released
// screen DC changed is kept here, pixel by pixel against the windows' own composition, and
// shown by one click-through, never-activating, topmost backend window shaped to exactly
// those pixels. Drawing the same outline again with R2_NOT gives the composition back: those
// pixels leave the overlay, and with the last one the backend window goes.
//
// Like Win32's screen drawing it is not repaired: a window that changes beneath the overlay
// leaves it showing what was there before. Pixels of other programs are unknown (black), so
// an inverted outline over them shows white.
#include <algorithm>

#include "platform/user/internal.h"
#include "platform/user/session.h"

namespace user::internal {
namespace {

struct Overlay {
  base::Surface32 pixels;  // screen-sized once used; meaningful where `area` says
  gdi::Region area;        // screen pixels that differ from the windows beneath
  display::WindowId window = 0;
  RECT shown{};  // the backend window's bounds
};

Overlay& TheOverlay() { return user::SessionRecord<Overlay>(); }

bool SameColour(base::Bgra a, base::Bgra b) { return a.b == b.b && a.g == b.g && a.r == b.r; }

void DropWindow(Overlay& o) {
  if (o.window && S().display) S().display->DestroyWindow(o.window);
  o.window = 0;
  o.shown = RECT{};
}

void Show(Overlay& o) {
  display::Display* d = S().display;
  if (!d) return;
  if (o.area.IsEmpty()) {
    DropWindow(o);
    return;
  }
  const RECT bounds = o.area.Bounds();
  if (!o.window) {
    display::WindowSpec spec;
    spec.kind = display::WindowKind::kPopup;
    spec.bounds = bounds;
    spec.in_taskbar = false;
    spec.fixed_size = true;
    spec.no_activate = true;
    spec.topmost = true;
    o.window = d->CreateWindow(spec);
    d->SetInputTransparent(o.window, true);
  } else if (!(bounds == o.shown)) {
    d->SetBounds(o.window, bounds);
  }
  o.shown = bounds;
  gdi::Region shape = o.area;
  shape.Offset(-bounds.left, -bounds.top);
  d->SetShape(o.window, shape.Rects());
  base::Surface32 picture(bounds.Width(), bounds.Height());
  for (LONG y = bounds.top; y < bounds.bottom; ++y)
    std::copy(o.pixels.row(y) + bounds.left, o.pixels.row(y) + bounds.right, picture.row(y - bounds.top));
  d->SetVisible(o.window, true);
  d->Raise(o.window, 0);
  d->Present(o.window, picture, RECT{0, 0, bounds.Width(), bounds.Height()});
}

}  // namespace

void ScreenDCReleased(HDC dc) {
  RECT drawn = gdi::DrawnBounds(dc);
  if (drawn.IsEmpty()) return;
  const base::Surface32* screen = gdi::SurfaceOf(dc);
  if (!screen) return;
  drawn = gdi::Region(drawn).Intersect(RECT{0, 0, screen->width(), screen->height()}).Bounds();
  if (drawn.IsEmpty()) return;
  Overlay& o = TheOverlay();
  if (o.pixels.width() != screen->width() || o.pixels.height() != screen->height()) {
    if (!o.pixels.Resize(screen->width(), screen->height())) return;
    o.area.Clear();
  }
  base::Surface32 beneath(drawn.Width(), drawn.Height());
  ComposeScreenArea(beneath, POINT{drawn.left, drawn.top});
  std::vector<RECT> differing;
  for (LONG y = drawn.top; y < drawn.bottom; ++y) {
    const base::Bgra* now = screen->row(y);
    const base::Bgra* under = beneath.row(y - drawn.top);
    base::Bgra* kept = o.pixels.row(y);
    LONG x = drawn.left;
    while (x < drawn.right) {
      if (SameColour(now[x], under[x - drawn.left])) {
        ++x;
        continue;
      }
      const LONG run = x;
      while (x < drawn.right && !SameColour(now[x], under[x - drawn.left])) {
        kept[x] = base::Bgra{now[x].b, now[x].g, now[x].r, 255};
        ++x;
      }
      differing.push_back(RECT{run, y, x, y + 1});
    }
  }
  o.area = o.area.Subtract(gdi::Region(drawn)).Union(gdi::Region::FromRects(differing));
  Show(o);
}

void ApplyScreenOverlay(base::Surface32& screen) {
  const Overlay& o = TheOverlay();
  if (o.area.IsEmpty() || o.pixels.width() != screen.width() || o.pixels.height() != screen.height()) return;
  for (const RECT& r : o.area.Rects()) {
    for (LONG y = r.top; y < r.bottom; ++y) std::copy(o.pixels.row(y) + r.left, o.pixels.row(y) + r.right, screen.row(y) + r.left);
  }
}

void ResetScreenOverlay() {
  Overlay& o = TheOverlay();
  DropWindow(o);
  o = Overlay{};
}

}  // namespace user::internal
