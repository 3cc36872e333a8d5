#include "tools/catalogueart/icon_drawing.h"

#include <algorithm>
#include <array>
#include <numbers>

#include "platform/base/error.h"
#include "tools/skinart/art_primitives.h"

namespace catalogueart {
namespace {

constexpr double kPi = std::numbers::pi;

using Motif = void (*)(const Pen&);
constexpr std::array<Motif, 14> kMotifs = {
    DrawEthnographyJug, DrawSchoolBuilding, DrawTheatreMasks, DrawBearWithBalalaika, DrawPainterPalette,
    DrawTree,           DrawLocalMap,       DrawSchoolBell,   DrawBookWithShip,      DrawBookWithTower,
    DrawWoodenHouse,    DrawFramedPicture,  DrawHelmetAndShield, DrawGloryStar};

// Draws on a canvas of `size` pixels scaled from icon units. Outlines stay at least about one
// pixel wide when the picture is small.
template <typename Draw>
base::Surface32 DrawScaled(int size, Draw draw) {
  if (size < 8 || size > 1024) throw base::Error("icon size out of range: " + std::to_string(size));
  skinart::CairoCanvas canvas(size, size);
  cairo_t* cr = canvas.cr();
  const double scale = double(size) / kIconUnits;
  cairo_scale(cr, scale, scale);
  const Pen pen{cr, std::max(kLineWeight, 1.1 / scale)};
  draw(pen);
  return canvas.ToSurface();
}

// Motifs are drawn on the whole square and shrunk into the medallion's face; the pen widens by
// the same factor so that their outlines match the rim's.
constexpr double kMotifScale = 0.86;

void DrawMotif(const Pen& pen, Motif motif, double scale = kMotifScale) {
  cairo_t* cr = pen.cr;
  cairo_save(cr);
  cairo_translate(cr, kMedallionX, kMedallionY);
  cairo_scale(cr, scale, scale);
  cairo_translate(cr, -kMedallionX, -kMedallionY);
  motif(Pen{cr, pen.line / scale});
  cairo_restore(cr);
}

}  // namespace

void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_close_path(cr);
  cairo_restore(cr);
}

void CirclePath(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  cairo_close_path(cr);
}

void DrawMedallion(const Pen& pen) {
  cairo_t* cr = pen.cr;
  const double cx = kMedallionX, cy = kMedallionY, r = kMedallionRadius;
  // The shadow falls down and to the right, away from the light.
  GroundShadow(cr, cx + 1.5, cy + 3.0, r + 3.5, r + 3.0, 0.42);
  // The rim: a lit ring of warm brown.
  CirclePath(cr, cx, cy, r);
  FillLit(pen, kRim, cx - r, cy - r, cx + r, cy + r);
  cairo_new_path(cr);
  // The face: paper lit from the top left, warmer towards the rim.
  cairo_pattern_t* face = cairo_pattern_create_radial(cx - 12, cy - 14, 4, cx, cy, r - 4);
  const Rgb inner = kPaper, outer = kParchment;
  cairo_pattern_add_color_stop_rgb(face, 0, inner.r / 255.0, inner.g / 255.0, inner.b / 255.0);
  cairo_pattern_add_color_stop_rgb(face, 0.7, kCream.r / 255.0, kCream.g / 255.0, kCream.b / 255.0);
  cairo_pattern_add_color_stop_rgb(face, 1, outer.r / 255.0, outer.g / 255.0, outer.b / 255.0);
  CirclePath(cr, cx, cy, r - 4.5);
  cairo_set_source(cr, face);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(face);
  // The face sits in the rim: dark on the lit side, light on the shaded side.
  cairo_pattern_t* bevel = cairo_pattern_create_linear(cx - r, cy - r, cx + r, cy + r);
  cairo_pattern_add_color_stop_rgba(bevel, 0, kInk.r / 255.0, kInk.g / 255.0, kInk.b / 255.0, 0.55);
  cairo_pattern_add_color_stop_rgba(bevel, 1, 1, 1, 1, 0.7);
  cairo_set_source(cr, bevel);
  cairo_set_line_width(cr, pen.line * 0.6);
  cairo_stroke(cr);
  CirclePath(cr, cx, cy, r);
  Ink(pen, 0.8);
}

void DrawOpenBook(const Pen& pen, double cx, double top, double hw, double h) {
  cairo_t* cr = pen.cr;
  // The cover under the pages.
  cairo_move_to(cr, cx - hw - 3, top + 6);
  cairo_line_to(cr, cx - hw - 3, top + h + 3);
  cairo_curve_to(cr, cx - hw * 0.5, top + h, cx - 4, top + h + 2, cx, top + h + 5);
  cairo_curve_to(cr, cx + 4, top + h + 2, cx + hw * 0.5, top + h, cx + hw + 3, top + h + 3);
  cairo_line_to(cr, cx + hw + 3, top + 6);
  cairo_close_path(cr);
  DropShadow(pen, 1.2, 0.22);
  Shape(pen, kRed);
  // Two pages bowed down to the spine.
  for (int side : {-1, 1}) {
    cairo_move_to(cr, cx, top + 4);
    cairo_curve_to(cr, cx + side * hw * 0.3, top - 2, cx + side * hw * 0.7, top - 1, cx + side * hw, top + 2);
    cairo_line_to(cr, cx + side * hw, top + h);
    cairo_curve_to(cr, cx + side * hw * 0.7, top + h - 3, cx + side * hw * 0.3, top + h - 3, cx, top + h + 2);
    cairo_close_path(cr);
    FillLit(pen, side < 0 ? kPaper : kCream, cx - hw, top, cx + hw, top + h);
    Ink(pen);
    // Lines of text.
    SetRgb(cr, kInk, 0.35);
    cairo_set_line_width(cr, pen.line * 0.45);
    for (int line = 0; line < 3; ++line) {
      const double y = top + h * (0.45 + 0.15 * line);
      cairo_move_to(cr, cx + side * hw * 0.2, y);
      cairo_curve_to(cr, cx + side * hw * 0.45, y - 2, cx + side * hw * 0.7, y - 2, cx + side * hw * 0.85, y - 0.5);
    }
    cairo_stroke(cr);
  }
}

base::Surface32 DrawTypeIcon(int index, int size) {
  if (index < 0 || index >= int(kMotifs.size())) throw base::Error("no type icon " + std::to_string(index));
  return DrawScaled(size, [index](const Pen& pen) {
    DrawMedallion(pen);
    DrawMotif(pen, kMotifs[std::size_t(index)]);
  });
}

base::Surface32 DrawAppIcon(int size) {
  if (size >= 32) {
    return DrawScaled(size, [](const Pen& pen) {
      DrawMedallion(pen);
      DrawMotif(pen, [](const Pen& p) { DrawMuseumFront(p, false); });
    });
  }
  // A few pixels cannot hold the outlines of the large icon: the front fills more of the face
  // and is drawn with hairlines of about one pixel.
  return DrawScaled(size, [size](const Pen& pen) {
    const double pixel = double(kIconUnits) / size;
    DrawMedallion(Pen{pen.cr, 1.3 * pixel});
    DrawMotif(Pen{pen.cr, 0.8 * pixel}, [](const Pen& p) { DrawMuseumFront(p, true); }, 1.04);
  });
}

}  // namespace catalogueart
