#pragma once
// Separable fixed-point resampling of 32-bit pictures: a horizontal pass into a temporary
// picture, then a vertical pass, each rounding to 8 bits, all four bytes filtered alike.
#include "platform/base/surface.h"

namespace paint {

enum class TFilterType { ftBox, ftTriangle, ftHermite, ftBell, ftSpline, ftLanczos3, ftMitchell };

// Resamples `src` into `dst` at new_width x new_height. Does nothing when a side of either size
// is 1 or less; copies when the size is unchanged.
void Stretch(const base::Surface32& src, base::Surface32& dst, int new_width, TFilterType filter, int new_height);

// Nearest-neighbour scaling (the platform's colour-on-colour stretch).
void StretchNearest(const base::Surface32& src, base::Surface32& dst, int new_width, int new_height);

// A cheap blur: the picture scaled down to a quarter of its width and height and back up.
void QBlur(base::Surface32& bmp);

}  // namespace paint
