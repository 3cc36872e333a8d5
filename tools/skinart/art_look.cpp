/*
 * Implements the outline helpers shared by the frame and glyph drawers; each soft path goes
 * through Look::Path, so a skin's chamfer setting shapes masks and strokes alike.
 */
#include "tools/skinart/art_look.h"

namespace skinart {

void FillShape(const Look& k, cairo_t* shape, double w, double h, double radius) {
  // A null shape context means the caller wants no outline.
  if (!shape) return;
  cairo_set_source_rgba(shape, 0, 0, 0, 1);
  k.Path(shape, 0, 0, w, h, radius);
  cairo_fill(shape);
}

void SoftOutline(const Look& k, cairo_t* cr, int w, int h, double radius, Rgb border, Rgb inner, double inner_alpha) {
  cairo_set_line_width(cr, 1.0);
  if (inner_alpha > 0) {
    SetColour(cr, inner, inner_alpha);
    // Each stroke sits half a pixel inside its band so one-pixel lines land on whole pixels, and
    // the radius shrinks by the same inset, never below 0.
    k.Path(cr, 1.5, 1.5, w - 3, h - 3, std::max(0.0, radius - 1.5));
    cairo_stroke(cr);
  }
  SetColour(cr, border);
  k.Path(cr, 0.5, 0.5, w - 1, h - 1, std::max(0.0, radius - 0.5));
  cairo_stroke(cr);
}

void ClassicBevel(cairo_t* cr, const Look& k, int x, int y, int w, int h, bool sunken, bool window_style) {
  const Rgb light = k.C("light"), light2 = k.C("light2"), shadow = k.C("shadow"), dark = k.C("dark");
  if (sunken) {
    BevelLine(cr, x, y, w, h, dark, light);
    BevelLine(cr, x + 1, y + 1, w - 2, h - 2, shadow, light2);
  } else if (window_style) {
    // Window style swaps the light shades: light2 outermost, light inside.
    BevelLine(cr, x, y, w, h, light2, dark);
    BevelLine(cr, x + 1, y + 1, w - 2, h - 2, light, shadow);
  } else {
    BevelLine(cr, x, y, w, h, light, dark);
    BevelLine(cr, x + 1, y + 1, w - 2, h - 2, light2, shadow);
  }
}

}  // namespace skinart
