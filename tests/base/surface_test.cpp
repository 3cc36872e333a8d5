/*
 * Checks Surface32. A new surface is transparent black, and its rows are packed at four bytes per
 * pixel. Reads outside give transparent black and writes outside are dropped. A failed Resize
 * leaves it empty. Copies are deep, and moves empty the source.
 */
#include "platform/base/surface.h"

#include <gtest/gtest.h>

namespace {

TEST(Surface32, StartsTransparentBlackAndKeepsRowsContiguous) {
  base::Surface32 s(3, 2);
  // The stride is width × 4 bytes, so 3 × 4 = 12.
  EXPECT_EQ(s.stride(), 12);
  EXPECT_EQ(s.row(1), s.row(0) + 3);
  for (const auto& p : s.pixels()) EXPECT_EQ(p, base::Bgra{});
  s.Set(2, 1, {1, 2, 3, 4});
  EXPECT_EQ(s.At(2, 1), (base::Bgra{1, 2, 3, 4}));
  EXPECT_EQ(s.At(3, 1), base::Bgra{}) << "reads outside give transparent black";
  s.Set(-1, 0, {9, 9, 9, 9});  // ignored, not a write out of bounds
}

TEST(Surface32, RefusesNegativeAndAbsurdSizes) {
  base::Surface32 s(4, 4);
  EXPECT_FALSE(s.Resize(-1, 10));
  EXPECT_TRUE(s.empty());
  EXPECT_FALSE(s.Resize(100000, 100000));
  EXPECT_TRUE(s.empty());
  EXPECT_EQ(s.pixel_count(), 0u);
}

TEST(Surface32, CopiesAreDeepAndMovesLeaveEmpty) {
  base::Surface32 a(2, 2);
  a.Fill({10, 20, 30, 40});
  base::Surface32 b = a;
  b.Set(0, 0, {});
  EXPECT_EQ(a.At(0, 0), (base::Bgra{10, 20, 30, 40}));
  base::Surface32 c = std::move(a);
  EXPECT_TRUE(a.empty());
  EXPECT_EQ(c.At(1, 1), (base::Bgra{10, 20, 30, 40}));
}

}  // namespace
