/*
 * Rectangle loops over a 32-bit surface that treat each pixel as one word through Words.
 * FillPixels stores the value as given. InvertPixels, XorPixels and MixPixels OR in 0xFF000000, so
 * that byte always ends as 0xFF. None of them clips r, so the caller must pass a rectangle inside
 * the surface.
 */
#include "platform/gdi/pixels.h"

namespace gdi {

void FillPixels(base::Surface32& s, const RECT& r, std::uint32_t value) {
  const int w = r.right - r.left;
  // A rectangle with zero or negative width or height fills nothing.
  if (w <= 0 || r.bottom <= r.top) return;
  Pixel32* __restrict first = Words(s.row(r.top)) + r.left;
  for (int x = 0; x < w; ++x) first[x] = value;
  // Rows narrower than 64 pixels are filled word by word. Wider rows are copied from the finished
  // first row.
  if (w < 64) {
    for (int y = r.top + 1; y < r.bottom; ++y) {
      Pixel32* __restrict row = Words(s.row(y)) + r.left;
      for (int x = 0; x < w; ++x) row[x] = value;
    }
    return;
  }
  // Wide fills: copying the first row lets the C library use its widest stores.
  for (int y = r.top + 1; y < r.bottom; ++y) {
    std::memcpy(static_cast<void*>(s.row(y) + r.left), first, std::size_t(w) * 4);
  }
}

void InvertPixels(base::Surface32& s, const RECT& r) {
  const int w = r.right - r.left;
  for (int y = r.top; y < r.bottom; ++y) {
    Pixel32* __restrict row = Words(s.row(y)) + r.left;
    for (int x = 0; x < w; ++x) row[x] = ~row[x] | 0xFF000000u;
  }
}

void XorPixels(base::Surface32& s, const RECT& r, std::uint32_t value) {
  const int w = r.right - r.left;
  for (int y = r.top; y < r.bottom; ++y) {
    Pixel32* __restrict row = Words(s.row(y)) + r.left;
    for (int x = 0; x < w; ++x) row[x] = (row[x] ^ value) | 0xFF000000u;
  }
}

Mix MixOf(int mode, std::uint32_t pen) {
  // Subtracting 1 and keeping 4 bits turns the mode into its truth table. Example: mode 7 gives 6
  // (bits 2 and 4), so with_dest = ~P and without_dest = P, which is D ^ P. Mode 13 gives 12, so
  // both masks are P and the result is the pen.
  const unsigned table = unsigned(mode - 1) & 15u;
  // Both masks cover only the low 24 colour bits. Apply supplies the top byte.
  const std::uint32_t p = pen & 0x00FFFFFFu, not_p = ~pen & 0x00FFFFFFu;
  Mix m;
  if (table & 1u) m.without_dest |= not_p;
  if (table & 2u) m.with_dest |= not_p;
  if (table & 4u) m.without_dest |= p;
  if (table & 8u) m.with_dest |= p;
  return m;
}

void MixPixels(base::Surface32& s, const RECT& r, const Mix& mix) {
  const int w = r.right - r.left;
  for (int y = r.top; y < r.bottom; ++y) {
    Pixel32* __restrict row = Words(s.row(y)) + r.left;
    for (int x = 0; x < w; ++x) row[x] = mix.Apply(row[x]);
  }
}

}  // namespace gdi
