// TMemIniFile: sections, look-ups with and without letter case, numbers and flags.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/framework/ini_file.h"
#include "platform/framework/strings.h"
#include "tests/framework_gfx/test_files.h"

namespace {

// Mixes CRLF and LF endings and starts with a byte-order mark; a key before any section, a comment
// line and a line without '=' are all skipped, and [main] repeats Main in different letter case.
constexpr const char* kIni =
    "\xEF\xBB\xBF"
    "orphan=ignored\r\n"
    "[Main]\r\n"
    "Name = Retro\r\n"
    "; a comment\n"
    "Count=$1F\n"
    "Flag=1\n"
    "Off=0\n"
    "Word=yes\n"
    "no equals sign\n"
    "[main]\n"
    "Name=second\n"
    "Extra=only here\n"
    "[Раздел]\n"
    "Ключ=значение\n";

TEST(MemIniFile, LooksUpSectionsAndKeysWithoutLetterCase) {
  const TMemIniFile ini = TMemIniFile::FromText(kIni);
  struct Case {
    const char* section;
    const char* key;
    const char* value;
  } cases[] = {
      {"Main", "Name", "Retro"},  {"MAIN", "name", "Retro"}, {"main", "Extra", "only here"},
      {"РАЗДЕЛ", "ключ", "значение"}, {"Main", "orphan", "-"}, {"Main", "no equals sign", "-"},
      {"Missing", "Name", "-"},
  };
  // Without letter case, [main] merges into Main: Name keeps its first value, Retro, and Extra is
  // found too; folding also covers Cyrillic.
  for (const Case& c : cases) EXPECT_EQ(ini.ReadString(c.section, c.key, "-"), c.value) << c.section << "/" << c.key;
}

TEST(MemIniFile, CaseSensitiveModeMatchesExactly) {
  TMemIniFile ini = TMemIniFile::FromText(kIni);
  ini.SetCaseSensitive(true);
  struct Case {
    const char* section;
    const char* key;
    const char* value;
  } cases[] = {
      {"Main", "Name", "Retro"}, {"main", "Name", "second"}, {"MAIN", "Name", "-"},
      {"Main", "name", "-"},     {"Main", "Extra", "-"},      {"Раздел", "Ключ", "значение"},
      {"раздел", "Ключ", "-"},
  };
  // Matched exactly, [main] is its own section holding Name=second and Extra, and the Cyrillic
  // names must match in case as well.
  for (const Case& c : cases) EXPECT_EQ(ini.ReadString(c.section, c.key, "-"), c.value) << c.section << "/" << c.key;
  EXPECT_TRUE(ini.SectionExists("main"));
  EXPECT_FALSE(ini.SectionExists("MAIN"));
}

TEST(MemIniFile, NumbersAndFlags) {
  const TMemIniFile ini = TMemIniFile::FromText(kIni);
  // The $ prefix reads as hex, so $1F is 31.
  EXPECT_EQ(ini.ReadInteger("Main", "Count", 0), 31);
  // A value that is not a number gives the fallback.
  EXPECT_EQ(ini.ReadInteger("Main", "Name", 7), 7);
  EXPECT_EQ(ini.ReadInteger("Main", "Missing", -3), -3);
  EXPECT_TRUE(ini.ReadBool("Main", "Flag", false));
  EXPECT_FALSE(ini.ReadBool("Main", "Off", true));
  EXPECT_TRUE(ini.ReadBool("Main", "Word", true));  // not a number: the fallback
  EXPECT_FALSE(ini.ReadBool("Main", "Word", false));
}

TEST(MemIniFile, ListsSectionsAndKeysInFileOrder) {
  const TMemIniFile ini = TMemIniFile::FromText(kIni);
  TStringList sections;
  ini.ReadSections(sections);
  // Each name is followed by CRLF, and Main is listed once though [main] repeats it.
  EXPECT_EQ(sections.Text(), "Main\r\nРаздел\r\n");
  // Matched exactly, "main" is a section of its own and a repeated "[Main]" still one.
  TMemIniFile exact = TMemIniFile::FromText(std::string(kIni) + "[Main]\nLate=1\n");
  exact.SetCaseSensitive(true);
  exact.ReadSections(sections);
  EXPECT_EQ(sections.Text(), "Main\r\nmain\r\nРаздел\r\n");
  TStringList keys;
  ini.ReadSection("main", keys);
  // The keys of both blocks come in file order, so Name appears twice.
  EXPECT_EQ(keys.Text(), "Name\r\nCount\r\nFlag\r\nOff\r\nWord\r\nName\r\nExtra\r\n");
}

TEST(MemIniFile, ReadsAFileAndTreatsAMissingOneAsEmpty) {
  fwtest::ScratchFolder folder;
  const TMemIniFile ini(folder.Write("options.ini", std::string_view("[S]\nk=v\n")));
  EXPECT_EQ(ini.ReadString("S", "k", ""), "v");
  // A missing file reads as empty instead of failing.
  const TMemIniFile missing((folder.path() / "none.ini").string());
  EXPECT_FALSE(missing.SectionExists("S"));
  // So does a path naming a folder.
  const TMemIniFile folder_itself(folder.path().string());
  EXPECT_FALSE(folder_itself.SectionExists("S"));
}

// A byte-order mark is no part of the first line, whatever that line is.
TEST(MemIniFile, AByteOrderMarkBeforeTheFirstLineIsSkipped) {
  const std::string bom = "\xEF\xBB\xBF";
  const struct {
    std::string text;
    const char* sections;  // ReadSections, one a line
    const char* value;     // [S] k
  } cases[] = {
      {bom + "[S]\nk=v\n", "S\r\n", "v"},
      {bom + "[S]\r\nk=v", "S\r\n", "v"},
      {bom + "[S]", "S\r\n", ""},
      {bom + " [S] \nk = v\n", "S\r\n", "v"},
      {bom + "\n[S]\nk=v\n", "S\r\n", "v"},
      {bom + "; note\n[S]\nk=v\n", "S\r\n", "v"},
      {bom + "k=orphan\n[S]\nk=v\n", "S\r\n", "v"},
      {bom + "[Раздел]\n[S]\nk=v\n", "Раздел\r\nS\r\n", "v"},
      {bom, "", ""},
      // Only the first three bytes are a mark; a second one belongs to the line.
      {bom + bom + "[S]\nk=v\n", "", ""},
      {"[S]\nk=v\n", "S\r\n", "v"},
  };
  fwtest::ScratchFolder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Each text is read both directly and from a file, and both must agree.
    for (const TMemIniFile& ini : {TMemIniFile::FromText(c.text), TMemIniFile(folder.Write("bom.ini", c.text))}) {
      TStringList sections;
      ini.ReadSections(sections);
      EXPECT_EQ(sections.Text(), c.sections);
      EXPECT_EQ(ini.ReadString("S", "k", ""), c.value);
      // SectionExists must match what ReadSections lists.
      EXPECT_EQ(ini.SectionExists("S"), std::string_view(c.sections).ends_with("S\r\n"));
    }
  }
}

}  // namespace
