#pragma once
// The arithmetic of a skinned scroll bar along its axis: thumb length and start, what a point
// on the bar hits, and the position a dragged thumb stands for. Pure functions over the
// window's standard scroll information; nothing here touches a window.
//
// Offsets count from the bar's start (its left edge, or its top edge for a vertical bar).
#include "platform/user/types.h"  // SCROLLINFO

namespace skinscroll {

// What a point on a bar hits. The first four double as the scroll command a press sends
// (SB_LINEUP, SB_LINEDOWN, SB_PAGEUP, SB_PAGEDOWN).
enum Portion : int {
  kPortionNone = -1,
  kFirstArrow = 0,   // left or up
  kSecondArrow = 1,  // right or down
  kTrackBefore = 2,  // between the first arrow and the thumb
  kTrackAfter = 3,   // between the thumb and the second arrow
  kTrackJump = 4,    // the track pressed with Shift held: the thumb jumps to the pointer
  kThumb = 5,
};

// The thumb never gets shorter than this (the engine's minimum thumb size).
inline constexpr int kMinThumbSize = 16;

struct ThumbPlace {
  int length = 0;  // 0: no thumb
  int start = 0;   // from the bar's start, arrow included
};

// a = arrow, track = length - 2a, range = nMax - nMin taken unsigned.
// Thumb length: nPage 0 -> max(a, min_thumb); range above 0x7FFFFFFE -> 0;
// else MulDiv(nPage, track, range + 1), then raised to min_thumb when a > 0 or it is longer
// than 18, and made 19 when a = 0 and it is 18 or shorter.
// Start: a + MulDiv(nPos - nMin, track - thumb, range - max(1, nPage) + 1) held inside
// 0 .. track - thumb; a divisor of 0 or less (a page as large as the range) gives a + 0.
ThumbPlace CalcThumb(const SCROLLINFO& si, int length, int arrow, int min_thumb = kMinThumbSize);

// The thumb is drawn and can be dragged only when it is positive and fits the track.
bool ThumbFits(const ThumbPlace& thumb, int length, int arrow);

// The portion at `along` (offset on the bar's axis). Arrows take e = a when 2a < length, else
// half the length each. The track counts only while the thumb is shorter than the track; a
// point on the track outside the thumb is kTrackJump with Shift held. Outside 0 .. length:
// kPortionNone.
int PortionAt(int along, int length, int arrow, const ThumbPlace& thumb, bool shift);

// The position a thumb started `offset` pixels into the track stands for:
// range < 1 -> nMin + offset; else MulDiv(offset, range - nPage + 1, track - thumb) + nMin.
// A thumb as long as the track (no room to move) stands for nMin.
int DragPosition(const SCROLLINFO& si, int offset, int track, int thumb_length);

// Bar activity when nothing else forbids it: a range that moves and is larger than a page.
bool RangeScrolls(const SCROLLINFO& si);

}  // namespace skinscroll
