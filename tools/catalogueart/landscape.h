#pragma once
// Pieces of the region's landscape shared by the banner and the background picture.
#include <cairo.h>

#include "tools/catalogueart/art_style.h"

namespace catalogueart {

// A band of rolling hills from x0 to x1 whose crest wanders around `crest` by `swell` units,
// filled down to `bottom` with `colour`; `seed` varies the shape, `forest` adds a soft edge of
// tree tops along the crest.
void FillHills(cairo_t* cr, double x0, double x1, double crest, double swell, double bottom, Rgb colour,
               int seed, bool forest);
// The height of that band's crest at x, without the tree tops.
double HillCrest(double x, double crest, double swell, int seed);
// A birch: a thin white trunk with dark marks and a soft crown, standing on (x, ground).
void DrawBirch(cairo_t* cr, double x, double ground, double height, double fade);
// A sky from `top` colour at y0 to `horizon` colour at y1 across x0..x1.
void FillSky(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb top, Rgb horizon);

}  // namespace catalogueart
