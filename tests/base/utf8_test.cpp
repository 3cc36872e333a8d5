/*
 * Checks UTF-8 conversion. Cyrillic and astral text survives a round trip through UTF-32, and
 * CodePointCount agrees with the UTF-32 length. Each byte of a malformed sequence becomes its own
 * U+FFFD.
 */
#include "platform/base/utf8.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf8, RoundTripsCyrillicAndAstralText) {
  const std::string text = "Ёжик в тумане: 𝄞 & ё";
  EXPECT_EQ(base::ToUtf8(base::ToUtf32(text)), text);
  // "Ёж" is four bytes but two code points.
  EXPECT_EQ(base::CodePointCount("Ёж"), 2u);
  EXPECT_EQ(base::CodePointCount(text), base::ToUtf32(text).size());
}

TEST(Utf8, MalformedBytesBecomeOneReplacementEach) {
  struct Case {
    std::string bytes;
    std::u32string expected;
  };
  const Case cases[] = {
      {"\xD0", U"\uFFFD"},                // truncated two-byte sequence at the end
      {"\xD0" "A", U"\uFFFDA"},            // continuation missing
      {"\xC0\x80", U"\uFFFD\uFFFD"},       // overlong NUL
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // surrogate
      {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
      {"\x80z", U"\uFFFDz"},               // stray continuation
  };
  for (const auto& c : cases) EXPECT_EQ(base::ToUtf32(c.bytes), c.expected) << c.bytes;
}

}  // namespace
