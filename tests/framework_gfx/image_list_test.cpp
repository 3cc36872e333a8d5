// TImageList over the native image list: strips, alpha blending, disabled look, clipping.
#include <gtest/gtest.h>

#include "platform/framework/exceptions.h"
#include "platform/framework/image_list.h"

namespace {

base::Bgra Px(const TBitmap& b, int x, int y) { return b.ScanLine(y)[x]; }

// A 2 x 1 list holding one image: opaque red, then green at alpha 128.
struct ListFixture {
  // Made with a null owner.
  TImageList list{nullptr};
  ListFixture() {
    list.SetSize(2, 1);
    TBitmap strip(4, 1);
    base::Bgra* row = strip.ScanLine(0);
    row[0] = base::Bgra{0, 0, 255, 255};
    row[1] = base::Bgra{0, 255, 0, 128};
    row[2] = base::Bgra{255, 0, 0, 255};
    row[3] = base::Bgra{255, 0, 0, 0};
    // Four pixels at width 2 make two images: image 0 is opaque red then half green, image 1 is
    // opaque blue then fully transparent blue.
    list.Add(strip);
  }
};

void Fill(TBitmap& b, TColor color) {
  b.Canvas().Brush().SetColor(color);
  b.Canvas().FillRect(RECT{0, 0, b.Width(), b.Height()});
}

TEST(ImageList, EachStripOfTheWidthIsOneImage) {
  ListFixture f;
  EXPECT_EQ(f.list.Count(), 2);
  TBitmap copy;
  // Copies image 1 out: its opaque blue pixel first, then the pixel with alpha 0.
  ASSERT_TRUE(f.list.GetBitmap(1, copy));
  EXPECT_EQ(copy.Width(), 2);
  EXPECT_EQ(Px(copy, 0, 0), (base::Bgra{255, 0, 0, 255}));
  EXPECT_EQ(Px(copy, 1, 0).a, 0);
  // Index 2 is past the last image, so no copy is made.
  EXPECT_FALSE(f.list.GetBitmap(2, copy));
  f.list.SetSize(3, 3);  // a new size empties the list
  EXPECT_EQ(f.list.Count(), 0);
}

TEST(ImageList, DrawBlendsWithEachPixelsAlpha) {
  ListFixture f;
  TBitmap target(4, 1);
  Fill(target, clBlue);
  f.list.Draw(target.Canvas(), 1, 0, 0);
  // Hand-computed: (source * a + destination * (255 - a) + 127) / 255 per channel.
  EXPECT_EQ(Px(target, 0, 0), (base::Bgra{255, 0, 0, 255}));  // untouched
  EXPECT_EQ(Px(target, 1, 0), (base::Bgra{0, 0, 255, 255}));  // opaque red
  // Blue channel (0 * 128 + 255 * 127 + 127) / 255 = 127 and green (255 * 128 + 127) / 255 = 128.
  EXPECT_EQ(Px(target, 2, 0), (base::Bgra{127, 128, 0, 255}));  // green at 128 over blue
  EXPECT_EQ(Px(target, 3, 0), (base::Bgra{255, 0, 0, 255}));
  // The fully transparent pixel of image 1 leaves the background.
  TBitmap second(2, 1);
  Fill(second, clWhite);
  f.list.Draw(second.Canvas(), 0, 0, 1);
  EXPECT_EQ(Px(second, 0, 0), (base::Bgra{255, 0, 0, 255}));
  EXPECT_EQ(Px(second, 1, 0), (base::Bgra{255, 255, 255, 255}));
}

TEST(ImageList, DisabledImagesAreGreyAtHalfAlpha) {
  ListFixture f;
  TBitmap target(2, 1);
  Fill(target, clWhite);
  f.list.Draw(target.Canvas(), 0, 0, 0, false);
  // Red: grey (255 * 77) >> 8 = 76 at alpha 127 over white: (76 * 127 + 255 * 128 + 127) / 255 = 166.
  EXPECT_EQ(Px(target, 0, 0), (base::Bgra{166, 166, 166, 255}));
}

TEST(ImageList, AnImageWithoutAlphaIsOpaqueAndOutOfRangeDrawsNothing) {
  TImageList list(nullptr);
  list.SetSize(1, 1);
  TBitmap plain(1, 1);
  // Every pixel has alpha 0, yet Draw treats the image as opaque rather than invisible.
  plain.ScanLine(0)[0] = base::Bgra{10, 20, 30, 0};
  list.Add(plain);
  TBitmap target(3, 1);
  Fill(target, clWhite);
  list.Draw(target.Canvas(), 0, 0, 0);
  EXPECT_EQ(Px(target, 0, 0), (base::Bgra{10, 20, 30, 255}));
  // Indices below zero or at or past Count draw nothing.
  for (int index : {-1, 1, 99}) list.Draw(target.Canvas(), 1, 0, index);
  EXPECT_EQ(Px(target, 1, 0), (base::Bgra{255, 255, 255, 255}));
  // An empty bitmap cannot be added.
  EXPECT_THROW(list.Add(TBitmap()), EInvalidOperation);
}

TEST(ImageList, DrawingPartlyOutsideTheCanvasKeepsTheVisiblePart) {
  ListFixture f;
  TBitmap target(1, 1);
  Fill(target, clBlue);
  // Drawn one column to the left, the red pixel falls off the canvas and only the half-green one
  // lands on column 0.
  f.list.Draw(target.Canvas(), -1, 0, 0);  // only the half-green pixel lands
  EXPECT_EQ(Px(target, 0, 0), (base::Bgra{127, 128, 0, 255}));
  // Entirely off the canvas, so the pixel keeps its earlier value.
  f.list.Draw(target.Canvas(), 5, 5, 0);
  EXPECT_EQ(Px(target, 0, 0), (base::Bgra{127, 128, 0, 255}));
}

TEST(ImageList, StaleHandlesAreRefused) {
  HIMAGELIST list = ImageList_Create(4, 4, ILC_COLOR32, 1, 1);
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(ImageList_Destroy(list));
  // A destroyed handle is refused with -1, and a second Destroy fails.
  EXPECT_EQ(ImageList_GetImageCount(list), -1);
  EXPECT_FALSE(ImageList_Destroy(list));
  HIMAGELIST reused = ImageList_Create(4, 4, ILC_COLOR32, 1, 1);
  EXPECT_NE(reused, list);  // same slot, new generation
  EXPECT_EQ(ImageList_GetImageCount(list), -1);
  EXPECT_EQ(ImageList_GetImageCount(reused), 0);
  // A handle value never returned by ImageList_Create is refused as well.
  EXPECT_EQ(ImageList_GetImageCount(reinterpret_cast<HIMAGELIST>(std::uintptr_t(0x12345))), -1);
  // A zero width makes no list.
  EXPECT_EQ(ImageList_Create(0, 4, ILC_COLOR32, 1, 1), nullptr);
  ImageList_Destroy(reused);
}

}  // namespace
