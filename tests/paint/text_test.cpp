// Skinned text: the pixel stages against hand-computed values, and whole texts with contours
// on a picture with alpha.
#include <gtest/gtest.h>

#include <functional>

#include "skin/paint/item_paint_dc.h"
#include "skin/paint/item_text.h"
#include "skin/paint/text_blend.h"
#include "tests/paint/mask_fixture.h"

namespace paint {
namespace {

using paint_test::Filled;

TEST(WriteColor, AlphaModeOnATransparentPicture) {
  // Mask pixels: full black text, a half grey edge, white (no text) in both alpha forms.
  base::Surface32 mask(4, 1);
  mask.Set(0, 0, base::Bgra{0, 0, 0, 255});
  mask.Set(1, 0, base::Bgra{128, 128, 128, 255});
  mask.Set(2, 0, base::Bgra{255, 255, 255, 255});
  mask.Set(3, 0, base::Bgra{255, 255, 255, 0});
  base::Surface32 dst = Filled(4, 1, base::Bgra{0, 0, 0, 0});
  WriteColor(dst, POINT{0, 0}, mask, 0x0000FF, true);  // red
  // g = 0: a = 255; red ((0 - 255) * 0 + 255 * 256) * 255 >> 16 = 254.
  EXPECT_EQ(dst.At(0, 0), (base::Bgra{0, 0, 254, 255}));
  // g = 128: a = max(127, 127); red (255 * 128) * 127 >> 16 = 63.
  EXPECT_EQ(dst.At(1, 0), (base::Bgra{0, 0, 63, 127}));
  EXPECT_EQ(dst.At(2, 0), (base::Bgra{0, 0, 0, 0}));
  EXPECT_EQ(dst.At(3, 0), (base::Bgra{0, 0, 0, 0}));
}

TEST(WriteColor, OpaqueModeMixesByTheMaskChannel) {
  base::Surface32 mask(1, 1);
  mask.Set(0, 0, base::Bgra{128, 0, 255, 255});
  base::Surface32 dst = Filled(1, 1, base::Bgra{100, 100, 100, 9});
  WriteColor(dst, POINT{0, 0}, mask, 0x00C800, false);  // green 200
  // Blue t 128: (100 * 128 + 0 * 128) >> 8 = 50; green t 0: 200; red t 255: (100 * 255) >> 8 = 99.
  EXPECT_EQ(dst.At(0, 0), (base::Bgra{50, 200, 99, 255}));
}

TEST(WriteColor, MaskHangingOverTheEdgesIsCut) {
  base::Surface32 mask = Filled(5, 5, base::Bgra{0, 0, 0, 255});
  base::Surface32 dst = Filled(3, 3, base::Bgra{0, 0, 0, 0});
  WriteColor(dst, POINT{-1, -2}, mask, 0xFFFFFF, true);
  WriteColor(dst, POINT{2, 2}, mask, 0xFFFFFF, false);
  EXPECT_EQ(dst.At(0, 0).a, 255);
  EXPECT_EQ(dst.At(2, 2).a, 255);
}

TEST(GlowTint, WeightsByTheMaskValue) {
  base::Surface32 glow(3, 1);
  glow.Set(0, 0, base::Bgra{0, 0, 0, 255});
  glow.Set(1, 0, base::Bgra{128, 128, 128, 255});
  glow.Set(2, 0, base::Bgra{255, 255, 255, 255});
  base::Surface32 dst = Filled(3, 1, base::Bgra{100, 100, 100, 0});
  TintByGlowMask(dst, POINT{0, 0}, glow, 0xFFFFFF);
  // k 255: alpha 254, channel (255 * 255 + 100 * 0) >> 8 = 254.
  EXPECT_EQ(dst.At(0, 0), (base::Bgra{254, 254, 254, 254}));
  // k 127: alpha 126, channel (127 * 255 + 100 * 128) >> 8 = 176.
  EXPECT_EQ(dst.At(1, 0), (base::Bgra{176, 176, 176, 126}));
  EXPECT_EQ(dst.At(2, 0), (base::Bgra{100, 100, 100, 0}));
}

struct TextSkin {
  skindata::Skin skin;
  TextSkin(std::int32_t right_contour) {
    skindata::TsGeneralData g;
    g.ClassName = "BUTTON";
    g.States = 2;
    g.Props[0].FontColor = skindata::TsFontColor{0x0000FF, -1, -1, right_contour, -1};
    g.Props[0].Color = 0xFFFFFF;
    g.Props[1].FontColor = skindata::TsFontColor{0x00FF00, -1, -1, -1, -1};
    skin.gd.push_back(g);
    skin.IndexSections();
  }
};

TEST(WriteText32, ContourAndTextOnATransparentPictureKeepAlphaWhereTheyAre) {
  // "I": a vertical stem; the right contour lies one pixel right of it.
  const TextSkin s(0xFF0000);  // blue contour, red text
  base::Surface32 bmp = Filled(40, 30, base::Bgra{0, 0, 0, 0});
  HFONT font = CreateFont(-24, 0, 0, 0, 700, 0, 0, 0, 0, 0, 0, 0, 0, "Sans");
  WriteText32(bmp, "I", true, RECT{5, 2, 35, 28}, DT_SINGLELINE, s.skin, 0, false, font);
  DeleteObject(font);
  int text = 0, contour = 0, untouched_transparent = 0;
  for (int y = 0; y < bmp.height(); ++y)
    for (int x = 0; x < bmp.width(); ++x) {
      const base::Bgra p = bmp.At(x, y);
      if (p.a == 0) {
        EXPECT_EQ(p, (base::Bgra{0, 0, 0, 0})) << x << "," << y;  // nothing drawn, nothing changed
        ++untouched_transparent;
      } else if (p.a == 255 && p.r > 200 && p.b < 50) {
        ++text;
      } else if (p.a == 255 && p.b > 200 && p.r < 50) {
        ++contour;
      }
    }
  EXPECT_GT(text, 10);
  EXPECT_GT(contour, 5);
  // The text goes over its contour: of a bold stem only the column past its right edge is
  // left to the contour.
  EXPECT_GT(text, contour);
  EXPECT_GT(untouched_transparent, 40 * 30 / 2);
  // The rightmost opaque pixel of every row with text belongs to the contour, not the text.
  for (int y = 0; y < bmp.height(); ++y) {
    int last = -1;
    for (int x = 0; x < bmp.width(); ++x)
      if (bmp.At(x, y).a == 255) last = x;
    if (last >= 0) {
      EXPECT_GT(bmp.At(last, y).b, bmp.At(last, y).r) << "row " << y;
    }
  }
}

TEST(WriteText32, EmptyTextOrSectionDrawsNothing) {
  const TextSkin s(-1);
  base::Surface32 bmp = Filled(10, 10, base::Bgra{0, 0, 0, 0});
  WriteText32(bmp, "", true, RECT{0, 0, 10, 10}, 0, s.skin, 0, false, nullptr);
  WriteText32(bmp, "x", true, RECT{0, 0, 10, 10}, 0, s.skin, 5, false, nullptr);
  WriteText32(bmp, "x", true, RECT{0, 0, 0, 10}, 0, s.skin, 0, false, nullptr);
  for (const base::Bgra& p : bmp.pixels()) EXPECT_EQ(p, (base::Bgra{0, 0, 0, 0}));
}

TEST(WriteTextEx, ContoursThenTheTextOnADeviceContext) {
  // Only the bottom contour set: two passes, the contour one pixel lower, then the text.
  TextSkin s(-1);
  s.skin.gd[0].Props[0].FontColor.Bottom = 0xFF0000;
  base::Surface32 surface = Filled(40, 30, base::Bgra{255, 255, 255, 255});
  HDC dc = gdi::CreateSurfaceDC(&surface, POINT{0, 0}, gdi::Region(RECT{0, 0, 40, 30}));
  ASSERT_NE(dc, nullptr);
  HFONT font = CreateFont(-24, 0, 0, 0, 700, 0, 0, 0, 0, 0, 0, 0, 0, "Sans");
  HGDIOBJ old = SelectObject(dc, font);
  WriteTextEx(dc, "I", true, RECT{5, 2, 35, 28}, DT_SINGLELINE, s.skin, 0, false);
  SelectObject(dc, old);
  DeleteObject(font);
  gdi::ReleaseSurfaceDC(dc);
  // Below the stem's lowest red pixel lies a blue one.
  int lowest_red = -1, column = -1;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) {
      const base::Bgra p = surface.At(x, y);
      if (p.r > 200 && p.b < 60 && p.g < 60 && y > lowest_red) {
        lowest_red = y;
        column = x;
      }
    }
  ASSERT_GE(lowest_red, 0);
  const base::Bgra below = surface.At(column, lowest_red + 1);
  EXPECT_GT(below.b, 150);
  EXPECT_LT(below.r, 100);
}

// Each contour is the text moved one pixel towards its side, under the text: where the moved
// text has ink and the text has none, the contour's colour shows; elsewhere outside the text
// nothing changes. For both writers and all four sides.
TEST(TextContours, EachSideShiftsItsContourTowardsItsSide) {
  struct Side {
    const char* name;
    std::int32_t skindata::TsFontColor::*colour;
    int dx, dy;
  } sides[] = {{"left", &skindata::TsFontColor::Left, -1, 0},
               {"top", &skindata::TsFontColor::Top, 0, -1},
               {"right", &skindata::TsFontColor::Right, 1, 0},
               {"bottom", &skindata::TsFontColor::Bottom, 0, 1}};
  const int w = 44, h = 36;
  const RECT rect{6, 4, 38, 32};
  const UINT flags = DT_SINGLELINE | DT_CENTER | DT_VCENTER;
  // Text "Ж" in red (the section's colour 0x0000FF) on a white device context or a
  // transparent picture; returns the picture.
  const auto on_dc = [&](const skindata::Skin& skin) {
    base::Surface32 surface = Filled(w, h, base::Bgra{255, 255, 255, 255});
    HDC dc = gdi::CreateSurfaceDC(&surface, POINT{0, 0}, gdi::Region(RECT{0, 0, w, h}));
    HFONT font = CreateFont(-22, 0, 0, 0, 700, 0, 0, 0, 0, 0, 0, 0, 0, "Sans");
    HGDIOBJ old = SelectObject(dc, font);
    WriteTextEx(dc, "Ж", true, rect, flags, skin, 0, false);
    SelectObject(dc, old);
    DeleteObject(font);
    gdi::ReleaseSurfaceDC(dc);
    return surface;
  };
  const auto into_picture = [&](const skindata::Skin& skin) {
    base::Surface32 bmp = Filled(w, h, base::Bgra{0, 0, 0, 0});
    HFONT font = CreateFont(-22, 0, 0, 0, 700, 0, 0, 0, 0, 0, 0, 0, 0, "Sans");
    WriteText32(bmp, "Ж", true, rect, flags, skin, 0, false, font);
    DeleteObject(font);
    return bmp;
  };
  struct Writer {
    const char* name;
    std::function<base::Surface32(const skindata::Skin&)> write;
    base::Bgra background;
  } writers[] = {{"WriteTextEx", on_dc, base::Bgra{255, 255, 255, 255}},
                 {"WriteText32", into_picture, base::Bgra{0, 0, 0, 0}}};
  for (const Writer& writer : writers) {
    const TextSkin plain(-1);
    const base::Surface32 text = writer.write(plain.skin);
    const auto ink = [&](int x, int y) {
      return x >= 0 && y >= 0 && x < w && y < h && text.At(x, y) != writer.background;
    };
    int inked = 0;
    for (const base::Bgra& p : text.pixels()) inked += p != writer.background;
    ASSERT_GT(inked, 20) << writer.name;
    for (const Side& side : sides) {
      TextSkin s(-1);
      s.skin.gd[0].Props[0].FontColor.*side.colour = 0xFF0000;  // blue
      const base::Surface32 got = writer.write(s.skin);
      int contour = 0;
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          if (ink(x, y)) continue;  // the text itself, drawn over its contour
          const base::Bgra p = got.At(x, y);
          if (ink(x - side.dx, y - side.dy)) {
            ++contour;
            EXPECT_GT(p.b, p.r) << writer.name << " " << side.name << " at " << x << "," << y;
          } else {
            ASSERT_EQ(p, writer.background) << writer.name << " " << side.name << " at " << x << "," << y;
          }
        }
      EXPECT_GT(contour, 3) << writer.name << " " << side.name;
    }
  }
}

TEST(TextHelpers, StringFlagsAndLongTexts) {
  EXPECT_EQ(GetStringFlags(TAlignment::taLeftJustify), DT_EXPANDTABS | DT_VCENTER);
  EXPECT_EQ(GetStringFlags(TAlignment::taRightJustify), DT_EXPANDTABS | DT_VCENTER | DT_RIGHT);
  EXPECT_EQ(GetStringFlags(TAlignment::taCenter), DT_EXPANDTABS | DT_VCENTER | DT_CENTER);
  // Only the first 5460 code points are drawn (and measured the same way).
  base::Surface32 surface(10, 10);
  HDC dc = gdi::CreateSurfaceDC(&surface, POINT{0, 0}, gdi::Region(RECT{0, 0, 10, 10}));
  std::string longer(5460, 'a');
  RECT a{0, 0, 100000, 100};
  acDrawText(dc, longer, a, DT_CALCRECT | DT_SINGLELINE);
  RECT b{0, 0, 100000, 100};
  acDrawText(dc, longer + "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb", b,
             DT_CALCRECT | DT_SINGLELINE);
  EXPECT_EQ(a.right, b.right);
  EXPECT_GT(a.right, 0);
  gdi::ReleaseSurfaceDC(dc);
  EXPECT_GT(acGetTextExtent(nullptr, "abc", nullptr).cx, 0);
}

TEST(TextGlow, TintsAroundTheTextAndFollowsANewText) {
  HFONT font = CreateFont(-20, 0, 0, 0, 700, 0, 0, 0, 0, 0, 0, 0, 0, "Sans");
  GlowMaskCache cache;
  base::Surface32 bmp = Filled(60, 40, base::Bgra{0, 0, 0, 0});
  acDrawGlowForText(bmp, "I", RECT{20, 8, 40, 32}, cache, 0x00FFFF, 3, 15, DT_SINGLELINE, font);
  // Something glows, the corners far from the text do not.
  int glowing = 0;
  for (const base::Bgra& p : bmp.pixels()) glowing += p.a > 0 ? 1 : 0;
  EXPECT_GT(glowing, 20);
  EXPECT_EQ(bmp.At(0, 0), (base::Bgra{0, 0, 0, 0}));
  EXPECT_EQ(bmp.At(59, 39), (base::Bgra{0, 0, 0, 0}));
  const base::Surface32 first_mask = cache.mask;
  // Same size, other text: the mask is made again, not reused.
  acDrawGlowForText(bmp, "-", RECT{20, 8, 40, 32}, cache, 0x00FFFF, 3, 15, DT_SINGLELINE, font);
  EXPECT_EQ(cache.text, "-");
  bool differs = false;
  for (int y = 0; y < first_mask.height() && !differs; ++y)
    for (int x = 0; x < first_mask.width(); ++x)
      if (!(first_mask.At(x, y) == cache.mask.At(x, y))) {
        differs = true;
        break;
      }
  EXPECT_TRUE(differs);
  // At the picture's edge the glow is cut, not written outside.
  base::Surface32 small = Filled(8, 8, base::Bgra{0, 0, 0, 0});
  acDrawGlowForText(small, "I", RECT{-4, -4, 10, 10}, cache, 0x00FFFF, 6, 15, DT_SINGLELINE, font);
  DeleteObject(font);
}

TEST(FillDC, BandsAndRectangleOnADeviceContext) {
  base::Surface32 surface = Filled(10, 8, base::Bgra{1, 1, 1, 255});
  HDC dc = gdi::CreateSurfaceDC(&surface, POINT{0, 0}, gdi::Region(RECT{0, 0, 10, 8}));
  FillDCBorder(dc, RECT{1, 1, 9, 7}, 1, 2, 1, 1, 0x0000FF);
  FillDC(dc, RECT{4, 4, 5, 5}, 0x00FF00);
  gdi::ReleaseSurfaceDC(dc);
  const base::Bgra red{0, 0, 255, 255}, green{0, 255, 0, 255}, old{1, 1, 1, 255};
  EXPECT_EQ(surface.At(1, 1), red);
  EXPECT_EQ(surface.At(5, 2), red);   // top band 2 high
  EXPECT_EQ(surface.At(5, 3), old);
  EXPECT_EQ(surface.At(1, 5), red);   // left band
  EXPECT_EQ(surface.At(8, 5), red);   // right band
  EXPECT_EQ(surface.At(5, 6), red);   // bottom band
  EXPECT_EQ(surface.At(0, 0), old);
  EXPECT_EQ(surface.At(9, 7), old);
  EXPECT_EQ(surface.At(4, 4), green);
}

TEST(PaintItemOnADeviceContext, PaintsThePictureAtTheRectangleAndFreesWhatItMade) {
  skindata::Skin skin;
  skindata::TsGeneralData g;
  g.ClassName = "PANEL";
  for (auto& s : g.Props) s.Color = 0x0000FF;
  g.Props[0].Transparency = 100;
  skin.gd.push_back(g);
  skin.IndexSections();
  const base::Surface32 parent = paint_test::NamedFrames(30, 30, 1);
  base::Surface32 surface = Filled(12, 10, base::Bgra{1, 1, 1, 255});
  HDC dc = gdi::CreateSurfaceDC(&surface, POINT{0, 0}, gdi::Region(RECT{0, 0, 12, 10}));
  const std::size_t objects = gdi::LiveObjectCount();
  PaintItem(skin, 0, EmptyCI, 1, RECT{2, 3, 6, 5}, POINT{0, 0}, dc);
  EXPECT_EQ(surface.At(2, 3), (base::Bgra{0, 0, 255, 255}));
  EXPECT_EQ(surface.At(5, 4), (base::Bgra{0, 0, 255, 255}));
  EXPECT_EQ(surface.At(6, 4), (base::Bgra{1, 1, 1, 255}));
  EXPECT_EQ(surface.At(1, 3), (base::Bgra{1, 1, 1, 255}));
  // A clear section over a parent: the parent's pixel behind the rectangle's place.
  PaintItem(skin, 0, MakeCacheInfo(parent, 4, 4), 0, RECT{2, 3, 6, 5}, POINT{0, 0}, dc);
  EXPECT_EQ(surface.At(2, 3), paint_test::Named(6, 7));
  EXPECT_EQ(gdi::LiveObjectCount(), objects);
  gdi::ReleaseSurfaceDC(dc);
}

}  // namespace
}  // namespace paint
