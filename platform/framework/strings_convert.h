#pragma once
// Numbers to text and back.
#include <cstdint>
#include <string>
#include <string_view>

std::string IntToStr(std::int64_t value);
// Decimal, or hexadecimal after "$" or "0x", with an optional sign and surrounding spaces.
// Anything else, or a value outside int, throws EConvertError("'%s' is not a valid integer
// value").
int StrToInt(std::string_view text);
// The same, returning fallback instead of throwing.
int StrToIntDef(std::string_view text, int fallback);
// Leading and trailing spaces and control characters removed.
std::string Trim(std::string_view text);
