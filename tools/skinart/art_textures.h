#pragma once
// Drawers of the tiled textures.
#include <cairo.h>

#include "tools/skinart/colour.h"

namespace skinart {

// A one-pixel checkerboard (the classic dithered scroll track).
void DrawChecker(cairo_t* cr, int w, int h, Rgb a, Rgb b);
// A seamless lattice of rhombi: base colour, a lighter inner rhombus, darker lattice lines.
void DrawRhombi(cairo_t* cr, int w, int h, Rgb base, Rgb fill, Rgb line);

}  // namespace skinart
