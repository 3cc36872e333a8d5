// Motifs of the types about the region and its history: the map, the school's past, the two
// history books, the wooden house.
#include <numbers>

#include "tools/catalogueart/icon_drawing.h"
#include "tools/skinart/art_primitives.h"

namespace catalogueart {
namespace {
constexpr double kPi = std::numbers::pi;
}

void DrawLocalMap(const Pen& pen) {
  cairo_t* cr = pen.cr;
  GroundShadow(cr, 46, 66, 27, 3.5, 0.3);
  // A map folded in three, the middle panel turned away from the light.
  const double xs[] = {17, 35, 56, 74};
  const double top[] = {28, 24, 28, 24};
  const double bottom[] = {64, 60, 64, 60};
  cairo_path_t* panels[3];
  for (int i = 0; i < 3; ++i) {
    cairo_move_to(cr, xs[i], top[i]);
    cairo_line_to(cr, xs[i + 1], top[i + 1]);
    cairo_line_to(cr, xs[i + 1], bottom[i + 1]);
    cairo_line_to(cr, xs[i], bottom[i]);
    cairo_close_path(cr);
    if (i == 0) DropShadow(pen, 1.2, 0.2);
    // Each panel is copied before FillLit, and then the path is cleared. The copies later serve
    // both as the clip for the landscape and as the outlines inked after it.
    panels[i] = cairo_copy_path(cr);
    FillLit(pen, i == 1 ? kParchment : kCream, xs[i], top[i], xs[i + 1], bottom[i]);
    cairo_new_path(cr);
  }
  // Land, forest and a river across all three panels.
  cairo_save(cr);
  // The three copies appended together make one clip, so land, forest and river stay on the paper.
  for (int i = 0; i < 3; ++i) cairo_append_path(cr, panels[i]);
  cairo_clip(cr);
  // The land runs from x 14 to 78, past the map's edges at 17 and 74, and the clip trims it.
  cairo_move_to(cr, 14, 46);
  cairo_curve_to(cr, 28, 40, 34, 52, 46, 46);
  cairo_curve_to(cr, 58, 40, 64, 50, 78, 44);
  cairo_line_to(cr, 78, 70);
  cairo_line_to(cr, 14, 70);
  cairo_close_path(cr);
  SetRgb(cr, kLeaf, 0.8);
  cairo_fill(cr);
  for (auto [x, y] : {std::pair{24.0, 36.0}, std::pair{29.0, 33.0}, std::pair{63.0, 35.0}, std::pair{68.0, 38.0}}) {
    CirclePath(cr, x, y, 3.2);
  }
  SetRgb(cr, kGreen, 0.85);
  cairo_fill(cr);
  // The river is stroked twice, 3.2 wide in blue and then 1.6 wide in sky, leaving a 0.8 bank on
  // each side.
  cairo_move_to(cr, 14, 57);
  cairo_curve_to(cr, 30, 50, 40, 62, 52, 54);
  cairo_curve_to(cr, 60, 48, 66, 56, 78, 52);
  SetRgb(cr, kBlue);
  cairo_set_line_width(cr, 3.2);
  cairo_stroke_preserve(cr);
  SetRgb(cr, kSky);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  // Shade on the middle panel.
  cairo_append_path(cr, panels[1]);
  SetRgb(cr, kInk, 0.12);
  cairo_fill(cr);
  // Restoring drops the clip before the panels are outlined. Each copy can be destroyed right
  // after appending, since appending copies its points into the current path.
  cairo_restore(cr);
  for (int i = 0; i < 3; ++i) {
    cairo_append_path(cr, panels[i]);
    cairo_path_destroy(panels[i]);
  }
  Ink(pen);
  // The pin marking home.
  GroundShadow(cr, 48, 49, 4, 1.5, 0.45);
  cairo_move_to(cr, 46, 48);
  cairo_curve_to(cr, 42, 40, 36, 36, 36, 29);
  // The arc from pi to 2 pi about (46, 29) is the upper half of the pin's head, running from (36,
  // 29) to (56, 29). The curves on either side join it to the point at (46, 48).
  cairo_arc(cr, 46, 29, 10, kPi, 2 * kPi);
  cairo_curve_to(cr, 56, 36, 50, 40, 46, 48);
  cairo_close_path(cr);
  Shape(pen, kRed);
  CirclePath(cr, 46, 29, 3.6);
  Shape(pen, kPaper);
}

void DrawSchoolBell(const Pen& pen) {
  cairo_t* cr = pen.cr;
  GroundShadow(cr, 46, 68, 25, 3.5, 0.35);
  // Two old copybooks under the bell.
  cairo_save(cr);
  // Each copybook is drawn about its own centre, tilted −0.05 and 0.04 radians so they lie
  // crossed. The green one goes first, so the blue one lies on top.
  cairo_translate(cr, 45, 62);
  cairo_rotate(cr, -0.05);
  skinart::RoundedRectPath(cr, -24, -1, 48, 7, 1.5);
  Shape(pen, kGreen);
  cairo_rectangle(cr, -22, 1.5, 44, 2);
  SetRgb(cr, kPaper);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_save(cr);
  cairo_translate(cr, 46, 56);
  cairo_rotate(cr, 0.04);
  skinart::RoundedRectPath(cr, -21, -1, 42, 7, 1.5);
  Shape(pen, kBlue);
  cairo_rectangle(cr, -19, 1.5, 38, 2);
  SetRgb(cr, kPaper);
  cairo_fill(cr);
  cairo_restore(cr);
  // The hand bell: a wooden handle over a brass cup.
  cairo_move_to(cr, 43, 26);
  cairo_curve_to(cr, 41, 20, 42, 14, 45.5, 12);
  cairo_curve_to(cr, 49, 14, 50, 20, 48, 26);
  cairo_close_path(cr);
  Shape(pen, kWood);
  cairo_move_to(cr, 45.5, 24);
  cairo_curve_to(cr, 36, 24, 35, 32, 34, 40);
  cairo_curve_to(cr, 33, 46, 28, 48, 27, 52);
  cairo_line_to(cr, 64, 52);
  cairo_curve_to(cr, 63, 48, 58, 46, 57, 40);
  cairo_curve_to(cr, 56, 32, 55, 24, 45.5, 24);
  cairo_close_path(cr);
  DropShadow(pen, 1.3, 0.25);
  Shape(pen, kGold);
  // A shine down the lit side and the clapper below the rim.
  cairo_move_to(cr, 39, 30);
  cairo_curve_to(cr, 37, 36, 37, 42, 33, 48);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
  cairo_set_line_width(cr, 2.2);
  cairo_stroke(cr);
  CirclePath(cr, 45.5, 54, 2.8);
  Shape(pen, Darker(kGold, 0.3));
  // The ribbon bow of the last school day.
  for (int side : {-1, 1}) {
    cairo_move_to(cr, 45.5, 25);
    cairo_curve_to(cr, 45.5 + side * 6, 17, 45.5 + side * 13, 20, 45.5 + side * 11, 27);
    cairo_curve_to(cr, 45.5 + side * 9, 30, 45.5 + side * 4, 28, 45.5, 25);
    cairo_close_path(cr);
    Shape(pen, kRed);
    cairo_move_to(cr, 45.5, 26);
    cairo_line_to(cr, 45.5 + side * 8, 37);
    cairo_line_to(cr, 45.5 + side * 5, 36);
    cairo_line_to(cr, 45.5 + side * 4, 39);
    cairo_close_path(cr);
    Shape(pen, kRed);
  }
  CirclePath(cr, 45.5, 25.5, 2.4);
  Shape(pen, Darker(kRed, 0.15));
}

namespace {

// A square sail filled by the wind: a rectangle whose sides bow outwards, from x0 to x1 between
// the yards at y0 and y1.
void Sail(const Pen& pen, double x0, double y0, double x1, double y1) {
  cairo_t* cr = pen.cr;
  // Both horizontal edges sag downwards by 18% of the height, and the sides bulge out by 12% of
  // the width. For the sail (30, 15, 44, 25), the top edge's control points sit at y 16.8 and the
  // sides' at x 28.32 and 45.68.
  const double bow = (x1 - x0) * 0.12, belly = (y1 - y0) * 0.18;
  cairo_move_to(cr, x0, y0);
  cairo_curve_to(cr, x0 + (x1 - x0) * 0.3, y0 + belly, x1 - (x1 - x0) * 0.3, y0 + belly, x1, y0);
  cairo_curve_to(cr, x1 + bow, y0 + (y1 - y0) * 0.4, x1 + bow, y1 - (y1 - y0) * 0.3, x1, y1);
  cairo_curve_to(cr, x1 - (x1 - x0) * 0.3, y1 + belly, x0 + (x1 - x0) * 0.3, y1 + belly, x0, y1);
  cairo_curve_to(cr, x0 - bow, y1 - (y1 - y0) * 0.3, x0 - bow, y0 + (y1 - y0) * 0.4, x0, y0);
  cairo_close_path(cr);
  Shape(pen, kPaper);
}

}  // namespace

void DrawBookWithShip(const Pen& pen) {
  cairo_t* cr = pen.cr;
  // A two-masted ship sails out of the pages on a blue swell.
  for (double x : {37.0, 54.0}) {
    cairo_move_to(cr, x, 39);
    cairo_line_to(cr, x, 12 + (x > 40 ? 3 : 0));
  }
  Ink(pen, 1.1);
  Sail(pen, 30, 15, 44, 25);
  Sail(pen, 29, 27, 45, 36);
  Sail(pen, 48, 18, 60, 27);
  Sail(pen, 47, 29, 61, 37);
  for (double x : {37.0, 54.0}) {
    const double top = 12 + (x > 40 ? 3 : 0);
    cairo_move_to(cr, x, top);
    cairo_line_to(cr, x + 7, top + 1.8);
    cairo_line_to(cr, x, top + 3.6);
    cairo_close_path(cr);
    Shape(pen, kRed);
  }
  cairo_move_to(cr, 22, 37);
  cairo_line_to(cr, 69, 37);
  cairo_curve_to(cr, 67, 43, 63, 46.5, 58, 46.5);
  cairo_line_to(cr, 33, 46.5);
  cairo_curve_to(cr, 28, 46.5, 24, 43, 22, 37);
  cairo_close_path(cr);
  DropShadow(pen, 1.0, 0.2);
  Shape(pen, kWood);
  cairo_move_to(cr, 25, 40.5);
  cairo_line_to(cr, 66, 40.5);
  SetRgb(cr, kWoodLight);
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  cairo_move_to(cr, 20, 47);
  cairo_curve_to(cr, 28, 43, 34, 49, 45.5, 46);
  cairo_curve_to(cr, 57, 43, 63, 49, 71, 46);
  SetRgb(cr, kBlue);
  cairo_set_line_width(cr, 3.2);
  cairo_stroke(cr);
  // The book is drawn last, so its pages cover the keel and the swell from y 50 down.
  DrawOpenBook(pen, 45.5, 50, 25, 15);
}

void DrawBookWithTower(const Pen& pen) {
  cairo_t* cr = pen.cr;
  // A watch tower of the old town: stone, a tented roof and a window slit.
  cairo_move_to(cr, 25, 50);
  cairo_line_to(cr, 27, 28);
  cairo_line_to(cr, 43, 28);
  cairo_line_to(cr, 45, 50);
  cairo_close_path(cr);
  DropShadow(pen, 1.2, 0.2);
  Shape(pen, kStone);
  SetRgb(cr, kInk, 0.35);
  cairo_set_line_width(cr, pen.line * 0.4);
  for (double y : {34.0, 40.0, 46.0}) {
    cairo_move_to(cr, 26.5, y);
    cairo_line_to(cr, 44, y);
  }
  cairo_stroke(cr);
  cairo_rectangle(cr, 24, 24, 22, 5);
  Shape(pen, Lighter(kStone, 0.2));
  cairo_move_to(cr, 23, 24.5);
  cairo_line_to(cr, 35, 7);
  cairo_line_to(cr, 47, 24.5);
  cairo_close_path(cr);
  Shape(pen, kGreen);
  cairo_move_to(cr, 35, 7);
  cairo_line_to(cr, 35, 3.5);
  Ink(pen, 0.8);
  skinart::RoundedRectPath(cr, 33, 33, 4, 8, 2);
  Shape(pen, kInk);
  // The quill, leaning over the pages.
  cairo_save(cr);
  // The quill is drawn upright about (59, 32) and turned 0.45 radians clockwise. Its nib at local
  // (0, 20) lands at about (50.3, 49.9), just over the pages that start at y 48.
  cairo_translate(cr, 59, 32);
  cairo_rotate(cr, 0.45);
  cairo_move_to(cr, 0, 20);
  cairo_curve_to(cr, -7, 8, -7, -8, 1, -20);
  cairo_curve_to(cr, 7, -8, 6, 8, 0, 20);
  cairo_close_path(cr);
  DropShadow(pen, 1.2, 0.2);
  Shape(pen, kPaper);
  SetRgb(cr, kInk, 0.45);
  cairo_set_line_width(cr, pen.line * 0.45);
  cairo_move_to(cr, 0, 20);
  cairo_curve_to(cr, -1, 5, -0.5, -8, 1, -19);
  // Six barb pairs run along the shaft from t = −12 to 8, each angled back towards the tip.
  for (double t = -12; t < 12; t += 4) {
    cairo_move_to(cr, -0.2, t);
    cairo_line_to(cr, -4.5, t - 3);
    cairo_move_to(cr, 0.2, t);
    cairo_line_to(cr, 4, t - 3);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
  DrawOpenBook(pen, 45.5, 48, 25, 16);
}

void DrawWoodenHouse(const Pen& pen) {
  cairo_t* cr = pen.cr;
  GroundShadow(cr, 47, 67, 27, 3.5, 0.35);
  // Log walls.
  cairo_rectangle(cr, 21, 38, 50, 28);
  DropShadow(pen, 1.2, 0.2);
  cairo_path_t* walls = cairo_copy_path(cr);
  FillLit(pen, kWoodLight, 21, 38, 71, 66);
  cairo_new_path(cr);
  cairo_save(cr);
  cairo_append_path(cr, walls);
  cairo_clip(cr);
  SetRgb(cr, kInk, 0.4);
  cairo_set_line_width(cr, pen.line * 0.5);
  // The seams fall every 4.5 units from y 42.5 to 65, clipped to the walls.
  for (double y = 42.5; y < 66; y += 4.5) {
    cairo_move_to(cr, 21, y);
    cairo_line_to(cr, 71, y);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
  cairo_append_path(cr, walls);
  cairo_path_destroy(walls);
  Ink(pen);
  // Log ends at the corners.
  for (double y = 40.25; y < 66; y += 4.5)
    for (double x : {19.5, 72.5}) CirclePath(cr, x, y, 2.1);
  Shape(pen, Lighter(kWoodLight, 0.2));
  // The roof with a carved barge board and a round gable window.
  cairo_move_to(cr, 14, 40);
  cairo_line_to(cr, 45.5, 15);
  cairo_line_to(cr, 77, 40);
  cairo_close_path(cr);
  Shape(pen, kWood);
  cairo_move_to(cr, 23, 38);
  cairo_line_to(cr, 45.5, 20.5);
  cairo_line_to(cr, 68, 38);
  cairo_close_path(cr);
  Shape(pen, kWoodLight);
  CirclePath(cr, 45.5, 31, 3.5);
  Shape(pen, kSky);
  // The chimney's sides stop at y 24 and 28. These follow the roof edge, which runs at about 24.9
  // at x 58 and 28.9 at x 63.
  cairo_move_to(cr, 58, 24);
  cairo_line_to(cr, 58, 17);
  cairo_line_to(cr, 63, 17);
  cairo_line_to(cr, 63, 28);
  Shape(pen, kRed);
  // The window with its carved frame and blue shutters.
  cairo_rectangle(cr, 39, 44, 13, 14);
  Shape(pen, kSky);
  cairo_move_to(cr, 45.5, 44);
  cairo_line_to(cr, 45.5, 58);
  cairo_move_to(cr, 39, 50);
  cairo_line_to(cr, 52, 50);
  Ink(pen, 0.6);
  // The shutters are 7 wide and touch the window at x 39 and 52. Both are filled by one Shape
  // call.
  cairo_rectangle(cr, 32, 43, 7, 16);
  cairo_rectangle(cr, 52, 43, 7, 16);
  Shape(pen, kBlue);
  cairo_move_to(cr, 36, 43);
  cairo_line_to(cr, 45.5, 37.5);
  cairo_line_to(cr, 55, 43);
  cairo_close_path(cr);
  Shape(pen, kPaper);
  cairo_rectangle(cr, 36, 58, 19, 2.5);
  Shape(pen, kPaper);
}

}  // namespace catalogueart
