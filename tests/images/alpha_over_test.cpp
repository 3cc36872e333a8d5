// Every path of the vectorised composition this processor runs against the engine's general
// alpha copy, which stays the reference: every width (tails of the vector loop), clipping on
// both sides, every alpha.
#include <gtest/gtest.h>

#include <cstdint>

#include "skin/controls/images/alpha_over.h"
#include "skin/paint/copy_bmp32.h"

namespace imagestest {
namespace {

base::Surface32 Noise(int w, int h, std::uint32_t seed, bool sparse_alpha) {
  base::Surface32 s(w, h);
  for (int y = 0; y < h; ++y) {
    int run_alpha = -1;
    for (int x = 0; x < w; ++x) {
      seed = seed * 1664525u + 1013904223u;
      base::Bgra p{std::uint8_t(seed >> 24), std::uint8_t(seed >> 16), std::uint8_t(seed >> 8), std::uint8_t(seed >> 3)};
      // Runs of five fully transparent or fully opaque pixels, as icons have, between soft ones;
      // a run of five straddles the vector loop's groups of four wherever it starts.
      if (sparse_alpha && x % 5 == 0) run_alpha = (seed & 0x300) == 0 ? 0 : (seed & 0x300) == 0x100 ? 255 : -1;
      if (run_alpha >= 0) p.a = std::uint8_t(run_alpha);
      s.row(y)[x] = p;
    }
  }
  return s;
}

TEST(AlphaOver, MatchesTheGeneralAlphaCopy) {
  struct Case {
    int src_w, src_h, x, y;
    RECT src_rect;
  } cases[] = {
      {1, 1, 0, 0, {0, 0, 1, 1}},
      {7, 3, 2, 1, {0, 0, 7, 3}},        // a tail of three after one vector step
      {16, 5, 0, 0, {0, 0, 16, 5}},      // vector steps only
      {33, 9, -5, -2, {0, 0, 33, 9}},    // cut on the destination's top-left
      {40, 12, 30, 20, {3, 2, 40, 12}},  // cut on its bottom-right, source moved in
      {20, 20, 4, 4, {-6, -3, 20, 20}},  // negative source start moves both
      {91, 91, 11, 3, {0, 0, 91, 91}},
  };
  ASSERT_GE(skincontrols::AlphaOverPaths().size(), 1u);
  for (const skincontrols::AlphaOverPath path : skincontrols::AlphaOverPaths()) {
    for (const Case& c : cases) {
      for (bool sparse : {false, true}) {
        const base::Surface32 src = Noise(c.src_w, c.src_h, 7u + unsigned(c.src_w), sparse);
        base::Surface32 ours = Noise(48, 32, 99, false), reference = ours;
        skincontrols::AlphaOver(ours, c.x, c.y, src, c.src_rect, path);
        const RECT dst_rect{c.x, c.y, c.x + (c.src_rect.right - c.src_rect.left), c.y + (c.src_rect.bottom - c.src_rect.top)};
        paint::CopyBmp32(dst_rect, c.src_rect, reference, false, 0, paint::clNone, false, paint::EmptyCI, src);
        ASSERT_EQ(ours.width(), reference.width());
        for (int y = 0; y < ours.height(); ++y)
          for (int x = 0; x < ours.width(); ++x)
            ASSERT_EQ(ours.At(x, y), reference.At(x, y))
                << "path " << int(path) << ", " << c.src_w << "x" << c.src_h << " sparse " << sparse << " at " << x << "," << y;
      }
    }
  }
}

TEST(AlphaOver, EmptyInputChangesNothing) {
  base::Surface32 dst = Noise(8, 8, 5, false);
  const base::Surface32 before = dst;
  skincontrols::AlphaOver(dst, 0, 0, base::Surface32(), RECT{0, 0, 4, 4});
  skincontrols::AlphaOver(dst, 0, 0, Noise(4, 4, 6, false), RECT{0, 0, 0, 4});
  skincontrols::AlphaOver(dst, 8, 0, Noise(4, 4, 6, false), RECT{0, 0, 4, 4});
  skincontrols::AlphaOver(dst, -4, -4, Noise(4, 4, 6, false), RECT{0, 0, 4, 4});
  base::Surface32 empty;
  skincontrols::AlphaOver(empty, 0, 0, Noise(4, 4, 6, false), RECT{0, 0, 4, 4});
  EXPECT_TRUE(std::equal(dst.pixels().begin(), dst.pixels().end(), before.pixels().begin()));
}

}  // namespace
}  // namespace imagestest
