/*
 * Converts between text and dates or integers, and builds and formats Value. The parsers are
 * strict: a date must be valid in the calendar and an integer must fill the whole text. The rvalue
 * AsText moves the text out of a text value and hands every other kind to the const overload.
 */
#include "platform/data/value.h"

#include <charconv>
#include <cstdio>

namespace data {
namespace {

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

bool IsCalendarDate(const Date& d) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (d.year < 1 || d.year > 9999 || d.month < 1 || d.month > 12 || d.day < 1) return false;
  // February gains a day in leap years: 2000 and 2024 are leap years, 1900 is not.
  const int days = kDays[d.month - 1] + (d.month == 2 && IsLeapYear(d.year) ? 1 : 0);
  return d.day <= days;
}

// Reads exactly `digits` decimal digits at text[pos].
std::optional<int> ReadDigits(std::string_view text, std::size_t pos, std::size_t digits) {
  // A text too short for all the digits fails here, before any character past its end is read.
  if (pos + digits > text.size()) return std::nullopt;
  int value = 0;
  for (std::size_t i = 0; i < digits; ++i) {
    const char c = text[pos + i];
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

std::string FormatShortDate(const Date& date) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d.%02d.%04d", date.day, date.month, date.year);
  return text;
}

std::optional<Date> ParseIsoDate(std::string_view text) {
  const auto year = ReadDigits(text, 0, 4);
  const auto month = ReadDigits(text, 5, 2);
  const auto day = ReadDigits(text, 8, 2);
  // The day was read at positions 8 and 9, so the text is at least 10 long and reading positions 4
  // and 7 stays inside it.
  if (!year || !month || !day || text[4] != '-' || text[7] != '-') return std::nullopt;
  // Only a space or 'T' may follow the date: "2024-03-05T10:00" passes, "2024-03-0512" fails.
  if (text.size() > 10 && text[10] != ' ' && text[10] != 'T') return std::nullopt;
  const Date date{*year, *month, *day};
  if (!IsCalendarDate(date)) return std::nullopt;
  return date;
}

std::optional<Date> ParseShortDate(std::string_view text) {
  if (text.size() != 10 || text[2] != '.' || text[5] != '.') return std::nullopt;
  const auto day = ReadDigits(text, 0, 2);
  const auto month = ReadDigits(text, 3, 2);
  const auto year = ReadDigits(text, 6, 4);
  if (!year || !month || !day) return std::nullopt;
  const Date date{*year, *month, *day};
  if (!IsCalendarDate(date)) return std::nullopt;
  return date;
}

std::optional<std::int64_t> ParseInteger(std::string_view text) {
  std::size_t start = 0;
  if (!text.empty() && text[0] == '+') start = 1;
  // A lone "+", or "+-5", is refused. The '+' is stripped because from_chars accepts a leading '-'
  // but not a '+'.
  if (start == text.size() || (start == 1 && text[1] == '-')) return std::nullopt;
  std::int64_t value = 0;
  const char* first = text.data() + start;
  const char* last = text.data() + text.size();
  const auto [end, error] = std::from_chars(first, last, value);
  if (error != std::errc() || end != last) return std::nullopt;
  return value;
}

Value Value::Text(std::string text) {
  Value v;
  v.kind_ = ValueKind::kText;
  v.text_ = std::move(text);
  return v;
}

Value Value::Integer(std::int64_t integer) {
  Value v;
  v.kind_ = ValueKind::kInteger;
  v.integer_ = integer;
  return v;
}

Value Value::FromDate(const Date& date) {
  Value v;
  v.kind_ = ValueKind::kDate;
  v.date_ = date;
  return v;
}

std::string Value::AsText() && {
  if (kind_ == ValueKind::kText) return std::move(text_);
  // Other kinds own no string to move, so the const overload formats them.
  return static_cast<const Value&>(*this).AsText();
}

std::string Value::AsText() const& {
  switch (kind_) {
    case ValueKind::kNull:
      return {};
    case ValueKind::kText:
      return text_;
    case ValueKind::kInteger:
      return std::to_string(integer_);
    case ValueKind::kDate:
      return FormatShortDate(date_);
  }
  // Reached only for a kind outside the enumerators.
  return {};
}

}  // namespace data
