#pragma once
// The part of a layered picture that shows at all: rectangles covering every pixel whose
// effective alpha is above zero, rows with the same spans merged into one band.
#include <vector>

#include "platform/base/surface.h"
#include "platform/base/win32_types.h"

namespace display::x11 {

std::vector<RECT> VisibleBands(const base::Surface32& picture, unsigned opacity, bool per_pixel_alpha);

}  // namespace display::x11
