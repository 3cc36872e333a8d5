/*
 * Folds the letter case of single code points and of UTF-8 text. ASCII and Cyrillic are handled
 * inline, and all other code points go to ICU's default folding.
 */
#include "platform/data/case_fold.h"

#include <unicode/uchar.h>

#include "platform/base/utf8.h"

namespace data {

char32_t FoldCase(char32_t cp) {
  if (cp < 0x80) return (cp >= 'A' && cp <= 'Z') ? cp + 0x20 : cp;
  // Capitals А..Я map to а..я, and Ѐ..Џ map to ѐ..џ. Small Cyrillic letters are returned unchanged
  // without calling ICU.
  if (cp >= 0x0410 && cp <= 0x042F) return cp + 0x20;  // А..Я
  if (cp >= 0x0400 && cp <= 0x040F) return cp + 0x50;  // Ѐ..Џ, Ё among them
  if (cp >= 0x0430 && cp <= 0x045F) return cp;
  return static_cast<char32_t>(u_foldCase(static_cast<UChar32>(cp), U_FOLD_CASE_DEFAULT));
}

void AppendFoldedCase(std::string& out, std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    const unsigned char lead = static_cast<unsigned char>(text[pos]);
    // ASCII bytes are folded in place without decoding. Other bytes are decoded, with pos advanced
    // past the sequence.
    if (lead < 0x80) {
      out += static_cast<char>((lead >= 'A' && lead <= 'Z') ? lead + 0x20 : lead);
      ++pos;
      continue;
    }
    base::AppendUtf8(out, FoldCase(base::DecodeUtf8(text, pos)));
  }
}

std::string FoldCase(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  AppendFoldedCase(out, text);
  return out;
}

}  // namespace data
