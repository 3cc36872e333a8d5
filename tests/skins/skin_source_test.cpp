// Skin sources, the options template and the image value syntax.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/base/error.h"
#include "tools/skinart/image_value.h"
#include "tools/skinart/options_template.h"
#include "tools/skinart/skin_builder.h"
#include "tools/skinart/skin_source.h"

namespace skinart {
namespace {

// The smallest source these tests build on: each section once, and a non-ASCII display name, which
// is allowed here but not in DESCRIPTION. It also has a gradient with direction v that runs from 0
// to 100 percent.
const char* const kMinimalSource =
    "[SKIN]\nNAME=Test (внутренний)\nFILE=test\nDESCRIPTION=Test\nAUTHOR=Us\n"
    "[PALETTE]\nface=#C0C0C0\n[GRADIENTS]\ntitle=v #000080 0 #1084D0 100\n[STYLE]\nradius=4\n";

TEST(SkinSource, ReadsNamesPaletteGradientsAndStyle) {
  const SkinSource s = ParseSkinSource(kMinimalSource);
  EXPECT_EQ(s.display_name, "Test (внутренний)");
  EXPECT_EQ(s.file_stem, "test");
  EXPECT_EQ(s.Colour("face"), (Rgb{192, 192, 192}));
  // The grey has three equal bytes, so this shows the packing but not its byte order. The gradient
  // text below does show it: blue 128 becomes 8388608, which is 128 << 16.
  EXPECT_EQ(ToColorRef(s.Colour("face")), 0xC0C0C0);
  EXPECT_EQ(s.Number("radius", 0), 4);
  EXPECT_EQ(s.Number("absent", 7), 7);
  // Colours have no default, so an absent one throws, while Number falls back to its second
  // argument.
  EXPECT_THROW(s.Colour("absent"), base::Error);
}

TEST(SkinSource, RejectsSourcesThatWouldMakeABrokenSkin) {
  const std::string base = kMinimalSource;
  const std::pair<std::string, std::string> bad[] = {
      {"NAME=Test (внутренний)\n", ""},                                   // no display name
      {"FILE=test\n", "FILE=Test Skin\n"},                                // not a plain file name
      {"DESCRIPTION=Test\n", "DESCRIPTION=Тест\n"},                       // not ASCII
      {"face=#C0C0C0\n", "face=#FF00FF\n"},                               // the key colour
      {"face=#C0C0C0\n", "face=C0C0C0\n"},                                // not #RRGGBB
      {"title=v #000080 0 #1084D0 100\n", "title=d #000080 0 #1084D0 100\n"},  // no direction
      {"title=v #000080 0 #1084D0 100\n", "title=v #000080 10 #1084D0 100\n"},  // not from 0
      {"title=v #000080 0 #1084D0 100\n", "title=v #000080 0 #1084D0 90\n"},    // not to 100
  };
  for (const auto& [from, to] : bad) {
    std::string text = base;
    // Each case swaps one line of the good source, so that single change is what makes parsing
    // throw. The from text must occur in the source, because find's result is used directly.
    text.replace(text.find(from), from.size(), to);
    EXPECT_THROW(ParseSkinSource(text), base::Error) << to;
  }
}

TEST(SkinSource, GradientTextIsTheFiveFieldForm) {
  Gradient g;
  g.stops = {{{255, 255, 255}, 0}, {{0, 0, 128}, 40}, {{0, 0, 0}, 100}};
  // Each stop becomes five fields: its colour twice, the percent span to the next stop, a
  // direction flag, and 0. The spans here are 40 - 0 = 40, then 100 - 40 = 60, and 0 for the last
  // stop.
  EXPECT_EQ(GradientText(g), "16777215;16777215;40;0;0;8388608;8388608;60;0;0;0;0;0;0;0");
  g.horizontal = true;
  // Setting the horizontal flag puts 1 in the fourth field of each stop.
  EXPECT_EQ(GradientText(g).substr(0, 23), "16777215;16777215;40;1;");
  // 0.2 is halfway through the first segment. Red goes from 255 to 0, giving 127.5, rounded to
  // 128; blue goes from 255 to 128, giving 191.5, rounded to 192.
  EXPECT_EQ(g.At(0.2), (Rgb{128, 128, 192}));
}

// The worked example of the painter's vertical gradient: white to black over 101 rows gives
// row k the grey round(255 - 2.55 k); a stop between rows belongs to the later segment.
TEST(SkinSource, EngineRowsFollowThePaintersSegments) {
  Gradient g;
  g.stops = {{{255, 255, 255}, 0}, {{0, 0, 0}, 100}};
  const auto rows = g.EngineRows(101);
  ASSERT_EQ(rows.size(), 101u);
  // For k = 1 the grey is round(252.45) = 252, and k = 99 gives round(2.55) = 3.
  for (int k : {0, 1, 49, 99, 100}) EXPECT_EQ(rows[std::size_t(k)].r, std::nearbyint(255 - 2.55 * k)) << k;
  EXPECT_EQ(rows[50].r, 127);  // the single-precision accumulator drifts just below 127.5
  g.stops = {{{0, 0, 0}, 0}, {{100, 100, 100}, 45}, {{200, 200, 200}, 52}, {{250, 250, 250}, 100}};
  const auto band = g.EngineRows(26);  // segments end at rows 11 and 12, then 25
  EXPECT_EQ(band[11].r, 100);
  EXPECT_EQ(band[12].r, 200);
  EXPECT_EQ(band[25].r, 250);
}

TEST(OptionsTemplate, ExpandsOptionalAndRequiredLines) {
  const TemplateResolver resolve = [](std::string_view ref) -> std::optional<std::string> {
    if (ref == "face") return std::string("12632256");
    return std::nullopt;
  };
  // The comment line is dropped, and so is the optional PATTERN line, because img:X does not
  // resolve. The two blank lines become one, and every line ends in CRLF.
  EXPECT_EQ(ExpandTemplate("; comment\n[A]\nCOLOR=${face}\n?PATTERN=${img:X}\n\n\n[B]\n", resolve),
            "[A]\r\nCOLOR=12632256\r\n\r\n[B]\r\n");
  // A required line whose reference does not resolve throws, and so does an unterminated
  // reference.
  EXPECT_THROW(ExpandTemplate("[A]\nCOLOR=${missing}\n", resolve), base::Error);
  EXPECT_THROW(ExpandTemplate("[A]\nCOLOR=${face\n", resolve), base::Error);
}

TEST(OptionsTemplate, AlternativesTakeTheFirstTheSkinHas) {
  const TemplateResolver resolve = [](std::string_view ref) -> std::optional<std::string> {
    if (ref == "face") return std::string("1");
    if (ref == "card") return std::string("2");
    return std::nullopt;
  };
  struct Case {
    const char* line;
    const char* want;
  } cases[] = {
      {"C=${card|face}\n", "C=2\r\n"},
      {"C=${missing|face}\n", "C=1\r\n"},
      {"C=${missing|other|card}\n", "C=2\r\n"},
      {"?C=${missing|other}\n", ""},
  };
  // Alternatives are tried left to right and the first that resolves wins. When none resolves, an
  // optional line disappears, while a required line throws below.
  for (const Case& c : cases) EXPECT_EQ(ExpandTemplate(c.line, resolve), c.want) << c.line;
  EXPECT_THROW(ExpandTemplate("C=${missing|other}\n", resolve), base::Error);
}

TEST(ImageValue, FormatsAndParsesTheFixedWidthSyntaxes) {
  // One sample per syntax, told apart by the leading character: a twelve-field frame after '^', a
  // six-field glyph after '@', and two '~' forms with five or six fields.
  const char* values[] = {"^0262^0124^0277^0154^0000^0000^0000^0000^1^1^1^0", "@0341@0130@0389@0166@3@1",
                          "~0155~0112~0179~0133~00", "~0291~0000~0355~0064~00~0"};
  for (const char* text : values) {
    const auto v = ParseImageValue(text);
    ASSERT_TRUE(v) << text;
    // Only a prefix of the formatted text is compared, so formatting may write further fields
    // after the parsed ones.
    EXPECT_EQ(FormatImageValue(*v).substr(0, std::string(text).size()), text);
  }
  const auto frame = *ParseImageValue(values[0]);
  EXPECT_EQ(frame.r.left, 262);
  EXPECT_EQ(frame.r.bottom, 154);
  EXPECT_EQ(frame.image_count, 1);
  EXPECT_EQ(frame.mask_type, 1);
  EXPECT_EQ(frame.draw_mode, 1);
  const auto glyph = *ParseImageValue(values[1]);
  // The glyph rectangle is 389 - 341 = 48 wide, which over 3 images gives 16. It is 166 - 130 = 36
  // high, and 18 is half of that.
  EXPECT_EQ(glyph.CellWidth(), 16);
  EXPECT_EQ(glyph.CellHeight(), 18);
  // Rejected inputs: empty text, a missing field, a short frame, a trailing character, and a
  // letter in a number field.
  for (const char* bad : {"", "@0341@0130@0389@0166@3", "^0262^0124", "@0341@0130@0389@0166@3@1x", "@03a1@0130@0389@0166@3@1"})
    EXPECT_FALSE(ParseImageValue(bad)) << bad;
  ImageValue too_big;
  // A coordinate of 10000 needs five digits, more than the four-digit fields hold, so formatting
  // throws instead of writing a value of the wrong width.
  too_big.r = RECT{10000, 0, 10001, 1};
  EXPECT_THROW(FormatImageValue(too_big), base::Error);
}

}  // namespace
}  // namespace skinart

namespace skinart {
namespace {

// A skin folder whose source lacks what the template needs fails the build by name.
TEST(BuildAllSkins, NamesTheFolderOfABrokenSkin) {
  // The process id keeps concurrent runs apart, and remove_all clears anything an earlier run may
  // have left behind.
  const auto root =
      std::filesystem::temp_directory_path() / ("skinart_broken_skin_test_" + std::to_string(::getpid()));
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root / "broken");
  const auto write = [](const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  };
  write(root / "skins.list", "broken\n");
  // The template needs ${text}, which the minimal source lacks, so the build must fail.
  write(root / "options.template", "[GLOBALINFO]\nSTATES=1\nCOLOR=${face}\nFONTCOLOR=${text}\n");
  // The appended line lands in STYLE, which is the last section of the minimal source.
  write(root / "broken" / "skin.ini", std::string(kMinimalSource) + "bevel=classic\n");
  try {
    BuildAllSkins(root);
    ADD_FAILURE() << "a skin without the colours the drawing needs was built";
  } catch (const base::Error& e) {
    // The error must name the folder, not only the missing colour.
    EXPECT_NE(std::string(e.what()).find("broken"), std::string::npos) << e.what();
  }
  // FILE must equal the folder name, or the build step would look for the wrong package.
  std::filesystem::rename(root / "broken", root / "renamed");
  // The list must name the renamed folder so that the build reaches it.
  write(root / "skins.list", "renamed\n");
  EXPECT_THROW(BuildAllSkins(root), base::Error);
  // The folder is removed only when the test gets this far.
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace skinart
