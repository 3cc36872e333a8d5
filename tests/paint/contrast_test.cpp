// Contrast ratios of text colours over backgrounds.
#include <gtest/gtest.h>

#include "skin/paint/contrast.h"
#include "skin/paint/readability.h"

namespace paint {
namespace {

// Each ratio must match to two decimals and be the same whichever colour is passed first. Black on
// white, 21, is the top of the scale, and equal colours give 1. TColor keeps red in the low byte,
// so 0x000080 is maroon and 0xFF0000 is blue.
TEST(Contrast, KnownRatios) {
  struct Case {
    const char* what;
    TColor a, b;
    double want;
  } cases[] = {
      {"black on white", 0x000000, 0xFFFFFF, 21.0},
      {"equal colours", 0x336699, 0x336699, 1.0},
      // Maroon (128, 0, 0) on near-black (0x20, 0x20, 0x20): too dark to read.
      {"maroon on near-black", 0x000080, 0x202020, 1.49},
      {"maroon on white", 0x000080, 0xFFFFFF, 10.95},
      // Pure green and pure blue weigh very differently.
      {"green on black", 0x00FF00, 0x000000, 15.30},
      {"blue on black", 0xFF0000, 0x000000, 2.44},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(ContrastRatio(c.a, c.b), c.want, 0.01) << c.what;
    EXPECT_DOUBLE_EQ(ContrastRatio(c.a, c.b), ContrastRatio(c.b, c.a)) << c.what;
  }
  // The same maroon falls below kReadableContrast on near-black and above it on white.
  EXPECT_LT(ContrastRatio(0x000080, 0x202020), kReadableContrast);
  EXPECT_GT(ContrastRatio(0x000080, 0xFFFFFF), kReadableContrast);
}

TEST(Contrast, LuminanceUsesTheLinearPartBelowTheKnee) {
  // Channel 10: 10 / 255 / 12.92, all three channels: the weights add up to 1.
  EXPECT_NEAR(RelativeLuminance(0x0A0A0A), 10 / 255.0 / 12.92, 1e-12);
  EXPECT_NEAR(RelativeLuminance(0xFFFFFF), 1.0, 1e-12);
}

// Three sections with near-black backgrounds and light text, except EDIT, which is made white with
// pale text.
skindata::Skin DarkPanelSkin() {
  skindata::Skin skin;
  for (const char* name : {"FORM", "PANEL", "EDIT"}) {
    skindata::TsGeneralData g;
    g.ClassName = name;
    g.States = 1;
    g.Props[0].Color = 0x202020;
    g.Props[0].FontColor.Color = 0xE0E0E0;
    skin.gd.push_back(g);
  }
  skin.gd[2].Props[0].Color = 0xFFFFFF;  // a light edit
  skin.gd[2].Props[0].FontColor.Color = 0xC0C0C0;  // with pale text
  skin.IndexSections();
  return skin;
}

// Texts with clNone take their section's font colour. The panel's E0E0E0 on 202020 reads, so it is
// not flagged. An unknown section is skipped, and problems come back in input order.
TEST(Readability, FlagsFixedAndSkinColouredTextsThatDoNotRead) {
  const skindata::Skin skin = DarkPanelSkin();
  const TextOverSection texts[] = {
      {"PANEL", 0x000080, 0, "maroon title"},
      {"PANEL", 0x000000, 0, "black label"},
      {"PANEL", clNone, 0, "panel text"},
      {"EDIT", clNone, 0, "edit text"},
      {"NOSUCHSECTION", 0x000000, 0, "skipped"},
  };
  const auto problems = CheckReadability(skin, texts);
  ASSERT_EQ(problems.size(), 3u);
  EXPECT_EQ(problems[0].what, "maroon title");
  EXPECT_EQ(problems[0].background, 0x202020u);
  EXPECT_NEAR(problems[0].ratio, 1.49, 0.01);
  EXPECT_EQ(problems[1].what, "black label");
  EXPECT_EQ(problems[2].what, "edit text");
  EXPECT_EQ(problems[2].section, "EDIT");
}

}  // namespace
}  // namespace paint
