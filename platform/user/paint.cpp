// Update regions, WM_PAINT generation, BeginPaint/EndPaint, window device contexts and the
// presentation of painted pixels to the display.
#include <algorithm>
#include <exception>

#include "platform/user/caret.h"
#include "platform/user/internal.h"
#include "platform/user/message.h"
#include "platform/user/paint.h"
#include "platform/user/window.h"

namespace user::internal {
namespace {

// The client area in its own coordinates, with the top-left at (0, 0).
RECT ClientBox(const Window& w) { return RECT{0, 0, w.client.Width(), w.client.Height()}; }

// Drawing is suppressed for the window when it or an ancestor is hidden, minimised, has
// redraw switched off, or is a layered window whose picture comes from UpdateLayeredWindow.
bool PaintSuppressed(HWND hwnd) {
  // Walks from the window up through its parents. Any hidden ancestor, or one with redraw off,
  // suppresses drawing. The minimised and layered-picture tests apply only to the top-level window
  // that ends the walk.
  for (Window* w = Get(hwnd); w; w = Get(w->parent)) {
    if (!(w->style & WS_VISIBLE) || w->redraw_off) return true;
    if (!w->parent) return (w->style & WS_MINIMIZE) || w->layered_picture;
  }
  // Reached only when a parent handle no longer names a window, so the chain never found its top
  // level.
  return true;
}

// The window's box placed at origin. A window region, kept in window coordinates, is shifted to
// the same origin and cut from it.
gdi::Region WindowShapeAt(const Window& w, POINT origin) {
  gdi::Region r(RECT{origin.x, origin.y, origin.x + w.rect.Width(), origin.y + w.rect.Height()});
  if (w.region) {
    gdi::Region shape = *w.region;
    shape.Offset(origin.x, origin.y);
    r = r.Intersect(shape);
  }
  return r;
}

// Subtracts the visible siblings above `hwnd` (which lives in `parent`'s client area whose
// surface origin is parent_client_origin).
gdi::Region WithoutSiblingsAbove(gdi::Region region, const Window& parent, HWND hwnd, POINT parent_client_origin) {
  // Siblings listed before hwnd in parent.children count as above it. The walk stops at hwnd
  // itself, and hidden siblings cut nothing.
  for (HWND sib : parent.children) {
    if (sib == hwnd) break;
    Window* s = Get(sib);
    if (!s || !(s->style & WS_VISIBLE)) continue;
    region = region.Subtract(
        WindowShapeAt(*s, POINT{parent_client_origin.x + s->rect.left, parent_client_origin.y + s->rect.top}));
  }
  return region;
}

// client_region is in hwnd's client coordinates. Invalidation adds to the update region and asks
// for an erase only when that region is non-empty. The frame is marked only when it was touched,
// RDW_FRAME is given and the window has a non-client area. Validation subtracts, and the erase
// request lapses once nothing is left to update.
void ApplyInvalidation(HWND hwnd, const gdi::Region& client_region, bool frame_touched, UINT flags) {
  Window* w = Get(hwnd);
  if (!w) return;
  if (flags & RDW_INVALIDATE) {
    if (!client_region.IsEmpty()) {
      w->update = w->update.Union(client_region);
      if (flags & RDW_ERASE) w->erase_pending = true;
    }
    if (frame_touched && (flags & RDW_FRAME) && HasNonClient(*w)) w->frame_pending = true;
    if (flags & RDW_INTERNALPAINT) w->internal_paint = true;
  } else if (flags & RDW_VALIDATE) {
    w->update = w->update.Subtract(client_region);
    if (w->update.IsEmpty()) w->erase_pending = false;
    // Validation is of the client area: only RDW_NOFRAME drops a pending frame paint.
    if (frame_touched && (flags & RDW_NOFRAME)) w->frame_pending = false;
    if (flags & RDW_NOINTERNALPAINT) w->internal_paint = false;
  }
  if (flags & RDW_NOERASE) w->erase_pending = false;

  // RDW_ALLCHILDREN always reaches the children. Otherwise they are reached unless RDW_NOCHILDREN
  // is given or the window clips its children.
  const bool children = (flags & RDW_ALLCHILDREN) || (!(flags & RDW_NOCHILDREN) && !(w->style & WS_CLIPCHILDREN));
  if (!children) return;
  const std::vector<HWND> kids = w->children;
  for (HWND c : kids) {
    Window* cw = Get(c);
    if (!cw || !(cw->style & WS_VISIBLE)) continue;
    // Example: a child at (10, 10), 50 by 50, with its client at (2, 2)-(48, 48). A parent region
    // (0, 0, 30, 30) becomes (0, 0, 20, 20) in child window coordinates. Of that, (2, 2, 20, 20)
    // is client, so the frame is touched and (0, 0, 18, 18) goes down in client coordinates.
    gdi::Region part = client_region.Intersect(cw->rect);
    if (part.IsEmpty()) continue;
    part.Offset(-cw->rect.left, -cw->rect.top);  // child window coordinates
    const RECT cbox{cw->client.left, cw->client.top, cw->client.right, cw->client.bottom};
    gdi::Region client_part = part.Intersect(cbox);
    const bool touches_frame = !part.Subtract(client_part).IsEmpty();
    client_part.Offset(-cw->client.left, -cw->client.top);
    // Whatever covers a child's frame covers it for the child too.
    ApplyInvalidation(c, client_part, touches_frame, flags | ((flags & RDW_INVALIDATE) ? RDW_FRAME : 0));
  }
}

}  // namespace

// A suppressed window keeps no update region, so invalidation stops here while validation and the
// clearing flags still go ahead.
void InvalidateInternal(HWND hwnd, const gdi::Region* client_region, UINT flags) {
  Window* w = Get(hwnd);
  if (!w || PaintSuppressed(hwnd)) {
    // A hidden window keeps no update region; validation still applies.
    if (!w || (flags & RDW_INVALIDATE)) return;
  }
  // No region means the whole client area, with the frame counted as touched.
  if (!client_region) {
    ApplyInvalidation(hwnd, gdi::Region(ClientBox(*w)), true, flags);
    return;
  }
  // An explicit area in client coordinates may reach out over the frame; with RDW_FRAME that
  // part is the frame's to repaint.
  bool frame = false;
  if ((flags & RDW_VALIDATE) && (flags & RDW_NOFRAME)) {
    frame = true;  // suppresses the window's pending frame paint, wherever the area lies
  } else if (flags & RDW_FRAME) {
    gdi::Region in_window = *client_region;
    in_window.Offset(w->client.left, w->client.top);
    frame = !in_window.Intersect(RECT{0, 0, w->rect.Width(), w->rect.Height()}).Subtract(gdi::Region(w->client)).IsEmpty();
  }
  // Only the part over the client area enters the update region.
  ApplyInvalidation(hwnd, client_region->Intersect(ClientBox(*w)), frame, flags);
}

// The rectangle is in the parent's client coordinates. RDW_ALLCHILDREN makes siblings under the
// area repaint too, even in a parent that clips its children.
void InvalidateParentArea(HWND hwnd, const RECT& rect_in_parent) {
  Window* w = Get(hwnd);
  if (!w || !w->parent) return;
  Window* p = Get(w->parent);
  if (!p) return;
  const gdi::Region area(rect_in_parent);
  InvalidateInternal(w->parent, &area, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// Any one of an update region, an internal paint request or a pending frame makes the window due
// for painting.
bool NeedsPaint(const Window& w) { return !w.update.IsEmpty() || w.internal_paint || w.frame_pending; }

namespace {

// Depth-first search: a window is returned before its children, and children are searched last to
// first. The suppression tests are repeated so that a hidden subtree is skipped as a whole.
HWND FindIn(HWND hwnd) {
  Window* w = Get(hwnd);
  if (!w || !(w->style & WS_VISIBLE) || w->redraw_off) return nullptr;
  if (!w->parent && ((w->style & WS_MINIMIZE) || w->layered_picture)) return nullptr;
  if (NeedsPaint(*w)) return hwnd;
  for (auto it = w->children.rbegin(); it != w->children.rend(); ++it)
    if (HWND found = FindIn(*it)) return found;
  return nullptr;
}

}  // namespace

HWND FindWindowToPaint(HWND filter) {
  // A filter window is first checked against its ancestors, because FindIn looks only at the
  // window and below.
  if (filter) return PaintSuppressed(filter) ? nullptr : FindIn(filter);
  for (auto it = S().top_levels.rbegin(); it != S().top_levels.rend(); ++it)
    if (HWND found = FindIn(*it)) return found;
  return nullptr;
}

// An inactive guard stores -1 and does nothing on destruction.
FailedPaintGuard::FailedPaintGuard(HWND hwnd, bool active)
    : hwnd_(hwnd), exceptions_(active ? std::uncaught_exceptions() : -1) {}

FailedPaintGuard::~FailedPaintGuard() {
  // The guard acts only when a new exception is unwinding through it. Clearing all pending state
  // then keeps FindWindowToPaint from picking the same failing window again.
  if (exceptions_ < 0 || std::uncaught_exceptions() <= exceptions_) return;
  if (Window* w = Get(hwnd_)) {
    w->update.Clear();
    w->erase_pending = w->frame_pending = w->internal_paint = false;
  }
}

// With erase_only, the frame is sent WM_NCPAINT and the background WM_ERASEBKGND, but the update
// region stays for a later WM_PAINT. Otherwise WM_PAINT is sent under a guard. Each Send can
// destroy the window, so it is looked up again afterwards. Children are painted last to first,
// each with its own children.
void PaintNow(HWND hwnd, bool children, bool erase_only) {
  Window* w = Get(hwnd);
  if (!w || PaintSuppressed(hwnd)) return;
  if (NeedsPaint(*w)) {
    if (erase_only) {
      if (w->frame_pending) {
        w->frame_pending = false;
        Send(hwnd, WM_NCPAINT, 1, 0);
      }
      if ((w = Get(hwnd)) && w->erase_pending && !w->update.IsEmpty()) {
        w->erase_pending = false;
        // DCX_INTERSECTUPDATE without DCX_VALIDATE clips to the update region and leaves it in
        // place.
        HDC dc = GetDCEx(hwnd, nullptr, DCX_INTERSECTUPDATE | DCX_USESTYLE);
        Send(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
        ReleaseDC(hwnd, dc);
      }
    } else {
      FailedPaintGuard guard(hwnd, true);
      Send(hwnd, WM_PAINT, 0, 0);
    }
  }
  if (!children || !(w = Get(hwnd))) return;
  const std::vector<HWND> kids = w->children;
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) PaintNow(*it, true, erase_only);
}

// The result is in the top-level surface's coordinates. It starts from the window's shape, cut to
// its client area unless whole_window is set. Visible children are removed when asked, and the
// region is then cut by every ancestor's client area and shape.
gdi::Region VisibleRegion(HWND hwnd, bool whole_window, bool clip_children, bool clip_siblings) {
  Window* w = Get(hwnd);
  Window* top = TopLevelWindowOf(hwnd);
  if (!w || !top || PaintSuppressed(hwnd)) return {};
  const POINT origin = OriginInTopLevel(hwnd);
  gdi::Region region = WindowShapeAt(*w, origin);
  if (!whole_window)
    region = region.Intersect(RECT{origin.x + w->client.left, origin.y + w->client.top, origin.x + w->client.right,
                                   origin.y + w->client.bottom});
  if (clip_children) {
    const POINT co{origin.x + w->client.left, origin.y + w->client.top};
    for (HWND c : w->children) {
      Window* cw = Get(c);
      if (!cw || !(cw->style & WS_VISIBLE)) continue;
      region = region.Subtract(WindowShapeAt(*cw, POINT{co.x + cw->rect.left, co.y + cw->rect.top}));
    }
  }
  // Up the tree: each ancestor's client area and shape, and siblings above where asked.
  HWND current = hwnd;
  bool siblings = clip_siblings;
  while (Window* cur = Get(current)) {
    if (!cur->parent) break;
    Window* parent = Get(cur->parent);
    if (!parent) break;
    const POINT po = OriginInTopLevel(cur->parent);
    const POINT pco{po.x + parent->client.left, po.y + parent->client.top};
    region = region.Intersect(RECT{pco.x, pco.y, pco.x + parent->client.Width(), pco.y + parent->client.Height()});
    if (parent->region) region = region.Intersect(WindowShapeAt(*parent, po));
    // Siblings are removed at the first level when clip_siblings is asked. At higher levels they
    // are removed only when the ancestor is itself a child with WS_CLIPSIBLINGS, so top-level
    // siblings never clip.
    if (siblings) region = WithoutSiblingsAbove(region, *parent, current, pco);
    current = cur->parent;
    siblings = parent->parent && (parent->style & WS_CLIPSIBLINGS);
  }
  // Whatever lies outside the top-level surface is dropped.
  return region.Intersect(RECT{0, 0, top->surface.width(), top->surface.height()});
}

void PresentDrawn(HWND hwnd, HDC dc) { NoteDrawn(hwnd, gdi::DrawnBounds(dc)); }

// A resized surface no longer holds the UpdateLayeredWindow picture, so the window goes back to
// normal painting.
void ResizeSurface(Window& top) {
  top.surface.Resize(std::max<LONG>(0, top.rect.Width()), std::max<LONG>(0, top.rect.Height()));
  top.layered_picture = top.layered_per_pixel = false;
}

void UpdateBackendShape(Window& top) {
  State& s = S();
  if (!top.backend || !s.display) return;
  // Without a window region the shape is cleared with nullopt.
  if (top.region) s.display->SetShape(top.backend, top.region->Rects());
  else s.display->SetShape(top.backend, std::nullopt);
}

}  // namespace user::internal

using namespace user::internal;

namespace {

// Fails for handles that are not regions, leaving out unchanged.
bool RegionFromHandle(HRGN rgn, gdi::Region* out) {
  const gdi::Region* r = gdi::RegionOf(rgn);
  if (!r) return false;
  *out = *r;
  return true;
}

// The desktop's area is in screen coordinates; each top-level window takes it in its own
// client coordinates.
void ForEachTopLevel(UINT flags, const gdi::Region* screen_region) {
  const std::vector<HWND> tops = S().top_levels;
  for (HWND t : tops) {
    Window* w = Get(t);
    if (!w) continue;
    if (!screen_region) {
      InvalidateInternal(t, nullptr, flags);
      continue;
    }
    gdi::Region local = *screen_region;
    // Example: a top-level at (100, 50) with its client at (4, 24) takes screen point (110, 80) as
    // client point (6, 6).
    local.Offset(-(w->rect.left + w->client.left), -(w->rect.top + w->client.top));
    InvalidateInternal(t, &local, flags);
  }
}

}  // namespace

BOOL RedrawWindow(HWND hwnd, const RECT* update, HRGN update_rgn, UINT flags) {
  gdi::Region region;
  const gdi::Region* area = nullptr;
  // A region handle wins over a rectangle. Neither means the whole client area.
  if (update_rgn) {
    if (!RegionFromHandle(update_rgn, &region)) return FALSE;
    area = &region;
  } else if (update) {
    region = gdi::Region(*update);
    area = &region;
  }
  if (!hwnd) {
    ForEachTopLevel(flags, area);
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) {
      const std::vector<HWND> tops = S().top_levels;
      // RDW_UPDATENOW paints fully. RDW_ERASENOW alone paints only frames and backgrounds.
      for (HWND t : tops) PaintNow(t, true, !(flags & RDW_UPDATENOW));
    }
    return TRUE;
  }
  if (!Get(hwnd)) return FALSE;
  // Only flags that change pending state go through InvalidateInternal, so a bare update request
  // paints what is already pending.
  if (flags & (RDW_INVALIDATE | RDW_VALIDATE | RDW_NOERASE | RDW_NOINTERNALPAINT)) InvalidateInternal(hwnd, area, flags);
  if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) {
    Window* w = Get(hwnd);
    const bool children =
        w && ((flags & RDW_ALLCHILDREN) || (!(flags & RDW_NOCHILDREN) && !(w->style & WS_CLIPCHILDREN)));
    PaintNow(hwnd, children, !(flags & RDW_UPDATENOW));
  }
  return TRUE;
}

namespace {

// Invalidating or validating with no window named redraws every window, repainting frames and
// backgrounds before returning; the rectangle is in screen coordinates.
constexpr UINT kRedrawEverything = RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ERASENOW | RDW_ALLCHILDREN;

}  // namespace

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
  if (hwnd && !Get(hwnd)) return FALSE;
  // Only an inverted rectangle is skipped. A zero-size one still goes through and touches no area.
  if (rect && (rect->right < rect->left || rect->bottom < rect->top)) return TRUE;  // nothing to do
  if (!hwnd) return RedrawWindow(nullptr, rect, nullptr, kRedrawEverything);
  return RedrawWindow(hwnd, rect, nullptr, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}

BOOL InvalidateRgn(HWND hwnd, HRGN rgn, BOOL erase) {
  if (!Get(hwnd)) return FALSE;
  return RedrawWindow(hwnd, nullptr, rgn, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) {
  // With no window, the same redraw-everything flags as InvalidateRect are used, so every
  // top-level window is invalidated rather than validated.
  if (!hwnd) return RedrawWindow(nullptr, rect, nullptr, kRedrawEverything);
  if (!Get(hwnd)) return FALSE;
  return RedrawWindow(hwnd, rect, nullptr, RDW_VALIDATE);
}

BOOL ValidateRgn(HWND hwnd, HRGN rgn) {
  if (!Get(hwnd)) return FALSE;
  return RedrawWindow(hwnd, nullptr, rgn, RDW_VALIDATE);
}

BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL erase) {
  Window* w = Get(hwnd);
  if (!w) return FALSE;
  const bool any = !w->update.IsEmpty();
  // The bounds are in client coordinates. With no update region the rectangle is zeroed and FALSE
  // returned.
  if (rect) *rect = any ? w->update.Bounds() : RECT{};
  if (erase && any) PaintNow(hwnd, false, true);
  return any ? TRUE : FALSE;
}

int GetUpdateRgn(HWND hwnd, HRGN rgn, BOOL erase) {
  Window* w = Get(hwnd);
  if (!w || !gdi::RegionOf(rgn)) return ERROR;
  HRGN copy = gdi::CreateRegionHandle(w->update);
  CombineRgn(rgn, copy, nullptr, RGN_COPY);
  DeleteObject(copy);
  // The complexity is taken before the erase, so it describes the region as it stood when asked.
  const int complexity = gdi::RegionComplexity(w->update);
  if (erase && !w->update.IsEmpty()) PaintNow(hwnd, false, true);
  return complexity;
}

BOOL UpdateWindow(HWND hwnd) {
  if (!Get(hwnd)) return FALSE;
  PaintNow(hwnd, true, false);
  return TRUE;
}

HDC GetDCEx(HWND hwnd, HRGN clip, DWORD flags) {
  // A screen DC is registered with no owner window, so ReleaseDC hands it to ScreenDCReleased
  // instead of presenting.
  if (!hwnd) {
    HDC dc = CreateScreenDC();
    RegisterWindowDC(dc, nullptr);
    return dc;
  }
  Window* w = Get(hwnd);
  Window* top = TopLevelWindowOf(hwnd);
  if (!w || !top) return nullptr;
  // DCX_WINDOW puts the DC origin at the window's top-left corner and takes in the frame;
  // otherwise both the origin and the clip are the client area's.
  const bool whole = (flags & DCX_WINDOW) != 0;
  if (flags & DCX_USESTYLE) {
    // The style decides the clipping; the flags given for it are set aside.
    flags &= ~(DCX_CLIPCHILDREN | DCX_CLIPSIBLINGS | DCX_PARENTCLIP);
    if (w->style & WS_CLIPSIBLINGS) flags |= DCX_CLIPSIBLINGS;
    if (!whole && (w->style & WS_CLIPCHILDREN)) flags |= DCX_CLIPCHILDREN;
    if (!whole && (w->cls->style & CS_PARENTDC)) flags |= DCX_PARENTCLIP;
  }
  // A parent-clipped DC draws wherever the parent's client area shows, its origin still at
  // the window; the parent's own WS_CLIPCHILDREN does not apply.
  const bool parent_clip = (flags & DCX_PARENTCLIP) && !whole && w->parent && Get(w->parent);
  gdi::Region region =
      parent_clip ? VisibleRegion(w->parent, false, false, (Get(w->parent)->style & WS_CLIPSIBLINGS) != 0)
                  : VisibleRegion(hwnd, whole, (flags & DCX_CLIPCHILDREN) != 0, (flags & DCX_CLIPSIBLINGS) != 0);
  // The visible region came from the parent, so the window's own suppression has to be applied
  // separately here.
  if (parent_clip && PaintSuppressed(hwnd)) region.Clear();
  const POINT origin = OriginInTopLevel(hwnd);
  const POINT dc_origin{origin.x + (whole ? 0 : w->client.left), origin.y + (whole ? 0 : w->client.top)};
  // The clip handle is deleted whenever an intersect or exclude flag asks for it, even when the
  // handle is not a usable region.
  if (clip && (flags & (DCX_INTERSECTRGN | DCX_EXCLUDERGN))) {
    // The extra region is in screen coordinates and becomes ours.
    gdi::Region extra;
    if (RegionFromHandle(clip, &extra)) {
      extra.Offset(-top->rect.left, -top->rect.top);
      region = (flags & DCX_INTERSECTRGN) ? region.Intersect(extra) : region.Subtract(extra);
    }
    DeleteObject(clip);
  }
  if (flags & (DCX_INTERSECTUPDATE | DCX_EXCLUDEUPDATE)) {
    gdi::Region update = w->update;
    // The update region is in client coordinates and is shifted into surface coordinates to match.
    update.Offset(origin.x + w->client.left, origin.y + w->client.top);
    region = (flags & DCX_INTERSECTUPDATE) ? region.Intersect(update) : region.Subtract(update);
    // Intersecting and validating together is what BeginPaint does, without the erase.
    if ((flags & DCX_INTERSECTUPDATE) && (flags & DCX_VALIDATE)) {
      w->update.Clear();
      w->erase_pending = false;
      w->internal_paint = false;
    }
  }
  HDC dc = gdi::CreateSurfaceDC(&top->surface, dc_origin, region);
  RegisterWindowDC(dc, hwnd);
  return dc;
}

HDC GetDC(HWND hwnd) { return GetDCEx(hwnd, nullptr, DCX_USESTYLE); }

HDC GetWindowDC(HWND hwnd) { return GetDCEx(hwnd, nullptr, DCX_WINDOW | DCX_USESTYLE); }

// A DC this code did not register returns 0. Releasing a window DC presents the bounds that were
// drawn before the surface DC goes.
int ReleaseDC(HWND, HDC dc) {
  HWND owner = nullptr;
  if (!UnregisterWindowDC(dc, &owner)) return 0;
  if (owner) PresentDrawn(owner, dc);
  else ScreenDCReleased(dc);
  gdi::ReleaseSurfaceDC(dc);
  return 1;
}

// A pending frame is painted first with WM_NCPAINT. The paint state is then taken and cleared
// before any erase, so messages sent from the erase see none of it. rcPaint holds the update
// bounds in client coordinates, and fErase is TRUE when WM_ERASEBKGND returned zero.
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps) {
  Window* w = Get(hwnd);
  if (!w || !ps) return nullptr;
  *ps = PAINTSTRUCT{};
  w->began_paint = true;
  if (w->frame_pending) {
    w->frame_pending = false;
    if (HasNonClient(*w) && !PaintSuppressed(hwnd)) Send(hwnd, WM_NCPAINT, 1, 0);
    // The WM_NCPAINT handler may have destroyed the window.
    if (!(w = Get(hwnd))) return nullptr;
  }
  // Only the client part of the update region is painted, and the whole update region is then
  // cleared.
  const gdi::Region update = w->update.Intersect(ClientBox(*w));
  const bool erase = w->erase_pending;
  w->update.Clear();
  w->erase_pending = false;
  w->internal_paint = false;

  Window* top = TopLevelWindowOf(hwnd);
  const POINT origin = OriginInTopLevel(hwnd);
  const POINT client_origin{origin.x + w->client.left, origin.y + w->client.top};
  gdi::Region clip = update;
  clip.Offset(client_origin.x, client_origin.y);
  clip = clip.Intersect(VisibleRegion(hwnd, false, (w->style & WS_CLIPCHILDREN) != 0, (w->style & WS_CLIPSIBLINGS) != 0));
  HDC dc = gdi::CreateSurfaceDC(&top->surface, client_origin, clip);
  if (!dc) return nullptr;
  RegisterWindowDC(dc, hwnd);
  ps->hdc = dc;
  ps->rcPaint = update.Bounds();
  if (erase) {
    // An erase that throws never returns the DC to a caller that could end the paint.
    struct ReleaseIfThrown {
      HWND hwnd;
      HDC dc;
      int exceptions = std::uncaught_exceptions();
      ~ReleaseIfThrown() {
        if (std::uncaught_exceptions() > exceptions) ReleaseDC(hwnd, dc);
      }
    } release{hwnd, dc};
    const LRESULT erased = Send(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    ps->fErase = erased ? FALSE : TRUE;
  }
  return dc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
  if (!ps) return FALSE;
  // EndPaint does its work through ReleaseDC: it unregisters the DC and presents what was drawn.
  ReleaseDC(hwnd, ps->hdc);
  return TRUE;
}

// A valid region handle is copied and then deleted, so the caller must not use it again. A handle
// that is not a region returns 0 and is left alone. A null handle removes the shape.
int SetWindowRgn(HWND hwnd, HRGN rgn, BOOL redraw) {
  Window* w = Get(hwnd);
  if (!w) return 0;
  std::optional<gdi::Region> shape;
  if (rgn) {
    gdi::Region r;
    if (!RegionFromHandle(rgn, &r)) return 0;
    shape = std::move(r);
    DeleteObject(rgn);
  }
  const RECT old_rect = w->rect;
  w->region = std::move(shape);
  if (!w->parent) UpdateBackendShape(*w);
  if (redraw && (w->style & WS_VISIBLE)) {
    // A child's old rectangle is repainted in the parent, since area the new shape gives up shows
    // the parent again.
    if (w->parent) InvalidateParentArea(hwnd, old_rect);
    InvalidateInternal(hwnd, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  }
  return 1;
}

int GetWindowRgn(HWND hwnd, HRGN rgn) {
  Window* w = Get(hwnd);
  // ERROR also covers a window with no region set.
  if (!w || !w->region || !gdi::RegionOf(rgn)) return ERROR;
  HRGN copy = gdi::CreateRegionHandle(*w->region);
  CombineRgn(rgn, copy, nullptr, RGN_COPY);
  DeleteObject(copy);
  return gdi::RegionComplexity(*w->region);
}

int GetWindowRgnBox(HWND hwnd, RECT* rect) {
  Window* w = Get(hwnd);
  if (!w || !w->region || !rect) return ERROR;
  *rect = w->region->Bounds();
  return gdi::RegionComplexity(*w->region);
}

BOOL UpdateLayeredWindow(HWND hwnd, HDC, const POINT* dst, const SIZE* size, HDC src, const POINT* src_point, COLORREF,
                         const BLENDFUNCTION* blend, DWORD flags) {
  Window* w = Get(hwnd);
  State& s = S();
  if (!w || w->parent || !(w->ex_style & WS_EX_LAYERED) || !s.display) return FALSE;
  if (size && (size->cx <= 0 || size->cy <= 0)) return FALSE;
  // The window is moved or resized first. SetWindowPos can destroy the window, so it is looked up
  // again.
  if (dst || size) {
    const int x = dst ? dst->x : w->rect.left, y = dst ? dst->y : w->rect.top;
    const int cx = size ? size->cx : w->rect.Width(), cy = size ? size->cy : w->rect.Height();
    if (x != w->rect.left || y != w->rect.top || cx != w->rect.Width() || cy != w->rect.Height()) {
      SetWindowPos(hwnd, nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
      if (!(w = Get(hwnd))) return FALSE;
    }
  }
  const bool per_pixel = (flags & ULW_ALPHA) && blend && (blend->AlphaFormat & AC_SRC_ALPHA);
  if (src) {
    const base::Surface32* pixels = gdi::SurfaceOf(src);
    if (!pixels) return FALSE;
    const POINT sp = src_point ? *src_point : POINT{};
    base::Surface32& out = w->surface;
    out.Fill(base::Bgra{0, 0, 0, 0});
    // Example: a source offset of (10, 0), a 100-pixel-wide surface and a 50-pixel-wide source
    // give x1 = min(100, 40) = 40. Surface columns 0..39 take source columns 10..49, and the rest
    // stay transparent.
    const int x0 = std::max<LONG>(0, -sp.x), y0 = std::max<LONG>(0, -sp.y);
    const int x1 = std::min(out.width(), pixels->width() - int(sp.x));
    const int y1 = std::min(out.height(), pixels->height() - int(sp.y));
    for (int y = y0; y < y1; ++y) {
      const base::Bgra* in = pixels->row(y + sp.y) + sp.x;
      base::Bgra* o = out.row(y);
      if (per_pixel) {
        // Premultiplied in, premultiplied to the screen. A channel above its alpha is not a
        // premultiplied colour: it is shown as the alpha.
        for (int x = x0; x < x1; ++x) {
          const std::uint8_t a = in[x].a;
          // Example: b 200 with alpha 128 is stored as 128.
          o[x] = base::Bgra{std::min(in[x].b, a), std::min(in[x].g, a), std::min(in[x].r, a), a};
        }
      } else {
        // Without per-pixel alpha every pixel is opaque. Constant alpha is left to the display's
        // opacity.
        for (int x = x0; x < x1; ++x) o[x] = base::Bgra{in[x].b, in[x].g, in[x].r, 255};
      }
    }
  }
  w->layered_picture = true;
  w->layered_per_pixel = per_pixel;
  w->layered_alpha = (flags & ULW_ALPHA) && blend ? blend->SourceConstantAlpha : 255;
  w->layered_flags = flags;
  // The picture comes from the caller, so no pending paint may draw over it.
  w->update.Clear();
  w->erase_pending = w->frame_pending = w->internal_paint = false;
  s.display->SetLayered(w->backend, per_pixel);
  s.display->SetOpacity(w->backend, w->layered_alpha);
  w->dirty.Clear();
  s.display->Present(w->backend, w->surface, RECT{0, 0, w->surface.width(), w->surface.height()});
  return TRUE;
}

// Drops any UpdateLayeredWindow picture. Without LWA_ALPHA the opacity is 255. If a picture was
// shown, the window is invalidated so normal painting refills the surface.
BOOL SetLayeredWindowAttributes(HWND hwnd, COLORREF, BYTE alpha, DWORD flags) {
  Window* w = Get(hwnd);
  State& s = S();
  if (!w || w->parent || !(w->ex_style & WS_EX_LAYERED) || !s.display) return FALSE;
  const bool had_picture = w->layered_picture;
  w->layered_picture = w->layered_per_pixel = false;
  w->layered_flags = flags;
  w->layered_alpha = (flags & LWA_ALPHA) ? alpha : 255;
  s.display->SetLayered(w->backend, false);
  s.display->SetOpacity(w->backend, w->layered_alpha);
  if (had_picture) InvalidateInternal(hwnd, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  return TRUE;
}

BOOL GetLayeredWindowAttributes(HWND hwnd, COLORREF* key, BYTE* alpha, DWORD* flags) {
  Window* w = Get(hwnd);
  // Fails while the window shows an UpdateLayeredWindow picture. The colour key is always returned
  // as 0.
  if (!w || !(w->ex_style & WS_EX_LAYERED) || w->layered_picture) return FALSE;
  if (key) *key = 0;
  if (alpha) *alpha = w->layered_alpha;
  if (flags) *flags = w->layered_flags;
  return TRUE;
}
