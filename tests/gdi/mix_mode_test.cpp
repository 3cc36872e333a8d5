// SetROP2: the sixteen mixes of pen and pixel against their Win32 formulas, shapes that mix
// every pixel of their footprint exactly once (so R2_NOT drawn twice gives the pixels back),
// and what the mode leaves alone.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/gdi/gdi.h"

namespace {

// A surface covered by a pattern in which neighbouring pixels differ.
base::Surface32 Pattern(int width, int height) {
  // Each channel wraps modulo 256 through the uint8_t casts, and alpha is always 255. For example,
  // pixel (2,1) is blue 17, green 26^5 = 31, red 197.
  base::Surface32 s(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      s.Set(x, y, base::Bgra{std::uint8_t(x * 7 + y * 3), std::uint8_t(x * 13 ^ y * 5), std::uint8_t(200 - x - y), 255});
  return s;
}

// The DC draws onto the caller's surface with its origin at 0,0 and a clip covering the whole
// surface, so the surface must outlive it. The destructor releases the DC.
struct Dc {
  explicit Dc(base::Surface32& s) : dc(gdi::CreateSurfaceDC(&s, POINT{0, 0}, gdi::Region(RECT{0, 0, s.width(), s.height()}))) {}
  ~Dc() { gdi::ReleaseSurfaceDC(dc); }
  HDC dc;
};

TEST(MixMode, EachModeMixesThePenAsItsFormulaSays) {
  // For example, R2_XORPEN must give 0x5AC399 ^ 0x0F33A5 = 0x55F03C.
  constexpr std::uint32_t P = 0x5AC399, D = 0x0F33A5;  // 0xRRGGBB
  struct Case {
    int mode;
    std::uint32_t (*formula)(std::uint32_t p, std::uint32_t d);
  };
  // Rows follow the Win32 mode numbers 1 to 16. SCOPED_TRACE prints that number when a row fails.
  const Case cases[] = {
      {R2_BLACK, [](std::uint32_t, std::uint32_t) { return 0u; }},
      {R2_NOTMERGEPEN, [](std::uint32_t p, std::uint32_t d) { return ~(p | d); }},
      {R2_MASKNOTPEN, [](std::uint32_t p, std::uint32_t d) { return ~p & d; }},
      {R2_NOTCOPYPEN, [](std::uint32_t p, std::uint32_t) { return ~p; }},
      {R2_MASKPENNOT, [](std::uint32_t p, std::uint32_t d) { return p & ~d; }},
      {R2_NOT, [](std::uint32_t, std::uint32_t d) { return ~d; }},
      {R2_XORPEN, [](std::uint32_t p, std::uint32_t d) { return p ^ d; }},
      {R2_NOTMASKPEN, [](std::uint32_t p, std::uint32_t d) { return ~(p & d); }},
      {R2_MASKPEN, [](std::uint32_t p, std::uint32_t d) { return p & d; }},
      {R2_NOTXORPEN, [](std::uint32_t p, std::uint32_t d) { return ~(p ^ d); }},
      {R2_NOP, [](std::uint32_t, std::uint32_t d) { return d; }},
      {R2_MERGENOTPEN, [](std::uint32_t p, std::uint32_t d) { return ~p | d; }},
      {R2_COPYPEN, [](std::uint32_t p, std::uint32_t) { return p; }},
      {R2_MERGEPENNOT, [](std::uint32_t p, std::uint32_t d) { return p | ~d; }},
      {R2_MERGEPEN, [](std::uint32_t p, std::uint32_t d) { return p | d; }},
      {R2_WHITE, [](std::uint32_t, std::uint32_t) { return 0xFFFFFFu; }},
  };
  // Unpacks 0xRRGGBB into the byte order used by RGB() and GetPixel.
  const auto colour = [](std::uint32_t rgb) { return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); };
  HPEN pen = CreatePen(PS_SOLID, 1, colour(P));
  HBRUSH fill = CreateSolidBrush(colour(D));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    base::Surface32 s(10, 6);
    Dc d(s);
    RECT all{0, 0, 10, 6};
    FillRect(d.dc, &all, fill);
    SelectObject(d.dc, pen);
    // Each pass uses a fresh DC, so the previous mode that SetROP2 returns is always the default,
    // R2_COPYPEN.
    EXPECT_EQ(SetROP2(d.dc, c.mode), R2_COPYPEN);
    // The end point is not drawn, so only x = 1 to 7 on row 2 are mixed; x = 0, 8 and 9 keep D.
    MoveToEx(d.dc, 1, 2, nullptr);
    LineTo(d.dc, 8, 2);
    // Formulas using ~ also set the top byte, so the result is cut to 24 bits. For R2_NOT,
    // ~0x0F33A5 gives 0xF0CC5A.
    const std::uint32_t want = c.formula(P, D) & 0xFFFFFF;
    for (int x = 0; x < 10; ++x) {
      const std::uint32_t expected = x >= 1 && x < 8 ? want : D;
      EXPECT_EQ(GetPixel(d.dc, x, 2), colour(expected)) << x;
      // Alpha must stay 255 under every mode, including R2_BLACK. Row 1 must keep D, which shows a
      // one-pixel pen does not spread.
      EXPECT_EQ(s.At(x, 2).a, 255) << x;
      EXPECT_EQ(GetPixel(d.dc, x, 1), colour(D)) << x;
    }
  }
  DeleteObject(pen);
  DeleteObject(fill);
}

// The pixels a shape touches, from drawing it with the copying mix on an empty surface.
std::vector<bool> Footprint(int width, int height, const std::function<void(HDC)>& draw) {
  // A pixel counts as touched when its alpha is no longer 0. The inner block releases the DC
  // before the pixels are read.
  base::Surface32 blank(width, height);
  {
    Dc d(blank);
    SetROP2(d.dc, R2_COPYPEN);
    draw(d.dc);
  }
  // The size and index are computed in size_t; the index is y * width + x.
  std::vector<bool> touched(std::size_t(width) * std::size_t(height));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) touched[std::size_t(y) * std::size_t(width) + std::size_t(x)] = blank.At(x, y).a != 0;
  return touched;
}

TEST(MixMode, AShapeMixesEachPixelOnceSoDrawingItTwiceWithRNotGivesThePixelsBack) {
  struct Shape {
    const char* name;
    int pen_width;
    bool brush;
    std::function<void(HDC)> draw;
  };
  // The wide pens on a rectangle only 5 pixels tall, and the wide diagonal, make the stroke edges
  // overlap, and each overlapping pixel must still be mixed only once.
  const Shape shapes[] = {
      {"outline rectangle", 1, false, [](HDC dc) { Rectangle(dc, 5, 6, 40, 30); }},
      {"filled rectangle", 1, true, [](HDC dc) { Rectangle(dc, 5, 6, 40, 30); }},
      {"wide-pen rectangle", 3, false, [](HDC dc) { Rectangle(dc, 5, 6, 40, 30); }},
      {"thin rectangle wider pen", 4, true, [](HDC dc) { Rectangle(dc, 5, 6, 40, 11); }},
      {"closed outline polyline", 1, false,
       [](HDC dc) {
         const POINT outline[] = {{4, 4}, {50, 4}, {50, 35}, {4, 35}, {4, 4}};
         Polyline(dc, outline, 5);
       }},
      {"thin diagonal", 1, false,
       [](HDC dc) {
         MoveToEx(dc, 2, 3, nullptr);
         LineTo(dc, 57, 31);
       }},
      {"wide diagonal", 5, false,
       [](HDC dc) {
         MoveToEx(dc, 3, 36, nullptr);
         LineTo(dc, 55, 2);
       }},
      {"wide horizontal", 4, false,
       [](HDC dc) {
         MoveToEx(dc, 0, 20, nullptr);
         LineTo(dc, 60, 20);
       }},
      {"rounded rectangle", 1, true, [](HDC dc) { RoundRect(dc, 3, 3, 50, 35, 12, 12); }},
  };
  const int W = 60, H = 40;
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(shape.name);
    HPEN pen = CreatePen(PS_SOLID, shape.pen_width, RGB(10, 200, 30));
    HBRUSH brush = CreateSolidBrush(RGB(90, 20, 160));
    const auto draw = [&](HDC dc) {
      SelectObject(dc, pen);
      // Outline shapes select NULL_BRUSH so their inside is left alone and is not part of the
      // footprint.
      SelectObject(dc, shape.brush ? static_cast<HGDIOBJ>(brush) : GetStockObject(NULL_BRUSH));
      shape.draw(dc);
    };
    const std::vector<bool> footprint = Footprint(W, H, draw);
    const base::Surface32 original = Pattern(W, H);
    base::Surface32 s = original;
    Dc d(s);
    // Under R2_NOT a pixel mixed twice would return to its old value, and the check below would
    // see it as untouched.
    EXPECT_EQ(SetROP2(d.dc, R2_NOT), R2_COPYPEN);
    draw(d.dc);
    int inverted = 0;
    for (int y = 0; y < H; ++y) {
      for (int x = 0; x < W; ++x) {
        const base::Bgra was = original.At(x, y), now = s.At(x, y);
        // The pattern's alpha is 255, so the inverse keeps 255 while the colour bytes flip.
        const base::Bgra inverse{std::uint8_t(~was.b), std::uint8_t(~was.g), std::uint8_t(~was.r), 255};
        if (footprint[std::size_t(y * W + x)]) {
          ASSERT_EQ(now, inverse) << x << "," << y;
          ++inverted;
        } else {
          ASSERT_EQ(now, was) << x << "," << y;
        }
      }
    }
    // Stops a shape that draws nothing from passing trivially.
    EXPECT_GT(inverted, 0);
    draw(d.dc);
    // The second draw inverts the same pixels back, so the whole surface must equal the pattern
    // again.
    EXPECT_TRUE(std::equal(s.pixels().begin(), s.pixels().end(), original.pixels().begin()));
    DeleteObject(pen);
    DeleteObject(brush);
  }
}

TEST(MixMode, TheModeIsStateOfTheDcAndFillsIgnoreIt) {
  base::Surface32 s(8, 8);
  Dc d(s);
  EXPECT_EQ(GetROP2(d.dc), R2_COPYPEN);
  // Modes outside 1 to 16 and a null DC return 0 and leave the mode as it was.
  EXPECT_EQ(SetROP2(d.dc, 0), 0);
  EXPECT_EQ(SetROP2(d.dc, 17), 0);
  EXPECT_EQ(SetROP2(nullptr, R2_NOT), 0);
  EXPECT_EQ(GetROP2(d.dc), R2_COPYPEN);
  // The mode is saved along with the DC state, so RestoreDC brings R2_COPYPEN back after R2_NOT
  // was set.
  const int saved = SaveDC(d.dc);
  EXPECT_EQ(SetROP2(d.dc, R2_NOT), R2_COPYPEN);
  // FillRect, like PatBlt and text, always copies.
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  RECT r{0, 0, 8, 8};
  FillRect(d.dc, &r, red);
  // If fills followed R2_NOT, two fills would cancel out; ending red shows each fill copied.
  FillRect(d.dc, &r, red);
  EXPECT_EQ(GetPixel(d.dc, 3, 3), RGB(255, 0, 0));
  RestoreDC(d.dc, saved);
  EXPECT_EQ(GetROP2(d.dc), R2_COPYPEN);
  DeleteObject(red);
}

}  // namespace
