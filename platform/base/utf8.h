#pragma once
// UTF-8 helpers. Text is UTF-8 std::string everywhere; where characters are counted,
// code points are counted. Malformed bytes decode as U+FFFD one byte at a time.
#include <cstddef>
#include <string>
#include <string_view>

namespace base {

constexpr char32_t kReplacementChar = 0xFFFD;

// Decodes the code point starting at text[pos] and advances pos past it. pos must be < size.
char32_t DecodeUtf8(std::string_view text, std::size_t& pos);
void AppendUtf8(std::string& out, char32_t cp);
std::string EncodeUtf8(char32_t cp);
std::size_t CodePointCount(std::string_view text);
std::u32string ToUtf32(std::string_view text);
std::string ToUtf8(std::u32string_view text);

}  // namespace base
