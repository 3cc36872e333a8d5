// Drawing a picture with its straight alpha over a surface, at its size and scaled.
#include <gtest/gtest.h>

#include "platform/gdi/picture_blend.h"

namespace {

using base::Bgra;
using base::Surface32;

// An opaque background, so any pixel the picture does not reach must still equal it.
constexpr Bgra kGrey{100, 100, 100, 255};

// 2 x 2: opaque red, transparent red / half-transparent blue, nothing (alpha 0).
Surface32 Picture() {
  Surface32 picture(2, 2);
  picture.Set(0, 0, Bgra{0, 0, 255, 255});
  picture.Set(1, 0, Bgra{0, 0, 255, 0});
  picture.Set(0, 1, Bgra{200, 0, 0, 128});
  return picture;
}

Surface32 Canvas(int w, int h, Bgra fill = kGrey) {
  Surface32 canvas(w, h);
  canvas.Fill(fill);
  return canvas;
}

TEST(BlendPicture, CompositesWithStraightAlpha) {
  Surface32 canvas = Canvas(4, 4);
  // The rectangle is the picture's own size, so each picture pixel lands on exactly one canvas
  // pixel.
  gdi::BlendPicture(canvas, {0, 0, 2, 2}, Picture());
  struct Case {
    int x, y;
    Bgra want;
  } cases[] = {
      {0, 0, {0, 0, 255, 255}},
      {1, 0, kGrey},
      {0, 1, {150, 50, 50, 255}},  // (200 * 128 + 100 * 127 + 127) / 255
      {2, 2, kGrey},               // outside the rectangle
  };
  for (const Case& c : cases) EXPECT_EQ(canvas.At(c.x, c.y), c.want) << c.x << "," << c.y;
}

TEST(BlendPicture, AlphaOverATransparentCanvasAddsUp) {
  Surface32 canvas = Canvas(1, 1, Bgra{0, 0, 0, 0});
  Surface32 picture(1, 1);
  picture.Set(0, 0, Bgra{10, 20, 30, 128});
  gdi::BlendPicture(canvas, {0, 0, 1, 1}, picture);
  // Blending over alpha 0 keeps the colour scaled by the source alpha, (10 * 128 + 127) / 255 = 5,
  // and keeps alpha 128.
  EXPECT_EQ(canvas.At(0, 0), (Bgra{5, 10, 15, 128}));
}

TEST(BlendPicture, ScalesByTheNearestPixelAndClipsToTheCanvas) {
  Surface32 canvas = Canvas(4, 4);
  // Twice the size, so canvas (x,y) takes picture (x/2, y/2). (1,1) is red, (3,0) reads the fully
  // transparent pixel and (1,3) reads the blue one.
  gdi::BlendPicture(canvas, {0, 0, 4, 4}, Picture());  // twice as large
  EXPECT_EQ(canvas.At(1, 1), (Bgra{0, 0, 255, 255}));
  EXPECT_EQ(canvas.At(3, 0), kGrey);
  EXPECT_EQ(canvas.At(1, 3), (Bgra{150, 50, 50, 255}));

  Surface32 shifted = Canvas(4, 4);
  // Still twice the size, with canvas (0,0) at rectangle pixel (1,1). Canvas (0,1) reads picture
  // (0,1), and canvas (1,1) reads transparent picture (1,1).
  gdi::BlendPicture(shifted, {-1, -1, 3, 3}, Picture());  // scaled, its first row and column cut off
  EXPECT_EQ(shifted.At(0, 0), (Bgra{0, 0, 255, 255}));
  EXPECT_EQ(shifted.At(0, 1), (Bgra{150, 50, 50, 255}));
  EXPECT_EQ(shifted.At(1, 1), kGrey);
  EXPECT_EQ(shifted.At(3, 3), kGrey);
  Surface32 untouched = Canvas(4, 4);
  // A rectangle fully off the canvas, a zero-width rectangle and an empty picture must all leave
  // every pixel grey.
  gdi::BlendPicture(untouched, {5, 5, 9, 9}, Picture());
  gdi::BlendPicture(untouched, {0, 0, 0, 4}, Picture());
  gdi::BlendPicture(untouched, {0, 0, 4, 4}, Surface32());
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(untouched.At(x, y), kGrey);
}

}  // namespace
