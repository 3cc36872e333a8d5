// Mouse tracking of the default scroll bars. Instead of a modal loop, the tracked bar holds
// the capture and takes the pointer events itself until the button is released, so the
// window's own procedure never sees the drag and a test can hold a button across virtual
// time. The repeat timer carries its own procedure, so it never reaches the window either.
#include <algorithm>
#include <optional>

#include "platform/user/input.h"
#include "platform/user/message.h"
#include "platform/user/metrics.h"
#include "platform/user/nonclient_scrollbar.h"
#include "platform/user/scroll.h"
#include "platform/user/window.h"
#include "platform/user/session.h"

namespace user::internal {
namespace {

constexpr UINT_PTR kRepeatTimer = 0x5C801BA5;

struct Track {
  ScrollBarTrackView view;
  POINT last{};            // pointer in window coordinates
  int click_offset = 0;    // thumb: pointer along the axis minus the thumb start at the press
  int value = 0;           // thumb: the position the dragged thumb stands for
  bool repeating = false;  // the first delay is over
};

std::optional<Track>& Current() { return user::SessionRecord<std::optional<Track>>(); }

UINT ScrollMessage(int bar) { return bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL; }

WORD CommandOf(ScrollPart part) {
  switch (part) {
    case ScrollPart::kLineUp: return SB_LINEUP;
    case ScrollPart::kLineDown: return SB_LINEDOWN;
    case ScrollPart::kPageUp: return SB_PAGEUP;
    case ScrollPart::kPageDown: return SB_PAGEDOWN;
    default: return SB_ENDSCROLL;
  }
}

POINT WindowPoint(HWND hwnd, POINT screen) {
  const RECT wr = ScreenWindowRect(hwnd);
  return POINT{screen.x - wr.left, screen.y - wr.top};
}

int Along(const ScrollBarLayout& l, POINT p) { return l.vertical ? p.y - l.bar.top : p.x - l.bar.left; }

void SendCommand(HWND hwnd, int bar, WORD code, int pos = 0) {
  Send(hwnd, ScrollMessage(bar), MAKEWPARAM(code, WORD(pos)), 0);
}

// The window still holds the capture and exists; otherwise the track is dropped.
bool StillTracking() {
  std::optional<Track>& t = Current();
  if (!t) return false;
  if (Get(t->view.hwnd) && GetCapture() == t->view.hwnd) return true;
  const HWND hwnd = t->view.hwnd;
  t.reset();
  if (Get(hwnd)) {
    KillTimer(hwnd, kRepeatTimer);
    if (Window* w = Get(hwnd)) w->scroll[SB_VERT].track_pos = w->scroll[SB_VERT].pos;
    if (Window* w = Get(hwnd)) w->scroll[SB_HORZ].track_pos = w->scroll[SB_HORZ].pos;
    RepaintScrollBars(hwnd);
  }
  return false;
}

// Arrows and pages act while the pointer is over the pressed part, judged against the
// bar as it stands now (a page press stops once the thumb reaches the pointer).
void RepeatIfOver() {
  Track& t = *Current();
  Window* w = Get(t.view.hwnd);
  if (!w) return;
  const bool over = HitScrollPart(LayoutScrollBar(*w, t.view.bar), t.last) == t.view.part;
  if (over != t.view.pressed_look) {
    t.view.pressed_look = over;
    RepaintScrollBars(t.view.hwnd);
  }
  if (over) SendCommand(t.view.hwnd, t.view.bar, CommandOf(t.view.part));
}

void RepeatTimerProc(HWND hwnd, UINT, UINT_PTR, DWORD) {
  if (!StillTracking() || Current()->view.hwnd != hwnd) {
    KillTimer(hwnd, kRepeatTimer);
    return;
  }
  Track& t = *Current();
  if (!t.repeating) {
    t.repeating = true;
    SetTimer(hwnd, kRepeatTimer, kScrollRepeatMs, RepeatTimerProc);
  }
  RepeatIfOver();
}

void DragThumb(POINT p) {
  Track& t = *Current();
  Window* w = Get(t.view.hwnd);
  if (!w) return;
  const ScrollBarLayout l = LayoutScrollBar(*w, t.view.bar);
  if (l.thumb_size <= 0) return;
  const int start = std::clamp(Along(l, p) - t.click_offset, l.arrow, l.length - l.arrow - l.thumb_size);
  if (start != t.view.thumb_pos) {
    t.view.thumb_pos = start;
    RepaintScrollBars(t.view.hwnd);
  }
  const int metric = GetSystemMetrics(l.vertical ? SM_CYVSCROLL : SM_CXHSCROLL);
  const int value = ThumbValue(w->scroll[t.view.bar], l.length, metric, start);
  if (value == t.value) return;
  t.value = value;
  w->scroll[t.view.bar].track_pos = value;
  SendCommand(t.view.hwnd, t.view.bar, SB_THUMBTRACK, value);
}

void Release() {
  const Track t = *Current();
  Current().reset();
  const HWND hwnd = t.view.hwnd;
  KillTimer(hwnd, kRepeatTimer);
  if (t.view.part == ScrollPart::kThumb) SendCommand(hwnd, t.view.bar, SB_THUMBPOSITION, t.value);
  if (Window* w = Get(hwnd)) w->scroll[t.view.bar].track_pos = w->scroll[t.view.bar].pos;
  if (GetCapture() == hwnd) ReleaseCapture();
  if (Get(hwnd)) SendCommand(hwnd, t.view.bar, SB_ENDSCROLL);
  RepaintScrollBars(hwnd);
}

}  // namespace

bool ScrollBarTrackActive() { return StillTracking(); }

const ScrollBarTrackView* CurrentScrollBarTrack() {
  const std::optional<Track>& t = Current();
  return t ? &t->view : nullptr;
}

void BeginScrollBarTrack(HWND hwnd, int bar, POINT screen) {
  Window* w = Get(hwnd);
  if (!w || (bar != SB_VERT && bar != SB_HORZ) || Current()) return;
  const ScrollBarLayout l = LayoutScrollBar(*w, bar);
  if (!l.enabled) return;
  const POINT p = WindowPoint(hwnd, screen);
  const ScrollPart part = HitScrollPart(l, p);
  const UINT off = w->scroll[bar].disabled_arrows;
  if (part == ScrollPart::kNone || (part == ScrollPart::kLineUp && (off & ESB_DISABLE_UP)) ||
      (part == ScrollPart::kLineDown && (off & ESB_DISABLE_DOWN)))
    return;
  SetCapture(hwnd);
  if (!(w = Get(hwnd)) || GetCapture() != hwnd) return;
  Track t;
  t.view = ScrollBarTrackView{hwnd, bar, part, true, l.thumb_pos};
  t.last = p;
  t.click_offset = Along(l, p) - l.thumb_pos;
  t.value = w->scroll[bar].pos;
  w->scroll[bar].track_pos = t.value;
  Current() = t;
  RepaintScrollBars(hwnd);
  if (part == ScrollPart::kThumb) return;
  SendCommand(hwnd, bar, CommandOf(part));
  if (StillTracking()) SetTimer(hwnd, kRepeatTimer, kScrollFirstDelayMs, RepeatTimerProc);
}

void ScrollBarTrackPointer(const display::Event& e) {
  if (!StillTracking()) return;
  Track& t = *Current();
  const POINT p = WindowPoint(t.view.hwnd, e.screen);
  t.last = p;
  switch (e.type) {
    case display::EventType::kPointerMove:
      if (t.view.part == ScrollPart::kThumb) {
        DragThumb(p);
      } else if (Window* w = Get(t.view.hwnd)) {
        const bool over = HitScrollPart(LayoutScrollBar(*w, t.view.bar), p) == t.view.part;
        if (over != t.view.pressed_look) {
          t.view.pressed_look = over;
          RepaintScrollBars(t.view.hwnd);
        }
      }
      break;
    case display::EventType::kButtonUp:
      if (e.button == display::MouseButton::kLeft) {
        if (t.view.part == ScrollPart::kThumb) DragThumb(p);
        if (StillTracking()) Release();
      }
      break;
    default:
      break;
  }
}

}  // namespace user::internal
