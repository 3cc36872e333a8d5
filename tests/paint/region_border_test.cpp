// A frame that shapes its window: key-coloured corner pixels become holes in the region.
#include <gtest/gtest.h>

#include "skin/paint/region_border.h"
#include "tests/paint/mask_fixture.h"

namespace paint {
namespace {

using paint_test::Filled;
using paint_test::kKey;
using paint_test::kSentinel;
using paint_test::Named;
using paint_test::NamedFrames;

TEST(PaintRgnBorder, KeyCornerPixelsLeaveTheRegion) {
  // A 6 x 6 frame with borders 2: the top-left corner's (0, 0), (1, 0), (0, 1) and the
  // bottom-right corner's last pixel (5, 5) are key-coloured.
  base::Surface32 image = NamedFrames(6, 6, 1);
  for (const POINT p : {POINT{0, 0}, POINT{1, 0}, POINT{0, 1}, POINT{5, 5}}) image.Set(p.x, p.y, kKey);
  const auto mask = paint_test::Frame(6, 6, 1, 2, 2, 2, 2, 4);
  base::Surface32 bmp = Filled(10, 8, kSentinel);
  gdi::Region region(RECT{0, 0, 10, 8});
  PaintRgnBorder(bmp, region, false, 0, mask, image);
  for (const POINT p : {POINT{0, 0}, POINT{1, 0}, POINT{0, 1}, POINT{9, 7}})
    EXPECT_FALSE(region.Contains(p)) << p.x << "," << p.y;
  for (const POINT p : {POINT{1, 1}, POINT{2, 0}, POINT{0, 2}, POINT{8, 7}, POINT{9, 6}, POINT{5, 4}})
    EXPECT_TRUE(region.Contains(p)) << p.x << "," << p.y;
  // The frame is drawn, without its centre.
  EXPECT_EQ(bmp.At(1, 1), Named(1, 1));
  EXPECT_EQ(bmp.At(5, 4), kSentinel);
}

TEST(PaintRgnBorder, RunsOutsideTheRegionStayOutside) {
  base::Surface32 image = NamedFrames(6, 6, 1);
  image.Set(0, 0, kKey);
  const auto mask = paint_test::Frame(6, 6, 1, 2, 2, 2, 2, 0);
  base::Surface32 bmp(10, 8);
  gdi::Region region(RECT{2, 0, 10, 8});  // (0, 0) is already outside
  PaintRgnBorder(bmp, region, true, 0, mask, image);
  EXPECT_FALSE(region.Contains(POINT{0, 0}));
  EXPECT_TRUE(region.Contains(POINT{2, 0}));
}

}  // namespace
}  // namespace paint
