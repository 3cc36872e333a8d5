#pragma once
// Letter-case folding of UTF-8 text for case-blind matching: Latin, Cyrillic (Ё/ё included)
// and every other cased script fold to their small letters. Malformed bytes fold to U+FFFD.
#include <string>
#include <string_view>

namespace data {

char32_t FoldCase(char32_t cp);
std::string FoldCase(std::string_view text);
// Appends the folded text to out (lets callers keep one buffer for many texts).
void AppendFoldedCase(std::string& out, std::string_view text);

}  // namespace data
