/*
 * Scroll bar geometry along one axis. CalcThumb sizes and places the thumb from SCROLLINFO.
 * ThumbFits and PortionAt use that thumb for drawing and for hit testing. DragPosition maps a
 * dragged thumb back to a position. Divisions are done in 64 bits with rounding to nearest, by
 * adding half the divisor.
 */
#include "skin/scroll/scroll_geometry.h"

#include <algorithm>
#include <cstdint>

namespace skinscroll {
namespace {

// A range above this leaves the thumb at length 0 and start at the arrow.
constexpr std::uint32_t kLargestRange = 0x7FFFFFFE;

// Taken unsigned, nMax below nMin wraps to a huge range. For example, nMin 5 and nMax 0 give
// 0xFFFFFFFB, which takes the no-thumb branch.
std::uint32_t UnsignedRange(const SCROLLINFO& si) { return std::uint32_t(si.nMax) - std::uint32_t(si.nMin); }

}  // namespace

ThumbPlace CalcThumb(const SCROLLINFO& si, int length, int arrow, int min_thumb) {
  ThumbPlace t;
  const int track = length - 2 * arrow;
  const std::uint32_t range = UnsignedRange(si);
  if (si.nPage == 0) {
    t.length = std::max(arrow, min_thumb);
  } else if (range > kLargestRange) {
    t.length = 0;
  } else {
    // 64-bit: a page beyond INT_MAX must not wrap into a small thumb.
    const std::int64_t scaled =
        (std::int64_t(si.nPage) * track * 2 + std::int64_t(range) + 1) / (2 * (std::int64_t(range) + 1));
    t.length = int(std::clamp<std::int64_t>(scaled, -0x7FFFFFFF, 0x7FFFFFFF));
  }
  if (si.nPage == 0 || range <= kLargestRange) {
    // With no arrows, a thumb of 18 or less becomes 19. For example, a computed 12 turns into 19.
    if (arrow != 0 || t.length > 18) t.length = std::max(t.length, min_thumb);
    else t.length = 19;
  }
  t.start = arrow;
  if (range <= kLargestRange) {
    // Example: range 99 with nPage 10 gives divisor 90. Then nPos 45 with room 80 gives (45*160 +
    // 90) / 180 = 40, so the thumb starts at arrow + 40.
    const std::int64_t divisor = std::int64_t(range) - std::max<std::int64_t>(1, si.nPage) + 1;
    const int room = track - t.length;
    if (divisor > 0 && room > 0) {
      const std::int64_t along = std::int64_t(si.nPos) - si.nMin;
      // Half the divisor is added or subtracted by sign, so negative offsets also round to nearest
      // before the clamp to 0.
      const std::int64_t value = (along * room * 2 + (along >= 0 ? divisor : -divisor)) / (2 * divisor);
      t.start += int(std::clamp<std::int64_t>(value, 0, room));
    }
  }
  return t;
}

bool ThumbFits(const ThumbPlace& thumb, int length, int arrow) {
  return thumb.length > 0 && thumb.length < length - 2 * arrow;
}

int PortionAt(int along, int length, int arrow, const ThumbPlace& thumb, bool shift) {
  if (along < 0 || along >= length) return kPortionNone;
  // Example: arrow 20 on a 30-long bar gives e 15, two half-length arrows.
  const int e = 2 * arrow < length ? arrow : length / 2;
  if (along < e) return kFirstArrow;
  if (along >= length - e) return kSecondArrow;
  // Without a thumb that fits, the track reports nothing.
  if (thumb.length >= length - 2 * arrow) return kPortionNone;
  if (along >= thumb.start && along < thumb.start + thumb.length) return kThumb;
  if (along >= e && along < thumb.start) return shift ? kTrackJump : kTrackBefore;
  if (along >= thumb.start + thumb.length && along < length - e) return shift ? kTrackJump : kTrackAfter;
  return kPortionNone;
}

int DragPosition(const SCROLLINFO& si, int offset, int track, int thumb_length) {
  const std::int64_t range = std::int64_t(si.nMax) - si.nMin;
  // For an empty range the offset is added to nMin as it is, unscaled.
  if (range < 1) return si.nMin + offset;
  const int room = track - thumb_length;
  if (room <= 0) return si.nMin;
  const std::int64_t span = range - std::int64_t(si.nPage) + 1;
  if (span <= 0) return si.nMin;
  const std::int64_t along = std::clamp(offset, 0, room);
  // Example: range 100, nPage 10 and room 90 give span 91. An offset of 45 then yields (45*182 +
  // 90) / 180 = 46, plus nMin.
  return int(si.nMin + (along * span * 2 + room) / (2 * room));
}

bool RangeScrolls(const SCROLLINFO& si) {
  // Example: nMin 0 and nMax 0 fail the first test, so the bar does not scroll.
  return si.nMin < si.nMax && si.nMax != 0 && std::int64_t(si.nMax) >= std::int64_t(si.nPage);
}

}  // namespace skinscroll
