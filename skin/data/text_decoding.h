#pragma once
// Text of skin files to UTF-8: a byte-order mark decides (UTF-8, UTF-16 LE/BE); without one,
// valid UTF-8 is kept and anything else is read as Windows-1251, the ANSI code page the
// skins were written on.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace skindata {

std::string DecodeSkinText(std::span<const std::uint8_t> bytes);
std::string Windows1251ToUtf8(std::string_view bytes);
bool IsValidUtf8(std::string_view bytes);

}  // namespace skindata
