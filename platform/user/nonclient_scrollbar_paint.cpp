// The plain classic look of the default scroll bars: raised button-face arrows with a
// triangle glyph, a light track, a raised thumb sized by the page, flat sunken arrows and a
// dark page area while pressed, grey embossed glyphs and no thumb when the bar cannot move,
// and a plain face in the size box corner.
#include <algorithm>

#include "platform/gdi/bevel.h"
#include "platform/user/nonclient_scrollbar.h"
#include "platform/user/paint.h"
#include "platform/user/scoped.h"
#include "platform/user/scroll.h"
#include "platform/user/window.h"

namespace user::internal {
namespace {

COLORREF Mix(COLORREF a, COLORREF b) {
  return RGB((GetRValue(a) + GetRValue(b) + 1) / 2, (GetGValue(a) + GetGValue(b) + 1) / 2,
             (GetBValue(a) + GetBValue(b) + 1) / 2);
}

void Fill(HDC dc, RECT r, HBRUSH brush) {
  if (!r.IsEmpty()) FillRect(dc, &r, brush);
}

void Fill(HDC dc, RECT r, int sys_colour) { Fill(dc, r, GetSysColorBrush(sys_colour)); }

// Two-pixel raised edge (light and highlight top-left, dark shadow and shadow bottom-right)
// around a face.
void RaisedBox(HDC dc, const RECT& r) {
  if (r.IsEmpty()) return;
  Fill(dc, r, COLOR_3DFACE);
  gdi::DrawBevel(dc, r, GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DHILIGHT),
                 GetSysColor(COLOR_3DSHADOW));
}

// A pressed arrow: flat face inside a one-pixel shadow line.
void FlatPressedBox(HDC dc, const RECT& r) {
  if (r.IsEmpty()) return;
  Fill(dc, r, COLOR_3DFACE);
  FrameRect(dc, &r, GetSysColorBrush(COLOR_3DSHADOW));
}

enum class Direction { kUp, kDown, kLeft, kRight };

// A solid triangle pointing `dir`, centred in `box` and moved by (dx, dy): rows (or columns)
// of 2k-1 pixels, k = 1 .. depth.
void Triangle(HDC dc, const RECT& box, Direction dir, int dx, int dy, HBRUSH brush) {
  const int side = std::min(box.Width(), box.Height());
  const int depth = std::max(1, (side - 4) / 3);
  const int cx = box.left + box.Width() / 2 + dx, cy = box.top + box.Height() / 2 + dy;
  const bool vertical = dir == Direction::kUp || dir == Direction::kDown;
  const int start = (vertical ? cy : cx) - depth / 2;
  for (int k = 0; k < depth; ++k) {
    const bool grows = dir == Direction::kUp || dir == Direction::kLeft;
    const int half = grows ? k : depth - 1 - k;
    const int line = start + k;
    RECT r = vertical ? RECT{cx - half, line, cx + half + 1, line + 1} : RECT{line, cy - half, line + 1, cy + half + 1};
    FillRect(dc, &r, brush);
  }
}

void Arrow(HDC dc, const RECT& r, Direction dir, bool pressed, bool disabled) {
  if (r.IsEmpty()) return;
  if (pressed) FlatPressedBox(dc, r);
  else RaisedBox(dc, r);
  const int shift = pressed ? 1 : 0;
  if (disabled) {
    Triangle(dc, r, dir, 1, 1, GetSysColorBrush(COLOR_3DHILIGHT));
    Triangle(dc, r, dir, 0, 0, GetSysColorBrush(COLOR_3DSHADOW));
  } else {
    Triangle(dc, r, dir, shift, shift, GetSysColorBrush(COLOR_BTNTEXT));
  }
}

void DrawBar(HDC dc, const Window& w, int bar, const ScrollBarTrackView* track) {
  ScrollBarLayout l = LayoutScrollBar(w, bar);
  if (l.bar.IsEmpty()) return;
  const bool tracked = track && track->hwnd == w.handle && track->bar == bar;
  if (tracked && track->part == ScrollPart::kThumb && l.thumb_size > 0)
    l.thumb_pos = std::clamp(track->thumb_pos, l.arrow, l.length - l.arrow - l.thumb_size);
  const ScrollPart pressed = tracked && track->pressed_look ? track->part : ScrollPart::kNone;
  const UINT off = w.scroll[bar].disabled_arrows;
  const bool up_disabled = !l.enabled || (off & ESB_DISABLE_UP);
  const bool down_disabled = !l.enabled || (off & ESB_DISABLE_DOWN);
  Arrow(dc, ScrollPartRect(l, ScrollPart::kLineUp), l.vertical ? Direction::kUp : Direction::kLeft,
        pressed == ScrollPart::kLineUp, up_disabled);
  Arrow(dc, ScrollPartRect(l, ScrollPart::kLineDown), l.vertical ? Direction::kDown : Direction::kRight,
        pressed == ScrollPart::kLineDown, down_disabled);

  // The track reads as the classic half-tone of face and highlight; a held page goes dark.
  const ScopedBrush track_brush(CreateSolidBrush(Mix(GetSysColor(COLOR_3DFACE), GetSysColor(COLOR_3DHILIGHT))));
  for (ScrollPart part : {ScrollPart::kPageUp, ScrollPart::kPageDown}) {
    const RECT r = ScrollPartRect(l, part);
    if (pressed == part) Fill(dc, r, COLOR_3DDKSHADOW);
    else Fill(dc, r, track_brush.get());
  }
  if (l.thumb_size > 0) RaisedBox(dc, ScrollPartRect(l, ScrollPart::kThumb));
}

}  // namespace

void DrawScrollBars(HWND hwnd, HDC dc) {
  Window* w = Get(hwnd);
  if (!w || !dc) return;
  const ScrollBarTrackView* track = CurrentScrollBarTrack();
  DrawBar(dc, *w, SB_VERT, track);
  DrawBar(dc, *w, SB_HORZ, track);
  Fill(dc, SizeBoxRect(*w), COLOR_3DFACE);
}

void RepaintScrollBars(HWND hwnd) {
  Window* w = Get(hwnd);
  if (!w || !IsShown(hwnd)) return;
  if (ScrollBarRect(*w, SB_VERT).IsEmpty() && ScrollBarRect(*w, SB_HORZ).IsEmpty()) return;
  w->frame_pending = true;
}

}  // namespace user::internal
