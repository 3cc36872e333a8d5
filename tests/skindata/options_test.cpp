// The options file turned into records: INI reading, inheritance, states, palette, defaults.
#include <gtest/gtest.h>

#include <string>

#include "skin/data/general_data_loader.h"
#include "skin/data/ini_file.h"
#include "skin/data/options_lookup.h"
#include "skin/data/skin_loader.h"
#include "skin/paint/colour_ops.h"

namespace skindata {
namespace {

// Loads a skin from options text alone. The name callback answers nullopt for every name, so
// nothing the options refer to is ever found.
Skin LoadText(std::string_view text, LoadOptions options = {}) {
  return LoadSkinFromOptions(text, [](std::string_view) { return std::nullopt; }, options);
}

// Throws runtime_error when the section is absent. A missing section then fails the test at its
// call site instead of dereferencing null.
const TsGeneralData& Section(const Skin& skin, std::string_view name) {
  const TsGeneralData* g = skin.FindSection(name);
  if (g == nullptr) throw std::runtime_error("no section " + std::string(name));
  return *g;
}

// One parse covers several rules. The key above the first header belongs to no section. Spaces
// inside the brackets and around the line are trimmed. A ';' line is skipped. The first COLOR in a
// section wins over later ones. A line without '=' adds nothing.
TEST(IniFile, CaseSensitiveFirstWinsTrimmedWithComments) {
  const IniFile ini = IniFile::Parse(
      "KEY=before any section\r\n"
      "  [ BUTTON ]  \r\n"
      "; COLOR=1\n"
      "  COLOR = 5 = 6 \n"
      "COLOR=7\n"
      "color=8\n"
      "NOVALUE\n"
      "[BUTTON]\n"
      "FONTCOLOR=9\n");
  // Two sections: the stray KEY line opens none, and the repeated [BUTTON] header is kept as its
  // own entry.
  ASSERT_EQ(ini.sections().size(), 2u);
  EXPECT_EQ(ini.sections()[0].name, "BUTTON");
  // The value is cut at the first '=' only and trimmed at both ends. The later COLOR=7 does not
  // replace it.
  EXPECT_EQ(ini.Find("BUTTON", "COLOR"), "5 = 6");
  // Key lookup is case-sensitive, so lowercase "color" is a separate key with its own value.
  EXPECT_EQ(ini.Find("BUTTON", "color"), "8");
  EXPECT_FALSE(ini.Find("BUTTON", "FONTCOLOR"));  // the repeated section is not looked into
  // Section lookup is case-sensitive as well.
  EXPECT_FALSE(ini.Find("button", "COLOR"));
  EXPECT_FALSE(ini.Find("BUTTON", "NOVALUE"));
}

// Accepts decimal with a sign, and hex after '$', "0x" or "0X". Empty text, trailing junk, a bare
// prefix and values beyond int32 give nullopt. Surrounding spaces are allowed.
TEST(IniFile, IntegerForms) {
  struct Case {
    const char* text;
    std::optional<std::int32_t> value;
  } cases[] = {{"12", 12},         {"-3", -3},        {"$FF00FF", 0xFF00FF}, {"0x10", 16},
               {"0X1f", 31},       {"", std::nullopt}, {"12a", std::nullopt}, {"$", std::nullopt},
               {"99999999999", std::nullopt}, {"2147483647", 2147483647}, {" 4 ", 4}};
  // The case text is streamed into the failure message so a mismatch names its input.
  for (const auto& c : cases) EXPECT_EQ(ParseIniInteger(c.text), c.value) << c.text;
}

// BUTTON and MINUS both name EDIT as parent, and EDIT is defined after them.
TEST(Options, InheritanceFollowsParentClass) {
  const Skin skin = LoadText(
      "[BUTTON]\nPARENTCLASS=EDIT\nSTATES=1\n"
      "[MINUS]\nPARENTCLASS=EDIT\nCOLOR=-1\nSTATES=1\n"
      "[EDIT]\nCOLOR=255\nFONTCOLOR=$10\nSTATES=1\n");
  // The parent may come later in the file; a negative value counts as missing.
  EXPECT_EQ(Section(skin, "BUTTON").Props[0].Color, 255);
  // "$10" is hex, so the inherited font colour is 16.
  EXPECT_EQ(Section(skin, "BUTTON").Props[0].FontColor.Color, 16);
  // MINUS sets COLOR=-1, which counts as missing, so EDIT's 255 fills it.
  EXPECT_EQ(Section(skin, "MINUS").Props[0].Color, 255);
  // ParentClass keeps the parent's name as written.
  EXPECT_EQ(Section(skin, "BUTTON").ParentClass, "EDIT");
}

TEST(Options, KeysSetToZeroStayZero) {
  // 0 is a value (black, none, opaque): it must win over a non-zero parent and a non-zero
  // default alike; only negative values count as missing.
  const Skin skin = LoadText(
      "[EDIT]\nSTATES=3\nCOLOR=123\nHOTCOLOR=456\nTRANSPARENCY=50\nFONTCOLOR=77\nGRADIENTPERCENT=30\n"
      "[BUTTON]\nPARENTCLASS=EDIT\nSTATES=3\nCOLOR=0\nHOTCOLOR=0\nTRANSPARENCY=0\nFONTCOLOR=0\nGRADIENTPERCENT=0\n"
      "[PLAIN]\nSTATES=3\nHOTCOLOR=0\n");
  const auto& button = Section(skin, "BUTTON");
  EXPECT_EQ(button.Props[0].Color, 0);
  // Props[1] is the hot state. HOTCOLOR=0 beats the parent's 456.
  EXPECT_EQ(button.Props[1].Color, 0);
  // TRANSPARENCY=0 beats the parent's 50 in the same way.
  EXPECT_EQ(button.Props[0].Transparency, 0);
  EXPECT_EQ(button.Props[0].FontColor.Color, 0);
  EXPECT_EQ(button.Props[0].GradientPercent, 0);
  EXPECT_EQ(Section(skin, "EDIT").Props[0].Color, 123);  // the parent keeps its own
  EXPECT_EQ(Section(skin, "PLAIN").Props[1].Color, 0);  // against the default white
}

// SELF names itself, and A, B and C form the loop A→B→C→A. Neither chain may loop forever.
TEST(Options, ParentCyclesEndWithTheDefault) {
  const Skin skin = LoadText(
      "[SELF]\nPARENTCLASS=SELF\nSTATES=1\n"
      "[A]\nPARENTCLASS=B\n"
      "[B]\nPARENTCLASS=C\n"
      "[C]\nPARENTCLASS=A\nFONTCOLOR=77\n");
  // SELF gains nothing from itself, so its colour stays at the default 0xFFFFFF.
  EXPECT_EQ(Section(skin, "SELF").Props[0].Color, 0xFFFFFF);
  EXPECT_EQ(Section(skin, "A").Props[0].Color, 0xFFFFFF);
  // A still picks up C's FONTCOLOR, so values are gathered along the chain before it closes.
  EXPECT_EQ(Section(skin, "A").Props[0].FontColor.Color, 77);
  // No section in the loop sets STATES, so A gets the default of 3.
  EXPECT_EQ(Section(skin, "A").States, 3);
  // No BORDERSMASK key exists anywhere, so the mask lookup gives -1.
  EXPECT_EQ(skin.GetMaskIndex(skin.GetSkinIndex("A"), "BORDERSMASK"), -1);
  bool reported = false;
  // At least one problem text must mention "[A]".
  for (const auto& p : skin.problems) reported = reported || p.find("[A]") != std::string::npos;
  EXPECT_TRUE(reported);
}

// ONE has one state; THREE has three with no HOTCOLOR. WITH2 and NO2 differ only in USESTATE2.
TEST(Options, HotStateComesFromHotKeysNotFromTheNormalState) {
  const Skin skin = LoadText(
      "[ONE]\nSTATES=1\nCOLOR=100\nHOTCOLOR=200\n"
      "[THREE]\nSTATES=3\nCOLOR=100\nFONTCOLOR=5\n"
      "[WITH2]\nSTATES=3\nUSESTATE2=1\nCOLOR=1\nHOTCOLOR=2\nCOLOR2=3\n"
      "[NO2]\nSTATES=3\nCOLOR=1\nHOTCOLOR=2\nCOLOR2=3\n");
  const auto& one = Section(skin, "ONE");
  EXPECT_EQ(one.Props[1].Color, 100);  // STATES=1: a copy even with HOTCOLOR present
  EXPECT_EQ(one.Props[2].Color, 100);
  const auto& three = Section(skin, "THREE");
  // THREE's hot state takes the default white and default font colour 0. It does not take
  // COLOR=100 or FONTCOLOR=5.
  EXPECT_EQ(three.Props[1].Color, 0xFFFFFF);
  EXPECT_EQ(three.Props[1].FontColor.Color, 0);
  // With USESTATE2=1 the third state reads COLOR2=3. NO2 lacks it, so its third state gets
  // HOTCOLOR=2.
  EXPECT_EQ(Section(skin, "WITH2").Props[2].Color, 3);
  EXPECT_TRUE(Section(skin, "WITH2").UseState2);
  EXPECT_EQ(Section(skin, "NO2").Props[2].Color, 2);
  // The authoring check names the section that colours only its normal state.
  bool reported = false;
  for (const auto& p : skin.problems) reported = reported || p.find("[THREE]: COLOR without HOTCOLOR") != std::string::npos;
  EXPECT_TRUE(reported);
}

// STATES=0 becomes 1, and STATES=1000 is cut down to 255.
TEST(Options, StatesOfZeroBecomeOneAndStatesAreCapped) {
  const Skin skin = LoadText("[Z]\nSTATES=0\nCOLOR=9\n[BIG]\nSTATES=1000\n");
  EXPECT_EQ(Section(skin, "Z").States, 1);
  // State(5) lies past Z's single state yet still yields that state's COLOR of 9.
  EXPECT_EQ(Section(skin, "Z").State(5).Color, 9);
  EXPECT_EQ(Section(skin, "BIG").States, 255);
}

// GIVEOWNFONT accepts "TRUE" and "1" but not "True". An unreadable GRADIENTDATA drops the
// gradient, and GLOW and OUTERMODE are clamped.
TEST(Options, BooleansGradientsAndLimits) {
  const Skin skin = LoadText(
      "[T]\nGIVEOWNFONT=TRUE\nSTATES=1\nGRADIENTDATA=N/A\nGRADIENTPERCENT=50\nGLOW=999\nOUTERMODE=7\n"
      "[ONE]\nGIVEOWNFONT=1\nSTATES=1\nGRADIENTPERCENT=100\n"
      "GRADIENTDATA=16777215;15922162;51;0;0;15922162;14870242;46;0;0;14870242;14870242;0;0;0\n"
      "[MIXED]\nGIVEOWNFONT=True\nSTATES=1\n");
  EXPECT_TRUE(Section(skin, "T").GiveOwnFont);
  EXPECT_TRUE(Section(skin, "ONE").GiveOwnFont);
  EXPECT_FALSE(Section(skin, "MIXED").GiveOwnFont);
  // With no usable gradient points, GRADIENTPERCENT=50 becomes 0.
  EXPECT_EQ(Section(skin, "T").Props[0].GradientPercent, 0);
  EXPECT_TRUE(Section(skin, "T").Props[0].GradientArray.empty());
  // GLOW=999 is capped at 255.
  EXPECT_EQ(Section(skin, "T").GlowCount, 255);
  // OUTERMODE=7 is clamped to 2.
  EXPECT_EQ(Section(skin, "T").OuterMode, 2);
  const auto& grad = Section(skin, "ONE").Props[0].GradientArray;
  // Fifteen numbers make three points of five numbers each.
  ASSERT_EQ(grad.size(), 3u);
  EXPECT_EQ(grad[0].Percent, 0);
  EXPECT_EQ(grad[1].Percent, 51);
  // The last point lands at 100 although the third number of its group is 0.
  EXPECT_EQ(grad[2].Percent, 100);
  // The point is a packed record: compare a copy, not a reference to a misaligned field.
  EXPECT_EQ(std::uint32_t{grad[1].Color}, 0xFF000000u | 15922162u);
  // With a usable gradient, GRADIENTPERCENT=100 is kept.
  EXPECT_EQ(Section(skin, "ONE").Props[0].GradientPercent, 100);
}

// TITLEHEIGHT*125 is a variant of TITLEHEIGHT for a scale of 125 percent.
TEST(Options, ScaledKeys) {
  const char* text = "[GLOBALINFO]\nTITLEHEIGHT*125=37\nTITLEHEIGHT=30\nCENTEROFFSET=10\n";
  LoadOptions at125;
  at125.ScalePercent = 125;
  const Skin scaled = LoadText(text, at125);
  // At 125% the suffixed key wins over the plain one.
  EXPECT_EQ(scaled.CommonSkinData.ExTitleHeight, 37);
  // Keys without a suffixed form are scaled: 10 * 125 = 1250, and 1250 / 100 = 12 with the
  // remainder dropped.
  EXPECT_EQ(scaled.CommonSkinData.ExCenterOffs, 12);  // 10 * 125 div 100
  const Skin plain = LoadText(text);
  // Without a scale the suffixed key is ignored and the plain 30 is used.
  EXPECT_EQ(plain.CommonSkinData.ExTitleHeight, 30);
  const Skin only_plain = LoadText("[GLOBALINFO]\nTITLEHEIGHT=30\n", at125);
  // With no suffixed key the plain value is scaled: 30 * 125 / 100 = 37.
  EXPECT_EQ(only_plain.CommonSkinData.ExTitleHeight, 37);
  const Skin none = LoadText("[GLOBALINFO]\nTITLEHEIGHT=0\n");
  // TITLEHEIGHT=0 falls back to the default 30, and ExMaxHeight is 30 too.
  EXPECT_EQ(none.CommonSkinData.ExTitleHeight, 30);
  EXPECT_EQ(none.CommonSkinData.ExMaxHeight, 30);
}

// BrightMin=-30 is kept as given. Keys not set take their defaults, and VERSION is read as a
// fraction.
TEST(Options, GlobalDataDefaultsAndNegativeValues) {
  const Skin skin = LoadText("[GLOBALINFO]\nBRIGHTMIN=-30\nVERSION=11.5\nAUTHOR=Someone\n");
  const TsSkinData& d = skin.CommonSkinData;
  EXPECT_EQ(d.BrightMin, -30);
  EXPECT_EQ(d.BrightMax, 50);
  EXPECT_DOUBLE_EQ(d.Version, 11.5);
  EXPECT_EQ(d.Author, "Someone");
  EXPECT_EQ(d.ComboBoxMargin, 2);
  EXPECT_EQ(d.SliderMargin, 1);
  EXPECT_EQ(d.ExBorderWidth, 4);
  EXPECT_EQ(d.Shadow1Blur, -1);
}

// The reporter is called once, as a warning, for a version above 12.99.
TEST(Options, VersionAbove1299WarnsThroughTheReporter) {
  std::vector<std::string> shown;
  LoadOptions options;
  options.Reporter = [&](MessageKind kind, const std::string& text) {
    EXPECT_EQ(kind, MessageKind::kWarning);
    shown.push_back(text);
  };
  LoadText("[GLOBALINFO]\nVERSION=12.99\n", options);
  // 12.99 itself produces no message.
  EXPECT_TRUE(shown.empty());
  LoadText("[GLOBALINFO]\nVERSION=13.01\n", options);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0],
            "This version of the skin has not complete support by used Mosaic package release.\n"
            "Components must be updated to latest version for using this skin.");
}

// Neither SELECTION nor MENUITEM is present. Selection colours therefore come from
// options.Colors.Highlight and HighlightText, and the main colour from BtnFace.
TEST(Palette, SystemFallbacksWithoutSelectionOrMenuItem) {
  LoadOptions options;
  options.Colors.Highlight = 0x112233;
  options.Colors.HighlightText = 0x445566;
  options.Colors.BtnFace = 0xABCDEF;
  const Skin skin = LoadText("[EDIT]\nSTATES=1\nCOLOR=16777215\nFONTCOLOR=0\n", options);
  const Palette& p = skin.palette;
  EXPECT_EQ(p[pcMainColor], 0xABCDEF);
  EXPECT_EQ(p[pcSelectionBG], 0x112233);
  EXPECT_EQ(p[pcSelectionBG_Focused], 0x112233);
  EXPECT_EQ(p[pcSelectionText], 0x445566);
  EXPECT_EQ(p[pcSelectionText_Focused], 0x445566);
  // Edit background and text are EDIT's COLOR and FONTCOLOR.
  EXPECT_EQ(p[pcEditBG], 0xFFFFFF);
  EXPECT_EQ(p[pcEditText], 0);
  // Even rows and the grid mix edit text 0 into background 0xFFFFFF with BlendColors, at amounts
  // 13 and 30.
  EXPECT_EQ(p[pcEditBG_EvenRow], std::int32_t(paint::BlendColors(0, 0xFFFFFF, 13)));
  EXPECT_EQ(p[pcEditBG_EvenRow], 0xF1F1F1);  // (255 * 242) >> 8 per channel
  EXPECT_EQ(p[pcGrid], std::int32_t(paint::BlendColors(0, 0xFFFFFF, 30)));
  // With no _ALERT key, the caution colour is the fixed 0x8597D9.
  EXPECT_EQ(p[pcEditText_Caution], 0x8597D9);
  EXPECT_EQ(p[pcWebText], 0xFF0000);
}

// SELECTION's normal state supplies the unfocused selection colours, and its hot state the focused
// ones.
TEST(Palette, SelectionAndMenuItemAndTheAlertKey) {
  const Skin with_selection = LoadText(
      "[SELECTION]\nSTATES=2\nCOLOR=1\nFONTCOLOR=2\nHOTCOLOR=3\nHOTFONTCOLOR=4\n"
      "[GLOBALINFO]\nEDITTEXT_ALERT=42\nEDITBG_ALERT=43\n");
  const Palette& p = with_selection.palette;
  EXPECT_EQ(p[pcSelectionBG], 1);
  EXPECT_EQ(p[pcSelectionText], 2);
  EXPECT_EQ(p[pcSelectionBG_Focused], 3);
  EXPECT_EQ(p[pcSelectionText_Focused], 4);
  // Alert, caution and bypassed all read the one "_ALERT" key.
  EXPECT_EQ(p[pcEditText_Alert], 42);
  EXPECT_EQ(p[pcEditText_Caution], 42);
  EXPECT_EQ(p[pcEditText_Bypassed], 42);
  EXPECT_EQ(p[pcEditBG_Bypassed], 43);

  // MENUITEM's hot colours fill both the focused and the unfocused selection entries.
  const Skin with_menu = LoadText("[MENUITEM]\nSTATES=2\nHOTCOLOR=10\nHOTFONTCOLOR=11\n");
  EXPECT_EQ(with_menu.palette[pcSelectionBG], 10);
  EXPECT_EQ(with_menu.palette[pcSelectionBG_Focused], 10);
  EXPECT_EQ(with_menu.palette[pcSelectionText], 11);
  EXPECT_EQ(with_menu.palette[pcSelectionText_Focused], 11);
}

// The skin holds GLOBALINFO and PANEL, so the two added sections take indexes 2 and 3.
TEST(Options, TransparentAndMainColorAreAddedAfterTheSkinsSections) {
  const Skin skin = LoadText("[GLOBALINFO]\nCOLOR=123\nFONTCOLOR=45\n[PANEL]\nSTATES=1\n");
  ASSERT_EQ(skin.gd.size(), 4u);
  EXPECT_EQ(skin.gd[2].ClassName, "TRANSPARENT");
  EXPECT_EQ(skin.gd[3].ClassName, "MAINCOLOR");
  // TRANSPARENT's hot state is fully transparent, and its font colour is GLOBALINFO's
  // FONTCOLOR=45.
  EXPECT_EQ(skin.gd[2].Props[1].Transparency, 100);
  EXPECT_EQ(skin.gd[2].Props[0].FontColor.Color, 45);
  // MAINCOLOR carries GLOBALINFO's COLOR=123 in Props[2] even with States 1.
  EXPECT_EQ(skin.gd[3].Props[2].Color, 123);
  EXPECT_EQ(skin.gd[3].States, 1);
  // A skin's own TRANSPARENT section keeps its own values.
  const Skin own = LoadText("[TRANSPARENT]\nSTATES=1\nTRANSPARENCY=50\n");
  EXPECT_EQ(own.FindSection("TRANSPARENT")->Props[0].Transparency, 50);
}

TEST(Options, NoOptionsTextGivesDefaults) {
  // No options text at all still yields a skin built from defaults.
  const Skin skin = LoadSkinFromOptions(std::nullopt, [](std::string_view) { return std::nullopt; });
  ASSERT_EQ(skin.gd.size(), 2u);
  EXPECT_EQ(skin.palette[pcLabelText], 0);
  EXPECT_EQ(skin.ma.size(), 2u);  // the two outer-effect masks built from the blur picture
}

// LO_SOURCE=0 and SH_SOURCE=0 turn both outer effects off, so no mask is built. The default
// opacity of 60 is still filled in.
TEST(Options, OuterEffectsOffWithSourceZero) {
  const Skin skin = LoadText("[GLOBALINFO]\nLO_SOURCE=0\nSH_SOURCE=0\n");
  EXPECT_TRUE(skin.ma.empty());
  EXPECT_EQ(skin.oe[0].Mask, -1);
  EXPECT_EQ(skin.oe[1].Opacity, 60);
  // With the default sources, SH_COLORT=255 gives the second effect a mask. The mask is twice as
  // tall as it is wide, and WidthL is half its width.
  const Skin blur = LoadText("[GLOBALINFO]\nSH_COLORT=255\n");
  ASSERT_GE(blur.oe[1].Mask, 0);
  const TsMaskData& m = blur.ma[std::size_t(blur.oe[1].Mask)];
  EXPECT_EQ(m.MaskType, 1);
  EXPECT_EQ(m.R.Height(), 2 * m.R.Width());
  EXPECT_EQ(blur.oe[1].WidthL, m.R.Width() / 2);
  // In Bgra order {b, g, r, a}, the top-middle pixel has r=255 and full alpha.
  EXPECT_EQ(m.Bmp->At(m.R.Width() / 2, 0), (base::Bgra{0, 0, 255, 255}));
}

}  // namespace
}  // namespace skindata
