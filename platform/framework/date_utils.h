#pragma once
// Dates as the framework counts them: TDateTime is days since 30 December 1899 (the fraction
// is the time of day), and the short date format of the user's locale.
#include <string>
#include <string_view>

using TDateTime = double;

// Throws EConvertError for a date that does not exist (month 13, 30 February, year 0).
TDateTime EncodeDate(int year, int month, int day);
void DecodeDate(TDateTime date, int& year, int& month, int& day);
// Today at midnight, local time.
TDateTime Date();

// The short date format of a locale name such as "ru_RU.UTF-8", written with the tokens d, dd,
// m, mm, yy, yyyy and literal separators: the locale's own date format when the system has
// the locale, else a table by language and territory (Russian and most of Europe "dd.mm.yyyy",
// US English "m/d/yyyy", British English, French and others "dd/mm/yyyy"); "C", "POSIX" and
// unknown names give the unambiguous "yyyy-mm-dd".
std::string ShortDateFormatFor(std::string_view locale_name);
// The format of the locale that governs dates: LC_ALL, else LC_TIME, else LANG.
std::string ShortDateFormat();
// Formats a date with such a format.
std::string FormatShortDate(std::string_view format, int year, int month, int day);
// The date in ShortDateFormat().
std::string DateToStr(TDateTime date);
