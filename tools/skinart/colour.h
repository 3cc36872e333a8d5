#pragma once
// Colours of the skin sources: 8-bit RGB, written "#RRGGBB" in the sources and as the decimal
// Windows colour value 0x00BBGGRR in the options text.
#include <cstdint>
#include <optional>
#include <string_view>

namespace skinart {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend constexpr bool operator==(const Rgb&, const Rgb&) = default;
};

// The key colour of skin images: pixels of this colour are transparent.
inline constexpr Rgb kKeyColour{255, 0, 255};

constexpr std::int32_t ToColorRef(Rgb c) { return c.r | (c.g << 8) | (c.b << 16); }

// "#RRGGBB" (case-insensitive hex digits); anything else gives nothing.
std::optional<Rgb> ParseHexColour(std::string_view text);

// a + (b - a) * t per channel, rounded; t is clamped to 0..1.
Rgb Mix(Rgb a, Rgb b, double t);

}  // namespace skinart
