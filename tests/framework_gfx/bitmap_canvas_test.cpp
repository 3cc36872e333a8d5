// TBitmap rows and canvas, TCanvas drawing, TFont sizes and changes, colours.
#include <gtest/gtest.h>

#include "platform/framework/bitmap.h"
#include "platform/framework/exceptions.h"
#include "platform/framework/font.h"
#include "platform/framework/graphics.h"

namespace {

// ScanLine(y) gives row y, indexed by column x.
base::Bgra Px(const TBitmap& b, int x, int y) { return b.ScanLine(y)[x]; }
// Takes r, g, b in that order but stores them in the struct's b, g, r order, with alpha 255.
base::Bgra Opaque(std::uint8_t r, std::uint8_t g, std::uint8_t b) { return base::Bgra{b, g, r, 255}; }

TEST(Bitmap, RowsAndCanvasShareThePixels) {
  TBitmap bitmap(4, 3);
  bitmap.ScanLine(1)[2] = Opaque(10, 20, 30);
  // A write through ScanLine shows up in the canvas's device context at once, so both views share
  // one pixel store.
  EXPECT_EQ(GetPixel(bitmap.Canvas().Handle(), 2, 1), RGB(10, 20, 30));

  bitmap.Canvas().Brush().SetColor(clRed);
  // The right and bottom edges are exclusive: columns 1 and 2, rows 0 and 1 are filled, so (0,0)
  // and (3,2) stay as they were.
  bitmap.Canvas().FillRect(RECT{1, 0, 3, 2});
  EXPECT_EQ(Px(bitmap, 1, 0), Opaque(255, 0, 0));
  EXPECT_EQ(Px(bitmap, 2, 1), Opaque(255, 0, 0));
  EXPECT_EQ(Px(bitmap, 0, 0), base::Bgra{});  // outside the rectangle: still transparent black
  EXPECT_EQ(Px(bitmap, 3, 2), base::Bgra{});
}

TEST(Bitmap, ScanLineOutsideTheRowsThrows) {
  TBitmap bitmap(2, 2);
  // Only rows 0 and 1 are valid; below zero, at the height or far beyond all throw.
  for (int y : {-1, 2, 1000}) EXPECT_THROW(bitmap.ScanLine(y), EInvalidOperation) << y;
  TBitmap empty;
  // A default bitmap has no rows, so even row 0 throws.
  EXPECT_THROW(empty.ScanLine(0), EInvalidOperation);
  EXPECT_TRUE(empty.Empty());
}

TEST(Bitmap, ResizingKeepsTheOverlapAndTheCanvasFollows) {
  TBitmap bitmap(2, 2);
  bitmap.Canvas().Brush().SetColor(clBlue);
  bitmap.Canvas().FillRect(RECT{0, 0, 2, 2});
  // Only column 0 to 1 of row 0 survives from the old pixels; the new column 2 starts at zero.
  bitmap.SetSize(3, 1);
  EXPECT_EQ(bitmap.Width(), 3);
  EXPECT_EQ(bitmap.Height(), 1);
  EXPECT_EQ(Px(bitmap, 1, 0), Opaque(0, 0, 255));
  EXPECT_EQ(Px(bitmap, 2, 0), base::Bgra{});
  // The canvas draws into the new pixels, all of them.
  bitmap.Canvas().Brush().SetColor(clLime);
  bitmap.Canvas().FillRect(RECT{0, 0, 3, 1});
  EXPECT_EQ(Px(bitmap, 2, 0), Opaque(0, 255, 0));
  // A negative width leaves the bitmap empty instead of throwing.
  bitmap.SetSize(-1, 5);
  EXPECT_TRUE(bitmap.Empty());
}

TEST(Bitmap, TransparentDrawBlendsAndOpaqueDrawCopies) {
  TBitmap source(2, 1);
  source.ScanLine(0)[0] = base::Bgra{0, 0, 255, 0};    // red, fully transparent
  source.ScanLine(0)[1] = base::Bgra{0, 0, 255, 128};  // red, half
  // The same source is drawn with blending on, then as a plain copy.
  for (bool transparent : {true, false}) {
    TBitmap target(2, 1);
    target.Canvas().Brush().SetColor(clWhite);
    target.Canvas().FillRect(RECT{0, 0, 2, 1});
    source.SetTransparent(transparent);
    target.Canvas().Draw(0, 0, source);
    if (transparent) {
      // At alpha 0 the white stays; at 128 red stays 255 while green and blue become about 255 *
      // 127 / 255 = 127, and the tolerance of 1 allows for rounding.
      EXPECT_EQ(Px(target, 0, 0), Opaque(255, 255, 255));
      const base::Bgra half = Px(target, 1, 0);
      EXPECT_EQ(half.r, 255);
      EXPECT_NEAR(half.g, 127, 1);
      EXPECT_NEAR(half.b, 127, 1);
    } else {
      // A plain copy takes the colour channels whatever the alpha, so both pixels lose their
      // green.
      EXPECT_EQ(Px(target, 0, 0).r, 255);
      EXPECT_EQ(Px(target, 0, 0).g, 0);
      EXPECT_EQ(Px(target, 1, 0).g, 0);
    }
  }
}

TEST(Canvas, StretchDrawScalesByNearestPixel) {
  TBitmap source(2, 2);
  source.ScanLine(0)[0] = Opaque(255, 0, 0);
  source.ScanLine(0)[1] = Opaque(0, 255, 0);
  source.ScanLine(1)[0] = Opaque(0, 0, 255);
  source.ScanLine(1)[1] = Opaque(255, 255, 255);
  TBitmap target(6, 6);
  // Each source pixel covers a 2 x 2 block of the 4 x 4 target rectangle; for example column 3
  // maps to source column (3 - 1) * 2 / 4 = 1, which is green.
  target.Canvas().StretchDraw(RECT{1, 1, 5, 5}, source);
  EXPECT_EQ(Px(target, 1, 1), Opaque(255, 0, 0));
  EXPECT_EQ(Px(target, 2, 2), Opaque(255, 0, 0));
  EXPECT_EQ(Px(target, 3, 1), Opaque(0, 255, 0));
  EXPECT_EQ(Px(target, 1, 4), Opaque(0, 0, 255));
  EXPECT_EQ(Px(target, 4, 4), Opaque(255, 255, 255));
  EXPECT_EQ(Px(target, 0, 0), base::Bgra{});
  // The rectangle's right and bottom edges are exclusive, so (5,5) stays untouched.
  EXPECT_EQ(Px(target, 5, 5), base::Bgra{});
}

TEST(Canvas, TextFillsItsCellOnlyWithASolidBrush) {
  for (bool clear : {false, true}) {
    TBitmap bitmap(200, 40);
    bitmap.Canvas().Brush().SetColor(clWhite);
    bitmap.Canvas().FillRect(RECT{0, 0, 200, 40});
    TCanvas& canvas = bitmap.Canvas();
    canvas.Font().SetColor(clBlack);
    canvas.Font().SetHeight(-19);
    canvas.Brush().SetColor(clYellow);
    if (clear) canvas.Brush().SetStyle(bsClear);
    const SIZE extent = canvas.TextExtent("Музей");
    ASSERT_GT(extent.cx, 10);
    ASSERT_GT(extent.cy, 10);
    EXPECT_LT(canvas.TextWidth("Му"), extent.cx);
    canvas.TextOut(5, 5, "Музей");
    int dark = 0;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 200; ++x) {
        const base::Bgra p = Px(bitmap, x, y);
        const bool inside = x >= 5 && x < 5 + extent.cx && y >= 5 && y < 5 + extent.cy;
        // Black text has a low red channel while white and yellow both have red 255, so only glyph
        // pixels count as dark.
        if (p.r < 100) {
          ++dark;
          EXPECT_TRUE(inside) << x << "," << y;
        }
      }
    EXPECT_GT(dark, 20);
    // The cell's first pixel is background: yellow with a solid brush, untouched otherwise.
    EXPECT_EQ(Px(bitmap, 5, 5), clear ? Opaque(255, 255, 255) : Opaque(255, 255, 0)) << clear;
  }
}

TEST(Canvas, ADcHandedInLeavesWithTheObjectsItCameWith) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP pixels = gdi::CreateBitmap32(20, 20);
  HGDIOBJ old_bitmap = SelectObject(dc, pixels);
  HGDIOBJ font = GetCurrentObject(dc, OBJ_FONT);
  HGDIOBJ brush = GetCurrentObject(dc, OBJ_BRUSH);
  HGDIOBJ pen = GetCurrentObject(dc, OBJ_PEN);
  {
    TCanvas canvas;
    // The DC belongs to the caller; the canvas only borrows it.
    canvas.SetHandle(dc);
    canvas.Brush().SetColor(clRed);
    canvas.Rectangle(2, 2, 10, 10);
    canvas.TextOut(12, 12, "x");
    // While the canvas is alive, its own brush is selected into the DC.
    EXPECT_NE(GetCurrentObject(dc, OBJ_BRUSH), brush);
  }
  // Once the canvas is gone, the DC holds its original font, brush and pen again.
  EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), font);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), brush);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), pen);
  EXPECT_EQ(GetPixel(dc, 5, 5), RGB(255, 0, 0));  // the brush inside the pen's outline
  // (2,5) lies on the left edge, which the default black pen outlines.
  EXPECT_EQ(GetPixel(dc, 2, 5), RGB(0, 0, 0));
  SelectObject(dc, old_bitmap);
  DeleteObject(pixels);
  DeleteDC(dc);
}

TEST(Font, SizeAndHeightFollowEachOtherAt96Dpi) {
  struct Case {
    int height, points;
  } cases[] = {{-11, 8}, {-16, 12}, {-19, 14}, {-21, 16}, {-13, 10}};
  for (const Case& c : cases) {
    TFont font;
    font.SetHeight(c.height);
    EXPECT_EQ(font.Size(), c.points) << c.height;
    TFont by_size;
    by_size.SetSize(c.points);
    EXPECT_EQ(by_size.Height(), c.height) << c.points;
  }
}

TEST(Font, ChangesAreAnnouncedOnceAndTheHandleIsRemade) {
  TFont font;
  int changes = 0;
  font.OnChange = [&] { ++changes; };
  const HFONT first = font.Handle();
  ASSERT_NE(first, nullptr);
  // Setting a value equal to the current one announces nothing and keeps the same HFONT, as the
  // checks below show for both name and height.
  font.SetName("Tahoma");  // unchanged
  font.SetHeight(-11);
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(font.Handle(), first);

  TFont other;
  other.SetName("Segoe UI");
  other.SetHeight(-19);
  other.SetStyle({fsBold, fsUnderline});
  other.SetColor(clMaroon);
  // Assign copies name, height, style and colour but announces the change only once.
  font.Assign(other);
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(font.SameAs(other));
  LOGFONT lf{};
  // The remade HFONT carries the new height, weight, underline and face name.
  ASSERT_GT(GetObject(font.Handle(), sizeof lf, &lf), 0);
  EXPECT_EQ(lf.lfHeight, -19);
  EXPECT_EQ(lf.lfWeight, FW_BOLD);
  EXPECT_EQ(lf.lfUnderline, 1);
  EXPECT_STREQ(lf.lfFaceName, "Segoe UI");
}

TEST(Colors, SystemColoursResolveThroughTheSystemTable) {
  // The high byte marks a system colour and the low byte is its index; 0x0F is COLOR_BTNFACE.
  EXPECT_EQ(clBtnFace, 0xFF00000Fu);
  EXPECT_EQ(ColorToRGB(clBtnFace), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(ColorToRGB(clWindowText), GetSysColor(COLOR_WINDOWTEXT));
  EXPECT_EQ(ColorToRGB(clMaroon), RGB(128, 0, 0));
  // clNone resolves to black here.
  EXPECT_EQ(ColorToRGB(clNone), RGB(0, 0, 0));
}

}  // namespace
