// Scroll information of a window's own bars. A visibility change of a bar recalculates the
// frame (WM_NCCALCSIZE) so the client area makes or gives back room; a redraw request
// repaints the frame, where the default bars are drawn.
#include <algorithm>

#include "platform/user/internal.h"
#include "platform/user/metrics.h"
#include "platform/user/nonclient_scrollbar.h"
#include "platform/user/scroll.h"
#include "platform/user/window.h"

namespace user::internal {
namespace {

DWORD StyleBit(int bar) { return bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL; }

// The style bits are toggled, and only a real change triggers a frame change. That lets
// WM_NCCALCSIZE resize the client area without moving, sizing or reordering the window.
void SetBarsVisible(HWND hwnd, DWORD bits, bool show) {
  Window* w = Get(hwnd);
  if (!w) return;
  const DWORD old = w->style;
  if (show) w->style |= bits;
  else w->style &= ~bits;
  if (w->style != old)
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Only SB_HORZ (index 0) and SB_VERT (index 1) have stored information; SB_CTL, SB_BOTH and
// unknown handles give nullptr.
ScrollBar* Bar(HWND hwnd, int bar) {
  Window* w = Get(hwnd);
  if (!w || (bar != SB_HORZ && bar != SB_VERT)) return nullptr;
  return &w->scroll[bar];
}

// The bar's information, made with Win32's default range when the window has none yet.
ScrollBar* MadeBar(HWND hwnd, int bar) {
  ScrollBar* b = Bar(hwnd, bar);
  if (b && !b->exists) *b = NewScrollBar();
  return b;
}

}  // namespace
}  // namespace user::internal

using namespace user::internal;

// Range is stored first, then the page is limited to the range's span, then the position is
// clamped, so each step sees the values before it. With min 0, max 99 and a page of 150, the page
// becomes 100. An nMax below nMin is raised to nMin.
int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* si, BOOL redraw) {
  if (!si) return 0;
  ScrollBar* b = MadeBar(hwnd, bar);
  if (!b) return 0;
  if (si->fMask & SIF_RANGE) {
    b->min = si->nMin;
    b->max = std::max(si->nMin, si->nMax);
  }
  if (si->fMask & SIF_PAGE) b->page = si->nPage;
  // The span is computed in 64 bits because max - min + 1 overflows int for min INT_MIN and max
  // INT_MAX. A page of 0 is left as it is.
  if (b->page > 0 && std::int64_t(b->page) > std::int64_t(b->max) - b->min + 1) b->page = UINT(std::int64_t(b->max) - b->min + 1);
  if (si->fMask & SIF_POS) b->pos = si->nPos;
  b->pos = std::clamp(b->pos, b->min, ScrollMaxPos(*b));
  // A drag in progress keeps reporting where the thumb is held.
  const ScrollBarTrackView* track = CurrentScrollBarTrack();
  // The reported track position follows pos, except while the thumb of this very bar is being
  // dragged.
  if (!track || track->hwnd != hwnd || track->bar != bar || track->part != ScrollPart::kThumb) b->track_pos = b->pos;
  // Visibility and arrow state are decided again only when the range or page is set. A
  // position-only change leaves the bar as it is.
  if (si->fMask & (SIF_RANGE | SIF_PAGE)) {
    const bool scrollable = ScrollRangeMovable(*b);
    if (scrollable) {
      b->disabled_arrows = ESB_ENABLE_BOTH;
      SetBarsVisible(hwnd, StyleBit(bar), true);
    } else if (si->fMask & SIF_DISABLENOSCROLL) {
      b->disabled_arrows = ESB_DISABLE_BOTH;
      SetBarsVisible(hwnd, StyleBit(bar), true);
    } else {
      SetBarsVisible(hwnd, StyleBit(bar), false);
    }
  }
  // The bar is looked up again because SetBarsVisible goes through SetWindowPos, whose messages
  // may destroy the window. A null result then returns 0 without a repaint.
  b = Bar(hwnd, bar);
  if (b && redraw) RepaintScrollBars(hwnd);
  return b ? b->pos : 0;
}

BOOL GetScrollInfo(HWND hwnd, int bar, SCROLLINFO* si) {
  ScrollBar* b = Bar(hwnd, bar);
  // A window that never had the bar has nothing to tell.
  if (!b || !si || !b->exists) return FALSE;
  if (si->fMask & SIF_RANGE) {
    si->nMin = b->min;
    si->nMax = b->max;
  }
  if (si->fMask & SIF_PAGE) si->nPage = b->page;
  if (si->fMask & SIF_POS) si->nPos = b->pos;
  if (si->fMask & SIF_TRACKPOS) si->nTrackPos = b->track_pos;
  return TRUE;
}

// Only SIF_POS is passed, so the range is kept and visibility is not re-decided. The value
// returned is the position before the call, not the clamped new one.
int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
  ScrollBar* b = Bar(hwnd, bar);
  if (!b) return 0;
  const int old = b->pos;
  SCROLLINFO si;
  si.fMask = SIF_POS;
  si.nPos = pos;
  SetScrollInfo(hwnd, bar, &si, redraw);
  return old;
}

int GetScrollPos(HWND hwnd, int bar) {
  ScrollBar* b = Bar(hwnd, bar);
  return b ? b->pos : 0;
}

BOOL SetScrollRange(HWND hwnd, int bar, int min, int max, BOOL redraw) {
  if (!Bar(hwnd, bar)) return FALSE;
  SCROLLINFO si;
  si.fMask = SIF_RANGE;
  si.nMin = min;
  si.nMax = max;
  SetScrollInfo(hwnd, bar, &si, redraw);
  return TRUE;
}

// Unlike GetScrollInfo, this reports the stored values even for a bar that was never made.
BOOL GetScrollRange(HWND hwnd, int bar, int* min, int* max) {
  ScrollBar* b = Bar(hwnd, bar);
  if (!b) return FALSE;
  if (min) *min = b->min;
  if (max) *max = b->max;
  return TRUE;
}

BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show) {
  if (!Get(hwnd)) return FALSE;
  DWORD bits = 0;
  if (bar == SB_HORZ) bits = WS_HSCROLL;
  else if (bar == SB_VERT) bits = WS_VSCROLL;
  else if (bar == SB_BOTH) bits = WS_HSCROLL | WS_VSCROLL;
  else return FALSE;
  // Showing a bar first gives it default information, so GetScrollInfo succeeds for it afterwards.
  if (show) {
    if (bits & WS_HSCROLL) MadeBar(hwnd, SB_HORZ);
    if (bits & WS_VSCROLL) MadeBar(hwnd, SB_VERT);
  }
  SetBarsVisible(hwnd, bits, show != FALSE);
  return TRUE;
}

BOOL EnableScrollBar(HWND hwnd, UINT bar, UINT arrows) {
  Window* w = Get(hwnd);
  if (!w) return FALSE;
  // SB_BOTH sets the arrow state of both bars.
  if (bar == UINT(SB_HORZ) || bar == UINT(SB_BOTH)) w->scroll[SB_HORZ].disabled_arrows = arrows;
  if (bar == UINT(SB_VERT) || bar == UINT(SB_BOTH)) w->scroll[SB_VERT].disabled_arrows = arrows;
  // SB_CTL and values above SB_BOTH report FALSE and cause no repaint.
  if (bar > UINT(SB_BOTH) || bar == UINT(SB_CTL)) return FALSE;
  RepaintScrollBars(hwnd);
  return TRUE;
}

BOOL GetScrollBarInfo(HWND hwnd, LONG object, SCROLLBARINFO* info) {
  Window* w = Get(hwnd);
  if (!w || !info) return FALSE;
  int bar;
  if (object == OBJID_VSCROLL) bar = SB_VERT;
  else if (object == OBJID_HSCROLL) bar = SB_HORZ;
  else return FALSE;
  const ScrollBar& b = w->scroll[bar];
  *info = SCROLLBARINFO{};
  const RECT wr = ScreenWindowRect(hwnd);
  const ScrollBarLayout l = LayoutScrollBar(*w, bar);
  info->rcScrollBar = l.bar;
  // The layout is relative to the window, so it is moved by the window's screen origin. The thumb
  // values below stay in layout coordinates.
  OffsetRect(&info->rcScrollBar, wr.left, wr.top);
  info->dxyLineButton = l.arrow;
  info->xyThumbTop = l.thumb_pos;
  info->xyThumbBottom = l.thumb_pos + l.thumb_size;
  // Invisible when the style bit is off, or when the layout leaves the bar no room.
  if (!(w->style & StyleBit(bar)) || l.bar.IsEmpty()) info->rgstate[0] |= STATE_SYSTEM_INVISIBLE;
  // Unavailable when the range cannot move or both arrows are disabled.
  if (!ScrollRangeMovable(b) || b.disabled_arrows == ESB_DISABLE_BOTH) info->rgstate[0] |= STATE_SYSTEM_UNAVAILABLE;
  return TRUE;
}
