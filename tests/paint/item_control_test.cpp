// A control painting its item over what its parent answers.
#include <gtest/gtest.h>

#include "skin/paint/item_control.h"
#include "tests/paint/mask_fixture.h"

namespace paint {
namespace {

using paint_test::Filled;
using paint_test::kKey;
using paint_test::kSentinel;
using paint_test::Named;
using paint_test::NamedFrames;

class AnsweringParent : public BackgroundParent {
 public:
  TacBGType type = TacBGType::btCache;
  const base::Surface32* cache = nullptr;
  POINT offset{};
  void AnswerBackground(TacBGInfo& info) override {
    info.BgType = type;
    info.Bmp = cache;
    info.Offset = offset;
    if (type == TacBGType::btFill) info.Color = 0x00FF00;
  }
  bool PaintBackground(base::Surface32&, POINT, const RECT&) override { return false; }
  TColor FallbackColor() override { return 0; }
};

// One transparent section with a 4 x 4 border whose corner pixel (0, 0) is the key colour.
struct ControlSkin {
  skindata::Skin skin;
  ControlSkin() {
    base::Surface32 master = NamedFrames(4, 4, 1);
    master.Set(0, 0, kKey);
    skin.MasterBitmap = std::make_shared<const base::Surface32>(std::move(master));
    skindata::TsMaskData border = paint_test::Frame(4, 4, 1, 1, 1, 1, 1, 0);
    border.CornerType = 1;
    skin.ma.push_back(border);
    skindata::TsGeneralData g;
    g.ClassName = "CHECKBOX";
    g.BorderIndex = 0;
    for (auto& s : g.Props) s.Transparency = 100;
    skin.gd.push_back(g);
    skin.IndexSections();
  }
};

TEST(PaintSkinControl, ParentNotReadyLeavesTheBitmapAndSaysSo) {
  const ControlSkin s;
  AnsweringParent parent;
  parent.type = TacBGType::btNotReady;
  base::Surface32 bmp = Filled(6, 6, kSentinel);
  EXPECT_FALSE(PaintSkinControl(s.skin, 0, &parent, POINT{}, 0, RECT{0, 0, 6, 6}, POINT{}, bmp, {}, true));
  for (const base::Bgra& p : bmp.pixels()) EXPECT_EQ(p, kSentinel);
}

TEST(PaintSkinControl, ParentCacheShowsThroughAtTheAnsweredOffsetAndClientOrigin) {
  const ControlSkin s;
  const base::Surface32 cache = NamedFrames(40, 40, 1);
  AnsweringParent parent;
  parent.cache = &cache;
  parent.offset = POINT{10, 12};
  base::Surface32 bmp = Filled(6, 6, kSentinel);
  EXPECT_TRUE(PaintSkinControl(s.skin, 0, &parent, POINT{2, 3}, 0, RECT{0, 0, 6, 6}, POINT{}, bmp, {}, true));
  EXPECT_EQ(bmp.At(3, 3), Named(15, 18));  // transparent inside: the parent at 10 + 2 + 3, 12 + 3 + 3
  EXPECT_EQ(bmp.At(0, 0), Named(12, 15));  // the key-coloured corner shows the parent too
  EXPECT_EQ(bmp.At(5, 5), Named(3, 3));    // the border's own pixel
}

TEST(PaintSkinControl, ParentColourFillsWhenItHasNoCache) {
  const ControlSkin s;
  AnsweringParent parent;
  parent.type = TacBGType::btFill;
  base::Surface32 bmp = Filled(6, 6, kSentinel);
  EXPECT_TRUE(PaintSkinControl(s.skin, 0, &parent, POINT{}, 0, RECT{0, 0, 6, 6}, POINT{}, bmp, {}, true));
  EXPECT_EQ(bmp.At(3, 3), (base::Bgra{0, 255, 0, 255}));
  EXPECT_EQ(bmp.At(0, 0), (base::Bgra{0, 255, 0, 255}));
}

TEST(PaintSection, OverACopiedBackgroundOrAColour) {
  const ControlSkin s;
  const base::Surface32 source = NamedFrames(20, 20, 1);
  base::Surface32 bmp(6, 6);
  PaintSection(bmp, s.skin, -1, 0, &source, POINT{4, 5}, 0, 0);
  EXPECT_EQ(bmp.At(3, 3), Named(7, 8));
  EXPECT_EQ(bmp.At(0, 0), Named(4, 5));  // the key corner keeps the copied background
  PaintSection(bmp, s.skin, 0, -1, nullptr, POINT{}, 0x0000FF, 0);
  EXPECT_EQ(bmp.At(3, 3), (base::Bgra{0, 0, 255, 255}));
}

TEST(UpdateColor, ToneHueSaturationInThatOrder) {
  struct Case {
    const char* what;
    ItemLook look;
    TColor in, want;
  } cases[] = {
      {"nothing", ItemLook{}, 0x123456, 0x123456},
      // Tone red scaled by the largest channel 0x80: 255 * 128 >> 8 = 127.
      {"tone", ItemLook{clFuchsia, -1, -1, 0x0000FF, 0, 0}, 0x808080, 0x00007F},
      {"hue 120: red becomes green", ItemLook{clFuchsia, -1, -1, clNone, 120, 0}, 0x0000FF, 0x00FF00},
      // Saturation -100 percent is -256 (x 256 / 100), one step past grey: with L = 76 for pure
      // red, (-v + 76 * 256) >> 8 gives 75 for red and 76 for green and blue.
      {"saturation -100", ItemLook{clFuchsia, -1, -1, clNone, 0, -100}, 0x0000FF, 0x4C4C4B},
  };
  for (const Case& c : cases) EXPECT_EQ(UpdateColor(c.in, c.look), c.want) << c.what;
}

}  // namespace
}  // namespace paint
