// The gradient text: fields separated by ";" (runs count as one). A text ending in "0" has
// five fields per point (colour, unused colour, share to the next point, mode, reserved); a
// text ending in a letter has three (colour, position, mode) and the letter counts the points.
#include <algorithm>
#include <cctype>
#include <limits>
#include <string>

#include "platform/base/error.h"
#include "skin/paint/gradient.h"

namespace paint {
namespace {

std::vector<std::string_view> Fields(std::string_view text) {
  std::vector<std::string_view> fields;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = std::min(text.find(';', at), text.size());
    if (end > at) fields.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return fields;
}

// An integer as the framework's conversion reads it: optional blanks, sign, decimal digits or
// hexadecimal after "$" or "0x".
std::int32_t ToInt(std::string_view field) {
  const auto bad = [&]() {
    std::string message;
    message.append(1, '\'').append(field).append("' is not a valid integer value");
    return base::Error(message);
  };
  std::string_view s = field;
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  bool negative = false;
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  int base = 10;
  if (!s.empty() && s.front() == '$') {
    base = 16;
    s.remove_prefix(1);
  } else if (s.size() > 1 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    base = 16;
    s.remove_prefix(2);
  }
  if (s.empty()) throw bad();
  long long value = 0;
  for (char c : s) {
    int digit;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (base == 16 && std::isxdigit(static_cast<unsigned char>(c))) digit = std::tolower(c) - 'a' + 10;
    else throw bad();
    value = value * base + digit;
    if (value > 0xFFFFFFFFLL) throw bad();
  }
  if (negative) value = -value;
  // Hexadecimal may spell any 32-bit pattern; decimal must fit a signed integer.
  if (base == 10 && (value > std::numeric_limits<std::int32_t>::max() || value < std::numeric_limits<std::int32_t>::min()))
    throw bad();
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

std::uint8_t Clamp100(std::int64_t v) { return std::uint8_t(std::clamp<std::int64_t>(v, 0, 100)); }

}  // namespace

void PrepareGradArray(std::string_view text, TsGradArray& out) {
  out.clear();
  if (text.size() <= 4) return;
  const char last = text.back();
  const auto fields = Fields(text);
  if (last == '0') {
    const std::size_t count = fields.size() / 5;
    std::int64_t position = 0;
    for (std::size_t i = 0; i < count; ++i) {
      TsGradPoint p;
      p.Index = std::uint16_t(i);
      p.Color = std::uint32_t(ToInt(fields[5 * i])) | 0xFF000000u;
      p.Percent = Clamp100(position);
      position += Clamp100(ToInt(fields[5 * i + 2]));
      p.Mode = ToInt(fields[5 * i + 3]) & ~16;
      ToInt(fields[5 * i + 1]);  // unused fields must still be numbers
      ToInt(fields[5 * i + 4]);
      out.push_back(p);
    }
    if (!out.empty() && (out[0].Mode & 3) == 2)
      while (out.size() < 5) {
        TsGradPoint p = out.back();
        p.Index = std::uint16_t(out.size());
        out.push_back(p);
      }
  } else if (std::isalpha(static_cast<unsigned char>(last))) {
    // The letter counts the points; it cannot promise more points than there are fields.
    const std::size_t claimed = std::size_t(std::max(0, int(static_cast<unsigned char>(last)) - 64));
    std::size_t usable = fields.size();
    if (usable > 0 && fields.back().size() == 1) --usable;  // the letter itself
    const std::size_t count = std::min(claimed, usable / 3);
    bool smooth = false;
    for (std::size_t i = 0; i < count; ++i) {
      TsGradPoint p;
      p.Index = std::uint16_t(i);
      p.Color = std::uint32_t(ToInt(fields[3 * i]));
      p.Percent = Clamp100(ToInt(fields[3 * i + 1]));
      p.Mode = ToInt(fields[3 * i + 2]);
      smooth |= (p.Mode & 16) != 0;
      out.push_back(p);
    }
    if (smooth && !out.empty()) out[0].Mode |= 32;
  }
  if (!out.empty()) out.back().Percent = 100;
}

TsGradArray PrepareGradArray(std::string_view text) {
  TsGradArray out;
  PrepareGradArray(text, out);
  return out;
}

}  // namespace paint
