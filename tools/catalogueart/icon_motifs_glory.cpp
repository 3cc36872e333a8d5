// Motifs of the gallery, military history and glory types, and the museum front of the
// application icon.
#include <array>
#include <cmath>
#include <numbers>

#include "tools/catalogueart/icon_drawing.h"
#include "tools/skinart/art_primitives.h"

namespace catalogueart {
namespace {
constexpr double kPi = std::numbers::pi;
}

namespace {

// The pointed helmet with its nose guard and mail, drawn about (45.5, 40).
void PointedHelmet(const Pen& pen) {
  cairo_t* cr = pen.cr;
  // The mail skirt is drawn first, so the dome and the gold band drawn later cover its top edge
  // between y 50 and 53.
  cairo_move_to(cr, 30, 50);
  cairo_line_to(cr, 61, 50);
  cairo_line_to(cr, 63, 63);
  cairo_curve_to(cr, 52, 68, 39, 68, 28, 63);
  cairo_close_path(cr);
  DropShadow(pen, 1.2, 0.2);
  // The skirt outline is needed twice more: once as the clip for the rings, and once after the
  // clip is gone so Ink can outline it. The copy is destroyed after its last append.
  cairo_path_t* mail = cairo_copy_path(cr);
  FillLit(pen, kStone, 28, 50, 63, 67);
  cairo_new_path(cr);
  cairo_save(cr);
  cairo_append_path(cr, mail);
  cairo_clip(cr);
  SetRgb(cr, kInk, 0.35);
  cairo_set_line_width(cr, 0.7);
  // Ring rows are 3 units apart from y 52. fmod(y, 2) is 0 on even rows and 1 on odd ones, so odd
  // rows start 1.5 units further right, half the ring spacing: y 52 starts at x 27, y 55 at 28.5.
  // Each arc runs from 0 to pi, and with y pointing down that is the lower half of a ring.
  for (double y = 52; y < 68; y += 3)
    for (double x = 27 + std::fmod(y, 2.0) * 1.5; x < 64; x += 3) {
      cairo_new_sub_path(cr);
      cairo_arc(cr, x, y, 1.2, 0, kPi);
    }
  cairo_stroke(cr);
  cairo_restore(cr);
  cairo_append_path(cr, mail);
  cairo_path_destroy(mail);
  Ink(pen);
  cairo_move_to(cr, 27, 52);
  cairo_curve_to(cr, 26, 36, 36, 24, 45.5, 16);
  cairo_curve_to(cr, 55, 24, 65, 36, 64, 52);
  cairo_close_path(cr);
  DropShadow(pen, 1.2, 0.2);
  Shape(pen, Lighter(kStone, 0.1));
  // A shine on the lit side of the dome.
  cairo_move_to(cr, 35, 44);
  cairo_curve_to(cr, 35, 36, 39, 29, 44, 23);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
  cairo_set_line_width(cr, 2.4);
  cairo_stroke(cr);
  cairo_move_to(cr, 45.5, 16);
  cairo_line_to(cr, 45.5, 9);
  Ink(pen, 1.3);
  skinart::RoundedRectPath(cr, 26, 47, 39, 6, 2);
  Shape(pen, kGold);
  cairo_move_to(cr, 43.5, 52);
  cairo_line_to(cr, 47.5, 52);
  cairo_line_to(cr, 46.5, 62);
  cairo_line_to(cr, 44.5, 62);
  cairo_close_path(cr);
  Shape(pen, kGold);
}


}  // namespace

void DrawFramedPicture(const Pen& pen) {
  cairo_t* cr = pen.cr;
  GroundShadow(cr, 47, 69, 22, 3, 0.3);
  // An easel behind the frame.
  cairo_move_to(cr, 34, 70);
  cairo_line_to(cr, 45.5, 14);
  cairo_line_to(cr, 57, 70);
  cairo_move_to(cr, 45.5, 14);
  cairo_line_to(cr, 45.5, 68);
  SetRgb(cr, kInk);
  // The easel is stroked twice on the same path, first in ink wider by pen.line, then in wood at
  // 3.5. This leaves a dark edge half a pen line wide on each side.
  cairo_set_line_width(cr, 3.5 + pen.line);
  cairo_stroke_preserve(cr);
  SetRgb(cr, kWood);
  cairo_set_line_width(cr, 3.5);
  cairo_stroke(cr);
  // The gilt frame.
  cairo_rectangle(cr, 20, 22, 51, 38);
  DropShadow(pen, 1.4, 0.25);
  Shape(pen, kGold);
  cairo_rectangle(cr, 25.5, 27.5, 40, 27);
  cairo_path_t* canvas = cairo_copy_path(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_new_path(cr);
  // The painting: sky, a hill, a birch and the sun.
  cairo_save(cr);
  // The canvas outline is appended twice because cairo_clip consumes the path. The first copy
  // becomes the clip and the second is the sky that FillLit fills.
  cairo_append_path(cr, canvas);
  cairo_clip(cr);
  cairo_append_path(cr, canvas);
  FillLit(pen, Lighter(kSky, 0.25), 25.5, 27.5, 65.5, 54.5);
  cairo_new_path(cr);
  CirclePath(cr, 56, 34, 3.8);
  SetRgb(cr, Lighter(kGold, 0.3));
  cairo_fill(cr);
  cairo_move_to(cr, 24, 50);
  cairo_curve_to(cr, 34, 40, 48, 40, 67, 48);
  cairo_line_to(cr, 67, 56);
  cairo_line_to(cr, 24, 56);
  cairo_close_path(cr);
  SetRgb(cr, kLeaf);
  cairo_fill(cr);
  cairo_move_to(cr, 24, 54);
  cairo_curve_to(cr, 40, 47, 54, 49, 67, 53);
  cairo_line_to(cr, 67, 56);
  cairo_line_to(cr, 24, 56);
  cairo_close_path(cr);
  SetRgb(cr, kGreen);
  cairo_fill(cr);
  cairo_rectangle(cr, 35, 33, 1.8, 14);
  SetRgb(cr, kPaper);
  cairo_fill(cr);
  CirclePath(cr, 36, 34, 5);
  CirclePath(cr, 33, 38, 3.5);
  CirclePath(cr, 39.5, 38, 3.5);
  SetRgb(cr, kGreen, 0.9);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_append_path(cr, canvas);
  cairo_path_destroy(canvas);
  Ink(pen, 0.7);
  // Mitred corners of the frame.
  SetRgb(cr, Darker(kGold, 0.35));
  cairo_set_line_width(cr, pen.line * 0.5);
  // Each mitre joins an outer corner of the frame to the inner corner next to it. For example, the
  // frame's top right (20 + 51, 22) joins (25.5 + 40, 27.5).
  for (auto [x0, y0, x1, y1] : {std::array{20.0, 22.0, 25.5, 27.5}, std::array{71.0, 22.0, 65.5, 27.5},
                                std::array{20.0, 60.0, 25.5, 54.5}, std::array{71.0, 60.0, 65.5, 54.5}}) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
  }
  cairo_stroke(cr);
}

void DrawHelmetAndShield(const Pen& pen) {
  cairo_t* cr = pen.cr;
  GroundShadow(cr, 46, 70, 24, 3, 0.3);
  // A kite shield behind: red with a gold rim and boss.
  cairo_move_to(cr, 45.5, 13);
  cairo_curve_to(cr, 56, 13, 66, 15, 70, 19);
  cairo_curve_to(cr, 70, 40, 60, 60, 45.5, 76);
  cairo_curve_to(cr, 31, 60, 21, 40, 21, 19);
  cairo_curve_to(cr, 25, 15, 35, 13, 45.5, 13);
  cairo_close_path(cr);
  DropShadow(pen, 1.4, 0.25);
  Shape(pen, kGold);
  cairo_move_to(cr, 45.5, 17);
  cairo_curve_to(cr, 55, 17, 63, 19, 66.5, 21.5);
  cairo_curve_to(cr, 66, 40, 57, 57, 45.5, 71);
  cairo_curve_to(cr, 34, 57, 25, 40, 24.5, 21.5);
  cairo_curve_to(cr, 28, 19, 36, 17, 45.5, 17);
  cairo_close_path(cr);
  FillLit(pen, kRed, 24, 17, 67, 71);
  Ink(pen, 0.6);
  // The pointed helmet of an old warrior, before the shield.
  cairo_save(cr);
  // These steps move the helmet's reference point (45.5, 38) to (45.5, 44) and shrink the helmet
  // to 0.82 about it. The apex at y 16 lands at 44 + 0.82 × (16 − 38) ≈ 26. Dividing the line by
  // 0.82 keeps the outlines at the caller's width.
  cairo_translate(cr, 45.5, 44);
  cairo_scale(cr, 0.82, 0.82);
  cairo_translate(cr, -45.5, -38);
  PointedHelmet(Pen{cr, pen.line / 0.82});
  cairo_restore(cr);
}

void DrawGloryStar(const Pen& pen) {
  cairo_t* cr = pen.cr;
  // A laurel wreath: two branches rising from a bow round the star, leaves in pairs along them.
  const double wx = 45.5, wy = 44, wr = 29;
  for (int side : {-1, 1}) {
    // Because y points down, angles grow clockwise on screen and 0.5 pi is straight down. The left
    // branch starts just left of the bottom and sweeps clockwise to 1.24 pi. The right one mirrors
    // it with cairo_arc_negative, from 0.44 pi to −0.24 pi.
    const double start = side < 0 ? 0.56 * kPi : 0.44 * kPi;
    const double sweep = side < 0 ? 0.68 * kPi : -0.68 * kPi;
    cairo_new_path(cr);
    if (side < 0) cairo_arc(cr, wx, wy, wr, start, start + sweep);
    else cairo_arc_negative(cr, wx, wy, wr, start, start + sweep);
    Ink(pen, 1.1);
    for (int leaf = 0; leaf < 6; ++leaf) {
      const double a = start + sweep * (leaf + 0.6) / 6.4;
      // The tangent follows each branch's direction of travel, so on both sides the leaves point
      // towards the branch tip.
      const double tangent = a + (side < 0 ? kPi / 2 : -kPi / 2);
      for (double tilt : {-0.55, 0.55}) {
        cairo_save(cr);
        cairo_translate(cr, wx + wr * std::cos(a), wy + wr * std::sin(a));
        cairo_rotate(cr, tangent + tilt);
        EllipsePath(cr, 4.6, 0, 4.8, 2.1);
        cairo_restore(cr);
        // Cairo fixes path points in device space as they are added. Filling after the restore
        // therefore keeps the rotated leaf, while its outline is stroked in unrotated units.
        Shape(pen, tilt < 0 ? kLeaf : kGreen);
      }
    }
  }
  // The bow where the branches meet.
  for (int side : {-1, 1}) {
    cairo_move_to(cr, wx, wy + wr - 1);
    cairo_line_to(cr, wx + side * 7, wy + wr - 5);
    cairo_line_to(cr, wx + side * 7, wy + wr + 3);
    cairo_close_path(cr);
    Shape(pen, kRed);
  }
  // The five-pointed star, each ray folded along its ridge: lit halves face the top left.
  const double cx = 45.5, cy = 42, outer = 23, inner = 9.5;
  cairo_new_path(cr);
  for (int k = 0; k < 10; ++k) {
    const double a = -kPi / 2 + k * kPi / 5;
    const double r = k % 2 ? inner : outer;
    cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
  DropShadow(pen, 1.6, 0.3);
  cairo_path_t* star = cairo_copy_path(cr);
  SetRgb(cr, kRed);
  cairo_fill(cr);
  // Each facet is the triangle from the centre to tip k/2 and the notch beside it, after the tip
  // for odd k and before it for even k. For k = 3, a0 is −pi/2 + 2pi/5 and a1 is −pi/2 + 3pi/5.
  for (int k = 0; k < 10; ++k) {
    const double a0 = -kPi / 2 + (k / 2) * 2 * kPi / 5;
    const double a1 = -kPi / 2 + (k % 2 ? (k / 2) * 2 + 1 : (k / 2) * 2 - 1) * kPi / 5;
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + outer * std::cos(a0), cy + outer * std::sin(a0));
    cairo_line_to(cr, cx + inner * std::cos(a1), cy + inner * std::sin(a1));
    cairo_close_path(cr);
    // The facet's brightness follows the angle between its normal and the light.
    const double mid = (a0 + a1) / 2 + (k % 2 ? 0.35 : -0.35);
    const double lit = 0.5 + 0.5 * std::cos(mid - (-3 * kPi / 4));
    SetRgb(cr, lit > 0.5 ? Lighter(kRed, (lit - 0.5) * 0.7) : Darker(kRed, (0.5 - lit) * 0.6));
    cairo_fill(cr);
  }
  cairo_append_path(cr, star);
  cairo_path_destroy(star);
  SetRgb(cr, kGold);
  cairo_set_line_width(cr, pen.line * 1.6);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
  cairo_stroke_preserve(cr);
  Ink(pen, 0.6);
}

void DrawMuseumFront(const Pen& pen, bool small) {
  cairo_t* cr = pen.cr;
  GroundShadow(cr, 47, 66, 28, 3.5, 0.35);
  const Rgb marble{236, 228, 210};
  // Steps, columns, entablature and pediment of a classical museum.
  cairo_rectangle(cr, 17, 60, 57, 6);
  Shape(pen, marble);
  cairo_rectangle(cr, 21, 55, 49, 5);
  Shape(pen, Lighter(marble, 0.3));
  const int columns = small ? 3 : 4;
  const double left = 25, right = 66;
  const double width = small ? 8 : 6;
  for (int i = 0; i < columns; ++i) {
    // Columns are spaced so the first starts at x 25 and the last ends at 66. Four columns of
    // width 6 step by 35 / 3 ≈ 11.7 (25, 36.7, 48.3, 60); three of width 8 step by 16.5 (25, 41.5,
    // 58). columns is at least 2, so the division is defined.
    const double x = left + (right - left - width) * i / (columns - 1);
    cairo_rectangle(cr, x, 36, width, 19);
    FillLit(pen, marble, x, 36, x + width, 55);
    Ink(pen, small ? 1.0 : 0.8);
  }
  cairo_rectangle(cr, 21, 31, 49, 5);
  Shape(pen, marble);
  cairo_move_to(cr, 17, 31);
  cairo_line_to(cr, 45.5, 15);
  cairo_line_to(cr, 74, 31);
  cairo_close_path(cr);
  DropShadow(pen, 1.0, 0.2);
  Shape(pen, kRed);
  // The small front also loses the gold roundel, besides having fewer and wider columns with
  // heavier outlines.
  if (!small) {
    CirclePath(cr, 45.5, 25, 3);
    Shape(pen, kGold);
  }
}

}  // namespace catalogueart
