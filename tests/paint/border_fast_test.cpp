// Borders of controls painted in parts: the bands under a masked frame, the extra width and the
// client rectangle left inside.
#include <gtest/gtest.h>

#include "skin/paint/border_fast.h"
#include "tests/paint/mask_fixture.h"

namespace paint {
namespace {

using paint_test::Filled;
using paint_test::kSentinel;
using paint_test::NamedFrames;

// A masked 4 x 4 frame with borders 1: picture grey 50, mask 0 except its top-left corner, which
// is fully see-through (255) so the band under it shows.
struct BorderSkin {
  skindata::Skin skin;
  explicit BorderSkin(bool with_mask = true) {
    base::Surface32 master(4, 8);
    master.Fill(base::Bgra{50, 50, 50, 255});
    for (int y = 4; y < 8; ++y)
      for (int x = 0; x < 4; ++x) master.Set(x, y, base::Bgra{0, 0, 0, 255});
    master.Set(0, 4, base::Bgra{255, 255, 255, 255});
    skin.MasterBitmap = std::make_shared<const base::Surface32>(std::move(master));
    skindata::TsGeneralData g;
    g.ClassName = "EDIT";
    if (with_mask) {
      skin.ma.push_back(paint_test::Frame(4, 4, 1, 1, 1, 1, 1, 0, 1));
      g.BorderIndex = 0;
    }
    skin.gd.push_back(g);
    skin.IndexSections();
  }
};

TEST(PaintBorderFast, PlainBackgroundUnderTheMaskAndTheClientInside) {
  const BorderSkin s;
  FastBorderControl c;
  c.skin_index = 0;
  c.background = 0x0000FF;
  c.plain_background = true;
  TacBGInfo parent;
  parent.BgType = TacBGType::btFill;
  parent.Color = 0x00FF00;
  base::Surface32 cache = Filled(8, 6, kSentinel);
  const RECT client = PaintBorderFast(cache, RECT{0, 0, 8, 6}, 0, 0, s.skin, c, parent);
  EXPECT_EQ(client, (RECT{1, 1, 7, 5}));
  // The band's colour under the see-through corner: ((255 - 50) * 255 + 50 * 256) >> 8 = 254.
  EXPECT_EQ(cache.At(0, 0), (base::Bgra{0, 0, 254, 255}));
  EXPECT_EQ(cache.At(3, 0), (base::Bgra{50, 50, 50, 255}));
  EXPECT_EQ(cache.At(3, 3), kSentinel);  // the content is left to the control
}

TEST(PaintBorderFast, BandsFromTheParentsCache) {
  const BorderSkin s;
  FastBorderControl c;
  c.skin_index = 0;
  c.position = POINT{5, 6};
  const base::Surface32 parent_cache = NamedFrames(30, 30, 1);
  TacBGInfo parent;
  parent.BgType = TacBGType::btCache;
  parent.Bmp = &parent_cache;
  parent.Offset = POINT{2, 1};
  base::Surface32 cache = Filled(8, 6, kSentinel);
  PaintBorderFast(cache, RECT{0, 0, 8, 6}, 0, 0, s.skin, c, parent);
  // The parent's pixel (7, 7) = {100, 7, 7} under mask 255: blue ((100 - 50) * 255 + 50 * 256) >> 8.
  EXPECT_EQ(cache.At(0, 0), (base::Bgra{99, 7, 7, 255}));
}

TEST(PaintBorderFast, ExtraWidthWithAndWithoutAMask) {
  FastBorderControl c;
  c.skin_index = 0;
  c.background = 0xFF0000;
  c.plain_background = true;
  TacBGInfo parent;
  parent.BgType = TacBGType::btFill;
  const base::Bgra blue{255, 0, 0, 255};
  for (const bool with_mask : {true, false}) {
    const BorderSkin s(with_mask);
    base::Surface32 cache = Filled(10, 10, kSentinel);
    base::Surface32 screen = Filled(10, 10, kSentinel);
    const RECT client = PaintBorderFast(cache, RECT{0, 0, 10, 10}, 3, 0, s.skin, c, parent, &screen);
    EXPECT_EQ(client, (RECT{3, 3, 7, 7})) << with_mask;
    EXPECT_EQ(cache.At(2, 5), blue) << with_mask;
    EXPECT_EQ(cache.At(5, 2), blue) << with_mask;
    EXPECT_EQ(cache.At(3, 3), kSentinel) << with_mask;
    const base::Bgra frame{50, 50, 50, 255};
    EXPECT_EQ(cache.At(0, 5), with_mask ? frame : blue) << with_mask;
    // The border bands reached the other picture; its inside did not change.
    EXPECT_EQ(screen.At(2, 5), blue) << with_mask;
    EXPECT_EQ(screen.At(0, 5), cache.At(0, 5)) << with_mask;
    EXPECT_EQ(screen.At(5, 5), kSentinel) << with_mask;
  }
}

TEST(PaintBorderFast, TinyRectanglesNeverInvertTheClient) {
  const BorderSkin s;
  FastBorderControl c;
  c.skin_index = 0;
  TacBGInfo parent;
  base::Surface32 cache = Filled(4, 4, kSentinel);
  const RECT client = PaintBorderFast(cache, RECT{0, 0, 3, 2}, 5, 0, s.skin, c, parent);
  EXPECT_LE(client.left, client.right);
  EXPECT_LE(client.top, client.bottom);
}

}  // namespace
}  // namespace paint
