// Texture fill modes: what each paints and the area it leaves to the caller.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "skin/paint/texture_fill.h"
#include "tests/paint/mask_fixture.h"

namespace paint {
namespace {

using namespace skindata;
using paint_test::Filled;
using paint_test::kKey;
using paint_test::kSentinel;
using paint_test::Named;
using paint_test::NamedFrames;

// A 3 x 2 tile at (2, 1) of a named picture, so a painted pixel tells which tile pixel it is.
struct TileFixture {
  base::Surface32 image = NamedFrames(8, 6, 1);
  TsMaskData mask;
  TileFixture() {
    mask.R = RECT{2, 1, 5, 3};
    mask.ImageCount = 1;
    mask.Width = 3;
    mask.Height = 2;
    mask.ImgType = itisaTexture;
  }
  base::Bgra Tile(int tx, int ty) const { return Named(2 + tx, 1 + ty); }
};

struct ModeCase {
  const char* name;
  int mode;
  RECT left;
  // The tile pixel expected at (x, y) of the 10 x 9 area, or nothing for "not painted".
  std::function<std::optional<std::pair<int, int>>(int x, int y)> expect;
};

using Where = std::optional<std::pair<int, int>>;

const ModeCase kModes[] = {
    {"tiled", fmTiled, kNoAreaLeft, [](int x, int y) -> Where { return std::pair{x % 3, y % 2}; }},
    {"stretched", fmStretched, kNoAreaLeft, [](int x, int y) -> Where { return std::pair{x * 3 / 10, y * 2 / 9}; }},
    {"tiled along the top", fmTiledHorz, RECT{0, 2, 10, 9},
     [](int x, int y) -> Where { return y < 2 ? Where(std::pair{x % 3, y}) : std::nullopt; }},
    {"tiled down the left", fmTiledVert, RECT{3, 0, 10, 9},
     [](int x, int y) -> Where { return x < 3 ? Where(std::pair{x, y % 2}) : std::nullopt; }},
    {"stretched across the top", fmStretchHorzTop, RECT{0, 2, 10, 9},
     [](int x, int y) -> Where { return y < 2 ? Where(std::pair{x * 3 / 10, y}) : std::nullopt; }},
    {"stretched down the left", fmStretchVertLeft, RECT{3, 0, 10, 9},
     [](int x, int y) -> Where { return x < 3 ? Where(std::pair{x, y * 2 / 9}) : std::nullopt; }},
    {"tiled along the bottom", fmTileHorBtm, RECT{0, 0, 10, 7},
     [](int x, int y) -> Where { return y >= 7 ? Where(std::pair{x % 3, y - 7}) : std::nullopt; }},
    {"tiled down the right", fmTileVertRight, RECT{0, 0, 7, 9},
     [](int x, int y) -> Where { return x >= 7 ? Where(std::pair{x - 7, y % 2}) : std::nullopt; }},
    {"stretched across the bottom", fmStretchHorBtm, RECT{0, 0, 10, 7},
     [](int x, int y) -> Where { return y >= 7 ? Where(std::pair{x * 3 / 10, y - 7}) : std::nullopt; }},
    {"stretched down the right", fmStretchVertRight, RECT{0, 0, 7, 9},
     [](int x, int y) -> Where { return x >= 7 ? Where(std::pair{x - 7, y * 2 / 9}) : std::nullopt; }},
    {"whole tiles downward", fmDisTiled, kNoAreaLeft,
     [](int x, int y) -> Where { return y < 8 ? Where(std::pair{x % 3, y % 2}) : std::nullopt; }},
    {"rows stretched across", fmStretchHorz, RECT{},
     [](int x, int y) -> Where { return std::pair{x * 3 / 10, y % 2}; }},
    {"columns stretched down", fmStretchVert, RECT{},
     [](int x, int y) -> Where { return std::pair{x % 3, y * 2 / 9}; }},
    // Anchored at the bottom-right: column 9 is the tile's last, row 8 the tile's last.
    {"from the bottom right", fmFromBottomToTop, RECT{},
     [](int x, int y) -> Where { return std::pair{(x + 2) % 3, (y + 1) % 2}; }},
    {"reserved: as down the right", fmReserved1, RECT{0, 0, 7, 9},
     [](int x, int y) -> Where { return x >= 7 ? Where(std::pair{x - 7, y % 2}) : std::nullopt; }},
};

class FillMode : public testing::TestWithParam<ModeCase> {};

TEST_P(FillMode, PaintsItsPartAndReturnsTheRest) {
  const ModeCase& c = GetParam();
  const TileFixture f;
  // The area sits at (1, 1) of a bigger picture: nothing outside it may change.
  base::Surface32 bmp = Filled(12, 11, kSentinel);
  RECT area{1, 1, 11, 10};
  TileBitmap(bmp, area, f.image, f.mask, c.mode);
  const RECT want_left = c.left == kNoAreaLeft || c.left == RECT{}
                             ? c.left
                             : RECT{c.left.left + 1, c.left.top + 1, c.left.right + 1, c.left.bottom + 1};
  EXPECT_EQ(area, want_left) << c.name;
  for (int y = 0; y < 11; ++y)
    for (int x = 0; x < 12; ++x) {
      const bool inside = x >= 1 && y >= 1 && x < 11 && y < 10;
      const Where w = inside ? c.expect(x - 1, y - 1) : std::nullopt;
      const base::Bgra want = w ? f.Tile(w->first, w->second) : kSentinel;
      ASSERT_EQ(bmp.At(x, y), want) << c.name << " at " << x - 1 << "," << y - 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, FillMode, testing::ValuesIn(kModes), [](const auto& info) {
  std::string n = info.param.name;
  for (char& ch : n)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return n;
});

TEST(FillMode, ARowOfTilesLeavesTheRestForTheCaller) {
  // The caller fills what is handed back with a colour and the row stays as drawn.
  const TileFixture f;
  base::Surface32 bmp = Filled(6, 5, kSentinel);
  RECT area{0, 0, 6, 5};
  TileBitmap(bmp, area, f.image, f.mask, fmTiledHorz);
  const base::Bgra colour{9, 9, 9, 255};
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x) bmp.Set(x, y, colour);
  EXPECT_EQ(bmp.At(4, 1), f.Tile(1, 1));
  EXPECT_EQ(bmp.At(4, 2), colour);
}

// The last row of fmStretchHorz (column of fmStretchVert) is as high (wide) as the tile: with
// two rows (columns) of a four-pixel tile left it shows the tile's first two, unsqueezed, and
// nothing past the area is painted.
TEST(FillMode, LastStretchedRowOrColumnKeepsTheTileSize) {
  struct Case {
    const char* name;
    int mode;
    RECT tile;  // 3 x 4 for rows, 4 x 2 for columns
    bool rows;
  } cases[] = {{"rows", fmStretchHorz, RECT{2, 0, 5, 4}, true}, {"columns", fmStretchVert, RECT{2, 1, 6, 3}, false}};
  for (const Case& c : cases) {
    TileFixture f;
    f.mask.R = c.tile;
    const int tw = c.tile.right - c.tile.left, th = c.tile.bottom - c.tile.top;
    base::Surface32 bmp = Filled(12, 9, kSentinel);
    RECT area{1, 1, 11, 7};  // 10 x 6
    TileBitmap(bmp, area, f.image, f.mask, c.mode);
    EXPECT_EQ(area, RECT{}) << c.name;
    for (int y = 0; y < 9; ++y)
      for (int x = 0; x < 12; ++x) {
        const bool inside = x >= 1 && y >= 1 && x < 11 && y < 7;
        const int ax = x - 1, ay = y - 1;
        const int tx = c.rows ? ax * tw / 10 : ax % tw, ty = c.rows ? ay % th : ay * th / 6;
        const base::Bgra want = inside ? Named(c.tile.left + tx, c.tile.top + ty) : kSentinel;
        ASSERT_EQ(bmp.At(x, y), want) << c.name << " at " << ax << "," << ay;
      }
  }
}

TEST(FillMode, TileOfNoSizeOrOutsideItsPictureLeavesTheWholeArea) {
  TileFixture f;
  for (const RECT r : {RECT{2, 1, 2, 3}, RECT{20, 20, 30, 30}}) {
    f.mask.R = r;
    base::Surface32 bmp = Filled(5, 5, kSentinel);
    RECT area{0, 0, 5, 5};
    TileBitmap(bmp, area, f.image, f.mask, fmTiled);
    EXPECT_EQ(area, (RECT{0, 0, 5, 5}));
    for (const base::Bgra& p : bmp.pixels()) EXPECT_EQ(p, kSentinel);
  }
}

TEST(TileMasked, MixesThroughTheMaskAndKeyPixelsShowTheParentOrColour) {
  // A 2 x 1 tile: a key pixel and a grey 100 pixel with mask 128, over destination 200.
  base::Surface32 image(2, 2);
  image.Set(0, 0, kKey);
  image.Set(1, 0, base::Bgra{100, 100, 100, 255});
  image.Set(0, 1, base::Bgra{0, 0, 0, 255});
  image.Set(1, 1, base::Bgra{128, 128, 128, 255});
  TsMaskData mask;
  mask.R = RECT{0, 0, 2, 2};
  mask.Width = 2;
  mask.Height = 1;
  mask.MaskType = 1;
  const base::Surface32 parent = NamedFrames(10, 10, 1);
  const base::Bgra under{200, 200, 200, 255};

  base::Surface32 bmp = Filled(5, 3, under);
  TileMasked(bmp, RECT{0, 0, 5, 3}, MakeCacheInfo(parent, 2, 3), mask, image, fmTiled);
  EXPECT_EQ(bmp.At(0, 0), Named(2, 3));
  EXPECT_EQ(bmp.At(2, 1), Named(4, 4));
  EXPECT_EQ(bmp.At(1, 0), (base::Bgra{150, 150, 150, 255}));
  EXPECT_EQ(bmp.At(3, 2), (base::Bgra{150, 150, 150, 255}));

  TCacheInfo coloured = EmptyCI;
  coloured.FillColor = 0x0000FF;  // red
  bmp = Filled(5, 3, under);
  TileMasked(bmp, RECT{0, 0, 5, 3}, coloured, mask, image, fmDisTiled);
  EXPECT_EQ(bmp.At(4, 2), (base::Bgra{0, 0, 255, 255}));

  bmp = Filled(5, 3, under);
  TileMasked(bmp, RECT{0, 0, 5, 3}, coloured, mask, image, fmStretched);  // not a masked mode
  for (const base::Bgra& p : bmp.pixels()) EXPECT_EQ(p, under);
}

}  // namespace
}  // namespace paint
