// Pressing, auto-repeat, dragging, releasing and hot-tracking of the skinned bars.
#include "skin/scroll/scroll_track.h"

#include <algorithm>
#include <memory>

#include "platform/user/scoped.h"
#include "skin/data/engine_messages.h"

namespace skinscroll {
namespace {

// Extends the shared tracking fields with what only the mouse logic needs. There is a single
// instance, so one press and one hover exist at a time across all skinned windows, and each may
// belong to a different window.
struct TrackState : ScrollTracking {
  UINT msg = 0;           // WM_HSCROLL or WM_VSCROLL
  int drag_offset = 0;    // pointer minus thumb start at the press
  int thumb_length = 0;   // at the press
  int thumb_start = 0;    // where the dragged thumb stands
  bool jumped = false;    // a Shift-press moved the thumb: finish as a drag
  RECT bar_rect{};        // the pressed bar, window coordinates, at the press
  RECT hover_rect{};      // the hovered bar, window coordinates
};

// A function-local static, built on first use and shared by every TacScrollWnd. A new press or
// hover in one window replaces another window's.
TrackState& T() {
  static TrackState state;
  return state;
}

// Resets only the fields that say whether a press exists. bar_rect, thumb_start, drag_offset and
// last_pos keep their old values, so they mean something only while a press is held.
void ClearPress(TrackState& t) {
  t.hwnd = nullptr;
  t.bar = -1;
  t.pressed = kPortionNone;
  t.under = kPortionNone;
  t.dragging = false;
  t.jumped = false;
  t.msg = 0;
}

void ClearHover(TrackState& t) {
  t.hover_hwnd = nullptr;
  t.hover_bar = -1;
  t.hover_portion = kPortionNone;
  t.hover_rect = {};
}

// Restores a flag when the scope ends, if the object is still there.
class FlagScope {
 public:
  // Sets the flag at once and remembers its old value. The flag is a member of an object that a
  // sent message may destroy; the destructor sets *alive false, and then the restore is skipped.
  FlagScope(bool& flag, std::shared_ptr<bool> alive) : flag_(flag), old_(flag), alive_(std::move(alive)) { flag_ = true; }
  ~FlagScope() {
    if (*alive_) flag_ = old_;
  }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& flag_;
  bool old_;
  std::shared_ptr<bool> alive_;
};

}  // namespace

const ScrollTracking& CurrentTracking() { return T(); }

// Hover and press are checked apart because they may belong to different windows. Capture is
// released only when this window still holds it.
void ForgetTracking(HWND hwnd) {
  TrackState& t = T();
  if (t.hover_hwnd == hwnd) ClearHover(t);
  if (t.hwnd == hwnd) {
    ClearPress(t);
    if (GetCapture() == hwnd) ReleaseCapture();
  }
}

// The value survives ClearPress, so ComposeBar reads it only while a drag is under way.
int DraggedThumbStart() { return T().thumb_start; }

// Paints at once through a window DC instead of invalidating, so the change shows before the next
// message.
void TacScrollWnd::RepaintBar(int which) {
  if (!IsWindowVisible(hwnd_)) return;
  user::ScopedWindowDC dc = user::ScopedWindowDC::ForWindow(hwnd_);
  if (dc) PaintBar(dc.get(), which);
}

// Sends the before notification, the scroll message and the after notification, in that order.
// Each send may destroy the object or the window, so both are checked after each one.
void TacScrollWnd::SendScroll(UINT msg, int command, int pos) {
  const std::shared_ptr<bool> alive = alive_;
  const HWND hwnd = hwnd_;
  const LRESULT before = SendMessage(hwnd, skindata::SM_ALPHACMD, skindata::AcHi(skindata::AC_BEFORESCROLL),
                                     MAKELPARAM(command, int(msg)));
  if (!*alive || !IsWindow(hwnd)) return;
  // If no handler answered 1 to the before notification, the new thumb position is written to the
  // bar first, without redraw, so the control reads it from its scroll info.
  if (before != 1 && command == SB_THUMBTRACK) {
    SCROLLINFO si;
    si.fMask = SIF_POS;
    si.nPos = pos;
    SetScrollInfo(hwnd, msg == WM_HSCROLL ? SB_HORZ : SB_VERT, &si, FALSE);
  }
  {
    // dont_repaint_ stays true during the scroll message, so OnTimer, WM_NCPAINT and the post-call
    // check in WndProc do not redraw the bars half-way through.
    FlagScope quiet(dont_repaint_, alive);
    // The high word of wparam holds at most 16 bits: a position of 70000 goes out as 65535. When
    // the before notification answered 1, the full position also goes in lparam.
    SendMessage(hwnd, msg, MAKEWPARAM(command, std::clamp(pos, 0, 0xFFFF)), before == 1 ? LPARAM(pos) : 0);
  }
  if (!*alive || !IsWindow(hwnd)) return;
  SendMessage(hwnd, skindata::SM_ALPHACMD, skindata::AcHi(skindata::AC_AFTERSCROLL), MAKELPARAM(command, int(msg)));
}

// Reacts only when the pointer enters a bar that is not already the hover target. Changes of
// portion inside the same bar are picked up by OnHoverTick.
void TacScrollWnd::OnNcMouseMove(LPARAM lparam) {
  TrackState& t = T();
  const POINT p = ScreenToWindow(POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)});
  for (int which : {SB_HORZ, SB_VERT}) {
    const RECT r = BarRect(which);
    if (r.IsEmpty() || !PtInRect(&r, p)) continue;
    // A new window counts as a new bar even when the bar's kind is the same.
    if (t.hover_hwnd == hwnd_ && t.hover_bar == which) return;
    const HWND previous = t.hover_hwnd;
    const int previous_bar = t.hover_bar;
    // Taken before the hover fields change, so the fade starts from the look that is on screen
    // now.
    base::Surface32 from = ShownBar(which);
    t.hover_hwnd = hwnd_;
    t.hover_bar = which;
    t.hover_rect = r;
    t.hover_portion = PortionAt(which, p);
    SetTimer(hwnd_, kHoverTimer, kHoverMs, nullptr);
    // The bar this window hovered before loses its hot look at once. A bar in another window
    // clears itself on that window's next hover tick.
    if (previous == hwnd_ && previous_bar >= 0) RepaintBar(previous_bar);
    StartHoverFade(which, std::move(from), t.hover_portion != kPortionNone);
    return;
  }
}

void TacScrollWnd::OnHoverTick() {
  TrackState& t = T();
  if (t.hover_hwnd != hwnd_) {
    // The pointer went to another window's bar: this window's bars lose their hot look.
    KillTimer(hwnd_, kHoverTimer);
    StopFade();
    RepaintBar(SB_HORZ);
    RepaintBar(SB_VERT);
    return;
  }
  // While this window holds a press, the hover is left as it is. ComposeBar shows no hot look
  // during a press anyway.
  if (t.hwnd == hwnd_ && t.pressed != kPortionNone) return;
  POINT cursor{};
  GetCursorPos(&cursor);
  const POINT p = ScreenToWindow(cursor);
  const int which = t.hover_bar;
  // The pointer must be inside the hovered bar and the window must be the one under the cursor.
  // This way a window lying on top ends the hot look.
  if (PtInRect(&t.hover_rect, p) && WindowFromPoint(cursor) == hwnd_) {
    const int portion = PortionAt(which, p);
    if (portion != t.hover_portion) {
      base::Surface32 from = ShownBar(which);
      t.hover_portion = portion;
      StartHoverFade(which, std::move(from), portion != kPortionNone);
    }
    return;
  }
  KillTimer(hwnd_, kHoverTimer);
  base::Surface32 from = ShownBar(which);
  ClearHover(t);
  StartHoverFade(which, std::move(from), false);
}

// Double-clicks arrive here as well. Shift is passed on, and a Shift-press on the track comes back
// as kTrackJump.
LRESULT TacScrollWnd::OnNcLButtonDown(WPARAM wparam, LPARAM lparam) {
  const int which = wparam == WPARAM(HTHSCROLL) ? SB_HORZ : SB_VERT;
  const POINT p = ScreenToWindow(POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)});
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  const int portion = PortionAt(which, p, shift);
  // Nothing hit: the press ends here, so the platform's own bar tracking never starts.
  if (portion == kPortionNone || !BarActive(which)) return 0;
  TrackState& t = T();
  // Drops any press another window still held. That window's repeat timers kill themselves on
  // their next tick, because t.hwnd no longer names it.
  ClearPress(t);
  // A press shows at once.
  StopFade();
  t.hwnd = hwnd_;
  t.bar = which;
  t.msg = which == SB_HORZ ? WM_HSCROLL : WM_VSCROLL;
  t.pressed = portion;
  // Kept from the press, so drag arithmetic and hit tests use the bar as it stood when the button
  // went down.
  t.bar_rect = BarRect(which);
  // Capture makes mouse moves and the release arrive here even outside the window.
  SetCapture(hwnd_);
  Press(which, portion, p);
  return 0;
}

// For arrows and track pages, the portion value itself goes out as the scroll command. The repeat
// timer starts only if the object survived the send and the press is still this window's.
void TacScrollWnd::Press(int which, int portion, POINT p) {
  TrackState& t = T();
  const std::shared_ptr<bool> alive = alive_;
  const bool vertical = which == SB_VERT;
  const int along = vertical ? p.y - t.bar_rect.top : p.x - t.bar_rect.left;
  switch (portion) {
    case kFirstArrow:
    case kSecondArrow:
    case kTrackBefore:
    case kTrackAfter:
      t.under = portion;
      RepaintBar(which);
      SendScroll(t.msg, portion, 0);
      if (*alive && t.hwnd == hwnd_) SetTimer(hwnd_, kFirstRepeatTimer, kFirstRepeatMs, nullptr);
      break;
    // No message is sent at the press. drag_offset keeps the grab point: with the thumb at 40 and
    // a press at 55 it is 15, so the thumb does not jump under the pointer.
    case kThumb: {
      const ThumbPlace thumb = Thumb(which);
      t.dragging = true;
      t.under = kThumb;
      t.thumb_length = thumb.length;
      t.thumb_start = thumb.start;
      t.drag_offset = along - thumb.start;
      t.last_pos = bars_[std::size_t(which)].info.nPos = GetScrollPos(hwnd_, which);
      RepaintBar(which);
      break;
    }
    // Centres the thumb on the pointer and moves it at once. dragging stays false, so later mouse
    // moves leave the thumb where it landed, and the release ends the press as a drag.
    case kTrackJump: {
      const ThumbPlace thumb = Thumb(which);
      t.jumped = true;
      t.thumb_length = thumb.length;
      t.thumb_start = thumb.start;
      t.drag_offset = thumb.length / 2;
      t.last_pos = GetScrollPos(hwnd_, which);
      TrackThumb(p);
      break;
    }
    default: break;
  }
}

// The thumb start is clamped between the first arrow's end and the last start that still fits
// before the second arrow. With a bar of 200, arrows of 17 and a thumb of 30, the range is
// 17..153, and a pointer at 100 with offset 15 puts the start at 85. A thumb longer than the track
// pins last_start to a. DragPosition turns the offset inside the track into a scroll position,
// using the live info or the cached info if reading fails. A message goes out only when that
// position changes.
void TacScrollWnd::TrackThumb(POINT p) {
  TrackState& t = T();
  const bool vertical = t.bar == SB_VERT;
  const RECT& r = t.bar_rect;
  const int length = vertical ? r.Height() : r.Width();
  const int a = ArrowLength();
  const int along = vertical ? p.y - r.top : p.x - r.left;
  const int last_start = std::max(a, length - a - t.thumb_length);
  t.thumb_start = std::clamp(along - t.drag_offset, a, last_start);
  const SCROLLINFO& si = bars_[std::size_t(t.bar)].info;
  SCROLLINFO now;
  now.fMask = SIF_ALL;
  if (!GetScrollInfo(hwnd_, t.bar, &now)) now = si;
  const int pos = DragPosition(now, t.thumb_start - a, length - 2 * a, t.thumb_length);
  if (t.dragging) RepaintBar(t.bar);
  if (pos == t.last_pos) return;
  t.last_pos = pos;
  const std::shared_ptr<bool> alive = alive_;
  SendScroll(t.msg, SB_THUMBTRACK, pos);
  // After a jump the thumb is drawn only once the control has taken the new position, because
  // Thumb reads the live scroll info.
  if (*alive && t.jumped && t.hwnd == hwnd_) RepaintBar(t.bar);
}

// Returns true whenever this window holds a press, so WndProc keeps the move from the control.
// Client coordinates go through screen to window coordinates so they match bar_rect.
bool TacScrollWnd::OnMouseMove(POINT client) {
  TrackState& t = T();
  if (t.hwnd != hwnd_ || t.pressed == kPortionNone) return false;
  POINT screen = client;
  ClientToScreen(hwnd_, &screen);
  const POINT p = ScreenToWindow(screen);
  if (t.dragging) {
    TrackThumb(p);
    return true;
  }
  if (t.jumped) return true;
  // Portions are measured against the current thumb, so a track page stops matching once the thumb
  // reaches the pointer. under then becomes kPortionNone and the repeat sends nothing.
  const int now = PortionAt(t.bar, p);
  const int under = now == t.pressed ? t.pressed : kPortionNone;
  if (under != t.under) {
    t.under = under;
    RepaintBar(t.bar);
  }
  return true;
}

LRESULT TacScrollWnd::OnTimer(WPARAM id, LPARAM) {
  TrackState& t = T();
  const std::shared_ptr<bool> alive = alive_;
  if (id == kHoverTimer) {
    OnHoverTick();
    return 0;
  }
  // Repeat timers serve only presses from kFirstArrow to kTrackAfter. Any other state kills the
  // timer that fired.
  if (t.hwnd != hwnd_ || t.pressed < kFirstArrow || t.pressed > kTrackAfter) {
    KillTimer(hwnd_, id);
    return 0;
  }
  // The first tick switches, once, from the initial delay to the steady repeat period.
  if (id == kFirstRepeatTimer) {
    KillTimer(hwnd_, kFirstRepeatTimer);
    SetTimer(hwnd_, kRepeatTimer, kRepeatMs, nullptr);
  }
  POINT cursor{};
  GetCursorPos(&cursor);
  POINT client = cursor;
  ScreenToClient(hwnd_, &client);
  // Refreshes under from the cursor, because the thumb may have moved under a pointer that did not
  // move.
  OnMouseMove(client);
  if (t.hwnd == hwnd_ && t.under == t.pressed) SendScroll(t.msg, t.pressed, 0);
  if (*alive && attached_ && !dont_repaint_) UpdateScrolls(true);
  return 0;
}

bool TacScrollWnd::OnLButtonUp() {
  const TrackState& t = T();
  if (t.hwnd != hwnd_ || t.pressed == kPortionNone) return false;
  // When keep_capture_ is set, capture stays with the control.
  EndTracking(!keep_capture_);
  return true;
}

void TacScrollWnd::EndTracking(bool release_capture) {
  TrackState& t = T();
  if (t.hwnd != hwnd_ || t.pressed == kPortionNone) return;
  // The state is copied and then cleared first, so messages that arrive during the capture release
  // or the sends find no press.
  const TrackState s = t;
  ClearPress(t);
  KillTimer(hwnd_, kFirstRepeatTimer);
  KillTimer(hwnd_, kRepeatTimer);
  const std::shared_ptr<bool> alive = alive_;
  if (release_capture && GetCapture() == hwnd_) ReleaseCapture();
  if (!*alive || !attached_) return;
  // A drag or a jump finishes with the last position sent during it. Arrow and page presses finish
  // with SB_ENDSCROLL alone.
  if (s.dragging || s.jumped) {
    SendScroll(s.msg, SB_THUMBPOSITION, s.last_pos);
    if (!*alive) return;
    SendScroll(s.msg, SB_ENDSCROLL, s.last_pos);
  } else {
    SendScroll(s.msg, SB_ENDSCROLL, 0);
  }
  if (*alive && attached_) UpdateScrolls(true);
}

}  // namespace skinscroll
