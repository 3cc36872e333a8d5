/*
 * Turns both kinds of legacy text into UTF-8. Ucs2ToUtf8 feeds 16-bit units, from plain or
 * compressed UTF-16LE, through Utf16Appender, which pairs surrogates and replaces unpaired ones.
 * CodePageToUtf8 maps bytes above 0x7F through a code-page table.
 */
#include "platform/data/jet_text.h"

#include "platform/base/code_pages.h"
#include "platform/base/utf8.h"

namespace data::jet {
namespace {

// Appends UTF-16 units, pairing surrogates.
class Utf16Appender {
 public:
  explicit Utf16Appender(std::string& out) : out_(out) {}
  // The destructor flushes, so a high surrogate left at the end becomes U+FFFD.
  ~Utf16Appender() { Flush(); }
  Utf16Appender(const Utf16Appender&) = delete;
  Utf16Appender& operator=(const Utf16Appender&) = delete;

  // A high surrogate is held until the next unit, and one already held is flushed first as U+FFFD.
  // For example, D83D followed by DE00 gives U+1F600.
  void Add(char16_t unit) {
    if (unit >= 0xD800 && unit < 0xDC00) {
      Flush();
      high_ = unit;
      return;
    }
    if (unit >= 0xDC00 && unit < 0xE000) {
      if (high_) {
        base::AppendUtf8(out_, 0x10000 + ((char32_t(high_) - 0xD800) << 10) + (char32_t(unit) - 0xDC00));
        high_ = 0;
      } else {
        base::AppendUtf8(out_, base::kReplacementChar);
      }
      return;
    }
    Flush();
    base::AppendUtf8(out_, unit == 0 ? base::kReplacementChar : char32_t(unit));
  }

 private:
  void Flush() {
    if (high_) base::AppendUtf8(out_, base::kReplacementChar);
    high_ = 0;
  }
  std::string& out_;
  char16_t high_ = 0;
};

}  // namespace

std::string Ucs2ToUtf8(std::span<const std::uint8_t> bytes) {
  std::string out;
  out.reserve(bytes.size());
  {
    Utf16Appender append(out);
    if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
      bool single = true;
      std::size_t i = 2;
      while (i < bytes.size()) {
        // Each zero byte toggles between one-byte and two-byte units and adds nothing itself. For
        // example, FF FE 41 00 3A 04 gives A followed by U+043A.
        if (bytes[i] == 0) {
          single = !single;
          ++i;
          continue;
        }
        if (single) {
          append.Add(char16_t(bytes[i]));
          ++i;
        } else {
          // A lone trailing byte in two-byte mode is dropped.
          if (i + 1 >= bytes.size()) break;
          append.Add(char16_t(bytes[i] | (bytes[i + 1] << 8)));
          i += 2;
        }
      }
    } else {
      for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) append.Add(char16_t(bytes[i] | (bytes[i + 1] << 8)));
    }
  }
  return out;
}

bool IsKnownCodePage(int code_page) { return base::FindCodePage(code_page) != nullptr; }

std::string CodePageToUtf8(std::span<const std::uint8_t> bytes, int code_page) {
  const base::CodePageTable* table = base::FindCodePage(code_page);
  if (!table) table = base::FindCodePage(kFallbackCodePage);
  std::string out;
  out.reserve(bytes.size() * 2);
  for (const std::uint8_t b : bytes) {
    // ASCII passes through unchanged; the table holds 128 code points for bytes 0x80..0xFF.
    if (b < 0x80) {
      out += char(b);
    } else {
      base::AppendUtf8(out, table->high[b - 0x80]);
    }
  }
  return out;
}

}  // namespace data::jet
