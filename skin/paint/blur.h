#pragma once
// Gaussian blur of 8-bit pictures (text glow masks).
#include "skin/paint/bitmap_ops.h"

namespace paint {

struct TKernel {
  int Size = 1;            // 1..16: taps -Size..Size are used
  float Weights[33] = {};  // index i + 16 holds weight i, i = -16..16
  float operator[](int i) const { return Weights[i + 16]; }
};

// Gaussian weights exp(-(i / radius)^2 / 2), normalised, trimmed while the dropped tail stays
// below half a grey level, normalised again. A radius of 0 or less gives the identity kernel.
TKernel MakeGaussianKernel(double radius, int max_data = 255, int data_granularity = 1);

// Blurs every row, then every column (edge pixels repeat), rounding halves to even. A radius
// of 0 or less leaves the picture unchanged.
void Blur8(Bitmap8& bmp, double radius);

}  // namespace paint
