// The pieces the artwork is assembled from: key colour and grey masks, the shelf layout of the
// master bitmap, and the BMP the master is stored as.
#include <gtest/gtest.h>

#include <vector>

#include "platform/base/error.h"
#include "tools/skinart/art_primitives.h"
#include "tools/skinart/atlas.h"
#include "tools/skinart/bmp_writer.h"

namespace skinart {
namespace {

constexpr base::Bgra kKey{255, 0, 255, 255};
constexpr base::Bgra kWhite{255, 255, 255, 255};

base::Bgra Grey(std::uint8_t v) { return {v, v, v, 255}; }

// Four pixels: transparent outside the shape, transparent inside, half-covered, opaque.
struct FlattenCase {
  Keying keying;
  bool masked;
  std::vector<base::Bgra> picture;
  std::vector<base::Bgra> mask;  // empty when unmasked
};

class Flatten : public testing::TestWithParam<FlattenCase> {};

TEST_P(Flatten, TurnsCoverageIntoKeyColourAndGreyMask) {
  const FlattenCase& c = GetParam();
  base::Surface32 art(4, 1), shape(4, 1);
  art.Set(0, 0, {0, 0, 0, 0});
  art.Set(1, 0, {0, 0, 0, 0});
  art.Set(2, 0, {10, 20, 30, 128});
  art.Set(3, 0, {40, 50, 60, 255});
  shape.Set(0, 0, {0, 0, 0, 0});
  for (int x = 1; x < 4; ++x) shape.Set(x, 0, {0, 0, 0, 255});
  base::Surface32 master(6, 3);
  master.Fill(kKey);
  FlattenInto(master, {1, 1}, art, &shape, {c.keying, c.masked, Rgb{100, 100, 100}});
  for (int x = 0; x < 4; ++x) {
    EXPECT_EQ(master.At(1 + x, 1), c.picture[std::size_t(x)]) << "picture " << x;
    if (c.masked) {
      EXPECT_EQ(master.At(1 + x, 2), c.mask[std::size_t(x)]) << "mask " << x;
    }
  }
  EXPECT_EQ(master.At(0, 1), kKey);  // nothing written outside the element
  EXPECT_EQ(master.At(5, 1), kKey);
}

INSTANTIATE_TEST_SUITE_P(
    Elements, Flatten,
    testing::Values(
        // A masked frame: outside shows the parent (key), inside leaves the background exactly
        // (white under a full mask), partial pixels keep their colour with a grey mask.
        FlattenCase{Keying::kFrame, true, {kKey, kWhite, {10, 20, 30, 255}, {40, 50, 60, 255}},
                    {Grey(255), Grey(255), Grey(127), Grey(0)}},
        // A masked glyph is transparent wherever nothing is drawn.
        FlattenCase{Keying::kGlyph, true, {kKey, kKey, {10, 20, 30, 255}, {40, 50, 60, 255}},
                    {Grey(255), Grey(255), Grey(127), Grey(0)}},
        // An unmasked frame composes inside pixels over the matte; outside stays the key.
        FlattenCase{Keying::kFrame, false, {kKey, Grey(100), {55, 60, 65, 255}, {40, 50, 60, 255}}, {}},
        // A texture is opaque everywhere.
        FlattenCase{Keying::kOpaque, false, {Grey(100), Grey(100), {55, 60, 65, 255}, {40, 50, 60, 255}}, {}}));

TEST(Flatten, NeverWritesTheKeyColourForAVisiblePixel) {
  base::Surface32 art(1, 1);
  art.Set(0, 0, {255, 0, 255, 255});  // drawn in exactly the key colour
  base::Surface32 master(1, 2);
  FlattenInto(master, {0, 0}, art, nullptr, {Keying::kGlyph, true, {}});
  EXPECT_NE(master.At(0, 0), kKey);
  EXPECT_EQ(master.At(0, 1), Grey(0));
}

TEST(Atlas, PlacesBlocksWithoutOverlapInsideTheRow) {
  Atlas atlas(64);
  std::vector<RECT> placed;
  const int sizes[][2] = {{20, 10}, {30, 12}, {20, 5}, {60, 3}, {8, 8}, {8, 30}};
  for (const auto& s : sizes) placed.push_back(atlas.Place(s[0], s[1]));
  for (std::size_t i = 0; i < placed.size(); ++i) {
    EXPECT_EQ(placed[i].Width(), sizes[i][0]);
    EXPECT_LE(placed[i].right, atlas.width());
    EXPECT_LE(placed[i].bottom, atlas.height());
    for (std::size_t j = 0; j < i; ++j) {
      const bool apart = placed[i].left >= placed[j].right + 1 || placed[j].left >= placed[i].right + 1 ||
                         placed[i].top >= placed[j].bottom + 1 || placed[j].top >= placed[i].bottom + 1;
      EXPECT_TRUE(apart) << i << " touches " << j;
    }
  }
  EXPECT_THROW(atlas.Place(64, 1), base::Error);
  EXPECT_THROW(atlas.Place(0, 1), base::Error);
}

TEST(Bmp, WritesBottomUpRowsPaddedToFourBytes) {
  base::Surface32 s(2, 2);
  s.Set(0, 0, {1, 2, 3, 255});
  s.Set(1, 0, {4, 5, 6, 255});
  s.Set(0, 1, {7, 8, 9, 255});
  s.Set(1, 1, {10, 11, 12, 0});
  const std::vector<std::uint8_t> bmp = WriteBmp24(s);
  ASSERT_EQ(bmp.size(), 54u + 2 * 8);
  EXPECT_EQ(bmp[10], 54);  // pixel data offset
  const std::vector<std::uint8_t> rows(bmp.begin() + 54, bmp.end());
  EXPECT_EQ(rows, (std::vector<std::uint8_t>{7, 8, 9, 10, 11, 12, 0, 0, 1, 2, 3, 4, 5, 6, 0, 0}));
}

}  // namespace
}  // namespace skinart
