// Where the default scroll bars sit and how their thumb follows the scroll information,
// with Win32's arithmetic so that pixel positions and positions round-trip as they do there.
#include <algorithm>

#include "platform/user/metrics.h"
#include "platform/user/nonclient_scrollbar.h"
#include "platform/user/scroll.h"
#include "platform/user/window.h"

namespace user::internal {

// True only when max exceeds min and a nonzero page is no larger than max - min. For example, min
// 0 and max 100 move with page 100 but not with page 101. The 64-bit arithmetic keeps max - min
// from overflowing int.
bool ScrollRangeMovable(const ScrollBar& b) {
  return b.max > b.min && (b.page == 0 || std::int64_t(b.page) <= std::int64_t(b.max) - b.min);
}

// Example: min 0, max 99, page 10 gives 99 - 9 = 90. Page 0 gives max itself. A page wider than
// the range would go below min, so the result is raised back to min.
int ScrollMaxPos(const ScrollBar& b) {
  const std::int64_t top = std::int64_t(b.max) - (b.page > 0 ? std::int64_t(b.page) - 1 : 0);
  return int(std::max<std::int64_t>(b.min, top));
}

namespace {

// The thumb is track * page / (max - min + 1), rounded to nearest and capped at the track, but
// never shorter than kMinThumb. For example, track 100, page 10, range 0..99 gives (1000 + 50) /
// 100 = 10. A zero page takes the system thumb length instead.
int ThumbLength(const ScrollBar& info, int track) {
  if (info.page == 0) return GetSystemMetrics(SM_CYVTHUMB);
  const std::int64_t count = std::int64_t(info.max) - info.min + 1;
  const std::int64_t scaled = (std::int64_t(track) * info.page + count / 2) / count;
  return std::max<int>(kMinThumb, int(std::min<std::int64_t>(scaled, track)));
}

// The rectangle must be non-empty and lie within the window's own box, (0, 0) to its width and
// height.
bool FitsInside(const RECT& r, const Window& w) {
  return !r.IsEmpty() && r.left >= 0 && r.top >= 0 && r.right <= w.rect.Width() && r.bottom <= w.rect.Height();
}

}  // namespace

void ThumbGeometry(const ScrollBar& info, int length, int arrow_metric, bool disabled, int* arrow, int* thumb_pos,
                   int* thumb_size) {
  *thumb_pos = *thumb_size = 0;
  // Example: length 30 with 16-pixel arrows is at most 36, so each arrow gets (30 - 4) / 2 = 13
  // and there is no thumb.
  if (length <= 2 * arrow_metric + kMinTrack) {
    *arrow = length > kMinTrack ? (length - kMinTrack) / 2 : 0;
    return;
  }
  *arrow = arrow_metric;
  const int track = length - 2 * arrow_metric;
  const int thumb = ThumbLength(info, track);
  const int room = track - thumb;
  // A thumb longer than the track, from kMinThumb or the system length, leaves no thumb. A
  // disabled bar also loses its thumb but keeps full arrows.
  if (room < 0 || disabled) return;
  *thumb_size = thumb;
  const int top = ScrollMaxPos(info);
  *thumb_pos = arrow_metric;
  // With a single reachable position (top == min) the thumb stays at the track start.
  if (top > info.min) {
    // Example: room 80, min 0, pos 45, top 90 gives (80 * 45 + 45) / 90 = 40, so the thumb starts
    // 40 pixels past the arrow. Pos is clamped first, so an out-of-range pos still keeps the thumb
    // on the track.
    const std::int64_t offset = std::clamp<std::int64_t>(std::int64_t(info.pos) - info.min, 0, std::int64_t(top) - info.min);
    const std::int64_t span = std::int64_t(top) - info.min;
    *thumb_pos += int((std::int64_t(room) * offset + span / 2) / span);
  }
}

// Same track and thumb length as ThumbGeometry, so the mapping round-trips. With room 80 and span
// 90, a thumb 40 pixels past the arrow gives (40 * 90 + 40) / 80 = 45.
int ThumbValue(const ScrollBar& info, int length, int arrow_metric, int thumb_pos) {
  const int track = length - 2 * arrow_metric;
  if (track <= 0) return info.min;
  const int room = track - ThumbLength(info, track);
  // A track with no room for the thumb to move stands only for min.
  if (room <= 0) return info.min;
  const std::int64_t along = std::clamp(thumb_pos - arrow_metric, 0, room);
  const std::int64_t span = std::int64_t(ScrollMaxPos(info)) - info.min;
  return int(info.min + (along * span + room / 2) / room);
}

// The client rectangle is in window coordinates. The vertical bar sits against the client's right
// edge, or its left with WS_EX_LEFTSCROLLBAR. The horizontal bar spans only the client width below
// it, leaving the corner for the size box.
RECT ScrollBarRect(const Window& w, int bar) {
  const RECT& c = w.client;
  RECT r{};
  if (bar == SB_VERT && (w.style & WS_VSCROLL)) {
    const int vs = GetSystemMetrics(SM_CXVSCROLL);
    r = (w.ex_style & WS_EX_LEFTSCROLLBAR) ? RECT{c.left - vs, c.top, c.left, c.bottom}
                                           : RECT{c.right, c.top, c.right + vs, c.bottom};
  } else if (bar == SB_HORZ && (w.style & WS_HSCROLL)) {
    r = RECT{c.left, c.bottom, c.right, c.bottom + GetSystemMetrics(SM_CYHSCROLL)};
  }
  // A bar reaching outside the window, because the frame left no room for it, comes back empty.
  return FitsInside(r, w) ? r : RECT{};
}

// The corner takes the vertical bar's columns and the horizontal bar's rows, and exists only when
// both bars are shown.
RECT SizeBoxRect(const Window& w) {
  const RECT v = ScrollBarRect(w, SB_VERT), h = ScrollBarRect(w, SB_HORZ);
  if (v.IsEmpty() || h.IsEmpty()) return {};
  return RECT{v.left, h.top, v.right, h.bottom};
}

// A bar that is not shown returns the default layout with an empty rectangle and zero length.
// Besides a movable range, enabled needs the arrows not both disabled and the window not
// WS_DISABLED.
ScrollBarLayout LayoutScrollBar(const Window& w, int bar) {
  ScrollBarLayout l;
  l.vertical = bar == SB_VERT;
  l.bar = ScrollBarRect(w, bar);
  if (l.bar.IsEmpty()) return l;
  const ScrollBar& info = w.scroll[bar];
  l.length = l.vertical ? l.bar.Height() : l.bar.Width();
  l.enabled = ScrollRangeMovable(info) && info.disabled_arrows != ESB_DISABLE_BOTH && !(w.style & WS_DISABLED);
  const int metric = GetSystemMetrics(l.vertical ? SM_CYVSCROLL : SM_CXHSCROLL);
  ThumbGeometry(info, l.length, metric, !l.enabled, &l.arrow, &l.thumb_pos, &l.thumb_size);
  return l;
}

// Offsets become rectangles across the full bar width. Without a thumb, the page-up part covers
// the whole track and page-down is empty.
RECT ScrollPartRect(const ScrollBarLayout& l, ScrollPart part) {
  int from = 0, to = 0;
  const bool thumb = l.thumb_size > 0;
  switch (part) {
    case ScrollPart::kNone: return {};
    case ScrollPart::kLineUp: from = 0; to = l.arrow; break;
    case ScrollPart::kPageUp: from = l.arrow; to = thumb ? l.thumb_pos : l.length - l.arrow; break;
    case ScrollPart::kThumb: from = l.thumb_pos; to = l.thumb_pos + l.thumb_size; break;
    case ScrollPart::kPageDown: from = thumb ? l.thumb_pos + l.thumb_size : l.length - l.arrow; to = l.length - l.arrow; break;
    case ScrollPart::kLineDown: from = l.length - l.arrow; to = l.length; break;
  }
  // Empty parts, such as zero-length arrows or a thumb touching an arrow, give an empty rectangle
  // that no point can hit.
  if (to <= from) return {};
  return l.vertical ? RECT{l.bar.left, l.bar.top + from, l.bar.right, l.bar.top + to}
                    : RECT{l.bar.left + from, l.bar.top, l.bar.left + to, l.bar.bottom};
}

// A point inside the bar that lies in no non-empty part returns kNone.
ScrollPart HitScrollPart(const ScrollBarLayout& l, POINT p) {
  if (l.bar.IsEmpty() || !PtInRect(&l.bar, p)) return ScrollPart::kNone;
  for (ScrollPart part : {ScrollPart::kLineUp, ScrollPart::kLineDown, ScrollPart::kThumb, ScrollPart::kPageUp,
                          ScrollPart::kPageDown}) {
    const RECT r = ScrollPartRect(l, part);
    if (PtInRect(&r, p)) return part;
  }
  return ScrollPart::kNone;
}

}  // namespace user::internal
