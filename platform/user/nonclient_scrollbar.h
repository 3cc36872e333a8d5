#pragma once
// The default scroll bars of a window's non-client area (WS_VSCROLL / WS_HSCROLL): their
// geometry with Win32's arithmetic, the plain classic painter, and the mouse tracking the
// default window procedure starts on a press. Private to platform/user.
#include "platform/display/display.h"
#include "platform/user/internal.h"

namespace user::internal {

// Parts of a bar along its axis, in Win32's hit order.
enum class ScrollPart { kNone, kLineUp, kPageUp, kThumb, kPageDown, kLineDown };

// Thumb shorter than this is drawn at this length (and takes it from the track).
constexpr int kMinThumb = 8;
// A bar shorter than two arrows and this much track has squeezed arrows and no thumb.
constexpr int kMinTrack = 4;
// Auto-repeat of a held arrow or page press: first delay, then the repeat period.
constexpr UINT kScrollFirstDelayMs = 200;
constexpr UINT kScrollRepeatMs = 50;

// True when the range is larger than a page: the bar can move.
bool ScrollRangeMovable(const ScrollBar& info);
// Largest position a page allows: max - max(page - 1, 0), never below min.
int ScrollMaxPos(const ScrollBar& info);

// A bar along its axis; offsets count from the bar's top (vertical) or left edge.
struct ScrollBarLayout {
  RECT bar{};         // window coordinates; empty when the window shows no such bar
  bool vertical = true;
  int length = 0;     // bar length along the axis
  int arrow = 0;      // length of each arrow button
  int thumb_pos = 0;  // thumb start; thumb_size 0 means no thumb
  int thumb_size = 0;
  bool enabled = false;  // the range moves and neither arrow is disabled as a whole
};

// Win32's thumb arithmetic for a bar `length` pixels long with arrows `arrow_metric` long:
// bars too short for two arrows and kMinTrack get arrows of (length - kMinTrack) / 2 and no
// thumb. Otherwise track = length - 2 arrows; thumb = MulDiv(track, page, max - min + 1)
// but at least kMinThumb (SM_CYVTHUMB without a page); no thumb when it does not fit or the
// bar is disabled; thumb start = arrow + MulDiv(track - thumb, pos - min, maxpos - min).
void ThumbGeometry(const ScrollBar& info, int length, int arrow_metric, bool disabled, int* arrow, int* thumb_pos,
                   int* thumb_size);
// The inverse: the position a thumb starting at `thumb_pos` stands for, rounded to nearest,
// clamped to [min, maxpos].
int ThumbValue(const ScrollBar& info, int length, int arrow_metric, int thumb_pos);

// Bar rectangles in window coordinates, derived from the client rectangle the frame left;
// empty when the style bit is off or no room was left for the bar.
RECT ScrollBarRect(const Window& w, int bar);
RECT SizeBoxRect(const Window& w);  // the corner between two shown bars
ScrollBarLayout LayoutScrollBar(const Window& w, int bar);
ScrollPart HitScrollPart(const ScrollBarLayout& layout, POINT window_point);
// Arrow, track and thumb rectangles of one part, window coordinates.
RECT ScrollPartRect(const ScrollBarLayout& layout, ScrollPart part);

// Paints both bars and the size box into a window DC (window coordinates).
void DrawScrollBars(HWND hwnd, HDC window_dc);
// Asks for the frame to be painted again so the bars show the current state.
void RepaintScrollBars(HWND hwnd);

// Tracking: a press on a bar captures the pointer; arrows and pages send their command at
// once and repeat on a timer while held over the part, the thumb sends SB_THUMBTRACK as it
// moves and SB_THUMBPOSITION on release, and every release ends with SB_ENDSCROLL.
void BeginScrollBarTrack(HWND hwnd, int bar, POINT screen);
bool ScrollBarTrackActive();
// Pointer events while tracking go here instead of becoming messages.
void ScrollBarTrackPointer(const display::Event& e);

struct ScrollBarTrackView {
  HWND hwnd = nullptr;
  int bar = 0;
  ScrollPart part = ScrollPart::kNone;
  bool pressed_look = false;  // the pointer is over the pressed part
  int thumb_pos = 0;          // the dragged thumb's start
};
// The bar being tracked, for the painter; nullptr when none.
const ScrollBarTrackView* CurrentScrollBarTrack();

}  // namespace user::internal
