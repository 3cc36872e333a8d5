/*
 * Tests for the GDI-style layer that draws into base::Surface32: surface DCs with an origin and a
 * base clip, coordinate mapping, clipping, SaveDC/RestoreDC, lines and shapes, memory DCs holding
 * a selected bitmap, blits, and the handle table. The SurfaceDc fixture places its DC at (10, 5)
 * on a 40 x 30 surface, so logical (0, 0) is surface pixel (10, 5) and the usable logical area is
 * 30 x 25. MemoryDc selects an 8 x 6 32-bit bitmap and puts the old object back before deleting
 * either. The Handles tests pass stale handles, deleted objects and extreme ints, and expect
 * refusal or no effect.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "platform/gdi/gdi.h"

namespace {

constexpr base::Bgra kRed{0, 0, 255, 255};
constexpr base::Bgra kBlue{255, 0, 0, 255};
// A value-initialised pixel, compared against surface pixels that no drawing has reached.
constexpr base::Bgra kNone{};

// A 40 x 30 window surface with a DC whose origin is (10, 5) and base clip the rest of it.
class SurfaceDc : public ::testing::Test {
 protected:
  void SetUp() override {
    surface.Resize(40, 30);
    // The base clip is given in surface coordinates and starts at the same corner as the origin.
    dc = gdi::CreateSurfaceDC(&surface, POINT{10, 5}, gdi::Region(RECT{10, 5, 40, 30}));
    red = CreateSolidBrush(RGB(255, 0, 0));
    blue = CreateSolidBrush(RGB(0, 0, 255));
  }
  void TearDown() override {
    gdi::ReleaseSurfaceDC(dc);
    DeleteObject(red);
    DeleteObject(blue);
  }
  void Fill(int l, int t, int r, int b, HBRUSH brush) {
    RECT rc{l, t, r, b};
    FillRect(dc, &rc, brush);
  }
  // Surface pixels set to `c`, as a bounding rectangle (empty when none).
  RECT Painted(base::Bgra c) const {
    // The box starts inverted so that min/max against the first match sets all four sides. Right
    // and bottom are exclusive, hence x + 1 and y + 1.
    RECT box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    bool any = false;
    for (int y = 0; y < surface.height(); ++y)
      for (int x = 0; x < surface.width(); ++x)
        if (surface.At(x, y) == c) {
          any = true;
          box = RECT{std::min<LONG>(box.left, x), std::min<LONG>(box.top, y), std::max<LONG>(box.right, x + 1),
                     std::max<LONG>(box.bottom, y + 1)};
        }
    return any ? box : RECT{};
  }
  int Count(base::Bgra c) const {
    int n = 0;
    for (const base::Bgra& p : surface.pixels()) n += p == c;
    return n;
  }

  base::Surface32 surface;
  HDC dc = nullptr;
  HBRUSH red = nullptr, blue = nullptr;
};

TEST_F(SurfaceDc, FillIsPlacedAtTheOriginAndClippedToTheBase) {
  Fill(-100, -100, 1000, 1000, red);
  // The oversized fill is cut to the base, and DrawnBounds reports the same box in surface
  // coordinates.
  EXPECT_EQ(Painted(kRed), (RECT{10, 5, 40, 30}));
  EXPECT_EQ(gdi::DrawnBounds(dc), (RECT{10, 5, 40, 30}));
}

TEST_F(SurfaceDc, OriginsMoveLogicalCoordinates) {
  SetViewportOrgEx(dc, 3, 4, nullptr);
  SetWindowOrgEx(dc, 1, 1, nullptr);  // logical (1,1) at device (3,4)
  Fill(1, 1, 3, 2, red);
  // Logical (1,1)-(3,2) minus the window origin (1,1) gives (0,0)-(2,1). Adding the viewport (3,4)
  // gives (3,4)-(5,5), and adding the DC origin (10,5) gives (13,9)-(15,10).
  EXPECT_EQ(Painted(kRed), (RECT{13, 9, 15, 10}));
  POINT old;
  OffsetViewportOrgEx(dc, 10, 0, &old);
  // The offset is added to the current viewport, which becomes (13, 4), and the previous origin is
  // returned.
  EXPECT_EQ(old, (POINT{3, 4}));
  POINT p{1, 1};
  LPtoDP(dc, &p, 1);
  // LPtoDP leaves out the DC origin: (1 - 1 + 13, 1 - 1 + 4) = (13, 4).
  EXPECT_EQ(p, (POINT{13, 4}));
}

TEST_F(SurfaceDc, ClipRectanglesAreLogicalAndRegionsAreDevice) {
  SetViewportOrgEx(dc, 5, 5, nullptr);
  EXPECT_EQ(IntersectClipRect(dc, 0, 0, 4, 4), SIMPLEREGION);  // device (5,5)-(9,9)
  HRGN rgn = CreateRectRgn(7, 7, 20, 20);
  // The region is taken in device coordinates and is not shifted by the viewport, so it cuts the
  // clip to (7,7)-(9,9).
  EXPECT_EQ(ExtSelectClipRgn(dc, rgn, RGN_AND), SIMPLEREGION);  // device (7,7)-(9,9)
  Fill(-50, -50, 50, 50, red);
  // Adding the DC origin (10, 5) to device (7,7)-(9,9) gives the painted box.
  EXPECT_EQ(Painted(kRed), (RECT{17, 12, 19, 14}));
  RECT box;
  EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
  // The clip box comes back in logical coordinates: device (7,7)-(9,9) minus the viewport (5,5).
  EXPECT_EQ(box, (RECT{2, 2, 4, 4}));  // logical
  DeleteObject(rgn);
}

TEST_F(SurfaceDc, ExcludeMakesAComplexClip) {
  EXPECT_EQ(ExcludeClipRect(dc, 5, 5, 10, 10), COMPLEXREGION);
  Fill(0, 0, 15, 15, red);
  // The 15 x 15 fill loses the 5 x 5 hole: 225 - 25 = 200 pixels.
  EXPECT_EQ(Count(kRed), 15 * 15 - 25);
  EXPECT_EQ(surface.At(10 + 7, 5 + 7), kNone);
  RECT r{6, 6, 9, 9};
  EXPECT_FALSE(RectVisible(dc, &r));
  EXPECT_TRUE(PtVisible(dc, 4, 4));
  // The hole includes its left and top edges, so (5, 5) is hidden while (4, 4) stays visible.
  EXPECT_FALSE(PtVisible(dc, 5, 5));
}

// A rectangle given right to left or bottom to top is the same area: visibility asks about
// the area, whichever corners name it.
TEST_F(SurfaceDc, RectVisibleOrdersTheRectangleFirst) {
  ExcludeClipRect(dc, 5, 5, 10, 10);
  struct Case {
    RECT ordered;
    bool visible;
  };
  const Case cases[] = {
      {{0, 0, 4, 4}, true},      // inside the clip
      {{6, 6, 9, 9}, false},     // inside the excluded hole
      {{4, 4, 6, 6}, true},      // straddles the hole's corner
      {{28, 2, 40, 6}, true},    // reaches past the right edge of the base
      {{31, 0, 40, 6}, false},   // wholly right of the base
      {{3, 3, 3, 9}, false},     // no width
  };
  for (const Case& c : cases) {
    const RECT& o = c.ordered;
    // Each case is tried as given, with left and right swapped, with top and bottom swapped, and
    // with both swapped.
    const RECT forms[] = {o, {o.right, o.top, o.left, o.bottom}, {o.left, o.bottom, o.right, o.top},
                          {o.right, o.bottom, o.left, o.top}};
    for (const RECT& r : forms) {
      EXPECT_EQ(RectVisible(dc, &r) != FALSE, c.visible)
          << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    }
  }
}

TEST_F(SurfaceDc, GetClipBoxCodes) {
  RECT box;
  EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
  // With no application clip, the box is the base in logical terms: 30 x 25.
  EXPECT_EQ(box, (RECT{0, 0, 30, 25}));
  // A rectangle wholly outside the base empties the clip, and GetClipBox then reports NULLREGION
  // with an all-zero box.
  EXPECT_EQ(IntersectClipRect(dc, 100, 100, 200, 200), NULLREGION);
  EXPECT_EQ(GetClipBox(dc, &box), NULLREGION);
  EXPECT_EQ(box, (RECT{}));
  EXPECT_EQ(SelectClipRgn(dc, nullptr), SIMPLEREGION);  // NULL removes the clip
  EXPECT_EQ(GetClipBox(dc, nullptr), ERROR);
  EXPECT_EQ(GetClipBox(nullptr, &box), ERROR);
  HRGN rgn = CreateRectRgn(0, 0, 1, 1);
  // GetClipRgn returns 0 while no application clip is set. After ExcludeClipRect it returns 1 and
  // copies the clip into rgn, whose one-pixel hole makes it complex.
  EXPECT_EQ(GetClipRgn(dc, rgn), 0);
  ExcludeClipRect(dc, 1, 1, 2, 2);
  EXPECT_EQ(GetClipRgn(dc, rgn), 1);
  EXPECT_EQ(GetRgnBox(rgn, &box), COMPLEXREGION);
  DeleteObject(rgn);
}

TEST_F(SurfaceDc, ClipOutsideTheBaseStaysOutside) {
  // A region larger than the window cannot widen what the window layer allowed.
  HRGN rgn = CreateRectRgn(-100, -100, 100, 100);
  SelectClipRgn(dc, rgn);
  Fill(-100, -100, 100, 100, red);
  // The base clip still bounds the selected region.
  EXPECT_EQ(Painted(kRed), (RECT{10, 5, 40, 30}));
  DeleteObject(rgn);
}

TEST_F(SurfaceDc, SaveAndRestoreIncludingRelativeLevels) {
  // SaveDC returns the new save level, starting at 1.
  EXPECT_EQ(SaveDC(dc), 1);
  SetViewportOrgEx(dc, 1, 1, nullptr);
  IntersectClipRect(dc, 0, 0, 2, 2);
  SetTextColor(dc, RGB(1, 2, 3));
  EXPECT_EQ(SaveDC(dc), 2);
  SetViewportOrgEx(dc, 2, 2, nullptr);
  EXPECT_EQ(SaveDC(dc), 3);
  // -1 restores the most recent save, level 3, and pops it.
  EXPECT_TRUE(RestoreDC(dc, -1));  // back to level 2's state: viewport (2,2)
  POINT org;
  GetViewportOrgEx(dc, &org);
  EXPECT_EQ(org, (POINT{2, 2}));
  // Restoring level 2 brings back everything saved at that point (viewport, clip and text colour)
  // and discards the levels from 2 upward.
  EXPECT_TRUE(RestoreDC(dc, 2));
  GetViewportOrgEx(dc, &org);
  EXPECT_EQ(org, (POINT{1, 1}));
  EXPECT_EQ(GetTextColor(dc), RGB(1, 2, 3));
  RECT box;
  EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
  EXPECT_EQ(box, (RECT{0, 0, 2, 2}));
  EXPECT_FALSE(RestoreDC(dc, 2));  // already popped
  EXPECT_FALSE(RestoreDC(dc, -5));
  // Level 2 is gone, -5 reaches back further than the single remaining save, and 0 names no level.
  // All three fail. The final -1 then returns to the fixture's initial state.
  EXPECT_FALSE(RestoreDC(dc, 0));
  EXPECT_TRUE(RestoreDC(dc, -1));
  GetViewportOrgEx(dc, &org);
  EXPECT_EQ(org, (POINT{0, 0}));
  EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
  EXPECT_EQ(box, (RECT{0, 0, 30, 25}));
  EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
}

TEST_F(SurfaceDc, FrameRectAndSystemColourBrushes) {
  RECT r{0, 0, 5, 4};
  FrameRect(dc, &r, red);
  // A one-pixel ring around 5 x 4 covers 20 - 3 * 2 = 14 pixels.
  EXPECT_EQ(Count(kRed), 5 * 4 - 3 * 2);
  RECT all{0, 0, 30, 25};
  // A system colour index plus one passed as a brush handle fills with that system colour.
  FillRect(dc, &all, reinterpret_cast<HBRUSH>(std::uintptr_t(COLOR_BTNFACE + 1)));
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  EXPECT_EQ(surface.At(20, 20), (base::Bgra{GetBValue(face), GetGValue(face), GetRValue(face), 255}));
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
  // An out-of-range index gives 0.
  EXPECT_EQ(GetSysColor(-1), 0u);
  EXPECT_NE(GetSysColorBrush(COLOR_BTNFACE), nullptr);
  // Deleting the shared system brush reports success, but the next FillRect shows that a system
  // brush still works.
  EXPECT_TRUE(DeleteObject(GetSysColorBrush(COLOR_BTNFACE)));  // harmless on shared brushes
  EXPECT_EQ(FillRect(dc, &all, GetSysColorBrush(COLOR_WINDOW)), 1);
  EXPECT_EQ(surface.At(20, 20), (base::Bgra{255, 255, 255, 255}));
}

TEST_F(SurfaceDc, LinesExcludeTheirLastPoint) {
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  HGDIOBJ old = SelectObject(dc, pen);
  MoveToEx(dc, 0, 0, nullptr);
  LineTo(dc, 5, 0);
  // The end point is excluded: (0,0)-(5,0) paints logical x 0..4, which is surface x 10..14.
  EXPECT_EQ(Painted(kRed), (RECT{10, 5, 15, 6}));
  LineTo(dc, 5, 5);
  // The second line starts at (5, 0), so surface (15, 5) is painted, while its end (5, 5), at
  // surface (15, 10), is not.
  EXPECT_EQ(surface.At(15, 5), kRed);
  EXPECT_EQ(surface.At(15, 10), kNone);
  POINT diagonal[] = {{10, 10}, {14, 14}};
  Polyline(dc, diagonal, 2);
  // Logical (10,10)-(14,14) maps to surface (20,15)-(24,19), and the last pixel is left unpainted.
  EXPECT_EQ(surface.At(20, 15), kRed);
  EXPECT_EQ(surface.At(23, 18), kRed);
  EXPECT_EQ(surface.At(24, 19), kNone);
  SelectObject(dc, old);
  DeleteObject(pen);
}

TEST_F(SurfaceDc, RoundRectOfOneColourIsFilledWithRoundCorners) {
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 255));
  HGDIOBJ old_pen = SelectObject(dc, pen);
  HGDIOBJ old_brush = SelectObject(dc, blue);
  RoundRect(dc, 0, 0, 20, 10, 6, 6);
  // Surface (10, 5) is logical (0, 0), the corner cut by the 6 x 6 rounding. Logical x 20 lies
  // past the exclusive right edge.
  EXPECT_EQ(surface.At(10, 5), kNone);        // corner cut away
  EXPECT_EQ(surface.At(10 + 10, 5 + 5), kBlue);  // centre
  EXPECT_EQ(surface.At(10 + 10, 5), kBlue);     // top edge middle
  EXPECT_EQ(surface.At(10 + 20, 5 + 5), kNone); // right edge excluded
  SelectObject(dc, old_pen);
  SelectObject(dc, old_brush);
  DeleteObject(pen);
}

TEST_F(SurfaceDc, FocusRectangleIsDottedAndUndoesItself) {
  Fill(0, 0, 30, 25, blue);
  const base::Surface32 before = surface;
  RECT r{2, 2, 12, 8};
  EXPECT_TRUE(DrawFocusRect(dc, &r));
  int changed = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) changed += surface.At(x, y) != before.At(x, y);
  // The 10 x 6 rectangle's outline has 2 * 10 + 2 * 4 = 28 pixels. The dotted pattern changes
  // every other one, so 14 pixels change.
  EXPECT_EQ(changed, (2 * 10 + 2 * 4) / 2);  // every other pixel of the 28-pixel ring
  EXPECT_EQ(surface.At(10 + 5, 5 + 4), kBlue);  // inside untouched
  // Drawing the same focus rectangle again restores every pixel.
  EXPECT_TRUE(DrawFocusRect(dc, &r));
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) ASSERT_EQ(surface.At(x, y), before.At(x, y));
  EXPECT_TRUE(InvertRect(dc, &r));
  // InvertRect inverts the colour channels and keeps alpha: blue {255,0,0} becomes {0,255,255}.
  EXPECT_EQ(surface.At(10 + 5, 5 + 4), (base::Bgra{0, 255, 255, 255}));
  EXPECT_FALSE(DrawFocusRect(dc, nullptr));
}

TEST(RegionShapes, RoundAndEllipticRegions) {
  HRGN round = CreateRoundRectRgn(0, 0, 40, 20, 10, 10);
  EXPECT_FALSE(PtInRegion(round, 0, 0));
  EXPECT_TRUE(PtInRegion(round, 20, 0));
  EXPECT_TRUE(PtInRegion(round, 0, 10));
  EXPECT_TRUE(PtInRegion(round, 39, 10));
  // The right edge x = 40 is exclusive, while x = 39 at mid-height is inside.
  EXPECT_FALSE(PtInRegion(round, 40, 10));
  HRGN ellipse = CreateEllipticRgn(0, 0, 20, 20);
  EXPECT_TRUE(PtInRegion(ellipse, 10, 10));
  // (2, 2) lies outside the circle of radius 10 centred on (10, 10), since its distance from the
  // centre is about 11.3.
  EXPECT_FALSE(PtInRegion(ellipse, 2, 2));
  RECT box;
  EXPECT_EQ(GetRgnBox(ellipse, &box), COMPLEXREGION);
  EXPECT_EQ(box, (RECT{0, 0, 20, 20}));
  // A region spanning every int, with corner sizes as large as possible, must still be created.
  HRGN huge = CreateRoundRectRgn(INT_MIN, INT_MIN, INT_MAX, INT_MAX, INT_MAX, INT_MAX);
  EXPECT_NE(huge, nullptr);
  for (HRGN h : {round, ellipse, huge}) DeleteObject(h);
}

TEST_F(SurfaceDc, PixelsOutsideTheClipAreInvalid) {
  // SetPixel returns the colour it set. Logical (1, 1) is surface (11, 6).
  EXPECT_EQ(SetPixel(dc, 1, 1, RGB(255, 0, 0)), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc, 1, 1), RGB(255, 0, 0));
  EXPECT_EQ(surface.At(11, 6), kRed);
  // A point outside the base clip, or one at the ends of the int range, gives CLR_INVALID for both
  // reading and writing.
  EXPECT_EQ(GetPixel(dc, -1, 0), CLR_INVALID);
  EXPECT_EQ(SetPixel(dc, -1, 0, 0), CLR_INVALID);
  EXPECT_EQ(GetPixel(dc, INT_MAX, INT_MIN), CLR_INVALID);
}

// ---- Memory DCs and blits ---------------------------------------------------------------

class MemoryDc : public ::testing::Test {
 protected:
  void SetUp() override {
    dc = CreateCompatibleDC(nullptr);
    bitmap = gdi::CreateBitmap32(8, 6);
    // The previous object is kept so that TearDown can select it back before deleting the bitmap.
    old = SelectObject(dc, bitmap);
  }
  void TearDown() override {
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ old = nullptr;
};

TEST_F(MemoryDc, BitmapPixelsAreTheSurface) {
  base::Surface32* s = gdi::SurfaceOf(bitmap);
  ASSERT_NE(s, nullptr);
  // The bitmap and the DC it is selected into report the same surface.
  EXPECT_EQ(s, gdi::SurfaceOf(dc));
  EXPECT_EQ(s->width(), 8);
  BITMAP bm;
  // GetObject returns the number of bytes it filled.
  EXPECT_EQ(GetObject(bitmap, sizeof bm, &bm), int(sizeof bm));
  EXPECT_EQ(bm.bmWidth, 8);
  EXPECT_EQ(bm.bmHeight, 6);
  EXPECT_EQ(bm.bmBitsPixel, 32);
  EXPECT_EQ(GetObjectType(dc), OBJ_MEMDC);
  EXPECT_EQ(GetObjectType(bitmap), OBJ_BITMAP);
}

TEST_F(MemoryDc, SelectedBitmapCannotBeDeletedNorSharedWithAnotherDc) {
  // A bitmap that is selected cannot be deleted. A second DC cannot select it either, and after
  // that DC is deleted the bitmap still has its surface.
  EXPECT_FALSE(DeleteObject(bitmap));
  HDC other = CreateCompatibleDC(dc);
  EXPECT_EQ(SelectObject(other, bitmap), nullptr);
  DeleteDC(other);
  EXPECT_NE(gdi::SurfaceOf(bitmap), nullptr);
}

TEST_F(MemoryDc, BitBltClipsAtSurfaceEdges) {
  base::Surface32& src = *gdi::SurfaceOf(bitmap);
  src.Fill(kRed);
  base::Surface32 window(10, 10);
  HDC wdc = gdi::CreateSurfaceDC(&window, POINT{0, 0}, gdi::Region(RECT{0, 0, 10, 10}));
  // Partly off the destination and reading partly outside the source.
  EXPECT_TRUE(BitBlt(wdc, 6, -2, 8, 6, dc, 2, 0, SRCCOPY));
  int red = 0;
  for (const auto& p : window.pixels()) red += p == kRed;
  EXPECT_EQ(red, 4 * 4);  // x 6..9 (source 2..5), y 0..3 (source 2..5)
  // Surface x 6 is the first copied column and x 5 lies left of it. Row 4 is below the four copied
  // rows.
  EXPECT_EQ(window.At(6, 0), kRed);
  EXPECT_EQ(window.At(5, 0), kNone);
  EXPECT_EQ(window.At(6, 4), kNone);
  // Source entirely outside: nothing changes, no crash.
  EXPECT_TRUE(BitBlt(wdc, 0, 0, 10, 10, dc, 100, 100, SRCCOPY));
  // Sizes and positions at the ends of the int range return TRUE and copy nothing. A negative
  // width is refused with FALSE.
  EXPECT_TRUE(BitBlt(wdc, INT_MAX - 1, INT_MIN + 1, INT_MAX, INT_MAX, dc, INT_MIN, 0, SRCCOPY));
  EXPECT_FALSE(BitBlt(wdc, 0, 0, -5, 5, dc, 0, 0, SRCCOPY));
  gdi::ReleaseSurfaceDC(wdc);
}

TEST_F(MemoryDc, BitBltWithinOneSurfaceHandlesOverlap) {
  base::Surface32& s = *gdi::SurfaceOf(bitmap);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 8; ++x) s.Set(x, y, base::Bgra{std::uint8_t(x), std::uint8_t(y), 0, 255});
  // The copy overlaps its own source, so each source pixel must be read before it is overwritten.
  // (7, 5) gets the original (6, 4), and (1, 1) gets the original (0, 0).
  EXPECT_TRUE(BitBlt(dc, 1, 1, 7, 5, dc, 0, 0, SRCCOPY));  // down and right by one
  EXPECT_EQ(s.At(7, 5), (base::Bgra{6, 4, 0, 255}));
  EXPECT_EQ(s.At(1, 1), (base::Bgra{0, 0, 0, 255}));
  // Copying up and left by one undoes the shift for the 7 x 5 block.
  EXPECT_TRUE(BitBlt(dc, 0, 0, 7, 5, dc, 1, 1, SRCCOPY));  // and back
  EXPECT_EQ(s.At(0, 0), (base::Bgra{0, 0, 0, 255}));
  EXPECT_EQ(s.At(6, 4), (base::Bgra{6, 4, 0, 255}));
}

TEST_F(MemoryDc, StretchBltDoublesAndMirrors) {
  base::Surface32& s = *gdi::SurfaceOf(bitmap);
  s.Fill(kBlue);
  s.Set(0, 0, kRed);
  base::Surface32 big(16, 12);
  HBITMAP big_bitmap = gdi::CreateBitmapFromSurface(std::move(big));
  HDC big_dc = CreateCompatibleDC(nullptr);
  HGDIOBJ prev = SelectObject(big_dc, big_bitmap);
  // The call returns the previous mode, which is BLACKONWHITE for a new DC.
  EXPECT_EQ(SetStretchBltMode(big_dc, COLORONCOLOR), BLACKONWHITE);
  EXPECT_TRUE(StretchBlt(big_dc, 0, 0, 16, 12, dc, 0, 0, 8, 6, SRCCOPY));
  const base::Surface32& b = *gdi::SurfaceOf(big_bitmap);
  // At double size, source pixel (0, 0) covers destination (0..1, 0..1), and destination (2, 0)
  // comes from source (1, 0).
  EXPECT_EQ(b.At(0, 0), kRed);
  EXPECT_EQ(b.At(1, 1), kRed);
  EXPECT_EQ(b.At(2, 0), kBlue);
  EXPECT_EQ(b.At(15, 11), kBlue);
  // Mirrored horizontally: the red corner lands top-right.
  EXPECT_TRUE(StretchBlt(big_dc, 16, 0, -16, 12, dc, 0, 0, 8, 6, SRCCOPY));
  EXPECT_EQ(b.At(15, 0), kRed);
  EXPECT_EQ(b.At(0, 0), kBlue);
  // Shrinking and absurd sizes.
  EXPECT_TRUE(StretchBlt(big_dc, 0, 0, 1, 1, dc, 0, 0, 8, 6, SRCCOPY));
  // Huge destination sizes still return TRUE, while a zero source width is refused.
  EXPECT_TRUE(StretchBlt(big_dc, -INT_MAX, 0, INT_MAX, 5, dc, 0, 0, 8, 6, SRCCOPY));
  EXPECT_FALSE(StretchBlt(big_dc, 0, 0, 4, 4, dc, 0, 0, 0, 6, SRCCOPY));
  SelectObject(big_dc, prev);
  DeleteDC(big_dc);
  DeleteObject(big_bitmap);
}

TEST_F(MemoryDc, HalftoneShrinkAveragesTheSourceBlock) {
  base::Surface32& s = *gdi::SurfaceOf(bitmap);  // 8 x 6 black/white columns
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 8; ++x) s.Set(x, y, x % 2 ? base::Bgra{255, 255, 255, 255} : base::Bgra{0, 0, 0, 255});
  base::Surface32 window(4, 3);
  HDC wdc = gdi::CreateSurfaceDC(&window, POINT{}, gdi::Region(RECT{0, 0, 4, 3}));
  SetStretchBltMode(wdc, HALFTONE);
  EXPECT_TRUE(StretchBlt(wdc, 0, 0, 4, 3, dc, 0, 0, 8, 6, SRCCOPY));
  // Each 2 x 2 source block holds one black and one white column, so the average is (0 + 255) / 2,
  // which comes to 128.
  for (const base::Bgra& p : window.pixels()) EXPECT_EQ(p, (base::Bgra{128, 128, 128, 255}));
  // Nearest sampling picks one column instead.
  SetStretchBltMode(wdc, COLORONCOLOR);
  EXPECT_TRUE(StretchBlt(wdc, 0, 0, 4, 3, dc, 0, 0, 8, 6, SRCCOPY));
  // Nearest sampling lands on one of the two columns, so either colour is accepted.
  EXPECT_TRUE(window.At(0, 0) == (base::Bgra{0, 0, 0, 255}) || window.At(0, 0) == (base::Bgra{255, 255, 255, 255}));
  gdi::ReleaseSurfaceDC(wdc);
}

TEST(Handles, StaleAndBadHandlesDoNothing) {
  HDC dc = CreateCompatibleDC(nullptr);
  // After DeleteDC the handle is stale, and every call below that takes it must report its failure
  // value.
  ASSERT_TRUE(DeleteDC(dc));
  RECT r{0, 0, 10, 10};
  HBRUSH brush = CreateSolidBrush(0);
  EXPECT_EQ(FillRect(dc, &r, brush), 0);
  EXPECT_EQ(SaveDC(dc), 0);
  EXPECT_FALSE(DeleteDC(dc));
  EXPECT_EQ(SelectObject(dc, brush), nullptr);
  EXPECT_EQ(GetClipBox(dc, &r), ERROR);
  EXPECT_EQ(DrawText(dc, "x", 1, &r, 0), 0);
  EXPECT_FALSE(TextOut(dc, 0, 0, "x", 1));
  EXPECT_EQ(gdi::SurfaceOf(dc), nullptr);

  base::Surface32 s(4, 4);
  HDC live = gdi::CreateSurfaceDC(&s, POINT{}, gdi::Region(RECT{0, 0, 4, 4}));
  ASSERT_TRUE(DeleteObject(brush));
  // A deleted brush is refused: FillRect returns 0 and the pixel stays all zero.
  EXPECT_EQ(FillRect(live, &r, brush), 0);  // deleted brush refused
  EXPECT_EQ(s.At(0, 0), base::Bgra{});
  EXPECT_EQ(FillRect(live, nullptr, GetSysColorBrush(COLOR_WINDOW)), 0);
  // DeleteObject refuses a DC handle, and unknown stock indexes give nullptr.
  EXPECT_FALSE(DeleteObject(live));  // DCs go through their own release
  EXPECT_EQ(GetStockObject(-1), nullptr);
  EXPECT_EQ(GetStockObject(1000), nullptr);
  // Deleting a stock brush reports success, yet the brush still fills afterwards.
  EXPECT_TRUE(DeleteObject(GetStockObject(WHITE_BRUSH)));  // stock objects survive
  EXPECT_EQ(FillRect(live, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))), 1);
  EXPECT_EQ(s.At(0, 0), (base::Bgra{255, 255, 255, 255}));
  // A selected font that is deleted falls back to the default one.
  HFONT font = CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Tahoma");
  HGDIOBJ old = SelectObject(live, font);
  DeleteObject(font);
  SIZE size;
  // Text can still be measured after the selected font is deleted, with a non-zero width.
  EXPECT_TRUE(GetTextExtentPoint32(live, "abc", 3, &size));
  EXPECT_GT(size.cx, 0);
  SelectObject(live, old);
  gdi::ReleaseSurfaceDC(live);
  // A null surface, a negative size and a 100000 x 100000 bitmap each give nullptr.
  EXPECT_EQ(gdi::CreateSurfaceDC(nullptr, POINT{}, gdi::Region()), nullptr);
  EXPECT_EQ(gdi::CreateBitmap32(-1, 5), nullptr);
  EXPECT_EQ(gdi::CreateBitmap32(100000, 100000), nullptr);
}

TEST(Handles, ExtremeCoordinatesAreSafe) {
  const base::Bgra untouched{1, 2, 3, 4};
  const base::Bgra brush_colour{9, 9, 9, 255};
  base::Surface32 s(16, 16);
  s.Fill(untouched);
  auto count_of = [&s](base::Bgra c) {
    int n = 0;
    for (int y = 0; y < s.height(); ++y)
      for (int x = 0; x < s.width(); ++x) n += s.At(x, y) == c;
    return n;
  };
  // dc puts logical (0, 0) at the far ends of the int range from the surface. plain has a base
  // clip spanning every int, so only the 16 x 16 surface itself limits it.
  HDC dc = gdi::CreateSurfaceDC(&s, POINT{INT_MAX, INT_MIN}, gdi::Region(RECT{0, 0, 16, 16}));
  HDC plain = gdi::CreateSurfaceDC(&s, POINT{}, gdi::Region(RECT{INT_MIN, INT_MIN, INT_MAX, INT_MAX}));
  ASSERT_NE(dc, nullptr);
  ASSERT_NE(plain, nullptr);
  HBRUSH brush = CreateSolidBrush(RGB(9, 9, 9));
  const RECT extremes[] = {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {INT_MAX, INT_MAX, INT_MIN, INT_MIN},
                           {INT_MAX - 1, 0, INT_MAX, 1}, {0, 0, 0, 0}};

  // A DC whose origin lies far right of and above the surface: the reversed, the far right and
  // the empty rectangle draw nothing. The reversed one, ordered, spans every coordinate, so only
  // the other two are surely invisible there.
  for (const RECT& r : {extremes[1], extremes[2], extremes[3]}) {
    if (r.left <= r.right) {
      EXPECT_FALSE(RectVisible(dc, &r)) << r.left << "," << r.top;
    }
    EXPECT_EQ(GetPixel(dc, r.left, r.top), CLR_INVALID);
    FillRect(dc, &r, brush);
    EXPECT_TRUE(ExtTextOut(dc, r.left, r.top, ETO_OPAQUE, &r, "x", 1, nullptr));
  }
  // None of those calls may reach the surface, so all 256 pixels keep the untouched colour.
  EXPECT_EQ(count_of(untouched), 256);

  // At the surface's own origin only the rectangle spanning every int covers it; the reversed
  // one, the one far right and the empty one cover nothing.
  struct Case {
    RECT rect;
    int filled;
  };
  const Case cases[] = {{extremes[0], 256}, {extremes[1], 0}, {extremes[2], 0}, {extremes[3], 0}};
  for (const Case& c : cases) {
    s.Fill(untouched);
    EXPECT_TRUE(FillRect(plain, &c.rect, brush));
    EXPECT_EQ(count_of(brush_colour), c.filled) << c.rect.left << "," << c.rect.top;
    // FillRect leaves a reversed rectangle empty; RectVisible asks about the area it names.
    const bool reversed = c.rect.left > c.rect.right;
    EXPECT_EQ(RectVisible(plain, &c.rect) != FALSE, c.filled > 0 || reversed) << c.rect.left;
    // The untouched BGRA {1,2,3,4} reads back as RGB(3, 2, 1), since GetPixel reports the colour
    // without alpha.
    EXPECT_EQ(GetPixel(plain, 15, 15), c.filled ? RGB(9, 9, 9) : RGB(3, 2, 1));
  }
  EXPECT_EQ(GetPixel(plain, INT_MIN, INT_MAX), CLR_INVALID);

  // Origins pushed to the ends of the range and beyond: whatever lands, nothing crashes and
  // every query still answers within its documented values.
  for (HDC d : {dc, plain}) {
    // The origin setters are expected to return TRUE even when the sum would go past the int
    // range.
    EXPECT_TRUE(SetViewportOrgEx(d, INT_MAX, INT_MAX, nullptr));
    EXPECT_TRUE(OffsetViewportOrgEx(d, INT_MAX, INT_MAX, nullptr));
    EXPECT_TRUE(SetWindowOrgEx(d, INT_MIN, INT_MIN, nullptr));
    for (const RECT& r : extremes) {
      const COLORREF pixel = GetPixel(d, r.left, r.top);
      // A valid colour fits in 24 bits, so anything larger must be CLR_INVALID.
      EXPECT_TRUE(pixel == CLR_INVALID || pixel <= 0xFFFFFF);
      FillRect(d, &r, brush);
      FrameRect(d, &r, brush);
      DrawFocusRect(d, &r);
      InvertRect(d, &r);
      IntersectClipRect(d, r.left, r.top, r.right, r.bottom);
      ExcludeClipRect(d, r.left, r.top, r.right, r.bottom);
      RectVisible(d, &r);
      RoundRect(d, r.left, r.top, r.right, r.bottom, INT_MAX, INT_MIN);
      Rectangle(d, r.left, r.top, r.right, r.bottom);
      MoveToEx(d, r.left, r.top, nullptr);
      LineTo(d, r.right, r.bottom);
      PatBlt(d, r.left, r.top, r.right, r.bottom, PATCOPY);
      BitBlt(d, r.left, r.top, r.right, r.bottom, plain, r.right, r.left, SRCCOPY);
      StretchBlt(d, r.left, r.top, r.right, r.bottom, plain, r.right, r.left, r.left, r.bottom, SRCCOPY);
      RECT text = r;
      DrawText(d, "Жук & жаба", -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
      EXPECT_GE(DrawText(d, "Жук жаба", -1, &text, DT_WORDBREAK | DT_RIGHT | DT_CALCRECT), 0);
      ExtTextOut(d, r.left, r.top, ETO_OPAQUE | ETO_CLIPPED, &r, "x", 1, nullptr);
      TextOut(d, r.right, r.bottom, "x", 1);
      SetPixel(d, r.left, r.top, 0);
      GetPixel(d, r.right, r.bottom);
      OffsetClipRgn(d, INT_MAX, INT_MIN);
      SelectClipRgn(d, nullptr);
    }
  }
  HRGN rgn = CreateRectRgn(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  ASSERT_NE(rgn, nullptr);
  // Shifting by INT_MAX and then by INT_MIN must leave a region whose box is still ordered.
  OffsetRgn(rgn, INT_MAX, INT_MAX);
  OffsetRgn(rgn, INT_MIN, INT_MIN);
  RECT box{};
  const int kind = GetRgnBox(rgn, &box);
  EXPECT_NE(kind, ERROR);
  EXPECT_LE(box.left, box.right);  // still a well-formed region, whatever it was cut to
  EXPECT_LE(box.top, box.bottom);
  FillRgn(plain, rgn, brush);
  DeleteObject(rgn);
  DeleteObject(brush);
  gdi::ReleaseSurfaceDC(dc);
  gdi::ReleaseSurfaceDC(plain);
}

TEST(Handles, ObjectsLeftAliveAtExitAreHarmless) {
  // Deliberately never freed: the process must still end cleanly with them alive.
  HDC dc = CreateCompatibleDC(nullptr);
  // Neither the bitmap nor the font is ever deleted, and the DC is never released.
  SelectObject(dc, gdi::CreateBitmap32(4, 4));
  SelectObject(dc, CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Tahoma"));
  SIZE size;
  EXPECT_TRUE(GetTextExtentPoint32(dc, "Жук", -1, &size));
}

TEST(Handles, NothingLeaksThroughTheTable) {
  // The count of live handles before the block must be restored once the DC and the bitmap are
  // created, selected, deselected and deleted.
  const std::size_t before = gdi::LiveObjectCount();
  {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bm = CreateCompatibleBitmap(dc, 4, 4);
    HGDIOBJ old = SelectObject(dc, bm);
    SelectObject(dc, old);
    DeleteObject(bm);
    DeleteDC(dc);
  }
  EXPECT_EQ(gdi::LiveObjectCount(), before);
}

}  // namespace
