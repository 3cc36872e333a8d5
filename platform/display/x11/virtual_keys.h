#pragma once
// Win32 virtual-key codes the display delivers, and the translation from X keysyms.
// Kept free of Xlib so that the table can be tested without a server.
#include <cstdint>
#include <optional>

namespace display::x11 {

namespace vk {
constexpr unsigned kBack = 0x08, kTab = 0x09, kClear = 0x0C, kReturn = 0x0D;
constexpr unsigned kShift = 0x10, kControl = 0x11, kMenu = 0x12, kPause = 0x13, kCapital = 0x14;
constexpr unsigned kEscape = 0x1B, kSpace = 0x20;
constexpr unsigned kPrior = 0x21, kNext = 0x22, kEnd = 0x23, kHome = 0x24;
constexpr unsigned kLeft = 0x25, kUp = 0x26, kRight = 0x27, kDown = 0x28;
constexpr unsigned kSnapshot = 0x2C, kInsert = 0x2D, kDelete = 0x2E;
constexpr unsigned kLWin = 0x5B, kRWin = 0x5C, kApps = 0x5D;
constexpr unsigned kNumpad0 = 0x60, kMultiply = 0x6A, kAdd = 0x6B, kSeparator = 0x6C;
constexpr unsigned kSubtract = 0x6D, kDecimal = 0x6E, kDivide = 0x6F;
constexpr unsigned kF1 = 0x70, kF24 = 0x87;
constexpr unsigned kNumLock = 0x90, kScroll = 0x91;
constexpr unsigned kOem1 = 0xBA, kOemPlus = 0xBB, kOemComma = 0xBC, kOemMinus = 0xBD;
constexpr unsigned kOemPeriod = 0xBE, kOem2 = 0xBF, kOem3 = 0xC0, kOem4 = 0xDB, kOem5 = 0xDC;
constexpr unsigned kOem6 = 0xDD, kOem7 = 0xDE, kOem102 = 0xE2;
}  // namespace vk

// The virtual key of a keysym as the first keyboard group produces it at its base level
// (for letters: 'A'..'Z' whatever the case). 0 when the keysym has no virtual key.
unsigned VirtualKeyFromKeysym(std::uint32_t keysym);

// True for keysyms that name a Latin letter, i.e. keysyms that decide a letter key's
// virtual key even when another layout is active.
bool IsLatinLetterKeysym(std::uint32_t keysym);

// True for the keypad keysyms, whose virtual key depends on the Num Lock state.
bool IsKeypadKeysym(std::uint32_t keysym);

// The Unicode code point a keysym types, for when no input method is available:
// Latin-1, the Unicode keysym range, Cyrillic and the usual control keys.
std::optional<char32_t> CodePointFromKeysym(std::uint32_t keysym);

}  // namespace display::x11
