// Device contexts: creation, origins, clipping and saved states.
#include <algorithm>
#include <climits>

#include "platform/gdi/objects.h"
#include "platform/gdi/stock.h"

namespace gdi {

// Clamps to plus or minus 2^29 (536870912), so 1LL << 31 becomes 536870912 and -5 stays -5. The
// sum of two clamped values is at most 2^30, which still fits an int.
int ClampCoord(long long v) {
  // Far outside any surface, yet small enough that adding two never overflows.
  constexpr long long kLimit = 1LL << 29;
  return int(std::clamp(v, -kLimit, kLimit));
}

// Clears the back-link only when the selected bitmap still records this DC's handle. Without this,
// the bitmap would keep pointing at a handle that is no longer in the table.
DcObject::~DcObject() {
  if (auto* b = ObjectTable::Instance().Find<BitmapObject>(bitmap)) {
    if (b->selected_into == self) b->selected_into = nullptr;
  }
}

// A surface DC draws into the target it was created with. A memory DC draws into its selected
// bitmap's pixels. An unknown or stock bitmap gives null, and Resolve then refuses to draw.
base::Surface32* DcObject::Surface() const {
  if (!memory) return target;
  auto* b = ObjectTable::Instance().Find<BitmapObject>(bitmap);
  return b != nullptr && !b->stock ? &b->pixels : nullptr;
}

// The result is cached and stays valid while effective_valid holds and the surface size is
// unchanged, so a resized bitmap rebuilds it without an explicit invalidation. It is in surface
// coordinates: surface bounds, then base clip, then the application clip. Example: 100x50 surface,
// no base clip, clip {10,10,20,20}, device origin (5,0) gives {15,10,25,20}.
const Region& DcObject::EffectiveClip() {
  const base::Surface32* s = Surface();
  const int w = s != nullptr ? s->width() : 0;
  const int h = s != nullptr ? s->height() : 0;
  if (effective_valid && w == effective_width && h == effective_height) return effective;
  Region r(RECT{0, 0, w, h});
  if (has_base_clip) r = r.Intersect(base_clip);
  if (state.has_clip) {
    Region c = state.clip;
    // state.clip is held in device coordinates; shifting by the device origin moves it into
    // surface coordinates, where base_clip and the surface bounds already are.
    c.Offset(device_origin.x, device_origin.y);
    r = r.Intersect(c);
  }
  effective = std::move(r);
  effective_valid = true;
  effective_width = w;
  effective_height = h;
  return effective;
}

// Accumulates every surface rectangle touched. DrawnBounds reads the total and ResetDrawnBounds
// empties it.
void DcObject::NoteDrawn(const RECT& surface_rect) { drawn = UnionRects(drawn, surface_rect); }

DcObject* FindDc(HDC dc) { return ObjectTable::Instance().Find<DcObject>(dc); }

// Fails for an unknown handle, a null or empty surface, or an empty effective clip. Callers decide
// whether that counts as failure. out.clip points into the DC's cache, so it is only good until
// the clip is next invalidated.
bool Resolve(HDC handle, Target& out) {
  DcObject* dc = FindDc(handle);
  if (dc == nullptr) return false;
  // Drawing changes the picture, and some drawing reads it (mixes, inversions): a picture made
  // on first read (the screen's) is made now, before it is drawn into.
  dc->PrepareRead();
  base::Surface32* s = dc->Surface();
  if (s == nullptr || s->empty()) return false;
  const Region& clip = dc->EffectiveClip();
  if (clip.IsEmpty()) return false;
  out.dc = dc;
  out.surface = s;
  out.clip = &clip;
  out.ox = dc->OffsetX();
  out.oy = dc->OffsetY();
  return true;
}

// Each edge is shifted in 64 bits and then clamped. Edges are not reordered, so callers that
// accept reversed corners sort them first.
RECT LogicalToSurface(const Target& t, const RECT& r) {
  return RECT{ClampCoord((long long)r.left + t.ox), ClampCoord((long long)r.top + t.oy),
              ClampCoord((long long)r.right + t.ox), ClampCoord((long long)r.bottom + t.oy)};
}

namespace {

// Every new DC starts with the stock white brush, black pen and system font. raw still addresses
// the object after ownership moves to the table, so the handle can be stored in self, which the
// destructor compares against.
HDC AddDc(std::unique_ptr<DcObject> dc) {
  DcObject* raw = dc.get();
  raw->state.brush = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  raw->state.pen = static_cast<HPEN>(GetStockObject(BLACK_PEN));
  raw->state.font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
  HDC handle = static_cast<HDC>(ObjectTable::Instance().Add(std::move(dc)));
  raw->self = handle;
  return handle;
}

// Device rectangle of a logical one under the DC's current origins.
RECT LogicalToDevice(const DcObject& dc, int left, int top, int right, int bottom) {
  // The device position is the logical one plus (viewport origin minus window origin). Example:
  // window origin (10,0) and viewport origin (0,0) map logical x 10 to device x 0.
  const long long dx = (long long)dc.state.viewport_org.x - dc.state.window_org.x;
  const long long dy = (long long)dc.state.viewport_org.y - dc.state.window_org.y;
  return RECT{ClampCoord(left + dx), ClampCoord(top + dy), ClampCoord(right + dx), ClampCoord(bottom + dy)};
}

// The device-coordinate area a DC without an application clip can draw to.
Region WholeDevice(DcObject& dc) {
  // base_clip is kept in surface coordinates, so it is shifted back by the device origin into the
  // device coordinates that state.clip uses.
  if (dc.has_base_clip) {
    Region r = dc.base_clip;
    r.Offset(-dc.device_origin.x, -dc.device_origin.y);
    return r;
  }
  // Without a base clip the whole surface is used, also moved into device coordinates; no surface
  // gives an empty region.
  const base::Surface32* s = dc.Surface();
  RECT r{0, 0, s != nullptr ? s->width() : 0, s != nullptr ? s->height() : 0};
  Region whole(r);
  whole.Offset(-dc.device_origin.x, -dc.device_origin.y);
  return whole;
}

// Replaces the application clip and drops the cache. The complexity returned is that of the
// effective clip, bounded by the surface and base clip, not that of the region stored.
int SetClip(DcObject& dc, Region clip) {
  dc.state.has_clip = true;
  dc.state.clip = std::move(clip);
  dc.InvalidateClip();
  return RegionComplexity(dc.EffectiveClip());
}

}  // namespace

// A single rectangle is simple; two or more are complex whatever their shape.
int RegionComplexity(const Region& region) {
  if (region.IsEmpty()) return NULLREGION;
  return region.Rects().size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// base_clip is copied and held in surface coordinates; the device origin is clamped like every
// other coordinate.
HDC CreateSurfaceDC(base::Surface32* target, POINT device_origin, const Region& base_clip) {
  if (target == nullptr) return nullptr;
  auto dc = std::make_unique<DcObject>();
  dc->target = target;
  dc->device_origin = POINT{ClampCoord(device_origin.x), ClampCoord(device_origin.y)};
  dc->has_base_clip = true;
  dc->base_clip = base_clip;
  return AddDc(std::move(dc));
}

// Only surface DCs are removed here; memory DCs are left alone and need DeleteDC.
void ReleaseSurfaceDC(HDC dc) {
  DcObject* d = FindDc(dc);
  if (d != nullptr && !d->memory) ObjectTable::Instance().Remove(dc);
}

// An unknown handle reports an empty rectangle rather than failing.
RECT DrawnBounds(HDC dc) {
  const DcObject* d = FindDc(dc);
  return d != nullptr ? d->drawn : RECT{};
}

void ResetDrawnBounds(HDC dc) {
  if (DcObject* d = FindDc(dc)) d->drawn = RECT{};
}

// PrepareRead runs first so a picture produced on first read exists before the caller reads or
// writes the pixels.
base::Surface32* SurfaceOf(HDC dc) {
  DcObject* d = FindDc(dc);
  if (d == nullptr) return nullptr;
  d->PrepareRead();
  return d->Surface();
}

// Replaces any callback stored earlier; an unknown handle is ignored.
void SetBeforeFirstRead(HDC dc, std::function<void()> fill) {
  if (DcObject* d = FindDc(dc)) d->before_read = std::move(fill);
}

}  // namespace gdi

using gdi::DcObject;
using gdi::FindDc;
using gdi::Region;

// A null argument is accepted; a non-null one must be a known DC, but is otherwise unused. The new
// memory DC has no bitmap, so it yields no surface until one is chosen.
HDC CreateCompatibleDC(HDC dc) {
  if (dc != nullptr && FindDc(dc) == nullptr) return nullptr;
  auto d = std::make_unique<DcObject>();
  d->memory = true;
  return gdi::AddDc(std::move(d));
}

// Removes memory and surface DCs alike.
BOOL DeleteDC(HDC dc) {
  DcObject* d = FindDc(dc);
  if (d == nullptr) return FALSE;
  return gdi::ObjectTable::Instance().Remove(dc) ? TRUE : FALSE;
}

// Pushes a copy of the whole state and returns the new depth, 1 after the first save.
int SaveDC(HDC dc) {
  DcObject* d = FindDc(dc);
  if (d == nullptr) return 0;
  d->saved.push_back(d->state);
  return int(d->saved.size());
}

// A positive value is an absolute level; a negative one counts back from the newest save. With
// depth 3, -1 is level 3, -3 is level 1 and -4 is level 0, which is refused. Restoring level L
// also discards every save above it, leaving L-1 saved. The clip cache is invalidated because the
// restored clip may differ.
BOOL RestoreDC(HDC dc, int saved) {
  DcObject* d = FindDc(dc);
  if (d == nullptr || saved == 0) return FALSE;
  const long long depth = (long long)d->saved.size();
  const long long level = saved < 0 ? depth + 1 + saved : saved;
  if (level < 1 || level > depth) return FALSE;
  d->state = std::move(d->saved[std::size_t(level - 1)]);
  d->saved.resize(std::size_t(level - 1));
  d->InvalidateClip();
  return TRUE;
}

namespace {

// The member pointer picks which origin changes, and the old value is reported before it changes.
// Origins do not enter EffectiveClip, so the clip cache needs no invalidation here.
BOOL SetPoint(HDC dc, POINT gdi::DcState::*member, int x, int y, POINT* old,
              bool offset) {
  DcObject* d = FindDc(dc);
  if (d == nullptr) return FALSE;
  POINT& p = d->state.*member;
  if (old != nullptr) *old = p;
  if (offset) {
    p = POINT{gdi::ClampCoord((long long)p.x + x), gdi::ClampCoord((long long)p.y + y)};
  } else {
    p = POINT{gdi::ClampCoord(x), gdi::ClampCoord(y)};
  }
  return TRUE;
}

BOOL GetPoint(HDC dc, POINT gdi::DcState::*member, POINT* out) {
  const DcObject* d = FindDc(dc);
  if (d == nullptr || out == nullptr) return FALSE;
  *out = d->state.*member;
  return TRUE;
}

}  // namespace

BOOL SetWindowOrgEx(HDC dc, int x, int y, POINT* old) {
  return SetPoint(dc, &gdi::DcState::window_org, x, y, old, false);
}
BOOL GetWindowOrgEx(HDC dc, POINT* org) { return GetPoint(dc, &gdi::DcState::window_org, org); }
BOOL OffsetWindowOrgEx(HDC dc, int dx, int dy, POINT* old) {
  return SetPoint(dc, &gdi::DcState::window_org, dx, dy, old, true);
}
BOOL SetViewportOrgEx(HDC dc, int x, int y, POINT* old) {
  return SetPoint(dc, &gdi::DcState::viewport_org, x, y, old, false);
}
BOOL GetViewportOrgEx(HDC dc, POINT* org) { return GetPoint(dc, &gdi::DcState::viewport_org, org); }
BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, POINT* old) {
  return SetPoint(dc, &gdi::DcState::viewport_org, dx, dy, old, true);
}

// Device equals logical plus viewport origin minus window origin, computed in 64 bits and clamped.
// Zero points with a null array succeeds.
BOOL LPtoDP(HDC dc, POINT* points, int count) {
  const DcObject* d = FindDc(dc);
  if (d == nullptr || (points == nullptr && count > 0) || count < 0) return FALSE;
  for (int i = 0; i < count; ++i) {
    points[i].x = gdi::ClampCoord((long long)points[i].x + d->state.viewport_org.x - d->state.window_org.x);
    points[i].y = gdi::ClampCoord((long long)points[i].y + d->state.viewport_org.y - d->state.window_org.y);
  }
  return TRUE;
}

// Inverse of LPtoDP: subtracts the viewport origin and adds the window origin.
BOOL DPtoLP(HDC dc, POINT* points, int count) {
  const DcObject* d = FindDc(dc);
  if (d == nullptr || (points == nullptr && count > 0) || count < 0) return FALSE;
  for (int i = 0; i < count; ++i) {
    points[i].x = gdi::ClampCoord((long long)points[i].x - d->state.viewport_org.x + d->state.window_org.x);
    points[i].y = gdi::ClampCoord((long long)points[i].y - d->state.viewport_org.y + d->state.window_org.y);
  }
  return TRUE;
}

// Without an application clip, the starting region is the whole device area, so the result still
// lies within what the DC can draw.
int IntersectClipRect(HDC dc, int left, int top, int right, int bottom) {
  DcObject* d = FindDc(dc);
  if (d == nullptr) return ERROR;
  const Region rect(gdi::LogicalToDevice(*d, left, top, right, bottom));
  Region base = d->state.has_clip ? d->state.clip : gdi::WholeDevice(*d);
  return gdi::SetClip(*d, base.Intersect(rect));
}

// Starts from the whole device area when no clip is set, so excluding a rectangle leaves
// everything else drawable.
int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom) {
  DcObject* d = FindDc(dc);
  if (d == nullptr) return ERROR;
  const Region rect(gdi::LogicalToDevice(*d, left, top, right, bottom));
  Region base = d->state.has_clip ? d->state.clip : gdi::WholeDevice(*d);
  return gdi::SetClip(*d, base.Subtract(rect));
}

int SelectClipRgn(HDC dc, HRGN rgn) { return ExtSelectClipRgn(dc, rgn, RGN_COPY); }

// The mode range check lets kOps be indexed by mode - RGN_AND, which relies on RGN_AND, RGN_OR,
// RGN_XOR and RGN_DIFF being consecutive, with RGN_COPY last and handled before indexing. For
// example, RGN_DIFF selects index 3, kDiff. The region is used unshifted, as device coordinates.
int ExtSelectClipRgn(HDC dc, HRGN rgn, int mode) {
  DcObject* d = FindDc(dc);
  if (d == nullptr || mode < RGN_AND || mode > RGN_COPY) return ERROR;
  const Region* r = gdi::RegionOf(rgn);
  if (r == nullptr) {
    // Only RGN_COPY accepts NULL: it removes the application clip.
    if (rgn != nullptr || mode != RGN_COPY) return ERROR;
    d->state.has_clip = false;
    d->state.clip.Clear();
    d->InvalidateClip();
    return gdi::RegionComplexity(d->EffectiveClip());
  }
  if (mode == RGN_COPY) return gdi::SetClip(*d, *r);
  Region current = d->state.has_clip ? d->state.clip : gdi::WholeDevice(*d);
  static constexpr Region::Op kOps[] = {Region::Op::kAnd, Region::Op::kOr, Region::Op::kXor,
                                        Region::Op::kDiff};
  return gdi::SetClip(*d, Region::Combine(current, *r, kOps[mode - RGN_AND]));
}

// Without an application clip nothing moves, and the complexity of the current effective clip is
// still returned.
int OffsetClipRgn(HDC dc, int dx, int dy) {
  DcObject* d = FindDc(dc);
  if (d == nullptr) return ERROR;
  if (d->state.has_clip) {
    d->state.clip.Offset(dx, dy);
    d->InvalidateClip();
  }
  return gdi::RegionComplexity(d->EffectiveClip());
}

// The effective clip's bounds are in surface coordinates; subtracting the offsets gives the caller
// logical coordinates. An empty clip yields a zero rectangle.
int GetClipBox(HDC dc, RECT* rect) {
  DcObject* d = FindDc(dc);
  if (d == nullptr || rect == nullptr) return ERROR;
  const Region& clip = d->EffectiveClip();
  if (clip.IsEmpty()) {
    *rect = RECT{};
    return NULLREGION;
  }
  const RECT& b = clip.Bounds();
  const int dx = d->OffsetX();
  const int dy = d->OffsetY();
  *rect = RECT{b.left - dx, b.top - dy, b.right - dx, b.bottom - dy};
  return gdi::RegionComplexity(clip);
}

// Returns -1 for a bad DC or region, and 0 with the target untouched when no clip is set.
// Otherwise it copies the application clip in device coordinates, not the effective clip.
int GetClipRgn(HDC dc, HRGN rgn) {
  const DcObject* d = FindDc(dc);
  auto* target = gdi::ObjectTable::Instance().Find<gdi::RegionObject>(rgn);
  if (d == nullptr || target == nullptr) return -1;
  if (!d->state.has_clip) return 0;
  target->region = d->state.clip;
  return 1;
}

// Only the offsets are filled into the Target because LogicalToSurface reads nothing else. An
// empty surface or clip simply answers FALSE.
BOOL RectVisible(HDC dc, const RECT* rect) {
  DcObject* d = FindDc(dc);
  if (d == nullptr || rect == nullptr) return FALSE;
  gdi::Target t;
  t.ox = d->OffsetX();
  t.oy = d->OffsetY();
  // The area is asked about, not the order its corners were given in.
  const RECT ordered{std::min(rect->left, rect->right), std::min(rect->top, rect->bottom),
                     std::max(rect->left, rect->right), std::max(rect->top, rect->bottom)};
  return d->EffectiveClip().Intersects(gdi::LogicalToSurface(t, ordered)) ? TRUE : FALSE;
}

// The point is shifted into surface coordinates and tested against the effective clip, so points
// outside the surface are never visible.
BOOL PtVisible(HDC dc, int x, int y) {
  DcObject* d = FindDc(dc);
  if (d == nullptr) return FALSE;
  const POINT p{gdi::ClampCoord((long long)x + d->OffsetX()), gdi::ClampCoord((long long)y + d->OffsetY())};
  return d->EffectiveClip().Contains(p) ? TRUE : FALSE;
}
