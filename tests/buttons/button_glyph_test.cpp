// A glyph out of a strip of images: transparency by alpha or by the bottom-left colour, the
// image chosen and clamped, grey, tint and opacity.
#include <gtest/gtest.h>

#include <memory>

#include "skin/controls/buttons/button_glyph.h"

namespace buttontest {
namespace {

using namespace skinbuttons;

constexpr base::Bgra kBack{10, 20, 30, 255};

// A strip of `count` 2 x 2 images; image i is colour (i + 1) * 60 in red with its bottom-left
// pixel `corner`.
std::unique_ptr<TBitmap> Strip(int count, TPixelFormat format, base::Bgra corner, std::uint8_t alpha = 255) {
  auto strip = std::make_unique<TBitmap>(2 * count, 2);
  TBitmap& b = *strip;
  b.SetPixelFormat(format);
  for (int i = 0; i < count; ++i)
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 2; ++x)
        b.Surface().Set(2 * i + x, y, base::Bgra{0, 0, std::uint8_t((i + 1) * 60), alpha});
  for (int i = 0; i < count; ++i) b.Surface().Set(2 * i, 1, corner);
  return strip;
}

base::Surface32 Back() {
  base::Surface32 s(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) s.Set(x, y, kBack);
  return s;
}

TEST(DrawGlyphImage, PicksClampsAndBlendsTheImage) {
  const base::Bgra magenta{0xFF, 0, 0xFF, 0};
  struct Case {
    const char* name;
    int count, index;
    TPixelFormat format;
    std::uint8_t alpha;
    GlyphPaint how;
    base::Bgra top_left, bottom_left;
  };
  GlyphPaint plain;
  GlyphPaint grey;
  grey.Grayed = true;
  GlyphPaint tinted = grey;
  tinted.Tone = 0x0000FF;  // red
  GlyphPaint half;
  half.Blend = 50;
  const Case cases[] = {
      // 24-bit: the bottom-left pixel is the transparent colour.
      {"second of three", 3, 1, pf24bit, 255, plain, {0, 0, 120, 255}, kBack},
      {"index past the end", 3, 7, pf24bit, 255, plain, {0, 0, 180, 255}, kBack},
      {"negative index", 3, -2, pf24bit, 255, plain, {0, 0, 60, 255}, kBack},
      {"no count", 0, 0, pf24bit, 255, plain, {0, 0, 60, 255}, kBack},
      // 32-bit with alpha: the alpha decides, the corner (alpha 0) shows the back.
      {"by alpha", 2, 1, pf32bit, 255, plain, {0, 0, 120, 255}, kBack},
      {"grey", 1, 0, pf24bit, 255, grey, {18, 18, 18, 255}, kBack},
      {"grey tinted red", 1, 0, pf24bit, 255, tinted, {0, 0, 18, 255}, kBack},
      // (60 * 127 + 30 * 128) / 255 = 44 red; (0 + 10 * 128) / 255 = 5 blue.
      {"half opacity", 1, 0, pf24bit, 255, half, {5, 10, 44, 255}, kBack},
  };
  for (const Case& c : cases) {
    const auto glyph = Strip(std::max(1, c.count), c.format, magenta, c.alpha);
    base::Surface32 dst = Back();
    DrawGlyphImage(dst, POINT{1, 1}, *glyph, c.count, c.index, c.how);
    const base::Bgra tl = dst.At(1, 1), bl = dst.At(1, 2);
    EXPECT_EQ(tl.r, c.top_left.r) << c.name;
    EXPECT_EQ(tl.g, c.top_left.g) << c.name;
    EXPECT_EQ(tl.b, c.top_left.b) << c.name;
    EXPECT_EQ(bl.r, c.bottom_left.r) << c.name;
    EXPECT_EQ(bl.b, c.bottom_left.b) << c.name;
    EXPECT_EQ(dst.At(0, 0).r, kBack.r) << c.name << ": nothing outside the glyph";
  }
}

TEST(DrawGlyphImage, CutsAtThePictureEdgesAndIgnoresEmptyGlyphs) {
  const auto glyph = Strip(1, pf24bit, base::Bgra{0xFF, 0, 0xFF, 0});
  base::Surface32 dst = Back();
  // Its top row is cut off; of the bottom row the key pixel leaves the back.
  DrawGlyphImage(dst, POINT{2, -1}, *glyph, 1, 0, GlyphPaint{});
  EXPECT_EQ(dst.At(3, 0).r, 60);
  EXPECT_EQ(dst.At(2, 0).r, kBack.r);
  DrawGlyphImage(dst, POINT{-5, 10}, *glyph, 1, 0, GlyphPaint{});
  const TBitmap empty;
  DrawGlyphImage(dst, POINT{0, 0}, empty, 1, 0, GlyphPaint{});
  DrawGlyphImage(dst, POINT{0, 0}, *glyph, 5, 0, GlyphPaint{});  // narrower than its count
  EXPECT_EQ(dst.At(0, 0).r, kBack.r);
}

}  // namespace
}  // namespace buttontest
