/*
 * Checks the resampling and blurring routines against hand-computed values and edge cases. Stretch
 * resizes a 32-bit surface to a given width and height through a chosen filter. Blur8 blurs an
 * 8-bit bitmap in place with a kernel from MakeGaussianKernel, and QBlur blurs a surface in place.
 * Each test builds its own small source, so no state is shared between tests.
 */
#include <gtest/gtest.h>

#include "skin/paint/blur.h"
#include "skin/paint/stretch.h"

namespace {

using base::Bgra;
using base::Surface32;
using namespace paint;

// Builds a grey surface two pixels wide, with alpha equal to the grey level, so each channel of a
// result can be checked against a single expected number.
Surface32 TwoColumns(std::uint8_t left, std::uint8_t right, int height) {
  Surface32 s(2, height);
  for (int y = 0; y < height; ++y) {
    s.Set(0, y, Bgra{left, left, left, left});
    s.Set(1, y, Bgra{right, right, right, right});
  }
  return s;
}

TEST(Stretch, MitchellHandComputedRow) {
  // Weights at centres 0, 0.5, 1, 1.5: {3641, 58254, 3641}, {-2276, 35044, 35044, -2276}, ...
  // mirrored at the edges; each sum of weight * byte is shifted by 16 and clamped.
  const Surface32 src = TwoColumns(0, 255, 2);
  Surface32 dst;
  Stretch(src, dst, 4, TFilterType::ftMitchell, 2);
  ASSERT_EQ(dst.width(), 4);
  ASSERT_EQ(dst.height(), 2);
  const std::uint8_t want[4] = {28, 118, 240, 255};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(dst.At(x, y), (Bgra{want[x], want[x], want[x], want[x]})) << x << "," << y;
  // Swapping the columns reads the same weights from the other side, so each value is one weight
  // times 255, shifted by 16.
  const Surface32 flipped = TwoColumns(255, 0, 2);
  Stretch(flipped, dst, 4, TFilterType::ftMitchell, 2);
  EXPECT_EQ(dst.At(0, 0).r, 226);  // 58254 * 255 >> 16
  EXPECT_EQ(dst.At(1, 0).r, 136);  // 35044 * 255 >> 16
}

TEST(Stretch, NoOpsAndCopy) {
  Surface32 dst(3, 3);
  dst.Fill(Bgra{7, 7, 7, 7});
  // A one-pixel-wide source, a source with no rows and a target height of 0 are each expected to
  // leave dst exactly as it was.
  Surface32 narrow(1, 5);
  Stretch(narrow, dst, 4, TFilterType::ftMitchell, 4);
  EXPECT_EQ(dst.width(), 3);
  EXPECT_EQ(dst.At(0, 0), (Bgra{7, 7, 7, 7}));
  const Surface32 no_rows(5, 0);
  Stretch(no_rows, dst, 4, TFilterType::ftMitchell, 4);
  EXPECT_EQ(dst.width(), 3);
  const Surface32 src = TwoColumns(1, 2, 3);
  Stretch(src, dst, 4, TFilterType::ftMitchell, 0);
  EXPECT_EQ(dst.width(), 3);
  Stretch(src, dst, 2, TFilterType::ftMitchell, 3);  // same size: a copy
  EXPECT_EQ(dst.width(), 2);
  EXPECT_EQ(dst.At(1, 2), (Bgra{2, 2, 2, 2}));
}

TEST(Stretch, WideFiltersOnTinySourcesStayInside) {
  // Lanczos3 reaches three pixels out: enlarging a 2-pixel source, or shrinking to 2 pixels.
  const Surface32 src = TwoColumns(10, 250, 2);
  for (auto f : {TFilterType::ftLanczos3, TFilterType::ftMitchell, TFilterType::ftSpline, TFilterType::ftBell,
                 TFilterType::ftBox, TFilterType::ftTriangle, TFilterType::ftHermite}) {
    // Enlarging to 9 x 7 and shrinking back to 2 x 2 covers both directions; only the sizes are
    // checked.
    Surface32 big;
    Stretch(src, big, 9, f, 7);
    EXPECT_EQ(big.width(), 9);
    Surface32 small;
    Stretch(big, small, 2, f, 2);
    EXPECT_EQ(small.width(), 2);
  }
}

TEST(Stretch, ShrinkAveragesAndKeepsUniformAreasClose) {
  Surface32 src(100, 60);
  src.Fill(Bgra{80, 160, 240, 255});
  Surface32 dst;
  Stretch(src, dst, 33, TFilterType::ftMitchell, 17);
  ASSERT_EQ(dst.width(), 33);
  for (auto p : dst.pixels()) {
    EXPECT_NEAR(p.b, 80, 3);  // weights are not normalised: sums drift slightly
    EXPECT_NEAR(p.r, 240, 3);
  }
}

TEST(Blur8, KernelTrimming) {
  // The kernel is indexed by signed offset from -Size to Size, so radius 1 spans seven taps.
  EXPECT_EQ(MakeGaussianKernel(1).Size, 3);
  const TKernel k = MakeGaussianKernel(2.5);
  float sum = 0;
  for (int i = -k.Size; i <= k.Size; ++i) sum += k[i];
  EXPECT_NEAR(sum, 1.0f, 1e-5);
  EXPECT_FLOAT_EQ(k[-1], k[1]);
}

TEST(Blur8, SpreadsSymmetricallyAndKeepsUniformPictures) {
  // With the kernel reaching 3 pixels, the corner, 4 pixels away in each direction from the lit
  // centre, must stay 0.
  Bitmap8 b(9, 9);
  b.row(4)[4] = 255;
  Blur8(b, 1);
  EXPECT_LT(b.row(4)[4], 255);
  EXPECT_GT(b.row(4)[5], 0);
  EXPECT_EQ(b.row(4)[3], b.row(4)[5]);
  EXPECT_EQ(b.row(3)[4], b.row(5)[4]);
  EXPECT_EQ(b.row(0)[0], 0);

  // Since the kernel sums to 1, a uniform bitmap keeps its value everywhere.
  Bitmap8 flat(5, 3);
  std::fill(flat.pixels.begin(), flat.pixels.end(), 100);
  Blur8(flat, 3);
  for (auto v : flat.pixels) EXPECT_EQ(v, 100);
}

TEST(Blur8, RadiusZeroOrNegativeChangesNothing) {
  Bitmap8 b(3, 3);
  b.row(1)[1] = 200;
  Blur8(b, 0);
  Blur8(b, -2);
  EXPECT_EQ(b.row(1)[1], 200);
  EXPECT_EQ(b.row(1)[0], 0);
  // A default bitmap has no pixels; the call only has to return.
  Bitmap8 empty;
  Blur8(empty, 2);
}

TEST(QBlur, KeepsTheSize) {
  Surface32 s(16, 8);
  s.Fill(Bgra{1, 2, 3, 4});
  QBlur(s);
  EXPECT_EQ(s.width(), 16);
  EXPECT_EQ(s.At(15, 7), (Bgra{1, 2, 3, 4}));
}

}  // namespace
