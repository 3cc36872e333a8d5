// Painting a section into a cache: colour, gradient, texture and their mix, transparency over a
// parent, corner images, border and the control's adjustments, all against hand-computed pixels.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "skin/paint/gradient.h"
#include "skin/paint/item_paint.h"
#include "skin/paint/mask_draw.h"
#include "tests/paint/mask_fixture.h"

namespace paint {
namespace {

using namespace skindata;
using paint_test::Filled;
using paint_test::kKey;
using paint_test::kSentinel;
using paint_test::Named;
using paint_test::NamedFrames;

constexpr base::Bgra Grey(std::uint8_t v) { return base::Bgra{v, v, v, 255}; }

// A skin of one section over a small master: a 2 x 1 texture (grey 200 and grey 40) at (0, 0),
// a 2 x 2 corner glyph at (0, 1), a 4 x 4 border frame without centre and with a key-coloured
// top-left corner pixel at (0, 3), and a masked 1 x 1 texture (grey 100 over mask 128) at (4, 0).
struct SkinFixture {
  Skin skin;
  int texture = -1, glyph = -1, border = -1;
  int masked = -1;  // 1 x 1 grey 100 through mask 128, whole tiles
  SkinFixture() {
    base::Surface32 master = Filled(8, 8, Grey(0));
    master.Set(0, 0, Grey(200));
    master.Set(1, 0, Grey(40));
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 2; ++x) master.Set(x, 1 + y, Named(x, y, 50));
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) master.Set(x, 3 + y, Named(x, y, 60));
    master.Set(0, 3, kKey);
    master.Set(4, 0, Grey(100));
    master.Set(4, 1, Grey(128));
    skin.MasterBitmap = std::make_shared<const base::Surface32>(std::move(master));

    TsMaskData t;
    t.R = RECT{0, 0, 2, 1};
    t.Width = 2;
    t.Height = 1;
    t.ImgType = itisaTexture;
    t.DrawMode = fmTiled;
    texture = Add(t);
    TsMaskData g;
    g.R = RECT{0, 1, 2, 3};
    g.Width = 2;
    g.Height = 2;
    g.ImgType = itisaGlyph;
    glyph = Add(g);
    TsMaskData b = paint_test::Frame(4, 4, 1, 1, 1, 1, 1, 0);
    b.R = RECT{0, 3, 4, 7};
    b.CornerType = 1;
    border = Add(b);
    TsMaskData m;
    m.R = RECT{4, 0, 5, 2};
    m.Width = 1;
    m.Height = 1;
    m.MaskType = 1;
    m.ImgType = itisaTexture;
    m.DrawMode = fmDisTiled;
    masked = Add(m);

    TsGeneralData section;
    section.ClassName = "PANEL";
    section.States = 3;
    for (TsGenState& s : section.Props) {
      s.Color = 0x0000FF;  // red
      s.TextureIndex = texture;
    }
    skin.gd.push_back(section);
    skin.IndexSections();
  }
  int Add(const TsMaskData& m) {
    skin.ma.push_back(m);
    return int(skin.ma.size()) - 1;
  }
  TsGenState& State(int i = 0) { return skin.gd[0].Props[std::size_t(i)]; }
};

TsGradArray Vertical(std::uint32_t from, std::uint32_t to) {
  TsGradArray g(2);
  g[0] = TsGradPoint{0, 0, from | 0xFF000000u, 0};
  g[1] = TsGradPoint{1, 0, to | 0xFF000000u, 100};
  return g;
}

base::Surface32 Paint(SkinFixture& f, const TCacheInfo& ci, int state = 0, int w = 4, int h = 3) {
  base::Surface32 bmp = Filled(w, h, kSentinel);
  PaintItemBG(f.skin, 0, ci, state, RECT{0, 0, w, h}, POINT{0, 0}, bmp);
  return bmp;
}

TEST(PaintItemBG, ColourGradientTextureAndTheirMix) {
  struct Case {
    const char* what;
    int image_percent, gradient_percent, texture_mode;
    base::Bgra at00, at10, at02;
  } cases[] = {
      {"colour only", 0, 0, fmTiled, base::Bgra{0, 0, 255, 255}, base::Bgra{0, 0, 255, 255},
       base::Bgra{0, 0, 255, 255}},
      // White to black over 3 rows: 255, 127.5 rounded to even 128, 0.
      {"gradient only", 0, 100, fmTiled, Grey(255), Grey(255), Grey(0)},
      {"texture only, tiled", 100, 0, fmTiled, Grey(200), Grey(40), Grey(200)},
      // One pass: (76 * (texture - gradient) + gradient * 256) >> 8 with gradient white at the top.
      {"30 % texture + 70 % gradient, tiled", 30, 70, fmTiled, Grey(238), Grey(191), Grey(59)},
      // Texture stretched (200 over the left half), then the gradient mixed by SumBmpRect keeping
      // 76 of the texture.
      {"30 % texture + 70 % gradient, stretched", 30, 70, fmStretched, Grey(238), Grey(238), Grey(59)},
      // 30 + 50: then the colour mixed in, the content keeping 204: (c * 204 + colour * 51) >> 8.
      {"30 % texture + 50 % gradient", 30, 50, fmTiled, base::Bgra{189, 189, 240, 255},
       base::Bgra{152, 152, 203, 255}, base::Bgra{47, 47, 97, 255}},
  };
  for (const Case& c : cases) {
    SkinFixture f;
    f.State().ImagePercent = c.image_percent;
    f.State().GradientPercent = c.gradient_percent;
    f.State().GradientArray = Vertical(0xFFFFFF, 0x000000);
    f.skin.ma[std::size_t(f.texture)].DrawMode = std::int16_t(c.texture_mode);
    const base::Surface32 bmp = Paint(f, EmptyCI);
    EXPECT_EQ(bmp.At(0, 0), c.at00) << c.what;
    EXPECT_EQ(bmp.At(1, 0), c.at10) << c.what;
    EXPECT_EQ(bmp.At(0, 2), c.at02) << c.what;
  }
}

// A masked texture in the composition mixes through its mask with what the rectangle held
// (the sentinel 1, 2, 3, alpha 4), with no colour put under it first: (d * 128 + 100 * 128) >> 8.
TEST(PaintItemBG, MaskedTextureMixesWithWhatTheRectangleHeld) {
  SkinFixture f;
  f.skin.ma[std::size_t(f.masked)].DrawMode = fmTiled;
  f.State().ImagePercent = 100;
  f.State().TextureIndex = f.masked;
  const base::Surface32 full = Paint(f, EmptyCI);
  EXPECT_EQ(full.At(0, 0), (base::Bgra{50, 51, 51, 4}));
  EXPECT_EQ(full.At(3, 2), (base::Bgra{50, 51, 51, 4}));
  // Half of it: the colour (red) then mixed in, the content keeping 127: (c * 127 + red * 128) >> 8.
  f.State().ImagePercent = 50;
  EXPECT_EQ(Paint(f, EmptyCI).At(1, 1), (base::Bgra{24, 25, 152, 4}));
}

// A masked whole-tile texture is tiled once more over the finished background: the hot texture
// in states above 0, otherwise the texture, which is the state's own only when the image
// percent is set. Over red: (0 * 128 + 100 * 128) >> 8 = 50 and (255 + 100) * 128 >> 8 = 177.
TEST(PaintItemBG, MaskedWholeTileTextureGoesOverTheResult) {
  TCacheInfo white = EmptyCI;
  white.FillColor = 0xFFFFFF;
  const base::Bgra red{0, 0, 255, 255}, over_red{50, 50, 177, 255};
  struct Case {
    const char* what;
    int state, image_percent, transparency;
    bool state_texture;  // the state's TextureIndex is the masked texture
    bool given, given_hot;
    TCacheInfo ci;
    base::Bgra want;
  } cases[] = {
      {"the state's texture without image percent", 0, 0, 0, true, false, false, EmptyCI, red},
      // Tiled by the composition over the sentinel (50, 51, 51), then once more: 75 each.
      {"the state's texture with image percent", 0, 100, 0, true, false, false, EmptyCI, base::Bgra{75, 75, 75, 4}},
      {"given texture", 0, 0, 0, false, true, false, EmptyCI, over_red},
      {"given texture, hot state without a hot one", 1, 0, 0, true, true, false, EmptyCI, red},
      {"given hot texture, hot state", 1, 0, 0, false, false, true, EmptyCI, over_red},
      {"given hot texture, normal state", 0, 0, 0, false, false, true, EmptyCI, red},
      // Clear over white: (255 + 100) * 128 >> 8 = 177.
      {"given texture over a clear section", 0, 0, 100, false, true, false, white, base::Bgra{177, 177, 177, 255}},
  };
  for (const Case& c : cases) {
    SkinFixture f;
    for (TsGenState& st : f.skin.gd[0].Props) {
      st.ImagePercent = c.image_percent;
      st.Transparency = c.transparency;
      st.TextureIndex = c.state_texture ? f.masked : -1;
    }
    base::Surface32 bmp = Filled(4, 3, kSentinel);
    PaintItemBG(f.skin, 0, c.ci, c.state, RECT{0, 0, 4, 3}, POINT{0, 0}, bmp, c.given ? f.masked : -1,
                c.given_hot ? f.masked : -1);
    EXPECT_EQ(bmp.At(2, 1), c.want) << c.what;
  }
}

TEST(PaintItemBG, GradientRowsFollowTheAccumulator) {
  SkinFixture f;
  f.State().GradientPercent = 100;
  f.State().GradientArray = Vertical(0xFFFFFF, 0x000000);
  const base::Surface32 bmp = Paint(f, EmptyCI);
  EXPECT_EQ(bmp.At(3, 1), Grey(128));
}

TEST(PaintItemBG, TransparencyAgainstTheParent) {
  const base::Surface32 parent = Filled(20, 20, base::Bgra{10, 20, 30, 255});
  base::Surface32 named_parent = NamedFrames(20, 20, 1);
  TCacheInfo white = EmptyCI;
  white.FillColor = 0xFFFFFF;
  struct Case {
    const char* what;
    int transparency;
    TCacheInfo ci;
    base::Bgra want;
  } cases[] = {
      {"opaque over a ready parent", 0, MakeCacheInfo(parent, 2, 3), base::Bgra{0, 0, 255, 255}},
      // (127 * (parent - colour) + colour * 256) >> 8 per byte.
      {"half over a ready parent", 50, MakeCacheInfo(parent, 2, 3), base::Bgra{4, 9, 143, 255}},
      {"clear over a ready parent", 100, MakeCacheInfo(named_parent, 2, 3), Named(2, 3)},
      // BlendColors(parent colour, section colour, 102).
      {"40 over a known colour", 40, white, base::Bgra{101, 101, 254, 255}},
      {"clear over a known colour", 100, white, base::Bgra{255, 255, 255, 255}},
      // Nothing known of the parent: the section as it is, never tinted by the unknown key.
      {"half over nothing known", 50, EmptyCI, base::Bgra{0, 0, 255, 255}},
  };
  for (const Case& c : cases) {
    SkinFixture f;
    f.State().Transparency = c.transparency;
    const base::Surface32 bmp = Paint(f, c.ci);
    EXPECT_EQ(bmp.At(0, 0), c.want) << c.what;
  }
}

TEST(PaintItemBG, ClearOverAParentMapsEveryPixelThroughTheOffset) {
  SkinFixture f;
  f.State().Transparency = 100;
  const base::Surface32 parent = NamedFrames(20, 20, 1);
  base::Surface32 bmp = Filled(6, 6, kSentinel);
  PaintItemBG(f.skin, 0, MakeCacheInfo(parent, 2, 3), 0, RECT{1, 1, 4, 3}, POINT{5, 6}, bmp);
  EXPECT_EQ(bmp.At(1, 1), Named(7, 9));
  EXPECT_EQ(bmp.At(3, 2), Named(9, 10));
  EXPECT_EQ(bmp.At(0, 0), kSentinel);
  EXPECT_EQ(bmp.At(4, 2), kSentinel);
  EXPECT_EQ(bmp.At(1, 3), kSentinel);
}

TEST(PaintItemBG, ClearOverAParentBeingRebuiltUsesItsBorderMarginsAndColour) {
  SkinFixture f;
  f.State().Transparency = 100;
  const base::Surface32 parent = NamedFrames(10, 10, 1);
  TCacheInfo ci;
  ci.Bmp = &parent;
  ci.X = 0;
  ci.Y = 0;
  ci.FillColor = 0x00FF00;
  ci.FillRect = RECT{2, 1, 3, 1};
  const base::Surface32 bmp = Paint(f, ci, 0, 10, 10);
  EXPECT_EQ(bmp.At(1, 5), Named(1, 5));  // left margin
  EXPECT_EQ(bmp.At(5, 0), Named(5, 0));  // top margin
  EXPECT_EQ(bmp.At(7, 5), Named(7, 5));  // right margin: 10 - 3
  EXPECT_EQ(bmp.At(5, 9), Named(5, 9));  // bottom margin
  EXPECT_EQ(bmp.At(2, 1), (base::Bgra{0, 255, 0, 255}));
  EXPECT_EQ(bmp.At(6, 8), (base::Bgra{0, 255, 0, 255}));
}

TEST(PaintItemBG, StateFourOfSixReadsTheThirdState) {
  SkinFixture f;
  f.skin.gd[0].States = 6;
  f.State(2).Color = 0x00FF00;
  EXPECT_EQ(Paint(f, EmptyCI, 4).At(0, 0), (base::Bgra{0, 255, 0, 255}));
  f.skin.gd[0].States = 2;
  EXPECT_EQ(Paint(f, EmptyCI, 4).At(0, 0), (base::Bgra{0, 0, 255, 255}));
  f.skin.gd[0].States = 0;  // a damaged count reads the first state
  f.State(0).Color = 0xFF0000;
  EXPECT_EQ(Paint(f, EmptyCI, 4).At(0, 0), (base::Bgra{255, 0, 0, 255}));
}

TEST(PaintItem, CornerImagesAndBorderShowingTheParent) {
  SkinFixture f;
  f.skin.gd[0].ImgTR = f.glyph;
  f.skin.gd[0].ImgBL = f.glyph;
  f.skin.gd[0].BorderIndex = f.border;
  const base::Surface32 parent = NamedFrames(30, 30, 1);
  base::Surface32 bmp = Filled(8, 6, kSentinel);
  PaintItem(f.skin, 0, MakeCacheInfo(parent, 4, 5), 0, RECT{0, 0, 8, 6}, POINT{0, 0}, bmp);
  // The border's key-coloured corner shows the parent at (X, Y); its other pixels are the frame.
  EXPECT_EQ(bmp.At(0, 0), Named(4, 5));
  EXPECT_EQ(bmp.At(7, 5), Named(3, 3, 60));
  // The glyphs sit inside the border at their corners, drawn before it.
  EXPECT_EQ(bmp.At(6, 1), Named(0, 1, 50));
  EXPECT_EQ(bmp.At(1, 4), Named(1, 0, 50));
  // The border draws no centre: the background stays.
  EXPECT_EQ(bmp.At(3, 3), (base::Bgra{0, 0, 255, 255}));
}

TEST(PaintItem, RectanglesOutsideThePictureOrBadIndexesPaintNothing) {
  SkinFixture f;
  for (const auto& [index, rect] : {std::pair{0, RECT{-1, 0, 3, 3}}, std::pair{0, RECT{0, 0, 9, 3}},
                                    std::pair{0, RECT{2, 2, 2, 3}}, std::pair{1, RECT{0, 0, 3, 3}},
                                    std::pair{-1, RECT{0, 0, 3, 3}}}) {
    base::Surface32 bmp = Filled(8, 6, kSentinel);
    PaintItem(f.skin, index, EmptyCI, 0, rect, POINT{0, 0}, bmp);
    for (const base::Bgra& p : bmp.pixels()) ASSERT_EQ(p, kSentinel);
  }
}

TEST(PaintItem, ControlAdjustmentsComeLastOnEveryNonKeyPixel) {
  SkinFixture f;
  f.State().Color = 0x808080;
  ItemLook look;
  look.ColorTone = 0x0000FF;  // red tone
  base::Surface32 bmp = Filled(6, 4, kSentinel);
  bmp.Set(5, 3, kKey);
  PaintItem(f.skin, 0, EmptyCI, 0, RECT{0, 0, 4, 3}, POINT{0, 0}, bmp, look, false);
  // Tone: the tone colour scaled by the largest channel, 255 * 128 >> 8.
  EXPECT_EQ(bmp.At(0, 0), (base::Bgra{0, 0, 127, 255}));
  EXPECT_EQ(bmp.At(5, 3), kKey);  // key pixels are left alone
  // A transparent section without a border is not adjusted.
  f.State().Transparency = 50;
  base::Surface32 clear = Filled(4, 3, kSentinel);
  PaintItem(f.skin, 0, EmptyCI, 0, RECT{0, 0, 4, 3}, POINT{0, 0}, clear, look, false);
  EXPECT_EQ(clear.At(0, 0), (base::Bgra{128, 128, 128, 255}));
}

// The control's tone, hue and saturation together: each combination is its adjustments made
// one after another, tone, then hue, then saturation, as separate paints would make them; the
// colour is chosen so that any other order gives another result.
TEST(PaintItem, ControlAdjustmentsCombineInTheOrderToneHueSaturation) {
  const TColor start = 0x3264C8;  // red 200, green 100, blue 50
  const auto paint = [](TColor colour, const ItemLook& look) {
    SkinFixture f;
    f.State().Color = std::int32_t(colour);
    base::Surface32 bmp = Filled(3, 2, kSentinel);
    PaintItem(f.skin, 0, EmptyCI, 0, RECT{0, 0, 3, 2}, POINT{0, 0}, bmp, look, false);
    const base::Bgra p = bmp.At(1, 1);
    EXPECT_EQ(bmp.At(0, 0), p);
    return TColor(p.r | p.g << 8 | p.b << 16);
  };
  ItemLook tone, hue, saturation;
  tone.ColorTone = 0x40C040;  // a green tone
  hue.HueOffset = 100;
  saturation.Saturation = -120;
  // Each alone changes the colour.
  for (const ItemLook* one : {&tone, &hue, &saturation}) EXPECT_NE(paint(start, *one), start);
  struct Case {
    const char* what;
    bool tone, hue, saturation;
  } cases[] = {{"tone, hue", true, true, false},        {"tone, saturation", true, false, true},
               {"hue, saturation", false, true, true},  {"all three", true, true, true}};
  for (const Case& c : cases) {
    ItemLook all;
    std::vector<const ItemLook*> steps;
    if (c.tone) all.ColorTone = tone.ColorTone, steps.push_back(&tone);
    if (c.hue) all.HueOffset = hue.HueOffset, steps.push_back(&hue);
    if (c.saturation) all.Saturation = saturation.Saturation, steps.push_back(&saturation);
    TColor in_order = start, reversed = start;
    for (const ItemLook* step : steps) in_order = paint(in_order, *step);
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) reversed = paint(reversed, **it);
    ASSERT_NE(in_order, reversed) << c.what << ": the case cannot tell the order";
    EXPECT_EQ(paint(start, all), in_order) << c.what;
  }
}

// The fast painters: the given texture and border only, Props[min(state, 2)] whatever the
// section's state count, and a clear section over a parent that is not ready painted in the
// parent's FillColor (the key colour when unknown).
TEST(PaintItemFast, GivenIndexesStateByIndexAndTheParentColourWhenClear) {
  const base::Bgra red{0, 0, 255, 255}, green{0, 255, 0, 255};
  {
    SkinFixture f;  // every state: red, the section's own texture, no image percent
    f.State().ImagePercent = 100;
    base::Surface32 bmp = Filled(4, 3, kSentinel);
    PaintItemBGFast(f.skin, 0, -1, bmp, POINT{0, 0}, RECT{0, 0, 4, 3}, 0, EmptyCI);
    EXPECT_EQ(bmp.At(1, 0), red) << "the section's own texture is not used";
    PaintItemBGFast(f.skin, 0, f.texture, bmp, POINT{0, 0}, RECT{0, 0, 4, 3}, 0, EmptyCI);
    EXPECT_EQ(bmp.At(1, 0), Grey(40)) << "the given texture";
    PaintItemBG(f.skin, 0, EmptyCI, 0, RECT{0, 0, 4, 3}, POINT{0, 0}, bmp);
    EXPECT_EQ(bmp.At(1, 0), Grey(40)) << "the plain painter takes the section's";
  }
  {
    SkinFixture f;
    f.skin.gd[0].States = 1;
    f.State(2).Color = 0x00FF00;
    base::Surface32 bmp = Filled(4, 3, kSentinel);
    PaintItemBGFast(f.skin, 0, -1, bmp, POINT{0, 0}, RECT{0, 0, 4, 3}, 5, EmptyCI);
    EXPECT_EQ(bmp.At(0, 0), green) << "state 5 reads the third state";
    PaintItemBG(f.skin, 0, EmptyCI, 5, RECT{0, 0, 4, 3}, POINT{0, 0}, bmp);
    EXPECT_EQ(bmp.At(0, 0), red) << "the plain painter clamps to the one state";
  }
  {
    SkinFixture f;
    f.State().Transparency = 100;
    TCacheInfo white = EmptyCI;
    white.FillColor = 0xFFFFFF;
    struct Case {
      const char* what;
      TCacheInfo ci;
      base::Bgra fast, plain;
    } cases[] = {{"parent unknown", EmptyCI, base::Bgra{255, 0, 255, 255}, red},
                 {"parent colour known", white, base::Bgra{255, 255, 255, 255}, base::Bgra{255, 255, 255, 255}}};
    for (const Case& c : cases) {
      base::Surface32 bmp = Filled(4, 3, kSentinel);
      PaintItemBGFast(f.skin, 0, -1, bmp, POINT{0, 0}, RECT{0, 0, 4, 3}, 0, c.ci);
      EXPECT_EQ(bmp.At(2, 2), c.fast) << c.what;
      PaintItemBG(f.skin, 0, c.ci, 0, RECT{0, 0, 4, 3}, POINT{0, 0}, bmp);
      EXPECT_EQ(bmp.At(2, 2), c.plain) << c.what;
    }
  }
  {
    SkinFixture f;  // the section has no border; the fast painter draws the one it is given
    f.skin.gd[0].ImgTR = f.glyph;
    const base::Surface32 parent = NamedFrames(30, 30, 1);
    base::Surface32 bmp = Filled(8, 6, kSentinel);
    PaintItemFast(f.skin, 0, f.border, -1, bmp, POINT{0, 0}, RECT{0, 0, 8, 6}, 0, MakeCacheInfo(parent, 4, 5));
    EXPECT_EQ(bmp.At(0, 0), Named(4, 5));       // the border's key corner shows the parent
    EXPECT_EQ(bmp.At(7, 5), Named(3, 3, 60));   // the border's own corner
    EXPECT_EQ(bmp.At(6, 1), Named(0, 1, 50));   // the corner image
    EXPECT_EQ(bmp.At(3, 3), red);
    f.skin.gd[0].BorderIndex = f.border;        // the section's border is not the fast painter's
    base::Surface32 plain = Filled(8, 6, kSentinel);
    PaintItemFast(f.skin, 0, -1, -1, plain, POINT{0, 0}, RECT{0, 0, 8, 6}, 0, MakeCacheInfo(parent, 4, 5));
    EXPECT_EQ(plain.At(7, 5), red);
    base::Surface32 outside = Filled(8, 6, kSentinel);
    PaintItemFast(f.skin, 0, f.border, -1, outside, POINT{0, 0}, RECT{0, 0, 9, 6}, 0, EmptyCI);
    for (const base::Bgra& p : outside.pixels()) ASSERT_EQ(p, kSentinel);
  }
}

TEST(PaintItem32, AlphaOfAPlainColourByTransparency) {
  struct Case {
    const char* what;
    int transparency;
    base::Bgra before;
    base::Bgra want;
  } cases[] = {
      {"opaque over nothing", 0, base::Bgra{0, 0, 0, 0}, base::Bgra{0, 0, 255, 255}},
      // (100 - 40) * 255 / 100 = 153.
      {"40 over nothing", 40, base::Bgra{0, 0, 0, 0}, base::Bgra{0, 0, 255, 153}},
      // BlendRect32 with 60 %: 200 - 60 * (200 - 0) / 100 = 80, red 200 - 60 * (200 - 255) / 100 = 233.
      {"40 over a picture", 40, base::Bgra{200, 200, 200, 100}, base::Bgra{80, 80, 233, 153}},
      {"40 over an opaque picture", 40, base::Bgra{200, 200, 200, 255}, base::Bgra{80, 80, 233, 255}},
      {"opaque over a picture", 0, base::Bgra{200, 200, 200, 100}, base::Bgra{0, 0, 255, 255}},
      // Clear on part of a picture: the colour, every pixel keeping its alpha.
      {"clear over a picture", 100, base::Bgra{200, 200, 200, 100}, base::Bgra{0, 0, 255, 100}},
      {"clear over an opaque picture", 100, base::Bgra{200, 200, 200, 255}, base::Bgra{0, 0, 255, 255}},
      // Over nothing (the top-left pixel 0): alpha (100 - 100) * 255 / 100 = 0.
      {"clear over nothing", 100, base::Bgra{0, 0, 0, 0}, base::Bgra{0, 0, 255, 0}},
  };
  for (const Case& c : cases) {
    SkinFixture f;
    f.State().Transparency = c.transparency;
    base::Surface32 bmp = Filled(6, 5, c.before);
    PaintItemBG32(f.skin, 0, 0, RECT{1, 1, 5, 4}, POINT{0, 0}, bmp);
    EXPECT_EQ(bmp.At(3, 2), c.want) << c.what;
    EXPECT_EQ(bmp.At(0, 0), c.before) << c.what;
  }
}

TEST(PaintItem32, ClearSectionEmptiesTheWholePictureAndTheWholeIsPremultiplied) {
  SkinFixture f;
  f.State().Transparency = 100;
  base::Surface32 bmp = Filled(4, 3, base::Bgra{9, 9, 9, 255});
  PaintItem32(f.skin, 0, 0, RECT{0, 0, 4, 3}, POINT{0, 0}, bmp, true);
  for (const base::Bgra& p : bmp.pixels()) EXPECT_EQ(p, (base::Bgra{0, 0, 0, 0}));
  f.State().Transparency = 40;
  bmp = Filled(4, 3, base::Bgra{0, 0, 0, 0});
  PaintItem32(f.skin, 0, 0, RECT{0, 0, 4, 3}, POINT{0, 0}, bmp, true);
  // Red 255 with alpha 153, premultiplied: 255 * 153 >> 8 = 152.
  EXPECT_EQ(bmp.At(2, 1), (base::Bgra{0, 0, 152, 153}));
}

TEST(PaintItem32, BorderKeyPixelsShowWhatTheRectangleHeldBefore) {
  SkinFixture f;
  f.skin.gd[0].BorderIndex = f.border;
  base::Surface32 bmp = NamedFrames(10, 8, 1);
  PaintItem32(f.skin, 0, 0, RECT{2, 1, 8, 6}, POINT{0, 0}, bmp, true);
  EXPECT_EQ(bmp.At(2, 1), Named(2, 1));       // the key corner: the old pixel
  EXPECT_EQ(bmp.At(7, 5), Named(3, 3, 60));  // the border's own corner pixel
  EXPECT_EQ(bmp.At(4, 3), (base::Bgra{0, 0, 255, 255}));
  EXPECT_EQ(bmp.At(0, 0), Named(0, 0));      // outside the rectangle
}

}  // namespace
}  // namespace paint
