// The background question answered by a parent, transparent corners, the disabled look and
// the alpha image copy.
#include <gtest/gtest.h>

#include <optional>

#include "skin/paint/copy_bmp32.h"
#include "skin/paint/item_background.h"
#include "tests/paint/mask_fixture.h"

namespace paint {
namespace {

using paint_test::Filled;
using paint_test::kKey;
using paint_test::kSentinel;
using paint_test::Named;
using paint_test::NamedFrames;

// A parent that answers as it is told and records what it was asked to paint.
class FakeParent : public BackgroundParent {
 public:
  // Unset makes AnswerBackground leave info untouched, playing a parent that gives no answer.
  std::optional<TacBGType> answer;
  // Handed out only with a btCache answer, always with offset (7, 8), which BGInfoToCI later
  // reports as X and Y.
  const base::Surface32* cache = nullptr;
  // Result of PaintBackground; when true, the call also marks pixel (0, 0) of the target.
  bool can_paint = false;
  // Returned by FallbackColor. The tests expect it in info.Color when there is no answer and no
  // painting is done.
  TColor fallback = 0x123456;
  // Arguments of the last PaintBackground call and the number of calls, checked after GetBGInfo.
  POINT painted_origin{};
  RECT painted_clip{};
  int paints = 0;

  void AnswerBackground(TacBGInfo& info) override {
    if (!answer) return;
    info.BgType = *answer;
    if (*answer == TacBGType::btCache) {
      info.Bmp = cache;
      info.Offset = POINT{7, 8};
    } else if (*answer == TacBGType::btFill) {
      info.Color = 0x00FF00;
    }
  }
  bool PaintBackground(base::Surface32& target, POINT origin, const RECT& clip) override {
    ++paints;
    painted_origin = origin;
    painted_clip = clip;
    if (can_paint) target.Set(0, 0, base::Bgra{5, 5, 5, 255});
    return can_paint;
  }
  TColor FallbackColor() override { return fallback; }
};

// Any answer wins: the parent is never asked to paint, and Color is clFuchsia except for btFill.
// Only with no answer does please_draw lead to one paint call. Success gives btUnknown; failure
// falls back to btFill with the fallback colour, filled into R of DrawDC.
TEST(GetBGInfo, TheParentsAnswerOrItsPaintingOrItsColour) {
  const base::Surface32 cache = NamedFrames(30, 30, 1);
  struct Case {
    const char* what;
    std::optional<TacBGType> answer;
    bool please_draw, can_paint;
    TacBGType want_type;
    TColor want_colour;
    bool want_fill;  // R of DrawDC filled with the colour
    int want_paints;
  } cases[] = {
      {"cache", TacBGType::btCache, false, false, TacBGType::btCache, clFuchsia, false, 0},
      {"fill", TacBGType::btFill, false, false, TacBGType::btFill, 0x00FF00, false, 0},
      {"not ready", TacBGType::btNotReady, false, false, TacBGType::btNotReady, clFuchsia, false, 0},
      {"cache, please draw", TacBGType::btCache, true, true, TacBGType::btCache, clFuchsia, false, 0},
      {"no answer", std::nullopt, false, false, TacBGType::btFill, 0x123456, false, 0},
      {"no answer, please draw, painted", std::nullopt, true, true, TacBGType::btUnknown, clFuchsia, false, 1},
      {"no answer, please draw, cannot paint", std::nullopt, true, false, TacBGType::btFill, 0x123456, true, 1},
  };
  for (const Case& c : cases) {
    FakeParent parent;
    parent.answer = c.answer;
    parent.cache = &cache;
    parent.can_paint = c.can_paint;
    // A fresh parent and a sentinel target for each case, so no result leaks into the next one.
    base::Surface32 target = Filled(6, 6, kSentinel);
    TacBGInfo info;
    info.Color = 0x777777;  // whatever the caller left there is not handed on
    info.Offset = POINT{10, 20};
    info.R = RECT{1, 1, 4, 3};
    info.DrawDC = &target;
    GetBGInfo(info, &parent, c.please_draw);
    EXPECT_EQ(info.BgType, c.want_type) << c.what;
    EXPECT_EQ(info.Color, c.want_colour) << c.what;
    EXPECT_EQ(info.PleaseDraw, c.please_draw) << c.what;
    EXPECT_EQ(parent.paints, c.want_paints) << c.what;
    const base::Bgra fill{0x12, 0x34, 0x56, 255};  // colour 0x123456: red 0x56, blue 0x12
    // (2, 2) lies inside R = {1, 1, 4, 3}, while (4, 2) sits on its right edge, which counts as
    // outside, so it is never filled.
    EXPECT_EQ(target.At(2, 2), c.want_fill ? fill : kSentinel) << c.what;
    EXPECT_EQ(target.At(4, 2), kSentinel) << c.what;
    if (c.want_paints > 0) {
      // The parent paints at minus the offset, and the clip is R moved by the offset: {1 + 10, 1 +
      // 20, 4 + 10, 3 + 20}.
      EXPECT_EQ(parent.painted_origin, (POINT{-10, -20})) << c.what;
      EXPECT_EQ(parent.painted_clip, (RECT{11, 21, 14, 23})) << c.what;
    }
    if (c.want_type == TacBGType::btCache) {
      // A cache answer becomes ready cache info with the parent's bitmap and its answered offset
      // (7, 8), not the caller's (10, 20).
      const TCacheInfo ci = BGInfoToCI(info);
      EXPECT_TRUE(ci.Ready) << c.what;
      EXPECT_EQ(ci.Bmp, &cache);
      EXPECT_EQ(ci.X, 7);
      EXPECT_EQ(ci.Y, 8);
    }
  }
}

// With no parent at all, the answer is a fill of kNoParentColor. The cache info built from it is
// not ready but carries that colour.
TEST(GetBGInfo, NoParentIsTheFaceColour) {
  TacBGInfo info;
  GetBGInfo(info, nullptr, false);
  EXPECT_EQ(info.BgType, TacBGType::btFill);
  EXPECT_EQ(info.Color, kNoParentColor);
  const TCacheInfo ci = BGInfoToCI(info);
  EXPECT_FALSE(ci.Ready);
  EXPECT_EQ(ci.FillColor, kNoParentColor);
}

TEST(GetBGInfo, AnAnswerThatIsNotReadyStaysUnusable) {
  FakeParent parent;
  parent.answer = TacBGType::btNotReady;
  TacBGInfo info;
  GetBGInfo(info, &parent, false);
  const TCacheInfo ci = BGInfoToCI(info);
  EXPECT_FALSE(ci.Ready);
  EXPECT_EQ(ci.FillColor, clFuchsia);  // unknown, never a leftover value
}

// A 4 x 4 frame (borders 2) with key pixels at each corner's outer pixel.
struct CornerFixture {
  // Two frames side by side; frame f starts at column 4 * f, which is how the loop below places
  // the key pixels in each frame.
  base::Surface32 image = NamedFrames(4, 4, 2);
  skindata::TsMaskData mask = paint_test::Frame(4, 4, 2, 2, 2, 2, 2, 0);
  CornerFixture() {
    for (int f = 0; f < 2; ++f)
      for (const POINT p : {POINT{0, 0}, POINT{3, 0}, POINT{0, 3}, POINT{3, 3}}) image.Set(4 * f + p.x, p.y, kKey);
    // CornerType 1 lets UpdateCorners replace key pixels; with CornerType 0 the cache stays
    // unchanged, as a later test shows.
    mask.CornerType = 1;
  }
};

TEST(UpdateCorners, KeyPixelsTakeTheParentCacheOrColour) {
  const CornerFixture f;
  const base::Surface32 parent = NamedFrames(40, 40, 1);
  TacBGInfo cache_answer;
  cache_answer.BgType = TacBGType::btCache;
  cache_answer.Bmp = &parent;
  cache_answer.Offset = POINT{3, 4};
  base::Surface32 cache = Filled(8, 6, kSentinel);
  UpdateCorners(cache, f.mask, f.image, 1, scLeftTop | scRightBottom, cache_answer, POINT{10, 20});
  // Frame 1 goes into an 8 x 6 cache with two corners asked for. A key pixel takes the parent
  // cache at answered offset (3, 4) plus origin (10, 20) plus its own position. So (0, 0) reads
  // (13, 24), and (7, 5) reads (3 + 10 + 7, 4 + 20 + 5) = (20, 29).
  EXPECT_EQ(cache.At(0, 0), Named(13, 24));
  EXPECT_EQ(cache.At(7, 5), Named(20, 29));
  EXPECT_EQ(cache.At(7, 0), kSentinel);  // not asked for
  EXPECT_EQ(cache.At(0, 5), kSentinel);
  EXPECT_EQ(cache.At(1, 1), kSentinel);  // not a key pixel

  TacBGInfo fill_answer;
  fill_answer.BgType = TacBGType::btFill;
  fill_answer.Color = 0x0000FF;
  cache = Filled(8, 6, kSentinel);
  // With a fill answer, every key corner of frame 0 takes the colour. TColor 0x0000FF has red in
  // its low byte, so the pixel becomes b 0, g 0, r 255.
  UpdateCorners(cache, f.mask, f.image, 0, scAllCorners, fill_answer, POINT{10, 20});
  for (const POINT p : {POINT{0, 0}, POINT{7, 0}, POINT{0, 5}, POINT{7, 5}})
    EXPECT_EQ(cache.At(p.x, p.y), (base::Bgra{0, 0, 255, 255})) << p.x << "," << p.y;
}

TEST(UpdateCorners, CacheSmallerThanTheBordersUsesTheShrunkCorners) {
  // A 3 x 3 cache: borders 2 + 2 shrink to 1 and 2; the right corner piece starts at column 1
  // and comes from the frame's last two columns, whose outer column is the key.
  const CornerFixture f;
  TacBGInfo fill_answer;
  fill_answer.BgType = TacBGType::btFill;
  fill_answer.Color = 0x0000FF;
  base::Surface32 cache = Filled(3, 3, kSentinel);
  UpdateCorners(cache, f.mask, f.image, 0, scAllCorners, fill_answer, POINT{});
  // The outer key pixels of the left-top and right-bottom pieces still land on the cache's
  // corners. The centre pixel is not a key pixel.
  EXPECT_EQ(cache.At(0, 0), (base::Bgra{0, 0, 255, 255}));
  EXPECT_EQ(cache.At(2, 2), (base::Bgra{0, 0, 255, 255}));
  EXPECT_EQ(cache.At(1, 1), kSentinel);
}

// A btNotReady answer, and separately CornerType 0 with a fill answer, both leave the cache all
// sentinel.
TEST(UpdateCorners, OpaqueCornersOrAParentNotReadyChangeNothing) {
  CornerFixture f;
  TacBGInfo not_ready;
  not_ready.BgType = TacBGType::btNotReady;
  base::Surface32 cache = Filled(8, 6, kSentinel);
  UpdateCorners(cache, f.mask, f.image, 0, scAllCorners, not_ready, POINT{});
  TacBGInfo fill_answer;
  fill_answer.BgType = TacBGType::btFill;
  f.mask.CornerType = 0;
  UpdateCorners(cache, f.mask, f.image, 0, scAllCorners, fill_answer, POINT{});
  for (const base::Bgra& p : cache.pixels()) EXPECT_EQ(p, kSentinel);
}

TEST(DisabledLook, BlendedOverTheParentOrItsColourAndGreyed) {
  const base::Surface32 parent = Filled(10, 10, base::Bgra{0, 0, 0, 255});
  struct Case {
    const char* what;
    unsigned kinds;
    TCacheInfo ci;
    DisabledLook look;
    base::Bgra want;
  } cases[] = {
      // The control keeps 100 / 256 of itself: 200 * 100 >> 8.
      {"blended over a ready parent", dkBlended, MakeCacheInfo(parent, 1, 1), {}, base::Bgra{78, 39, 19, 255}},
      // Over white: (200 * 100 + 255 * 155) >> 8.
      {"blended over a colour", dkBlended, TCacheInfo{nullptr, 0, 0, 0xFFFFFF, {}, false}, {},
       base::Bgra{232, 193, 173, 255}},
      // The colour not known: the control's own colour (black here).
      {"blended, colour unknown", dkBlended, EmptyCI, {}, base::Bgra{78, 39, 19, 255}},
      // Grey: round(.299 * 50 + .587 * 100 + .114 * 200) = 96.
      {"greyed fully", dkGrayed, EmptyCI, DisabledLook{100, -100}, base::Bgra{96, 96, 96, 255}},
  };
  // Each case starts from a fresh 4 x 3 control of b 200, g 100, r 50 and checks its far corner
  // (3, 2).
  for (const Case& c : cases) {
    base::Surface32 bmp = Filled(4, 3, base::Bgra{200, 100, 50, 255});
    BmpDisabledKind(bmp, c.kinds, c.ci, POINT{0, 0}, 0x000000, c.look);
    EXPECT_EQ(bmp.At(3, 2), c.want) << c.what;
  }
}

// A 3 x 3 parent at offset (1, 1) covers control pixel (0, 0), which blends to 200 * 100 >> 8 =
// 78. Pixel (5, 5) would read parent (6, 6), past the parent's edge, so it keeps its own 200.
TEST(DisabledLook, ParentSmallerThanTheControlIsNotReadPastItsEdge) {
  const base::Surface32 parent = Filled(3, 3, base::Bgra{0, 0, 0, 255});
  base::Surface32 bmp = Filled(6, 6, base::Bgra{200, 200, 200, 255});
  BmpDisabledKind(bmp, dkBlended, MakeCacheInfo(parent, 1, 1), POINT{0, 0}, 0);
  EXPECT_EQ(bmp.At(0, 0), (base::Bgra{78, 78, 78, 255}));
  EXPECT_EQ(bmp.At(5, 5), (base::Bgra{200, 200, 200, 255}));
}

TEST(CopyBmp32, WeightsByAlphaAndTransparency) {
  struct Case {
    const char* what;
    base::Bgra p;
    int transparency;
    base::Bgra want;
  } cases[] = {
      // ((c - d) * a + d * 256) >> 8 with d = 100, c = 200, a = 128; alpha max(60, 128).
      {"half alpha", base::Bgra{200, 200, 200, 128}, 0, base::Bgra{150, 150, 150, 128}},
      {"opaque", base::Bgra{200, 200, 200, 255}, 0, base::Bgra{199, 199, 199, 255}},
      // Transparency 50: w = 50 * 255 / 100 = 127; alpha kept.
      {"half transparent", base::Bgra{200, 200, 200, 255}, 50, base::Bgra{149, 149, 149, 60}},
      // Alpha 16 does not count: not drawn over a ready parent.
      {"faint", base::Bgra{200, 200, 200, 16}, 0, base::Bgra{100, 100, 100, 60}},
      {"key", base::Bgra{0xFF, 0, 0xFF, 0}, 0, base::Bgra{100, 100, 100, 60}},
  };
  // The parent's colour 9 appears in none of the expected pixels below.
  const base::Surface32 parent = Filled(4, 4, base::Bgra{9, 9, 9, 9});
  for (const Case& c : cases) {
    base::Surface32 src = Filled(1, 1, c.p);
    // Each case copies the single source pixel to destination (1, 1) of a fresh 2 x 2 picture of
    // 100 at alpha 60; (0, 0) must stay as it was.
    base::Surface32 dst = Filled(2, 2, base::Bgra{100, 100, 100, 60});
    CopyBmp32(RECT{1, 1, 2, 2}, RECT{0, 0, 1, 1}, dst, false, c.transparency, clNone, false, MakeCacheInfo(parent),
              src);
    // Opaque: (100 * 255 + 100 * 256) >> 8 = 199. Half transparent: (100 * 127 + 25600) >> 8 =
    // 149.
    EXPECT_EQ(dst.At(1, 1), c.want) << c.what;
    EXPECT_EQ(dst.At(0, 0), (base::Bgra{100, 100, 100, 60})) << c.what;
  }
}

TEST(CopyBmp32, ParentShowsThroughWhatDoesNotCountAndToneGreysTheColour) {
  // Parent cache with offset (1, 1), so destination (1, 2) reads the parent at (2, 3).
  const base::Surface32 parent = NamedFrames(5, 5, 1);
  base::Surface32 src = Filled(2, 1, base::Bgra{0xFF, 0, 0xFF, 0});
  src.Set(1, 0, base::Bgra{40, 80, 120, 255});
  base::Surface32 dst = Filled(4, 4, base::Bgra{0, 0, 0, 33});
  CopyBmp32(RECT{1, 2, 3, 3}, RECT{0, 0, 2, 1}, dst, false, 0, 0x00007F, true, MakeCacheInfo(parent, 1, 1), src);
  const base::Bgra behind = Named(2, 3);
  // The key source pixel shows the parent's colour, but the destination keeps its alpha of 33.
  EXPECT_EQ(dst.At(1, 2), (base::Bgra{behind.b, behind.g, behind.r, 33}));
  // Tone 0x00007F raised to red 255, green 128, blue 128; grey 120 / 4 + 80 / 2 + 40 / 4 = 80.
  // Weight 255 over black: 80 * 128 >> 8 = 40, 80 * 255 >> 8 = 79; then * 255 >> 8.
  EXPECT_EQ(dst.At(2, 2), (base::Bgra{39, 39, 78, 255}));
}

TEST(CopyBmp32, ReflectionFadesBelowTheCopy) {
  // A 1 x 4 column of opaque 200 over black, reflected: H = min(4 / 2 - 1, 10 - 4 - 1) = 1 row,
  // weight 255 * (1 - 1) / 1 = 0: the reflection row stays black. With a taller copy the first
  // reflected rows carry weight.
  base::Surface32 src = Filled(1, 8, base::Bgra{200, 200, 200, 255});
  base::Surface32 dst = Filled(1, 20, base::Bgra{0, 0, 0, 255});
  // Reflection on: H = min(8 / 2 - 1, 20 - 8 - 1) = 3, so rows 9 and 10 carry weight.
  CopyBmp32(RECT{0, 0, 1, 8}, RECT{0, 0, 1, 8}, dst, true, 0, clNone, false, EmptyCI, src);
  // H = 3: row 9 (s = 1): 255 * 2 / 3 = 170, * 255 / 512 = 84; 200 * 84 >> 8 = 65.
  EXPECT_EQ(dst.At(0, 9).r, 65);
  // Row 10 (s = 2): 255 * 1 / 3 = 85, f = 255 - 31 = 224: 85 * 224 / 512 = 37; 200 * 37 >> 8 = 28.
  EXPECT_EQ(dst.At(0, 10).r, 28);
  // Row 8, just below the copy, stays black. So does row 11 (s = 3, weight 255 * 0 / 3 = 0), and
  // so does row 12, past the reflection.
  EXPECT_EQ(dst.At(0, 8).r, 0);
  EXPECT_EQ(dst.At(0, 11).r, 0);
  EXPECT_EQ(dst.At(0, 12).r, 0);
}

}  // namespace
}  // namespace paint
