// SetWindowPos, ShowWindow and the geometry queries.
#include <algorithm>

#include "platform/user/input.h"
#include "platform/user/internal.h"
#include "platform/user/message.h"
#include "platform/user/paint.h"
#include "platform/user/window.h"
#include "platform/user/window_state.h"

namespace user::internal {

void SyncBackendVisibility(Window& w) {
  State& s = S();
  if (!w.backend || !s.display) return;
  // A minimised window stays mapped: the window manager shows it as an icon.
  // Redraw switched off takes WS_VISIBLE away, not the window off the screen.
  s.display->SetVisible(w.backend, (w.style & WS_VISIBLE) != 0 || w.redraw_off);
}

// Win32 keeps owned windows above their owner; the engine also puts a form's shadow, a window
// the form owns, directly below it, and it must stay there when the form is restacked.
void RestackWithOwned(HWND hwnd, HWND insert_after) {
  std::vector<HWND>& list = S().top_levels;
  const auto owned_by = [hwnd](HWND h) {
    const Window* o = Get(h);
    return o && o->owner == hwnd;
  };
  std::vector<HWND> below, above;  // each top first
  auto it = std::find(list.begin(), list.end(), hwnd);
  if (it != list.end()) {
    for (auto b = it + 1; b != list.end() && owned_by(*b) && *b != insert_after; ++b) below.push_back(*b);
  }
  for (HWND h : list)
    if (owned_by(h) && std::find(below.begin(), below.end(), h) == below.end() && h != insert_after) above.push_back(h);
  LinkIntoZOrder(hwnd, insert_after);
  // Bottom-most first, each directly above the one placed before it.
  HWND anchor = hwnd;
  for (auto a = above.rbegin(); a != above.rend(); ++a) {
    std::erase(list, *a);
    const auto at = std::find(list.begin(), list.end(), anchor);
    LinkIntoZOrder(*a, at == list.begin() || at == list.end() ? HWND_TOP : *(at - 1));
    anchor = *a;
  }
  HWND after = hwnd;
  for (HWND b : below) {
    LinkIntoZOrder(b, after);
    after = b;
  }
  SyncBackendStacking();
}

namespace {

bool IsSpecialInsertAfter(HWND h) {
  return h == HWND_TOP || h == HWND_BOTTOM || h == HWND_TOPMOST || h == HWND_NOTOPMOST;
}

// The pixels of a child window (children included) that are valid where it stands: what
// shows of it, less what waits to be painted. Surface coordinates.
gdi::Region ValidPixels(HWND hwnd) {
  Window* w = Get(hwnd);
  if (!w) return {};
  gdi::Region valid = VisibleRegion(hwnd, true, false, true);
  gdi::Region update = w->update;
  const POINT o = OriginInTopLevel(hwnd);
  update.Offset(o.x + w->client.left, o.y + w->client.top);
  return valid.Subtract(update);
}

// A child moved without changing size keeps its valid pixels, as Win32 copies them: they are
// moved in the surface, and only what they do not cover becomes the window's update region.
// Returns false when nothing could be kept.
bool CarryPixels(HWND hwnd, const gdi::Region& old_valid, POINT shift) {
  Window* w = Get(hwnd);
  Window* top = TopLevelWindowOf(hwnd);
  if (!w || !top || old_valid.IsEmpty()) return false;
  gdi::Region moved = old_valid;
  moved.Offset(shift.x, shift.y);
  const gdi::Region now_visible = VisibleRegion(hwnd, true, false, true);
  gdi::Region carried = moved.Intersect(now_visible);
  // Where a parent that paints over its children is yet to paint, the child paints after it.
  if (Window* p = Get(w->parent); p && !(p->style & WS_CLIPCHILDREN) && !p->update.IsEmpty()) {
    gdi::Region pending = p->update;
    const POINT po = OriginInTopLevel(w->parent);
    pending.Offset(po.x + p->client.left, po.y + p->client.top);
    carried = carried.Subtract(pending);
  }
  if (carried.IsEmpty()) return false;
  // Through a copy: source and destination may overlap.
  const RECT from = old_valid.Bounds();
  base::Surface32 saved(from.Width(), from.Height());
  for (LONG y = from.top; y < from.bottom; ++y)
    std::copy(top->surface.row(y) + from.left, top->surface.row(y) + from.right, saved.row(y - from.top));
  for (const RECT& r : carried.Rects()) {
    for (LONG y = r.top; y < r.bottom; ++y) {
      const base::Bgra* src = saved.row(y - shift.y - from.top) + (r.left - shift.x - from.left);
      std::copy(src, src + r.Width(), top->surface.row(y) + r.left);
    }
  }
  NoteDrawn(hwnd, carried.Bounds());
  // The rest of the window, frame included, is painted anew.
  gdi::Region rest = now_visible.Subtract(carried);
  if (!rest.IsEmpty()) {
    const POINT o = OriginInTopLevel(hwnd);
    rest.Offset(-(o.x + w->client.left), -(o.y + w->client.top));  // client coordinates
    HRGN rgn = gdi::CreateRegionHandle(rest);
    RedrawWindow(hwnd, nullptr, rgn, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    DeleteObject(rgn);
  }
  return true;
}

}  // namespace
}  // namespace user::internal

using namespace user::internal;

BOOL SetWindowPos(HWND hwnd, HWND insert_after, int x, int y, int cx, int cy, UINT flags) {
  Window* w = Get(hwnd);
  if (!w) return FALSE;
  State& s = S();
  if (!(flags & SWP_NOZORDER)) {
    if (insert_after == hwnd) flags |= SWP_NOZORDER;
    else if (!IsSpecialInsertAfter(insert_after) && !Get(insert_after)) return FALSE;
  }
  const bool was_visible = (w->style & WS_VISIBLE) != 0;
  if (w->message_only) flags &= ~SWP_SHOWWINDOW;  // never shown
  if ((flags & SWP_SHOWWINDOW) && was_visible) flags &= ~SWP_SHOWWINDOW;
  if ((flags & SWP_HIDEWINDOW) && !was_visible) flags &= ~SWP_HIDEWINDOW;

  WINDOWPOS wp;
  wp.hwnd = hwnd;
  wp.hwndInsertAfter = insert_after;
  wp.x = (flags & SWP_NOMOVE) ? w->rect.left : x;
  wp.y = (flags & SWP_NOMOVE) ? w->rect.top : y;
  wp.cx = (flags & SWP_NOSIZE) ? w->rect.Width() : cx;
  wp.cy = (flags & SWP_NOSIZE) ? w->rect.Height() : cy;
  wp.flags = flags;
  if (!(flags & SWP_NOSENDCHANGING)) {
    Send(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));
    if (!(w = Get(hwnd))) return FALSE;
    // Win32 asks a sizeable window for its limits whenever it is sized and holds the new
    // size to them (a minimised window only to the maximum).
    if (!(wp.flags & SWP_NOSIZE) && AsksSizeLimits(w->style)) {
      const MINMAXINFO mmi = QueryMinMaxInfo(hwnd);
      if (!(w = Get(hwnd))) return FALSE;
      const POINT most = ImposedMaxTrackSize(mmi);
      wp.cx = std::min<int>(wp.cx, most.x);
      wp.cy = std::min<int>(wp.cy, most.y);
      if (!(w->style & WS_MINIMIZE)) {
        wp.cx = std::max<int>(wp.cx, mmi.ptMinTrackSize.x);
        wp.cy = std::max<int>(wp.cy, mmi.ptMinTrackSize.y);
      }
    }
  }
  flags = wp.flags;
  wp.cx = std::clamp(wp.cx, 0, base::Surface32::kMaxSide);
  wp.cy = std::clamp(wp.cy, 0, base::Surface32::kMaxSide);
  wp.x = std::clamp(wp.x, -base::Surface32::kMaxSide, base::Surface32::kMaxSide);
  wp.y = std::clamp(wp.y, -base::Surface32::kMaxSide, base::Surface32::kMaxSide);

  const RECT old_rect = w->rect;
  const RECT old_client = w->client;
  const RECT new_rect{wp.x, wp.y, wp.x + wp.cx, wp.y + wp.cy};
  const bool resized = new_rect.Width() != old_rect.Width() || new_rect.Height() != old_rect.Height();
  const bool moved = new_rect.left != old_rect.left || new_rect.top != old_rect.top;
  // A plain move of a shown child keeps its pixels unless told not to.
  const bool carry = w->parent && moved && !resized && was_visible &&
                     !(flags & (SWP_NOCOPYBITS | SWP_NOREDRAW | SWP_HIDEWINDOW | SWP_FRAMECHANGED)) &&
                     (flags & SWP_NOZORDER);
  const gdi::Region old_valid = carry ? ValidPixels(hwnd) : gdi::Region();
  RECT new_client = old_client;
  if (resized || (flags & SWP_FRAMECHANGED)) {
    new_client = CalcClientBySending(hwnd, new_rect);
    if (!(w = Get(hwnd))) return FALSE;
  }
  w->rect = new_rect;
  w->client = new_client;

  bool restacked = false;
  if (!(flags & SWP_NOZORDER)) {
    if (!w->parent && (insert_after == HWND_TOPMOST || insert_after == HWND_NOTOPMOST)) {
      const bool topmost = insert_after == HWND_TOPMOST;
      if (topmost) w->ex_style |= WS_EX_TOPMOST;
      else w->ex_style &= ~WS_EX_TOPMOST;
      if (w->backend) s.display->SetTopmost(w->backend, topmost);
    }
    if (!w->parent && !w->message_only) RestackWithOwned(hwnd, insert_after);
    else LinkIntoZOrder(hwnd, insert_after);
    restacked = true;
  }
  if (flags & SWP_SHOWWINDOW) w->style |= WS_VISIBLE;
  if (flags & SWP_HIDEWINDOW) w->style &= ~WS_VISIBLE;

  if (!w->parent) {
    if ((moved || resized) && w->backend) s.display->SetBounds(w->backend, w->rect);
    if (resized && !w->message_only) ResizeSurface(*w);
    SyncBackendVisibility(*w);
  }

  const bool now_visible = (w->style & WS_VISIBLE) != 0;
  const bool client_changed = new_client.Width() != old_client.Width() || new_client.Height() != old_client.Height() ||
                              new_client.left != old_client.left || new_client.top != old_client.top;
  if (!(flags & SWP_NOREDRAW) && carry && now_visible &&
      CarryPixels(hwnd, old_valid, POINT{new_rect.left - old_rect.left, new_rect.top - old_rect.top})) {
    // The parent repaints only what the window uncovered.
    const gdi::Region uncovered = gdi::Region(old_rect).Subtract(gdi::Region(new_rect));
    if (!uncovered.IsEmpty()) InvalidateInternal(w->parent, &uncovered, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    if (!(w = Get(hwnd))) return FALSE;
  } else if (!(flags & SWP_NOREDRAW)) {
    if (w->parent && was_visible && (moved || resized || !now_visible || restacked))
      InvalidateParentArea(hwnd, old_rect);
    if (now_visible) {
      if (!was_visible || resized || (w->parent && (moved || restacked)) || (!w->parent && resized)) {
        InvalidateInternal(hwnd, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
      } else if (flags & SWP_FRAMECHANGED) {
        if (client_changed) {
          InvalidateInternal(hwnd, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
        } else if (!(w->client == RECT{0, 0, w->rect.Width(), w->rect.Height()})) {
          w->frame_pending = true;  // only the frame: the client's update region stays as it was
        }
      }
    }
  }

  // As on Win32, a top-level window shown or placed without SWP_NOACTIVATE is activated (and
  // given the focus) before the change is reported by WM_WINDOWPOSCHANGED.
  if (!w->parent && !(flags & (SWP_NOACTIVATE | SWP_HIDEWINDOW)) && (w->style & WS_VISIBLE) &&
      !(w->style & (WS_MINIMIZE | WS_DISABLED)) && !(w->ex_style & WS_EX_NOACTIVATE)) {
    ActivateWindow(hwnd, false, false);
    if (!(w = Get(hwnd))) return TRUE;
  }

  wp.flags = flags;
  // A state change reports the new state in WM_SIZE even when the size stays.
  const bool state_changed = (flags & kSwpStateChanged) != 0;
  if (!client_changed && !resized && !state_changed) wp.flags |= SWP_NOCLIENTSIZE;
  if (!moved && new_client.left == old_client.left && new_client.top == old_client.top) wp.flags |= SWP_NOCLIENTMOVE;
  if (new_client.Width() == old_client.Width() && new_client.Height() == old_client.Height() && !state_changed)
    wp.flags |= SWP_NOCLIENTSIZE;
  Send(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&wp));
  if (!(w = Get(hwnd))) return TRUE;

  // Hiding: the focus goes to the parent once the window is hidden, as Windows does, hidden
  // or not the parent; a top-level window's focus leaves with the activation below.
  if ((flags & SWP_HIDEWINDOW) && w->parent && s.focus && InSubtree(hwnd, s.focus)) {
    SetFocus(w->parent);
    if (!(w = Get(hwnd))) return TRUE;
  }

  // Hiding hands the activation on after the change is reported.
  if (!w->parent && (flags & SWP_HIDEWINDOW) && s.active == hwnd) WindowGone(hwnd);
  return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  return SetWindowPos(hwnd, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL ShowWindow(HWND hwnd, int cmd) {
  Window* w = Get(hwnd);
  if (!w || w->message_only) return FALSE;
  State& s = S();
  const bool was_visible = (w->style & WS_VISIBLE) != 0;
  const bool top = w->parent == nullptr;
  UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER;
  bool show = true;
  bool activate = true;
  enum class Placement { kKeep, kNormal, kMaximized, kMinimized } placement = Placement::kKeep;
  switch (cmd) {
    case SW_HIDE: show = false; activate = false; break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
    case SW_SHOWDEFAULT: placement = Placement::kNormal; break;
    case SW_SHOW: break;
    case SW_SHOWNA: activate = false; break;
    case SW_SHOWNOACTIVATE: activate = false; placement = Placement::kNormal; break;
    case SW_SHOWMAXIMIZED: placement = Placement::kMaximized; break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
    case SW_FORCEMINIMIZE: placement = Placement::kMinimized; activate = false; break;
    default: return FALSE;
  }
  if (!show && !was_visible) {
    // Hiding a window whose redraw is off takes it off the screen, where it had stayed.
    if (w->redraw_off) {
      w->redraw_off = false;
      SyncBackendVisibility(*w);
    }
    return FALSE;
  }
  if (show && !was_visible) {
    Send(hwnd, WM_SHOWWINDOW, TRUE, 0);
  } else if (!show) {
    Send(hwnd, WM_SHOWWINDOW, FALSE, 0);
  }
  if (!(w = Get(hwnd))) return was_visible;

  const bool minimized = (w->style & WS_MINIMIZE) != 0, maximized = (w->style & WS_MAXIMIZE) != 0;
  RECT target = w->rect;
  bool state_changed = false;
  // Restoring a window minimised from the maximised state maximises it again.
  if (placement == Placement::kNormal && minimized && w->restore_maximized) placement = Placement::kMaximized;
  if (placement == Placement::kNormal && (minimized || maximized)) {
    if (maximized) target = w->normal_rect;
    w->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
    w->restore_maximized = false;
    state_changed = true;
  } else if (placement == Placement::kMaximized && !maximized) {
    if (!minimized) w->normal_rect = w->rect;
    const MINMAXINFO mmi = QueryMinMaxInfo(hwnd);
    if (!(w = Get(hwnd))) return was_visible;
    target = RECT{mmi.ptMaxPosition.x, mmi.ptMaxPosition.y, mmi.ptMaxPosition.x + mmi.ptMaxSize.x,
                  mmi.ptMaxPosition.y + mmi.ptMaxSize.y};
    w->style = (w->style & ~WS_MINIMIZE) | WS_MAXIMIZE;
    w->restore_maximized = false;
    state_changed = true;
  } else if (placement == Placement::kMinimized && !minimized) {
    if (!maximized) w->normal_rect = w->rect;
    w->restore_maximized = maximized;
    w->style = (w->style & ~WS_MAXIMIZE) | WS_MINIMIZE;
    state_changed = true;
  }
  if (state_changed) {
    flags |= SWP_FRAMECHANGED | kSwpStateChanged;
    if (!(w->style & WS_MINIMIZE)) flags &= ~(SWP_NOMOVE | SWP_NOSIZE);
  }
  // Already in the asked state: Windows sends nothing, activates nothing, moves nothing.
  if (show && was_visible && !state_changed && cmd != SW_SHOWNA) return was_visible;
  // Under a hidden parent only the style changes: no position messages, nothing to paint yet.
  if (!top && !state_changed && !IsShown(w->parent)) {
    if (show) {
      w->style |= WS_VISIBLE;
    } else {
      w->style &= ~WS_VISIBLE;
      if (s.focus && InSubtree(hwnd, s.focus)) SetFocus(w->parent);
    }
    return was_visible;
  }
  if (show) flags |= SWP_SHOWWINDOW;
  else flags |= SWP_HIDEWINDOW;
  // A child is never activated by showing; Win32 says so in the flags it reports.
  if (!activate || (!top && !state_changed)) flags |= SWP_NOACTIVATE;
  SetWindowPos(hwnd, nullptr, target.left, target.top, target.Width(), target.Height(), flags);
  if (!(w = Get(hwnd))) return was_visible;
  if (!state_changed) return was_visible;
  if (top && w->backend && s.display) s.display->SetWindowState(w->backend, StateOf(*w));
  if (w->style & WS_MINIMIZE) {
    if (s.active == hwnd) WindowGone(hwnd);
  } else if (minimized && Get(hwnd)) {
    InvalidateInternal(hwnd, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  }
  return was_visible;
}

BOOL IsWindowVisible(HWND hwnd) { return IsShown(hwnd) ? TRUE : FALSE; }

BOOL IsIconic(HWND hwnd) {
  Window* w = Get(hwnd);
  return w && (w->style & WS_MINIMIZE) ? TRUE : FALSE;
}

BOOL IsZoomed(HWND hwnd) {
  Window* w = Get(hwnd);
  return w && (w->style & WS_MAXIMIZE) ? TRUE : FALSE;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
  Window* w = Get(hwnd);
  if (!w) return FALSE;
  // Win32's order: disabling first cancels any mode the window is in (its default answer
  // releases its capture), even when it is disabled already; a window that had the focus itself
  // loses it. The focus of a child stays: disabling a parent only keeps it from being given again.
  if (!enable) {
    Send(hwnd, WM_CANCELMODE, 0, 0);
    if (!(w = Get(hwnd))) return FALSE;
  }
  const BOOL was_disabled = (w->style & WS_DISABLED) ? TRUE : FALSE;
  if (bool(enable) == !was_disabled) return was_disabled;
  if (enable) {
    w->style &= ~WS_DISABLED;
  } else {
    w->style |= WS_DISABLED;
    if (S().focus == hwnd) SetFocus(nullptr);
    if (!Get(hwnd)) return was_disabled;
    // Its children are disabled with it: a capture one of them holds would keep feeding it input.
    if (S().capture && InSubtree(hwnd, S().capture)) ReleaseCapture();
    if (!Get(hwnd)) return was_disabled;
  }
  Send(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
  return was_disabled;
}

BOOL IsWindowEnabled(HWND hwnd) {
  Window* w = Get(hwnd);
  return w && !(w->style & WS_DISABLED) ? TRUE : FALSE;
}

BOOL BringWindowToTop(HWND hwnd) { return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

BOOL GetWindowRect(HWND hwnd, RECT* rect) {
  if (!Get(hwnd) || !rect) return FALSE;
  *rect = ScreenWindowRect(hwnd);
  return TRUE;
}

BOOL GetClientRect(HWND hwnd, RECT* rect) {
  Window* w = Get(hwnd);
  if (!w || !rect) return FALSE;
  *rect = RECT{0, 0, w->client.Width(), w->client.Height()};
  return TRUE;
}

namespace {

POINT ClientOriginOnScreen(HWND hwnd) {
  const POINT o = ScreenOrigin(hwnd);
  Window* w = Get(hwnd);
  return POINT{o.x + w->client.left, o.y + w->client.top};
}

}  // namespace

BOOL ClientToScreen(HWND hwnd, POINT* point) {
  if (!Get(hwnd) || !point) return FALSE;
  const POINT o = ClientOriginOnScreen(hwnd);
  point->x += o.x;
  point->y += o.y;
  return TRUE;
}

BOOL ScreenToClient(HWND hwnd, POINT* point) {
  if (!Get(hwnd) || !point) return FALSE;
  const POINT o = ClientOriginOnScreen(hwnd);
  point->x -= o.x;
  point->y -= o.y;
  return TRUE;
}

int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count) {
  if ((from && !Get(from)) || (to && !Get(to))) return 0;
  const POINT a = from ? ClientOriginOnScreen(from) : POINT{};
  const POINT b = to ? ClientOriginOnScreen(to) : POINT{};
  const int dx = a.x - b.x, dy = a.y - b.y;
  if (points) {
    for (UINT i = 0; i < count; ++i) {
      points[i].x += dx;
      points[i].y += dy;
    }
  }
  return int(MAKELPARAM(dx, dy));
}

BOOL SetRect(RECT* r, int left, int top, int right, int bottom) {
  if (!r) return FALSE;
  *r = RECT{left, top, right, bottom};
  return TRUE;
}
BOOL SetRectEmpty(RECT* r) { return SetRect(r, 0, 0, 0, 0); }
BOOL IsRectEmpty(const RECT* r) { return !r || r->IsEmpty() ? TRUE : FALSE; }
BOOL PtInRect(const RECT* r, POINT p) {
  return r && p.x >= r->left && p.x < r->right && p.y >= r->top && p.y < r->bottom ? TRUE : FALSE;
}
BOOL OffsetRect(RECT* r, int dx, int dy) {
  if (!r) return FALSE;
  r->left += dx;
  r->right += dx;
  r->top += dy;
  r->bottom += dy;
  return TRUE;
}
BOOL InflateRect(RECT* r, int dx, int dy) {
  if (!r) return FALSE;
  r->left -= dx;
  r->right += dx;
  r->top -= dy;
  r->bottom += dy;
  return TRUE;
}
BOOL IntersectRect(RECT* dest, const RECT* a, const RECT* b) {
  if (!dest) return FALSE;
  if (!a || !b) {
    *dest = RECT{};
    return FALSE;
  }
  RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right), std::min(a->bottom, b->bottom)};
  if (r.IsEmpty()) {
    *dest = RECT{};
    return FALSE;
  }
  *dest = r;
  return TRUE;
}
BOOL UnionRect(RECT* dest, const RECT* a, const RECT* b) {
  if (!dest || !a || !b) return FALSE;
  if (a->IsEmpty()) *dest = *b;
  else if (b->IsEmpty()) *dest = *a;
  else *dest = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right), std::max(a->bottom, b->bottom)};
  return dest->IsEmpty() ? FALSE : TRUE;
}
BOOL EqualRect(const RECT* a, const RECT* b) { return a && b && *a == *b ? TRUE : FALSE; }
BOOL CopyRect(RECT* dest, const RECT* src) {
  if (!dest || !src) return FALSE;
  *dest = *src;
  return TRUE;
}

int MulDiv(int number, int numerator, int denominator) {
  if (denominator == 0) return -1;
  const std::int64_t product = std::int64_t(number) * numerator;
  // Rounded half away from zero.
  const std::int64_t half = std::abs(std::int64_t(denominator)) / 2;
  const bool negative = (product < 0) != (denominator < 0);
  const std::int64_t magnitude = (std::abs(product) + half) / std::abs(std::int64_t(denominator));
  const std::int64_t result = negative ? -magnitude : magnitude;
  if (result > INT32_MAX || result < INT32_MIN) return -1;
  return int(result);
}
