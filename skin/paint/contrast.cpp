/*
 * Turns colours into relative luminance and compares two of them; ContrastRatio calls
 * RelativeLuminance once per colour, and that linearises each channel through Linear.
 */
#include "skin/paint/contrast.h"

#include <algorithm>
#include <cmath>

namespace paint {
namespace {

double Linear(unsigned channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

double RelativeLuminance(TColor colour) {
  // Red is read from the low byte.
  return 0.2126 * Linear(colour & 0xFF) + 0.7152 * Linear((colour >> 8) & 0xFF) + 0.0722 * Linear((colour >> 16) & 0xFF);
}

double ContrastRatio(TColor a, TColor b) {
  const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace paint
