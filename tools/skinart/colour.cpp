/*
 * Parses "#RRGGBB" source colours and blends two colours channel by channel.
 */
#include "tools/skinart/colour.h"

#include <algorithm>
#include <cmath>

namespace skinart {

std::optional<Rgb> ParseHexColour(std::string_view text) {
  if (text.size() != 7 || text[0] != '#') return std::nullopt;
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  int v[6];
  for (int i = 0; i < 6; ++i) {
    v[i] = digit(text[std::size_t(i) + 1]);
    if (v[i] < 0) return std::nullopt;
  }
  // Each channel is the high digit times 16 plus the low digit, so "1A" gives 1 * 16 + 10 = 26.
  return Rgb{std::uint8_t(v[0] * 16 + v[1]), std::uint8_t(v[2] * 16 + v[3]), std::uint8_t(v[4] * 16 + v[5])};
}

Rgb Mix(Rgb a, Rgb b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  // The result rounds to the nearest value. For example, mixing 0 and 255 at t 0.5 gives
  // lround(127.5) = 128.
  auto ch = [t](int x, int y) { return std::uint8_t(std::lround(x + (y - x) * t)); };
  return {ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b)};
}

}  // namespace skinart
