#pragma once
// Letter-case folding of UTF-8 text for case-blind matching: Latin, Cyrillic (Ё/ё included)
// and every other cased script fold to their small letters. Malformed bytes fold to U+FFFD.
#include <cstddef>
#include <string>
#include <string_view>

namespace data {

char32_t FoldCase(char32_t cp);
std::string FoldCase(std::string_view text);
// Appends the folded text to out (lets callers keep one buffer for many texts).
void AppendFoldedCase(std::string& out, std::string_view text);

// Equality of ASCII names (connection keys, parameter names) with letter case ignored.
inline bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c + 0x20) : c; };
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

}  // namespace data
