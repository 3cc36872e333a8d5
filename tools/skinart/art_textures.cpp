/*
 * Paints tiled textures one w x h tile at a time onto a cairo context, filling whole pixels
 * through FillPixels and drawing the rhombus outlines as cairo paths.
 */
#include "tools/skinart/art_textures.h"

#include "tools/skinart/art_primitives.h"

namespace skinart {

void DrawChecker(cairo_t* cr, int w, int h, Rgb a, Rgb b) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) FillPixels(cr, x, y, 1, 1, (x + y) % 2 ? b : a);
}

void DrawRhombi(cairo_t* cr, int w, int h, Rgb base, Rgb fill, Rgb line) {
  FillPixels(cr, 0, 0, w, h, base);
  // Each rhombus is also drawn centred on the eight neighbouring tiles, so a shape that crosses
  // one edge comes back on the opposite edge and the tile repeats without seams.
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      const double ox = dx * w + w / 2.0, oy = dy * h + h / 2.0;
      // The inner rhombus is inset by 2.5 pixels vertically and 3.5 horizontally, which leaves
      // base colour between it and the outline.
      cairo_move_to(cr, ox, oy - h / 2.0 + 2.5);
      cairo_line_to(cr, ox + w / 2.0 - 3.5, oy);
      cairo_line_to(cr, ox, oy + h / 2.0 - 2.5);
      cairo_line_to(cr, ox - w / 2.0 + 3.5, oy);
      cairo_close_path(cr);
      SetColour(cr, fill);
      cairo_fill(cr);
      cairo_move_to(cr, ox, oy - h / 2.0);
      cairo_line_to(cr, ox + w / 2.0, oy);
      cairo_line_to(cr, ox, oy + h / 2.0);
      cairo_line_to(cr, ox - w / 2.0, oy);
      cairo_close_path(cr);
      SetColour(cr, line);
      cairo_set_line_width(cr, 1.0);
      cairo_stroke(cr);
    }
  }
}

}  // namespace skinart
