#include "skin/paint/blur.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace paint {
namespace {

// Clamps to 0..255 and rounds halves to even; the sum of the magic constant and back leaves
// the nearest integer in the default rounding mode and vectorises.
inline std::uint8_t RoundToByte(float v) {
  v = std::min(std::max(v, 0.0f), 255.0f);
  constexpr float kMagic = 12582912.0f;  // 1.5 * 2^23
  return std::uint8_t(int((v + kMagic) - kMagic));
}

}  // namespace

TKernel MakeGaussianKernel(double radius, int max_data, int data_granularity) {
  TKernel k;
  if (!(radius > 0)) {
    k.Size = 0;
    k.Weights[16] = 1;
    return k;
  }
  double w[33];
  double sum = 0;
  for (int i = -16; i <= 16; ++i) {
    const double t = i / radius;
    w[i + 16] = std::exp(-t * t / 2);
    sum += w[i + 16];
  }
  for (double& v : w) v /= sum;
  const double delta = double(data_granularity) / (2.0 * max_data);
  double dropped = 0;
  int size = 16;
  while (dropped + 2 * w[size + 16] < delta && size > 1) {
    dropped += 2 * w[size + 16];
    --size;
  }
  k.Size = size;
  sum = 0;
  for (int i = -size; i <= size; ++i) sum += w[i + 16];
  for (int i = -size; i <= size; ++i) k.Weights[i + 16] = float(w[i + 16] / sum);
  return k;
}

void Blur8(Bitmap8& bmp, double radius) {
  if (!(radius > 0) || bmp.width <= 0 || bmp.height <= 0) return;
  const TKernel k = MakeGaussianKernel(radius);
  const int size = k.Size;
  const int w = bmp.width, h = bmp.height;
  std::vector<float> acc(std::size_t(std::max(w, 1)));
  // Rows: the row padded with repeated edge pixels, then one pass per tap over the whole row.
  std::vector<float> padded(std::size_t(w + 2 * size));
  for (int y = 0; y < h; ++y) {
    std::uint8_t* row = bmp.row(y);
    for (int i = 0; i < w + 2 * size; ++i) padded[std::size_t(i)] = row[std::clamp(i - size, 0, w - 1)];
    std::fill(acc.begin(), acc.end(), 0.0f);
    float* __restrict a = acc.data();
    for (int n = -size; n <= size; ++n) {
      const float wn = k[n];
      const float* __restrict s = padded.data() + size - n;  // sample x - n
      for (int x = 0; x < w; ++x) a[x] += wn * s[x];
    }
    for (int x = 0; x < w; ++x) row[x] = RoundToByte(a[x]);
  }
  // Columns, done a whole row at a time from the row-blurred picture.
  const std::vector<std::uint8_t> rows_done = bmp.pixels;
  for (int y = 0; y < h; ++y) {
    std::fill(acc.begin(), acc.end(), 0.0f);
    float* __restrict a = acc.data();
    for (int n = -size; n <= size; ++n) {
      const float wn = k[n];
      const std::uint8_t* __restrict s = rows_done.data() + std::size_t(std::clamp(y - n, 0, h - 1)) * std::size_t(w);
      for (int x = 0; x < w; ++x) a[x] += wn * float(s[x]);
    }
    std::uint8_t* out = bmp.row(y);
    for (int x = 0; x < w; ++x) out[x] = RoundToByte(a[x]);
  }
}

}  // namespace paint
