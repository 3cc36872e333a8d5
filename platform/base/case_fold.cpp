#include "platform/base/case_fold.h"

#include <unicode/uchar.h>

#include <cstring>

#include "platform/base/utf8.h"

namespace base {

char32_t FoldCase(char32_t cp) {
  if (cp < 0x80) return (cp >= 'A' && cp <= 'Z') ? cp + 0x20 : cp;
  if (cp >= 0x0410 && cp <= 0x042F) return cp + 0x20;  // А..Я
  if (cp >= 0x0400 && cp <= 0x040F) return cp + 0x50;  // Ѐ..Џ, Ё among them
  if (cp >= 0x0430 && cp <= 0x045F) return cp;
  return static_cast<char32_t>(u_foldCase(static_cast<UChar32>(cp), U_FOLD_CASE_DEFAULT));
}

// Folds ASCII and the basic Cyrillic letters byte by byte (their small letters take as many bytes
// as the capitals); anything else goes through the code point path.
void AppendFoldedCase(std::string& out, std::string_view text) {
  const std::size_t start = out.size();
  const auto* src = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  out.resize(start + n);
  auto* dst = reinterpret_cast<unsigned char*>(out.data());
  std::size_t w = start;  // where the next folded byte goes
  std::size_t i = 0;
  std::string encoded;  // one folded character; short enough to never allocate
  while (i < n) {
    const unsigned char c = src[i];
    if (c < 0x80) {
      dst[w++] = static_cast<unsigned char>(c - 'A') < 26u ? static_cast<unsigned char>(c + 0x20) : c;
      ++i;
      continue;
    }
    if (i + 1 < n && (c == 0xD0 || c == 0xD1)) {
      const unsigned char d = src[i + 1];
      if (c == 0xD0) {
        if (d >= 0x80 && d <= 0x8F) {  // Ѐ..Џ (Ё among them) -> ѐ..џ
          dst[w++] = 0xD1;
          dst[w++] = static_cast<unsigned char>(d + 0x10);
          i += 2;
          continue;
        }
        if (d >= 0x90 && d <= 0x9F) {  // А..П -> а..п
          dst[w++] = 0xD0;
          dst[w++] = static_cast<unsigned char>(d + 0x20);
          i += 2;
          continue;
        }
        if (d >= 0xA0 && d <= 0xAF) {  // Р..Я -> р..я
          dst[w++] = 0xD1;
          dst[w++] = static_cast<unsigned char>(d - 0x20);
          i += 2;
          continue;
        }
        if (d >= 0xB0 && d <= 0xBF) {  // а..п
          dst[w++] = c;
          dst[w++] = d;
          i += 2;
          continue;
        }
      } else if (d >= 0x80 && d <= 0x9F) {  // р..я, ѐ..џ
        dst[w++] = c;
        dst[w++] = d;
        i += 2;
        continue;
      }
    }
    std::size_t pos = i;
    const char32_t cp = DecodeUtf8(text, pos);
    const char32_t folded = FoldCase(cp);
    if (folded == cp && cp != kReplacementChar) {
      // Punctuation and the like: the bytes stay as they are, in no more room than they took.
      std::memcpy(dst + w, src + i, pos - i);
      w += pos - i;
      i = pos;
      continue;
    }
    encoded.clear();
    AppendUtf8(encoded, folded);
    const std::size_t needed = w + encoded.size() + (n - pos);
    if (needed > out.size()) {
      out.resize(needed);
      dst = reinterpret_cast<unsigned char*>(out.data());
    }
    std::memcpy(dst + w, encoded.data(), encoded.size());
    w += encoded.size();
    i = pos;
  }
  out.resize(w);
}

std::string FoldCase(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  AppendFoldedCase(out, text);
  return out;
}

namespace {

// Compares folded code points of `text` with those of `other` up to the end of `other`;
// `whole` also asks that text ends there.
bool MatchFolded(std::string_view text, std::string_view other, bool whole) {
  std::size_t i = 0;
  std::size_t j = 0;
  while (j < other.size()) {
    if (i >= text.size()) return false;
    if (FoldCase(DecodeUtf8(text, i)) != FoldCase(DecodeUtf8(other, j))) return false;
  }
  return !whole || i == text.size();
}

}  // namespace

bool EqualsFolded(std::string_view a, std::string_view b) { return MatchFolded(a, b, true); }
bool StartsWithFolded(std::string_view text, std::string_view prefix) { return MatchFolded(text, prefix, false); }

std::string AsciiLower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = AsciiLower(c);
  return out;
}

std::string AsciiUpper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = AsciiUpper(c);
  return out;
}

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return true;
}

bool EndsWithIgnoringAsciiCase(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && EqualsIgnoringAsciiCase(text.substr(text.size() - suffix.size()), suffix);
}

}  // namespace base
