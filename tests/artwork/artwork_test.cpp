/*
 * Checks the artwork the program carries. The banner, the background, each type icon and each
 * application icon must decode through the engine to its expected size, with PNGs in 8-bit RGBA
 * and JPEGs starting with a JPEG marker. Icons must be round with soft rims, and the type icons
 * must all differ. Lookups outside the set must give nothing. A fresh run of the catalogue art
 * builder must reproduce the embedded bytes exactly. EveryPicture gives the first test its table,
 * and the other tests call the artwork accessors directly.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/artwork/artwork.h"
#include "platform/codecs/jpeg_decoder.h"
#include "skin/paint/picture_decoders.h"
#include "skin/paint/png_format.h"
#include "tools/catalogueart/artwork_set.h"
#include "tools/catalogueart/icon_drawing.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Turns a borrowed span into an owned vector, so it can be compared with ArtworkSet members and
// stored in a std::set.
Bytes Copy(std::span<const std::uint8_t> bytes) { return {bytes.begin(), bytes.end()}; }

// One expected artwork item: its bytes, whether it is PNG (otherwise JPEG), and the size it must
// decode to.
struct Picture {
  std::string name;
  std::span<const std::uint8_t> bytes;
  bool png;
  int width, height;
};

// Two JPEGs come first, then kTypeIconCount type icons at 91×91, then one square application icon
// for each entry of kAppIconSizes.
std::vector<Picture> EveryPicture() {
  std::vector<Picture> all = {{"banner", artwork::BannerJpeg(), false, 1280, 100},
                              {"background", artwork::BackgroundJpeg(), false, 1280, 900}};
  for (int i = 0; i < artwork::kTypeIconCount; ++i)
    all.push_back({"type icon " + std::to_string(i), artwork::TypeIconPng(i), true, 91, 91});
  for (int size : artwork::kAppIconSizes)
    all.push_back({"application icon " + std::to_string(size), artwork::AppIconPng(size), true, size, size});
  return all;
}

TEST(Artwork, EveryPictureDecodesThroughTheEngineAtItsSize) {
  for (const Picture& p : EveryPicture()) {
    SCOPED_TRACE(p.name);
    ASSERT_FALSE(p.bytes.empty());
    // The decoder is picked by the png flag, so each item goes through its format's own decoder.
    const base::Surface32 picture = p.png ? paint::DecodePng(p.bytes) : codecs::DecodeJpeg(p.bytes);
    EXPECT_EQ(picture.width(), p.width);
    EXPECT_EQ(picture.height(), p.height);
    // DecodePicture picks a decoder from the extension string. A matching width shows the generic
    // path reaches the same decoder.
    EXPECT_EQ(paint::DecodePicture(p.bytes, p.png ? "png" : "jpg").width(), p.width);
    if (p.png) {
      // The image list takes 8-bit RGBA pictures with their own alpha, not keyed ones.
      const auto file = paint::png::ReadPngChunks(p.bytes);
      EXPECT_EQ(file.header.color_type, paint::png::kRgba);
      EXPECT_EQ(file.header.bit_depth, 8);
      // Besides RGBA at 8 bits, the rows must be stored without interlacing.
      EXPECT_FALSE(file.header.interlaced);
    } else {
      // FF D8 is the JPEG start-of-image marker, and it must open the file.
      EXPECT_EQ(p.bytes[0], 0xFF);
      EXPECT_EQ(p.bytes[1], 0xD8);
    }
  }
}

// Every icon is a round picture: nothing in the corners, solid in the middle, and a soft edge
// between (partly covered pixels along the rim, not a hard cut).
TEST(Artwork, IconsHaveTransparentCornersOpaqueCentresAndSoftEdges) {
  std::vector<std::pair<std::string, base::Surface32>> icons;
  for (int i = 0; i < artwork::kTypeIconCount; ++i)
    icons.emplace_back("type icon " + std::to_string(i), paint::DecodePng(artwork::TypeIconPng(i)));
  for (int size : artwork::kAppIconSizes)
    icons.emplace_back("application icon " + std::to_string(size), paint::DecodePng(artwork::AppIconPng(size)));
  for (const auto& [name, icon] : icons) {
    SCOPED_TRACE(name);
    // The corner square has side max(2, n/12). For n = 91 this gives 7, so 49 pixels in each
    // corner must have alpha 0. The max keeps a 2×2 check for icons under 24 pixels.
    const int n = icon.width(), corner = std::max(2, n / 12);
    for (int y = 0; y < corner; ++y)
      for (int x = 0; x < corner; ++x) {
        EXPECT_EQ(icon.At(x, y).a, 0) << x << "," << y;
        EXPECT_EQ(icon.At(n - 1 - x, y).a, 0) << x << "," << y;
        EXPECT_EQ(icon.At(x, n - 1 - y).a, 0) << x << "," << y;
        EXPECT_EQ(icon.At(n - 1 - x, n - 1 - y).a, 0) << x << "," << y;
      }
    // For n = 91, middle is 45 and reach is 18, so the 37×37 block from 27 to 63 must be fully
    // opaque. ASSERT stops at the first hole instead of reporting hundreds.
    const int middle = n / 2, reach = std::max(1, n / 5);
    for (int y = middle - reach; y <= middle + reach; ++y)
      for (int x = middle - reach; x <= middle + reach; ++x) ASSERT_EQ(icon.At(x, y).a, 255) << x << "," << y;
    // Across the left rim, from outside to the middle: alpha rises through partial values.
    int partial = 0;
    // Walks the middle row from the left edge up to the centre and counts alpha values strictly
    // between 0 and 255. At least one such pixel proves a soft rim.
    for (int x = 0; x < middle; ++x) {
      const int a = icon.At(x, middle).a;
      partial += a > 0 && a < 255;
    }
    EXPECT_GE(partial, 1);
  }
}

TEST(Artwork, TheFourteenTypeIconsAreDifferentPictures) {
  // The set keeps one copy of equal byte vectors, so its size equals the icon count only when no
  // two icons share bytes.
  std::set<Bytes> distinct;
  for (int i = 0; i < artwork::kTypeIconCount; ++i) distinct.insert(Copy(artwork::TypeIconPng(i)));
  EXPECT_EQ(distinct.size(), std::size_t(artwork::kTypeIconCount));
}

TEST(Artwork, IndexesAndSizesOutsideTheSetGiveNothing) {
  // -1, 14 and 1000 must each be outside the type icon range and give an empty span and an empty
  // name.
  for (int index : {-1, 14, 1000}) {
    EXPECT_TRUE(artwork::TypeIconPng(index).empty()) << index;
    EXPECT_TRUE(artwork::TypeIconName(index).empty()) << index;
  }
  // These sizes must all miss kAppIconSizes. 91 is the type icon size, not an application icon
  // size.
  for (int size : {0, 15, 17, 91, 512}) EXPECT_TRUE(artwork::AppIconPng(size).empty()) << size;
  EXPECT_EQ(artwork::TypeIconName(3), "муз инструм");
  EXPECT_EQ(artwork::TypeIconName(13), "бой слав");
}

// Drawing again gives the very bytes the program carries: the artwork is reproducible and the
// embedded copy is not stale.
TEST(Artwork, DrawingAgainGivesTheCarriedBytes) {
  // Building twice checks that drawing is deterministic. The comparisons after it check that the
  // embedded copy matches the fresh build.
  const catalogueart::ArtworkSet first = catalogueart::BuildArtwork();
  const catalogueart::ArtworkSet second = catalogueart::BuildArtwork();
  EXPECT_EQ(first.banner_jpeg, second.banner_jpeg);
  EXPECT_EQ(first.background_jpeg, second.background_jpeg);
  EXPECT_EQ(first.type_icon_png, second.type_icon_png);
  EXPECT_EQ(first.app_icon_png, second.app_icon_png);
  EXPECT_EQ(first.banner_jpeg, Copy(artwork::BannerJpeg()));
  EXPECT_EQ(first.background_jpeg, Copy(artwork::BackgroundJpeg()));
  for (int i = 0; i < artwork::kTypeIconCount; ++i)
    EXPECT_EQ(first.type_icon_png[std::size_t(i)], Copy(artwork::TypeIconPng(i))) << i;
  // app_icon_png is ordered like kAppIconSizes, so entry i pairs with size kAppIconSizes[i].
  for (std::size_t i = 0; i < artwork::kAppIconSizes.size(); ++i)
    EXPECT_EQ(first.app_icon_png[i], Copy(artwork::AppIconPng(artwork::kAppIconSizes[i]))) << i;
}

TEST(Artwork, IconSizesOutsideTheDrawableRangeAreRefused) {
  // DrawTypeIcon takes an index and a size. A 4-pixel size, index 14 and index -1 must each throw;
  // any std::exception subclass satisfies the check.
  EXPECT_THROW(catalogueart::DrawTypeIcon(0, 4), std::exception);
  EXPECT_THROW(catalogueart::DrawTypeIcon(14, 91), std::exception);
  EXPECT_THROW(catalogueart::DrawTypeIcon(-1, 91), std::exception);
  // A 40-pixel application icon lies in the drawable range and comes back at that width.
  EXPECT_EQ(catalogueart::DrawAppIcon(40).width(), 40);
}

}  // namespace
