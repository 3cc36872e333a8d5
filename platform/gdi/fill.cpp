// Solid fills, frames, pixels, lines and rounded rectangles.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/gdi/objects.h"
#include "platform/gdi/pixels.h"

namespace gdi {
namespace {

// Fills a surface rectangle through the clip, the pixels mixed with `mode` (SetROP2), and
// records it as drawn.
void FillSurfaceRect(const Target& t, const RECT& r, std::uint32_t value, int mode = R2_COPYPEN) {
  // The mix is built once per call. R2_COPYPEN writes the value directly, and other modes combine
  // it with the existing pixels. Touched pieces are recorded once at the end.
  RECT touched{};
  const Mix mix = MixOf(mode, value);
  ForEachClipped(*t.clip, r, [&](const RECT& piece) {
    if (mode == R2_COPYPEN) FillPixels(*t.surface, piece, value);
    else MixPixels(*t.surface, piece, mix);
    touched = UnionRects(touched, piece);
  });
  t.dc->NoteDrawn(touched);
}

void FillLogicalRect(const Target& t, const RECT& r, COLORREF color, int mode = R2_COPYPEN) {
  FillSurfaceRect(t, LogicalToSurface(t, r), PackPixel(ToPixel(color)), mode);
}

// Four pieces that never overlap, so a mix touches each pixel once.
void FrameLogicalRect(const Target& t, const RECT& r, COLORREF color, int width, int mode = R2_COPYPEN) {
  // Pieces are capped at the rectangle's size, and bottom_top stops the bottom strip from
  // overlapping the top one. Example: height 3, width 2 gives a top strip of 2 rows, a bottom
  // strip of 1 row, and empty sides.
  if (r.IsEmpty()) return;
  const int wx = int(std::min<long long>(width, (long long)r.right - r.left));
  const int wy = int(std::min<long long>(width, (long long)r.bottom - r.top));
  const LONG bottom_top = std::max<LONG>(r.bottom - wy, r.top + wy);
  FillLogicalRect(t, RECT{r.left, r.top, r.right, r.top + wy}, color, mode);
  FillLogicalRect(t, RECT{r.left, bottom_top, r.right, r.bottom}, color, mode);
  FillLogicalRect(t, RECT{r.left, r.top + wy, r.left + wx, bottom_top}, color, mode);
  // Starting no further left than the left strip's end keeps the two sides apart in narrow
  // rectangles.
  FillLogicalRect(t, RECT{std::max<LONG>(r.right - wx, r.left + wx), r.top + wy, r.right, bottom_top}, color, mode);
}

// A width of 1 or less plots one pixel. Wider pens fill a width-by-width square whose top-left is
// half the width (rounded down) before the point. Width 3 at (10,10) gives {9,9,12,12}; width 4
// gives {8,8,12,12}.
void PlotSurface(const Target& t, int x, int y, int width, std::uint32_t value, int mode) {
  if (width <= 1) {
    if (t.clip->Contains(POINT{x, y})) {
      // Indexing the row directly is within bounds because the effective clip never extends beyond
      // the surface.
      Pixel32& pixel = Words(t.surface->row(y))[x];
      pixel = mode == R2_COPYPEN ? value : MixOf(mode, value).Apply(pixel);
      t.dc->NoteDrawn(RECT{x, y, x + 1, y + 1});
    }
    return;
  }
  const int half = width / 2;
  FillSurfaceRect(t, RECT{x - half, y - half, x - half + width, y - half + width}, value, mode);
}

// A line from (x0,y0) up to but not including (x1,y1), in logical coordinates.
void DrawLine(const Target& t, int x0, int y0, int x1, int y1, COLORREF color, int width, int mode) {
  const std::uint32_t value = PackPixel(ToPixel(color));
  long long sx0 = (long long)x0 + t.ox, sy0 = (long long)y0 + t.oy;
  long long sx1 = (long long)x1 + t.ox, sy1 = (long long)y1 + t.oy;
  const int half = width / 2;
  // Axis-aligned lines become one rectangle. When drawn backwards, the start is included and the
  // end excluded. Example: x from 10 to 5 covers [6,11).
  if (sy0 == sy1 || sx0 == sx1) {
    RECT r;
    if (sy0 == sy1) {
      const long long a = sx1 >= sx0 ? sx0 : sx1 + 1;
      const long long b = sx1 >= sx0 ? sx1 : sx0 + 1;
      r = RECT{ClampCoord(a), ClampCoord(sy0 - half), ClampCoord(b), ClampCoord(sy0 - half + width)};
    } else {
      const long long a = sy1 >= sy0 ? sy0 : sy1 + 1;
      const long long b = sy1 >= sy0 ? sy1 : sy0 + 1;
      r = RECT{ClampCoord(sx0 - half), ClampCoord(a), ClampCoord(sx0 - half + width), ClampCoord(b)};
    }
    FillSurfaceRect(t, r, value, mode);
    return;
  }
  // Bresenham over the part of the line that can touch the surface.
  const long long dx = std::llabs(sx1 - sx0), dy = -std::llabs(sy1 - sy0);
  const int stepx = sx0 < sx1 ? 1 : -1, stepy = sy0 < sy1 ? 1 : -1;
  long long err = dx + dy;
  long long x = sx0, y = sy0;
  const RECT& bounds = t.clip->Bounds();
  // steps is max(dx, |dy|), so the final point is never plotted, which keeps joined segments from
  // drawing a shared point twice.
  const long long steps = std::max(dx, -dy);
  if (steps > (1LL << 26)) return;  // absurd input
  // The squares of a wide pen overlap; under a mix other than copying, each row's span of
  // them is collected first and mixed once.
  const bool spans = width > 1 && mode != R2_COPYPEN;
  // One span per clip row, starting empty (INT_MAX, INT_MIN) so rows never reached are skipped
  // when filling.
  std::vector<std::pair<int, int>> row_span(spans ? std::size_t(bounds.Height()) : 0, {INT_MAX, INT_MIN});
  for (long long i = 0; i < steps; ++i) {
    // Points further than a pen width outside the clip bounds are not plotted, but the stepping
    // still runs so the rest of the line stays on course.
    if (x >= bounds.left - width && x < bounds.right + width && y >= bounds.top - width &&
        y < bounds.bottom + width) {
      if (!spans) {
        PlotSurface(t, int(x), int(y), width, value, mode);
      } else {
        for (long long row = std::max<long long>(y - half, bounds.top); row < std::min<long long>(y - half + width, bounds.bottom); ++row) {
          auto& span = row_span[std::size_t(row - bounds.top)];
          span.first = std::min(span.first, int(x - half));
          span.second = std::max(span.second, int(x - half + width));
        }
      }
    }
    const long long e2 = 2 * err;
    if (e2 >= dy) { err += dy; x += stepx; }
    if (e2 <= dx) { err += dx; y += stepy; }
  }
  // Each row's union of pen squares is mixed once, so no pixel is mixed twice.
  for (std::size_t i = 0; i < row_span.size(); ++i) {
    const auto [left, right] = row_span[i];
    const int row = bounds.top + int(i);
    if (left < right) FillSurfaceRect(t, RECT{left, row, right, row + 1}, value, mode);
  }
}

// Horizontal extent [left, right) of a rounded rectangle's row y (all in one coordinate space).
bool RoundSpan(const RECT& r, int ew, int eh, int y, int& left, int& right) {
  if (y < r.top || y >= r.bottom || r.IsEmpty()) return false;
  // Radii are at most half the rectangle. Each row is measured at its centre against the ellipse.
  // Example: width 20, ew and eh 10, row 0 gives dy 4.5, f 0.9, and an inset of 5 - 5 * 0.436 =
  // 2.82, rounded to 3. The span is 3 to 17; middle rows have no inset.
  const double rx = std::min(ew, int(r.Width())) / 2.0;
  const double ry = std::min(eh, int(r.Height())) / 2.0;
  double inset = 0;
  if (rx > 0 && ry > 0) {
    const double yc = y + 0.5;
    double dy = 0;
    if (yc < r.top + ry) dy = r.top + ry - yc;
    else if (yc > r.bottom - ry) dy = yc - (r.bottom - ry);
    const double f = std::min(1.0, dy / ry);
    inset = rx - rx * std::sqrt(1.0 - f * f);
  }
  const int i = int(std::lround(inset));
  left = r.left + i;
  right = r.right - i;
  return right > left;
}

}  // namespace
}  // namespace gdi

using gdi::Target;

// Failing to resolve the DC or the brush returns 0. The fill always copies, ignoring the DC's mix
// mode.
int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
  Target t;
  if (rect == nullptr || !gdi::Resolve(dc, t)) return 0;
  COLORREF color;
  if (!gdi::BrushColor(*t.dc, brush, color)) return 0;
  gdi::FillLogicalRect(t, *rect, color);
  return 1;
}

int FrameRect(HDC dc, const RECT* rect, HBRUSH brush) {
  Target t;
  if (rect == nullptr || !gdi::Resolve(dc, t)) return 0;
  COLORREF color;
  if (!gdi::BrushColor(*t.dc, brush, color)) return 0;
  gdi::FrameLogicalRect(t, *rect, color, 1);
  return 1;
}

// Each rectangle of the region is taken as logical coordinates and filled separately.
BOOL FillRgn(HDC dc, HRGN rgn, HBRUSH brush) {
  Target t;
  const gdi::Region* region = gdi::RegionOf(rgn);
  if (region == nullptr || !gdi::Resolve(dc, t)) return FALSE;
  COLORREF color;
  if (!gdi::BrushColor(*t.dc, brush, color)) return FALSE;
  for (const RECT& r : region->Rects()) gdi::FillLogicalRect(t, r, color);
  return TRUE;
}

// An unknown DC is FALSE. A known DC with nothing visible still reports TRUE.
BOOL InvertRect(HDC dc, const RECT* rect) {
  Target t;
  if (rect == nullptr || gdi::FindDc(dc) == nullptr) return FALSE;
  if (!gdi::Resolve(dc, t)) return TRUE;
  RECT touched{};
  gdi::ForEachClipped(*t.clip, gdi::LogicalToSurface(t, *rect), [&](const RECT& piece) {
    gdi::InvertPixels(*t.surface, piece);
    touched = gdi::UnionRects(touched, piece);
  });
  t.dc->NoteDrawn(touched);
  return TRUE;
}

// Inverts every other pixel of a one-pixel ring, setting alpha to opaque. The four pieces do not
// overlap, so a second call restores the pixels exactly.
BOOL DrawFocusRect(HDC dc, const RECT* rect) {
  Target t;
  if (rect == nullptr || gdi::FindDc(dc) == nullptr) return FALSE;
  if (!gdi::Resolve(dc, t) || rect->IsEmpty()) return TRUE;
  const RECT r = gdi::LogicalToSurface(t, *rect);
  const RECT ring[] = {{r.left, r.top, r.right, r.top + 1},
                       {r.left, r.bottom - 1, r.right, r.bottom},
                       {r.left, r.top + 1, r.left + 1, r.bottom - 1},
                       {r.right - 1, r.top + 1, r.right, r.bottom - 1}};
  RECT touched{};
  for (std::size_t i = 0; i < 4; ++i) {
    // A one-pixel-high frame has its top and bottom on the same row; do that row once.
    if (i == 1 && r.Height() == 1) continue;
    // A one-pixel-wide frame has its left and right edges in the same column, so the right edge is
    // skipped.
    if (i == 3 && r.Width() == 1) continue;
    gdi::ForEachClipped(*t.clip, ring[i], [&](const RECT& piece) {
      for (int y = piece.top; y < piece.bottom; ++y) {
        gdi::Pixel32* row = gdi::Words(t.surface->row(y));
        // Starts at the first x where x + y is even in surface coordinates, so clipped pieces keep
        // one shared checker pattern.
        for (int x = piece.left + ((piece.left + y) & 1); x < piece.right; x += 2) row[x] = ~row[x] | 0xFF000000u;
      }
      touched = gdi::UnionRects(touched, piece);
    });
  }
  t.dc->NoteDrawn(touched);
  return TRUE;
}

// A negative width or height is normalised: x 10 with width -4 covers 6 to 10. Unknown raster
// operations return FALSE.
BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
  Target t;
  if (!gdi::Resolve(dc, t)) return FALSE;
  const long long x2 = (long long)x + width, y2 = (long long)y + height;
  const RECT logical{gdi::ClampCoord(std::min<long long>(x, x2)), gdi::ClampCoord(std::min<long long>(y, y2)),
                     gdi::ClampCoord(std::max<long long>(x, x2)), gdi::ClampCoord(std::max<long long>(y, y2))};
  const RECT r = gdi::LogicalToSurface(t, logical);
  COLORREF color = 0;
  switch (rop) {
    case BLACKNESS: gdi::FillSurfaceRect(t, r, 0xFF000000u); return TRUE;
    case WHITENESS: gdi::FillSurfaceRect(t, r, 0xFFFFFFFFu); return TRUE;
    case PATCOPY:
      if (gdi::BrushColor(*t.dc, t.dc->state.brush, color)) gdi::FillLogicalRect(t, logical, color);
      return TRUE;
    case DSTINVERT:
    case PATINVERT: {
      const bool pattern = rop == PATINVERT;
      if (pattern && !gdi::BrushColor(*t.dc, t.dc->state.brush, color)) return TRUE;
      // PATINVERT XORs the RGB channels with the brush colour and leaves alpha alone. DSTINVERT
      // never uses color.
      const std::uint32_t value = gdi::PackPixel(gdi::ToPixel(color)) & 0x00FFFFFFu;
      RECT touched{};
      gdi::ForEachClipped(*t.clip, r, [&](const RECT& piece) {
        if (pattern) gdi::XorPixels(*t.surface, piece, value);
        else gdi::InvertPixels(*t.surface, piece);
        touched = gdi::UnionRects(touched, piece);
      });
      t.dc->NoteDrawn(touched);
      return TRUE;
    }
    default: return FALSE;
  }
}

// Pixels outside the clip read as CLR_INVALID, even when they lie on the surface.
COLORREF GetPixel(HDC dc, int x, int y) {
  if (gdi::DcObject* d = gdi::FindDc(dc)) d->PrepareRead();
  Target t;
  if (!gdi::Resolve(dc, t)) return CLR_INVALID;
  const POINT p{gdi::ClampCoord((long long)x + t.ox), gdi::ClampCoord((long long)y + t.oy)};
  if (!t.clip->Contains(p)) return CLR_INVALID;
  const base::Bgra c = t.surface->row(p.y)[p.x];
  return RGB(c.r, c.g, c.b);
}

// Writes the colour directly, ignoring the mix mode, and returns it without its top byte.
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color) {
  Target t;
  if (!gdi::Resolve(dc, t)) return CLR_INVALID;
  const POINT p{gdi::ClampCoord((long long)x + t.ox), gdi::ClampCoord((long long)y + t.oy)};
  if (!t.clip->Contains(p)) return CLR_INVALID;
  t.surface->row(p.y)[p.x] = gdi::ToPixel(color);
  t.dc->NoteDrawn(RECT{p.x, p.y, p.x + 1, p.y + 1});
  return color & 0xFFFFFF;
}

BOOL MoveToEx(HDC dc, int x, int y, POINT* old) {
  gdi::DcObject* d = gdi::FindDc(dc);
  if (d == nullptr) return FALSE;
  if (old != nullptr) *old = d->state.position;
  d->state.position = POINT{gdi::ClampCoord(x), gdi::ClampCoord(y)};
  return TRUE;
}

BOOL GetCurrentPositionEx(HDC dc, POINT* pos) {
  const gdi::DcObject* d = gdi::FindDc(dc);
  if (d == nullptr || pos == nullptr) return FALSE;
  *pos = d->state.position;
  return TRUE;
}

// The position moves even when nothing can be drawn. The end point is left unplotted, so a chain
// of LineTo calls draws each joint once.
BOOL LineTo(HDC dc, int x, int y) {
  gdi::DcObject* d = gdi::FindDc(dc);
  if (d == nullptr) return FALSE;
  const POINT from = d->state.position;
  d->state.position = POINT{gdi::ClampCoord(x), gdi::ClampCoord(y)};
  Target t;
  COLORREF color;
  int width;
  if (gdi::Resolve(dc, t) && gdi::PenColor(*t.dc, color, width)) {
    gdi::DrawLine(t, from.x, from.y, d->state.position.x, d->state.position.y, color, width, t.dc->state.mix_mode);
  }
  return TRUE;
}

// Neither reads nor moves the current position. Each point is clamped before drawing.
BOOL Polyline(HDC dc, const POINT* points, int count) {
  if (points == nullptr || count < 2) return FALSE;
  Target t;
  if (gdi::FindDc(dc) == nullptr) return FALSE;
  COLORREF color;
  int width;
  if (!gdi::Resolve(dc, t) || !gdi::PenColor(*t.dc, color, width)) return TRUE;
  for (int i = 1; i < count; ++i) {
    gdi::DrawLine(t, gdi::ClampCoord(points[i - 1].x), gdi::ClampCoord(points[i - 1].y),
                  gdi::ClampCoord(points[i].x), gdi::ClampCoord(points[i].y), color, width, t.dc->state.mix_mode);
  }
  return TRUE;
}

// Corners may be given in any order. The fill is inset by the pen width so it never overlaps the
// frame, which is drawn inside the rectangle. Example: 0 to 10 with width 2 fills 2 to 8.
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
  Target t;
  if (gdi::FindDc(dc) == nullptr) return FALSE;
  if (!gdi::Resolve(dc, t)) return TRUE;
  const RECT r{gdi::ClampCoord(std::min(left, right)), gdi::ClampCoord(std::min(top, bottom)),
               gdi::ClampCoord(std::max(left, right)), gdi::ClampCoord(std::max(top, bottom))};
  COLORREF pen_color, brush_color;
  int width = 1;
  const bool pen = gdi::PenColor(*t.dc, pen_color, width);
  const int mode = t.dc->state.mix_mode;
  if (gdi::BrushColor(*t.dc, t.dc->state.brush, brush_color)) {
    const int inset = pen ? width : 0;
    gdi::FillLogicalRect(t, RECT{r.left + inset, r.top + inset, r.right - inset, r.bottom - inset}, brush_color, mode);
  }
  if (pen) gdi::FrameLogicalRect(t, r, pen_color, width, mode);
  return TRUE;
}

BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int ellipse_width, int ellipse_height) {
  Target t;
  if (gdi::FindDc(dc) == nullptr) return FALSE;
  if (!gdi::Resolve(dc, t)) return TRUE;
  const RECT logical{gdi::ClampCoord(std::min(left, right)), gdi::ClampCoord(std::min(top, bottom)),
                     gdi::ClampCoord(std::max(left, right)), gdi::ClampCoord(std::max(top, bottom))};
  const RECT outer = gdi::LogicalToSurface(t, logical);
  // Only rows that meet the clip bounds are walked.
  const RECT visible = gdi::IntersectRects(outer, t.clip->Bounds());
  if (visible.IsEmpty()) return TRUE;
  // Clamped so negative sizes act as 0 and huge ones stay bounded.
  const int ew = std::clamp(ellipse_width, 0, 1 << 20);
  const int eh = std::clamp(ellipse_height, 0, 1 << 20);
  COLORREF pen_color, brush_color;
  int width = 1;
  const bool pen = gdi::PenColor(*t.dc, pen_color, width);
  const bool brush = gdi::BrushColor(*t.dc, t.dc->state.brush, brush_color);
  const std::uint32_t pen_value = gdi::PackPixel(gdi::ToPixel(pen_color));
  const std::uint32_t brush_value = gdi::PackPixel(gdi::ToPixel(brush_color));
  const int mode = t.dc->state.mix_mode;
  // The pen ring in each row is the outer span minus the span of this rectangle, inset one pixel,
  // with the ellipse reduced by 2.
  const RECT inner{outer.left + 1, outer.top + 1, outer.right - 1, outer.bottom - 1};
  for (int y = visible.top; y < visible.bottom; ++y) {
    int ol, orr;
    if (!gdi::RoundSpan(outer, ew, eh, y, ol, orr)) continue;
    int il = orr, ir = orr;
    const bool has_inner = pen && gdi::RoundSpan(inner, std::max(0, ew - 2), std::max(0, eh - 2), y, il, ir);
    if (!pen) {
      if (brush) gdi::FillSurfaceRect(t, RECT{ol, y, orr, y + 1}, brush_value, mode);
      continue;
    }
    if (!has_inner) {
      gdi::FillSurfaceRect(t, RECT{ol, y, orr, y + 1}, pen_value, mode);
      continue;
    }
    gdi::FillSurfaceRect(t, RECT{ol, y, il, y + 1}, pen_value, mode);
    gdi::FillSurfaceRect(t, RECT{ir, y, orr, y + 1}, pen_value, mode);
    if (brush) gdi::FillSurfaceRect(t, RECT{il, y, ir, y + 1}, brush_value, mode);
  }
  return TRUE;
}

// Returns the previous mode. An out-of-range mode returns 0 and leaves the mode unchanged.
int SetROP2(HDC dc, int mode) {
  gdi::DcObject* d = gdi::FindDc(dc);
  if (d == nullptr || mode < R2_BLACK || mode > R2_WHITE) return 0;
  return std::exchange(d->state.mix_mode, mode);
}

// An unknown handle reports 0.
int GetROP2(HDC dc) {
  const gdi::DcObject* d = gdi::FindDc(dc);
  return d != nullptr ? d->state.mix_mode : 0;
}
