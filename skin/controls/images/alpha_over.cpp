/*
 * Composites a rectangle of a 32-bit source onto a destination using each pixel's own alpha, or
 * copies it fully opaque. Cut clips the rectangle to both surfaces, then a row function runs on
 * each row. The row function is a one-pixel loop, an SSE2 version working on four pixels, or an
 * AVX2 version working on eight; all give the same bytes by the same rounding. AlphaOverPaths
 * lists the paths this build and processor offer, plain first and widest last, and AlphaOver
 * without a path uses the last one.
 */
#include "skin/controls/images/alpha_over.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <immintrin.h>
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

// One pixel, the plain way: rows narrower than four pixels and the build without SSE2.
inline void OverOne(std::uint8_t* d, const std::uint8_t* p) {
  const unsigned a = p[3];
  // A fully transparent pixel leaves the destination untouched, alpha included.
  if (a == 0) return;
  // The two weights sum to 256, so the sum is shifted right by 8; even at a = 255 the destination
  // keeps a weight of 1.
  const unsigned na = 256 - a;
  d[0] = std::uint8_t((p[0] * a + d[0] * na) >> 8);
  d[1] = std::uint8_t((p[1] * a + d[1] * na) >> 8);
  d[2] = std::uint8_t((p[2] * a + d[2] * na) >> 8);
  // The resulting alpha is the larger of the two alphas, never a blend of them.
  d[3] = std::uint8_t(std::max<unsigned>(d[3], a));
}

#if defined(__SSE2__)
// Two pixels in 16-bit lanes: d + floor((s - d) * a / 256), which is the engine's
// (s * a + d * (256 - a)) >> 8. The product comes from the high half of
// ((s - d) * 128) * (a * 2), both factors inside 16 bits.
inline __m128i OverTwo(__m128i s16, __m128i d16) {
  // The two shuffles copy lane 3, each pixel's alpha, into all four of that pixel's lanes.
  __m128i a = _mm_shufflelo_epi16(s16, _MM_SHUFFLE(3, 3, 3, 3));
  a = _mm_shufflehi_epi16(a, _MM_SHUFFLE(3, 3, 3, 3));
  // s - d lies in -255..255, so multiplied by 128 it stays within ±32640, and a * 2 is at most
  // 510. The signed high half of their product is (s - d) * a / 256, floored.
  const __m128i diff = _mm_slli_epi16(_mm_sub_epi16(s16, d16), 7);
  return _mm_add_epi16(d16, _mm_mulhi_epi16(diff, _mm_add_epi16(a, a)));
}

// Four pixels; false when they are all transparent (nothing to store).
inline bool OverFour(__m128i sp, __m128i dp, __m128i& out) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i alpha_mask = _mm_set1_epi32(int(0xFF000000u));
  const __m128i sa = _mm_and_si128(sp, alpha_mask);
  // When all four alpha bytes are zero, all 16 compare bytes are set, giving a mask of 0xFFFF, and
  // the destination stays as it was.
  if (_mm_movemask_epi8(_mm_cmpeq_epi32(sa, zero)) == 0xFFFF) return false;
  if (_mm_movemask_epi8(_mm_cmpeq_epi32(sa, alpha_mask)) == 0xFFFF) {
    // Four opaque pixels: (s * 255 + d) >> 8 is s, less one where s > d; alpha 255.
    out = _mm_or_si128(_mm_sub_epi8(sp, _mm_min_epu8(_mm_subs_epu8(sp, dp), _mm_set1_epi8(1))), alpha_mask);
    return true;
  }
  // Lanes with alpha 0 come out as d, so storing a mixed group whole matches OverOne skipping
  // those pixels.
  const __m128i lo = OverTwo(_mm_unpacklo_epi8(sp, zero), _mm_unpacklo_epi8(dp, zero));
  const __m128i hi = OverTwo(_mm_unpackhi_epi8(sp, zero), _mm_unpackhi_epi8(dp, zero));
  // packus narrows the results back to bytes. Its alpha bytes are masked off and replaced by the
  // per-byte maximum of source and destination alpha.
  const __m128i colour = _mm_andnot_si128(alpha_mask, _mm_packus_epi16(lo, hi));
  out = _mm_or_si128(colour, _mm_and_si128(alpha_mask, _mm_max_epu8(sp, dp)));
  return true;
}

void OverRow(std::uint8_t* d, const std::uint8_t* s, int w) {
  // A row of fewer than four pixels has no whole 16-byte load inside it.
  if (w < 4) {
    for (int i = 0; i < w; ++i) OverOne(d + i * 4, s + i * 4);
    return;
  }
  // The last four pixels are worked out from the untouched row first and stored last: where
  // they overlap the groups before, both give the same pixels from the same inputs.
  const int last = w - 4;
  __m128i last_out;
  const bool last_drawn = OverFour(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + last * 4)),
                                   _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + last * 4)), last_out);
  // Example, w = 6: the loop writes pixels 0..3, then the stored last group writes 2..5, whose
  // pixels 2 and 3 equal what the loop wrote.
  for (int i = 0; i + 4 <= w; i += 4) {
    const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i * 4));
    const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i * 4));
    __m128i out;
    if (OverFour(sp, dp, out)) _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i * 4), out);
  }
  if (last_drawn) _mm_storeu_si128(reinterpret_cast<__m128i*>(d + last * 4), last_out);
}

#if defined(__GNUC__) && defined(__x86_64__)
#define ALPHA_OVER_AVX2 1
// The same steps on eight pixels at a time, for processors that have AVX2 (chosen at run time:
// the build itself targets plain x86-64).
__attribute__((target("avx2"))) inline __m256i OverTwoWide(__m256i s16, __m256i d16) {
  __m256i a = _mm256_shufflelo_epi16(s16, _MM_SHUFFLE(3, 3, 3, 3));
  a = _mm256_shufflehi_epi16(a, _MM_SHUFFLE(3, 3, 3, 3));
  const __m256i diff = _mm256_slli_epi16(_mm256_sub_epi16(s16, d16), 7);
  return _mm256_add_epi16(d16, _mm256_mulhi_epi16(diff, _mm256_add_epi16(a, a)));
}

__attribute__((target("avx2"))) inline bool OverEight(__m256i sp, __m256i dp, __m256i& out) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i alpha_mask = _mm256_set1_epi32(int(0xFF000000u));
  const __m256i sa = _mm256_and_si256(sp, alpha_mask);
  // movemask over 32 bytes gives -1 when every byte is set, the 256-bit counterpart of 0xFFFF.
  if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(sa, zero)) == -1) return false;
  if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(sa, alpha_mask)) == -1) {
    out = _mm256_or_si256(_mm256_sub_epi8(sp, _mm256_min_epu8(_mm256_subs_epu8(sp, dp), _mm256_set1_epi8(1))),
                          alpha_mask);
    return true;
  }
  // unpack and packus both work within each 128-bit half, so the pixels come back in their
  // original order.
  const __m256i lo = OverTwoWide(_mm256_unpacklo_epi8(sp, zero), _mm256_unpacklo_epi8(dp, zero));
  const __m256i hi = OverTwoWide(_mm256_unpackhi_epi8(sp, zero), _mm256_unpackhi_epi8(dp, zero));
  const __m256i colour = _mm256_andnot_si256(alpha_mask, _mm256_packus_epi16(lo, hi));
  out = _mm256_or_si256(colour, _mm256_and_si256(alpha_mask, _mm256_max_epu8(sp, dp)));
  return true;
}

__attribute__((target("avx2"))) void OverRowWide(std::uint8_t* d, const std::uint8_t* s, int w) {
  // Rows under eight pixels go to the four-pixel path, which itself handles rows under four.
  if (w < 8) {
    OverRow(d, s, w);
    return;
  }
  const int last = w - 8;
  __m256i last_out;
  const bool last_drawn = OverEight(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + last * 4)),
                                    _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + last * 4)), last_out);
  for (int i = 0; i + 8 <= w; i += 8) {
    __m256i out;
    if (OverEight(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i * 4)),
                  _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i * 4)), out))
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i * 4), out);
  }
  if (last_drawn) _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + last * 4), last_out);
}
#endif
#else
void OverRow(std::uint8_t* d, const std::uint8_t* s, int w) {
  for (int i = 0; i < w; ++i) OverOne(d + i * 4, s + i * 4);
}
#endif

}  // namespace

static void OverRowsPlain(std::uint8_t* d, const std::uint8_t* s, int w) {
  for (int i = 0; i < w; ++i) OverOne(d + i * 4, s + i * 4);
}

std::span<const AlphaOverPath> AlphaOverPaths() {
  // The list is built once, on the first call; the eight-pixel path is added only when the build
  // holds the AVX2 code and the processor reports AVX2.
  static const std::vector<AlphaOverPath> paths = [] {
    std::vector<AlphaOverPath> p{AlphaOverPath::kPlain};
#if defined(__SSE2__)
    p.push_back(AlphaOverPath::kFour);
#endif
#if defined(ALPHA_OVER_AVX2)
    if (__builtin_cpu_supports("avx2")) p.push_back(AlphaOverPath::kEight);
#endif
    return p;
  }();
  return paths;
}

void AlphaOver(base::Surface32& dst, int x, int y, const base::Surface32& src, const RECT& src_rect) {
  AlphaOver(dst, x, y, src, src_rect, AlphaOverPaths().back());
}

void AlphaOver(base::Surface32& dst, int x, int y, const base::Surface32& src, const RECT& src_rect,
               AlphaOverPath path) {
  const Span s = Cut(dst, x, y, src, src_rect);
  if (s.empty()) return;
  // A path this build lacks leaves row_fn on a plain one-pixel loop.
  void (*row_fn)(std::uint8_t*, const std::uint8_t*, int) = OverRowsPlain;
  if (path == AlphaOverPath::kFour) row_fn = OverRow;
#if defined(ALPHA_OVER_AVX2)
  if (path == AlphaOverPath::kEight) row_fn = OverRowWide;
#endif
  for (int j = 0; j < s.h; ++j)
    row_fn(reinterpret_cast<std::uint8_t*>(dst.row(s.dy + j) + s.dx),
            reinterpret_cast<const std::uint8_t*>(src.row(s.sy + j) + s.sx), s.w);
}

void OpaqueCopy(base::Surface32& dst, int x, int y, const base::Surface32& src, const RECT& src_rect) {
  const Span s = Cut(dst, x, y, src, src_rect);
  if (s.empty()) return;
  for (int j = 0; j < s.h; ++j) {
    base::Bgra* d = dst.row(s.dy + j) + s.dx;
    std::memcpy(d, src.row(s.sy + j) + s.sx, std::size_t(s.w) * 4);
    // Alpha is forced to 255 after each row is copied, so the source's transparency is discarded.
    for (int i = 0; i < s.w; ++i) d[i].a = 255;
  }
}

}  // namespace skincontrols
