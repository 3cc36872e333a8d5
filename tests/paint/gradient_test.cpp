#include <gtest/gtest.h>

#include <cmath>

#include "platform/base/error.h"
#include "skin/paint/gradient.h"
#include "skin/paint/pixel.h"

namespace {

using base::Bgra;
using base::Surface32;
using namespace paint;

struct Point {
  std::uint32_t color;
  int percent;
  int mode;
};

std::vector<Point> Points(std::string_view text) {
  std::vector<Point> out;
  for (const auto& p : PrepareGradArray(text)) out.push_back({p.Color, p.Percent, p.Mode});
  return out;
}

bool operator==(const Point& a, const Point& b) {
  return a.color == b.color && a.percent == b.percent && a.mode == b.mode;
}
std::ostream& operator<<(std::ostream& os, const Point& p) {
  return os << "{" << std::hex << p.color << std::dec << ", " << p.percent << "%, mode " << p.mode << "}";
}

TEST(PrepareGradArray, BothLayoutsAndTheirEdges) {
  struct Case {
    const char* text;
    std::vector<Point> want;
  } cases[] = {
      {"N/A", {}},
      {"1;2;", {}},
      {"16777215;15922162;51;0;0;15922162;14870242;46;0;0;14870242;14870242;0;0;0",
       {{0xFFFFFFFF, 0, 0}, {0xFFF2F3F2, 51, 0}, {0xFFE2E6E2, 100, 0}}},
      {"9817827;1917539;99;0;0;1917539;1917539;0;0;0", {{0xFF95CEE3, 0, 0}, {0xFF1D4263, 100, 0}}},
      // One point: placed at 100 %, no segment.
      {"255;0;50;0;0", {{0xFF0000FF, 100, 0}}},
      // Shares past 100 put later points at 100; negative shares count as 0; bit 4 is cleared.
      {"1;0;80;17;0;2;0;80;0;0;3;0;-5;0;0;4;0;0;0;0",
       {{0xFF000001, 0, 1}, {0xFF000002, 80, 0}, {0xFF000003, 100, 0}, {0xFF000004, 100, 0}}},
      // Runs of delimiters count as one.
      {"1;;0;;;50;0;0;2;0;0;0;0", {{0xFF000001, 0, 0}, {0xFF000002, 100, 0}}},
      // Four-corner direction is lengthened to 5 points.
      {"1;0;50;2;0;2;0;0;0;0",
       {{0xFF000001, 0, 2}, {0xFF000002, 50, 0}, {0xFF000002, 50, 0}, {0xFF000002, 50, 0}, {0xFF000002, 100, 0}}},
      // Letter layout: colour, position, mode; alpha as written; bit 4 anywhere sets bit 5 on point 0.
      {"255;0;1;65280;140;16;B", {{255, 0, 1 | 32}, {65280, 100, 16}}},
      {"255;10;0;65280;60;0;C", {{255, 10, 0}, {65280, 100, 0}}},  // C claims 3, only 2 are there
      {"255;10;0;65280;60;0;z", {{255, 10, 0}, {65280, 100, 0}}},  // 'z' claims 58
      {"255;10;0;65280;60;0;A", {{255, 100, 0}}},
      {"255;10;0;65280;60;0;!", {}},  // neither "0" nor a letter
  };
  for (const Case& c : cases) EXPECT_EQ(Points(c.text), c.want) << c.text;
}

TEST(PrepareGradArray, ABadFieldIsAConversionError) {
  try {
    PrepareGradArray("16777215;abc;51;0;0;1;2;3;4;0");
    ADD_FAILURE() << "no error";
  } catch (const base::Error& e) {
    EXPECT_STREQ(e.what(), "'abc' is not a valid integer value");
  }
  EXPECT_THROW(PrepareGradArray("99999999999;0;0;0;0"), base::Error);
  EXPECT_THROW(PrepareGradArray("1;2;x;B"), base::Error);
  EXPECT_EQ(Points("$FF;0;0;0;0"), (std::vector<Point>{{0xFF0000FF, 100, 0}}));
}

constexpr Bgra kGuard{1, 2, 3, 4};

Surface32 Guarded(int w, int h) {
  Surface32 s(w, h);
  s.Fill(kGuard);
  return s;
}

TEST(PaintGrad, VerticalWhiteToBlackOver101Rows) {
  Surface32 s = Guarded(3, 103);
  PaintGrad(s, {0, 1, 3, 102}, PrepareGradArray("16777215;0;100;0;0;0;0;0;0;0"));
  EXPECT_EQ(s.At(0, 0), kGuard);
  EXPECT_EQ(s.At(0, 102), kGuard);
  for (int k = 0; k <= 100; ++k) {
    auto grey = std::uint8_t(std::nearbyint(255 - 2.55 * k));
    // At the exact halves (229.5, 127.5, 25.5) the single-precision accumulator has drifted
    // just below the half.
    if (k == 10 || k == 50 || k == 90) --grey;
    EXPECT_EQ(s.At(2, 1 + k), (Bgra{grey, grey, grey, 255})) << "row " << k;
  }
  EXPECT_EQ(s.At(1, 101), (Bgra{0, 0, 0, 255}));
}

TEST(PaintGrad, SpansThePartOfTheRectangleInsideThePicture) {
  Surface32 s = Guarded(2, 101);
  PaintGrad(s, {0, 0, 2, 300}, PrepareGradArray("16777215;0;100;0;0;0;0;0;0;0"));
  EXPECT_EQ(s.At(0, 0), (Bgra{255, 255, 255, 255}));
  EXPECT_EQ(s.At(1, 100), (Bgra{0, 0, 0, 255}));
  EXPECT_EQ(s.At(1, 1), (Bgra{252, 252, 252, 255}));  // 255 - 2.55, rounded
}

TEST(PaintGrad, VerticalSegmentsShareARowAndStayInsideTheRectangle) {
  // Red to green to blue, the middle point at 50 %, in rows 2..11 of a taller picture.
  Surface32 s = Guarded(2, 20);
  const auto grad = PrepareGradArray("255;0;50;0;0;65280;0;50;0;0;16711680;0;0;0;0");
  PaintGrad(s, {0, 2, 2, 12}, grad);
  EXPECT_EQ(s.At(0, 2), (Bgra{0, 0, 255, 255}));
  EXPECT_EQ(s.At(0, 7), (Bgra{0, 255, 0, 255}));  // row 2 + 10 * 50 / 100: the later segment's first colour
  EXPECT_EQ(s.At(0, 11), (Bgra{255, 0, 0, 255}));
  EXPECT_EQ(s.At(0, 12), kGuard);
  EXPECT_EQ(s.At(0, 1), kGuard);
  // A share of 100 on a non-last segment does not paint the row below the rectangle.
  Surface32 t = Guarded(1, 10);
  PaintGrad(t, {0, 0, 1, 5}, PrepareGradArray("255;0;100;0;0;65280;0;0;0;0;255;0;0;0;0"));
  EXPECT_EQ(t.At(0, 5), kGuard);
}

TEST(PaintGrad, HorizontalRowsAreEqualAndEndInsideTheRectangle) {
  Surface32 s = Guarded(12, 4);
  PaintGrad(s, {1, 1, 9, 3}, PrepareGradArray("0;0;100;1;0;16777215;0;0;0;0"));
  for (int x = 1; x < 9; ++x) EXPECT_EQ(s.At(x, 1), s.At(x, 2)) << x;
  EXPECT_EQ(s.At(1, 1), (Bgra{0, 0, 0, 255}));
  EXPECT_EQ(s.At(8, 1), (Bgra{255, 255, 255, 255}));
  EXPECT_EQ(s.At(9, 1), kGuard);  // column Right is outside
  EXPECT_EQ(s.At(0, 1), kGuard);
  EXPECT_EQ(s.At(4, 0), kGuard);
  EXPECT_EQ(s.At(4, 3), kGuard);
}

TEST(PaintGrad, PositionsOutOfOrderStayInsideTheRectangle) {
  // The letter layout takes positions as written: 50 %, then 10 %, then 100 %.
  const auto grad = PrepareGradArray("255;50;1;65280;10;0;16711680;100;0;C");
  Surface32 s = Guarded(14, 3);
  PaintGrad(s, {2, 0, 12, 2}, grad);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 14; ++x)
      if (x < 2 || x >= 12 || y == 2) {
        EXPECT_EQ(s.At(x, y), kGuard) << x << "," << y;
      }
  EXPECT_EQ(s.At(11, 0), (Bgra{255, 0, 0, 255}));
  Surface32 v = Guarded(3, 14);
  const auto vertical = PrepareGradArray("255;50;0;65280;10;0;16711680;100;0;C");
  PaintGrad(v, {0, 2, 2, 12}, vertical);
  for (int y = 0; y < 14; ++y)
    if (y < 2 || y >= 12) {
      EXPECT_EQ(v.At(0, y), kGuard) << y;
    }
}

TEST(PaintGrad, NothingForEmptyArraysRectanglesAndSinglePoints) {
  Surface32 s = Guarded(4, 4);
  PaintGrad(s, {0, 0, 4, 4}, {});
  PaintGrad(s, {3, 0, 1, 4}, PrepareGradArray("0;0;100;0;0;255;0;0;0;0"));
  PaintGrad(s, {0, 0, 4, 4}, PrepareGradArray("255;0;50;0;0"));
  PaintGrad(s, {0, 0, 4, 4}, PrepareGradArray("255;0;50;3;0;0;0;0;0;0"));  // direction 3
  PaintGrad(s, {0, 0, 4, 4}, PrepareGradArray("255;0;2;65280;100;0;B"));    // four-corner, 2 points
  for (auto p : s.pixels()) EXPECT_EQ(p, kGuard);
}

TEST(PaintGrad, FourCornerUsesTheCornerAndCentreColours) {
  Surface32 s = Guarded(21, 21);
  // Point 0 top-left red, 1 centre grey, 2 top-right green, 3 bottom-right blue, 4 bottom-left white.
  const auto grad = PrepareGradArray(
      "255;0;0;2;0;8421504;0;0;0;0;65280;0;0;0;0;16711680;0;0;0;0;16777215;0;0;0;0");
  ASSERT_EQ(grad.size(), 5u);
  PaintGrad(s, {0, 0, 21, 21}, grad);
  for (auto p : s.pixels()) EXPECT_EQ(p.a, 255);
  EXPECT_GT(s.At(0, 0).r, 200);
  EXPECT_GT(s.At(20, 0).g, 200);
  EXPECT_GT(s.At(20, 20).b, 200);
  EXPECT_NEAR(s.At(10, 10).r, 128, 12);
}

TEST(PaintGradTxt, MixesTheTiledTextureAndWritesAlpha) {
  Surface32 texture(2, 2);
  texture.Set(0, 0, Bgra{0, 0, 0, 0});
  texture.Set(1, 0, Bgra{255, 255, 255, 0});
  texture.Set(0, 1, Bgra{255, 255, 255, 0});
  texture.Set(1, 1, Bgra{0, 0, 0, 0});
  const auto grad = PrepareGradArray("8421504;0;100;0;0;8421504;0;0;0;0");  // flat grey 128
  Surface32 s = Guarded(6, 6);
  PaintGradTxt(s, {0, 0, 5, 5}, grad, 200, 128, {0, 0, 0, 0}, texture);
  // (128 * t + 128 * 128) >> 8: 64 on black texels, 191 on white ones, in a checkerboard.
  EXPECT_EQ(s.At(0, 0), (Bgra{64, 64, 64, 200}));
  EXPECT_EQ(s.At(1, 0), (Bgra{191, 191, 191, 200}));
  EXPECT_EQ(s.At(3, 4), (Bgra{191, 191, 191, 200}));
  EXPECT_EQ(s.At(4, 4), (Bgra{64, 64, 64, 200}));
  EXPECT_EQ(s.At(5, 5), kGuard);
}

TEST(PaintGradTxt, HorizontalBandsFollowTheTexturePeriod) {
  // Texture of 1 x 3 rows: 0, 255, 0. Every destination row must show its own texture row.
  Surface32 texture(1, 3);
  texture.Set(0, 1, Bgra{255, 255, 255, 0});
  const auto grad = PrepareGradArray("0;0;100;1;0;0;0;0;0;0");  // horizontal, black to black
  Surface32 s = Guarded(4, 10);
  PaintGradTxt(s, {0, 0, 4, 10}, grad, 255, 255, {0, 0, 1, 3}, texture);
  for (int y = 0; y < 10; ++y) {
    const std::uint8_t want = y % 3 == 1 ? 254 : 0;  // (255 * 255) >> 8
    EXPECT_EQ(s.At(2, y), (Bgra{want, want, want, 255})) << y;
  }
}

TEST(PaintGradTxt, DegenerateTilesAndOneRowBandsTerminate) {
  const auto grad = PrepareGradArray("0;0;100;1;0;255;0;0;0;0");
  Surface32 texture(3, 1);
  Surface32 s = Guarded(5, 5);
  PaintGradTxt(s, {0, 0, 5, 5}, grad, 255, 10, {3, 0, 6, 1}, texture);  // tile cut to width 0
  PaintGradTxt(s, {0, 0, 5, 5}, grad, 255, 10, {5, 5, 9, 9}, texture);  // tile outside the texture
  for (auto p : s.pixels()) EXPECT_EQ(p, kGuard);
  PaintGradTxt(s, {0, 0, 5, 5}, grad, 255, 10, {0, 0, 3, 1}, texture);  // one-row tile: bands of 1
  EXPECT_EQ(s.At(4, 4), s.At(4, 0));
  Surface32 none;
  PaintGradTxt(s, {0, 0, 5, 5}, grad, 255, 10, {}, none);
}

TEST(PaintGradTxt, HorizontalRowTopKeepsTheGradientRowsAlpha) {
  // Row Top is the computed gradient row; it is mixed with its texture row but keeps its own
  // alpha. The other rows take the alpha argument; copies of the first band repeat row Top.
  Surface32 texture(1, 3);
  texture.Set(0, 1, Bgra{255, 255, 255, 0});
  const auto grad = PrepareGradArray("0;0;100;1;0;0;0;0;0;0");
  Surface32 s = Guarded(4, 7);
  PaintGradTxt(s, {0, 0, 4, 7}, grad, 77, 255, {0, 0, 1, 3}, texture);
  for (int y = 0; y < 7; ++y) {
    const std::uint8_t colour = y % 3 == 1 ? 254 : 0;
    const std::uint8_t alpha = y % 3 == 0 ? 255 : 77;
    EXPECT_EQ(s.At(1, y), (Bgra{colour, colour, colour, alpha})) << y;
  }
}

TEST(PaintGrad, SmoothSegmentStartsOneRowEarly) {
  // Black to white with bit 4 on the second point: a linear gradient laid over rows -1 .. 4 with
  // row -1 left out, so row 0 is already one step in: (i + 1.5) / 6 of the way.
  TsGradArray grad(2);
  grad[0] = TsGradPoint{0, 0, 0xFF000000u, 0};
  grad[1] = TsGradPoint{1, 16, 0xFFFFFFFFu, 100};
  Surface32 s = Guarded(2, 6);
  PaintGrad(s, {0, 0, 2, 5}, grad);
  const std::uint8_t want[] = {64, 106, 149, 191, 234};
  for (int y = 0; y < 5; ++y) EXPECT_EQ(s.At(1, y), (Bgra{want[y], want[y], want[y], 255})) << y;
  EXPECT_EQ(s.At(1, 5), kGuard);
  // The same points without bit 4 start at black.
  grad[1].Mode = 0;
  PaintGrad(s, {0, 0, 2, 5}, grad);
  EXPECT_EQ(s.At(1, 0), (Bgra{0, 0, 0, 255}));
}

TEST(PaintGrad, SmoothHorizontalSegmentReachesTheRightEdge) {
  TsGradArray grad(2);
  grad[0] = TsGradPoint{0, 1 | 16, 0xFF000000u, 0};
  grad[1] = TsGradPoint{1, 0, 0xFFFFFFFFu, 100};
  Surface32 s = Guarded(6, 2);
  PaintGrad(s, {0, 0, 5, 2}, grad);
  const std::uint8_t want[] = {64, 106, 149, 191, 234};
  for (int x = 0; x < 5; ++x) {
    EXPECT_EQ(s.At(x, 0), (Bgra{want[x], want[x], want[x], 255})) << x;
    EXPECT_EQ(s.At(x, 1), s.At(x, 0)) << x;
  }
  EXPECT_EQ(s.At(5, 0), kGuard);
}

}  // namespace
