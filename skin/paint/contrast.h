#pragma once
// Readability of text colours over backgrounds: the contrast ratio of two colours computed
// from their relative luminance (the usual accessibility measure; 4.5 is the common threshold
// for body text, 21 the largest ratio, black on white).
#include "skin/paint/pixel.h"

namespace paint {

// Relative luminance of a colour value 0x00BBGGRR: 0.2126 R + 0.7152 G + 0.0722 B of the
// linearised sRGB channels (c / 12.92 up to 0.04045, else ((c + 0.055) / 1.055) ^ 2.4).
double RelativeLuminance(TColor colour);

// (lighter + 0.05) / (darker + 0.05), from 1 (equal) to 21.
double ContrastRatio(TColor a, TColor b);

inline constexpr double kReadableContrast = 4.5;

}  // namespace paint
