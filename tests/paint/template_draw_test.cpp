// Drawing by template: corners as L shapes limited to the painted widths, tiled and stretched
// sides, the centre.
#include <gtest/gtest.h>

#include "skin/paint/template_draw.h"
#include "tests/paint/mask_fixture.h"

namespace paint {
namespace {

using paint_test::Filled;
using paint_test::kSentinel;
using paint_test::Named;
using paint_test::NamedFrames;

// Template 8 x 8 with corners 3 and a middle of 2 x 2.
TEST(Template, FullWidthsTileSidesAndCentre) {
  const base::Surface32 t = NamedFrames(8, 8, 1);
  base::Surface32 dst = Filled(12, 11, kSentinel);
  PaintControlByTemplate(dst, t, RECT{0, 0, 11, 10}, RECT{0, 0, 8, 8}, RECT{3, 3, 3, 3}, RECT{3, 3, 3, 3},
                         RECT{0, 0, 0, 0}, false, true);
  const auto model = [](int d, int size) { return d < 3 ? d : d >= size - 3 ? 8 - (size - d) : 3 + (d - 3) % 2; };
  for (int y = 0; y < 11; ++y)
    for (int x = 0; x < 12; ++x) {
      const base::Bgra want = x < 11 && y < 10 ? Named(model(x, 11), model(y, 10)) : kSentinel;
      ASSERT_EQ(dst.At(x, y), want) << x << "," << y;
    }
}

TEST(Template, NarrowPaintedWidthsLeaveTheInsideOfTheCorners) {
  const base::Surface32 t = NamedFrames(8, 8, 1);
  base::Surface32 dst = Filled(10, 10, kSentinel);
  PaintControlByTemplate(dst, t, RECT{0, 0, 10, 10}, RECT{0, 0, 8, 8}, RECT{3, 3, 3, 3}, RECT{1, 1, 1, 1},
                         RECT{0, 0, 0, 0}, false, false);
  // Top-left: row 0 across 3 columns, rows 1 and 2 across 1 column.
  EXPECT_EQ(dst.At(2, 0), Named(2, 0));
  EXPECT_EQ(dst.At(0, 2), Named(0, 2));
  EXPECT_EQ(dst.At(1, 1), kSentinel);
  // Bottom-right mirrored.
  EXPECT_EQ(dst.At(7, 9), Named(5, 7));
  EXPECT_EQ(dst.At(9, 7), Named(7, 5));
  EXPECT_EQ(dst.At(8, 8), kSentinel);
  // Sides one pixel wide; nothing in the centre.
  EXPECT_EQ(dst.At(0, 5), Named(0, 3));  // tiled from row 3: 3 + (5 - 3) % 2
  EXPECT_EQ(dst.At(5, 9), Named(3, 7));
  EXPECT_EQ(dst.At(1, 5), kSentinel);
  EXPECT_EQ(dst.At(5, 5), kSentinel);
}

TEST(Template, SideModesStretchOrSkip) {
  const base::Surface32 t = NamedFrames(8, 8, 1);
  base::Surface32 dst = Filled(12, 12, kSentinel);
  // Left stretched, top skipped (mode 2), right tiled, bottom stretched; centre stretched.
  PaintControlByTemplate(dst, t, RECT{0, 0, 12, 12}, RECT{0, 0, 8, 8}, RECT{3, 3, 3, 3}, RECT{3, 3, 3, 3},
                         RECT{1, 2, 0, 1}, true, true);
  EXPECT_EQ(dst.At(0, 3), Named(0, 3));
  EXPECT_EQ(dst.At(0, 8), Named(0, 4));  // 6 rows from 2: row 5 of the strip takes source row 1
  EXPECT_EQ(dst.At(5, 0), kSentinel);
  EXPECT_EQ(dst.At(11, 8), Named(7, 4));  // tiled: (8 - 3) % 2 = 1
  EXPECT_EQ(dst.At(5, 6), Named(3 + 2 * 2 / 6, 3 + 3 * 2 / 6));
}

}  // namespace
}  // namespace paint
