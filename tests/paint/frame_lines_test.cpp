/*
 * Checks the line-drawing and picture helpers on small guarded surfaces: a pixel still equal to
 * kGuard was not drawn. kRed and kBlue are the stored forms of the TColor values 0x0000FF and
 * 0xFF0000. It also checks picture creation, raw row access and the PNG format record.
 */
#include <gtest/gtest.h>

#include "skin/paint/bitmap_ops.h"
#include "skin/paint/frame_lines.h"
#include "skin/paint/png_picture.h"

namespace {

using base::Bgra;
using base::Surface32;
using namespace paint;

constexpr Bgra kGuard{1, 2, 3, 4};
constexpr Bgra kRed{0, 0, 255, 255}, kBlue{255, 0, 0, 255};

Surface32 Guarded(int w, int h) {
  Surface32 s(w, h);
  s.Fill(kGuard);
  return s;
}

TEST(FocusRect, AlternatesTheTwoColoursAlongTheFrame) {
  Surface32 s = Guarded(4, 3);
  // The colours alternate pixel by pixel around the frame, starting with the first colour at (0,
  // 0). The two inner pixels stay guarded.
  FocusRect(s, {0, 0, 4, 3}, 0x0000FF, 0xFF0000);
  for (auto [x, y] : {std::pair{0, 0}, {2, 0}, {3, 1}, {2, 2}, {0, 2}}) EXPECT_EQ(s.At(x, y), kRed) << x << "," << y;
  for (auto [x, y] : {std::pair{1, 0}, {3, 0}, {3, 2}, {1, 2}, {0, 1}}) EXPECT_EQ(s.At(x, y), kBlue) << x << "," << y;
  EXPECT_EQ(s.At(1, 1), kGuard);
  EXPECT_EQ(s.At(2, 1), kGuard);
  Surface32 t = Guarded(4, 3);
  FocusRect(t, {-2, -2, 9, 9}, clNone, 0xFF0000);  // past the picture; colour 1 skipped
  for (auto p : t.pixels()) EXPECT_TRUE(p == kGuard || p == kBlue);
}

TEST(DrawRectangleOnDC, NestedFramesShrinkTheRectangle) {
  Surface32 s = Guarded(5, 5);
  RECT r{0, 0, 5, 5};
  int count = 2;
  // Two nested frames each shrink the rectangle by 1 per side and decrement the count, so {0, 0,
  // 5, 5} ends at {2, 2, 3, 3}. The first colour takes the top and left edges, the second the
  // bottom and right.
  DrawRectangleOnDC(s, r, 0x0000FF, 0xFF0000, count);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(r, (RECT{2, 2, 3, 3}));
  EXPECT_EQ(s.At(0, 0), kRed);
  EXPECT_EQ(s.At(4, 0), kBlue);
  EXPECT_EQ(s.At(0, 4), kBlue);
  EXPECT_EQ(s.At(1, 1), kRed);
  EXPECT_EQ(s.At(3, 2), kBlue);
  EXPECT_EQ(s.At(2, 2), kGuard);
}

TEST(BitBltBorder, CopiesOnlyTheFourBands) {
  Surface32 src(6, 6);
  src.Fill(Bgra{9, 9, 9, 9});
  Surface32 dst = Guarded(6, 6);
  // A 4 x 4 block at (1, 1) with border 1 copies 16 - 4 = 12 pixels.
  BitBltBorder(dst, 1, 1, 4, 4, src, 1, 1, 1);
  int copied = 0;
  for (auto p : dst.pixels()) copied += p == Bgra{9, 9, 9, 9};
  EXPECT_EQ(copied, 12);
  EXPECT_EQ(dst.At(2, 2), kGuard);
  EXPECT_EQ(dst.At(0, 0), kGuard);
  BitBltBorder(dst, -3, -3, 20, 20, src, 4, 4, 5);  // far past both pictures: clipped
}

TEST(CreateBmp32, SizesAndPixelAccess) {
  // The width of {2, 3, 7, 5} is 7 - 2 = 5, and a negative width gives an empty picture.
  EXPECT_EQ(CreateBmp32(RECT{2, 3, 7, 5}).width(), 5);
  EXPECT_EQ(CreateBmp32(SIZE{4, 6}).height(), 6);
  EXPECT_TRUE(CreateBmp32(-1, 5).empty());
  Surface32 s = CreateBmpLike(CreateBmp32(3, 2));
  SetAPixel(s, 2, 1, 0x80112233u);
  EXPECT_EQ(GetAPixel(s, 2, 1), 0x80112233u);
  // The word 0x80112233 is alpha 0x80, red 0x11, green 0x22 and blue 0x33.
  EXPECT_EQ(s.At(2, 1), (Bgra{0x33, 0x22, 0x11, 0x80}));
  std::uint8_t* row0 = nullptr;
  std::ptrdiff_t delta = 0;
  EXPECT_TRUE(InitLine(s, row0, delta));
  // The row step is 3 pixels * 4 bytes = 12. An empty picture reports false.
  EXPECT_EQ(delta, 12);
  Surface32 empty;
  EXPECT_FALSE(InitLine(empty, row0, delta));
}

TEST(PngPictureFormat, NamesTheEnginesDecoder) {
  EXPECT_EQ(PngPictureFormat().extension, "png");
  EXPECT_EQ(PngPictureFormat().description, "Portable network graphics (Mosaic)");
}

}  // namespace
