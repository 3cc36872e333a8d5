// The seven skins through the program's own skin loader: they load without a message or an
// authoring problem, and every section, element and fixed index the catalogue reads resolves.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "skin/data/package.h"
#include "skin/data/skin_loader.h"
#include "tools/skinart/catalogue_needs.h"
#include "tools/skinart/skin_builder.h"

namespace skinart {
namespace {

// One skin after loading: the built skin it came from, the loaded skin, and every message its
// reporter produced.
struct LoadedSkin {
  const BuiltSkin* built;
  skindata::Skin skin;
  std::vector<std::string> messages;
};

// Both vectors are filled once on first call. loaded keeps pointers into built, which is declared
// first and never changed afterwards, so those pointers stay valid for the whole run.
const std::vector<LoadedSkin>& Loaded() {
  static const std::vector<BuiltSkin> built =
      BuildAllSkins(std::filesystem::path(CATALOGUE_SOURCE_DIR) / "assets" / "skins");
  static const std::vector<LoadedSkin> loaded = [] {
    std::vector<LoadedSkin> out;
    for (const auto& b : built) {
      std::vector<skindata::PackageMember> members;
      // The built members are copied into package members and written, with the preview, into one
      // package that the loader then reads.
      for (const auto& m : b.Members()) members.push_back({m.name, m.data});
      std::vector<std::string> messages;
      skindata::LoadOptions options;
      // Captures messages by reference and collects each reported text whatever its kind. The list
      // is moved into the entry once loading returns.
      options.Reporter = [&messages](skindata::MessageKind, const std::string& text) { messages.push_back(text); };
      skindata::Skin skin = skindata::LoadSkinFromPackage(skindata::WritePackage(members, b.preview_png), options);
      out.push_back({&b, std::move(skin), std::move(messages)});
    }
    return out;
  }();
  return loaded;
}

bool InsideImage(const skindata::Skin& skin, int mask_index) {
  const skindata::TsMaskData& m = skin.ma[std::size_t(mask_index)];
  const base::Surface32& image = skin.ImageOf(m);
  // A usable element has a non-empty rectangle inside its own image and a positive Width and
  // Height. In a 100x50 image, {90, 0, 100, 10} passes, while a right edge of 101 fails.
  return m.R.left >= 0 && m.R.top >= 0 && m.R.right > m.R.left && m.R.bottom > m.R.top &&
         m.R.right <= image.width() && m.R.bottom <= image.height() && m.Width > 0 && m.Height > 0;
}

TEST(SkinLoad, EverySkinLoadsWithoutAMessageOrAProblem) {
  for (const auto& l : Loaded()) {
    SCOPED_TRACE(l.built->file_stem);
    EXPECT_EQ(l.messages, std::vector<std::string>{});
    EXPECT_EQ(l.skin.problems, std::vector<std::string>{});
    EXPECT_EQ(l.skin.MasterBitmap->width(), l.built->master.width());
    EXPECT_EQ(l.skin.MasterBitmap->height(), l.built->master.height());
  }
}

TEST(SkinLoad, EveryImageTheCatalogueReadsResolvesToARealElement) {
  for (const auto& l : Loaded()) {
    for (const SectionKeyNeed& need : CatalogueNeeds()) {
      // Only frame and glyph needs name an image element, so the other kinds are skipped here.
      if (need.kind != NeedKind::kFrame && need.kind != NeedKind::kGlyph) continue;
      SCOPED_TRACE(l.built->file_stem + " [" + std::string(need.section) + "] " + std::string(need.key));
      const int section = l.skin.GetSkinIndex(need.section);
      // ASSERT returns from the test, so a missing section stops the checks of every later need
      // and skin.
      ASSERT_GE(section, 0);
      // GLOBALINFO elements are looked up by section name; all others are looked up through the
      // section index found above.
      const int mask = need.section == "GLOBALINFO" ? l.skin.GetMaskIndex(need.section, need.key)
                                                    : l.skin.GetMaskIndex(section, need.key);
      ASSERT_TRUE(l.skin.IsValidImgIndex(mask));
      EXPECT_TRUE(InsideImage(l.skin, mask));
      // Each element must hold at least as many images as the catalogue reads from it.
      EXPECT_GE(l.skin.ma[std::size_t(mask)].ImageCount, need.min_images);
    }
  }
}

TEST(SkinLoad, FixedIndexesOfTheCatalogueAreFilled) {
  for (const auto& l : Loaded()) {
    SCOPED_TRACE(l.built->file_stem);
    const auto& c = l.skin.ConstData;
    for (const auto& btn : c.ScrollBtns) {
      EXPECT_TRUE(l.skin.IsValidImgIndex(btn.MaskIndex)) << btn.SkinSection;
      EXPECT_TRUE(l.skin.IsValidImgIndex(btn.GlyphIndex)) << btn.SkinSection;
    }
    for (const auto& part : c.Scrolls) EXPECT_TRUE(l.skin.IsValidSkinIndex(part.SkinIndex)) << part.SkinSection;
    for (const auto& slider : c.Sliders) EXPECT_TRUE(l.skin.IsValidImgIndex(slider.MaskIndex)) << slider.SkinSection;
    EXPECT_TRUE(l.skin.IsValidImgIndex(c.ComboBtn.GlyphIndex));
    EXPECT_TRUE(l.skin.IsValidImgIndex(c.GripRightBottom));
    EXPECT_TRUE(l.skin.IsValidImgIndex(c.TitleGlyphs[skindata::tgClose]));
    // The small close button uses the same glyph index as the close button.
    EXPECT_EQ(c.TitleGlyphs[skindata::tgSmallClose], c.TitleGlyphs[skindata::tgClose]);
    for (const char* name : {"FORM", "FORMTITLE", "PANEL", "GROUPBOX", "STATUSBAR", "DIVIDER", "BUTTON", "EDIT",
                             "SELECTION", "CHECKBOX", "TRANSPARENT", "MAINCOLOR"})
      EXPECT_TRUE(l.skin.IsValidSkinIndex(l.skin.GetSkinIndex(name))) << name;
  }
}

TEST(SkinLoad, SectionsHaveTheStatesAndLooksTheControlsExpect) {
  for (const auto& l : Loaded()) {
    SCOPED_TRACE(l.built->file_stem);
    const auto* form = l.skin.FindSection("FORM");
    const auto* button = l.skin.FindSection("BUTTON");
    const auto* edit = l.skin.FindSection("EDIT");
    const auto* checkbox = l.skin.FindSection("CHECKBOX");
    ASSERT_TRUE(form && button && edit && checkbox);
    // The expected state counts: two for FORM, and three for BUTTON with state 2 in use.
    EXPECT_EQ(form->States, 2);
    EXPECT_EQ(button->States, 3);
    EXPECT_TRUE(button->UseState2);
    // The hot and pressed looks are the skin's own, not the format's white/black defaults.
    const SkinSource& src = l.built->source;
    EXPECT_EQ(button->Props[1].Color, ToColorRef(src.Colour("button_h")));
    EXPECT_EQ(button->Props[2].Color, ToColorRef(src.Colour("button_d")));
    EXPECT_EQ(button->Props[1].FontColor.Color, ToColorRef(src.Colour("button_text_h")));
    EXPECT_EQ(edit->States, 2);
    EXPECT_EQ(edit->Props[1].FontColor.Color, ToColorRef(src.Colour("edit_text")));
    EXPECT_EQ(edit->ScrollBorderOffset, 0);  // a two-pixel frame, as the native client edge
    // All three checkbox states are fully transparent and the section has no border, which are the
    // same two rules the checker enforces for CHECKBOX.
    for (int s = 0; s < 3; ++s) EXPECT_EQ(checkbox->Props[std::size_t(s)].Transparency, 100);
    EXPECT_EQ(checkbox->BorderIndex, -1);
    // Palette entries must come from the source colours, converted with ToColorRef like the
    // section colours above.
    EXPECT_EQ(l.skin.palette[skindata::pcMainColor], ToColorRef(src.Colour("face")));
    EXPECT_EQ(l.skin.palette[skindata::pcSelectionBG_Focused], ToColorRef(src.Colour("selection_f")));
    EXPECT_EQ(l.skin.palette[skindata::pcBorder], ToColorRef(src.Colour("list_border")));
    EXPECT_EQ(l.skin.oe[0].Mask, -1);
    EXPECT_EQ(l.skin.oe[1].Mask, -1);
  }
}

// Rounded title corners cut the window region: the title frame of those skins has transparent
// corner pixels, the square skins have none.
TEST(SkinLoad, TitleCornersAreTransparentExactlyWhereTheSkinRoundsThem) {
  for (const auto& l : Loaded()) {
    SCOPED_TRACE(l.built->file_stem);
    const int title = l.skin.GetMaskIndex(l.skin.GetSkinIndex("FORMTITLE"), "BORDERSMASK");
    ASSERT_TRUE(l.skin.IsValidImgIndex(title));
    // A source without title_radius counts as square because the default is 0; only a positive
    // radius expects CornerType 1.
    const bool rounded = l.built->source.Number("title_radius", 0) > 0;
    EXPECT_EQ(l.skin.ma[std::size_t(title)].CornerType, rounded ? 1 : 0);
  }
}

}  // namespace
}  // namespace skinart
