/*
 * Checks gdi::Region, which keeps an area as a list of rectangles, and the HRGN handle functions
 * built on it. A table of fixed cases pins the exact rectangle list each combine must produce, and
 * two thousand random pairs are compared against plain set arithmetic on a 24 x 24 grid of points,
 * with every result also checked for canonical form. Smaller tests cover bounds, offsets up to the
 * int limits and empty input. The handle tests check the complexity codes the functions return and
 * that deleted, reused, foreign or made-up handles get ERROR or false.
 */
#include "platform/gdi/region.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <random>
#include <vector>

#include "platform/gdi/gdi.h"

namespace {

using gdi::Region;
using Rects = std::vector<RECT>;

// Every test builds its regions through FromRects, so an empty or reversed input rectangle gets
// dropped the same way wherever it appears.
Region Make(const Rects& rects) { return Region::FromRects(rects); }

struct Case {
  const char* name;
  Rects a;
  Rects b;
  Region::Op op;
  Rects expected;
};

class RegionTable : public ::testing::TestWithParam<Case> {};

// Comparing with == on Rects() only works because the list is canonical: bands run top to bottom,
// spans inside a band run left to right, and bands with identical spans that touch vertically are
// merged.
TEST_P(RegionTable, CombinesToTheCanonicalBandList) {
  const Case& c = GetParam();
  const Region result = Region::Combine(Make(c.a), Make(c.b), c.op);
  EXPECT_EQ(result.Rects(), c.expected) << c.name;
}

// In "hole punched in the middle" the 30 x 30 square splits into three bands: a full-width top
// band, a middle band with two spans on either side of the hole, and a full-width bottom band.
const Case kCases[] = {
    {"disjoint union side by side", {{0, 0, 10, 10}}, {{20, 0, 30, 10}}, Region::Op::kOr,
     {{0, 0, 10, 10}, {20, 0, 30, 10}}},
    {"touching union merges horizontally", {{0, 0, 10, 10}}, {{10, 0, 20, 10}}, Region::Op::kOr, {{0, 0, 20, 10}}},
    {"touching union merges vertically", {{0, 0, 10, 10}}, {{0, 10, 10, 20}}, Region::Op::kOr, {{0, 0, 10, 20}}},
    {"overlapping union makes three bands", {{0, 0, 10, 10}}, {{5, 5, 15, 15}}, Region::Op::kOr,
     {{0, 0, 10, 5}, {0, 5, 15, 10}, {5, 10, 15, 15}}},
    {"intersection of overlap", {{0, 0, 10, 10}}, {{5, 5, 15, 15}}, Region::Op::kAnd, {{5, 5, 10, 10}}},
    {"intersection of disjoint is empty", {{0, 0, 10, 10}}, {{10, 0, 20, 10}}, Region::Op::kAnd, {}},
    {"hole punched in the middle", {{0, 0, 30, 30}}, {{10, 10, 20, 20}}, Region::Op::kDiff,
     {{0, 0, 30, 10}, {0, 10, 10, 20}, {20, 10, 30, 20}, {0, 20, 30, 30}}},
    {"subtract everything", {{0, 0, 10, 10}}, {{-5, -5, 15, 15}}, Region::Op::kDiff, {}},
    {"subtract from empty", {}, {{0, 0, 10, 10}}, Region::Op::kDiff, {}},
    {"subtract nothing", {{0, 0, 10, 10}}, {}, Region::Op::kDiff, {{0, 0, 10, 10}}},
    {"xor of overlap", {{0, 0, 10, 10}}, {{5, 0, 15, 10}}, Region::Op::kXor, {{0, 0, 5, 10}, {10, 0, 15, 10}}},
    {"xor with itself is empty", {{0, 0, 10, 10}}, {{0, 0, 10, 10}}, Region::Op::kXor, {}},
    {"union of an L rebuilt from pieces", {{0, 0, 10, 5}, {0, 5, 5, 10}}, {{5, 5, 10, 10}}, Region::Op::kOr,
     {{0, 0, 10, 10}}},
    {"union with empty", {}, {{1, 2, 3, 4}}, Region::Op::kOr, {{1, 2, 3, 4}}},
    {"operand below joins and merges the touching band", {{0, 0, 10, 5}, {0, 5, 20, 10}}, {{0, 10, 20, 15}},
     Region::Op::kOr, {{0, 0, 10, 5}, {0, 5, 20, 15}}},
    {"operand above joins", {{0, 20, 10, 30}}, {{5, 0, 8, 4}, {0, 4, 8, 10}}, Region::Op::kOr,
     {{5, 0, 8, 4}, {0, 4, 8, 10}, {0, 20, 10, 30}}},
    {"tail of a band continues after the other ends", {{0, 0, 10, 30}}, {{20, 10, 30, 20}}, Region::Op::kOr,
     {{0, 0, 10, 10}, {0, 10, 10, 20}, {20, 10, 30, 20}, {0, 20, 10, 30}}},
    {"difference keeps the rows below", {{0, 0, 10, 30}}, {{0, 0, 10, 10}}, Region::Op::kDiff, {{0, 10, 10, 30}}},
    {"negative coordinates", {{-20, -20, -10, -10}}, {{-15, -15, 0, 0}}, Region::Op::kAnd, {{-15, -15, -10, -10}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, RegionTable, ::testing::ValuesIn(kCases));

// Pixel model on a small grid: every operation must agree with plain set arithmetic and
// keep the list canonical (so equal pixel sets compare equal).
constexpr int kGrid = 24;
using Pixels = std::array<bool, kGrid * kGrid>;

// A pixel counts as covered when Contains answers true for its integer point; RandomRegion keeps
// all coordinates between 0 and kGrid, so every region fits inside this grid.
Pixels Rasterise(const Region& r) {
  Pixels p{};
  for (int y = 0; y < kGrid; ++y)
    for (int x = 0; x < kGrid; ++x) p[y * kGrid + x] = r.Contains(POINT{x, y});
  return p;
}

// Only the form inside and between bands is checked here. Spans that touch would have to be
// joined, so a gap of at least one pixel is required. Whether identical bands were merged is
// caught instead by the region equality checks.
void ExpectCanonical(const Region& r) {
  const auto& rects = r.Rects();
  for (std::size_t i = 0; i < rects.size(); ++i) {
    ASSERT_FALSE(rects[i].IsEmpty());
    if (i == 0) continue;
    const RECT& p = rects[i - 1];
    const RECT& c = rects[i];
    if (p.top == c.top) {
      ASSERT_EQ(p.bottom, c.bottom);
      ASSERT_LT(p.right, c.left) << "spans in a band must neither overlap nor touch";
    } else {
      ASSERT_GE(c.top, p.bottom);
    }
  }
}

// Edges are drawn independently and ordered with min and max, so equal edges give empty
// rectangles; a count of 0 gives a region built from no rectangles at all.
Region RandomRegion(std::mt19937& rng) {
  std::uniform_int_distribution<int> coord(0, kGrid);
  std::uniform_int_distribution<int> count(0, 4);
  Rects rects;
  for (int i = count(rng); i > 0; --i) {
    int l = coord(rng), r = coord(rng), t = coord(rng), b = coord(rng);
    rects.push_back(RECT{std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b)});
  }
  return Make(rects);
}

TEST(Region, AgreesWithAPixelModel) {
  // A fixed seed makes any failing iteration reproducible from the number in the message.
  std::mt19937 rng(1234);
  for (int iteration = 0; iteration < 2000; ++iteration) {
    const Region a = RandomRegion(rng);
    const Region b = RandomRegion(rng);
    const Pixels pa = Rasterise(a), pb = Rasterise(b);
    for (Region::Op op : {Region::Op::kAnd, Region::Op::kOr, Region::Op::kXor, Region::Op::kDiff}) {
      const Region r = Region::Combine(a, b, op);
      ExpectCanonical(r);
      const Pixels pr = Rasterise(r);
      for (int i = 0; i < kGrid * kGrid; ++i) {
        // The final branch is kDiff: pixels in a but not in b.
        const bool want = op == Region::Op::kAnd   ? pa[i] && pb[i]
                          : op == Region::Op::kOr  ? pa[i] || pb[i]
                          : op == Region::Op::kXor ? pa[i] != pb[i]
                                                   : pa[i] && !pb[i];
        ASSERT_EQ(pr[i], want) << "iteration " << iteration << " op " << int(op) << " pixel " << i;
      }
    }
    // The same pixels reached two ways give equal regions.
    EXPECT_EQ(a.Union(b), b.Union(a));
    // (a minus b) joined with (a and b) covers exactly the pixels of a, so this holds only if
    // equal pixel sets always produce the same rectangle list.
    EXPECT_EQ(a.Subtract(b).Union(a.Intersect(b)), a);
    // Intersects agrees with the pixel model for a probe rectangle.
    const RECT probe{iteration % 20, (iteration / 3) % 20, iteration % 20 + 4, (iteration / 3) % 20 + 3};
    bool any = false;
    for (int y = probe.top; y < probe.bottom; ++y)
      for (int x = probe.left; x < probe.right; ++x) any |= pa[y * kGrid + x];
    EXPECT_EQ(a.Intersects(probe), any);
  }
}

TEST(Region, BoundsAndOffset) {
  Region r = Make({{0, 0, 10, 10}, {20, 5, 30, 40}});
  EXPECT_EQ(r.Bounds(), (RECT{0, 0, 30, 40}));
  r.Offset(-5, 7);
  EXPECT_EQ(r.Bounds(), (RECT{-5, 7, 25, 47}));
  EXPECT_TRUE(r.Contains(POINT{-5, 7}));
  EXPECT_FALSE(r.Contains(POINT{5, 7}));
}

// Moving {0,0,10,10} by INT_MAX would take its edges past the int range. The result must still be
// canonical and be empty. The second region reaches below INT_MIN on the left but keeps part of
// its width.
TEST(Region, OffsetToTheCoordinateLimitsStaysValid) {
  Region r(RECT{0, 0, 10, 10});
  r.Offset(INT_MAX, INT_MAX);
  ExpectCanonical(r);
  EXPECT_TRUE(r.IsEmpty());  // pushed entirely past the limit: nothing left
  Region s(RECT{-10, 0, 10, 10});
  s.Offset(INT_MIN + 5, 0);
  ExpectCanonical(s);
  EXPECT_FALSE(s.IsEmpty());
}

TEST(Region, EmptyRectangleGivesEmptyRegion) {
  // A rectangle with left greater than right is empty here, not flipped; SetRectRgn below does
  // flip swapped edges.
  EXPECT_TRUE(Region(RECT{10, 10, 5, 20}).IsEmpty());
  EXPECT_TRUE(Region(RECT{0, 0, 0, 0}).IsEmpty());
  EXPECT_FALSE(Region().Contains(POINT{0, 0}));
  EXPECT_FALSE(Region().Intersects(RECT{-100, -100, 100, 100}));
}

// ---- The handle interface -------------------------------------------------------------

TEST(RegionHandles, CombineModesReturnComplexity) {
  HRGN a = CreateRectRgn(0, 0, 10, 10);
  HRGN b = CreateRectRgn(5, 5, 15, 15);
  HRGN d = CreateRectRgn(0, 0, 0, 0);
  // AND of the overlap is one rectangle (SIMPLEREGION), OR gives three bands (COMPLEXREGION), and
  // XOR with itself leaves NULLREGION.
  EXPECT_EQ(CombineRgn(d, a, b, RGN_AND), SIMPLEREGION);
  EXPECT_EQ(CombineRgn(d, a, b, RGN_OR), COMPLEXREGION);
  EXPECT_EQ(CombineRgn(d, a, a, RGN_XOR), NULLREGION);
  // RGN_COPY reads only the first source, so a null second source is accepted; RGN_DIFF with a
  // null source and an unknown mode both give ERROR.
  EXPECT_EQ(CombineRgn(d, a, nullptr, RGN_COPY), SIMPLEREGION);
  EXPECT_TRUE(EqualRgn(d, a));
  EXPECT_EQ(CombineRgn(d, a, nullptr, RGN_DIFF), ERROR);
  EXPECT_EQ(CombineRgn(d, a, b, 99), ERROR);
  // Destination may be one of the sources.
  EXPECT_EQ(CombineRgn(a, a, b, RGN_DIFF), COMPLEXREGION);
  EXPECT_FALSE(PtInRegion(a, 7, 7));
  EXPECT_TRUE(PtInRegion(a, 2, 7));
  RECT box;
  EXPECT_EQ(GetRgnBox(a, &box), COMPLEXREGION);
  EXPECT_EQ(box, (RECT{0, 0, 10, 10}));
  EXPECT_EQ(OffsetRgn(a, 100, 0), COMPLEXREGION);
  // After the shift of 100, this probe falls in the removed corner, so it meets nothing.
  RECT probe{106, 6, 108, 8};
  EXPECT_FALSE(RectInRegion(a, &probe));
  EXPECT_TRUE(SetRectRgn(a, 10, 10, 0, 0));  // swapped edges are put right
  EXPECT_EQ(GetRgnBox(a, &box), SIMPLEREGION);
  EXPECT_EQ(box, (RECT{0, 0, 10, 10}));
  for (HRGN h : {a, b, d}) EXPECT_TRUE(DeleteObject(h));
}

TEST(RegionHandles, StaleAndForeignHandlesAreRefused) {
  HRGN a = CreateRectRgn(0, 0, 10, 10);
  ASSERT_TRUE(DeleteObject(a));
  // A second delete of the same handle must fail, and every later call on it gives ERROR or false.
  EXPECT_FALSE(DeleteObject(a));
  EXPECT_EQ(OffsetRgn(a, 1, 1), ERROR);
  EXPECT_FALSE(PtInRegion(a, 1, 1));
  RECT box;
  EXPECT_EQ(GetRgnBox(a, &box), ERROR);
  // A new object in the same slot must not answer to the old handle.
  HRGN b = CreateRectRgn(0, 0, 10, 10);
  // Even if the new region reuses the freed slot, its handle value differs, so the stale handle
  // still fails below.
  EXPECT_NE(a, b);
  EXPECT_EQ(OffsetRgn(a, 1, 1), ERROR);
  EXPECT_EQ(GetRgnBox(b, &box), SIMPLEREGION);
  EXPECT_EQ(box, (RECT{0, 0, 10, 10}));
  // A brush is not a region; made-up values are nothing.
  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  // A live brush handle is refused because the object is not a region.
  EXPECT_EQ(OffsetRgn(reinterpret_cast<HRGN>(brush), 1, 1), ERROR);
  EXPECT_EQ(OffsetRgn(reinterpret_cast<HRGN>(std::uintptr_t(0x12345678)), 1, 1), ERROR);
  EXPECT_EQ(OffsetRgn(nullptr, 1, 1), ERROR);
  // A null output rectangle and a null input rectangle are refused rather than read.
  EXPECT_EQ(GetRgnBox(b, nullptr), ERROR);
  EXPECT_EQ(CreateRectRgnIndirect(nullptr), nullptr);
  DeleteObject(b);
  DeleteObject(brush);
}

}  // namespace
