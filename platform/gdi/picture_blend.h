#pragma once
// Drawing a decoded picture with its alpha: the transparent drawing of picture classes.
#include "platform/base/surface.h"
#include "platform/base/win32_types.h"

namespace gdi {

// Composites `picture` (straight alpha) over `canvas` inside `rect`, clipped to the canvas:
// colour = (picture * a + canvas * (255 - a) + 127) / 255 per channel, alpha = a + (canvas alpha
// * (255 - a) + 127) / 255. A rectangle of another size than the picture takes the nearest source
// pixel, as StretchBlt does. An empty rectangle or picture draws nothing.
void BlendPicture(base::Surface32& canvas, const RECT& rect, const base::Surface32& picture);

}  // namespace gdi
