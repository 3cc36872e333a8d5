#pragma once
// Text of legacy desktop-database files, turned into UTF-8.
#include <cstdint>
#include <span>
#include <string>

namespace data::jet {

// Code page assumed for an older-format file that declares none: the catalogues kept in that
// format are Russian.
inline constexpr int kFallbackCodePage = 1251;

// UTF-16 little-endian text of the newer format. Text that starts with the bytes FF FE is
// compressed: single bytes stand for U+0001..U+00FF until a zero byte switches to two-byte units,
// and the next zero byte switches back. A trailing odd byte is dropped; unpaired surrogates and
// NUL give U+FFFD.
std::string Ucs2ToUtf8(std::span<const std::uint8_t> bytes);

// Single-byte text of the older format through a Windows code page (1250 to 1258).
std::string CodePageToUtf8(std::span<const std::uint8_t> bytes, int code_page);
bool IsKnownCodePage(int code_page);

}  // namespace data::jet
