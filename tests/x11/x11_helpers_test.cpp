// The parts of the X11 backend that need no server: virtual keys, pixel rows, keyboard
// layout lookup, clipboard text conversions.
#include <gtest/gtest.h>

#include <vector>

#include "platform/display/x11/alpha_mask.h"
#include "platform/display/x11/clipboard.h"
#include "platform/display/x11/keyboard_layouts.h"
#include "platform/display/x11/pixel_rows.h"
#include "platform/display/x11/virtual_keys.h"

namespace display::x11 {
namespace {

TEST(X11VirtualKeys, KeysymsGiveWin32VirtualKeys) {
  struct Case {
    std::uint32_t keysym;
    unsigned vk;
  };
  const Case cases[] = {
      {'a', 'A'},          {'Z', 'Z'},          {'0', '0'},          {'9', '9'},
      {0xFF0D, 0x0D},      {0xFF1B, 0x1B},      {0xFF09, 0x09},      {0xFF08, 0x08},
      {0xFFFF, 0x2E},      {0xFF51, 0x25},      {0xFF52, 0x26},      {0xFF53, 0x27},
      {0xFF54, 0x28},      {0xFF50, 0x24},      {0xFF57, 0x23},      {0xFF55, 0x21},
      {0xFF56, 0x22},      {0xFFE1, 0x10},      {0xFFE4, 0x11},      {0xFFE9, 0x12},
      {0xFFBE, 0x70},      {0xFFC9, 0x7B},      {' ', 0x20},         {0xFF63, 0x2D},
      {';', 0xBA},         {'=', 0xBB},         {',', 0xBC},         {'-', 0xBD},
      {'.', 0xBE},         {'/', 0xBF},         {'`', 0xC0},         {'[', 0xDB},
      {'\\', 0xDC},        {']', 0xDD},         {'\'', 0xDE},        {'<', 0xE2},
      {0xFFB7, 0x67},      {0xFF95, 0x24},      {0xFF8D, 0x0D},      {0xFFAB, 0x6B},
      {0x6C1 /* Cyrillic a */, 0}, {0x12345678, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(VirtualKeyFromKeysym(c.keysym), c.vk) << std::hex << c.keysym;
}

TEST(X11VirtualKeys, KeysymsGiveTypedCodePoints) {
  EXPECT_EQ(CodePointFromKeysym('a'), U'a');
  EXPECT_EQ(CodePointFromKeysym(0xE9), U'\u00E9');
  EXPECT_EQ(CodePointFromKeysym(0x6C6), U'\u0444');   // Cyrillic_ef
  EXPECT_EQ(CodePointFromKeysym(0x6E6), U'\u0424');   // Cyrillic_EF
  EXPECT_EQ(CodePointFromKeysym(0x6A3), U'\u0451');   // Cyrillic_io
  EXPECT_EQ(CodePointFromKeysym(0x10020AC), U'\u20AC');
  EXPECT_EQ(CodePointFromKeysym(0xFF0D), U'\r');
  EXPECT_EQ(CodePointFromKeysym(0xFF08), U'\b');
  EXPECT_EQ(CodePointFromKeysym(0xFFFF), std::nullopt);  // Delete types nothing
  EXPECT_EQ(CodePointFromKeysym(0xFF51), std::nullopt);
}

TEST(X11PixelRows, DivisionBy255RoundsExactly) {
  for (unsigned x = 0; x < 256; ++x) {
    for (unsigned y = 0; y < 256; ++y) {
      const unsigned exact = (2 * x * y + 255) / 510;  // round half up of x*y/255
      ASSERT_EQ(MulDiv255(x, y), exact) << x << "*" << y;
    }
  }
}

// Presented pixels of per-pixel layered windows are premultiplied already: the ARGB visual
// gets them as they are, scaled by the constant opacity only.
TEST(X11PixelRows, PremultipliedPixelsAreOnlyScaledByTheOpacity) {
  struct Case {
    base::Bgra in;
    unsigned opacity;
    bool per_pixel;
    std::vector<std::uint8_t> out;
  };
  const std::vector<Case> cases = {
      {{200, 100, 50, 255}, 255, true, {200, 100, 50, 255}},
      {{100, 50, 25, 128}, 255, true, {100, 50, 25, 128}},  // no second multiplication
      {{1, 1, 0, 2}, 255, true, {1, 1, 0, 2}},              // nothing lost at low alpha
      {{0, 0, 0, 0}, 255, true, {0, 0, 0, 0}},
      {{100, 50, 25, 128}, 100, true, {MulDiv255(100, 100), MulDiv255(50, 100), MulDiv255(25, 100), MulDiv255(128, 100)}},
      {{200, 60, 10, 100}, 255, true, {100, 60, 10, 100}},  // a colour above its alpha shows as the alpha
      // Constant opacity only: opaque pixels, their alpha byte ignored.
      {{200, 100, 50, 7}, 100, false, {MulDiv255(200, 100), MulDiv255(100, 100), MulDiv255(50, 100), 100}},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> out(4);
    OpacityRow(&c.in, out.data(), 1, c.opacity, c.per_pixel);
    EXPECT_EQ(out, c.out) << int(c.in.b) << "," << int(c.in.a) << " at " << c.opacity;
  }
}

TEST(X11PixelRows, PremultipliedPixelsBlendOverWhatIsBeneath) {
  // Beneath: blue. Red at full alpha, nothing at alpha 0, half red premultiplied at 128.
  const std::vector<base::Bgra> src = {{0, 0, 255, 255}, {0, 0, 0, 0}, {0, 0, 128, 128}, {0, 0, 200, 100}};
  std::vector<std::uint8_t> dst = {255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0};
  BlendOverRow(src.data(), dst.data(), 4, 255, true);
  EXPECT_EQ((std::vector<std::uint8_t>(dst.begin(), dst.begin() + 4)), (std::vector<std::uint8_t>{0, 0, 255, 255}));
  EXPECT_EQ((std::vector<std::uint8_t>(dst.begin() + 4, dst.begin() + 8)), (std::vector<std::uint8_t>{255, 0, 0, 255}));
  EXPECT_EQ(dst[8], MulDiv255(255, 127));
  EXPECT_EQ(dst[10], 128);
  EXPECT_EQ(dst[14], 100);  // capped at its alpha
  EXPECT_EQ(dst[12], MulDiv255(255, 155));
  // At opacity 128 the premultiplied colour is scaled once: 128 * 128 / 255.
  std::vector<std::uint8_t> one = {0, 0, 0, 0};
  BlendOverRow(&src[2], one.data(), 1, 128, true);
  EXPECT_EQ(one[2], MulDiv255(128, 128));
}

TEST(X11AlphaMask, BandsCoverExactlyTheVisiblePixels) {
  // A ring: rows 0-1 full, rows 2-4 with a hole in the middle, row 5 empty, row 6 full.
  base::Surface32 picture(6, 7);
  for (int y = 0; y < 7; ++y) {
    for (int x = 0; x < 6; ++x) {
      const bool hole = (y >= 2 && y <= 4 && x >= 2 && x <= 3) || y == 5;
      picture.Set(x, y, base::Bgra{1, 2, 3, std::uint8_t(hole ? 0 : 1 + x)});
    }
  }
  const std::vector<RECT> expected = {{0, 0, 6, 2}, {0, 2, 2, 5}, {4, 2, 6, 5}, {0, 6, 6, 7}};
  EXPECT_EQ(VisibleBands(picture, 255, true), expected);
  // Alpha 1 at opacity 100 rounds to zero: column 0 disappears.
  const std::vector<RECT> faded = {{1, 0, 6, 2}, {1, 2, 2, 5}, {4, 2, 6, 5}, {1, 6, 6, 7}};
  EXPECT_EQ(VisibleBands(picture, 100, true), faded);
  EXPECT_EQ(VisibleBands(picture, 255, false), (std::vector<RECT>{{0, 0, 6, 7}}));
  EXPECT_TRUE(VisibleBands(picture, 0, true).empty());
  EXPECT_TRUE(VisibleBands(base::Surface32(), 255, true).empty());
}

TEST(X11KeyboardLayouts, LayoutIdsNameXkbLayouts) {
  EXPECT_EQ(XkbLayoutForLayoutId("00000419"), "ru");
  EXPECT_EQ(XkbLayoutForLayoutId("00000409"), "us");
  EXPECT_EQ(XkbLayoutForLayoutId("0000040c"), "fr");
  EXPECT_EQ(XkbLayoutForLayoutId("00000411"), "");
  EXPECT_EQ(XkbLayoutForLayoutId(""), "");
}

TEST(X11KeyboardLayouts, SymbolsNamesGiveGroups) {
  using V = std::vector<std::string>;
  EXPECT_EQ(LayoutsFromSymbolsName("pc+us+ru:2+inet(evdev)"), (V{"us", "ru"}));
  EXPECT_EQ(LayoutsFromSymbolsName("pc+ru+inet(evdev)"), (V{"ru"}));
  EXPECT_EQ(LayoutsFromSymbolsName("pc+de(nodeadkeys)+ru(phonetic):2+us:3+inet(evdev)"), (V{"de", "ru", "us"}));
  EXPECT_EQ(LayoutsFromSymbolsName("pc+us+ru:9"), (V{"us"}));  // no such group
  EXPECT_EQ(LayoutsFromSymbolsName(""), V{});
  EXPECT_EQ(LayoutsFromRulesList("us,ru(phonetic)"), (V{"us", "ru"}));
}

TEST(X11KeyboardLayouts, FindsTheGroupFromAnySource) {
  using V = std::vector<std::string>;
  EXPECT_EQ(FindLayoutGroup("ru", V{"us", "ru"}, V{}, V{}), 1);
  EXPECT_EQ(FindLayoutGroup("ru", V{}, V{"English (US)", "Russian"}, V{}), 1);
  EXPECT_EQ(FindLayoutGroup("ru", V{}, V{"Russian (phonetic)"}, V{}), 0);
  EXPECT_EQ(FindLayoutGroup("ru", V{}, V{}, V{"us", "ru"}), 1);
  // The keymap's own description wins over a stale rules list.
  EXPECT_EQ(FindLayoutGroup("ru", V{"ru", "us"}, V{}, V{"us", "ru"}), 0);
  EXPECT_EQ(FindLayoutGroup("ru", V{"us"}, V{"English (US)"}, V{"us"}), std::nullopt);
  EXPECT_EQ(FindLayoutGroup("us", V{}, V{"English (UK)", "English (US)"}, V{}), 1);
  EXPECT_EQ(FindLayoutGroup("", V{"us"}, V{}, V{}), std::nullopt);
}

TEST(X11ClipboardText, ConversionsKeepTextSound) {
  EXPECT_EQ(SanitizedUtf8("caf\xC3\xA9"), "caf\xC3\xA9");
  EXPECT_EQ(SanitizedUtf8("a\xFF" "b"), "a\xEF\xBF\xBD" "b");
  EXPECT_EQ(SanitizedUtf8("\xD0"), "\xEF\xBF\xBD");  // cut short
  EXPECT_EQ(Latin1ToUtf8("caf\xE9"), "caf\xC3\xA9");
  EXPECT_EQ(Utf8ToLatin1("caf\xC3\xA9 \xD0\xAF"), "caf\xE9 ?");
}

}  // namespace
}  // namespace display::x11
