// Icons from pictures: which pixels the mask hides, and the handles' life.
#include <gtest/gtest.h>

#include "skin/paint/icon_make.h"

namespace paint {
namespace {

// Fill colour of the picture in the first test, so its top-left pixel is this value and it is the
// colour MakeIcon32 hides.
constexpr base::Bgra kKey{0x10, 0x20, 0x30, 0xFF};

// Colour and mask bitmaps of an icon, copied into surfaces so that the tests can read single
// pixels.
struct IconPixels {
  base::Surface32 colour, mask;
};

// Takes the icon's two bitmaps from GetIconInfo and copies each into a surface. It then deletes
// both handles, so each read leaves no bitmaps behind, and the surface copies stay valid after the
// deletes.
IconPixels Read(HICON icon) {
  ICONINFO info;
  EXPECT_TRUE(GetIconInfo(icon, &info));
  IconPixels out{*gdi::SurfaceOf(info.hbmColor), *gdi::SurfaceOf(info.hbmMask)};
  EXPECT_TRUE(info.fIcon);
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  return out;
}

// The mask is judged on colour alone: white marks a hidden pixel and black a shown one, and alpha
// is ignored.
bool White(base::Bgra p) { return p.r == 0xFF && p.g == 0xFF && p.b == 0xFF; }
bool Black(base::Bgra p) { return p.r == 0 && p.g == 0 && p.b == 0; }

TEST(MakeIcon32, HidesThePixelsEqualToTheTopLeftOneInAllFourBytes) {
  base::Surface32 bmp(3, 2);
  bmp.Fill(kKey);
  bmp.Set(1, 0, base::Bgra{0x10, 0x20, 0x31, 0xFF});  // one colour byte off
  bmp.Set(2, 0, base::Bgra{0x10, 0x20, 0x30, 0x80});  // only the alpha differs
  bmp.Set(0, 1, base::Bgra{0xFF, 0xFF, 0xFF, 0xFF});
  const HICON icon = MakeIcon32(bmp);
  ASSERT_NE(icon, nullptr);
  const IconPixels got = Read(icon);
  // (0, 0) and the untouched key pixels in row 1 are hidden. The pixel one byte off, the
  // alpha-only difference and the white pixel are shown, so the match takes all four bytes.
  const bool hidden[2][3] = {{true, false, false}, {false, true, true}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) {
      EXPECT_EQ(White(got.mask.At(x, y)), hidden[y][x]) << x << "," << y;
      EXPECT_EQ(Black(got.mask.At(x, y)), !hidden[y][x]) << x << "," << y;
      // The colour bitmap keeps the picture's own value, checked here on green.
      EXPECT_EQ(got.colour.At(x, y).g, bmp.At(x, y).g) << x << "," << y;
    }
  EXPECT_TRUE(DestroyIcon(icon));
  EXPECT_FALSE(DestroyIcon(icon));  // a second destroy finds nothing
  ICONINFO info;
  // GetIconInfo on the destroyed handle fails as well.
  EXPECT_FALSE(GetIconInfo(icon, &info));
}

TEST(MakeCompIcon, MaskFollowsAlphaOrTheFuchsiaKey) {
  base::Surface32 bmp(4, 1);
  bmp.Set(0, 0, base::Bgra{0xFF, 0x00, 0xFF, 0xFF});  // fuchsia, opaque
  bmp.Set(1, 0, base::Bgra{0x00, 0x00, 0x00, 0x00});  // black, clear
  bmp.Set(2, 0, base::Bgra{0x40, 0x50, 0x60, 0x01});  // nearly clear
  bmp.Set(3, 0, base::Bgra{0xFE, 0x00, 0xFF, 0xFF});  // almost fuchsia
  struct Case {
    bool has_alpha;
    bool hidden[4];
    std::uint8_t alpha[4];
  } cases[] = {
      {true, {false, true, false, false}, {0xFF, 0x00, 0x01, 0xFF}},
      {false, {true, false, false, false}, {0x00, 0xFF, 0xFF, 0xFF}},
  };
  // With alpha, the mask hides only the pixel of alpha 0, and alpha is kept as written, even 0x01.
  // Without alpha, only the exact fuchsia pixel is hidden and gets alpha 0, every other pixel gets
  // 0xFF, and the 0xFE near-fuchsia still shows.
  for (const Case& c : cases) {
    const HICON icon = MakeCompIcon(bmp, 0x00FF00, c.has_alpha);
    ASSERT_NE(icon, nullptr);
    const IconPixels got = Read(icon);
    for (int x = 0; x < 4; ++x) {
      EXPECT_EQ(White(got.mask.At(x, 0)), c.hidden[x]) << c.has_alpha << " " << x;
      EXPECT_EQ(got.colour.At(x, 0).a, c.alpha[x]) << c.has_alpha << " " << x;
      // Blue is carried over unchanged in both cases.
      EXPECT_EQ(got.colour.At(x, 0).b, bmp.At(x, 0).b) << c.has_alpha << " " << x;
    }
    DestroyIcon(icon);
  }
}

TEST(Icons, EmptyPicturesAndMismatchedBitmapsMakeNoIcon) {
  EXPECT_EQ(MakeIcon32(base::Surface32()), nullptr);
  EXPECT_EQ(MakeCompIcon(base::Surface32(), 0, true), nullptr);
  const HBITMAP a = gdi::CreateBitmap32(2, 2), b = gdi::CreateBitmap32(3, 2);
  ICONINFO info;
  info.hbmColor = a;
  info.hbmMask = b;
  // CreateIconIndirect refuses a mask whose size differs from the colour bitmap, a missing mask
  // and a null info.
  EXPECT_EQ(CreateIconIndirect(&info), nullptr);
  info.hbmMask = nullptr;
  EXPECT_EQ(CreateIconIndirect(&info), nullptr);
  EXPECT_EQ(CreateIconIndirect(nullptr), nullptr);
  // The icon keeps its own copies: deleting the caller's bitmaps leaves it whole.
  info.hbmMask = gdi::CreateBitmap32(2, 2);
  const HICON icon = CreateIconIndirect(&info);
  ASSERT_NE(icon, nullptr);
  DeleteObject(a);
  DeleteObject(b);
  DeleteObject(info.hbmMask);
  // Width 2 is still read back after all three caller bitmaps are deleted.
  EXPECT_EQ(Read(icon).colour.width(), 2);
  EXPECT_TRUE(DestroyIcon(icon));
  // Stock icons are not this table's to destroy.
  EXPECT_FALSE(DestroyIcon(reinterpret_cast<HICON>(std::intptr_t(32512))));
}

}  // namespace
}  // namespace paint
