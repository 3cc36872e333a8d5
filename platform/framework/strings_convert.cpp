/*
 * Converts integers to text and back: StrToInt and StrToIntDef both go through ParseInt, which
 * trims, takes a sign and a base prefix, then reads the digits with from_chars; StrToInt throws
 * EConvertError on failure, StrToIntDef returns its fallback.
 */
#include "platform/framework/strings_convert.h"

#include <charconv>
#include <climits>
#include <optional>

#include "platform/framework/exceptions.h"

namespace {

std::optional<int> ParseInt(std::string_view text) {
  std::string trimmed = Trim(text);
  std::string_view s = trimmed;
  bool negative = false;
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  int base = 10;
  if (!s.empty() && s.front() == '$') {
    base = 16;
    s.remove_prefix(1);
  } else if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    base = 16;
    s.remove_prefix(2);
  }
  if (s.empty()) return std::nullopt;
  long long magnitude = 0;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), magnitude, base);
  // from_chars reads a further minus for signed types, so "--5" yields -5 here and is refused.
  if (error != std::errc() || end != s.data() + s.size() || magnitude < 0) return std::nullopt;
  const long long value = negative ? -magnitude : magnitude;
  // Checked after negating, so "-2147483648" (magnitude one past INT_MAX) still gives INT_MIN.
  if (value < INT_MIN || value > INT_MAX) return std::nullopt;
  return int(value);
}

}  // namespace

std::string Trim(std::string_view text) {
  std::size_t start = 0, end = text.size();
  while (start < end && static_cast<unsigned char>(text[start]) <= ' ') ++start;
  while (end > start && static_cast<unsigned char>(text[end - 1]) <= ' ') --end;
  return std::string(text.substr(start, end - start));
}

std::string IntToStr(std::int64_t value) { return std::to_string(value); }

int StrToInt(std::string_view text) {
  const std::optional<int> value = ParseInt(text);
  if (!value) throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
  return *value;
}

int StrToIntDef(std::string_view text, int fallback) { return ParseInt(text).value_or(fallback); }
