/*
 * Resizes 32-bit surfaces. Stretch filters in two separable passes: first each source row is
 * resampled to the new width, then whole intermediate rows are combined into the new height. Each
 * pass reads per-output lists of source indexes and 16.16 fixed-point weights built by Build.
 * StretchNearest samples by integer scaling, and QBlur blurs by shrinking to a quarter and
 * enlarging back.
 */
#include "skin/paint/stretch.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace paint {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Half-width of each filter's non-zero region at unit scale; Build widens it when shrinking.
double Support(TFilterType f) {
  switch (f) {
    case TFilterType::ftBox: return 0.51;
    case TFilterType::ftTriangle: case TFilterType::ftHermite: return 1.0;
    case TFilterType::ftBell: return 1.5;
    case TFilterType::ftSpline: case TFilterType::ftMitchell: return 2.0;
    case TFilterType::ftLanczos3: return 3.0;
  }
  return 1.0;
}

double Sinc(double x) {
  if (x == 0) return 1;
  x *= kPi;
  return std::sin(x) / x;
}

// The filter's weight at signed distance `d` (in filter units).
double Weight(TFilterType f, double d) {
  const double x = std::fabs(d);
  switch (f) {
    // Half-open, so a sample exactly halfway between two sources counts toward only one of them.
    case TFilterType::ftBox: return (d > -0.5 && d <= 0.5) ? 1.0 : 0.0;
    case TFilterType::ftTriangle: return x < 1 ? 1 - x : 0;
    case TFilterType::ftHermite: return x < 1 ? x * x * (2 * x - 3) + 1 : 0;
    case TFilterType::ftBell:
      if (x < 0.5) return 0.75 - x * x;
      if (x < 1.5) return 0.5 * (x - 1.5) * (x - 1.5);
      return 0;
    case TFilterType::ftSpline:
      if (x < 1) return x * x * (x / 2 - 1) + 2.0 / 3.0;
      if (x < 2) return (2 - x) * (2 - x) * (2 - x) / 6;
      return 0;
    case TFilterType::ftLanczos3: return x < 3 ? Sinc(x) * Sinc(x / 3) : 0;
    case TFilterType::ftMitchell:
      if (x < 1) return (7.0 / 6.0 * x - 2) * x * x + 8.0 / 9.0;
      if (x < 2) return x * x * (-7.0 / 18.0 * x + 2) - 10.0 / 3.0 * x + 16.0 / 9.0;
      return 0;
  }
  return 0;
}

// For each output position: its source indexes (mirrored at the edges, then clamped, so a
// wide filter on a short source never reads outside it) and 16.16 weights.
struct Contributors {
  std::vector<int> start;  // n + 1 offsets into index/weight
  std::vector<int> index;
  std::vector<int> weight;
};

Contributors Build(int s, int n, TFilterType f) {
  Contributors c;
  // When shrinking, e is below 1: the filter's reach grows by 1/e and the weights shrink by e, so
  // they still sum near one. Shrinking 100 to 25 gives e = 0.25, and a triangle then reaches 4
  // source pixels each side.
  const double e = n < s ? double(n) / double(s) : 1.0;
  const double width = Support(f) / e;
  c.start.reserve(std::size_t(n) + 1);
  for (int i = 0; i < n; ++i) {
    c.start.push_back(int(c.index.size()));
    const double centre = double(s) * i / n;
    const int lo = int(std::floor(centre - width)), hi = int(std::ceil(centre + width));
    for (int j = lo; j <= hi; ++j) {
      const double w = Weight(f, (centre - j) * e);
      if (w == 0) continue;
      // Mirrors at the edges: j = -1 reads index 1, and j = s reads s - 1. The clamp catches
      // indexes that are still out of range when the filter is wider than the source.
      int k = j < 0 ? -j : (j >= s ? 2 * s - 1 - j : j);
      k = std::clamp(k, 0, s - 1);
      c.index.push_back(k);
      // 16.16 fixed point: a weight of 0.5 at e = 1 becomes 32768.
      c.weight.push_back(int(std::nearbyint(w * e * 65536.0)));
    }
  }
  c.start.push_back(int(c.index.size()));
  return c;
}

// Drops the 16 fraction bits and clamps, since negative Lanczos and Mitchell lobes can push sums
// outside 0..255.
inline std::uint8_t ToByte(int sum) { return std::uint8_t(std::clamp(sum >> 16, 0, 255)); }

void HorizontalPass(const base::Surface32& src, base::Surface32& out, const Contributors& c) {
  const int n = out.width();
  for (int y = 0; y < src.height(); ++y) {
    const std::uint8_t* __restrict s = reinterpret_cast<const std::uint8_t*>(src.row(y));
    std::uint8_t* __restrict d = reinterpret_cast<std::uint8_t*>(out.row(y));
    for (int x = 0; x < n; ++x) {
      int acc[4] = {0, 0, 0, 0};
      for (int k = c.start[std::size_t(x)]; k < c.start[std::size_t(x) + 1]; ++k) {
        const std::uint8_t* p = s + 4 * c.index[std::size_t(k)];
        const int w = c.weight[std::size_t(k)];
        for (int ch = 0; ch < 4; ++ch) acc[ch] += w * p[ch];
      }
      for (int ch = 0; ch < 4; ++ch) d[4 * x + ch] = ToByte(acc[ch]);
    }
  }
}

// Each output row is a weighted sum of whole source rows: the same sums as column by column,
// but contiguous in memory.
void VerticalPass(const base::Surface32& src, base::Surface32& out, const Contributors& c) {
  const std::size_t bytes = std::size_t(src.width()) * 4;
  std::vector<int> acc(bytes);
  for (int y = 0; y < out.height(); ++y) {
    std::fill(acc.begin(), acc.end(), 0);
    int* __restrict a = acc.data();
    for (int k = c.start[std::size_t(y)]; k < c.start[std::size_t(y) + 1]; ++k) {
      const std::uint8_t* __restrict s = reinterpret_cast<const std::uint8_t*>(src.row(c.index[std::size_t(k)]));
      const int w = c.weight[std::size_t(k)];
      for (std::size_t i = 0; i < bytes; ++i) a[i] += w * s[i];
    }
    std::uint8_t* __restrict d = reinterpret_cast<std::uint8_t*>(out.row(y));
    for (std::size_t i = 0; i < bytes; ++i) d[i] = ToByte(a[i]);
  }
}

}  // namespace

void Stretch(const base::Surface32& src, base::Surface32& dst, int new_width, TFilterType filter, int new_height) {
  // Sources or targets of one pixel or less in either dimension leave dst untouched.
  if (new_height <= 1 || new_width <= 1 || src.width() <= 1 || src.height() <= 1) return;
  if (new_width == src.width() && new_height == src.height()) {
    if (&src != &dst) dst = src;
    return;
  }
  base::Surface32 across(new_width, src.height());
  if (across.empty()) return;
  HorizontalPass(src, across, Build(src.width(), new_width, filter));
  base::Surface32 result(new_width, new_height);
  if (result.empty()) return;
  // The vertical contributors index rows of across, which has the source's height.
  VerticalPass(across, result, Build(src.height(), new_height, filter));
  dst = std::move(result);
}

void StretchNearest(const base::Surface32& src, base::Surface32& dst, int new_width, int new_height) {
  if (src.empty() || new_width <= 0 || new_height <= 0) return;
  base::Surface32 result(new_width, new_height);
  if (result.empty()) return;
  std::vector<int> xs(std::size_t(new_width), 0);
  // The 64-bit product keeps large sizes from overflowing. For example, 10 columns shrunk to 4
  // pick source columns 0, 2, 5 and 7.
  for (int x = 0; x < new_width; ++x) xs[std::size_t(x)] = int(std::int64_t(x) * src.width() / new_width);
  for (int y = 0; y < new_height; ++y) {
    const base::Bgra* s = src.row(int(std::int64_t(y) * src.height() / new_height));
    base::Bgra* d = result.row(y);
    for (int x = 0; x < new_width; ++x) d[x] = s[xs[std::size_t(x)]];
  }
  dst = std::move(result);
}

void QBlur(base::Surface32& bmp) {
  // Both sides need at least 4 pixels so that the quarter-size copy is at least 1 by 1.
  if (bmp.width() < 4 || bmp.height() < 4) return;
  base::Surface32 small;
  StretchNearest(bmp, small, bmp.width() / 4, bmp.height() / 4);
  // Enlarging also samples nearest, so the result is blocky: width 10 shrinks to 2 columns and
  // comes back as two 5-column blocks.
  StretchNearest(small, bmp, bmp.width(), bmp.height());
}

}  // namespace paint
