// The seven skins as the build draws them: names and order, determinism, package contents, and
// that every section and key the catalogue reads resolves to real data.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "skin/data/package.h"
#include "tools/skinart/catalogue_needs.h"
#include "tools/skinart/image_value.h"
#include "tools/skinart/skin_builder.h"
#include "tools/skinart/skin_check.h"
#include "tools/skinart/source_ini.h"

namespace skinart {
namespace {

// The skin sources that BuildAllSkins reads; the build defines CATALOGUE_SOURCE_DIR.
const std::filesystem::path kSources = std::filesystem::path(CATALOGUE_SOURCE_DIR) / "assets" / "skins";

// Builds every skin only once, on first use, and all tests share the result. The determinism test
// calls BuildAllSkins a second time to compare against it.
const std::vector<BuiltSkin>& Skins() {
  static const std::vector<BuiltSkin> skins = BuildAllSkins(kSources);
  return skins;
}

// Packs the members in the order Members() gives them, together with the preview. The tests
// compare these bytes with the files the build step wrote, so the result must match them exactly.
std::vector<std::uint8_t> Package(const BuiltSkin& skin) {
  std::vector<skindata::PackageMember> members;
  for (const auto& m : skin.Members()) members.push_back({m.name, m.data});
  return skindata::WritePackage(members, skin.preview_png);
}

// Reads the whole file as bytes. A file that cannot be opened gives an empty vector, which then
// fails the byte comparison instead of throwing.
std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Both the names and their order must match exactly.
TEST(BuiltSkins, AreTheSevenNamedSkinsInTheProgramsOrder) {
  const std::vector<std::string> expected = {
      "Cappuccino (внутренний)", "Golden (внутренний)", "Light Board (внутренний)", "LongHorn (внутренний)",
      "Pulsar (внутренний)",     "Rhombus (внутренний)", "Retro (внутренний)"};
  std::vector<std::string> names;
  for (const auto& s : Skins()) names.push_back(s.display_name);
  EXPECT_EQ(names, expected);
}

TEST(BuiltSkins, BuildingTwiceGivesTheSameBytes) {
  const std::vector<BuiltSkin> again = BuildAllSkins(kSources);
  ASSERT_EQ(again.size(), Skins().size());
  for (std::size_t i = 0; i < again.size(); ++i) {
    SCOPED_TRACE(again[i].file_stem);
    EXPECT_EQ(again[i].options, Skins()[i].options);
    // Whole packages are compared, so any difference in the options, the master bitmap or the
    // preview fails here.
    EXPECT_EQ(Package(again[i]), Package(Skins()[i]));
  }
}

TEST(BuiltSkins, TheBuildStepWroteTheSamePackages) {
  for (const auto& skin : Skins()) {
    SCOPED_TRACE(skin.file_stem);
    const auto path = std::filesystem::path(SKINS_BUILD_DIR) / (skin.file_stem + ".tsz");
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    EXPECT_EQ(ReadFile(path), Package(skin));
  }
}

// The packages as the program carries them: one initialiser per skin, in order, with all bytes.
TEST(BuiltSkins, TheBuildStepWroteThePackagesAsInitialisers) {
  const auto inc = ReadFile(std::filesystem::path(SKINS_BUILD_DIR) / "internal_skins.inc");
  const std::string text(inc.begin(), inc.end());
  std::size_t at = 0;
  for (const auto& skin : Skins()) {
    SCOPED_TRACE(skin.file_stem);
    // The search starts where the previous skin's initialiser ended, so the skins must also appear
    // in the same order.
    const std::size_t name = text.find("{\"" + skin.display_name + "\", {", at);
    ASSERT_NE(name, std::string::npos);
    const std::size_t end = text.find("}},", name);
    ASSERT_NE(end, std::string::npos);
    const std::string body = text.substr(name, end - name);
    std::size_t bytes = 0;
    // Each byte is written as its own hex literal, so counting "0x" counts bytes; {"X", {0x01,
    // 0x02}}, gives 2.
    for (std::size_t p = body.find("0x"); p != std::string::npos; p = body.find("0x", p + 2)) ++bytes;
    EXPECT_EQ(bytes, Package(skin).size());
    at = end;
  }
}

TEST(BuiltSkins, PackagesHoldTheOptionsFirstAndA24BitMaster) {
  for (const auto& skin : Skins()) {
    SCOPED_TRACE(skin.file_stem);
    const auto members = skindata::ReadPackage(Package(skin));
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(members[0].name, "OPTIONS.DAT");
    EXPECT_EQ(std::string(members[0].data.begin(), members[0].data.end()), skin.options);
    EXPECT_EQ(members[1].name, "MASTER.BMP");
    const auto& bmp = members[1].data;
    ASSERT_GT(bmp.size(), 54u);
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(bmp[1], 'M');
    // In the BMP header the width is at offset 18, the height at 22 and the bits per pixel at 28,
    // all little-endian; only the low two bytes are read.
    EXPECT_EQ(bmp[28] | (bmp[29] << 8), 24);  // bits per pixel
    const int width = bmp[18] | (bmp[19] << 8), height = bmp[22] | (bmp[23] << 8);
    EXPECT_EQ(width, skin.master.width());
    EXPECT_EQ(height, skin.master.height());
    // There is a 54-byte header, then each 3-byte-per-pixel row is padded to a multiple of 4. A
    // width of 5 gives 15 bytes, and (15 + 3) & ~3 = 16.
    EXPECT_EQ(bmp.size(), 54u + std::size_t((width * 3 + 3) & ~3) * std::size_t(height));
  }
}

TEST(BuiltSkins, PackagesCarryA140By100PngPreview) {
  for (const auto& skin : Skins()) {
    SCOPED_TRACE(skin.file_stem);
    const auto contents = skindata::ReadPackageContents(Package(skin));
    ASSERT_TRUE(contents.preview);
    const auto& png = *contents.preview;
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
    // Big-endian read: after the 8-byte signature come the 4-byte length and "IHDR", so the width
    // sits at 16 and the height at 20.
    const auto be32 = [&](std::size_t at) { return (png[at] << 24) | (png[at + 1] << 16) | (png[at + 2] << 8) | png[at + 3]; };
    EXPECT_EQ(be32(16), 140);  // IHDR width
    EXPECT_EQ(be32(20), 100);  // IHDR height
    // No bytes may follow the package's end.
    EXPECT_EQ(contents.ignored_trailing_bytes, 0u);
  }
}

TEST(BuiltSkins, KeepEverySkinRule) {
  for (const auto& skin : Skins()) {
    SCOPED_TRACE(skin.file_stem);
    // CheckSkin lists every rule the skin breaks, so an empty list means the skin passes.
    EXPECT_EQ(CheckSkin(skin.options, skin.master), std::vector<std::string>{});
  }
}

// Every image the catalogue reads is a real picture: inside the master, and each state image
// has visible pixels.
TEST(BuiltSkins, EveryImageTheCatalogueReadsHasVisiblePixelsInEachState) {
  for (const auto& skin : Skins()) {
    const IniDocument doc = ParseIni(skin.options);
    for (const SectionKeyNeed& need : CatalogueNeeds()) {
      // Only frame and glyph needs name pictures; the other kinds are skipped.
      if (need.kind != NeedKind::kFrame && need.kind != NeedKind::kGlyph) continue;
      SCOPED_TRACE(skin.file_stem + " [" + std::string(need.section) + "] " + std::string(need.key));
      // GLOBALINFO keys are read only from that section; any other section may take the value from
      // the section it inherits from.
      const auto value = need.section == "GLOBALINFO" ? doc.Get(need.section, need.key)
                                                      : FindInherited(doc, need.section, need.key);
      ASSERT_TRUE(value);
      const auto v = ParseImageValue(*value);
      ASSERT_TRUE(v);
      ASSERT_GE(v->image_count, need.min_images);
      ASSERT_LE(v->r.right, skin.master.width());
      ASSERT_LE(v->r.bottom, skin.master.height());
      // State images sit side by side, so image i starts i * CellWidth to the right of r.left.
      for (int image = 0; image < v->image_count; ++image) {
        int visible = 0;
        for (int y = 0; y < v->CellHeight(); ++y)
          for (int x = 0; x < v->CellWidth(); ++x) {
            const base::Bgra p = skin.master.At(v->r.left + image * v->CellWidth() + x, v->r.top + y);
            const bool key = p.r == 255 && p.g == 0 && p.b == 255;
            // With a mask, the grey mask cell lies directly below the picture cell, and its red
            // byte is read. A value of 255 means fully transparent, so a pixel is visible only
            // when it is not the key colour and its mask is below 255.
            const int mask = v->mask_type ? skin.master.At(v->r.left + image * v->CellWidth() + x,
                                                           v->r.top + v->CellHeight() + y).r
                                          : 0;
            if (!key && mask < 255) ++visible;
          }
        EXPECT_GT(visible, 0) << "state image " << image << " is empty";
      }
    }
  }
}

// The window's shape comes from key-coloured corners of the frame; the rounded skins must have
// them, so that the corner path of the painter is exercised by real data.
TEST(BuiltSkins, RoundedSkinsCutTheirButtonCorners) {
  for (const auto& skin : Skins()) {
    // Retro is left out because its bevels are square.
    if (skin.file_stem == "retro") continue;  // square bevels
    SCOPED_TRACE(skin.file_stem);
    const auto v = ParseImageValue(*ParseIni(skin.options).Get("BUTTON", "BORDERSMASK"));
    ASSERT_TRUE(v);
    // The top-left pixel of the button's border mask must be the key colour, which cuts that
    // corner out of the window's shape.
    const base::Bgra corner = skin.master.At(v->r.left, v->r.top);
    EXPECT_TRUE(corner.r == 255 && corner.g == 0 && corner.b == 255);
  }
}

}  // namespace
}  // namespace skinart
