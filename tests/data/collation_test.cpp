// The Russian collation: the order a Russian reader expects, and the fast path agreeing with ICU.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/base/utf8.h"
#include "platform/data/russian_collation.h"

namespace {

TEST(RussianCollation, OrdersAsARussianReaderExpects) {
  const data::RussianCollation collation;
  const std::vector<std::string> expected = {
      "1-я школа", "2-я школа", "10-я школа", "Алексеевка", "алтай", "Ёж", "Ежи", "ёлка", "Елово",
      "Жуково",    "Иваново",   "йогурт",    "Яблоня",     "Abc",   "abd"};
  // Digits compare character by character, so "10-я" sorts before "2-я".
  std::vector<std::string> sorted = expected;
  std::swap(sorted[1], sorted[2]);
  std::vector<std::string> shuffled = expected;
  std::mt19937 random(7);
  std::shuffle(shuffled.begin(), shuffled.end(), random);
  std::sort(shuffled.begin(), shuffled.end(),
            [&](const std::string& a, const std::string& b) { return collation.Compare(a, b) < 0; });
  EXPECT_EQ(shuffled, sorted);
}

TEST(RussianCollation, CaseOnlyBreaksTies) {
  const data::RussianCollation collation;
  EXPECT_LT(collation.Compare("абв", "АБГ"), 0);
  EXPECT_LT(collation.Compare("АБВ", "абг"), 0);
  EXPECT_NE(collation.Compare("абв", "АБВ"), 0);
  EXPECT_EQ(collation.Compare("абв", "абв"), 0);
  EXPECT_LT(collation.Compare("е", "ё"), 0);
  EXPECT_LT(collation.Compare("ё", "ж"), 0);
}

// Random texts over the characters of catalogue names (and a few others that take ICU's path)
// must compare exactly as ICU compares them.
TEST(RussianCollation, FastComparisonAgreesWithIcu) {
  const data::RussianCollation collation;
  const std::u32string alphabet =
      U"абвгдеёжзийклмнопрстуфхцчшщъыьэюяАБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"
      U"azAZ09 -.,«»№\"'()–—\u00A0ÉéіІ\u0301\u0306";
  std::mt19937 random(12345);
  const auto random_text = [&] {
    std::u32string text;
    const int length = int(random() % 7);
    for (int i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
    return base::ToUtf8(text);
  };
  for (int i = 0; i < 200000; ++i) {
    const std::string a = random_text();
    std::string b = (i % 3 == 0) ? a.substr(0, a.size() / 2) + random_text() : random_text();
    const int fast = collation.Compare(a, b);
    const int icu = collation.CompareWithIcu(a, b);
    ASSERT_EQ((fast > 0) - (fast < 0), (icu > 0) - (icu < 0)) << "'" << a << "' vs '" << b << "'";
  }
}

}  // namespace
