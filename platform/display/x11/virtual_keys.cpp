/*
 * Translates X keysyms into Win32 virtual-key codes and into the Unicode characters they type.
 * VirtualKeyFromKeysym maps ranges first (letters, digits, function keys, keypad digits) and then
 * single keysyms, folding keypad and main-block keys that share a meaning onto one code.
 * CodePointFromKeysym does the same for text, using Latin-1 identity, the Unicode keysym range and
 * a lookup table for Cyrillic. The two predicates let callers tell when a keysym decides a letter
 * key's code and when the code depends on Num Lock.
 */
#include "platform/display/x11/virtual_keys.h"

#include <array>

namespace display::x11 {
namespace {

// Keysym values of the X protocol (keysymdef.h numbering), written out so that this file
// does not depend on the X headers.
constexpr std::uint32_t kXkBackSpace = 0xFF08, kXkTab = 0xFF09, kXkClear = 0xFF0B, kXkReturn = 0xFF0D;
constexpr std::uint32_t kXkPause = 0xFF13, kXkScrollLock = 0xFF14, kXkSysReq = 0xFF15;
constexpr std::uint32_t kXkEscape = 0xFF1B, kXkDelete = 0xFFFF;
constexpr std::uint32_t kXkHome = 0xFF50, kXkLeft = 0xFF51, kXkUp = 0xFF52, kXkRight = 0xFF53;
constexpr std::uint32_t kXkDown = 0xFF54, kXkPrior = 0xFF55, kXkNext = 0xFF56, kXkEnd = 0xFF57;
constexpr std::uint32_t kXkPrint = 0xFF61, kXkInsert = 0xFF63, kXkMenu = 0xFF67, kXkNumLock = 0xFF7F;
constexpr std::uint32_t kXkKpSpace = 0xFF80, kXkKpTab = 0xFF89, kXkKpEnter = 0xFF8D;
constexpr std::uint32_t kXkKpHome = 0xFF95, kXkKpLeft = 0xFF96, kXkKpUp = 0xFF97, kXkKpRight = 0xFF98;
constexpr std::uint32_t kXkKpDown = 0xFF99, kXkKpPrior = 0xFF9A, kXkKpNext = 0xFF9B, kXkKpEnd = 0xFF9C;
constexpr std::uint32_t kXkKpBegin = 0xFF9D, kXkKpInsert = 0xFF9E, kXkKpDelete = 0xFF9F;
constexpr std::uint32_t kXkKpEqual = 0xFFBD, kXkKpMultiply = 0xFFAA, kXkKpAdd = 0xFFAB;
constexpr std::uint32_t kXkKpSeparator = 0xFFAC, kXkKpSubtract = 0xFFAD, kXkKpDecimal = 0xFFAE;
constexpr std::uint32_t kXkKpDivide = 0xFFAF, kXkKp0 = 0xFFB0, kXkKp9 = 0xFFB9;
constexpr std::uint32_t kXkF1 = 0xFFBE, kXkF24 = 0xFFD5;
constexpr std::uint32_t kXkShiftL = 0xFFE1, kXkShiftR = 0xFFE2, kXkControlL = 0xFFE3, kXkControlR = 0xFFE4;
constexpr std::uint32_t kXkCapsLock = 0xFFE5, kXkMetaL = 0xFFE7, kXkMetaR = 0xFFE8;
constexpr std::uint32_t kXkAltL = 0xFFE9, kXkAltR = 0xFFEA, kXkSuperL = 0xFFEB, kXkSuperR = 0xFFEC;
constexpr std::uint32_t kXkIsoLevel3Shift = 0xFE03, kXkIsoLeftTab = 0xFE20;

// Cyrillic keysyms 0x6A1..0x6FF in keysym order.
constexpr std::array<char16_t, 0x5F> kCyrillic = {
    0x0452, 0x0453, 0x0451, 0x0454, 0x0455, 0x0456, 0x0457, 0x0458, 0x0459, 0x045A,  // 6a1..6aa
    0x045B, 0x045C, 0x0491, 0x045E, 0x045F, 0x2116, 0x0402, 0x0403, 0x0401, 0x0404,  // 6ab..6b4
    0x0405, 0x0406, 0x0407, 0x0408, 0x0409, 0x040A, 0x040B, 0x040C, 0x0490, 0x040E,  // 6b5..6be
    0x040F, 0x044E, 0x0430, 0x0431, 0x0446, 0x0434, 0x0435, 0x0444, 0x0433, 0x0445,  // 6bf..6c8
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, 0x044F, 0x0440,  // 6c9..6d2
    0x0441, 0x0442, 0x0443, 0x0436, 0x0432, 0x044C, 0x044B, 0x0437, 0x0448, 0x044D,  // 6d3..6dc
    0x0449, 0x0447, 0x044A, 0x042E, 0x0410, 0x0411, 0x0426, 0x0414, 0x0415, 0x0424,  // 6dd..6e6
    0x0413, 0x0425, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,  // 6e7..6f0
    0x042F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0416, 0x0412, 0x042C, 0x042B, 0x0417,  // 6f1..6fa
    0x0428, 0x042D, 0x0429, 0x0427, 0x042A,                                          // 6fb..6ff
};

}  // namespace

bool IsLatinLetterKeysym(std::uint32_t keysym) {
  return (keysym >= 'A' && keysym <= 'Z') || (keysym >= 'a' && keysym <= 'z');
}

// The keypad page runs from KP_Space to KP_Equal, which takes in keypad digits, operators and
// navigation keys but stops just below F1.
bool IsKeypadKeysym(std::uint32_t keysym) { return keysym >= kXkKpSpace && keysym <= kXkKpEqual; }

unsigned VirtualKeyFromKeysym(std::uint32_t keysym) {
  // Letter virtual keys equal the uppercase ASCII letter, so 'q' and 'Q' both give 0x51.
  if (keysym >= 'a' && keysym <= 'z') return keysym - 'a' + 'A';
  if (keysym >= 'A' && keysym <= 'Z') return keysym;
  // Digit virtual keys equal their ASCII codes.
  if (keysym >= '0' && keysym <= '9') return keysym;
  // F1..F24 are contiguous in both numberings: F5 (0xFFC2) gives 0x70 + 4 = 0x74.
  if (keysym >= kXkF1 && keysym <= kXkF24) return vk::kF1 + (keysym - kXkF1);
  // KP_3 (0xFFB3) gives 0x60 + 3 = 0x63.
  if (keysym >= kXkKp0 && keysym <= kXkKp9) return vk::kNumpad0 + (keysym - kXkKp0);
  switch (keysym) {
    // Punctuation keysyms map to the OEM key codes by the character they name.
    case ' ': case kXkKpSpace: return vk::kSpace;
    case ';': return vk::kOem1;
    case '=': return vk::kOemPlus;
    case ',': return vk::kOemComma;
    case '-': return vk::kOemMinus;
    case '.': return vk::kOemPeriod;
    case '/': return vk::kOem2;
    case '`': return vk::kOem3;
    case '[': return vk::kOem4;
    case '\\': return vk::kOem5;
    case ']': return vk::kOem6;
    case '\'': return vk::kOem7;
    case '<': return vk::kOem102;
    case kXkBackSpace: return vk::kBack;
    case kXkTab: case kXkKpTab: case kXkIsoLeftTab: return vk::kTab;
    case kXkClear: case kXkKpBegin: return vk::kClear;
    case kXkReturn: case kXkKpEnter: return vk::kReturn;
    case kXkPause: return vk::kPause;
    case kXkScrollLock: return vk::kScroll;
    case kXkSysReq: case kXkPrint: return vk::kSnapshot;
    case kXkEscape: return vk::kEscape;
    case kXkDelete: case kXkKpDelete: return vk::kDelete;
    // Keypad keysyms fold onto the main-block key with the same meaning, so KP_Home, KP_Left and
    // the like give the navigation keys.
    case kXkHome: case kXkKpHome: return vk::kHome;
    case kXkLeft: case kXkKpLeft: return vk::kLeft;
    case kXkUp: case kXkKpUp: return vk::kUp;
    case kXkRight: case kXkKpRight: return vk::kRight;
    case kXkDown: case kXkKpDown: return vk::kDown;
    case kXkPrior: case kXkKpPrior: return vk::kPrior;
    case kXkNext: case kXkKpNext: return vk::kNext;
    case kXkEnd: case kXkKpEnd: return vk::kEnd;
    case kXkInsert: case kXkKpInsert: return vk::kInsert;
    case kXkMenu: return vk::kApps;
    case kXkNumLock: return vk::kNumLock;
    case kXkKpMultiply: return vk::kMultiply;
    case kXkKpAdd: return vk::kAdd;
    case kXkKpSeparator: return vk::kSeparator;
    case kXkKpSubtract: return vk::kSubtract;
    case kXkKpDecimal: return vk::kDecimal;
    case kXkKpDivide: return vk::kDivide;
    case kXkShiftL: case kXkShiftR: return vk::kShift;
    case kXkControlL: case kXkControlR: return vk::kControl;
    // Alt, Meta and ISO_Level3_Shift all report the generic Alt code kMenu, never a left or right
    // variant.
    case kXkAltL: case kXkAltR: case kXkMetaL: case kXkMetaR: case kXkIsoLevel3Shift: return vk::kMenu;
    case kXkCapsLock: return vk::kCapital;
    case kXkSuperL: return vk::kLWin;
    case kXkSuperR: return vk::kRWin;
    default: return 0;
  }
}

std::optional<char32_t> CodePointFromKeysym(std::uint32_t keysym) {
  // ASCII printables and Latin-1 keysyms equal their code points; 0x7F..0x9F are excluded, so DEL
  // and the C1 controls type nothing.
  if ((keysym >= 0x20 && keysym <= 0x7E) || (keysym >= 0xA0 && keysym <= 0xFF)) return char32_t(keysym);
  // Unicode keysyms carry the code point plus 0x01000000: 0x010020AC types U+20AC.
  if (keysym >= 0x01000100 && keysym <= 0x0110FFFF) return char32_t(keysym - 0x01000000);
  // The range 0x6A1..0x6FF holds 0x5F keysyms, one table entry each, indexed by keysym - 0x6A1.
  if (keysym >= 0x6A1 && keysym <= 0x6FF) return char32_t(kCyrillic[keysym - 0x6A1]);
  // Keypad digits type plain digits.
  if (keysym >= kXkKp0 && keysym <= kXkKp9) return char32_t('0' + (keysym - kXkKp0));
  switch (keysym) {
    // Control keys type their ASCII control character; Return and keypad Enter both type a
    // carriage return.
    case kXkBackSpace: return U'\b';
    case kXkTab: case kXkKpTab: case kXkIsoLeftTab: return U'\t';
    case kXkReturn: case kXkKpEnter: return U'\r';
    case kXkEscape: return char32_t(0x1B);
    case kXkKpSpace: return U' ';
    case kXkKpMultiply: return U'*';
    case kXkKpAdd: return U'+';
    case kXkKpSubtract: return U'-';
    case kXkKpDecimal: return U'.';
    case kXkKpDivide: return U'/';
    case kXkKpEqual: return U'=';
    default: return std::nullopt;
  }
}

}  // namespace display::x11
