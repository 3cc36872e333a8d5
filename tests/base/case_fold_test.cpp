// Letter case: folding of Latin, Cyrillic (Ё/ё included) and other scripts, malformed UTF-8,
// folded comparisons, and the ASCII-only helpers that must leave everything else alone.
#include <gtest/gtest.h>

#include <string>

#include "platform/base/case_fold.h"
#include "platform/base/utf8.h"

namespace {

// One folding case: a label, the input and the expected result. The same row checks both FoldCase
// and AppendFoldedCase.
struct TextCase {
  const char* what;
  std::string text;
  std::string folded;
};

// Each bad byte becomes U+FFFD (EF BF BD). Take "stray bytes among letters": the first D0 has no
// trail, so it becomes FFFD. Then D0 81 is Ё and folds to ё (D1 91), and x stays. FF and the final
// D1 each become FFFD. ß has no one-to-one fold, so it stays.
const TextCase kTexts[] = {
    {"empty", "", ""},
    {"Latin", "School ABC xyz @[`{", "school abc xyz @[`{"},
    {"Cyrillic", "ШКОЛА Гимназия", "школа гимназия"},
    {"Yo", "ЁЛКА Ёё ёлка", "ёлка ёё ёлка"},
    {"Cyrillic beyond the Russian letters", "ЀЏ ІЇЄЎ", "ѐџ іїєў"},
    {"mixed", "Музей MUSEUM №5 «Ёлочка»", "музей museum №5 «ёлочка»"},
    {"other scripts", "ΣΑΣ ÀÉÎ Ѡ 𐐀", "σασ àéî ѡ 𐐨"},
    {"no simple folding", "ß", "ß"},
    {"lone lead byte", "\xD0", "\xEF\xBF\xBD"},
    {"lead byte before ASCII", "\xD0" "A", "\xEF\xBF\xBD" "a"},
    {"stray bytes among letters", "\xD0\xD0\x81x\xFF\xD1", "\xEF\xBF\xBD\xD1\x91x\xEF\xBF\xBD\xEF\xBF\xBD"},
    {"overlong", "\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
    {"surrogate", "\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
    {"cut four-byte sequence", "\xF0\x90\x90", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
};

TEST(CaseFold, FoldsTexts) {
  for (const TextCase& c : kTexts) {
    EXPECT_EQ(base::FoldCase(c.text), c.folded) << c.what;
    // The "Keep " prefix must survive, because AppendFoldedCase appends and does not replace.
    std::string appended = "Keep ";
    base::AppendFoldedCase(appended, c.text);
    EXPECT_EQ(appended, "Keep " + c.folded) << c.what;
  }
}

TEST(CaseFold, FoldsCodePoints) {
  const struct {
    char32_t from, to;
  } cases[] = {
      {U'A', U'a'},     {U'Z', U'z'},     {U'@', U'@'},     {U'[', U'['},     {U'z', U'z'},
      {0x0400, 0x0450}, {0x0401, 0x0451}, {0x040F, 0x045F}, {0x0410, 0x0430}, {0x042F, 0x044F},
      {0x0430, 0x0430}, {0x0451, 0x0451}, {0x0460, 0x0461}, {0x00C0, 0x00E0}, {0x00D7, 0x00D7},
      {0x03A3, 0x03C3}, {0x03C2, 0x03C3}, {0x10400, 0x10428}, {0xFFFD, 0xFFFD},
  };
  // 0x0400–0x040F fold by +0x50 and 0x0410–0x042F by +0x20. Final sigma 0x03C2 folds to 0x03C3.
  // 0x00D7 sits among the Latin-1 capitals yet has no lowercase form.
  for (const auto& c : cases) EXPECT_EQ(base::FoldCase(c.from), c.to) << std::hex << unsigned(c.from);
}

// The byte-wise fast path for ASCII and Cyrillic must agree with folding one code point at a time.
TEST(CaseFold, FastPathAgreesWithCodePointFolding) {
  std::string all;
  // Covers every code point from 0x20 to 0x52F: ASCII, Latin-1, Greek and both Cyrillic blocks,
  // which includes the fast-path ranges.
  for (char32_t cp = 0x20; cp < 0x530; ++cp) base::AppendUtf8(all, cp);
  all += "\xD0";  // a lead byte without its trail at the very end
  std::string expected;
  std::size_t pos = 0;
  while (pos < all.size()) base::AppendUtf8(expected, base::FoldCase(base::DecodeUtf8(all, pos)));
  EXPECT_EQ(base::FoldCase(all), expected);
}

TEST(CaseFold, ComparesFolded) {
  const struct {
    const char* a;
    const char* b;
    bool equal, starts;
  } cases[] = {
      {"ЁЛКА", "ёлка", true, true},       {"Ёлка", "Елка", false, false}, {"School", "SCH", false, true},
      {"Школа №1", "шКОЛА", false, true}, {"ш", "шк", false, false},      {"", "", true, true},
      {"ΣΑΣ", "σας", true, true},         {"abc", "ABCD", false, false},  {"\xFF", "\xFE", true, true},
  };
  // "Ёлка" and "Елка" differ because Ё folds to ё, not е. "\xFF" and "\xFE" compare equal because
  // both fold to U+FFFD. "ΣΑΣ" equals "σας" because final sigma folds to σ.
  for (const auto& c : cases) {
    EXPECT_EQ(base::EqualsFolded(c.a, c.b), c.equal) << c.a << " = " << c.b;
    EXPECT_EQ(base::StartsWithFolded(c.a, c.b), c.starts) << c.a << " starts with " << c.b;
  }
}

TEST(AsciiCase, TouchesOnlyAsciiLetters) {
  EXPECT_EQ(base::AsciiLower("ABC xyz @[ Ё Ï"), "abc xyz @[ Ё Ï");
  EXPECT_EQ(base::AsciiUpper("options.dat `{ ё"), "OPTIONS.DAT `{ ё");
  const struct {
    const char* a;
    const char* b;
    bool equal;
  } cases[] = {{"Data Source", "data source", true}, {"Ё", "ё", false}, {"OPTIONS.DAT", "options.dat", true},
               {"ab", "abc", false}, {"@", "`", false}, {"[", "{", false}};
  // "@" and "`", like "[" and "{", differ by 0x20 just as letter pairs do. They must still be
  // unequal, because only letters fold.
  for (const auto& c : cases) EXPECT_EQ(base::EqualsIgnoringAsciiCase(c.a, c.b), c.equal) << c.a << " = " << c.b;
  EXPECT_TRUE(base::EndsWithIgnoringAsciiCase("Skin.TSZ", ".tsz"));
  EXPECT_FALSE(base::EndsWithIgnoringAsciiCase("tsz", ".tsz"));
  // An empty suffix matches any string. A suffix longer than the string, as with "tsz" and ".tsz",
  // never does.
  EXPECT_TRUE(base::EndsWithIgnoringAsciiCase("x", ""));
}

}  // namespace
