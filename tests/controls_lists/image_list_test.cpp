// The native image list: strips cut from a bitmap, the mask and the all-transparent rules,
// replacing and removing, and drawing with per-pixel alpha, tints and clipping into DCs,
// checked against hand-computed pixels.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/controls/image_list.h"
#include "platform/gdi/gdi.h"

namespace liststest {
namespace {

// A 32-bit bitmap filled with `colour`, released with the test.
struct Bitmap {
  Bitmap(int w, int h, base::Bgra colour = {}) : handle(gdi::CreateBitmap32(w, h)) {
    base::Surface32& s = *gdi::SurfaceOf(handle);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) s.row(y)[x] = colour;
  }
  ~Bitmap() { DeleteObject(handle); }
  base::Bgra& At(int x, int y) { return gdi::SurfaceOf(handle)->row(y)[x]; }
  HBITMAP handle;
};

// A memory DC drawing into a bitmap of `colour`.
struct Canvas : Bitmap {
  Canvas(int w, int h, base::Bgra colour) : Bitmap(w, h, colour), dc(CreateCompatibleDC(nullptr)) {
    old = SelectObject(dc, handle);
  }
  ~Canvas() {
    SelectObject(dc, old);
    DeleteDC(dc);
  }
  HDC dc;
  HGDIOBJ old;
};

constexpr base::Bgra kBlue{255, 0, 0, 255};
constexpr base::Bgra kRed{0, 0, 255, 255};
constexpr base::Bgra kWhite{255, 255, 255, 255};

class ImageListTest : public ::testing::Test {
 protected:
  void SetUp() override { list_ = ImageList_Create(2, 2, ILC_COLOR32, 4, 4); }
  void TearDown() override { ImageList_Destroy(list_); }
  HIMAGELIST list_ = nullptr;
};

TEST_F(ImageListTest, StripsMaskAndTransparencyRules) {
  // Three strips: red opaque, green at alpha 128 with one transparent pixel, and a strip
  // without any alpha (a 24-bit picture) that counts as opaque.
  Bitmap strip(6, 2, kRed);
  for (int y = 0; y < 2; ++y) {
    strip.At(2, y) = strip.At(3, y) = base::Bgra{0, 255, 0, 128};
    strip.At(4, y) = strip.At(5, y) = base::Bgra{10, 20, 30, 0};
  }
  strip.At(3, 1) = base::Bgra{};
  EXPECT_EQ(ImageList_Add(list_, strip.handle, nullptr), 0);
  EXPECT_EQ(ImageList_GetImageCount(list_), 3);
  EXPECT_EQ(controls::ImageListPixels(list_, 1)->row(0)[0], (base::Bgra{0, 255, 0, 128}));
  EXPECT_EQ(controls::ImageListPixels(list_, 1)->row(1)[1].a, 0);
  EXPECT_EQ(controls::ImageListPixels(list_, 2)->row(0)[0], (base::Bgra{10, 20, 30, 255}));

  // A white mask pixel makes the image's pixel transparent; a narrow bitmap gives one image
  // whose missing columns are transparent.
  Bitmap mask(2, 2, base::Bgra{0, 0, 0, 255});
  mask.At(1, 0) = kWhite;
  Bitmap narrow(1, 2, kBlue);
  EXPECT_EQ(ImageList_Add(list_, strip.handle, mask.handle), 3);
  EXPECT_EQ(ImageList_Add(list_, narrow.handle, nullptr), 6);
  EXPECT_EQ(controls::ImageListPixels(list_, 3)->row(0)[1].a, 0);
  EXPECT_EQ(controls::ImageListPixels(list_, 3)->row(0)[0], kRed);
  EXPECT_EQ(controls::ImageListPixels(list_, 6)->row(0)[0], kBlue);
  EXPECT_EQ(controls::ImageListPixels(list_, 6)->row(0)[1].a, 0);

  EXPECT_TRUE(ImageList_Replace(list_, 0, narrow.handle, nullptr));
  EXPECT_EQ(controls::ImageListPixels(list_, 0)->row(0)[0], kBlue);
  EXPECT_FALSE(ImageList_Replace(list_, 7, narrow.handle, nullptr));
  EXPECT_TRUE(ImageList_Remove(list_, 1));
  EXPECT_EQ(ImageList_GetImageCount(list_), 6);
  EXPECT_FALSE(ImageList_Remove(list_, 6));
  EXPECT_TRUE(ImageList_Remove(list_, -1));
  EXPECT_EQ(ImageList_GetImageCount(list_), 0);
  int cx = 0, cy = 0;
  EXPECT_TRUE(ImageList_GetIconSize(list_, &cx, &cy));
  EXPECT_EQ(cx * 10 + cy, 22);
  EXPECT_FALSE(ImageList_SetIconSize(list_, 0, 5));
  EXPECT_EQ(ImageList_Add(list_, nullptr, nullptr), -1);
}

TEST_F(ImageListTest, DrawBlendsTintsGreysAndClips) {
  Bitmap image(2, 2, base::Bgra{0, 255, 0, 128});  // green at half alpha
  image.At(1, 1) = kRed;                           // one opaque red pixel
  ImageList_Add(list_, image.handle, nullptr);
  const COLORREF h = GetSysColor(COLOR_HIGHLIGHT);
  struct Case {
    const char* what;
    UINT style;
    base::Bgra half;    // pixel (0, 0) drawn over white
    base::Bgra opaque;  // pixel (1, 1)
  };
  // Hand-computed: (source * a + white * (255 - a) + 127) / 255 per channel; tints mix
  // (colour * (256 - w) + highlight * w) >> 8 first; grey is (77 R + 151 G + 28 B) >> 8 at half alpha.
  const auto mix = [](int c, int t, int w) { return std::uint8_t((c * (256 - w) + t * w) >> 8); };
  const auto over_white = [](int c, int a) { return std::uint8_t((c * a + 255 * (255 - a) + 127) / 255); };
  const std::uint8_t tb = GetBValue(h), tg = GetGValue(h), tr = GetRValue(h);
  const Case cases[] = {
      {"normal", ILD_NORMAL, base::Bgra{127, 255, 127, 255}, kRed},
      {"blend 50", ILD_BLEND50,
       base::Bgra{over_white(mix(0, tb, 128), 128), over_white(mix(255, tg, 128), 128), over_white(mix(0, tr, 128), 128), 255},
       base::Bgra{mix(0, tb, 128), mix(0, tg, 128), mix(255, tr, 128), 255}},
      {"blend 25", ILD_BLEND25,
       base::Bgra{over_white(mix(0, tb, 64), 128), over_white(mix(255, tg, 64), 128), over_white(mix(0, tr, 64), 128), 255},
       base::Bgra{mix(0, tb, 64), mix(0, tg, 64), mix(255, tr, 64), 255}},
      {"greyed", ILD_GRAYED, base::Bgra{over_white(150, 64), over_white(150, 64), over_white(150, 64), 255},
       base::Bgra{over_white(76, 127), over_white(76, 127), over_white(76, 127), 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Canvas canvas(4, 4, kWhite);
    EXPECT_TRUE(ImageList_Draw(list_, 0, canvas.dc, 1, 1, c.style));
    EXPECT_EQ(canvas.At(1, 1), c.half);
    EXPECT_EQ(canvas.At(2, 2), c.opaque);
    EXPECT_EQ(canvas.At(0, 0), kWhite);
    EXPECT_EQ(canvas.At(3, 3), kWhite);
  }
  // DrawEx clips to its size; a DC origin moves the image; outside the canvas nothing is written.
  Canvas clipped(4, 4, kWhite);
  EXPECT_TRUE(ImageList_DrawEx(list_, 0, clipped.dc, 0, 0, 1, 2, CLR_INVALID, CLR_INVALID, ILD_NORMAL));
  EXPECT_EQ(clipped.At(0, 1), (base::Bgra{127, 255, 127, 255}));
  EXPECT_EQ(clipped.At(1, 1), kWhite);
  SetViewportOrgEx(clipped.dc, 2, 2, nullptr);
  EXPECT_TRUE(ImageList_Draw(list_, 0, clipped.dc, 0, 0, ILD_NORMAL));
  EXPECT_EQ(clipped.At(3, 3), kRed);
  Canvas edge(2, 2, kWhite);
  ImageList_Draw(list_, 0, edge.dc, 1, 1, ILD_NORMAL);
  ImageList_Draw(list_, 0, edge.dc, -1, -1, ILD_NORMAL);
  EXPECT_EQ(edge.At(1, 1), (base::Bgra{127, 255, 127, 255})) << "the first draw, cut at the canvas edge";
  EXPECT_EQ(edge.At(0, 0), kRed) << "the image's opaque corner drawn at -1, -1";
  // Bad indexes and handles draw nothing.
  Canvas untouched(2, 2, kWhite);
  EXPECT_FALSE(ImageList_Draw(list_, 1, untouched.dc, 0, 0, ILD_NORMAL));
  EXPECT_FALSE(ImageList_Draw(list_, -1, untouched.dc, 0, 0, ILD_NORMAL));
  EXPECT_FALSE(ImageList_Draw(nullptr, 0, untouched.dc, 0, 0, ILD_NORMAL));
  EXPECT_EQ(untouched.At(0, 0), kWhite);
  EXPECT_EQ(untouched.At(1, 1), kWhite);
}

}  // namespace
}  // namespace liststest
