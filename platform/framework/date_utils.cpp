/*
 * Converts calendar dates to and from TDateTime day counts measured from kEpoch, and formats dates
 * with the locale's short date format. ShortDateFormat takes the locale name from the environment.
 * ShortDateFormatFor turns that locale's D_FMT into d/m/y tokens, or falls back to a built-in
 * table when the locale is missing or its format cannot be turned into tokens. DateToStr runs
 * DecodeDate, ShortDateFormat and FormatShortDate on every call.
 */
#include "platform/framework/date_utils.h"

#include <langinfo.h>
#include <locale.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>

#include "platform/framework/exceptions.h"

namespace {

using std::chrono::day;
using std::chrono::month;
using std::chrono::sys_days;
using std::chrono::year;
using std::chrono::year_month_day;

constexpr sys_days kEpoch = sys_days{year{1899} / 12 / 30};

// A glibc date format ("%d.%m.%Y") in our tokens; "" when it uses anything else.
std::string FromStrftime(std::string_view format) {
  // Characters outside a conversion are copied as they are. A trailing lone '%' or any other
  // conversion gives "", so "%m/%d/%y" gives "mm/dd/yy" but "%x" gives "".
  std::string out;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') {
      out += format[i];
      continue;
    }
    if (++i == format.size()) return {};
    switch (format[i]) {
      case 'd': out += "dd"; break;
      case 'e': out += "d"; break;
      case 'm': out += "mm"; break;
      case 'Y': out += "yyyy"; break;
      case 'y': out += "yy"; break;
      default: return {};
    }
  }
  return out;
}

std::string SystemDateFormat(std::string_view locale_name) {
  const std::string name(locale_name);
  // This fails when the system does not have the locale, and the "" returned sends the caller to
  // the table.
  locale_t locale = newlocale(LC_TIME_MASK, name.c_str(), static_cast<locale_t>(nullptr));
  if (locale == static_cast<locale_t>(nullptr)) return {};
  // The format is turned into tokens before freelocale, because the string that nl_langinfo_l
  // returns belongs to that locale object.
  std::string format = FromStrftime(nl_langinfo_l(D_FMT, locale));
  freelocale(locale);
  return format;
}

std::string TableDateFormat(std::string_view locale_name) {
  // This drops the codeset and modifier, then the territory: "de_AT.UTF-8@euro" gives the tag
  // "de_AT" and the language "de".
  const std::string_view tag = locale_name.substr(0, locale_name.find_first_of(".@"));
  const std::string_view language = tag.substr(0, tag.find('_'));
  // This is checked before the language lists, where "en" would give "dd/mm/yyyy".
  if (tag == "en_US") return "m/d/yyyy";
  for (std::string_view dotted : {"ru", "uk", "be", "kk", "de", "pl", "cs", "sk", "fi", "nb", "nn", "no", "da", "tr",
                                  "ro", "bg", "hr", "sr", "sl", "et", "lv", "lt", "hu"}) {
    if (language == dotted) return language == "hu" ? "yyyy.mm.dd" : "dd.mm.yyyy";
  }
  for (std::string_view slashed : {"en", "fr", "es", "it", "pt", "el", "ca", "ga", "cy"}) {
    if (language == slashed) return "dd/mm/yyyy";
  }
  return "yyyy-mm-dd";
}

void AppendNumber(std::string& out, int value, int digits) {
  std::string number = std::to_string(value);
  // Pads with zeros but never cuts: (7, 2) gives "07" and (2024, 2) gives "2024".
  if (int(number.size()) < digits) out.append(std::size_t(digits) - number.size(), '0');
  out += number;
}

}  // namespace

TDateTime EncodeDate(int year_value, int month_value, int day_value) {
  const year_month_day date{year{year_value}, month{unsigned(month_value)}, day{unsigned(day_value)}};
  // Month and day are checked below 1 explicitly because the unsigned conversion above would wrap
  // them. ok() rejects month 13 and 30 February. For example, 1 January 1900 is day 2.
  if (year_value < 1 || year_value > 9999 || month_value < 1 || day_value < 1 || !date.ok())
    throw EConvertError("Invalid argument to date encode");
  return TDateTime((sys_days{date} - kEpoch).count());
}

void DecodeDate(TDateTime date, int& year_value, int& month_value, int& day_value) {
  // Days 1 January 0001 .. 31 December 9999; anything else (NaN included) is no date.
  if (!(date >= -693593.0 && date < 2958466.0)) throw EConvertError("Invalid argument to date decode");
  // floor drops the time of day, negative values included: -0.5 is day -1, which is 29 December
  // 1899.
  const year_month_day ymd{kEpoch + std::chrono::days{static_cast<long long>(std::floor(date))}};
  year_value = int(ymd.year());
  month_value = int(unsigned(ymd.month()));
  day_value = int(unsigned(ymd.day()));
}

TDateTime Date() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

std::string ShortDateFormatFor(std::string_view locale_name) {
  if (locale_name.empty() || locale_name == "C" || locale_name == "POSIX" || locale_name.starts_with("C."))
    return "yyyy-mm-dd";
  std::string format = SystemDateFormat(locale_name);
  return format.empty() ? TableDateFormat(locale_name) : format;
}

std::string ShortDateFormat() {
  for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
    const char* value = std::getenv(variable);
    // The first variable that is set and non-empty wins, so an empty LC_ALL defers to LC_TIME.
    if (value != nullptr && *value != '\0') return ShortDateFormatFor(value);
  }
  return ShortDateFormatFor("C");
}

std::string FormatShortDate(std::string_view format, int year_value, int month_value, int day_value) {
  std::string out;
  std::size_t i = 0;
  while (i < format.size()) {
    const char c = format[i];
    // A token is a run of one letter, in either case. For 7 March 2024, "m/d/yyyy" gives
    // "3/7/2024" and "dd" gives "07".
    std::size_t run = 1;
    while (i + run < format.size() && format[i + run] == c) ++run;
    if (c == 'd' || c == 'D') {
      AppendNumber(out, day_value, run >= 2 ? 2 : 1);
    } else if (c == 'm' || c == 'M') {
      AppendNumber(out, month_value, run >= 2 ? 2 : 1);
    } else if (c == 'y' || c == 'Y') {
      // One or two y give the last two digits (2005 as "05"). Three or more give four digits,
      // zero-padded (987 as "0987").
      if (run <= 2)
        AppendNumber(out, year_value % 100, 2);
      else
        AppendNumber(out, year_value, 4);
    } else {
      out.append(format.substr(i, run));
    }
    i += run;
  }
  return out;
}

std::string DateToStr(TDateTime date) {
  int y = 0, m = 0, d = 0;
  // Throws EConvertError outside the years 1..9999.
  DecodeDate(date, y, m, d);
  return FormatShortDate(ShortDateFormat(), y, m, d);
}
