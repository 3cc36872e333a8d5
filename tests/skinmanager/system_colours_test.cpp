// The system colours, brushes and pens that follow the skin, as pure mappings of a palette.
#include <gtest/gtest.h>

#include "skin/data/system_colours.h"

namespace {

using namespace skindata;

Palette Distinct() {
  Palette p{};
  for (std::size_t i = 0; i < p.size(); ++i) p[i] = std::int32_t(0x010101 * (i + 1));
  p[pcMainColor] = 0x00C08040;
  p[pcEditText] = 0x00000000;
  p[pcEditBG] = 0x00FFFFFF;
  return p;
}

TEST(SystemColours, IndexesBrushesAndPens) {
  const Palette palette = Distinct();
  const SkinColourSource s{&palette, 0x00F4F7FC};
  // BlendColors(main, black, 205) per byte: c * 205 >> 8; with white: (c * 205 + 255 * 50) >> 8.
  const std::int32_t shadow = (0xC0 * 205 >> 8) << 16 | (0x80 * 205 >> 8) << 8 | (0x40 * 205 >> 8);
  const std::int32_t light = ((0xC0 * 205 + 255 * 50) >> 8) << 16 | ((0x80 * 205 + 255 * 50) >> 8) << 8 |
                             ((0x40 * 205 + 255 * 50) >> 8);
  struct Case {
    int index;
    std::optional<std::int32_t> colour;
  };
  const Case colours[] = {
      {5, palette[pcEditBG]},          {6, palette[pcBorder]},
      {8, palette[pcEditText]},        {11, 0x00F4F7FC},
      {13, palette[pcSelectionBG_Focused]}, {14, palette[pcSelectionText_Focused]},
      {16, shadow},                    {21, shadow},
      {22, light},                     {15, std::nullopt},  // the button face stays the system's
      {0, std::nullopt},               {-3, std::nullopt},
      {1000, std::nullopt},
  };
  for (const Case& c : colours) EXPECT_EQ(SkinSysColor(c.index, s), c.colour) << c.index;

  // Solid brushes: window, window text, highlight and highlight text; every other index is the
  // system's brush, also those whose colour the skin gives.
  const Case brushes[] = {
      {5, palette[pcEditBG]},
      {8, palette[pcEditText]},
      {13, palette[pcSelectionBG_Focused]},
      {14, palette[pcSelectionText_Focused]},
      {6, std::nullopt},  {11, std::nullopt}, {15, std::nullopt}, {16, std::nullopt},
      {21, std::nullopt}, {22, std::nullopt}, {0, std::nullopt},  {-1, std::nullopt},
      {1000, std::nullopt},
  };
  for (const Case& c : brushes) EXPECT_EQ(SkinSysBrushColor(c.index, s), c.colour) << c.index;

  // Pens: colour values, not indexes. BlendColors(edit text black, edit background white, 38):
  // (255 * 217) >> 8 = 216 per byte.
  struct Pen {
    std::int32_t value, want;
  } pens[] = {
      {5, palette[pcEditBG]},
      {6, palette[pcBorder]},
      {11, 0x00F4F7FC},
      {13, palette[pcSelectionBG_Focused]},
      {14, palette[pcSelectionText_Focused]},
      {15, palette[pcMainColor]},
      {16, shadow},
      {21, shadow},
      {22, light},
      {0xC0C0C0, 0xD8D8D8},
      {0xF0F0F0, 0xD8D8D8},
      // Not in the list: unchanged, the window text index 8 included.
      {8, 8},
      {0, 0},
      {12, 12},
      {0x123456, 0x123456},
      {0xFFFFFF, 0xFFFFFF},
      {0xC0C0C1, 0xC0C0C1},
  };
  for (const Pen& p : pens) EXPECT_EQ(SkinPenColor(p.value, s), p.want) << std::hex << p.value;
}

TEST(SystemColours, NoSkinMeansTheSystemsOwnAnswers) {
  const SkinColourSource none{};
  for (int index : {5, 6, 8, 13, 16, 22}) {
    EXPECT_EQ(SkinSysColor(index, none), std::nullopt) << index;  // never black for everything
    EXPECT_EQ(SkinSysBrushColor(index, none), std::nullopt) << index;
  }
  EXPECT_EQ(SkinPenColor(15, none), 15);
}

}  // namespace
