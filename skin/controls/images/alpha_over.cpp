#include "skin/controls/images/alpha_over.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace skincontrols {
namespace {

struct Span {
  int dx, dy, sx, sy, w, h;
  bool empty() const { return w <= 0 || h <= 0; }
};

Span Cut(const base::Surface32& dst, int x, int y, const base::Surface32& src, const RECT& r) {
  Span s{x, y, r.left, r.top, r.right - r.left, r.bottom - r.top};
  if (dst.empty() || src.empty()) return Span{0, 0, 0, 0, 0, 0};
  const int cut_x = std::max({0, -s.dx, -s.sx}), cut_y = std::max({0, -s.dy, -s.sy});
  s.dx += cut_x; s.sx += cut_x; s.w -= cut_x;
  s.dy += cut_y; s.sy += cut_y; s.h -= cut_y;
  s.w = std::min({s.w, dst.width() - s.dx, src.width() - s.sx});
  s.h = std::min({s.h, dst.height() - s.dy, src.height() - s.sy});
  return s;
}

// One pixel, the plain way: the tail of a row and the reference for the vector path.
inline void OverOne(std::uint8_t* d, const std::uint8_t* p) {
  const unsigned a = p[3];
  if (a == 0) return;
  const unsigned na = 256 - a;
  d[0] = std::uint8_t((p[0] * a + d[0] * na) >> 8);
  d[1] = std::uint8_t((p[1] * a + d[1] * na) >> 8);
  d[2] = std::uint8_t((p[2] * a + d[2] * na) >> 8);
  d[3] = std::uint8_t(std::max<unsigned>(d[3], a));
}

#if defined(__SSE2__)
// Two pixels in 16-bit lanes: (s * a + d * (256 - a)) >> 8; sums stay below 65281.
inline __m128i OverTwo(__m128i s16, __m128i d16, __m128i k256) {
  __m128i a = _mm_shufflelo_epi16(s16, _MM_SHUFFLE(3, 3, 3, 3));
  a = _mm_shufflehi_epi16(a, _MM_SHUFFLE(3, 3, 3, 3));
  const __m128i na = _mm_sub_epi16(k256, a);
  return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(s16, a), _mm_mullo_epi16(d16, na)), 8);
}

void OverRow(std::uint8_t* d, const std::uint8_t* s, int w) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i k256 = _mm_set1_epi16(256);
  const __m128i alpha_mask = _mm_set1_epi32(int(0xFF000000u));
  int i = 0;
  for (; i + 4 <= w; i += 4) {
    const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i * 4));
    // Four transparent pixels change nothing.
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(sp, alpha_mask), zero)) == 0xFFFF) continue;
    const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i * 4));
    const __m128i lo = OverTwo(_mm_unpacklo_epi8(sp, zero), _mm_unpacklo_epi8(dp, zero), k256);
    const __m128i hi = OverTwo(_mm_unpackhi_epi8(sp, zero), _mm_unpackhi_epi8(dp, zero), k256);
    const __m128i colour = _mm_andnot_si128(alpha_mask, _mm_packus_epi16(lo, hi));
    const __m128i alpha = _mm_and_si128(alpha_mask, _mm_max_epu8(sp, dp));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i * 4), _mm_or_si128(colour, alpha));
  }
  for (; i < w; ++i) OverOne(d + i * 4, s + i * 4);
}
#else
void OverRow(std::uint8_t* d, const std::uint8_t* s, int w) {
  for (int i = 0; i < w; ++i) OverOne(d + i * 4, s + i * 4);
}
#endif

}  // namespace

void AlphaOver(base::Surface32& dst, int x, int y, const base::Surface32& src, const RECT& src_rect) {
  const Span s = Cut(dst, x, y, src, src_rect);
  if (s.empty()) return;
  for (int j = 0; j < s.h; ++j)
    OverRow(reinterpret_cast<std::uint8_t*>(dst.row(s.dy + j) + s.dx),
            reinterpret_cast<const std::uint8_t*>(src.row(s.sy + j) + s.sx), s.w);
}

void OpaqueCopy(base::Surface32& dst, int x, int y, const base::Surface32& src, const RECT& src_rect) {
  const Span s = Cut(dst, x, y, src, src_rect);
  if (s.empty()) return;
  for (int j = 0; j < s.h; ++j) {
    base::Bgra* d = dst.row(s.dy + j) + s.dx;
    std::memcpy(d, src.row(s.sy + j) + s.sx, std::size_t(s.w) * 4);
    for (int i = 0; i < s.w; ++i) d[i].a = 255;
  }
}

}  // namespace skincontrols
