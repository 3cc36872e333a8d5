// The main window's texts read on every skin the build draws, and a dark card would be caught.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "skin/data/package.h"
#include "skin/data/skin_loader.h"
#include "tools/skinart/skin_builder.h"
#include "tools/skinkit/catalogue_texts.h"

namespace skinart {
namespace {

const std::filesystem::path kSources = std::filesystem::path(CATALOGUE_SOURCE_DIR) / "assets" / "skins";

skindata::Skin Load(const BuiltSkin& built) {
  std::vector<skindata::PackageMember> members;
  for (const auto& m : built.Members()) members.push_back({m.name, m.data});
  return skindata::LoadSkinFromPackage(skindata::WritePackage(members, built.preview_png));
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const auto& l : lines) all += l + "\n";
  return all;
}

TEST(SkinReadability, EveryBuiltSkinLetsTheMainWindowsTextsRead) {
  for (const BuiltSkin& built : BuildAllSkins(kSources))
    EXPECT_EQ(Joined(skinkit::CatalogueReadabilityProblems(Load(built))), "") << built.file_stem;
}

// The night skin as it was before its card was lightened: the card's maroon title and black
// labels on the dark face, and black captions on graphite buttons.
TEST(SkinReadability, ADarkCardAndDarkButtonsAreFlagged) {
  SkinSource source = LoadSkinSource(kSources / "pulsar");
  source.palette.erase("card");
  source.gradients.erase("button");
  source.palette["button"] = source.palette.at("face");
  const std::string all =
      Joined(skinkit::CatalogueReadabilityProblems(Load(BuildSkin(source, ReadTextFile(kSources / "options.template")))));
  for (const char* want : {"[GROUPBOX] card title: #800000 on #22262E reads 1.39:1",
                           "[GROUPBOX] card telephone and date: #000000 on #22262E reads 1.38:1",
                           "[PANEL] panel labels: #000000 on #22262E", "[BUTTON] button caption: #000000 on #22262E"})
    EXPECT_NE(all.find(want), std::string::npos) << want << "\ngot:\n" << all;
  // The hot and pressed faces kept their light colours.
  EXPECT_EQ(all.find("button caption, hot"), std::string::npos) << all;
}

// Retro's active title band as it was before its teal end was darkened: the white caption
// read 3.86:1 at the band's right end. The inactive caption is subdued on purpose and not held
// to the measure.
TEST(SkinReadability, ACaptionTheTitleBandSwallowsIsFlagged) {
  SkinSource source = LoadSkinSource(kSources / "retro");
  source.gradients.at("title_a").stops.back().colour = Rgb{0x2E, 0x8B, 0xC0};
  const std::string all =
      Joined(skinkit::CatalogueReadabilityProblems(Load(BuildSkin(source, ReadTextFile(kSources / "options.template")))));
  EXPECT_NE(all.find("[FORMTITLE] caption: #FFFFFF on #2D89BE reads 3.86:1"), std::string::npos) << all;
  EXPECT_EQ(all.find("inactive"), std::string::npos) << all;
}

}  // namespace
}  // namespace skinart
