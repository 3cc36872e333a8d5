#pragma once
// Small pictures for the demonstration's buttons, drawn in code with straight alpha.
#include "platform/framework/bitmap.h"

namespace demo {

// A 16 x 16 magnifying glass: a dark ring with a pale lens and a handle to the lower right.
void DrawMagnifier(TBitmap& bitmap);

}  // namespace demo
