// Region handles: creation, combination and queries.
#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "platform/gdi/objects.h"

using gdi::ObjectTable;

namespace {

// Callers treat a null result as a handle that does not name a region.
gdi::RegionObject* FindRegion(HRGN rgn) { return ObjectTable::Instance().Find<gdi::RegionObject>(rgn); }

// Example: (10, 0, 0, 5) becomes (0, 0, 10, 5).
RECT Normalised(int left, int top, int right, int bottom) {
  // Rectangles given with swapped edges describe the same area, as callers expect.
  return RECT{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

}  // namespace

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  return gdi::CreateRegionHandle(gdi::Region(Normalised(left, top, right, bottom)));
}

// Ellipse sizes are clamped to [0, min(side, 2^20)] and halved into radii.
HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int ellipse_width, int ellipse_height) {
  const RECT r = Normalised(left, top, right, bottom);
  const long long width = (long long)r.right - r.left;
  const long long height = (long long)r.bottom - r.top;
  const double rx = std::clamp<long long>(ellipse_width, 0, std::min<long long>(width, 1 << 20)) / 2.0;
  const double ry = std::clamp<long long>(ellipse_height, 0, std::min<long long>(height, 1 << 20)) / 2.0;
  // Radii under one pixel leave no visible rounding, and the height limit keeps the row list to at
  // most 65536 rectangles. Both cases give the plain rectangle.
  if (rx < 1 || ry < 1 || height > (1 << 16)) return CreateRectRgn(left, top, right, bottom);
  // One band per row of the rounded corners, and one for the straight middle.
  std::vector<RECT> rows;
  // The inset of row y, measured at its centre row y + 0.5. dy is the depth into the top or bottom
  // corner zone, and the inset is rx - rx * sqrt(1 - (dy / ry)^2), rounded. Example: rx = ry = 5
  // gives the top row dy = 4.5 and inset round(2.82) = 3. Middle rows have dy = 0 and inset 0.
  auto inset_at = [&](int y) {
    const double yc = y + 0.5;
    double dy = 0;
    if (yc < r.top + ry) dy = r.top + ry - yc;
    else if (yc > r.bottom - ry) dy = yc - (r.bottom - ry);
    const double f = std::min(1.0, dy / ry);
    return int(std::lround(rx - rx * std::sqrt(1.0 - f * f)));
  };
  for (int y = r.top; y < r.bottom; ++y) {
    const int i = inset_at(y);
    // A row whose insets meet or cross adds nothing.
    if (r.right - i > r.left + i) rows.push_back(RECT{r.left + i, y, r.right - i, y + 1});
  }
  // FromRects merges the identical straight rows into one band.
  return gdi::CreateRegionHandle(gdi::Region::FromRects(rows));
}

HRGN CreateEllipticRgn(int left, int top, int right, int bottom) {
  const RECT r = Normalised(left, top, right, bottom);
  // The width and height are capped at INT_MAX because a normalised rectangle can be wider than
  // int allows. CreateRoundRectRgn clamps them further.
  return CreateRoundRectRgn(r.left, r.top, r.right, r.bottom,
                            int(std::min<long long>((long long)r.right - r.left, INT_MAX)),
                            int(std::min<long long>((long long)r.bottom - r.top, INT_MAX)));
}

HRGN CreateRectRgnIndirect(const RECT* rect) {
  // A null rectangle gives a null handle.
  if (rect == nullptr) return nullptr;
  return CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

BOOL SetRectRgn(HRGN rgn, int left, int top, int right, int bottom) {
  gdi::RegionObject* r = FindRegion(rgn);
  if (r == nullptr) return FALSE;
  r->region = gdi::Region(Normalised(left, top, right, bottom));
  return TRUE;
}

int CombineRgn(HRGN dest, HRGN src1, HRGN src2, int mode) {
  gdi::RegionObject* d = FindRegion(dest);
  const gdi::RegionObject* a = FindRegion(src1);
  // RGN_COPY needs only src1, so src2 is checked only for the other modes.
  if (d == nullptr || a == nullptr || mode < RGN_AND || mode > RGN_COPY) return ERROR;
  if (mode == RGN_COPY) {
    if (d != a) d->region = a->region;
    return gdi::RegionComplexity(d->region);
  }
  const gdi::RegionObject* b = FindRegion(src2);
  if (b == nullptr) return ERROR;
  // Indexed by mode - RGN_AND, so the order follows RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF. The range
  // check and the early RGN_COPY branch keep the index in bounds.
  static constexpr gdi::Region::Op kOps[] = {gdi::Region::Op::kAnd, gdi::Region::Op::kOr,
                                             gdi::Region::Op::kXor, gdi::Region::Op::kDiff};
  // dest may be the same handle as a source, because Combine builds its result as a new Region
  // before the assignment replaces dest's region.
  d->region = gdi::Region::Combine(a->region, b->region, kOps[mode - RGN_AND]);
  return gdi::RegionComplexity(d->region);
}

int OffsetRgn(HRGN rgn, int dx, int dy) {
  gdi::RegionObject* r = FindRegion(rgn);
  if (r == nullptr) return ERROR;
  r->region.Offset(dx, dy);
  return gdi::RegionComplexity(r->region);
}

BOOL PtInRegion(HRGN rgn, int x, int y) {
  const gdi::RegionObject* r = FindRegion(rgn);
  // An unknown handle answers FALSE.
  return r != nullptr && r->region.Contains(POINT{x, y}) ? TRUE : FALSE;
}

BOOL RectInRegion(HRGN rgn, const RECT* rect) {
  const gdi::RegionObject* r = FindRegion(rgn);
  if (r == nullptr || rect == nullptr) return FALSE;
  // The rectangle is normalised, so swapped edges test the same area.
  return r->region.Intersects(Normalised(rect->left, rect->top, rect->right, rect->bottom)) ? TRUE : FALSE;
}

int GetRgnBox(HRGN rgn, RECT* rect) {
  const gdi::RegionObject* r = FindRegion(rgn);
  if (r == nullptr || rect == nullptr) return ERROR;
  *rect = r->region.Bounds();
  return gdi::RegionComplexity(r->region);
}

BOOL EqualRgn(HRGN a, HRGN b) {
  const gdi::RegionObject* ra = FindRegion(a);
  const gdi::RegionObject* rb = FindRegion(b);
  if (ra == nullptr || rb == nullptr) return FALSE;
  // Comparing rectangle lists is the same as comparing pixel sets, because the banded form is
  // canonical.
  return ra->region == rb->region ? TRUE : FALSE;
}
