// The readable screen: GetDC(NULL) and captures of one window. The screen is composed from
// our own top-level windows' backing surfaces in stacking order (window regions, per-pixel
// and constant alpha honoured) over black, for what belongs to other programs is unknown,
// with what was drawn on the screen itself on top (screen_overlay.cpp).
// The picture is made when the DC is first read, so a DC taken only to measure text costs
// nothing.
#include <algorithm>

#include "platform/user/internal.h"
#include "platform/user/paint.h"
#include "platform/user/window.h"
#include "platform/user/session.h"

namespace user::internal {
namespace {

// (v + 127) / 255: v / 255 rounded to nearest for every v a blend makes.
inline unsigned Div255(unsigned v) { return (v + 127) / 255; }

// Premultiplied (or, with per_pixel false, opaque) source over an opaque row at `opacity`:
// dst = min(src, alpha) * opacity / 255 + dst * (255 - alpha * opacity / 255) / 255.
void BlendRow(const base::Bgra* src, base::Bgra* dst, int count, unsigned opacity, bool per_pixel) {
  if (!per_pixel && opacity == 255) {
    for (int i = 0; i < count; ++i) dst[i] = base::Bgra{src[i].b, src[i].g, src[i].r, 255};
    return;
  }
  for (int i = 0; i < count; ++i) {
    const unsigned alpha = per_pixel ? src[i].a : 255u;
    const unsigned rest = 255 - Div255(alpha * opacity);
    const auto mix = [&](unsigned s, unsigned d) {
      return std::uint8_t(std::min(255u, Div255(std::min(s, alpha) * opacity + d * rest)));
    };
    dst[i] = base::Bgra{mix(src[i].b, dst[i].b), mix(src[i].g, dst[i].g), mix(src[i].r, dst[i].r), 255};
  }
}

// The window's visible shape on the screen, in window coordinates.
gdi::Region ShapeOf(const Window& w) {
  gdi::Region shape(RECT{0, 0, w.surface.width(), w.surface.height()});
  if (w.region) shape = shape.Intersect(*w.region);
  return shape;
}

// `out` holds the screen pixels from `origin` on.
void ComposeWindow(const Window& w, base::Surface32& out, POINT origin) {
  const bool layered = (w.ex_style & WS_EX_LAYERED) != 0;
  const unsigned opacity = layered ? w.layered_alpha : 255u;
  const bool per_pixel = layered && w.layered_picture && w.layered_per_pixel;
  if (opacity == 0) return;
  const LONG ox = w.rect.left - origin.x, oy = w.rect.top - origin.y;
  gdi::Region area = ShapeOf(w);
  area.Offset(ox, oy);
  area = area.Intersect(RECT{0, 0, out.width(), out.height()});
  for (const RECT& r : area.Rects()) {
    for (LONG y = r.top; y < r.bottom; ++y)
      BlendRow(w.surface.row(y - oy) + (r.left - ox), out.row(y) + r.left, r.Width(), opacity, per_pixel);
  }
}

// The one surface screen DCs look at; each DC recomposes it at its first read.
base::Surface32& ScreenSurface() { return user::SessionRecord<base::Surface32, struct ScreenSurfaceTag>(); }

SIZE ScreenSizeNow() {
  State& s = S();
  return s.display ? s.display->ScreenSize() : SIZE{1920, 1080};
}

}  // namespace

void ComposeScreenArea(base::Surface32& out, POINT origin) {
  out.Fill(base::Bgra{0, 0, 0, 255});
  const std::vector<HWND>& tops = S().top_levels;  // top first
  for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
    const Window* w = Get(*it);
    if (!w || !(w->style & WS_VISIBLE) || (w->style & WS_MINIMIZE)) continue;
    ComposeWindow(*w, out, origin);
  }
}

void ComposeScreen(base::Surface32& screen) { ComposeScreenArea(screen, POINT{0, 0}); }

HDC CreateScreenDC() {
  base::Surface32& screen = ScreenSurface();
  const SIZE size = ScreenSizeNow();
  if (screen.width() != size.cx || screen.height() != size.cy) screen.Resize(size.cx, size.cy);
  HDC dc = gdi::CreateSurfaceDC(&screen, POINT{0, 0}, gdi::Region(RECT{0, 0, screen.width(), screen.height()}));
  if (dc) {
    gdi::SetBeforeFirstRead(dc, [] {
      ComposeScreen(ScreenSurface());
      ApplyScreenOverlay(ScreenSurface());
    });
  }
  return dc;
}

}  // namespace user::internal

namespace user {

using namespace internal;

bool CaptureWindow(HWND hwnd, base::Surface32* out) {
  if (!Get(hwnd) || !out) return false;
  // The complete picture: whatever is waiting to be painted is painted first.
  UpdateWindow(hwnd);
  Window* w = Get(hwnd);
  Window* top = TopLevelWindowOf(hwnd);
  if (!w || !top) return false;
  const POINT o = OriginInTopLevel(hwnd);
  if (!out->Resize(std::max<LONG>(0, w->rect.Width()), std::max<LONG>(0, w->rect.Height()))) return false;
  // Pixels outside the top-level surface (a child hanging over its parent's edge) stay
  // transparent black.
  const RECT have = gdi::Region(RECT{o.x, o.y, o.x + out->width(), o.y + out->height()})
                        .Intersect(RECT{0, 0, top->surface.width(), top->surface.height()})
                        .Bounds();
  for (LONG y = have.top; y < have.bottom; ++y)
    std::copy(top->surface.row(y) + have.left, top->surface.row(y) + have.right, out->row(y - o.y) + (have.left - o.x));
  return true;
}

}  // namespace user
