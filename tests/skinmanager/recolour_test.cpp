// Hue, saturation and brightness changes of colours and of a small skin, against bytes
// computed by hand.
#include <gtest/gtest.h>

#include <memory>

#include "skin/data/skin_recolour.h"

namespace {

using namespace skindata;

// 0x00BBGGRR
constexpr std::int32_t Rgb(int r, int g, int b) { return std::int32_t(r | g << 8 | b << 16); }

TEST(RecolourColours, HueRotation) {
  struct Case {
    std::int32_t in;
    int degrees;
    std::int32_t out;
  };
  const Case cases[] = {
      {Rgb(255, 0, 0), 120, Rgb(0, 255, 0)},
      {Rgb(255, 0, 0), -120, Rgb(0, 0, 255)},   // negative turns the other way: 240
      {Rgb(255, 0, 0), 30, Rgb(255, 127, 0)},   // t = 255 * 0.5 truncated
      {Rgb(255, 0, 0), 390, Rgb(255, 127, 0)},  // beyond a full turn
      {Rgb(255, 0, 0), -330, Rgb(255, 127, 0)},
      {Rgb(128, 128, 128), 90, Rgb(128, 128, 128)},  // grey stays grey
      {Rgb(0, 0, 0), 45, Rgb(0, 0, 0)},
      {-1, 120, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(HueColour(c.in, c.degrees), c.out) << std::hex << c.in << " " << std::dec << c.degrees;
}

TEST(RecolourColours, Saturation) {
  EXPECT_EQ(SaturationFactor(50), 127);
  EXPECT_EQ(SaturationFactor(-100), -255);
  EXPECT_EQ(SaturationFactor(1000), 255);
  EXPECT_EQ(SaturationFactor(-2000000000), -255);  // limited before it can overflow
  struct Case {
    std::int32_t in;
    int percent;
    std::int32_t out;
  };
  // Grey of (200, 100, 50) = round(124.2) = 124.
  const Case cases[] = {
      {Rgb(200, 100, 50), 50, Rgb(236, 87, 13)},    // (382 c - 127 * 124) div 256
      {Rgb(200, 100, 50), -100, Rgb(123, 123, 123)},  // 255 * 124 div 256
      {Rgb(200, 100, 50), 200, Rgb(255, 75, 0)},    // clamped to 0..65535 before the division
      {Rgb(255, 255, 255), 1, Rgb(254, 254, 254)},  // a small k darkens white by one
      {-1, 50, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(SaturateColour(c.in, c.percent), c.out) << std::hex << c.in << " " << std::dec << c.percent;
}

TEST(RecolourColours, Brightness) {
  struct Case {
    std::int32_t in;
    int percent;
    std::int32_t out;
  };
  const Case cases[] = {
      {Rgb(250, 200, 0), 50, Rgb(255, 239, 0)},  // 200 + 10000 div 256; 250 capped
      {Rgb(250, 200, 0), -50, Rgb(202, 161, 0)},
      {Rgb(250, 200, 0), -300, Rgb(153, 122, 0)},  // limited to -100
      {-1, 50, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(BrightenColour(c.in, c.percent), c.out) << std::hex << c.in << " " << std::dec << c.percent;
}

std::uint32_t Px(const base::Surface32& s, int x, int y) {
  const base::Bgra p = s.At(x, y);
  return std::uint32_t(p.b) | std::uint32_t(p.g) << 8 | std::uint32_t(p.r) << 16 | std::uint32_t(p.a) << 24;
}
void SetPx(base::Surface32& s, int x, int y, std::uint32_t v) {
  s.Set(x, y, base::Bgra{std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16), std::uint8_t(v >> 24)});
}

// A master bitmap of 3 x 2: row 0 red, key, grey; row 1 the mask row of a MaskType-1 element
// at column 0. One section with a gradient in a state without GradientPercent.
Skin SmallSkin() {
  Skin skin;
  auto master = std::make_shared<base::Surface32>(3, 2);
  SetPx(*master, 0, 0, 0xFFFF0000);  // red (pixel words are 0xAARRGGBB)
  SetPx(*master, 1, 0, 0x80FF00FF);  // the key colour, whatever its alpha
  SetPx(*master, 2, 0, 0xFF808080);
  SetPx(*master, 0, 1, 0xFF646464);  // the mask half
  SetPx(*master, 1, 1, 0xFF646464);
  SetPx(*master, 2, 1, 0xFF646464);
  skin.MasterBitmap = master;
  TsMaskData element;
  element.R = RECT{0, 0, 1, 2};
  element.MaskType = 1;
  skin.ma.push_back(element);
  TsMaskData wild;  // a rectangle from a careless skin: clipped, never read outside
  wild.R = RECT{-5, -5, 900, 900};
  wild.MaskType = 1;
  skin.ma.push_back(wild);
  TsGeneralData section;
  section.ClassName = "PANEL";
  section.Props[0].Color = Rgb(255, 0, 0);
  section.Props[0].FontColor.Color = Rgb(255, 0, 0);
  section.Props[0].FontColor.Left = -1;
  section.Props[0].GradientPercent = 0;
  section.Props[0].GradientArray.push_back(paint::TsGradPoint{0, 0, 0xFF0000FFu, 0});  // red, alpha FF
  section.Props[1].GradientPercent = 50;
  section.Props[1].GradientArray.push_back(paint::TsGradPoint{0, 0, 0x000000FFu, 0});
  skin.gd.push_back(section);
  skin.palette.fill(Rgb(255, 0, 0));
  skin.CommonSkinData.Shadow1Color = Rgb(255, 0, 0);
  skin.CommonSkinData.Version = 12;
  return skin;
}

TEST(RecolourSkin, HueReachesPicturesColoursAndChangeablePaletteOnly) {
  Skin skin = SmallSkin();
  const auto original = skin.MasterBitmap;
  ApplyColourChange(skin, {120, 0, 0});
  EXPECT_EQ(Px(*skin.MasterBitmap, 0, 0), 0xFF00FF00u);
  EXPECT_EQ(Px(*skin.MasterBitmap, 1, 0), 0x80FF00FFu);  // key skipped
  EXPECT_EQ(Px(*skin.MasterBitmap, 2, 0), 0xFF808080u);
  EXPECT_EQ(Px(*original, 0, 0), 0xFFFF0000u);  // the shared picture itself untouched
  const TsGenState& s0 = skin.gd[0].Props[0];
  EXPECT_EQ(s0.Color, Rgb(0, 255, 0));
  EXPECT_EQ(s0.FontColor.Color, Rgb(0, 255, 0));
  EXPECT_EQ(s0.FontColor.Left, -1);
  EXPECT_EQ(s0.GradientArray[0].Color, 0xFF0000FFu);  // GradientPercent 0: left alone
  EXPECT_EQ(skin.gd[0].Props[1].GradientArray[0].Color, 0x0000FF00u);
  EXPECT_EQ(skin.palette[pcMainColor], Rgb(0, 255, 0));
  EXPECT_EQ(skin.palette[pcWebTextHot], Rgb(255, 0, 0));  // not a changeable entry
  EXPECT_EQ(skin.CommonSkinData.Shadow1Color, Rgb(0, 255, 0));
}

TEST(RecolourSkin, SaturationReachesEveryGradientPoint) {
  Skin skin = SmallSkin();
  ApplyColourChange(skin, {0, -100, 0});
  // Grey of pure red = round(76.245) = 76; 255 * 76 div 256 = 75.
  EXPECT_EQ(Px(*skin.MasterBitmap, 0, 0), 0xFF4B4B4Bu);
  EXPECT_EQ(skin.gd[0].Props[0].GradientArray[0].Color, 0xFF4B4B4Bu);
  EXPECT_EQ(skin.palette[pcMainColor], Rgb(75, 75, 75));
}

TEST(RecolourSkin, BrightnessKeepsMaskHalvesPaletteAndShadow) {
  Skin skin = SmallSkin();
  ApplyColourChange(skin, {0, 0, 50});
  EXPECT_EQ(Px(*skin.MasterBitmap, 2, 0), 0xFF999999u);  // 128 + 6400 div 256
  EXPECT_EQ(Px(*skin.MasterBitmap, 0, 0), 0xFFFF0000u);  // red capped at 255
  for (int x = 0; x < 3; ++x) EXPECT_EQ(Px(*skin.MasterBitmap, x, 1), 0xFF646464u) << x;  // mask halves kept
  EXPECT_EQ(skin.palette[pcMainColor], Rgb(255, 0, 0));
  EXPECT_EQ(skin.CommonSkinData.Shadow1Color, Rgb(255, 0, 0));
  EXPECT_EQ(skin.gd[0].Props[0].Color, Rgb(255, 0, 0));  // capped
  EXPECT_EQ(skin.gd[0].Props[0].GradientArray[0].Color, 0xFF0000FFu);
}

}  // namespace

namespace {

// Four red pixels: the close glyph, the maximise glyph, a plain pixel, and a glyph glow.
Skin GlyphSkin(int keep) {
  Skin skin;
  auto master = std::make_shared<base::Surface32>(4, 1);
  for (int x = 0; x < 4; ++x) SetPx(*master, x, 0, 0xFFFF0000);
  skin.MasterBitmap = master;
  const std::pair<const char*, LONG> glyphs[] = {{"BICONCLOSE", 0}, {"BICONMAX", 1}, {"BICONCLOSEGLOW0", 3}};
  for (auto [name, x] : glyphs) {
    TsMaskData m;
    m.ClassName = "GLOBALINFO";
    m.PropertyName = name;
    m.R = RECT{x, 0, x + 1, 1};
    skin.ma.push_back(m);
  }
  skin.CommonSkinData.BIKeepHUE = keep;
  return skin;
}

TEST(RecolourSkin, TitleGlyphsKeepTheirHueByTheSkinsChoice) {
  struct Case {
    int keep;
    std::uint32_t close, max, plain, glow;
  };
  const std::uint32_t red = 0xFFFF0000, green = 0xFF00FF00;
  const Case cases[] = {
      {0, green, green, green, green},
      {1, red, red, green, red},
      {2, red, green, green, red},  // above 1 only the close glyphs are kept
  };
  for (const Case& c : cases) {
    Skin skin = GlyphSkin(c.keep);
    ApplyColourChange(skin, {120, 0, 0});
    EXPECT_EQ(Px(*skin.MasterBitmap, 0, 0), c.close) << c.keep;
    EXPECT_EQ(Px(*skin.MasterBitmap, 1, 0), c.max) << c.keep;
    EXPECT_EQ(Px(*skin.MasterBitmap, 2, 0), c.plain) << c.keep;
    EXPECT_EQ(Px(*skin.MasterBitmap, 3, 0), c.glow) << c.keep;
  }
}

}  // namespace
