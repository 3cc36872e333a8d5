// The skin checker must catch each authoring trap: a fault put into a good skin is reported.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "tools/skinart/image_value.h"
#include "tools/skinart/skin_builder.h"
#include "tools/skinart/skin_check.h"
#include "tools/skinart/source_ini.h"

namespace skinart {
namespace {

// Built once on first call and shared by every test in this file. Each fault rewrites a copy of
// the options text, and the image tests copy master first, so the shared skin stays the good
// baseline.
const BuiltSkin& Retro() {
  static const BuiltSkin skin = [] {
    const auto root = std::filesystem::path(CATALOGUE_SOURCE_DIR) / "assets" / "skins";
    return BuildSkin(LoadSkinSource(root / "retro"), ReadTextFile(root / "options.template"));
  }();
  return skin;
}

// The text range of a section's body (after its header line, up to the next header).
std::pair<std::size_t, std::size_t> Body(const std::string& text, const std::string& section) {
  // The header is matched together with its CRLF ending, which is the line ending of the built
  // options text.
  const std::size_t header = text.find("[" + section + "]\r\n");
  EXPECT_NE(header, std::string::npos) << section;
  const std::size_t start = text.find('\n', header) + 1;
  const std::size_t next = text.find("\n[", start);
  // The end is the '[' of the next header, so the range keeps the body's last newline. For
  // "[A]\r\nX=1\r\n[B]\r\n" the body is [5, 10).
  return {start, next == std::string::npos ? text.size() : next + 1};
}

std::string RemoveKey(std::string text, const std::string& section, const std::string& key) {
  const auto [start, end] = Body(text, section);
  // The search starts at the body. A key found only after the section's end, or not at all (npos),
  // is past end, so the EXPECT reports it.
  const std::size_t line = text.find(key + "=", start);
  EXPECT_LT(line, end) << section << " " << key;
  // Erases the whole line including its CRLF, so the remaining lines stay well formed.
  text.erase(line, text.find('\n', line) + 1 - line);
  return text;
}

std::string SetKey(std::string text, const std::string& section, const std::string& key, const std::string& value) {
  // The key must already be in the section. Its new line goes first in the body, so the key's
  // position changes but its section does not.
  text = RemoveKey(text, section, key);
  return text.insert(Body(text, section).first, key + "=" + value + "\r\n");
}

std::string AddLine(std::string text, const std::string& section, const std::string& line) {
  // Inserts without removing anything, so adding a key that is already present yields a duplicate,
  // which the duplicate-key fault relies on.
  return text.insert(Body(text, section).first, line + "\r\n");
}

std::string OptionsValue(const std::string& section, const std::string& key) {
  // Reads from the good Retro options and dereferences the result, so the key must exist there.
  return *ParseIni(Retro().options).Get(section, key);
}

// One injected fault: a readable test name, a rewrite of the options text, and a fragment that the
// checker's report must contain.
struct OptionsFault {
  const char* what;
  std::function<std::string(const std::string&)> apply;
  const char* reported;
};

class OptionsFaults : public testing::TestWithParam<OptionsFault> {};

TEST_P(OptionsFaults, AreReported) {
  const OptionsFault& fault = GetParam();
  // Guards the baseline: unless the good skin reports nothing, a match below could come from an
  // existing problem rather than the injected fault.
  ASSERT_TRUE(CheckSkin(Retro().options, Retro().master).empty());
  const std::vector<std::string> problems = CheckSkin(fault.apply(Retro().options), Retro().master);
  std::string all;
  // The problems are joined with newlines so that one substring search covers all of them,
  // whatever their order.
  for (const auto& p : problems) all += p + "\n";
  EXPECT_NE(all.find(fault.reported), std::string::npos) << "got:\n" << all;
}

INSTANTIATE_TEST_SUITE_P(
    Traps, OptionsFaults,
    testing::Values(
        OptionsFault{"no STATES", [](auto t) { return RemoveKey(t, "BUTTON", "STATES"); }, "[BUTTON] has no STATES"},
        OptionsFault{"STATES=0", [](auto t) { return SetKey(t, "PANEL", "STATES", "0"); }, "STATES must be 1..255"},
        OptionsFault{"hot state without HOTCOLOR", [](auto t) { return RemoveKey(t, "BUTTON", "HOTCOLOR"); },
                     "hot state but no HOTCOLOR"},
        OptionsFault{"state 2 without COLOR2", [](auto t) { return RemoveKey(t, "BUTTON", "COLOR2"); },
                     "uses state 2 but has no COLOR2"},
        OptionsFault{"negative colour", [](auto t) { return SetKey(t, "EDIT", "COLOR", "-1"); },
                     "not a non-negative decimal integer"},
        OptionsFault{"huge percentage", [](auto t) { return SetKey(t, "CHECKBOX", "TRANSPARENCY", "99999999999999"); },
                     "TRANSPARENCY is above 100"},
        OptionsFault{"duplicate key", [](auto t) { return AddLine(t, "EDIT", "COLOR=0"); }, "COLOR appears twice"},
        OptionsFault{"lower-case key", [](auto t) { return AddLine(t, "PANEL", "color=0"); }, "upper case"},
        OptionsFault{"framed picture section",
                     [](auto t) { return AddLine(t, "CHECKBOX", "BORDERSMASK=" + OptionsValue("PANEL", "BORDERSMASK")); },
                     "[CHECKBOX] must have no BORDERSMASK"},
        OptionsFault{"opaque picture section", [](auto t) { return SetKey(t, "CHECKBOX", "TRANSPARENCY", "50"); },
                     "[CHECKBOX] TRANSPARENCY must be 100"},
        OptionsFault{"built-in blur", [](auto t) { return SetKey(t, "GLOBALINFO", "LO_SOURCE", "2"); },
                     "LO_SOURCE must be 0"},
        OptionsFault{"master named in lower case",
                     [](auto t) { return SetKey(t, "GLOBALINFO", "MASTERBITMAP", "master.bmp"); },
                     "MASTERBITMAP must name"},
        OptionsFault{"description that reads as an image",
                     [](auto t) { return SetKey(t, "GLOBALINFO", "DESCRIPTION", "@home"); },
                     "must not start like an image value"},
        OptionsFault{"element outside the master",
                     [](auto t) {
                       // The first four fields are the rectangle's left, top, right and bottom, so
                       // this places the frame at 9000..9008, beyond the master bitmap.
                       return SetKey(t, "PANEL", "BORDERSMASK", "^9000^9000^9008^9008^0001^0001^0001^0001^1^0^1^0");
                     },
                     "outside the master bitmap"},
        OptionsFault{"short image value", [](auto t) { return SetKey(t, "PANEL", "BORDERSMASK", "^0001^0001"); },
                     "not a fixed-width image value"},
        OptionsFault{"frame wider than the window frame",
                     [](auto t) {
                       // Parses the good FORM frame value and changes a single field, so the
                       // re-formatted value differs from the valid one only there.
                       auto v = *ParseImageValue(OptionsValue("FORM", "BORDERSMASK"));
                       v.wl = 4;
                       return SetKey(t, "FORM", "BORDERSMASK", FormatImageValue(v));
                     },
                     "wider than the window frame"},
        OptionsFault{"arrow larger than its button",
                     [](auto t) { return SetKey(t, "SCROLLBTNLEFT", "GLYPHMASK", OptionsValue("GLOBALINFO", "BICONCLOSE")); },
                     "GLYPHMASK is larger than its button"},
        OptionsFault{"parent loop", [](auto t) { return AddLine(t, "SCROLLBAR1H", "PARENTCLASS=SCROLLBAR2H"); },
                     "chain loops"},
        OptionsFault{"missing section",
                     [](auto t) {
                       // The body range starts after the header line, so the header is found by
                       // searching backwards. Everything from it up to the next header is then
                       // erased.
                       const auto [start, end] = Body(t, "SELECTION");
                       const std::size_t header = t.rfind("[SELECTION]", start);
                       return t.erase(header, end - header);
                     },
                     "[SELECTION] is missing"}),
    [](const testing::TestParamInfo<OptionsFault>& info) {
      // Test names may hold only letters, digits and underscores, so every other character becomes
      // '_': "STATES=0" gives STATES_0. The cast keeps isalnum defined for bytes above 127.
      std::string name;
      for (const char* c = info.param.what; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      return name;
    });

TEST(ImageFaults, KeyColourOnAFrameSideIsReported) {
  // A copy, so the shared Retro master stays unchanged for the other tests.
  base::Surface32 master = Retro().master;
  const auto panel = *ParseImageValue(OptionsValue("PANEL", "BORDERSMASK"));
  // Magenta, the colour that the source parser rejects as the key colour.
  master.Set(panel.r.left + panel.wl + 1, panel.r.top, {255, 0, 255, 255});  // top side, not a corner
  const auto problems = CheckSkin(Retro().options, master);
  ASSERT_FALSE(problems.empty());
  // Only the first problem is examined, so the key-colour problem must be the first one reported.
  EXPECT_NE(problems.front().find("key colour outside the corners"), std::string::npos) << problems.front();
}

TEST(ImageFaults, ColouredMaskIsReported) {
  base::Surface32 master = Retro().master;
  const auto close = *ParseImageValue(OptionsValue("GLOBALINFO", "BICONCLOSE"));
  // The expected message concerns the mask, so the test first requires that this glyph value
  // declares mask type 1.
  ASSERT_EQ(close.mask_type, 1);
  // The pixel lies one cell height below the rectangle's top. Its channels 10, 20 and 30 are
  // unequal, so it is not grey.
  master.Set(close.r.left, close.r.top + close.CellHeight(), {10, 20, 30, 255});
  const auto problems = CheckSkin(Retro().options, master);
  ASSERT_FALSE(problems.empty());
  EXPECT_NE(problems.front().find("mask pixel is not grey"), std::string::npos) << problems.front();
}

}  // namespace
}  // namespace skinart
