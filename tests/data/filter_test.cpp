// The record filter: what it accepts, what it refuses, and what its patterns match.
#include <gtest/gtest.h>

#include "platform/base/case_fold.h"
#include "platform/base/error.h"
#include "platform/data/like_pattern.h"
#include "platform/data/record_filter.h"

namespace {

// One parameter row: pattern, text, and whether the match must succeed.
struct MatchCase {
  const char* pattern;
  const char* text;
  bool matches;
};

class LikeMatch : public testing::TestWithParam<MatchCase> {};

// Builds the pattern from its text and matches it against the raw, unfolded text.
TEST_P(LikeMatch, AsExpected) {
  const auto& c = GetParam();
  EXPECT_EQ(data::LikePattern(c.pattern).Matches(c.text), c.matches) << c.pattern << " ~ " << c.text;
}

// The rows show that matching ignores letter case in Cyrillic too, while Е and Ё stay distinct
// letters. '*' works like '%', and '_' is a literal character. Pieces between '%' may not overlap:
// "%аб%ба%" needs "аб" and "ба" apart, and "аба" shares its middle letter. "%%" matches the empty
// text.
INSTANTIATE_TEST_SUITE_P(
    Patterns, LikeMatch,
    testing::Values(MatchCase{"%шк%", "Средняя ШКОЛА", true}, MatchCase{"%шк%", "Гимназия", false},
                    MatchCase{"%ёл%", "Детский сад «ЁЛОЧКА»", true}, MatchCase{"%ел%", "Ёлочка", false},
                    MatchCase{"% %", "два слова", true}, MatchCase{"% %", "одно", false},
                    MatchCase{"%%", "", true}, MatchCase{"%", "что угодно", true},
                    MatchCase{"шк%", "школа", true}, MatchCase{"шк%", "вшк", false},
                    MatchCase{"%ла", "школа", true}, MatchCase{"%ла", "школы", false},
                    MatchCase{"школа", "ШКОЛА", true}, MatchCase{"школа", "школа!", false},
                    MatchCase{"*музей*", "Исторический МУЗЕЙ", true},
                    MatchCase{"%а%б%", "аб", true}, MatchCase{"%аб%ба%", "аба", false},
                    MatchCase{"%О'Н%", "Лицей о'нил", true}, MatchCase{"%_%", "a", false},
                    MatchCase{"%Исторический музей%", "Военно-исторический музей", true}));

// Brackets are stripped from column names, a dotted name is kept whole, and a doubled apostrophe
// becomes one.
TEST(RecordFilter, ReadsTermsAndDoubledApostrophes) {
  const auto filter = data::RecordFilter::Parse("([vid] like '%Галерея%') and ([uz.nam] like '%O''Нил%')");
  ASSERT_EQ(filter.Terms().size(), 2u);
  EXPECT_EQ(filter.Terms()[0].column, "vid");
  EXPECT_EQ(filter.Terms()[0].pattern, "%Галерея%");
  EXPECT_EQ(filter.Terms()[1].column, "uz.nam");
  EXPECT_EQ(filter.Terms()[1].pattern, "%O'Нил%");
}

// Extra parentheses, unbracketed names, CRLF whitespace and LIKE/AND in any letter case are all
// accepted.
TEST(RecordFilter, AcceptsNestingBareNamesAndKeywordCase) {
  const auto filter = data::RecordFilter::Parse(" ((vid LIKE 'a%')) AND\r\n(([id] Like '1'  ))");
  ASSERT_EQ(filter.Terms().size(), 2u);
  EXPECT_EQ(filter.Terms()[0].column, "vid");
  EXPECT_EQ(filter.Terms()[1].column, "id");
}

class MalformedFilter : public testing::TestWithParam<const char*> {};

// Parsing must throw, and its message must start with "Invalid filter: ".
TEST_P(MalformedFilter, IsRefusedWithAReason) {
  try {
    data::RecordFilter::Parse(GetParam());
    FAIL() << "accepted: " << GetParam();
  } catch (const base::Error& e) {
    EXPECT_EQ(std::string(e.what()).rfind("Invalid filter: ", 0), 0u) << e.what();
  }
}

// Only "and" joins terms, so "or" is refused. Keywords glued to a name, a "like" spelled with a
// Cyrillic letter, and deep nesting are also refused.
INSTANTIATE_TEST_SUITE_P(
    Texts, MalformedFilter,
    testing::Values("", "   ", "([uz.nam] like '%O'Нил%')",  // the apostrophe ends the pattern early
                    "([uz.nam] like '%шк%'", "[uz.nam] like '%шк", "([uz.nam] like '%шк%')) and", "[vid] '%a%'",
                    "[vid] like %a%", "[vid like 'a'", "[] like 'a'", "([vid] like 'a') or ([vid] like 'b')",
                    "([vid] like 'a') and", "and", "()", "[vid] likes 'a'", "name likes 'a'",
                    "a like 'x' andb like 'y'", "(a like 'x')and(b like 'y') andnot", "a likе 'x'",
                    "((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((([a] like 'b')"
                    "))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))"));

TEST(RecordFilter, ErrorNamesThePosition) {
  try {
    // The pattern ends at the second apostrophe, so the parser expects ')' at the next character
    // and reports that position.
    data::RecordFilter::Parse("([uz.nam] like '%O'Нил%')");
    FAIL();
  } catch (const base::Error& e) {
    EXPECT_STREQ(e.what(), "Invalid filter: expected ')' at position 20");
  }
}

}  // namespace

namespace {

// The skipping search must find exactly what a plain search finds, wherever the piece sits.
TEST(LikePattern, SkippingSearchAgreesWithPlainSearch) {
  // Pieces with repeated letters, such as "аа" and "ааб", check that a skip after a partial match
  // does not jump past an overlapping occurrence.
  const std::string pieces[] = {"а", "ша", "школа", "аа", "ааб", "лицей о'нил", "ёё", "x"};
  const std::string texts[] = {"", "а", "шшкола", "средняя школа школа", "ааааааб", "ааба", "лицей о'нил",
                               "ёёё", "ШКОЛА", "xx", "бааб"};
  for (const auto& piece : pieces) {
    const data::LikePattern pattern("%" + piece + "%");
    for (const auto& text : texts) {
      // Texts are folded before MatchesFolded, and the same folded text feeds the plain find, so
      // the pieces must already be in folded form for the two to agree.
      const std::string folded = base::FoldCase(text);
      EXPECT_EQ(pattern.MatchesFolded(folded), folded.find(piece) != std::string::npos) << piece << " in " << text;
    }
  }
}

}  // namespace
