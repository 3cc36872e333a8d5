// Motifs of the types about everyday life, school, stage, music, painting and nature.
#include <numbers>

#include "tools/catalogueart/icon_drawing.h"
#include "tools/skinart/art_primitives.h"

namespace catalogueart {
namespace {
constexpr double kPi = std::numbers::pi;
}

void DrawEthnographyJug(const Pen& pen) {
  cairo_t* cr = pen.cr;
  GroundShadow(cr, 47, 68, 19, 3.5, 0.35);
  // The handle, a thick loop on the right.
  cairo_move_to(cr, 55, 33);
  cairo_curve_to(cr, 70, 30, 70, 52, 57, 56);
  SetRgb(cr, kInk);
  cairo_set_line_width(cr, 7 + pen.line);
  // Nothing here resets the round cap, so it holds for every later stroke in this motif. When the
  // motif is drawn through DrawMotif, that function's restore ends it.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke_preserve(cr);
  SetRgb(cr, Darker(kWood, 0.05));
  cairo_set_line_width(cr, 7 - pen.line);
  cairo_stroke(cr);
  // The body: a wide belly under a narrow neck.
  const Rgb clay{186, 104, 64};
  cairo_move_to(cr, 38, 24);
  cairo_line_to(cr, 39, 32);
  cairo_curve_to(cr, 24, 38, 22, 58, 34, 67);
  cairo_line_to(cr, 57, 67);
  cairo_curve_to(cr, 69, 58, 67, 38, 52, 32);
  cairo_line_to(cr, 53, 24);
  cairo_close_path(cr);
  DropShadow(pen, 1.2, 0.2);
  // The body outline is used for the ornament's clip and again, after the restore, for the
  // outline.
  cairo_path_t* body = cairo_copy_path(cr);
  FillLit(pen, clay, 24, 24, 66, 67);
  cairo_new_path(cr);
  // A painted band of folk ornament round the belly.
  cairo_save(cr);
  cairo_append_path(cr, body);
  cairo_clip(cr);
  skinart::FillPixels(cr, 20, 43, 52, 10, kCream);
  SetRgb(cr, kRed);
  // The red triangles are 7 wide and start every 7 units from x 24, so they stand base to base.
  // The seventh, from 66 to 73, is cut by the clip.
  for (double x = 24; x < 68; x += 7) {
    cairo_move_to(cr, x, 52);
    cairo_line_to(cr, x + 3.5, 44.5);
    cairo_line_to(cr, x + 7, 52);
    cairo_close_path(cr);
  }
  cairo_fill(cr);
  SetRgb(cr, kGreen);
  // Each green dot sits at x + 3.5, over the apex of its triangle, centred one unit below the
  // apex's y of 44.5.
  for (double x = 27.5; x < 68; x += 7) CirclePath(cr, x, 45.5, 1.2);
  cairo_fill(cr);
  SetRgb(cr, kInk, 0.5);
  cairo_set_line_width(cr, pen.line * 0.5);
  cairo_move_to(cr, 20, 43);
  cairo_line_to(cr, 72, 43);
  cairo_move_to(cr, 20, 53);
  cairo_line_to(cr, 72, 53);
  cairo_stroke(cr);
  // Gloss on the lit shoulder.
  EllipsePath(cr, 35, 38, 3, 5.5);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_append_path(cr, body);
  cairo_path_destroy(body);
  Ink(pen);
  // The mouth.
  EllipsePath(cr, 45.5, 24, 8.5, 2.6);
  FillLit(pen, Darker(clay, 0.35), 37, 21, 54, 27);
  Ink(pen);
}

void DrawSchoolBuilding(const Pen& pen) {
  cairo_t* cr = pen.cr;
  GroundShadow(cr, 47, 68, 29, 3.5, 0.35);
  const Rgb wall{226, 196, 150};
  // Wings and the raised middle.
  cairo_rectangle(cr, 18, 40, 55, 27);
  DropShadow(pen, 1.2, 0.2);
  Shape(pen, wall);
  cairo_move_to(cr, 15, 41);
  cairo_line_to(cr, 22, 34);
  cairo_line_to(cr, 69, 34);
  cairo_line_to(cr, 76, 41);
  cairo_close_path(cr);
  Shape(pen, kRed);
  cairo_rectangle(cr, 35, 34, 21, 33);
  Shape(pen, Lighter(wall, 0.25));
  cairo_move_to(cr, 32, 35);
  cairo_line_to(cr, 45.5, 22);
  cairo_line_to(cr, 59, 35);
  cairo_close_path(cr);
  Shape(pen, kRed);
  // The clock in the gable.
  CirclePath(cr, 45.5, 30, 3.6);
  Shape(pen, kPaper);
  SetRgb(cr, kInk);
  cairo_set_line_width(cr, pen.line * 0.5);
  cairo_move_to(cr, 45.5, 30);
  cairo_line_to(cr, 45.5, 27.6);
  cairo_move_to(cr, 45.5, 30);
  cairo_line_to(cr, 47.3, 30);
  cairo_stroke(cr);
  // Windows: two rows on the wings, the door in the middle.
  auto window = [&](double x, double y) {
    cairo_rectangle(cr, x, y, 5, 6.5);
    FillLit(pen, kSky, x, y, x + 5, y + 6.5);
    Ink(pen, 0.6);
  };
  for (double x : {21.0, 28.0, 58.0, 65.0})
    for (double y : {44.0, 55.0}) window(x, y);
  window(38.5, 40);
  window(47.5, 40);
  // The door is 9 wide. Its top is the upper half-circle about (45.5, 55), so the arch peaks at y
  // 50.5.
  cairo_move_to(cr, 41, 67);
  cairo_line_to(cr, 41, 55);
  cairo_arc(cr, 45.5, 55, 4.5, kPi, 2 * kPi);
  cairo_line_to(cr, 50, 67);
  cairo_close_path(cr);
  Shape(pen, kWood);
  // The flag on the roof.
  cairo_move_to(cr, 45.5, 22);
  cairo_line_to(cr, 45.5, 13);
  Ink(pen, 0.7);
  cairo_move_to(cr, 45.5, 13);
  cairo_curve_to(cr, 49, 12, 51, 15.5, 55, 14);
  cairo_line_to(cr, 55, 19);
  cairo_curve_to(cr, 51, 20.5, 49, 17, 45.5, 18);
  cairo_close_path(cr);
  Shape(pen, kBlue);
}

namespace {

// One mask, drawn upright about its centre and tilted by `angle` (radians).
void Mask(const Pen& pen, double cx, double cy, double angle, Rgb face, bool smiling) {
  cairo_t* cr = pen.cr;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, angle);
  // The mask is drawn in coordinates about its centre: 26 wide and 36 tall, widest at the brow and
  // pointed at the chin.
  cairo_move_to(cr, -13, -15);
  cairo_curve_to(cr, -6, -18, 6, -18, 13, -15);
  cairo_curve_to(cr, 15, -2, 11, 13, 0, 18);
  cairo_curve_to(cr, -11, 13, -15, -2, -13, -15);
  cairo_close_path(cr);
  DropShadow(pen, 1.2, 0.22);
  FillLit(pen, face, -13, -18, 13, 18);
  Ink(pen);
  // Eyes and brows show the mood.
  SetRgb(cr, kInk);
  for (int side : {-1, 1}) {
    cairo_save(cr);
    // Each eye is a unit circle stretched to 3.8 by 2 and tilted by ±0.25 when smiling or ∓0.35
    // otherwise. Both eyes are filled together after the loop.
    cairo_translate(cr, side * 5.5, -5);
    cairo_rotate(cr, smiling ? side * 0.25 : -side * 0.35);
    cairo_scale(cr, 3.8, 2.0);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
  }
  cairo_fill(cr);
  cairo_set_line_width(cr, pen.line * 0.8);
  // When smiling the brows are level at y −10.5. Otherwise they rise from −9 beside the nose to
  // −12 at the outer end.
  for (int side : {-1, 1}) {
    cairo_move_to(cr, side * 2.5, smiling ? -10.5 : -9);
    cairo_line_to(cr, side * 9, smiling ? -10.5 : -12);
  }
  cairo_stroke(cr);
  // The mouth.
  if (smiling) {
    cairo_move_to(cr, -7, 4);
    cairo_curve_to(cr, -3, 11, 3, 11, 7, 4);
    cairo_curve_to(cr, 3, 6, -3, 6, -7, 4);
  } else {
    cairo_move_to(cr, -6, 10);
    cairo_curve_to(cr, -3, 4, 3, 4, 6, 10);
    cairo_curve_to(cr, 3, 8, -3, 8, -6, 10);
  }
  cairo_close_path(cr);
  SetRgb(cr, kInk);
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace

void DrawTheatreMasks(const Pen& pen) {
  cairo_t* cr = pen.cr;
  // The ribbon both masks hang from.
  cairo_move_to(cr, 20, 25);
  cairo_curve_to(cr, 35, 34, 56, 34, 71, 25);
  SetRgb(cr, kInk);
  cairo_set_line_width(cr, 3 + pen.line);
  cairo_stroke_preserve(cr);
  SetRgb(cr, kRed);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // The centres are 19 apart and each mask is 26 wide, so they overlap. The smiling gold mask is
  // drawn second and lies on top.
  Mask(pen, 55, 47, 0.28, Lighter(kBlue, 0.45), false);
  Mask(pen, 36, 45, -0.22, kGold, true);
}

void DrawBearWithBalalaika(const Pen& pen) {
  cairo_t* cr = pen.cr;
  GroundShadow(cr, 45, 70, 22, 3.5, 0.35);
  const Rgb fur = kFur, muzzle{214, 170, 120};
  // Feet and body.
  EllipsePath(cr, 33, 66, 7, 4.5);
  EllipsePath(cr, 55, 66, 7, 4.5);
  Shape(pen, fur);
  EllipsePath(cr, 44, 52, 16, 15);
  DropShadow(pen, 1.2, 0.2);
  Shape(pen, fur);
  EllipsePath(cr, 44, 55, 9, 9);
  FillLit(pen, muzzle, 35, 46, 53, 64);
  cairo_new_path(cr);
  // Ears, head and muzzle.
  CirclePath(cr, 33, 21, 4.6);
  CirclePath(cr, 53, 21, 4.6);
  Shape(pen, fur);
  CirclePath(cr, 33, 21, 2.2);
  CirclePath(cr, 53, 21, 2.2);
  SetRgb(cr, muzzle);
  cairo_fill(cr);
  EllipsePath(cr, 43, 30, 12, 11);
  Shape(pen, fur);
  EllipsePath(cr, 43, 34.5, 5.5, 4.2);
  Shape(pen, muzzle);
  EllipsePath(cr, 43, 32.5, 2.2, 1.5);
  SetRgb(cr, kInk);
  cairo_fill(cr);
  CirclePath(cr, 38.5, 27.5, 1.4);
  CirclePath(cr, 47.5, 27.5, 1.4);
  cairo_fill(cr);
  // The balalaika across the body: a triangle with a long neck up to the right.
  cairo_save(cr);
  // The instrument is drawn in its own frame about (41, 56), turned −0.7 radians. The neck spans
  // local y −33 to −9, the head −36 to −31, and the triangular body −12 to 9.
  cairo_translate(cr, 41, 56);
  cairo_rotate(cr, -0.7);
  cairo_rectangle(cr, -1.8, -33, 3.6, 24);
  Shape(pen, Darker(kWood, 0.2));
  cairo_rectangle(cr, -3, -36, 6, 5);
  Shape(pen, Darker(kWood, 0.3));
  cairo_move_to(cr, 0, -12);
  cairo_line_to(cr, 11, 9);
  cairo_curve_to(cr, 4, 11, -4, 11, -11, 9);
  cairo_close_path(cr);
  DropShadow(pen, 1.0, 0.2);
  Shape(pen, kWoodLight);
  CirclePath(cr, 0, 1, 2.4);
  SetRgb(cr, kInk);
  cairo_fill(cr);
  SetRgb(cr, kPaper, 0.9);
  cairo_set_line_width(cr, 0.5);
  // The strings run from the top of the neck to the body's lower edge and are stroked before the
  // restore, in the instrument's frame.
  for (double x : {-0.8, 0.0, 0.8}) {
    cairo_move_to(cr, x, -33);
    cairo_line_to(cr, x, 8);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
  // Paws: one on the neck, one strumming.
  EllipsePath(cr, 52, 42, 4.5, 3.8);
  EllipsePath(cr, 36, 57, 4.5, 3.8);
  Shape(pen, fur);
}

void DrawPainterPalette(const Pen& pen) {
  cairo_t* cr = pen.cr;
  // A kidney-shaped board with a thumb hole.
  cairo_move_to(cr, 20, 46);
  cairo_curve_to(cr, 18, 28, 44, 18, 60, 23);
  cairo_curve_to(cr, 76, 28, 76, 50, 66, 60);
  cairo_curve_to(cr, 56, 70, 38, 72, 28, 64);
  cairo_curve_to(cr, 36, 58, 38, 52, 30, 50);
  cairo_curve_to(cr, 26, 49, 22, 52, 20, 46);
  cairo_close_path(cr);
  // The thumb hole shares the board's path, and the even-odd rule leaves it unfilled. The rule is
  // set back to winding afterwards because it stays in the cairo state for later fills.
  CirclePath(cr, 33, 38, 4);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  DropShadow(pen, 1.4, 0.25);
  Shape(pen, kWoodLight);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  // Dabs of paint, each lit like a drop.
  const struct {
    double x, y, r;
    Rgb colour;
  } dabs[] = {{45, 30, 4.2, kRed}, {57, 31, 4.0, kGold}, {65, 41, 4.0, kGreen}, {62, 53, 4.2, kBlue}, {50, 59, 3.8, kPaper}};
  for (const auto& d : dabs) {
    CirclePath(cr, d.x, d.y, d.r);
    FillLit(pen, d.colour, d.x - d.r, d.y - d.r, d.x + d.r, d.y + d.r);
    Ink(pen, 0.6);
    // The highlight is moved up and left by 0.35 r and has a radius of 0.3 r. For the red dab (45,
    // 30, 4.2), that gives a circle of radius 1.26 at about (43.5, 28.5).
    CirclePath(cr, d.x - d.r * 0.35, d.y - d.r * 0.35, d.r * 0.3);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
    cairo_fill(cr);
  }
  // The brush across the board.
  cairo_save(cr);
  cairo_translate(cr, 47, 47);
  cairo_rotate(cr, 0.75);
  cairo_rectangle(cr, -2, -4, 4, 30);
  Shape(pen, kRed);
  cairo_rectangle(cr, -2.3, -10, 4.6, 6);
  Shape(pen, kStone);
  cairo_move_to(cr, -2.3, -10);
  cairo_curve_to(cr, -2.5, -15, -0.8, -19, 0, -21);
  cairo_curve_to(cr, 0.8, -19, 2.5, -15, 2.3, -10);
  cairo_close_path(cr);
  Shape(pen, kBlue);
  cairo_restore(cr);
}

void DrawTree(const Pen& pen) {
  cairo_t* cr = pen.cr;
  // The meadow.
  cairo_move_to(cr, 14, 64);
  cairo_curve_to(cr, 30, 58, 60, 58, 77, 64);
  cairo_curve_to(cr, 70, 74, 22, 74, 14, 64);
  cairo_close_path(cr);
  Shape(pen, kLeaf);
  GroundShadow(cr, 49, 63, 15, 3, 0.35);
  // The trunk with two boughs.
  cairo_move_to(cr, 42, 63);
  cairo_curve_to(cr, 44, 54, 43, 46, 40, 38);
  cairo_line_to(cr, 46, 42);
  cairo_line_to(cr, 52, 36);
  cairo_curve_to(cr, 49, 46, 48, 54, 50, 63);
  cairo_close_path(cr);
  Shape(pen, kWood);
  // The crown: overlapping lit clumps, the shaded ones first.
  const struct {
    double x, y, r;
  } clumps[] = {{58, 36, 11}, {32, 36, 11}, {45, 40, 10}, {38, 25, 12}, {54, 24, 12}, {46, 17, 10}};
  // The clumps are painted in table order, so later ones cover earlier ones. Only the first casts
  // a drop shadow, and each gets a gradient over its own bounding box.
  for (const auto& c : clumps) {
    CirclePath(cr, c.x, c.y, c.r);
    if (&c == &clumps[0]) DropShadow(pen, 1.4, 0.22);
    FillLit(pen, kGreen, c.x - c.r, c.y - c.r, c.x + c.r, c.y + c.r);
    Ink(pen);
  }
  // Light on the leaves facing the sun.
  for (const auto& c : clumps) {
    // All six highlights are gathered into one path and filled once. Each is moved up and left by
    // 0.35 r with radius 0.35 r, so the top clump (46, 17, 10) gets one at (42.5, 13.5) of radius
    // 3.5.
    CirclePath(cr, c.x - c.r * 0.35, c.y - c.r * 0.35, c.r * 0.35);
  }
  SetRgb(cr, kLeaf, 0.45);
  cairo_fill(cr);
  // Two apples.
  for (auto [x, y] : {std::pair{36.0, 33.0}, std::pair{56.0, 28.0}}) {
    CirclePath(cr, x, y, 2.4);
    Shape(pen, kRed);
  }
}

}  // namespace catalogueart
