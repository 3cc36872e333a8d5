#include "platform/gdi/pixels.h"

namespace gdi {

void FillPixels(base::Surface32& s, const RECT& r, std::uint32_t value) {
  const int w = r.right - r.left;
  for (int y = r.top; y < r.bottom; ++y) {
    Pixel32* __restrict row = Words(s.row(y)) + r.left;
    for (int x = 0; x < w; ++x) row[x] = value;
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
