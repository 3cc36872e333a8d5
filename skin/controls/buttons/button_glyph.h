#pragma once
// A button glyph out of a strip of images into a 32-bit picture.
#include "platform/base/surface.h"
#include "platform/framework/bitmap.h"
#include "skin/controls/buttons/button_face.h"

namespace skinbuttons {

// Draws image `index` (clamped to 0 .. count - 1) of the `count` images side by side in
// `glyph` (each width / count wide; a count below 1 counts as 1) with its top-left at `at`;
// parts outside `dst` are cut. A 32-bit glyph with any alpha above 0 is blended by its alpha;
// any other is copied with the image's bottom-left pixel as its transparent colour. Grayed:
// each pixel becomes its grey (r * 77 + g * 151 + b * 28) >> 8, tinted by Tone (grey * tone
// channel / 255) when Tone is not clNone. Blend b lowers every pixel's opacity to
// (100 - b) percent. An empty glyph or one narrower than its count draws nothing.
void DrawGlyphImage(base::Surface32& dst, POINT at, const TBitmap& glyph, int count, int index, const GlyphPaint& how);

}  // namespace skinbuttons
