/*
 * Colour arithmetic on 32-bit pixel words: each function changes bytes 0..2 and passes byte 3
 * through WithBytes untouched. Brightness, saturation and tone scale the channels and divide with
 * a shift by 8. Hue converts to HSV degrees, rotates and converts back.
 */
#include "skin/paint/colour_ops.h"

#include <algorithm>
#include <cmath>

namespace paint {
namespace {
unsigned Byte(std::uint32_t c, int i) { return (c >> (8 * i)) & 0xFFu; }
std::uint32_t WithBytes(std::uint32_t c, unsigned b0, unsigned b1, unsigned b2) {
  return (c & 0xFF000000u) | (b0 & 0xFFu) | ((b1 & 0xFFu) << 8) | ((b2 & 0xFFu) << 16);
}
}  // namespace

std::uint32_t BlendColors(std::uint32_t c1, std::uint32_t c2, std::uint8_t w) {
  unsigned out[3];
  // The weights sum to 255 but the division is by 256, so output runs slightly low. A byte of 200
  // blended with itself gives 199 at any w, and 200 with 100 at w 128 gives 149.
  for (int i = 0; i < 3; ++i) out[i] = (Byte(c1, i) * w + Byte(c2, i) * (255u - w)) >> 8;
  return WithBytes(c1, out[0], out[1], out[2]);
}

std::uint32_t ChangeBrightness(std::uint32_t c, int d) {
  if (d == 0) return c;
  int out[3];
  for (int i = 0; i < 3; ++i) {
    const int v = int(Byte(c, i));
    // For example, d 64 on 200 gives 200 + 50 = 250, and on 240 gives 300, capped at 255.
    out[i] = d > 0 ? std::min(255, v + ((v * d) >> 8)) : std::max(0, v - ((v * -d) >> 8));
  }
  return WithBytes(c, unsigned(out[0]), unsigned(out[1]), unsigned(out[2]));
}

std::uint32_t ChangeSaturation(int d, std::uint32_t c) {
  // This return is needed because with d 0 the formula below would still darken each byte to 255v
  // >> 8.
  if (d == 0) return c;
  const int grey = int(std::nearbyint(Byte(c, 2) * 0.299 + Byte(c, 1) * 0.587 + Byte(c, 0) * 0.114));
  unsigned out[3];
  for (int i = 0; i < 3; ++i) {
    // For d > 0 the channels move away from grey: v 200, L 100 and d 64 give (63800 - 6400) >> 8 =
    // 224.
    const long long v = (255LL + d) * Byte(c, i) - (long long)grey * d;
    out[i] = unsigned(std::clamp<long long>(v, 0, 65535) >> 8);
  }
  return WithBytes(c, out[0], out[1], out[2]);
}

std::uint32_t ChangeHue(int d, std::uint32_t c) {
  const double r = Byte(c, 2), g = Byte(c, 1), b = Byte(c, 0);
  const double v = std::max({r, g, b}), lo = std::min({r, g, b});
  const double s = v == 0 ? 0 : (v - lo) / v;
  // Grey and black have no hue and come back unchanged.
  if (s == 0) return c;
  const double delta = v - lo;
  double h = r == v ? (g - b) / delta : g == v ? 2 + (b - r) / delta : 4 + (r - g) / delta;
  h *= 60;
  if (h < 0) h += 360;
  // A negative or large rotation must still land in 0..359.
  long long hue = static_cast<long long>(h + d) % 360;
  // For example, h 30 and d -400 give -370, which % leaves as -10, and this line turns into 350.
  if (hue < 0) hue += 360;
  const int sector = int(hue / 60);
  const double f = double(hue) / 60.0 - sector;
  auto clip = [](double x) { return unsigned(std::clamp(x, 0.0, 255.0)); };
  const unsigned vv = clip(v), p = clip(v * (1 - s)), q = clip(v * (1 - f * s)), t = clip(v * (1 - (1 - f) * s));
  unsigned nr = vv, ng = t, nb = p;
  switch (sector) {
    case 0: nr = vv, ng = t, nb = p; break;
    case 1: nr = q, ng = vv, nb = p; break;
    case 2: nr = p, ng = vv, nb = t; break;
    case 3: nr = p, ng = q, nb = vv; break;
    case 4: nr = t, ng = p, nb = vv; break;
    default: nr = vv, ng = p, nb = q; break;
  }
  return WithBytes(c, nb, ng, nr);
}

std::uint32_t ChangeHueColor(int d, TColor c) { return SwapRedBlue(ChangeHue(d, SwapRedBlue(c))); }

std::uint32_t ChangeTone(std::uint32_t c, std::uint32_t tone) {
  const unsigned f = std::max({Byte(c, 0), Byte(c, 1), Byte(c, 2)});
  return WithBytes(c, Byte(tone, 0) * f >> 8, Byte(tone, 1) * f >> 8, Byte(tone, 2) * f >> 8);
}

}  // namespace paint
