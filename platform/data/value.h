#pragma once
// A field value as the data-access layer hands it out: null, text, integer or date, with the
// standard value-to-text conversion.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace data {

struct Date {
  int year = 0;
  int month = 0;
  int day = 0;
  friend auto operator<=>(const Date&, const Date&) = default;
};

// The program runs with the Russian locale, whose short date format is dd.mm.yyyy.
std::string FormatShortDate(const Date& date);
// Reads "yyyy-mm-dd", optionally followed by a time part that is ignored. Checks the calendar.
std::optional<Date> ParseIsoDate(std::string_view text);
// Reads the short date format "dd.mm.yyyy". Checks the calendar.
std::optional<Date> ParseShortDate(std::string_view text);
// Reads a whole decimal integer with an optional sign; nothing else around it.
std::optional<std::int64_t> ParseInteger(std::string_view text);

enum class ValueKind { kNull, kText, kInteger, kDate };

class Value {
 public:
  Value() = default;
  static Value Text(std::string text);
  static Value Integer(std::int64_t integer);
  static Value FromDate(const Date& date);

  ValueKind kind() const { return kind_; }
  bool IsNull() const { return kind_ == ValueKind::kNull; }
  // Valid for the matching kind only; other kinds give the empty text, 0 or the zero date.
  const std::string& text() const { return text_; }
  std::int64_t integer() const { return integer_; }
  const Date& date() const { return date_; }

  // Null gives the empty text, text is unchanged, an integer its decimal digits, a date dd.mm.yyyy.
  std::string AsText() const&;
  std::string AsText() &&;  // moves the text out of a value about to go

  friend bool operator==(const Value&, const Value&) = default;

 private:
  ValueKind kind_ = ValueKind::kNull;
  std::string text_;
  std::int64_t integer_ = 0;
  Date date_;
};

}  // namespace data
