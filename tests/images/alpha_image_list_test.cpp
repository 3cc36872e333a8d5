// The alpha image list: items kept as their files, decoded at the size asked for, drawn with
// their alpha over what lies behind; format detection and bad input.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/base/error.h"
#include "skin/controls/images/alpha_image_list.h"
#include "skin/paint/picture_decoders.h"
#include "platform/framework/canvas.h"
#include "tests/codecs/picture_bytes.h"
#include "tests/paint/png_reference.h"

namespace imagestest {
namespace {

using skincontrols::DrawAlphaImgList;
using skincontrols::TsAlphaImageList;
using skincontrols::TsImageFormat;
using Bytes = std::vector<std::uint8_t>;

// An RGBA PNG of w x h from straight R, G, B, A quadruples.
Bytes Png(int w, int h, const std::vector<std::uint8_t>& rgba) {
  paint_test::PngSpec spec;
  spec.width = w;
  spec.height = h;
  spec.color_type = 6;
  for (int y = 0; y < h; ++y) {
    spec.rows.insert(spec.rows.end(), rgba.begin() + y * w * 4, rgba.begin() + (y + 1) * w * 4);
  }
  return paint_test::EncodePng(spec);
}

// A bottom-up 32-bit BMP from B, G, R, A rows given top-down.
Bytes Bmp32(int w, int h, const std::vector<base::Bgra>& top_down) {
  Bytes b(54 + std::size_t(w * h * 4), 0);
  auto put32 = [&b](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + std::size_t(i)] = std::uint8_t(v >> (8 * i));
  };
  b[0] = 'B';
  b[1] = 'M';
  put32(2, std::uint32_t(b.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, std::uint32_t(w));
  put32(22, std::uint32_t(h));
  b[26] = 1;
  b[28] = 32;
  std::size_t at = 54;
  for (int y = h - 1; y >= 0; --y)
    for (int x = 0; x < w; ++x) {
      const base::Bgra p = top_down[std::size_t(y * w + x)];
      b[at++] = p.b;
      b[at++] = p.g;
      b[at++] = p.r;
      b[at++] = p.a;
    }
  return b;
}

// An icon with a soft edge: colour (R 200, G 100, B 50) at alpha 0, 64, 128, 255 across.
Bytes SoftEdge() {
  std::vector<std::uint8_t> rgba;
  for (int y = 0; y < 2; ++y)
    for (std::uint8_t a : {0, 64, 128, 255}) rgba.insert(rgba.end(), {200, 100, 50, a});
  return Png(4, 2, rgba);
}

TEST(AlphaImageList, AnIconOverAGradientBlendsItsSoftEdge) {
  TsAlphaImageList list(nullptr);
  list.SetSize(4, 2);
  ASSERT_EQ(list.AddImage(SoftEdge(), "edge"), 0);
  // An opaque grey gradient across: 0, 80, 160, 240.
  base::Surface32 dst(4, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) {
      const std::uint8_t g = std::uint8_t(x * 80);
      dst.Set(x, y, {g, g, g, 255});
    }
  const SIZE drawn = DrawAlphaImgList(list, dst, 0, 0, 1, 0, paint::clNone, 0, false, 0);
  EXPECT_EQ(drawn.cx, 4);
  EXPECT_EQ(drawn.cy, 2);
  // Premultiplied OVER: c * a + d * (1 - a), in the engine's 8-bit steps (c a + d (256 - a)) >> 8.
  // x = 1: a 64 over 80: R (12800 + 15360) >> 8 = 110, G 21760 >> 8 = 85, B 18560 >> 8 = 72.
  // x = 2: a 128 over 160: R 46080 >> 8 = 180, G 33280 >> 8 = 130, B 26880 >> 8 = 105.
  // x = 3: a 255 over 240: R 51240 >> 8 = 200, G 25740 >> 8 = 100, B 12990 >> 8 = 50.
  const base::Bgra want[4] = {{0, 0, 0, 255}, {72, 85, 110, 255}, {105, 130, 180, 255}, {50, 100, 200, 255}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(dst.At(x, y), want[x]) << x << "," << y;

  // Over an empty (transparent) cache the item's alpha is what the cache takes.
  base::Surface32 clear(4, 2);
  DrawAlphaImgList(list, clear, 0, 0, 1, 0, paint::clNone, 0, false, 0);
  EXPECT_EQ(clear.At(0, 0).a, 0);
  EXPECT_EQ(clear.At(1, 0).a, 64);
  EXPECT_EQ(clear.At(2, 0).a, 128);
  EXPECT_EQ(clear.At(3, 0).a, 255);
}

TEST(AlphaImageList, KeepsTheItemsAlphaAtItsOwnSizeAndResamplesAnyOther) {
  std::vector<std::uint8_t> rgba;
  for (int i = 0; i < 6 * 6; ++i) rgba.insert(rgba.end(), {std::uint8_t(i * 7), 20, 30, std::uint8_t(i * 7)});
  const Bytes png = Png(6, 6, rgba);
  TsAlphaImageList list(nullptr);
  list.SetSize(6, 6);
  list.AddImage(png, "ramp");
  base::Surface32 own(6, 6);
  ASSERT_TRUE(list.GetBitmap32(0, own));
  const base::Surface32 decoded = paint::DecodePng(png);
  EXPECT_TRUE(std::equal(own.pixels().begin(), own.pixels().end(), decoded.pixels().begin()));

  // A uniform opaque picture stays uniform and opaque through the filter, at any size (within
  // the few steps that the resampler's truncating 8-bit weights lose).
  std::vector<std::uint8_t> flat;
  for (int i = 0; i < 5 * 5; ++i) flat.insert(flat.end(), {10, 120, 230, 255});
  list.AddImage(Png(5, 5, flat), "flat");
  for (SIZE size : {SIZE{9, 9}, SIZE{3, 7}, SIZE{1, 1}}) {
    base::Surface32 out(size.cx, size.cy);
    ASSERT_TRUE(list.GetBitmap32(1, out)) << size.cx;
    for (const base::Bgra& p : out.pixels()) {
      EXPECT_NEAR(p.b, 230, 3) << size.cx << "x" << size.cy;
      EXPECT_NEAR(p.g, 120, 3) << size.cx << "x" << size.cy;
      EXPECT_NEAR(p.r, 10, 3) << size.cx << "x" << size.cy;
      EXPECT_GE(p.a, 250) << size.cx << "x" << size.cy;
    }
  }
}

TEST(AlphaImageList, ResamplesWithAFilterNotByPickingPixels) {
  // Black left half, white right half: scaled up, a filter makes greys at the edge (and the
  // Mitchell kernel's negative lobes push the sides a little past their colours), nearest
  // pixels would make none.
  std::vector<std::uint8_t> rgba;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      const std::uint8_t v = x < 2 ? 0 : 255;
      rgba.insert(rgba.end(), {v, v, v, 255});
    }
  TsAlphaImageList list(nullptr);
  list.SetSize(4, 4);
  list.AddImage(Png(4, 4, rgba));
  base::Surface32 out(12, 4);
  ASSERT_TRUE(list.GetBitmap32(0, out));
  int greys = 0;
  for (int x = 0; x < 12; ++x) greys += out.At(x, 1).g > 20 && out.At(x, 1).g < 235;
  EXPECT_GE(greys, 2);
  EXPECT_LT(out.At(0, 1).g, 10);
  EXPECT_GT(out.At(11, 1).g, 245);
}

TEST(AlphaImageList, CacheHoldsOneDecodedPictureForTheLastSize) {
  TsAlphaImageList list(nullptr);
  list.SetSize(4, 2);
  list.AddImage(SoftEdge());
  base::Surface32 small(4, 2), big(8, 4);
  ASSERT_TRUE(list.GetBitmap32(0, small));
  EXPECT_EQ(list.Item(0)->CacheBmp.width(), 4);
  ASSERT_TRUE(list.GetBitmap32(0, big));
  EXPECT_EQ(list.Item(0)->CacheBmp.width(), 8);
  EXPECT_EQ(list.Item(0)->CacheBmp.height(), 4);

  list.UseCache = false;
  ASSERT_TRUE(list.GetBitmap32(0, small));
  EXPECT_TRUE(list.Item(0)->CacheBmp.empty());
  EXPECT_EQ(small.At(2, 1).a, 128);
}

TEST(AlphaImageList, DetectsTheFormatByContent) {
  const Bytes png = SoftEdge();
  struct Case {
    const char* what;
    Bytes bytes;
    const char* name;
    std::optional<TsImageFormat> want;
  } cases[] = {
      {"png signature", png, "x.bmp", TsImageFormat::ifPNG},
      {"icon", {0, 0, 1, 0, 1, 0, 16, 16, 0}, "a.ico", TsImageFormat::ifICO},
      {"icon, upper-case extension", {0, 0, 1, 0, 1, 0, 16, 16, 0}, "A.ICO", TsImageFormat::ifICO},
      {"icon bytes without the extension", {0, 0, 1, 0, 1, 0, 16, 16, 0}, "a.png", std::nullopt},
      {"bitmap", {'B', 'M', 0, 0, 0, 0, 0, 0, 0}, "", TsImageFormat::ifBMP32},
      {"only the signature", Bytes(png.begin(), png.begin() + 8), "", std::nullopt},
      {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}, "", std::nullopt},
      {"empty", {}, "a.ico", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(skincontrols::DetectImageFormat(c.bytes, c.name), c.want) << c.what;
}

TEST(AlphaImageList, BadPicturesAreRefusedAndLeaveTheListAsItWas) {
  TsAlphaImageList list(nullptr);
  list.SetSize(4, 2);
  list.AddImage(SoftEdge());
  Bytes damaged = SoftEdge();
  damaged.resize(damaged.size() / 2);
  EXPECT_THROW(list.AddImage(damaged), base::Error);
  EXPECT_THROW(list.AddImage(Bytes{'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'}), base::Error);
  EXPECT_EQ(list.ItemCount(), 1);
  EXPECT_EQ(list.Count(), 1);
}

TEST(AlphaImageList, ABitmapItemWithoutAlphaIsKeyedOnItsBottomLeftColour) {
  const base::Bgra key{0, 255, 0, 0}, ink{10, 20, 30, 0};
  const Bytes bmp = Bmp32(2, 2, {ink, key, key, ink});  // bottom-left is `key`
  TsAlphaImageList list(nullptr);
  list.SetSize(2, 2);
  list.AddImage(bmp, "keyed");
  EXPECT_EQ(list.Item(0)->ImageFormat, TsImageFormat::ifBMP32);
  base::Surface32 out(2, 2);
  ASSERT_TRUE(list.GetBitmap32(0, out));
  EXPECT_EQ(out.At(0, 0), (base::Bgra{10, 20, 30, 255}));
  EXPECT_EQ(out.At(1, 0).a, 0);
  EXPECT_EQ(out.At(0, 1).a, 0);
  EXPECT_EQ(out.At(1, 1).a, 255);

  // A bitmap with alpha keeps it.
  list.AddImage(Bmp32(2, 2, {{1, 2, 3, 40}, {1, 2, 3, 80}, {1, 2, 3, 120}, {1, 2, 3, 160}}));
  ASSERT_TRUE(list.GetBitmap32(1, out));
  EXPECT_EQ(out.At(0, 0).a, 40);
  EXPECT_EQ(out.At(1, 1).a, 160);
}

TEST(AlphaImageList, DrawsNothingOutsideTheListAndCutsSubImages) {
  TsAlphaImageList list(nullptr);
  list.SetSize(4, 2);
  list.AddImage(SoftEdge());
  base::Surface32 dst(6, 3);
  dst.Fill({1, 2, 3, 255});
  const base::Surface32 before = dst;
  for (int index : {-1, 1, 100}) {
    const SIZE s = DrawAlphaImgList(list, dst, 0, 0, 1, 0, paint::clNone, 0, false, index);
    EXPECT_EQ(s.cx, 0) << index;
  }
  base::Surface32 empty;
  EXPECT_EQ(DrawAlphaImgList(list, empty, 0, 0, 1, 0, paint::clNone, 0, false, 0).cx, 0);
  EXPECT_TRUE(std::equal(dst.pixels().begin(), dst.pixels().end(), before.pixels().begin()));

  // Two sub-images of width 2: state 1 (and any state beyond) draws the right half, the opaque
  // pair of pixels (alpha 128 over nothing: R 200 * 128 >> 8 = 100); a count of 0 counts as 1 and a negative state as 0.
  struct Case {
    int count, state, cell;
    std::uint8_t first_alpha_pixel_r;
  } cases[] = {{2, 1, 2, 100}, {2, 7, 2, 100}, {0, 3, 4, 0}, {2, -3, 2, 0}};
  for (const Case& c : cases) {
    base::Surface32 clear(6, 3);
    const SIZE s = DrawAlphaImgList(list, clear, 0, 0, c.count, c.state, paint::clNone, 0, false, 0);
    EXPECT_EQ(s.cx, c.cell) << c.count << "/" << c.state;
    EXPECT_EQ(clear.At(0, 0).r, c.first_alpha_pixel_r) << c.count << "/" << c.state;
    EXPECT_EQ(clear.At(c.cell, 0).a, 0) << "nothing right of the cell";
  }
}

TEST(AlphaImageList, WithoutDoubleDataTheStandardListServesTheItems) {
  TsAlphaImageList list(nullptr);
  list.SetSize(4, 2);
  list.DoubleData = false;
  list.AddImage(SoftEdge());
  list.GenerateStdList();
  EXPECT_EQ(list.ItemCount(), 0);
  EXPECT_EQ(list.Count(), 1);
  list.GenerateStdList();  // as a second load would: the images stay
  EXPECT_EQ(list.Count(), 1);
  base::Surface32 out(4, 2);
  ASSERT_TRUE(list.GetBitmap32(0, out));
  EXPECT_EQ(out.At(2, 0).a, 128);
  EXPECT_EQ(out.At(2, 0).r, 200);
}

TEST(AlphaImageList, IconItemsComeFromTheStandardListAtTheListsSize) {
  // An icon file with a 4 x 4 and an 8 x 8 picture of different greys: the list (8 x 8) takes
  // the one of its size.
  const Bytes ico = codectest::IconFile({{4, 4, 32, codectest::IconSquare(4, 60)}, {8, 8, 32, codectest::IconSquare(8, 90)}});
  TsAlphaImageList list(nullptr);
  list.SetSize(8, 8);
  list.AddImage(ico, "icon", "picture.ico");
  EXPECT_EQ(list.Item(0)->ImageFormat, TsImageFormat::ifICO);
  EXPECT_EQ(list.Item(0)->OrigWidth, 8);
  base::Surface32 out(8, 8);
  ASSERT_TRUE(list.GetBitmap32(0, out));
  EXPECT_EQ(out.At(3, 3), (base::Bgra{90, 90, 90, 255}));
  // Without its extension the same bytes are no known picture.
  EXPECT_THROW(list.AddImage(ico, "icon", "picture.dat"), base::Error);
}

TEST(AlphaImageList, DrawingOnACanvasBlendsTheItemOverWhatItHolds) {
  TsAlphaImageList list(nullptr);
  list.SetSize(4, 2);
  list.AddImage(SoftEdge());
  TBitmap target(6, 2);
  target.Surface().Fill(base::Bgra{160, 160, 160, 255});
  list.Draw(target.Canvas(), 1, 0, 0);
  // As over the gradient: a 128 over 160 at x = 1 + 2 gives R 180, G 130, B 105.
  EXPECT_EQ(target.Surface().At(0, 0), (base::Bgra{160, 160, 160, 255}));
  EXPECT_EQ(target.Surface().At(1, 0), (base::Bgra{160, 160, 160, 255}));
  EXPECT_EQ(target.Surface().At(3, 1), (base::Bgra{105, 130, 180, 255}));
  EXPECT_EQ(target.Surface().At(5, 0), (base::Bgra{160, 160, 160, 255}));
}

}  // namespace
}  // namespace imagestest
