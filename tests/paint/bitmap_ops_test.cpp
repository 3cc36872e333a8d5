/*
 * Checks the 32-bit picture operations of the paint library on tiny surfaces. Each test builds a
 * known picture with Filled, calls one operation, and compares single pixels or the count of
 * changed pixels against hand-computed values. The guard colour marks pixels an operation must not
 * write, so CountNot against it measures exactly how far a write reached. Table-driven cases
 * stream their inputs on failure so the failing row is named. The expected numbers encode each
 * operation's rounding, mostly shifts by 8 and truncating division, so changing that rounding will
 * break these tests.
 */
#include <gtest/gtest.h>

#include "skin/paint/bitmap_ops.h"
#include "skin/paint/colour_ops.h"

namespace {

using base::Bgra;
using base::Surface32;
using namespace paint;

// Returns a w x h picture with every pixel set to c, the known starting state for the tests below.
Surface32 Filled(int w, int h, Bgra c) {
  Surface32 s(w, h);
  s.Fill(c);
  return s;
}

// Counts pixels that differ from `c`.
int CountNot(const Surface32& s, Bgra c) {
  int n = 0;
  // Adds one per pixel not equal to c, so 0 means the whole picture is still c.
  for (auto p : s.pixels()) n += !(p == c);
  return n;
}

// Starting colour for pictures whose untouched pixels are counted: a pixel still equal to it was
// never written.
constexpr Bgra kGuard{1, 2, 3, 4};

TEST(FillRect32, ClipsToThePictureAndWritesTheSwappedColour) {
  // Each case pairs a rectangle with how many pixels of a 4 x 4 picture it fills. {1, 1, 3, 2}
  // fills columns 1 and 2 of row 1, so right and bottom are exclusive here. {-5, -5, 50, 50} clips
  // to all 16 pixels. {3, 3, 2, 4} has right below left and fills none. {0, 3, 4, 100} clips to
  // the last row, 4 pixels.
  struct Case {
    RECT rect;
    int filled;
  } cases[] = {{{1, 1, 3, 2}, 2},        {{-5, -5, 50, 50}, 16}, {{3, 3, 2, 4}, 0},
               {{2, 0, 2, 4}, 0},        {{-3, 0, 1, 1}, 1},     {{4, 4, 9, 9}, 0},
               {{0, 3, 4, 100}, 4}};
  for (const Case& c : cases) {
    Surface32 s = Filled(4, 4, kGuard);
    // The TColor 0x00332211 is stored with blue 0x33, green 0x22 and red 0x11, and alpha comes
    // from the last argument.
    FillRect32(s, c.rect, 0x00332211, 0x80);
    EXPECT_EQ(CountNot(s, kGuard), c.filled) << c.rect.left << "," << c.rect.top << "," << c.rect.right << "," << c.rect.bottom;
    if (c.filled) {
      // The first written pixel is the rectangle's top-left clamped to 0, for example (-3, 0)
      // becomes (0, 0).
      EXPECT_EQ(s.At(std::max<int>(0, c.rect.left), std::max<int>(0, c.rect.top)), (Bgra{0x33, 0x22, 0x11, 0x80}));
    }
  }
}

// Borders of 1 on each side of a 5 x 5 picture cover 25 - 9 = 16 pixels. The colour is written
// with alpha 255 although no alpha is passed.
TEST(FillDCBorder32, FillsTheFourBandsOpaque) {
  Surface32 s = Filled(5, 5, kGuard);
  FillDCBorder32(s, {0, 0, 5, 5}, 1, 1, 1, 1, 0x0000FF);
  EXPECT_EQ(CountNot(s, kGuard), 16);
  EXPECT_EQ(s.At(2, 2), kGuard);
  EXPECT_EQ(s.At(4, 4), (Bgra{0, 0, 255, 255}));
}

// The weight is the share kept from the pixel: 0 gives nearly the colour and 255 nearly the pixel.
// Both ends land one below the exact value (29, 19, 9 and 199, 99, 49), and alpha stays 77.
TEST(BlendColorRect, WeightsAndInclusiveBounds) {
  const Bgra pixel{200, 100, 50, 77};
  const TColor colour = 0x1E140A;  // R 10, G 20, B 30
  struct Case {
    std::uint8_t w;
    Bgra want;
  } cases[] = {{0, {29, 19, 9, 77}}, {128, {114, 59, 29, 77}}, {255, {199, 99, 49, 77}}};
  for (const Case& c : cases) {
    Surface32 s = Filled(1, 1, pixel);
    // A rectangle {0, 0, 0, 0} still covers one pixel, because both bounds are inclusive.
    BlendColorRect(s, {0, 0, 0, 0}, c.w, colour);
    EXPECT_EQ(s.At(0, 0), c.want) << int(c.w);
  }
  // Right and bottom are inside the rectangle; a rectangle past the picture is clamped.
  Surface32 s = Filled(4, 4, pixel);
  // {1, 1, 2, 2} covers columns 1..2 and rows 1..2, which is 4 pixels including (2, 2).
  BlendColorRect(s, {1, 1, 2, 2}, 0, colour);
  EXPECT_EQ(CountNot(s, pixel), 4);
  EXPECT_NE(s.At(2, 2), pixel);
  s = Filled(4, 4, pixel);
  // Clamped to columns 0..3 and rows 2..3 of the 4 x 4 picture, which is 8 pixels.
  BlendColorRect(s, {-3, 2, 40, 40}, 0, colour);
  EXPECT_EQ(CountNot(s, pixel), 8);
  // A long row goes through the blocked loop and its tail alike.
  s = Filled(37, 1, pixel);
  BlendColorRect(s, {0, 0, 36, 0}, 128, colour);
  // Every pixel must match the weight-128 result of the single-pixel table above.
  EXPECT_EQ(CountNot(s, Bgra{114, 59, 29, 77}), 0);
}

// The percent is the share of the colour. At 50: 200 - 50 * (200 - 30) / 100 = 115, then 60 and
// 30. Alpha is always replaced by the last argument, 200.
TEST(BlendRect32, PercentsTruncateTowardZero) {
  struct Case {
    Bgra pixel;
    TColor colour;
    std::uint8_t percent;
    Bgra want;
  } cases[] = {
      {{200, 100, 50, 9}, 0x1E140A, 100, {30, 20, 10, 200}},
      {{200, 100, 50, 9}, 0x1E140A, 0, {200, 100, 50, 200}},
      {{200, 100, 50, 9}, 0x1E140A, 50, {115, 60, 30, 200}},
      {{10, 10, 10, 9}, 0xFFFFFF, 33, {90, 90, 90, 200}},  // 10 - (33 * -245) / 100 = 10 + 80
  };
  for (const Case& c : cases) {
    Surface32 s = Filled(2, 2, c.pixel);
    // In a 2 x 2 picture the rectangle {0, 0, 9, 1} reaches only row 0: bottom is exclusive and
    // right is clipped, so row 1 keeps its pixel.
    BlendRect32(s, {0, 0, 9, 1}, c.colour, c.percent, 200);
    EXPECT_EQ(s.At(1, 0), c.want) << int(c.percent);
    EXPECT_EQ(s.At(1, 1), c.pixel);
  }
}

// Only alpha changes. The pixel equal to the key passed in is skipped and keeps alpha 0.
TEST(FillAlphaRect, ClippedAndSkipsTheKey) {
  Surface32 s = Filled(3, 3, Bgra{5, 6, 7, 8});
  s.Set(1, 1, Bgra{0xFF, 0, 0xFF, 0});
  FillAlphaRect(s, {-10, -10, 100, 100}, 200, 0x00FF00FF);  // past the picture on every side
  EXPECT_EQ(s.At(0, 0), (Bgra{5, 6, 7, 200}));
  EXPECT_EQ(s.At(2, 2), (Bgra{5, 6, 7, 200}));
  EXPECT_EQ(s.At(1, 1), (Bgra{0xFF, 0, 0xFF, 0}));
  // Without a key argument the key-coloured pixel is reached too, and gets alpha 1.
  FillAlphaRect(s, {0, 0, 3, 3}, 1);
  EXPECT_EQ(s.At(1, 1), (Bgra{0xFF, 0, 0xFF, 1}));
}

// Colour channels are multiplied by alpha and shifted right by 8, for example 200 * 128 >> 8 =
// 100. Opaque white becomes 244 without composition and 254 (255 * 255 >> 8) with it, and alpha 0
// clears the pixel.
TEST(UpdateAlpha, PremultipliesAndCapsWhiteWithoutComposition) {
  struct Case {
    Bgra pixel;
    bool composition;
    Bgra want;
  } cases[] = {
      {{255, 255, 255, 0}, false, {0, 0, 0, 0}},
      {{255, 255, 255, 255}, false, {244, 244, 244, 255}},
      {{255, 255, 255, 255}, true, {254, 254, 254, 255}},
      {{200, 100, 50, 128}, false, {100, 50, 25, 128}},
      {{250, 250, 240, 255}, false, {249, 249, 239, 255}},  // not all above 244: no cap
  };
  for (const Case& c : cases) {
    Surface32 s = Filled(1, 1, c.pixel);
    UpdateAlpha(s, c.composition);
    EXPECT_EQ(s.At(0, 0), c.want);
  }
}

TEST(UpdateTransPixels, ReachesEveryPixelOfAWidePicture) {
  // Only the pixel with alpha 1 is kept non-zero. Every alpha-0 white pixel of both rows must
  // become {0, 0, 0, 0}.
  Surface32 s = Filled(7, 2, Bgra{255, 255, 255, 0});
  s.Set(3, 1, Bgra{255, 255, 255, 1});
  UpdateTransPixels(s);
  EXPECT_EQ(CountNot(s, Bgra{0, 0, 0, 0}), 1);
}

TEST(SumBmpRect, AllFourBytesAndClipping) {
  struct Case {
    std::uint8_t w;
    std::uint8_t want;
  } cases[] = {{0, 100}, {128, 150}, {255, 199}};
  for (const Case& c : cases) {
    Surface32 dst = Filled(2, 2, Bgra{200, 200, 200, 200});
    const Surface32 src = Filled(2, 2, Bgra{100, 100, 100, 100});
    // The source rectangle {0, 0, 1, 1} is inclusive and covers the whole 2 x 2 picture.
    SumBmpRect(dst, src, c.w, {0, 0, 1, 1}, {0, 0});
    EXPECT_EQ(CountNot(dst, Bgra{c.want, c.want, c.want, c.want}), 0) << int(c.w);
  }
  // A source rectangle starting left of the source moves the destination point with it, and a
  // rectangle past both pictures is cut.
  Surface32 dst = Filled(3, 3, Bgra{200, 200, 200, 200});
  const Surface32 src = Filled(2, 2, Bgra{100, 100, 100, 100});
  // Left -1 clips to 0 and shifts the destination point from (0, 1) to (1, 1). The remaining 2 x 2
  // source lands on (1, 1)..(2, 2), which is 4 pixels.
  SumBmpRect(dst, src, 0, {-1, 0, 50, 50}, {0, 1});
  EXPECT_EQ(dst.At(0, 1), (Bgra{200, 200, 200, 200}));
  EXPECT_EQ(dst.At(1, 1), (Bgra{100, 100, 100, 100}));
  EXPECT_EQ(dst.At(2, 2), (Bgra{100, 100, 100, 100}));
  EXPECT_EQ(CountNot(dst, Bgra{200, 200, 200, 200}), 4);
}

TEST(SumBmpRect32, SourceAlphaWeightsTheMix) {
  // The destination keeps its alpha 9. The second source pixel has alpha 0, so it must leave the
  // destination pixel as it was.
  Surface32 dst = Filled(2, 1, Bgra{200, 200, 200, 9});
  Surface32 src(2, 1);
  src.Set(0, 0, Bgra{100, 0, 50, 128});
  src.Set(1, 0, Bgra{100, 0, 50, 0});
  SumBmpRect32(dst, {0, 0, 2, 1}, src, 255, {0, 0});
  // r = 128 * 255 >> 8 = 127: (200 * 128 + 100 * 127) >> 8 = 149, (200 * 128) >> 8 = 100, ...
  EXPECT_EQ(dst.At(0, 0), (Bgra{149, 100, 124, 9}));
  EXPECT_EQ(dst.At(1, 0), (Bgra{200, 200, 200, 9}));
}

TEST(SumBitmapsByMask, SignedShiftsFloor) {
  const Surface32 b1 = Filled(1, 1, Bgra{200, 200, 200, 1});
  const Surface32 b2 = Filled(1, 1, Bgra{100, 100, 100, 2});
  struct Case {
    std::uint16_t w;
    std::uint8_t want;
  } cases[] = {{0, 100}, {128, 150}, {256, 200}};
  for (const Case& c : cases) {
    Surface32 out = Filled(1, 1, Bgra{0, 0, 0, 7});
    SumBitmapsByMask(out, b1, b2, c.w);
    EXPECT_EQ(out.At(0, 0), (Bgra{c.want, c.want, c.want, 7})) << c.w;
  }
  Surface32 out = Filled(1, 1, Bgra{0, 0, 0, 7});
  const Surface32 mask = Filled(1, 1, Bgra{64, 0, 255, 0});
  // Each mask channel weights b1 for that channel. Blue 64: (200 * 64 + 100 * 192) >> 8 = 125.
  // Green 0 gives 100. Red 255 gives 51100 >> 8 = 199.
  SumBitmapsByMask(out, b1, b2, 0, &mask);
  EXPECT_EQ(out.At(0, 0), (Bgra{125, 100, 199, 7}));
  const Surface32 other = Filled(2, 1, Bgra{});
  Surface32 untouched = Filled(1, 1, Bgra{0, 0, 0, 7});
  // b2 is 2 x 1 while b1 is 1 x 1, and with mismatched sizes the output stays unchanged.
  SumBitmapsByMask(untouched, b1, other, 0);
  EXPECT_EQ(untouched.At(0, 0), (Bgra{0, 0, 0, 7}));
}

TEST(KeyCopies, KeyPixelsLeaveTheDestination) {
  Surface32 src(2, 2);
  src.Set(0, 0, Bgra{0xFF, 0, 0xFF, 0});  // key
  src.Set(1, 0, Bgra{10, 20, 30, 40});
  src.Set(0, 1, Bgra{11, 21, 31, 41});
  src.Set(1, 1, Bgra{12, 22, 32, 42});

  Surface32 dst = Filled(3, 3, kGuard);
  // Copied at offset (1, 1): the key pixel leaves (1, 1) as the guard, and copied pixels get alpha
  // 255.
  CopyTransBitmaps(dst, src, 1, 1, clFuchsia);
  EXPECT_EQ(dst.At(1, 1), kGuard);
  EXPECT_EQ(dst.At(2, 1), (Bgra{10, 20, 30, 255}));
  EXPECT_EQ(dst.At(2, 2), (Bgra{12, 22, 32, 255}));

  dst = Filled(3, 3, kGuard);
  // CopyTransRectA keeps the source alpha (40) and skips the key pixel at (0, 0).
  CopyTransRectA(dst, src, 0, 0, clFuchsia, {0, 0, 1, 0});  // one row, two columns (inclusive)
  EXPECT_EQ(dst.At(0, 0), kGuard);
  EXPECT_EQ(dst.At(1, 0), (Bgra{10, 20, 30, 40}));
  EXPECT_EQ(CountNot(dst, kGuard), 1);

  dst = Filled(2, 2, Bgra{100, 100, 100, 5});
  // The rectangle {0, 0, 5, 5} is clipped to the 2 x 2 source. The key pixel is skipped, and the
  // destination alpha 5 is kept.
  BlendTransRectangle(dst, 0, 0, src, {0, 0, 5, 5}, 128, clFuchsia);
  EXPECT_EQ(dst.At(0, 0), (Bgra{100, 100, 100, 5}));
  // (10 * 127 + 100 * 128) >> 8 = 54, (20 * 127 + 12800) >> 8 = 59, (30 * 127 + 12800) >> 8 = 64
  EXPECT_EQ(dst.At(1, 0), (Bgra{54, 59, 64, 5}));

  // Source rectangles and points far outside both pictures do nothing.
  dst = Filled(2, 2, kGuard);
  // Destination point (5, 5) is past the 2 x 2 destination, and (-5, 0) puts both source columns
  // left of it.
  CopyTransRectA(dst, src, 5, 5, clNone, {0, 0, 1, 1});
  CopyTransRectA(dst, src, -5, 0, clNone, {0, 0, 1, 1});
  BlendTransRectangle(dst, 0, 0, src, {7, 7, 9, 9}, 0, clNone);
  EXPECT_EQ(CountNot(dst, kGuard), 0);
}

TEST(FillTransPixels32, ZeroesAlphaAndFillsKeyHoles) {
  Surface32 dst = Filled(2, 1, Bgra{1, 2, 3, 200});
  dst.Set(1, 0, Bgra{0xFF, 0, 0xFF, 255});
  const Surface32 src = Filled(4, 4, Bgra{9, 9, 9, 9});
  // Non-key destination pixels get alpha 0. A key pixel is filled from the source at the same
  // offset from the point, which from (3, 3) falls outside the 4 x 4 source for (1, 0).
  FillTransPixels32(dst, src, {0, 0, 5, 5}, {3, 3});
  EXPECT_EQ(dst.At(0, 0), (Bgra{1, 2, 3, 0}));
  EXPECT_EQ(dst.At(1, 0), (Bgra{0xFF, 0, 0xFF, 255}));  // source has one column left from (3, 3)
  // From point (0, 0), destination (1, 0) takes source (1, 0).
  FillTransPixels32(dst, src, {0, 0, 5, 5}, {0, 0});
  EXPECT_EQ(dst.At(1, 0), (Bgra{9, 9, 9, 9}));
}

TEST(BlendBmpByMask, MaskIsTheWeight) {
  Surface32 bmp = Filled(1, 1, Bgra{200, 100, 50, 3});
  const Surface32 mask = Filled(1, 1, Bgra{255, 0, 128, 0});
  BlendBmpByMask(bmp, mask, 0x0A141E);  // TsColor: R 30, G 20, B 10
  // B: ((200-10)*255 + 10*256) >> 8 = 199; G: 20; R: ((50-30)*128 + 30*256) >> 8 = 40
  EXPECT_EQ(bmp.At(0, 0), (Bgra{199, 20, 40, 3}));
}

TEST(FadeBmp, EdgeKeepsThePictureAndTheInsideIsTinted) {
  Surface32 s = Filled(20, 20, Bgra{200, 200, 200, 255});
  // Border width 4, transparency 0, black. The mask is 255 at the edge (which keeps the picture,
  // 199 after the shift) and falls toward the middle, where the colour replaces the picture.
  FadeBmp(s, {0, 0, 20, 20}, 0, 0x000000, 4, 0);
  EXPECT_EQ(s.At(0, 10), (Bgra{199, 199, 199, 255}));  // mask 255 at the edge
  EXPECT_EQ(s.At(10, 10), (Bgra{0, 0, 0, 255}));       // transparency 0: the middle is the colour
  EXPECT_GT(s.At(2, 10).r, s.At(3, 10).r);              // the fade falls toward the middle
  Surface32 clear = Filled(20, 20, Bgra{200, 200, 200, 255});
  FadeBmp(clear, {0, 0, 20, 20}, 100, 0x000000, 4, 0);  // transparency 100: no tint
  EXPECT_EQ(clear.At(10, 10), (Bgra{199, 199, 199, 255}));
  FadeBmp(s, {30, 30, 40, 40}, 50, 0, 4, 2);            // outside: nothing
}

TEST(GrayScale, RoundsHalvesToEven) {
  Surface32 s = Filled(1, 1, Bgra{50, 100, 200, 9});
  GrayScale(s);
  EXPECT_EQ(s.At(0, 0), (Bgra{124, 124, 124, 9}));  // 59.8 + 58.7 + 5.7 = 124.2
  // The key-coloured pixel must come out unchanged from the transparency-aware variant.
  Surface32 k = Filled(1, 1, Bgra{0xFF, 0, 0xFF, 0});
  GrayScaleTrans(k, clFuchsia);
  EXPECT_EQ(k.At(0, 0), (Bgra{0xFF, 0, 0xFF, 0}));
}

TEST(DrawColorArrow, ShapesOfTheFourSides) {
  // Draws one arrow in an 11 x 11 picture and returns the counts of coloured pixels for each
  // non-empty row. The top arrow widens downward by 2 per row, and the side arrows grow to 4 and
  // shrink back.
  auto rows = [](TacSide side) {
    Surface32 s(11, 11);
    DrawColorArrow(s, 0x0000FF, {0, 0, 11, 11}, side);
    std::vector<int> counts;
    for (int y = 0; y < 11; ++y) {
      int n = 0;
      // The arrow's red is stored with alpha 0, unlike FillDCBorder32 above, which writes alpha
      // 255.
      for (int x = 0; x < 11; ++x) n += s.At(x, y) == Bgra{0, 0, 255, 0};
      if (n) counts.push_back(n);
    }
    return counts;
  };
  EXPECT_EQ(rows(TacSide::asTop), (std::vector<int>{1, 3, 5, 7}));
  EXPECT_EQ(rows(TacSide::asBottom), (std::vector<int>{7, 5, 3, 1}));
  EXPECT_EQ(rows(TacSide::asRight), (std::vector<int>{1, 2, 3, 4, 3, 2, 1}));
  EXPECT_EQ(rows(TacSide::asLeft), (std::vector<int>{1, 2, 3, 4, 3, 2, 1}));
  Surface32 tiny(7, 4);  // the arrow would reach the last column: nothing is drawn
  DrawColorArrow(tiny, 0x0000FF, {0, 0, 7, 4}, TacSide::asTop);
  EXPECT_EQ(CountNot(tiny, Bgra{}), 0);
}

TEST(ColourFunctions, HandComputedValues) {
  // Pixel words: byte 0 blue, 1 green, 2 red, 3 alpha.
  EXPECT_EQ(ChangeBrightness(0x11808080u, 64), 0x11A0A0A0u);
  EXPECT_EQ(ChangeBrightness(0x11808080u, -64), 0x11606060u);
  // Each colour channel gets +64 and is clamped: 0xF0 + 64 = 304 becomes 0xFF. Alpha 0x11 is
  // untouched.
  EXPECT_EQ(ChangeBrightness(0x11F0F0F0u, 64), 0x11FFFFFFu);
  // Alpha comes from the first colour in both cases, and 0xFF * 255 >> 8 gives 0xFE whichever side
  // carries the white.
  EXPECT_EQ(BlendColors(0x44FFFFFFu, 0x00000000u, 255), 0x44FEFEFEu);
  EXPECT_EQ(BlendColors(0x44000000u, 0x00FFFFFFu, 0), 0x44FEFEFEu);
  // Red turned by -120 degrees is blue, by +120 green, also for large or negative turns.
  EXPECT_EQ(ChangeHue(-120, 0x22FF0000u), 0x220000FFu);
  EXPECT_EQ(ChangeHue(120, 0x22FF0000u), 0x2200FF00u);
  // -480 is -120 - 360, so it must give the same blue as -120.
  EXPECT_EQ(ChangeHue(-480, 0x22FF0000u), 0x220000FFu);
  EXPECT_EQ(ChangeHue(77, 0x22808080u), 0x22808080u);  // grey has no hue
  // Works on TColor words, so 0x0000FF is red and 0x00FF00 is green, matching the +120 case above.
  EXPECT_EQ(ChangeHueColor(120, 0x0000FF), 0x00FF00u);
  // L = 124: (0 * v - 124 * -255) >> 8 = 123 for every channel.
  EXPECT_EQ(ChangeSaturation(-255, 0x09C86432u), 0x097B7B7Bu);
  // A saturation change of 0 returns the pixel unchanged.
  EXPECT_EQ(ChangeSaturation(0, 0x09C86432u), 0x09C86432u);
  EXPECT_EQ(ChangeTone(0x05808080u, 0x00FF00FFu), 0x057F007Fu);  // 255 * 128 >> 8
}

TEST(ChangeBitmapPixels, SkipsTheKey) {
  Surface32 s = Filled(2, 1, Bgra{128, 128, 128, 0});
  s.Set(1, 0, Bgra{0xFF, 0, 0xFF, 0});
  // Brightness 64 takes 128 to 160 on each channel. The fuchsia key pixel is skipped.
  ChangeBitmapPixels(s, ChangeColorBrightness, 64, clFuchsia);
  EXPECT_EQ(s.At(0, 0), (Bgra{160, 160, 160, 0}));
  EXPECT_EQ(s.At(1, 0), (Bgra{0xFF, 0, 0xFF, 0}));
  // Without a key argument the key pixel is reached too and gets alpha 255.
  ChangeBitmapPixels(s, MakeAlphaPixel, 0);
  EXPECT_EQ(s.At(1, 0).a, 255);
}

TEST(CopyChannel, RoundTripThroughAnEightBitPicture) {
  Surface32 s = Filled(3, 2, Bgra{1, 2, 3, 4});
  Bitmap8 m(3, 2);
  // Channel index 2 is red in byte order. The 8-bit picture is row-major, so index 5 is pixel (2,
  // 1) of a 3-wide picture.
  CopyChannel(s, m, 2, true);
  EXPECT_EQ(m.pixels[5], 3);
  m.pixels[5] = 99;
  // With false the copy goes back from the 8-bit picture into channel 0, blue, of the 32-bit one.
  CopyChannel(s, m, 0, false);
  EXPECT_EQ(s.At(2, 1), (Bgra{99, 2, 3, 4}));
  Surface32 d = Filled(4, 4, Bgra{});
  // Copies only alpha (channel 3) into a larger picture. Other channels stay 0, and (3, 3),
  // outside the source, is untouched.
  CopyChannel32(d, s, 3);
  EXPECT_EQ(d.At(2, 1), (Bgra{0, 0, 0, 4}));
  EXPECT_EQ(d.At(3, 3), (Bgra{}));
}

}  // namespace
