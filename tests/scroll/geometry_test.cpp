// The bar's arithmetic, cases worked out by hand: thumb length and start over ranges and
// pages (a page larger than the range, a range of 0, ranges too large for a thumb), the parts
// a point hits, and the positions a dragged thumb stands for.
#include <gtest/gtest.h>

#include <climits>

#include "platform/user/scroll.h"
#include "skin/scroll/scroll_geometry.h"

namespace scrolltest {
namespace {

using namespace skinscroll;

SCROLLINFO Info(int min, int max, UINT page, int pos) {
  SCROLLINFO si;
  si.fMask = SIF_ALL;
  si.nMin = min;
  si.nMax = max;
  si.nPage = page;
  si.nPos = pos;
  return si;
}

TEST(ScrollGeometry, ThumbLengthAndStartFollowRangePageAndPosition) {
  struct Case {
    const char* what;
    SCROLLINFO si;
    int length, arrow;
    int thumb, start;
    bool fits;
  };
  // Bar 200 long with 17-pixel arrows: track 166.
  const Case cases[] = {
      {"page 10 of 100, at the top", Info(0, 99, 10, 0), 200, 17, 17, 17, true},
      {"page 10 of 100, at the last position", Info(0, 99, 10, 90), 200, 17, 17, 166, true},
      {"page 10 of 100, half way (rounded half up)", Info(0, 99, 10, 45), 200, 17, 17, 92, true},
      {"a minimum other than 0", Info(100, 199, 10, 145), 200, 17, 17, 92, true},
      {"no page: arrow length, at least the minimum", Info(0, 99, 0, 0), 200, 17, 17, 17, true},
      {"no page, short arrows: the minimum", Info(0, 99, 0, 0), 200, 10, 16, 10, true},
      {"a tiny page is raised to the minimum", Info(0, 9999, 10, 0), 200, 17, 16, 17, true},
      {"page larger than the range: no room for a thumb", Info(0, 9, 50, 0), 200, 17, 830, 17, false},
      {"range of 0 without a page", Info(0, 0, 0, 0), 200, 17, 17, 17, true},
      {"range of 0 with a page", Info(0, 0, 1, 0), 200, 17, 166, 17, false},
      {"no arrows and a short thumb: 19", Info(0, 99, 5, 0), 100, 0, 19, 0, true},
      {"a range too large for a thumb", Info(INT_MIN, INT_MAX, 10, 0), 200, 17, 0, 17, false},
      {"a negative range counts as too large", Info(10, 5, 10, 0), 200, 17, 0, 17, false},
      {"a position past the end stays at the end", Info(0, 99, 10, 500), 200, 17, 17, 166, true},
      {"a position before the start stays at the start", Info(0, 99, 10, -40), 200, 17, 17, 17, true},
  };
  for (const Case& c : cases) {
    const ThumbPlace t = CalcThumb(c.si, c.length, c.arrow);
    EXPECT_EQ(t.length, c.thumb) << c.what;
    EXPECT_EQ(t.start, c.start) << c.what;
    EXPECT_EQ(ThumbFits(t, c.length, c.arrow), c.fits) << c.what;
  }
}

TEST(ScrollGeometry, PointsOnTheBarHitArrowsTrackAndThumb) {
  const ThumbPlace thumb{17, 92};  // bar 200, arrows 17
  struct Case {
    int along;
    bool shift;
    int portion;
  };
  const Case cases[] = {
      {-1, false, kPortionNone}, {0, false, kFirstArrow},  {16, false, kFirstArrow}, {17, false, kTrackBefore},
      {91, false, kTrackBefore}, {92, false, kThumb},      {108, false, kThumb},     {109, false, kTrackAfter},
      {182, false, kTrackAfter}, {183, false, kSecondArrow}, {199, false, kSecondArrow}, {200, false, kPortionNone},
      {50, true, kTrackJump},    {150, true, kTrackJump},  {100, true, kThumb},      {5, true, kFirstArrow},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PortionAt(c.along, 200, 17, thumb, c.shift), c.portion) << "at " << c.along << (c.shift ? " with Shift" : "");
}

TEST(ScrollGeometry, ShortBarsAreTwoArrowsAndFullThumbsLeaveNoTrack) {
  // 30 pixels with 17-pixel arrows: each arrow takes half.
  EXPECT_EQ(PortionAt(14, 30, 17, ThumbPlace{17, 17}, false), kFirstArrow);
  EXPECT_EQ(PortionAt(15, 30, 17, ThumbPlace{17, 17}, false), kSecondArrow);
  // A thumb as long as the track: arrows still answer, the track does not.
  const ThumbPlace full{166, 17};
  EXPECT_EQ(PortionAt(5, 200, 17, full, false), kFirstArrow);
  EXPECT_EQ(PortionAt(50, 200, 17, full, false), kPortionNone);
  EXPECT_EQ(PortionAt(190, 200, 17, full, false), kSecondArrow);
}

TEST(ScrollGeometry, DraggedThumbStandsForPositions) {
  const SCROLLINFO si = Info(0, 99, 10, 0);  // track 166, thumb 17: 149 pixels of room, 90 positions
  struct Case {
    int offset;
    int pos;
  };
  const Case cases[] = {{0, 0}, {1, 1}, {74, 45}, {148, 89}, {149, 90}, {400, 90}, {-20, 0}};
  for (const Case& c : cases) EXPECT_EQ(DragPosition(si, c.offset, 166, 17), c.pos) << "offset " << c.offset;
  // From a thumb start back to the same thumb start, for every position.
  for (int pos = 0; pos <= 90; ++pos) {
    const ThumbPlace t = CalcThumb(Info(0, 99, 10, pos), 200, 17);
    EXPECT_EQ(DragPosition(si, t.start - 17, 166, t.length), pos);
  }
  EXPECT_EQ(DragPosition(Info(5, 99, 10, 0), 0, 166, 166), 5) << "no room to move";
  EXPECT_EQ(DragPosition(Info(3, 3, 0, 0), 7, 166, 17), 10) << "no range: the offset";
  EXPECT_EQ(DragPosition(Info(0, 9, 50, 0), 10, 166, 100), 0) << "page larger than the range";
}

}  // namespace
}  // namespace scrolltest
