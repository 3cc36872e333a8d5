/*
 * Turns the bytes of skin text files into UTF-8 strings. DecodeSkinText picks the reading from a
 * byte-order mark. Without one it tests the bytes with IsValidUtf8 and falls back to the
 * Windows-1251 table; the UTF-16 reader is kept private here.
 */
#include "skin/data/text_decoding.h"


#include "platform/base/code_pages.h"
#include "platform/base/utf8.h"

namespace skindata {
namespace {

std::string Utf16ToUtf8(std::span<const std::uint8_t> bytes, bool big_endian) {
  std::string out;
  out.reserve(bytes.size());
  // A trailing odd byte is dropped, since the loop needs two bytes per unit.
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto unit = [&](std::size_t at) -> char32_t {
      return big_endian ? char32_t(bytes[at] << 8 | bytes[at + 1])
                        : char32_t(bytes[at] | bytes[at + 1] << 8);
    };
    char32_t cp = unit(i);
    // A high surrogate joins with a following low one: D83D DE00 gives 0x10000 + (0x3D << 10) +
    // 0x200 = 0x1F600. A high surrogate at the end or before a non-low unit becomes the
    // replacement character, and so does any lone low surrogate.
    if (cp >= 0xD800 && cp < 0xDC00 && i + 3 < bytes.size()) {
      const char32_t low = unit(i + 2);
      if (low >= 0xDC00 && low < 0xE000) {
        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        i += 2;
      } else {
        cp = base::kReplacementChar;
      }
    } else if (cp >= 0xD800 && cp < 0xE000) {
      cp = base::kReplacementChar;
    }
    base::AppendUtf8(out, cp);
  }
  return out;
}

}  // namespace

std::string Windows1251ToUtf8(std::string_view bytes) {
  // Bytes below 0x80 are copied as they are; the high half is looked up in this table.
  static constexpr const base::CodePageTable& kWindows1251 = *base::FindCodePage(1251);
  std::string out;
  out.reserve(bytes.size());
  for (const char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    if (b < 0x80) out.push_back(ch);
    else base::AppendUtf8(out, kWindows1251.high[b - 0x80]);
  }
  return out;
}

bool IsValidUtf8(std::string_view bytes) {
  // Options files are plain ASCII in practice: answer that case in one pass.
  unsigned char high = 0;
  for (const char c : bytes) high |= static_cast<unsigned char>(c);
  if (high < 0x80) return true;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    const std::size_t start = pos;
    const char32_t cp = base::DecodeUtf8(bytes, pos);
    // A decoded replacement character counts as an error only if the input did not itself spell
    // U+FFFD as EF BF BD.
    if (cp == base::kReplacementChar && bytes.substr(start, 3) != "\xEF\xBF\xBD") return false;
  }
  return true;
}

std::string DecodeSkinText(std::span<const std::uint8_t> bytes) {
  // The UTF-8 mark is cut, but the rest is passed through without validation.
  if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF)
    return std::string(bytes.begin() + 3, bytes.end());
  if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE)
    return Utf16ToUtf8(bytes.subspan(2), false);
  if (bytes.size() >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF)
    return Utf16ToUtf8(bytes.subspan(2), true);
  const std::string_view raw(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return IsValidUtf8(raw) ? std::string(raw) : Windows1251ToUtf8(raw);
}

}  // namespace skindata
