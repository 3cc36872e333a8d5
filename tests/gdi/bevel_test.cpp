// The edges and fills controls draw around themselves, pixel by pixel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gdi/bevel.h"

namespace {

// The four colours are all different, so each pixel read back maps to exactly one letter.
constexpr COLORREF kT = RGB(255, 255, 255), kB = RGB(64, 64, 64), kt = RGB(200, 200, 200), kb = RGB(128, 128, 128);

// A 5 x 5 surface, drawn through a DC, read back as letters: T B t b for the four colours
// above, '.' for untouched pixels.
class Edges : public ::testing::Test {
 protected:
  void SetUp() override {
    surface.Resize(5, 5);
    // The DC origin is the surface corner and the base clip covers the whole surface, so logical
    // and surface coordinates coincide.
    dc = gdi::CreateSurfaceDC(&surface, POINT{0, 0}, gdi::Region(RECT{0, 0, 5, 5}));
  }
  void TearDown() override { gdi::ReleaseSurfaceDC(dc); }

  std::vector<std::string> Picture() const {
    std::vector<std::string> rows;
    for (int y = 0; y < surface.height(); ++y) {
      std::string row;
      for (int x = 0; x < surface.width(); ++x) {
        const base::Bgra p = surface.At(x, y);
        const COLORREF c = RGB(p.r, p.g, p.b);
        // Alpha 0 is read as untouched. Any colour other than the four shows as '?', so a stray
        // colour fails the comparison.
        row += p.a == 0 ? '.' : c == kT ? 'T' : c == kB ? 'B' : c == kt ? 't' : c == kb ? 'b' : '?';
      }
      rows.push_back(row);
    }
    return rows;
  }

  base::Surface32 surface;
  HDC dc = nullptr;
};

using Rows = std::vector<std::string>;

TEST_F(Edges, OneRingGivesTheFarCornersToTheBottomRightColour) {
  gdi::FrameEdge(dc, RECT{0, 0, 4, 3}, kT, kB);
  // In the 4 x 3 ring, the top-right (3, 0) and bottom-left (0, 2) corners take the bottom-right
  // colour, and only the top-left edges take T.
  EXPECT_EQ(Picture(), (Rows{"TTTB.", "T..B.", "BBBB.", ".....", "....."}));
}

TEST_F(Edges, BevelDrawsTwoRings) {
  gdi::DrawBevel(dc, RECT{0, 0, 5, 5}, kT, kB, kt, kb);
  // The outer 5 x 5 ring uses T/B and the inner 3 x 3 ring uses t/b. The centre pixel is left
  // untouched.
  EXPECT_EQ(Picture(), (Rows{"TTTTB", "TttbB", "Tt.bB", "TbbbB", "BBBBB"}));
}

TEST_F(Edges, Frame3DStopsWhenTheRectangleRunsOut) {
  RECT r{0, 0, 5, 5};
  gdi::Frame3D(dc, r, kT, kB, 7);
  // Each drawn ring shrinks the rectangle by one pixel per side: {1,1,4,4}, then {2,2,3,3}, then
  // the single pixel (2,2), which takes B. That leaves {3,3,2,2}, which is empty, so drawing stops
  // after three of the seven rings and the caller's rectangle holds that inverted result.
  EXPECT_EQ(Picture(), (Rows{"TTTTB", "TTTBB", "TTBBB", "TBBBB", "BBBBB"}));
  EXPECT_EQ(r, (RECT{3, 3, 2, 2}));  // three rings drawn, then empty
  RECT two{0, 0, 5, 5};
  gdi::Frame3D(dc, two, kT, kB, 2);
  // Two rings leave {2,2,3,3}: two one-pixel steps inward from {0,0,5,5}.
  EXPECT_EQ(two, (RECT{2, 2, 3, 3}));
}

TEST_F(Edges, EmptyRectanglesDrawNothingAndFillsKeepTheBrushColour) {
  gdi::FrameEdge(dc, RECT{2, 2, 2, 5}, kT, kB);
  gdi::DrawBevel(dc, RECT{3, 3, 1, 4}, kT, kB, kt, kb);
  gdi::FillSolid(dc, RECT{1, 1, 1, 4}, kT);
  // Zero-width rectangles and the inverted {3,3,1,4} all draw nothing.
  EXPECT_EQ(Picture(), (Rows{".....", ".....", ".....", ".....", "....."}));
  SetDCBrushColor(dc, RGB(1, 2, 3));
  gdi::FillSolid(dc, RECT{1, 1, 3, 2}, kt);
  // FillSolid puts back the DC brush colour it changed, so the earlier RGB(1, 2, 3) is still the
  // previous value here.
  EXPECT_EQ(SetDCBrushColor(dc, RGB(0, 0, 0)), RGB(1, 2, 3));
  EXPECT_EQ(Picture(), (Rows{".....", ".tt..", ".....", ".....", "....."}));
}

}  // namespace
