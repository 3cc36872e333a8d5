#include "skin/paint/png_unfilter.h"

#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace paint {
namespace {

void UnfilterUp(std::uint8_t* __restrict row, const std::uint8_t* __restrict prior, std::size_t length) {
  for (std::size_t i = 0; i < length; ++i) row[i] = std::uint8_t(row[i] + prior[i]);
}

// Scalar forms for any distance; the 3..8-byte pixels of colour pictures take the SIMD
// forms below, where the dependency on the previous pixel is carried in a register.
void UnfilterSubScalar(std::uint8_t* row, std::size_t length, int bpp) {
  for (std::size_t i = std::size_t(bpp); i < length; ++i) row[i] = std::uint8_t(row[i] + row[i - bpp]);
}

void UnfilterAvgScalar(std::uint8_t* row, const std::uint8_t* prior, std::size_t length, int bpp) {
  const std::size_t first = std::size_t(bpp) < length ? std::size_t(bpp) : length;
  for (std::size_t i = 0; i < first; ++i) row[i] = std::uint8_t(row[i] + (prior[i] >> 1));
  for (std::size_t i = first; i < length; ++i) row[i] = std::uint8_t(row[i] + ((row[i - bpp] + prior[i]) >> 1));
}

inline std::uint8_t PaethPredictor(int a, int b, int c) {
  const int pa = std::abs(b - c);
  const int pb = std::abs(a - c);
  const int pc = std::abs(a + b - 2 * c);
  if (pa <= pb && pa <= pc) return std::uint8_t(a);
  return std::uint8_t(pb <= pc ? b : c);
}

void UnfilterPaethScalar(std::uint8_t* row, const std::uint8_t* prior, std::size_t length, int bpp) {
  const std::size_t first = std::size_t(bpp) < length ? std::size_t(bpp) : length;
  for (std::size_t i = 0; i < first; ++i) row[i] = std::uint8_t(row[i] + prior[i]);
  for (std::size_t i = first; i < length; ++i)
    row[i] = std::uint8_t(row[i] + PaethPredictor(row[i - bpp], prior[i], prior[i - bpp]));
}

#if defined(__SSE2__)
// Pixels of kBpp bytes are loaded kWide bytes at a time: a 3-byte pixel as 4 bytes, its
// fourth byte (the next pixel's first, still filtered) masked out of the prediction. Stores
// are exact: a wide store would overlap the next pixel's load and defeat store forwarding.
// The last pixel of a row is loaded with the exact width.
template <int kBytes>
inline __m128i Load(const std::uint8_t* p) {
  std::uint64_t v = 0;
  std::memcpy(&v, p, kBytes);
  return _mm_cvtsi64_si128(static_cast<long long>(v));
}

template <int kBytes>
inline void Store(std::uint8_t* p, __m128i v) {
  const std::uint64_t bits = static_cast<std::uint64_t>(_mm_cvtsi128_si64(v));
  std::memcpy(p, &bits, kBytes);
}

template <int kBpp>
inline __m128i PixelMask() {
  return _mm_cvtsi64_si128(static_cast<long long>(kBpp >= 8 ? ~0ull : (1ull << (8 * kBpp)) - 1));
}

template <int kBpp>
constexpr int kWide = kBpp == 3 ? 4 : kBpp;

inline __m128i Abs16(__m128i v) { return _mm_max_epi16(v, _mm_sub_epi16(_mm_setzero_si128(), v)); }
inline __m128i Select(__m128i mask, __m128i yes, __m128i no) {
  return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
}

// Runs `step(x, b)` -> reconstructed pixel over the row; x is the filtered pixel and b the
// pixel above, both loaded wide where the row allows.
template <int kBpp, class Step>
inline void ForEachPixel(std::uint8_t* row, const std::uint8_t* prior, std::size_t length, Step step) {
  constexpr int wide = kWide<kBpp>;
  std::size_t i = 0;
  for (; i + wide <= length; i += kBpp) Store<kBpp>(row + i, step(Load<wide>(row + i), Load<wide>(prior + i)));
  for (; i + kBpp <= length; i += kBpp) Store<kBpp>(row + i, step(Load<kBpp>(row + i), Load<kBpp>(prior + i)));
}

template <int kBpp>
void UnfilterSubSimd(std::uint8_t* row, std::size_t length) {
  const __m128i mask = PixelMask<kBpp>();
  __m128i a = _mm_setzero_si128();
  ForEachPixel<kBpp>(row, row, length, [&](__m128i x, __m128i) {
    a = _mm_add_epi8(_mm_and_si128(a, mask), x);
    return a;
  });
}

template <int kBpp>
void UnfilterAvgSimd(std::uint8_t* row, const std::uint8_t* prior, std::size_t length) {
  const __m128i mask = PixelMask<kBpp>();
  const __m128i ones = _mm_set1_epi8(1);
  __m128i a = _mm_setzero_si128();
  ForEachPixel<kBpp>(row, prior, length, [&](__m128i x, __m128i b) {
    a = _mm_and_si128(a, mask);
    // _mm_avg_epu8 rounds up; the filter wants the floor of the mean.
    __m128i mean = _mm_avg_epu8(a, b);
    mean = _mm_sub_epi8(mean, _mm_and_si128(_mm_xor_si128(a, b), ones));
    a = _mm_add_epi8(_mm_and_si128(mean, mask), x);
    return a;
  });
}

template <int kBpp>
void UnfilterPaethSimd(std::uint8_t* row, const std::uint8_t* prior, std::size_t length) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i mask = PixelMask<kBpp>();
  __m128i a = zero;  // left pixel, 16-bit lanes
  __m128i c = zero;  // upper-left pixel, 16-bit lanes
  ForEachPixel<kBpp>(row, prior, length, [&](__m128i x, __m128i b8) {
    const __m128i b = _mm_unpacklo_epi8(_mm_and_si128(b8, mask), zero);
    const __m128i to_b = _mm_sub_epi16(b, c);  // p - a
    const __m128i to_a = _mm_sub_epi16(a, c);  // p - b
    const __m128i pa = Abs16(to_b);
    const __m128i pb = Abs16(to_a);
    const __m128i pc = Abs16(_mm_add_epi16(to_b, to_a));
    const __m128i smallest = _mm_min_epi16(_mm_min_epi16(pa, pb), pc);
    __m128i nearest = Select(_mm_cmpeq_epi16(smallest, pb), b, c);
    nearest = Select(_mm_cmpeq_epi16(smallest, pa), a, nearest);
    const __m128i result = _mm_add_epi8(_mm_packus_epi16(nearest, zero), x);
    a = _mm_unpacklo_epi8(_mm_and_si128(result, mask), zero);
    c = b;
    return result;
  });
}

template <int kBpp>
void UnfilterSimd(std::uint8_t filter, std::uint8_t* row, const std::uint8_t* prior, std::size_t length) {
  switch (filter) {
    case 1: UnfilterSubSimd<kBpp>(row, length); break;
    case 3: UnfilterAvgSimd<kBpp>(row, prior, length); break;
    case 4: UnfilterPaethSimd<kBpp>(row, prior, length); break;
  }
}
#endif

}  // namespace

bool UnfilterPngRow(std::uint8_t filter, std::uint8_t* row, const std::uint8_t* prior, std::size_t length,
                    int bytes_per_pixel) {
  switch (filter) {
    case 0: return true;
    case 2: UnfilterUp(row, prior, length); return true;
    case 1: case 3: case 4: break;
    default: return false;
  }
#if defined(__SSE2__)
  // Row lengths are whole pixels for these distances, so the pixel loops cover the row.
  switch (bytes_per_pixel) {
    case 3: UnfilterSimd<3>(filter, row, prior, length); return true;
    case 4: UnfilterSimd<4>(filter, row, prior, length); return true;
    case 6: UnfilterSimd<6>(filter, row, prior, length); return true;
    case 8: UnfilterSimd<8>(filter, row, prior, length); return true;
    default: break;
  }
#endif
  if (filter == 1) UnfilterSubScalar(row, length, bytes_per_pixel);
  else if (filter == 3) UnfilterAvgScalar(row, prior, length, bytes_per_pixel);
  else UnfilterPaethScalar(row, prior, length, bytes_per_pixel);
  return true;
}

}  // namespace paint
