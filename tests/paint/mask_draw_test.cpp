// Nine-piece frames, pieces with key colour and grey masks, glyphs and the mask form of the
// corner fill, against hand-computed pixels and an independent model of tiling and stretching.
#include <gtest/gtest.h>

#include "skin/paint/mask_draw.h"
#include "tests/paint/mask_fixture.h"

namespace paint {
namespace {

using paint_test::Filled;
using paint_test::Frame;
using paint_test::kKey;
using paint_test::kSentinel;
using paint_test::Named;
using paint_test::NamedFrames;

TEST(FrameBorders, ShrinkWhenTheRectangleIsTooSmall) {
  struct Case {
    int l, r, size, want_l, want_r;
  } cases[] = {
      {10, 10, 15, 8, 7},   // excess 5: left loses 2, right the rest
      {10, 10, 20, 10, 10},
      {10, 10, 40, 10, 10},
      {3, 5, 7, 3, 4},      // excess 1 all from the right
      {10, 0, 4, 7, 0},     // the right side cannot go below 0
      {4, 4, 0, 0, 0},
      {-3, 2, 10, -0, 2},   // negative widths from a damaged skin count as 0
  };
  for (const Case& c : cases) {
    const auto m = Frame(30, 30, 1, c.l, c.l, c.r, c.r, 0);
    const RECT w = FrameBorders(m, c.size, c.size);
    EXPECT_EQ(w.left, c.want_l) << c.l << "/" << c.r << " in " << c.size;
    EXPECT_EQ(w.right, c.want_r) << c.l << "/" << c.r << " in " << c.size;
    EXPECT_EQ(w.top, c.want_l);
    EXPECT_EQ(w.bottom, c.want_r);
  }
}

// Where destination coordinate d of a frame drawn `size` long takes its source coordinate, for
// borders a and b of a frame `frame` long: corners keep their place, the middle repeats the
// frame's middle (tiling) or scales it (stretching, nearest).
int ModelSource(int d, int size, int frame, int a, int b, bool stretch) {
  if (d < a) return d;
  if (d >= size - b) return frame - (size - d);
  const int middle = frame - a - b, span = size - a - b;
  return stretch ? a + (d - a) * middle / span : a + (d - a) % middle;
}

struct NineCase {
  int width, height, draw_mode, state;
};

class NinePiece : public testing::TestWithParam<NineCase> {};

TEST_P(NinePiece, EveryPixelComesFromItsModelledSource) {
  const NineCase c = GetParam();
  // Frames of 7 x 6 with borders 2, 1, 3, 2: centre 2 x 3.
  const base::Surface32 image = NamedFrames(7, 6, 3);
  const auto mask = Frame(7, 6, 3, 2, 1, 3, 2, c.draw_mode);
  base::Surface32 bmp = Filled(c.width + 4, c.height + 4, kSentinel);
  DrawSkinRect(bmp, RECT{2, 2, 2 + c.width, 2 + c.height}, EmptyCI, mask, image, c.state, false);
  const bool stretch = c.draw_mode & kDrawStretch;
  const int frame = std::min(c.state, 2);
  for (int y = 0; y < bmp.height(); ++y)
    for (int x = 0; x < bmp.width(); ++x) {
      const int dx = x - 2, dy = y - 2;
      const bool inside = dx >= 0 && dy >= 0 && dx < c.width && dy < c.height;
      const bool centre = dx >= 2 && dx < c.width - 3 && dy >= 1 && dy < c.height - 2;
      base::Bgra want = kSentinel;
      if (inside && (!centre || (c.draw_mode & kDrawCentre)))
        want = Named(ModelSource(dx, c.width, 7, 2, 3, stretch), ModelSource(dy, c.height, 6, 1, 2, stretch), frame);
      ASSERT_EQ(bmp.At(x, y), want) << "at " << dx << "," << dy;
    }
}

INSTANTIATE_TEST_SUITE_P(Geometry, NinePiece,
                         testing::Values(NineCase{7, 6, 4, 0},     // the frame's own size
                                         NineCase{12, 11, 4, 1},   // tiles with cut remainders
                                         NineCase{13, 6, 0, 0},    // centre left alone
                                         NineCase{16, 14, 5, 2},   // stretched
                                         NineCase{6, 5, 5, 1},     // shrunk below the frame
                                         NineCase{20, 9, 4, 5}));  // state past the frames: last

// A frame whose corners meet (Width = WL + WR, Height = WT + WB) has sides and a centre of no
// source length: each is one piece as long as the side, read onward from where its source
// starts (here into the next frame across, and past the picture's last row, which is cut).
TEST(NinePiece, SidesWithoutSourceLengthAreOnePieceEach) {
  const base::Surface32 image = NamedFrames(6, 4, 2);
  const auto mask = Frame(6, 4, 2, 3, 2, 3, 2, kDrawCentre);
  base::Surface32 bmp = Filled(12, 10, kSentinel);
  DrawSkinRect(bmp, RECT{1, 1, 11, 9}, EmptyCI, mask, image, 0, false);
  const auto source = [](int d, int size, int near, int far) { return d >= size - far ? d - (size - near - far) : d; };
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 12; ++x) {
      const int dx = x - 1, dy = y - 1;
      base::Bgra want = kSentinel;
      if (dx >= 0 && dy >= 0 && dx < 10 && dy < 8) {
        const int sx = source(dx, 10, 3, 3), sy = source(dy, 8, 2, 2);
        if (sy < 4) want = Named(sx % 6, sy, sx / 6);
      }
      ASSERT_EQ(bmp.At(x, y), want) << "at " << dx << "," << dy;
    }
}

// Sides and centre of a key-colour frame stretched over a rectangle that starts left of and
// above the picture: the parts inside the picture are drawn as for any other place.
TEST(NinePiece, KeyColourFrameStretchedAtNegativeCoordinates) {
  const base::Surface32 image = NamedFrames(7, 6, 1);
  for (const int draw_mode : {kDrawStretch | kDrawCentre, kDrawCentre}) {
    const auto mask = Frame(7, 6, 1, 2, 1, 3, 2, draw_mode);
    base::Surface32 bmp = Filled(12, 10, kSentinel);
    DrawSkinRect(bmp, RECT{-3, -2, 13, 12}, EmptyCI, mask, image, 0, false);
    const bool stretch = draw_mode & kDrawStretch;
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 12; ++x) {
        const base::Bgra want = Named(ModelSource(x + 3, 16, 7, 2, 3, stretch), ModelSource(y + 2, 14, 6, 1, 2, stretch));
        ASSERT_EQ(bmp.At(x, y), want) << "mode " << draw_mode << " at " << x << "," << y;
      }
  }
}

TEST(NinePiece, StateZeroWithBitOneDrawsNothingOtherStatesDraw) {
  const base::Surface32 image = NamedFrames(7, 6, 2);
  const auto mask = Frame(7, 6, 2, 2, 2, 2, 2, kDrawNoState0 | kDrawCentre);
  base::Surface32 bmp = Filled(10, 10, kSentinel);
  DrawSkinRect(bmp, RECT{0, 0, 10, 10}, EmptyCI, mask, image, 0, false);
  for (const base::Bgra& p : bmp.pixels()) ASSERT_EQ(p, kSentinel);
  DrawSkinRect(bmp, RECT{0, 0, 10, 10}, EmptyCI, mask, image, 1, false);
  EXPECT_EQ(bmp.At(0, 0), Named(0, 0, 1));
  EXPECT_EQ(bmp.At(5, 5), Named(2, 3, 1));  // centre 3 x 2: (2 + 3 % 3, 2 + 3 % 2)
}

TEST(NinePiece, TooSmallOrNoCentreDrawsNothing) {
  const base::Surface32 image = NamedFrames(7, 6, 1);
  for (const auto& [mask, rect] : {std::pair{Frame(7, 6, 1, 2, 2, 2, 2, 4), RECT{0, 0, 1, 8}},
                                   std::pair{Frame(7, 6, 1, 2, 2, 2, 2, 4), RECT{0, 0, 8, 1}},
                                   std::pair{Frame(7, 6, 1, 4, 2, 4, 2, 4), RECT{0, 0, 8, 8}}}) {
    base::Surface32 bmp = Filled(8, 8, kSentinel);
    DrawSkinRect(bmp, rect, EmptyCI, mask, image, 0, false);
    for (const base::Bgra& p : bmp.pixels()) ASSERT_EQ(p, kSentinel);
  }
}

// A 4 x 4 frame, borders 2, whose top-left corner pixel is the key colour; the parent is a
// named picture so the pixel shown proves its place.
struct CornerCase {
  const char* what;
  bool ready;
  bool update;
  int corner_type;
  base::Bgra want;
};

TEST(NinePiece, KeyColouredCornerShowsTheParentOnlyWhenAsked) {
  base::Surface32 image = NamedFrames(4, 4, 1);
  image.Set(0, 0, kKey);
  const base::Surface32 parent = NamedFrames(20, 20, 1);
  const CornerCase cases[] = {
      {"ready, update, transparent corners", true, true, 1, Named(3, 7)},
      {"ready, update, opaque corners", true, true, 0, kSentinel},
      {"ready, no update", true, false, 1, kSentinel},
      {"not ready: the fill colour, alpha of pixel (0, 0)", false, true, 1, base::Bgra{0xFF, 0, 0xFF, 4}},
  };
  for (const CornerCase& c : cases) {
    auto mask = Frame(4, 4, 1, 2, 2, 2, 2, 4);
    mask.CornerType = c.corner_type;
    base::Surface32 bmp = Filled(6, 6, kSentinel);
    const TCacheInfo ci = c.ready ? MakeCacheInfo(parent, 3, 7) : EmptyCI;
    DrawSkinRect(bmp, RECT{0, 0, 6, 6}, ci, mask, image, 0, c.update);
    EXPECT_EQ(bmp.At(0, 0), c.want) << c.what;
    EXPECT_EQ(bmp.At(1, 1), Named(1, 1)) << c.what;
  }
}

TEST(CopyTransRect, OntoItsOwnCacheOpaqueWithTheKeyLeft) {
  base::Surface32 src(2, 1);
  src.Set(0, 0, base::Bgra{10, 20, 30, 0});
  src.Set(1, 0, kKey);
  base::Surface32 bmp = Filled(3, 1, kSentinel);
  CopyTransRect(bmp, src, 1, true, MakeCacheInfo(bmp), clFuchsia, InclusiveRect{0, 0, 1, 0}, 0);
  EXPECT_EQ(bmp.At(0, 0), kSentinel);
  EXPECT_EQ(bmp.At(1, 0), (base::Bgra{10, 20, 30, 255}));
  EXPECT_EQ(bmp.At(2, 0), kSentinel);
}

TEST(CopyByMask, MaskValuesMixPictureAndDestination) {
  // Picture 100 over destination 200: m 0 gives the picture, 128 half, 255 nearly the destination.
  struct Case {
    std::uint8_t m;
    std::uint8_t want;
  } cases[] = {{0, 100}, {128, 150}, {255, 199}};
  for (const Case& c : cases) {
    base::Surface32 image(1, 2);
    image.Set(0, 0, base::Bgra{100, 100, 100, 255});
    image.Set(0, 1, base::Bgra{c.m, c.m, c.m, 255});
    base::Surface32 bmp = Filled(1, 1, base::Bgra{200, 200, 200, 40});
    CopyByMask(bmp, POINT{0, 0}, image, Piece{0, 0, 1, 1}, 1, EmptyCI, false);
    EXPECT_EQ(bmp.At(0, 0), (base::Bgra{c.want, c.want, c.want, 40})) << int(c.m);
    bmp.Fill(base::Bgra{200, 200, 200, 40});
    CopyByMask(bmp, POINT{0, 0}, image, Piece{0, 0, 1, 1}, 1, MakeCacheInfo(image), false);
    EXPECT_EQ(bmp.At(0, 0), (base::Bgra{c.want, c.want, c.want, 255})) << "ready: alpha 255";
  }
}

TEST(CopyByMask, KeyPixelsByCase) {
  base::Surface32 image(1, 2);
  image.Set(0, 0, kKey);
  image.Set(0, 1, base::Bgra{0, 0, 0, 255});
  const base::Surface32 parent = Filled(4, 4, base::Bgra{9, 8, 7, 6});
  TCacheInfo coloured = EmptyCI;
  coloured.FillColor = 0x112233;
  struct Case {
    const char* what;
    TCacheInfo ci;
    bool update;
    base::Bgra want;
  } cases[] = {
      {"ready with update: the parent, opaque", MakeCacheInfo(parent, 1, 1), true, base::Bgra{9, 8, 7, 255}},
      {"not ready with update: the fill colour, alpha kept", coloured, true, base::Bgra{0x11, 0x22, 0x33, 40}},
      {"not ready without: left", coloured, false, base::Bgra{50, 60, 70, 40}},
  };
  for (const Case& c : cases) {
    base::Surface32 bmp = Filled(1, 1, base::Bgra{50, 60, 70, 40});
    CopyByMask(bmp, POINT{0, 0}, image, Piece{0, 0, 1, 1}, 1, c.ci, c.update);
    EXPECT_EQ(bmp.At(0, 0), c.want) << c.what;
  }
}

TEST(NinePiece, MaskedFrameMixesEveryPieceThroughItsMask) {
  // Picture 100 everywhere; mask 0 on the border, 128 in the centre.
  const int w = 6, h = 6;
  base::Surface32 image(w, 2 * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      image.Set(x, y, base::Bgra{100, 100, 100, 255});
      const bool centre = x >= 2 && x < 4 && y >= 2 && y < 4;
      const std::uint8_t m = centre ? 128 : 0;
      image.Set(x, h + y, base::Bgra{m, m, m, 255});
    }
  const auto mask = Frame(w, h, 1, 2, 2, 2, 2, kDrawCentre, 1);
  base::Surface32 bmp = Filled(10, 10, base::Bgra{200, 200, 200, 255});
  DrawSkinRect(bmp, RECT{0, 0, 10, 10}, EmptyCI, mask, image, 0, false);
  EXPECT_EQ(bmp.At(0, 0).r, 100);
  EXPECT_EQ(bmp.At(4, 0).r, 100);
  EXPECT_EQ(bmp.At(4, 4).r, 150);
  EXPECT_EQ(bmp.At(7, 7).r, 150);
  EXPECT_EQ(bmp.At(9, 9).r, 100);
}

TEST(StretchBltMask, OnePixelSmoothSourceIsOneColour) {
  struct Case {
    std::uint8_t m;
    base::Bgra want;
  } cases[] = {{0, base::Bgra{100, 100, 100, 255}}, {255, base::Bgra{200, 200, 200, 9}},
               {128, base::Bgra{150, 150, 150, 255}}};
  for (const Case& c : cases) {
    base::Surface32 image(1, 2);
    image.Set(0, 0, base::Bgra{100, 100, 100, 255});
    image.Set(0, 1, base::Bgra{c.m, c.m, c.m, 255});
    base::Surface32 bmp = Filled(5, 4, base::Bgra{200, 200, 200, 9});
    StretchBltMask(bmp, 1, 1, 3, 2, image, Piece{0, 0, 1, 1}, 1, true);
    EXPECT_EQ(bmp.At(1, 1), c.want) << int(c.m);
    EXPECT_EQ(bmp.At(3, 2), c.want) << int(c.m);
    EXPECT_EQ(bmp.At(0, 0), (base::Bgra{200, 200, 200, 9}));
    EXPECT_EQ(bmp.At(4, 3), (base::Bgra{200, 200, 200, 9}));
  }
}

TEST(StretchBltMask, RefusesNegativeDestinationsAndTinyPictures) {
  base::Surface32 image = NamedFrames(2, 2, 1);
  base::Surface32 bmp = Filled(4, 4, kSentinel);
  StretchBltMask(bmp, -1, 0, 3, 3, image, Piece{0, 0, 2, 2}, 0, false);
  StretchBltMask(bmp, 0, 0, 0, 3, image, Piece{0, 0, 2, 2}, 0, false);
  base::Surface32 tiny = Filled(1, 4, kSentinel);
  StretchBltMask(tiny, 0, 0, 1, 4, image, Piece{0, 0, 2, 2}, 0, false);
  for (const base::Bgra& p : bmp.pixels()) EXPECT_EQ(p, kSentinel);
  for (const base::Bgra& p : tiny.pixels()) EXPECT_EQ(p, kSentinel);
}

TEST(Glyph, FramePerStateKeyLeftAndNegativeOriginCuts) {
  base::Surface32 image = NamedFrames(3, 2, 3);
  image.Set(3 + 1, 0, kKey);  // frame 1, pixel (1, 0)
  auto mask = Frame(3, 2, 3, 0, 0, 0, 0, 0);
  for (int state = 0; state < 5; ++state) {
    base::Surface32 bmp = Filled(5, 4, kSentinel);
    DrawSkinGlyph(bmp, POINT{1, 1}, state, 1, mask, image, MakeCacheInfo(bmp));
    const int frame = std::min(state, 2);
    EXPECT_EQ(bmp.At(1, 1), Named(0, 0, frame)) << state;
    EXPECT_EQ(bmp.At(3, 2), Named(2, 1, frame)) << state;
    EXPECT_EQ(bmp.At(2, 1), frame == 1 ? kSentinel : Named(1, 0, frame)) << state;
    EXPECT_EQ(bmp.At(4, 1), kSentinel);
    EXPECT_EQ(bmp.At(1, 3), kSentinel);
  }
  base::Surface32 bmp = Filled(5, 4, kSentinel);
  DrawSkinGlyph(bmp, POINT{-2, -1}, 0, 1, mask, image, MakeCacheInfo(bmp));
  EXPECT_EQ(bmp.At(0, 0), Named(2, 1));
  EXPECT_EQ(bmp.At(1, 0), kSentinel);
  EXPECT_EQ(bmp.At(0, 1), kSentinel);
}

TEST(Glyph, KeyGlyphAtHalfStrengthWithOtherOpacityModes) {
  base::Surface32 image = Filled(1, 1, base::Bgra{100, 100, 100, 255});
  auto mask = Frame(1, 1, 1, 0, 0, 0, 0, 0);
  base::Surface32 bmp = Filled(1, 1, base::Bgra{200, 200, 200, 255});
  DrawSkinGlyph(bmp, POINT{0, 0}, 0, 0, mask, image, EmptyCI);
  // (100 * 128 + 200 * 127) >> 8
  EXPECT_EQ(bmp.At(0, 0), (base::Bgra{149, 149, 149, 255}));
}

TEST(Glyph, GreyMaskWeightsByOpacityMode) {
  // Picture 0 over 200; mask m. Mode 1: w = m; other modes: w = min(m + 100, 255).
  struct Case {
    int mode;
    std::uint8_t m;
    std::uint8_t want_colour;
    std::uint8_t want_alpha;
  } cases[] = {
      {1, 0, 0, 254},     // alpha 50 + ((50 - 255) * (0 - 255) >> 8) = 50 + 204
      {1, 128, 100, 151},  // 200 * 128 >> 8; alpha 50 + (205 * 127 >> 8) = 50 + 101
      {1, 255, 200, 50},  // mask 255: untouched
      {0, 0, 78, 254},    // w 100: 200 * 100 >> 8
      {0, 128, 178, 151}, // w 228: 200 * 228 >> 8
  };
  for (const Case& c : cases) {
    base::Surface32 image(1, 2);
    image.Set(0, 0, base::Bgra{0, 0, 0, 255});
    image.Set(0, 1, base::Bgra{c.m, c.m, c.m, 255});
    auto mask = Frame(1, 1, 1, 0, 0, 0, 0, 0, 1);
    base::Surface32 bmp = Filled(1, 1, base::Bgra{200, 200, 200, 50});
    DrawSkinGlyph(bmp, POINT{0, 0}, 0, c.mode, mask, image, EmptyCI);
    EXPECT_EQ(bmp.At(0, 0).r, c.want_colour) << c.mode << "/" << int(c.m);
    EXPECT_EQ(bmp.At(0, 0).a, c.want_alpha) << c.mode << "/" << int(c.m);
  }
}

TEST(Glyph, OwnPictureSmallerThanItsRectangleIsNotDrawn) {
  auto mask = Frame(2, 2, 1, 0, 0, 0, 0, 0);
  mask.Bmp = std::make_shared<const base::Surface32>(NamedFrames(2, 1, 1));
  base::Surface32 bmp = Filled(3, 3, kSentinel);
  DrawSkinGlyph(bmp, POINT{0, 0}, 0, 1, mask, *mask.Bmp, EmptyCI);
  for (const base::Bgra& p : bmp.pixels()) EXPECT_EQ(p, kSentinel);
}

TEST(FillTransPixels32, MaskCornerCodesPickTheTestedCorner) {
  // A 6 x 6 frame with borders 2; each corner has exactly one key pixel at a different place.
  base::Surface32 image = NamedFrames(6, 6, 1);
  image.Set(0, 0, kKey);                             // top-left corner: (0, 0)
  image.Set(5, 1, base::Bgra{0xFF, 0, 0xFF, 0xFF});  // top-right corner: (1, 1), alpha ignored
  image.Set(1, 4, kKey);                             // bottom-left corner: (1, 0)
  image.Set(4, 5, kKey);                             // bottom-right corner: (0, 1)
  const auto mask = Frame(6, 6, 1, 2, 2, 2, 2, 0);
  const base::Surface32 source = NamedFrames(10, 10, 1);
  struct Case {
    int code;
    POINT key;
  } cases[] = {{13, {0, 0}}, {99, {0, 0}}, {14, {1, 1}}, {16, {1, 0}}, {17, {0, 1}}};
  for (const Case& c : cases) {
    base::Surface32 bmp = Filled(5, 5, kSentinel);
    FillTransPixels32(bmp, source, RECT{1, 1, 3, 3}, POINT{4, 5}, mask, image, c.code);
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 5; ++x) {
        const bool replaced = x == 1 + c.key.x && y == 1 + c.key.y;
        EXPECT_EQ(bmp.At(x, y), replaced ? Named(4 + c.key.x, 5 + c.key.y) : kSentinel)
            << c.code << " at " << x << "," << y;
      }
  }
}

TEST(NinePiece, ElementOutsideItsPictureStaysInBounds) {
  // A rectangle that claims more than the picture holds: every read is cut, nothing crashes and
  // nothing outside the destination rectangle changes.
  const base::Surface32 image = NamedFrames(4, 4, 1);
  auto mask = Frame(40, 40, 3, 5, 5, 5, 5, kDrawCentre | kDrawStretch, 1);
  mask.R = RECT{-10, -10, 200, 200};
  base::Surface32 bmp = Filled(30, 30, kSentinel);
  DrawSkinRect(bmp, RECT{5, 5, 25, 25}, EmptyCI, mask, image, 2, true);
  DrawSkinGlyph(bmp, POINT{3, 3}, 2, 0, mask, image, EmptyCI);
  mask.MaskType = 0;
  mask.DrawMode = kDrawCentre;
  DrawSkinRect(bmp, RECT{5, 5, 25, 25}, EmptyCI, mask, image, 2, true);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x)
      if (x < 3 || y < 3 || x >= 25 || y >= 25) {
        ASSERT_EQ(bmp.At(x, y), kSentinel) << x << "," << y;
      }
}

TEST(CopyByMask32, BuildsAlphaFromTheMask) {
  // Picture 0 over destination 200, mask m, destination alpha a.
  struct Case {
    std::uint8_t m, a;
    int opacity;
    base::Bgra want;
  } cases[] = {
      {0, 0, 255, base::Bgra{0, 0, 0, 255}},         // opaque picture onto nothing: alpha 255 - 0
      {128, 0, 255, base::Bgra{100, 100, 100, 127}},  // (200 * 128) >> 8; alpha 255 - 128
      {128, 255, 255, base::Bgra{100, 100, 100, 255}},
      {128, 200, 255, base::Bgra{100, 100, 100, 200}},  // max(200, 127)
      {128, 60, 255, base::Bgra{100, 100, 100, 127}},   // max(60, 127)
      // Opacity 128: k = 128 * 127 >> 8 = 63; (200 * 192) >> 8 = 150.
      {128, 255, 128, base::Bgra{150, 150, 150, 255}},
  };
  for (const Case& c : cases) {
    base::Surface32 image(1, 2);
    image.Set(0, 0, base::Bgra{0, 0, 0, 255});
    image.Set(0, 1, base::Bgra{c.m, c.m, c.m, 255});
    base::Surface32 bmp = Filled(1, 1, base::Bgra{200, 200, 200, c.a});
    CopyByMask32(bmp, POINT{0, 0}, image, Piece{0, 0, 1, 1}, 1, EmptyCI, c.opacity);
    EXPECT_EQ(bmp.At(0, 0), c.want) << int(c.m) << "/" << int(c.a) << "/" << c.opacity;
  }
}

TEST(CopyByMask32, KeyPixelsShowTheParentOrBecomeTransparent) {
  base::Surface32 image(1, 2);
  image.Set(0, 0, kKey);
  image.Set(0, 1, base::Bgra{0, 0, 0, 255});
  const base::Surface32 parent = Filled(3, 3, base::Bgra{7, 8, 9, 10});
  base::Surface32 bmp = Filled(1, 1, base::Bgra{200, 200, 200, 255});
  CopyByMask32(bmp, POINT{0, 0}, image, Piece{0, 0, 1, 1}, 1, MakeCacheInfo(parent, 2, 2));
  EXPECT_EQ(bmp.At(0, 0), (base::Bgra{7, 8, 9, 10}));
  bmp.Fill(base::Bgra{200, 200, 200, 255});
  CopyByMask32(bmp, POINT{0, 0}, image, Piece{0, 0, 1, 1}, 1, EmptyCI);
  EXPECT_EQ(bmp.At(0, 0), (base::Bgra{200, 200, 200, 0}));
}

TEST(StretchBltMask32, MaskWeightsLimitedByTheDestinationAlpha) {
  struct Case {
    std::uint8_t m, a;
    base::Bgra want;
  } cases[] = {
      {0, 40, base::Bgra{0, 0, 0, 255}},
      {255, 40, base::Bgra{200, 200, 200, 40}},
      // w = min(128, 40) = 40: (200 * 40) >> 8 = 31; alpha max(40, 127).
      {128, 40, base::Bgra{31, 31, 31, 127}},
      // w = 128: 100; alpha stays 255.
      {128, 255, base::Bgra{100, 100, 100, 255}},
  };
  for (const Case& c : cases) {
    base::Surface32 image(2, 4);
    for (int x = 0; x < 2; ++x)
      for (int y = 0; y < 2; ++y) {
        image.Set(x, y, base::Bgra{0, 0, 0, 255});
        image.Set(x, 2 + y, base::Bgra{c.m, c.m, c.m, 255});
      }
    base::Surface32 bmp = Filled(4, 4, base::Bgra{200, 200, 200, c.a});
    StretchBltMask32(bmp, 0, 0, 4, 4, image, Piece{0, 0, 2, 2}, 2, false);
    EXPECT_EQ(bmp.At(3, 3), c.want) << int(c.m) << "/" << int(c.a);
  }
}

TEST(NinePiece, AlphaFrameLimitsItsBordersAndShowsTheParentInKeyCorners) {
  base::Surface32 image = NamedFrames(7, 6, 1);
  image.Set(0, 0, kKey);
  const auto mask = Frame(7, 6, 1, 2, 1, 3, 2, kDrawCentre);
  const base::Surface32 parent = NamedFrames(30, 30, 1);
  base::Surface32 bmp = Filled(12, 11, kSentinel);
  // Left limited to 1 and bottom to 0: the left column comes from the frame's column 0 only and
  // the bottom rows from the middle.
  DrawSkinRect32Ex(bmp, RECT{0, 0, 12, 11}, MakeCacheInfo(parent, 4, 5), mask, image, 0, RECT{1, 9, 9, 0}, 255);
  EXPECT_EQ(bmp.At(0, 0), Named(4, 5));  // key corner: the parent
  EXPECT_EQ(bmp.At(1, 0), Named(1, 0));
  EXPECT_EQ(bmp.At(1, 3), Named(1, 1 + (3 - 1) % 5));
  EXPECT_EQ(bmp.At(0, 10), Named(0, 1 + (10 - 1) % 5));
  DrawSkinRect32(bmp, RECT{0, 0, 12, 11}, EmptyCI, mask, image, 0);
  EXPECT_EQ(bmp.At(0, 10), Named(0, 5));
}

}  // namespace
}  // namespace paint
