#pragma once
// Row loops shared by the drawing routines. Pixels are handled as 32-bit words through an
// aliasing-safe type so the compiler turns the loops into vector stores.
#include <cstdint>
#include <cstring>

#include "platform/base/surface.h"
#include "platform/base/win32_types.h"

namespace gdi {

typedef std::uint32_t __attribute__((__may_alias__)) Pixel32;

inline std::uint32_t PackPixel(base::Bgra c) {
  std::uint32_t v;
  std::memcpy(&v, &c, sizeof v);
  return v;
}

inline Pixel32* Words(base::Bgra* p) { return reinterpret_cast<Pixel32*>(p); }
inline const Pixel32* Words(const base::Bgra* p) { return reinterpret_cast<const Pixel32*>(p); }

// r must lie inside the surface.
void FillPixels(base::Surface32& s, const RECT& r, std::uint32_t value);
// Applies ~pixel (colour bytes only) or pixel ^ value to r.
void InvertPixels(base::Surface32& s, const RECT& r);
void XorPixels(base::Surface32& s, const RECT& r, std::uint32_t value);

// A mix mode (R2_BLACK .. R2_WHITE) as two masks: mixing pen P into pixel D gives
// (D & with_dest) | (~D & without_dest) per colour bit, alpha 255. Mode m - 1 is the truth
// table of the mix: bit (2 * P + D) is the result for pen bit P and pixel bit D.
struct Mix {
  std::uint32_t with_dest = 0;
  std::uint32_t without_dest = 0;
  std::uint32_t Apply(std::uint32_t d) const { return ((d & with_dest) | (~d & without_dest) | 0xFF000000u); }
};
Mix MixOf(int mode, std::uint32_t pen);
// Mixes the pen into every pixel of r.
void MixPixels(base::Surface32& s, const RECT& r, const Mix& mix);

}  // namespace gdi
