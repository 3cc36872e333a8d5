/*
 * Drawing helpers sharing one ink and light direction over a cairo context. FillLit and DropShadow
 * keep the current path so that Ink, which clears it, can outline the same shape afterwards. Shape
 * combines them over the path's own extents.
 */
#include "tools/catalogueart/art_style.h"

#include <algorithm>
#include <numbers>

namespace catalogueart {

void SetRgb(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, alpha); }

Rgb Lighter(Rgb c, double t) { return skinart::Mix(c, Rgb{255, 255, 255}, t); }
Rgb Darker(Rgb c, double t) { return skinart::Mix(c, Rgb{0, 0, 0}, t); }

// The gradient runs from the 32% lighter colour at the first corner through the base at 45% to the
// 16% darker colour at the second; fill_preserve leaves the path for the outline.
void FillLit(const Pen& pen, Rgb base, double x0, double y0, double x1, double y1) {
  cairo_pattern_t* light = cairo_pattern_create_linear(x0, y0, x1, y1);
  const Rgb top = Lighter(base, 0.32), bottom = Darker(base, 0.16);
  cairo_pattern_add_color_stop_rgb(light, 0, top.r / 255.0, top.g / 255.0, top.b / 255.0);
  cairo_pattern_add_color_stop_rgb(light, 0.45, base.r / 255.0, base.g / 255.0, base.b / 255.0);
  cairo_pattern_add_color_stop_rgb(light, 1, bottom.r / 255.0, bottom.g / 255.0, bottom.b / 255.0);
  cairo_set_source(pen.cr, light);
  cairo_fill_preserve(pen.cr);
  cairo_pattern_destroy(light);
}

void Ink(const Pen& pen, double weight) {
  SetRgb(pen.cr, kInk);
  cairo_set_line_width(pen.cr, pen.line * weight);
  cairo_set_line_join(pen.cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(pen.cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(pen.cr);
}

void Shape(const Pen& pen, Rgb base) {
  double x0, y0, x1, y1;
  cairo_path_extents(pen.cr, &x0, &y0, &x1, &y1);
  FillLit(pen, base, x0, y0, x1, y1);
  Ink(pen);
}

void DropShadow(const Pen& pen, double offset, double alpha) {
  cairo_t* cr = pen.cr;
  // The path is copied first because the final fill clears it; it is appended back after restore,
  // which leaves the path untouched.
  cairo_path_t* path = cairo_copy_path(cr);
  // Three widening passes of a faint stroke approximate a blur without leaving cairo.
  cairo_save(cr);
  cairo_new_path(cr);
  // The shadow falls 1.3 times further down than right, away from the top-left light.
  cairo_translate(cr, offset, offset * 1.3);
  cairo_append_path(cr, path);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  for (int pass = 3; pass >= 1; --pass) {
    SetRgb(cr, kInk, alpha / 4);
    // Widths of 3.6, 2.4 and 1.2 line widths each add alpha/4, so the edge fades out towards the
    // widest pass.
    cairo_set_line_width(cr, pen.line * pass * 1.2);
    cairo_stroke_preserve(cr);
  }
  SetRgb(cr, kInk, alpha);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_new_path(cr);
  cairo_append_path(cr, path);
  cairo_path_destroy(path);
}

void GroundShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // Scaling turns the unit circle and the radial gradient into an ellipse with radii rx and ry,
  // fading from alpha at the centre to clear at the rim.
  cairo_scale(cr, rx, ry);
  cairo_pattern_t* soft = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(soft, 0, kInk.r / 255.0, kInk.g / 255.0, kInk.b / 255.0, alpha);
  cairo_pattern_add_color_stop_rgba(soft, 1, kInk.r / 255.0, kInk.g / 255.0, kInk.b / 255.0, 0);
  cairo_set_source(cr, soft);
  cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
  cairo_fill(cr);
  cairo_pattern_destroy(soft);
  cairo_restore(cr);
}

}  // namespace catalogueart
