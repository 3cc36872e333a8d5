#include "platform/gdi/pixels.h"

namespace gdi {

void FillPixels(base::Surface32& s, const RECT& r, std::uint32_t value) {
  const int w = r.right - r.left;
  if (w <= 0 || r.bottom <= r.top) return;
  Pixel32* __restrict first = Words(s.row(r.top)) + r.left;
  for (int x = 0; x < w; ++x) first[x] = value;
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

}  // namespace gdi
