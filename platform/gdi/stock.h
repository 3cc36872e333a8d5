#pragma once
// Stock objects that have no public index.
#include "platform/gdi/gdi.h"

namespace gdi {

// The empty bitmap every memory DC starts with; drawing into it does nothing.
HBITMAP DefaultBitmap();

}  // namespace gdi
