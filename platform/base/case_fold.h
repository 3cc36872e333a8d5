#pragma once
// Letter case, the one place of the program that knows it.
//
// Case folding maps every cased letter to its small form for case-blind matching: ASCII and the
// basic Cyrillic block (Ё/ё and the other Ѐ..Џ capitals included) by their fixed offsets, every
// other script by Unicode's simple folding (ICU). Folding one code point never changes how many
// code points a text has. Malformed UTF-8 folds to U+FFFD, one per bad byte, as base::DecodeUtf8
// reads it.
//
// The ASCII helpers touch only 'A'..'Z' and 'a'..'z' and leave every other byte alone (UTF-8
// sequences included): they are for names the program compares as the files write them
// (section and key names, extensions, SQL keywords), where a locale must not play a part.
#include <string>
#include <string_view>

namespace base {

// The simple case folding of one code point (its small letter where it has one).
char32_t FoldCase(char32_t cp);
// The folding of a whole UTF-8 text.
std::string FoldCase(std::string_view text);
// Appends the folded text to out (lets callers keep one buffer for many texts).
void AppendFoldedCase(std::string& out, std::string_view text);

// Comparisons of UTF-8 texts code point by code point, each folded.
bool EqualsFolded(std::string_view a, std::string_view b);
bool StartsWithFolded(std::string_view text, std::string_view prefix);

constexpr char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c; }
constexpr char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? char(c - ('a' - 'A')) : c; }
std::string AsciiLower(std::string_view text);
std::string AsciiUpper(std::string_view text);
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b);
bool EndsWithIgnoringAsciiCase(std::string_view text, std::string_view suffix);

}  // namespace base
