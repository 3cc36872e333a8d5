/*
 * Paints synthetic photographs with cairo for the sample catalogue. PaintScene wraps a zero-filled
 * Picture buffer in an RGB24 surface, runs one of five scene painters chosen by Scene, then Finish
 * lays a vignette and grain over the result. Every random choice is drawn from one Prng seeded by
 * the caller, in a fixed order, so the same scene, seed and size give the same pixels. Adding,
 * removing or reordering any draw changes everything painted after it. Painters build a path and
 * fill it through helpers that create, use and release a gradient pattern; many offsets are fixed
 * pixel counts mixed with fractions of w and h, so proportions shift with picture size.
 */
#include "tools/catalogue/photo_painter.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "tools/catalogue/prng.h"
#include "tools/skinart/art_primitives.h"

namespace catalogue_tool {
namespace {

constexpr double kPi = 3.14159265358979323846;

struct Rgb {
  double r, g, b;
};

Rgb Mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
// Scales each channel and clamps it to [0, 1]. For example, factor 1.6 turns 0.07 into 0.112,
// while 0.9 * 1.6 clamps to 1.
Rgb Shade(Rgb c, double factor) {
  return {std::clamp(c.r * factor, 0.0, 1.0), std::clamp(c.g * factor, 0.0, 1.0), std::clamp(c.b * factor, 0.0, 1.0)};
}
// Shifts each channel by its own Range draw in [-amount, amount], clamped to [0, 1]. It takes
// three draws per call, in r, g, b order.
Rgb Vary(Prng& random, Rgb c, double amount) {
  return {std::clamp(c.r + random.Range(-amount, amount), 0.0, 1.0),
          std::clamp(c.g + random.Range(-amount, amount), 0.0, 1.0),
          std::clamp(c.b + random.Range(-amount, amount), 0.0, 1.0)};
}

void SetColour(cairo_t* cr, Rgb c, double alpha = 1.0) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

// A Pattern owns one reference and drops it at scope end. Because cairo_set_source takes its own
// reference, a pattern may be released right after the fill that uses it.
struct PatternDeleter {
  void operator()(cairo_pattern_t* p) const { cairo_pattern_destroy(p); }
};
using Pattern = std::unique_ptr<cairo_pattern_t, PatternDeleter>;

void AddStop(cairo_pattern_t* p, double offset, Rgb c, double alpha = 1.0) {
  cairo_pattern_add_color_stop_rgba(p, offset, c.r, c.g, c.b, alpha);
}

// Fills the current path with a vertical gradient from `top` to `bottom` between y0 and y1.
void FillVertical(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom) {
  // The gradient runs along y only, so the x extent of the path is free. Outside y0..y1, cairo's
  // default pad extend keeps the end colours. The fill consumes the caller's current path.
  Pattern p(cairo_pattern_create_linear(0, y0, 0, y1));
  AddStop(p.get(), 0, top);
  AddStop(p.get(), 1, bottom);
  cairo_set_source(cr, p.get());
  cairo_fill(cr);
}

void FillHorizontal(cairo_t* cr, double x0, double x1, Rgb left, Rgb right) {
  Pattern p(cairo_pattern_create_linear(x0, 0, x1, 0));
  AddStop(p.get(), 0, left);
  AddStop(p.get(), 1, right);
  cairo_set_source(cr, p.get());
  cairo_fill(cr);
}

// A soft round glow: colour at the centre fading out to transparency at the radius.
void Glow(cairo_t* cr, double x, double y, double radius, Rgb c, double alpha) {
  // The disc is exactly the gradient's radius, so its rim is fully transparent and no hard edge
  // shows.
  Pattern p(cairo_pattern_create_radial(x, y, 0, x, y, radius));
  AddStop(p.get(), 0, c, alpha);
  AddStop(p.get(), 1, c, 0);
  cairo_set_source(cr, p.get());
  cairo_arc(cr, x, y, radius, 0, 2 * kPi);
  cairo_fill(cr);
}

// Ten vertices 36° (pi/5) apart, starting straight up at -pi/2 and alternating the outer and inner
// radius, give a five-pointed star. It only builds the path; the caller sets a source and fills.
void Star(cairo_t* cr, double cx, double cy, double outer, double inner) {
  for (int i = 0; i < 10; ++i) {
    const double angle = -kPi / 2 + i * kPi / 5;
    const double r = (i % 2 == 0) ? outer : inner;
    if (i == 0) {
      cairo_move_to(cr, cx + r * std::cos(angle), cy + r * std::sin(angle));
    } else {
      cairo_line_to(cr, cx + r * std::cos(angle), cy + r * std::sin(angle));
    }
  }
  cairo_close_path(cr);
}

// A daytime or evening sky over [0, horizon] with a few soft clouds.
void Sky(cairo_t* cr, Prng& random, double width, double horizon, bool evening) {
  // Each Vary costs three draws, so the zenith and low colours take six draws before the sun is
  // considered.
  const Rgb zenith = evening ? Vary(random, {0.22, 0.25, 0.52}, 0.06) : Vary(random, {0.25, 0.48, 0.82}, 0.07);
  const Rgb low = evening ? Vary(random, {0.98, 0.66, 0.42}, 0.05) : Vary(random, {0.78, 0.88, 0.97}, 0.04);
  cairo_rectangle(cr, 0, 0, width, horizon);
  FillVertical(cr, 0, horizon, zenith, low);
  // When this draw fails, the sun and its two radius draws are skipped, which shifts every later
  // draw in the picture.
  if (random.Chance(70)) {
    const double sx = random.Range(width * 0.1, width * 0.9);
    // An evening sun may sit as low as 0.8 of the horizon height; a daytime one stays in the upper
    // 0.45.
    const double sy = random.Range(horizon * 0.15, horizon * (evening ? 0.8 : 0.45));
    const Rgb sun = evening ? Rgb{1.0, 0.78, 0.45} : Rgb{1.0, 0.97, 0.85};
    // A wide faint halo first, then a small opaque disc at the same centre for the sun itself.
    Glow(cr, sx, sy, random.Range(60, 120), sun, 0.55);
    Glow(cr, sx, sy, random.Range(18, 26), sun, 1.0);
  }
  const int clouds = random.Between(2, 6);
  for (int i = 0; i < clouds; ++i) {
    const double cx = random.Range(0, width);
    const double cy = random.Range(horizon * 0.1, horizon * 0.6);
    // A cloud is 4 to 8 overlapping semi-transparent glows scattered about its centre, 60 px
    // either way and -10 to +12 px vertically.
    const int puffs = random.Between(4, 8);
    for (int k = 0; k < puffs; ++k) {
      const double px = cx + random.Range(-60, 60);
      const double py = cy + random.Range(-10, 12);
      Glow(cr, px, py, random.Range(22, 40), evening ? Rgb{1.0, 0.86, 0.8} : Rgb{1, 1, 1}, 0.55);
    }
  }
}

// A smooth ridge line from x=0 to x=width around `base`, closed down to `bottom`.
void Ridge(cairo_t* cr, Prng& random, double width, double base, double amplitude, double bottom) {
  // The path starts at the bottom-left, rises to the first ridge height, and then passes through
  // `points` evenly spaced heights. For example, 4 points across 800 px land at x 200, 400, 600
  // and 800. Each curve's two control points share the midpoint x and keep the previous and the
  // new y, so every join has a flat tangent and the line stays smooth. The caller fills the closed
  // shape.
  const int points = random.Between(4, 7);
  cairo_move_to(cr, 0, bottom);
  double previous_x = 0;
  double previous_y = base + random.Range(-amplitude, amplitude);
  cairo_line_to(cr, previous_x, previous_y);
  for (int i = 1; i <= points; ++i) {
    const double x = width * i / points;
    const double y = base + random.Range(-amplitude, amplitude);
    const double mid = (previous_x + x) / 2;
    cairo_curve_to(cr, mid, previous_y, mid, y, x, y);
    previous_x = x;
    previous_y = y;
  }
  cairo_line_to(cr, width, bottom);
  cairo_close_path(cr);
}

void Spruce(cairo_t* cr, Prng& random, double x, double ground, double height) {
  const Rgb dark = Vary(random, {0.07, 0.27, 0.15}, 0.04);
  // The light side is the dark colour scaled by 1.6; the horizontal fill shades each tier from the
  // left (light) to the right (dark).
  const Rgb light = Shade(dark, 1.6);
  SetColour(cr, {0.3, 0.2, 0.12});
  cairo_rectangle(cr, x - height * 0.03, ground - height * 0.12, height * 0.06, height * 0.12);
  cairo_fill(cr);
  const int tiers = 4;
  // Four tiers from the top down, each lower and wider. Tier t starts at ground - height +
  // 0.2t·height, has a half-width of (0.14 + 0.07t)·height, and is 0.34·height tall. Tier 0 is
  // thus 0.14h half-wide and tier 3 is 0.35h. Each tier overlaps the next by 0.14h, and the last
  // ends 0.06h above the ground, over the trunk's top 0.12h.
  for (int t = 0; t < tiers; ++t) {
    const double top = ground - height + t * height * 0.2;
    const double half = height * (0.14 + 0.07 * t);
    const double base = top + height * 0.34;
    cairo_move_to(cr, x, top);
    // The fixed 6 px lift of the control points rounds the lower corners of each tier, whatever
    // the tree height.
    cairo_curve_to(cr, x + half * 0.3, top + (base - top) * 0.5, x + half * 0.8, base - 6, x + half, base);
    cairo_line_to(cr, x - half, base);
    cairo_curve_to(cr, x - half * 0.8, base - 6, x - half * 0.3, top + (base - top) * 0.5, x, top);
    cairo_close_path(cr);
    FillHorizontal(cr, x - half, x + half, light, dark);
  }
}

void Birch(cairo_t* cr, Prng& random, double x, double ground, double height) {
  const double trunk = height * 0.045;
  cairo_rectangle(cr, x - trunk / 2, ground - height * 0.75, trunk, height * 0.75);
  FillHorizontal(cr, x - trunk / 2, x + trunk / 2, {0.98, 0.98, 0.95}, {0.72, 0.72, 0.7});
  SetColour(cr, {0.12, 0.12, 0.12});
  // Bark marks run from 0.7 of the height down to 4 px above the ground, at random steps of 8 to
  // 18 px. The number of draws here therefore depends on the tree height.
  for (double y = ground - height * 0.7; y < ground - 4; y += random.Range(8, 18)) {
    const double left = x - trunk / 2 + random.Range(0, trunk * 0.4);
    const double mark = random.Range(trunk * 0.3, trunk * 0.6);
    cairo_rectangle(cr, left, y, mark, 2);
    cairo_fill(cr);
  }
  const Rgb leaf = Vary(random, {0.38, 0.62, 0.22}, 0.06);
  const int blobs = random.Between(7, 12);
  for (int i = 0; i < blobs; ++i) {
    const double bx = x + random.Range(-height * 0.22, height * 0.22);
    const double by = ground - height * random.Range(0.55, 1.0);
    const double r = height * random.Range(0.09, 0.16);
    // The gradient's inner circle is offset up and to the left of the blob centre, which puts a
    // highlight on that side.
    Pattern p(cairo_pattern_create_radial(bx - r * 0.3, by - r * 0.3, r * 0.1, bx, by, r));
    AddStop(p.get(), 0, Shade(leaf, 1.35), 0.95);
    AddStop(p.get(), 1, Shade(leaf, 0.8), 0.9);
    cairo_set_source(cr, p.get());
    cairo_arc(cr, bx, by, r, 0, 2 * kPi);
    cairo_fill(cr);
  }
}

void PaintSchool(cairo_t* cr, Prng& random, double w, double h) {
  // Painted back to front: sky, grass, side wing, facade, roof edge, windows, entrance, flag,
  // path, then trees. Each later shape covers the ones before it.
  const double horizon = h * random.Range(0.55, 0.65);
  Sky(cr, random, w, horizon, random.Chance(20));
  cairo_rectangle(cr, 0, horizon, w, h - horizon);
  const Rgb grass_far = Vary(random, {0.45, 0.62, 0.3}, 0.05);
  const Rgb grass_near = Vary(random, {0.25, 0.42, 0.16}, 0.04);
  FillVertical(cr, horizon, h, grass_far, grass_near);

  static constexpr Rgb kWalls[] = {{0.76, 0.38, 0.28}, {0.93, 0.86, 0.68}, {0.86, 0.78, 0.62},
                                   {0.72, 0.8, 0.86},  {0.95, 0.9, 0.8},   {0.8, 0.5, 0.4}};
  const Rgb wall = random.Pick<Rgb>(kWalls);
  const double bw = random.Range(w * 0.55, w * 0.78);
  const double bh = random.Range(h * 0.28, h * 0.4);
  // The facade keeps at least 0.04w free on each side. Since bw is at most 0.78w, the range for bx
  // is never empty (0.04w to at least 0.18w).
  const double bx = random.Range(w * 0.04, w - bw - w * 0.04);
  // The facade's foot sits 0.06h below the horizon, so the building stands on the grass rather
  // than at the sky line.
  const double by = horizon + h * 0.06 - bh;
  // Side wing in perspective.
  const double depth = random.Range(30, 70);
  // The wing is drawn before the facade so the facade's edge hides the seam where they meet.
  cairo_move_to(cr, bx + bw, by);
  cairo_line_to(cr, bx + bw + depth, by + depth * 0.35);
  cairo_line_to(cr, bx + bw + depth, by + bh - depth * 0.1);
  cairo_line_to(cr, bx + bw, by + bh);
  cairo_close_path(cr);
  FillHorizontal(cr, bx + bw, bx + bw + depth, Shade(wall, 0.72), Shade(wall, 0.6));
  cairo_rectangle(cr, bx, by, bw, bh);
  FillVertical(cr, by, by + bh, Shade(wall, 1.08), Shade(wall, 0.9));
  // Roof edge.
  cairo_rectangle(cr, bx - 6, by - 10, bw + 12, 12);
  FillVertical(cr, by - 10, by + 2, {0.35, 0.36, 0.38}, {0.2, 0.2, 0.22});
  // Windows.
  const int rows = random.Between(2, 3);
  const int cols = random.Between(6, 10);
  // The facade is split into a cols × rows grid; the top 20 px of its height are left out of the
  // rows. Each window is 0.6 of its cell wide and 0.58 tall, inside a white surround 3 px wider on
  // every side.
  const double cell_w = bw / cols;
  const double cell_h = (bh - 20) / rows;
  const Rgb glass_top = random.Chance(25) ? Rgb{1.0, 0.85, 0.5} : Rgb{0.62, 0.78, 0.92};
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      const double wx = bx + c * cell_w + cell_w * 0.2;
      const double wy = by + 12 + r * cell_h + cell_h * 0.18;
      const double ww = cell_w * 0.6;
      const double wh = cell_h * 0.58;
      SetColour(cr, {0.97, 0.97, 0.96});
      cairo_rectangle(cr, wx - 3, wy - 3, ww + 6, wh + 6);
      cairo_fill(cr);
      cairo_rectangle(cr, wx, wy, ww, wh);
      FillVertical(cr, wy, wy + wh, glass_top, {0.28, 0.4, 0.55});
      SetColour(cr, {1, 1, 1}, 0.35);
      // A translucent diagonal band across the glass reads as a reflection.
      cairo_move_to(cr, wx, wy + wh * 0.6);
      cairo_line_to(cr, wx + ww * 0.6, wy);
      cairo_line_to(cr, wx + ww * 0.8, wy);
      cairo_line_to(cr, wx, wy + wh * 0.85);
      cairo_close_path(cr);
      cairo_fill(cr);
      SetColour(cr, {0.97, 0.97, 0.96});
      // The central white bar splits each window into two panes.
      cairo_rectangle(cr, wx + ww / 2 - 1.5, wy, 3, wh);
      cairo_fill(cr);
    }
  }
  // Entrance with a gable, columns, a door and a sign.
  const double ex = bx + bw * random.Range(0.4, 0.6);
  const double ew = random.Range(70, 100);
  // The entrance porch starts at 0.35 of the facade height, and its gable rises 34 px above that.
  const double top = by + bh * 0.35;
  cairo_move_to(cr, ex - ew / 2 - 10, top);
  cairo_line_to(cr, ex, top - 34);
  cairo_line_to(cr, ex + ew / 2 + 10, top);
  cairo_close_path(cr);
  FillVertical(cr, top - 34, top, {0.96, 0.95, 0.92}, {0.8, 0.79, 0.76});
  cairo_rectangle(cr, ex - ew / 2, top, ew, by + bh - top);
  FillVertical(cr, top, by + bh, {0.93, 0.92, 0.9}, {0.78, 0.77, 0.75});
  for (int i = 0; i < 4; ++i) {
    // Four columns are spread evenly from 6 px inside each edge of the porch. For example, ew = 90
    // gives a spacing of (90 - 12) / 3 = 26 px.
    const double cx = ex - ew / 2 + 6 + i * (ew - 12) / 3;
    cairo_rectangle(cr, cx - 4, top + 2, 8, by + bh - top - 2);
    FillHorizontal(cr, cx - 4, cx + 4, {1, 1, 1}, {0.7, 0.7, 0.68});
  }
  cairo_rectangle(cr, ex - 14, by + bh - 48, 28, 48);
  FillVertical(cr, by + bh - 48, by + bh, {0.45, 0.28, 0.16}, {0.28, 0.16, 0.08});
  skinart::RoundedRectPath(cr, ex - 30, top + 8, 60, 16, 3);
  FillVertical(cr, top + 8, top + 24, {0.2, 0.35, 0.7}, {0.1, 0.2, 0.5});
  SetColour(cr, {1, 1, 1}, 0.8);
  for (int i = 0; i < 5; ++i) {
    // Five short white bars on the blue sign stand for lettering.
    cairo_rectangle(cr, ex - 24 + i * 10, top + 14, 7, 3);
    cairo_fill(cr);
  }
  // Flag on the roof.
  const double fx = bx + bw * random.Range(0.1, 0.3);
  SetColour(cr, {0.5, 0.5, 0.52});
  // The pole is 60 px tall and stands on the roof, starting 70 px above the facade top. The three
  // stripes below are each 8 px high and stack down from the pole's top.
  cairo_rectangle(cr, fx, by - 70, 3, 60);
  cairo_fill(cr);
  const Rgb stripes[3] = {{1, 1, 1}, {0.0, 0.22, 0.65}, {0.84, 0.17, 0.12}};
  for (int i = 0; i < 3; ++i) {
    cairo_move_to(cr, fx + 3, by - 70 + i * 8);
    cairo_curve_to(cr, fx + 16, by - 74 + i * 8, fx + 26, by - 64 + i * 8, fx + 40, by - 68 + i * 8);
    cairo_line_to(cr, fx + 40, by - 60 + i * 8);
    cairo_curve_to(cr, fx + 26, by - 56 + i * 8, fx + 16, by - 66 + i * 8, fx + 3, by - 62 + i * 8);
    cairo_close_path(cr);
    SetColour(cr, stripes[i]);
    cairo_fill(cr);
  }
  // Path to the door.
  cairo_move_to(cr, ex - 16, by + bh);
  cairo_line_to(cr, ex + 16, by + bh);
  cairo_line_to(cr, ex + 70, h);
  cairo_line_to(cr, ex - 70, h);
  cairo_close_path(cr);
  FillVertical(cr, by + bh, h, {0.72, 0.7, 0.66}, {0.55, 0.53, 0.5});
  // Trees in front.
  const int trees = random.Between(2, 5);
  for (int i = 0; i < trees; ++i) {
    // Each tree goes either left of the facade or right of it, reaching at most 40 px over its
    // edge, so the centre of the building is not hidden.
    const double tx = random.Chance(50) ? random.Range(0, bx + 40) : random.Range(bx + bw - 40, w);
    const double ground = random.Range(horizon + 20, h - 10);
    // Height scales with ground / h, so trees placed lower in the picture (nearer) are taller. At
    // ground = 0.9h, for example, a tree is 108 to 198 px.
    const double th = random.Range(120, 220) * (ground / h);
    if (random.Chance(50)) {
      Birch(cr, random, tx, ground, th);
    } else {
      Spruce(cr, random, tx, ground, th);
    }
  }
}

// A framed picture: an abstract landscape canvas in a gilded or dark frame.
void FramedPicture(cairo_t* cr, Prng& random, double x, double y, double w, double h) {
  // The frame is a 7 px border around the canvas, either a diagonal gold gradient or a dark wood
  // gradient.
  const bool gilded = random.Chance(60);
  cairo_rectangle(cr, x - 7, y - 7, w + 14, h + 14);
  if (gilded) {
    Pattern p(cairo_pattern_create_linear(x, y, x + w, y + h));
    AddStop(p.get(), 0, {0.85, 0.68, 0.3});
    AddStop(p.get(), 0.5, {0.98, 0.86, 0.5});
    AddStop(p.get(), 1, {0.6, 0.45, 0.18});
    cairo_set_source(cr, p.get());
    cairo_fill(cr);
  } else {
    FillVertical(cr, y - 7, y + h + 7, {0.3, 0.2, 0.14}, {0.16, 0.1, 0.06});
  }
  // The clip keeps the canvas inside the frame; cairo_restore at the end removes it again so later
  // drawing is not clipped.
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  const double horizon = y + h * random.Range(0.4, 0.65);
  cairo_rectangle(cr, x, y, w, horizon - y);
  const Rgb sky_top = Vary(random, {0.5, 0.65, 0.85}, 0.15);
  const Rgb sky_low = Vary(random, {0.95, 0.85, 0.7}, 0.1);
  FillVertical(cr, y, horizon, sky_top, sky_low);
  cairo_rectangle(cr, x, horizon, w, y + h - horizon);
  const Rgb land_far = Vary(random, {0.4, 0.55, 0.3}, 0.15);
  const Rgb land_near = Vary(random, {0.25, 0.3, 0.15}, 0.1);
  FillVertical(cr, horizon, y + h, land_far, land_near);
  for (int i = 0; i < 3; ++i) {
    SetColour(cr, Vary(random, {0.3, 0.45, 0.3}, 0.15), 0.8);
    cairo_save(cr);
    cairo_translate(cr, 0, horizon - h * 0.05 * i);
    // Ridge draws from x = 0 to x + w; the clip trims whatever falls outside the canvas.
    Ridge(cr, random, x + w, 0, h * 0.05, h * 0.1);
    cairo_restore(cr);
  }
  Glow(cr, x + w * random.Range(0.2, 0.8), y + h * 0.2, h * 0.15, {1, 0.95, 0.8}, 0.8);
  cairo_restore(cr);
}

void PaintHall(cairo_t* cr, Prng& random, double w, double h) {
  // One-point perspective. The back wall is a 0.46w × 0.42h rectangle centred on the vanishing
  // point (vx, vy). The ceiling, the two side walls and the floor are trapezoids joining the
  // picture's corners to the back wall's corners.
  const Rgb wall = Vary(random, {0.86, 0.8, 0.7}, 0.08);
  const double vx = w * random.Range(0.42, 0.58);
  const double vy = h * random.Range(0.4, 0.5);
  const double bw = w * 0.46, bh = h * 0.42;
  const double bl = vx - bw / 2, bt = vy - bh / 2, br = vx + bw / 2, bb = vy + bh / 2;
  // Ceiling, side walls, floor, back wall.
  cairo_move_to(cr, 0, 0);
  cairo_line_to(cr, w, 0);
  cairo_line_to(cr, br, bt);
  cairo_line_to(cr, bl, bt);
  cairo_close_path(cr);
  FillVertical(cr, 0, bt, Shade(wall, 1.1), Shade(wall, 0.95));
  cairo_move_to(cr, 0, 0);
  cairo_line_to(cr, bl, bt);
  cairo_line_to(cr, bl, bb);
  cairo_line_to(cr, 0, h);
  cairo_close_path(cr);
  FillHorizontal(cr, 0, bl, Shade(wall, 0.72), Shade(wall, 0.9));
  cairo_move_to(cr, w, 0);
  cairo_line_to(cr, br, bt);
  cairo_line_to(cr, br, bb);
  cairo_line_to(cr, w, h);
  cairo_close_path(cr);
  FillHorizontal(cr, br, w, Shade(wall, 0.88), Shade(wall, 0.66));
  const Rgb floor = Vary(random, {0.55, 0.36, 0.2}, 0.06);
  cairo_move_to(cr, 0, h);
  cairo_line_to(cr, bl, bb);
  cairo_line_to(cr, br, bb);
  cairo_line_to(cr, w, h);
  cairo_close_path(cr);
  FillVertical(cr, bb, h, Shade(floor, 0.8), Shade(floor, 1.15));
  cairo_set_line_width(cr, 1.2);
  SetColour(cr, Shade(floor, 0.6), 0.6);
  // Seventeen floorboard lines fan out from evenly spaced points on the back wall's foot to points
  // from -0.5w to 1.5w along the bottom edge. At t = 0.5, for example, the line runs from the
  // wall's midpoint to x = 0.5w.
  for (int i = 0; i <= 16; ++i) {
    const double t = i / 16.0;
    cairo_move_to(cr, bl + (br - bl) * t, bb);
    cairo_line_to(cr, -w * 0.5 + 2 * w * t, h);
    cairo_stroke(cr);
  }
  cairo_rectangle(cr, bl, bt, bw, bh);
  FillVertical(cr, bt, bb, wall, Shade(wall, 0.92));
  // Pictures on the back wall.
  const int count = random.Between(2, 3);
  // The back wall is split into `count` equal slots, and each picture is centred in its own slot.
  const double slot = bw / count;
  for (int i = 0; i < count; ++i) {
    const double pw = slot * random.Range(0.5, 0.7);
    const double ph = bh * random.Range(0.35, 0.5);
    FramedPicture(cr, random, bl + slot * i + (slot - pw) / 2, bt + bh * 0.22, pw, ph);
  }
  // Pictures on the side walls, drawn in perspective.
  for (int side = 0; side < 2; ++side) {
    const int n = random.Between(1, 2);
    for (int i = 0; i < n; ++i) {
      // Along each side wall, t = 0 is the picture's edge and t = 1 is the back wall's edge. The
      // first picture spans t from 0.57 to 0.85 and the second from 0.15 to 0.43. Its corners sit
      // at fixed fractions of the wall's height at those two depths, which makes it shrink toward
      // the back.
      const double t0 = 0.15 + i * 0.42, t1 = t0 + 0.28;
      const auto wall_x = [&](double t) { return side == 0 ? bl * t : w - (w - br) * t; };
      const auto wall_top = [&](double t) { return bt * t + 0 * (1 - t); };
      const auto wall_bottom = [&](double t) { return bb * t + h * (1 - t); };
      const double a = 1 - t0, b = 1 - t1;
      const auto y_at = [&](double t, double f) { return wall_top(t) + (wall_bottom(t) - wall_top(t)) * f; };
      cairo_move_to(cr, wall_x(a), y_at(a, 0.28));
      cairo_line_to(cr, wall_x(b), y_at(b, 0.3));
      cairo_line_to(cr, wall_x(b), y_at(b, 0.55));
      cairo_line_to(cr, wall_x(a), y_at(a, 0.58));
      cairo_close_path(cr);
      cairo_set_line_width(cr, 6);
      SetColour(cr, {0.8, 0.64, 0.3});
      // The 6 px gold outline is stroked with the path kept. The gradient fill then covers its
      // inner half, leaving a 3 px frame.
      cairo_stroke_preserve(cr);
      FillVertical(cr, y_at(a, 0.28), y_at(a, 0.58), Vary(random, {0.5, 0.6, 0.8}, 0.2),
                   Vary(random, {0.4, 0.45, 0.25}, 0.2));
    }
  }
  // Ceiling lights.
  for (int i = 0; i < 3; ++i) {
    const double lx = vx + (i - 1) * w * 0.28;
    const double ly = bt * 0.45;
    Glow(cr, lx, ly, 90, {1, 0.96, 0.85}, 0.35);
    SetColour(cr, {1, 1, 0.95});
    // The ellipse is built under a vertical scale of 0.3 and filled after restore. The path keeps
    // the squashed shape, while the fill uses the unscaled state.
    cairo_save(cr);
    cairo_translate(cr, lx, ly);
    cairo_scale(cr, 1, 0.3);
    cairo_arc(cr, 0, 0, 22, 0, 2 * kPi);
    cairo_restore(cr);
    cairo_fill(cr);
  }
  // A pedestal with a vase in the middle of the floor.
  if (random.Chance(70)) {
    // The pedestal is 52 × 70 px, standing 0.55 of the way down the floor. The vase path is drawn
    // on its top face.
    const double px = vx + random.Range(-60, 60);
    const double py = bb + (h - bb) * 0.55;
    cairo_rectangle(cr, px - 26, py - 70, 52, 70);
    FillHorizontal(cr, px - 26, px + 26, {0.95, 0.95, 0.93}, {0.7, 0.7, 0.68});
    const Rgb vase = Vary(random, {0.2, 0.35, 0.6}, 0.2);
    cairo_move_to(cr, px - 10, py - 70);
    cairo_curve_to(cr, px - 34, py - 84, px - 30, py - 112, px - 8, py - 118);
    cairo_line_to(cr, px - 8, py - 128);
    cairo_line_to(cr, px - 13, py - 132);
    cairo_line_to(cr, px + 13, py - 132);
    cairo_line_to(cr, px + 8, py - 128);
    cairo_line_to(cr, px + 8, py - 118);
    cairo_curve_to(cr, px + 30, py - 112, px + 34, py - 84, px + 10, py - 70);
    cairo_close_path(cr);
    FillHorizontal(cr, px - 25, px + 25, Shade(vase, 1.5), Shade(vase, 0.6));
  }
}

void ShelfObject(cairo_t* cr, Prng& random, double x, double base, double size) {
  // Five objects: cases 0 to 3, plus the default for every other value. All are placed relative to
  // `base`, the shelf top, and scaled by `size`.
  switch (random.Between(0, 4)) {
    case 0: {  // a jug
      const Rgb clay = Vary(random, {0.7, 0.42, 0.22}, 0.1);
      cairo_move_to(cr, x - size * 0.2, base);
      cairo_curve_to(cr, x - size * 0.5, base - size * 0.3, x - size * 0.4, base - size * 0.7, x - size * 0.15,
                     base - size * 0.85);
      cairo_line_to(cr, x + size * 0.15, base - size * 0.85);
      cairo_curve_to(cr, x + size * 0.4, base - size * 0.7, x + size * 0.5, base - size * 0.3, x + size * 0.2, base);
      cairo_close_path(cr);
      FillHorizontal(cr, x - size * 0.45, x + size * 0.45, Shade(clay, 1.4), Shade(clay, 0.6));
      break;
    }
    case 1: {  // a medal on a ribbon
      const Rgb ribbon = Vary(random, {0.7, 0.15, 0.15}, 0.15);
      cairo_move_to(cr, x - size * 0.15, base - size * 0.9);
      cairo_line_to(cr, x + size * 0.15, base - size * 0.9);
      cairo_line_to(cr, x + size * 0.08, base - size * 0.45);
      cairo_line_to(cr, x - size * 0.08, base - size * 0.45);
      cairo_close_path(cr);
      SetColour(cr, ribbon);
      cairo_fill(cr);
      Pattern p(cairo_pattern_create_radial(x - size * 0.06, base - size * 0.35, 1, x, base - size * 0.28, size * 0.2));
      AddStop(p.get(), 0, {1, 0.95, 0.6});
      AddStop(p.get(), 1, {0.7, 0.5, 0.12});
      cairo_set_source(cr, p.get());
      Star(cr, x, base - size * 0.28, size * 0.2, size * 0.09);
      cairo_fill(cr);
      break;
    }
    case 2: {  // a row of books
      double bx = x - size * 0.4;
      // Books are laid 1 px apart until they pass 0.4·size right of centre. The last one can
      // overhang by up to one book width, and the number of books, and so of draws, varies.
      while (bx < x + size * 0.4) {
        const double bw = random.Range(size * 0.08, size * 0.14);
        const double bh = random.Range(size * 0.55, size * 0.85);
        cairo_rectangle(cr, bx, base - bh, bw, bh);
        const Rgb cover = Vary(random, {0.45, 0.25, 0.2}, 0.25);
        FillHorizontal(cr, bx, bx + bw, Shade(cover, 1.3), Shade(cover, 0.7));
        bx += bw + 1;
      }
      break;
    }
    case 3: {  // a plate on a stand
      const Rgb glaze = Vary(random, {0.9, 0.9, 0.95}, 0.05);
      Pattern p(cairo_pattern_create_radial(x, base - size * 0.45, size * 0.05, x, base - size * 0.45, size * 0.38));
      AddStop(p.get(), 0, glaze);
      AddStop(p.get(), 0.7, Shade(glaze, 0.9));
      // The stops at 0.7 and 0.72 make a thin coloured rim band on the plate.
      AddStop(p.get(), 0.72, Vary(random, {0.2, 0.3, 0.7}, 0.2));
      AddStop(p.get(), 1, Shade(glaze, 0.75));
      cairo_set_source(cr, p.get());
      cairo_arc(cr, x, base - size * 0.45, size * 0.38, 0, 2 * kPi);
      cairo_fill(cr);
      break;
    }
    default: {  // a samovar
      cairo_save(cr);
      cairo_translate(cr, x, base - size * 0.4);
      // The body is a circle stretched 1.15 times vertically. The same gold gradient then serves
      // the chimney and the base, since a fill leaves the source in place.
      cairo_scale(cr, 1, 1.15);
      cairo_arc(cr, 0, 0, size * 0.3, 0, 2 * kPi);
      cairo_restore(cr);
      Pattern p(cairo_pattern_create_linear(x - size * 0.3, 0, x + size * 0.3, 0));
      AddStop(p.get(), 0, {0.6, 0.4, 0.12});
      AddStop(p.get(), 0.35, {1, 0.88, 0.5});
      AddStop(p.get(), 1, {0.5, 0.32, 0.08});
      cairo_set_source(cr, p.get());
      cairo_fill(cr);
      cairo_rectangle(cr, x - size * 0.06, base - size * 0.95, size * 0.12, size * 0.22);
      cairo_set_source(cr, p.get());
      cairo_fill(cr);
      cairo_rectangle(cr, x - size * 0.18, base - size * 0.08, size * 0.36, size * 0.08);
      cairo_fill(cr);
      break;
    }
  }
}

void PaintDisplayCase(cairo_t* cr, Prng& random, double w, double h) {
  const Rgb paper = Vary(random, {0.88, 0.82, 0.7}, 0.06);
  // Wallpaper covers the top 82% of the picture, with faint stripes 8 px wide every 24 px; the
  // floor takes the bottom 18%. The cabinet then runs from 0.08h to 0.86h, over both.
  cairo_rectangle(cr, 0, 0, w, h * 0.82);
  FillVertical(cr, 0, h * 0.82, Shade(paper, 1.05), Shade(paper, 0.85));
  SetColour(cr, Shade(paper, 0.9), 0.5);
  for (double x = 0; x < w; x += 24) {
    cairo_rectangle(cr, x, 0, 8, h * 0.82);
    cairo_fill(cr);
  }
  cairo_rectangle(cr, 0, h * 0.82, w, h * 0.18);
  FillVertical(cr, h * 0.82, h, {0.45, 0.3, 0.18}, {0.3, 0.18, 0.1});
  const double cw = random.Range(w * 0.6, w * 0.8);
  const double cx = (w - cw) / 2 + random.Range(-30, 30);
  const double ct = h * 0.08, cb = h * 0.86;
  const Rgb wood = Vary(random, {0.42, 0.25, 0.12}, 0.06);
  skinart::RoundedRectPath(cr, cx - 12, ct - 12, cw + 24, cb - ct + 24, 6);
  FillHorizontal(cr, cx - 12, cx + cw + 12, Shade(wood, 1.2), Shade(wood, 0.75));
  cairo_rectangle(cr, cx, ct, cw, cb - ct);
  FillVertical(cr, ct, cb, {0.93, 0.9, 0.82}, {0.75, 0.7, 0.6});
  Glow(cr, cx + cw / 2, ct + 10, cw * 0.5, {1, 0.97, 0.88}, 0.5);
  const int shelves = random.Between(2, 3);
  // Each shelf's base is the bottom of its section less 8 px for the board. For example, h = 600
  // gives ct = 48 and cb = 516; two shelves are then 234 px each, and the first base is 274.
  const double shelf_h = (cb - ct) / shelves;
  for (int s = 0; s < shelves; ++s) {
    const double base = ct + shelf_h * (s + 1) - 8;
    const int items = random.Between(2, 4);
    for (int i = 0; i < items; ++i) {
      // Items are centred in equal columns along the shelf, jittered by up to 10 px. The first of
      // three items, for example, sits at cw/6.
      const double x = cx + cw * (i + 0.5) / items + random.Range(-10, 10);
      ShelfObject(cr, random, x, base, shelf_h * random.Range(0.6, 0.8));
      SetColour(cr, {1, 1, 0.97});
      // A white label under each object is drawn after it, so it overlaps the object's foot.
      cairo_rectangle(cr, x - 16, base - 2, 32, 9);
      cairo_fill(cr);
    }
    cairo_rectangle(cr, cx, base, cw, 8);
    FillVertical(cr, base, base + 8, Shade(wood, 1.3), Shade(wood, 0.8));
  }
  // Glass: a faint tint with diagonal reflections, and the middle mullion.
  SetColour(cr, {0.75, 0.88, 0.92}, 0.12);
  cairo_rectangle(cr, cx, ct, cw, cb - ct);
  cairo_fill(cr);
  for (int i = 0; i < 3; ++i) {
    const double x0 = cx + cw * random.Range(0.05, 0.8);
    SetColour(cr, {1, 1, 1}, 0.14);
    cairo_move_to(cr, x0, ct);
    cairo_line_to(cr, x0 + 40, ct);
    cairo_line_to(cr, x0 - 60, cb);
    cairo_line_to(cr, x0 - 100, cb);
    cairo_close_path(cr);
    cairo_fill(cr);
  }
  cairo_rectangle(cr, cx + cw / 2 - 4, ct, 8, cb - ct);
  FillHorizontal(cr, cx + cw / 2 - 4, cx + cw / 2 + 4, Shade(wood, 1.1), Shade(wood, 0.7));
}

void Portrait(cairo_t* cr, Prng& random, double x, double y, double w, double h) {
  // A dark 4 px border, then a sepia card. The head and shoulders are clipped to the card so the
  // shoulder curve cannot spill over the border.
  cairo_rectangle(cr, x - 4, y - 4, w + 8, h + 8);
  SetColour(cr, {0.12, 0.1, 0.08});
  cairo_fill(cr);
  const Rgb sepia = Vary(random, {0.78, 0.7, 0.55}, 0.05);
  cairo_rectangle(cr, x, y, w, h);
  FillVertical(cr, y, y + h, Shade(sepia, 1.1), Shade(sepia, 0.8));
  const Rgb figure = Shade(sepia, 0.45);
  SetColour(cr, figure);
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  cairo_arc(cr, x + w / 2, y + h * 0.4, w * 0.2, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_move_to(cr, x + w * 0.1, y + h);
  cairo_curve_to(cr, x + w * 0.12, y + h * 0.68, x + w * 0.3, y + h * 0.62, x + w / 2, y + h * 0.62);
  cairo_curve_to(cr, x + w * 0.7, y + h * 0.62, x + w * 0.88, y + h * 0.68, x + w * 0.9, y + h);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_restore(cr);
}

void PaintStand(cairo_t* cr, Prng& random, double w, double h) {
  cairo_rectangle(cr, 0, 0, w, h);
  const Rgb wall_top = Vary(random, {0.9, 0.88, 0.84}, 0.04);
  const Rgb wall_bottom = Vary(random, {0.7, 0.68, 0.64}, 0.04);
  FillVertical(cr, 0, h, wall_top, wall_bottom);
  // The banner: cloth with folds.
  const Rgb cloth = random.Chance(70) ? Vary(random, {0.72, 0.08, 0.08}, 0.05) : Vary(random, {0.1, 0.2, 0.5}, 0.05);
  const double left = w * 0.08, right = w * 0.92, top = h * 0.06, bottom = h * 0.8;
  cairo_move_to(cr, left, top);
  cairo_line_to(cr, right, top);
  cairo_line_to(cr, right, bottom);
  // The hem is traced right to left as a zigzag, every other point dropping 14 px lower.
  for (int i = 8; i >= 0; --i) {
    const double x = left + (right - left) * i / 8;
    cairo_line_to(cr, x + (right - left) / 16, bottom + ((i % 2) ? 14 : 0));
  }
  cairo_line_to(cr, left, bottom);
  cairo_close_path(cr);
  Pattern folds(cairo_pattern_create_linear(left, 0, right, 0));
  // Thirteen stops alternate a lighter and a darker shade of the cloth, which paints vertical
  // folds across the banner.
  for (int i = 0; i <= 12; ++i) AddStop(folds.get(), i / 12.0, Shade(cloth, (i % 2) ? 0.78 : 1.15));
  cairo_set_source(cr, folds.get());
  cairo_fill(cr);
  // Gold fringe and a star.
  cairo_rectangle(cr, left, top, right - left, 10);
  FillVertical(cr, top, top + 10, {1, 0.86, 0.4}, {0.7, 0.5, 0.15});
  Pattern gold(cairo_pattern_create_radial(w / 2 - 10, h * 0.2 - 10, 2, w / 2, h * 0.22, 50));
  AddStop(gold.get(), 0, {1, 0.96, 0.7});
  AddStop(gold.get(), 1, {0.8, 0.55, 0.12});
  cairo_set_source(cr, gold.get());
  Star(cr, w / 2, h * 0.22, 46, 19);
  cairo_fill(cr);
  // Laurel branches rising round the star from below, leaves laid along each branch.
  const double star_y = h * 0.22;
  for (int side = -1; side <= 1; side += 2) {
    cairo_set_line_width(cr, 3);
    SetColour(cr, {0.78, 0.58, 0.2});
    cairo_arc(cr, w / 2, star_y, 62, side < 0 ? kPi * 0.55 : kPi * 0.05, side < 0 ? kPi * 0.95 : kPi * 0.45);
    cairo_new_path(cr);
    // Eight leaf pairs climb each side of a 62 px circle round the star. Each leaf is an 11 × ~4.2
    // px ellipse turned ±0.55 rad off the circle's tangent and shifted 4 px to its own side, so
    // the two leaves splay apart.
    for (int i = 0; i < 8; ++i) {
      const double t = kPi / 2 + side * -1 * (0.12 + i * 0.2);  // from the bottom up one side
      const double lx = w / 2 + 62 * std::cos(t);
      const double ly = star_y + 62 * std::sin(t);
      for (int pair = -1; pair <= 1; pair += 2) {
        cairo_save(cr);
        cairo_translate(cr, lx, ly);
        cairo_rotate(cr, t + kPi / 2 + pair * 0.55);
        cairo_translate(cr, 0, pair * 4);
        cairo_scale(cr, 1, 0.38);
        cairo_arc(cr, 0, 0, 11, 0, 2 * kPi);
        cairo_restore(cr);
        Pattern leaf(cairo_pattern_create_linear(lx - 8, ly - 8, lx + 8, ly + 8));
        AddStop(leaf.get(), 0, {1, 0.9, 0.5});
        AddStop(leaf.get(), 1, {0.75, 0.52, 0.15});
        cairo_set_source(cr, leaf.get());
        cairo_fill(cr);
      }
    }
  }
  // Portraits in rows.
  const int cols = random.Between(4, 6);
  const int rows = random.Between(1, 2);
  // The portrait width is the banner width minus 40, split into `cols` cells less 16 px gaps. For
  // example, w = 800 gives 672 - 40 = 632, then 632 / 4 - 16 = 142 px for four columns. The height
  // is 1.3 times the width but is capped at 0.4h shared among the rows.
  const double pw = (right - left - 40) / cols - 16;
  const double ph = pw * 1.3;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c)
      Portrait(cr, random, left + 28 + c * (pw + 16), h * 0.36 + r * (ph + 14), pw, std::min(ph, h * 0.4 / rows));
  // Flowers at the foot of the stand.
  for (int i = 0; i < random.Between(6, 12); ++i) {
    const double fx = random.Range(w * 0.2, w * 0.8);
    const double fy = random.Range(h * 0.86, h * 0.96);
    SetColour(cr, {0.2, 0.45, 0.18});
    cairo_set_line_width(cr, 2.5);
    cairo_move_to(cr, fx, h);
    cairo_line_to(cr, fx + random.Range(-8, 8), fy);
    cairo_stroke(cr);
    Glow(cr, fx, fy, 9, Vary(random, {0.85, 0.1, 0.12}, 0.08), 1.0);
  }
}

void PaintLandscape(cairo_t* cr, Prng& random, double w, double h) {
  const bool evening = random.Chance(35);
  const double horizon = h * random.Range(0.45, 0.6);
  // The sky reaches 40 px below the horizon so the first ridge, whose base sits 30 px above it,
  // leaves no gap.
  Sky(cr, random, w, horizon + 40, evening);
  const Rgb far = evening ? Rgb{0.45, 0.4, 0.55} : Rgb{0.5, 0.6, 0.72};
  const Rgb near = Vary(random, {0.22, 0.42, 0.18}, 0.05);
  // Three ridges, each 22 px lower with a 6 px larger swing, blend from the far colour toward the
  // near one by 0, 0.4 and 0.8.
  for (int layer = 0; layer < 3; ++layer) {
    const double t = layer / 2.0;
    SetColour(cr, Mix(far, near, t * 0.8));
    Ridge(cr, random, w, horizon - 30 + layer * 22, 18 + layer * 6, h);
    cairo_fill(cr);
  }
  const bool water = random.Chance(55);
  // The shore lies 30 to 60 px below the horizon; the water or the fields fill from there to the
  // bottom edge.
  const double shore = horizon + random.Range(30, 60);
  if (water) {
    cairo_rectangle(cr, 0, shore, w, h - shore);
    FillVertical(cr, shore, h, evening ? Rgb{0.75, 0.55, 0.45} : Rgb{0.55, 0.7, 0.85},
                 evening ? Rgb{0.25, 0.2, 0.3} : Rgb{0.15, 0.3, 0.45});
    SetColour(cr, {1, 1, 1}, 0.25);
    // Eighteen 1.5 px white streaks at 25% opacity stand for light on the water.
    for (int i = 0; i < 18; ++i) {
      const double y = random.Range(shore + 5, h);
      const double x = random.Range(0, w);
      cairo_rectangle(cr, x, y, random.Range(20, 80), 1.5);
      cairo_fill(cr);
    }
  } else {
    // Four wavy bands start a quarter of the way lower each and all fill to the bottom, so each
    // covers the lower part of the one before. Green and yellow fields alternate.
    for (int band = 0; band < 4; ++band) {
      const double y0 = shore + (h - shore) * band / 4.0;
      cairo_move_to(cr, 0, y0);
      cairo_curve_to(cr, w * 0.3, y0 - 10, w * 0.6, y0 + 12, w, y0 - 4);
      cairo_line_to(cr, w, h);
      cairo_line_to(cr, 0, h);
      cairo_close_path(cr);
      const Rgb field = (band % 2) ? Vary(random, {0.82, 0.72, 0.3}, 0.06) : Vary(random, {0.4, 0.6, 0.22}, 0.06);
      FillVertical(cr, y0, h, field, Shade(field, 0.75));
    }
  }
  // A grove along the shore and a small house.
  const int trees = random.Between(5, 12);
  for (int i = 0; i < trees; ++i) {
    const double x = random.Range(0, w);
    const double ground = shore + random.Range(-6, 10);
    const double th = random.Range(60, 130);
    if (random.Chance(55)) {
      Birch(cr, random, x, ground, th);
    } else {
      Spruce(cr, random, x, ground, th);
    }
  }
  if (random.Chance(50)) {
    // The house is 50 × 34 px with its foot on the shore and a roof overhanging 6 px each side.
    // Its window is lit warm in the evening.
    const double hx = random.Range(w * 0.15, w * 0.8);
    const double hy = shore;
    cairo_rectangle(cr, hx, hy - 34, 50, 34);
    FillHorizontal(cr, hx, hx + 50, {0.6, 0.4, 0.22}, {0.4, 0.25, 0.12});
    cairo_move_to(cr, hx - 6, hy - 34);
    cairo_line_to(cr, hx + 25, hy - 58);
    cairo_line_to(cr, hx + 56, hy - 34);
    cairo_close_path(cr);
    SetColour(cr, {0.35, 0.2, 0.15});
    cairo_fill(cr);
    cairo_rectangle(cr, hx + 17, hy - 26, 14, 12);
    SetColour(cr, evening ? Rgb{1, 0.85, 0.45} : Rgb{0.7, 0.85, 0.95});
    cairo_fill(cr);
  }
}

// A faint vignette and grain make the pictures read as photographs.
void Finish(cairo_t* cr, Prng& random, double w, double h) {
  // The vignette stays transparent within 0.35h of the centre and darkens to 35% black at 0.7w.
  // Beyond that radius, the pad extend keeps the 35%. cairo_paint covers the whole surface.
  Pattern vignette(cairo_pattern_create_radial(w / 2, h / 2, h * 0.35, w / 2, h / 2, w * 0.7));
  AddStop(vignette.get(), 0, {0, 0, 0}, 0);
  AddStop(vignette.get(), 1, {0, 0, 0}, 0.35);
  cairo_set_source(cr, vignette.get());
  cairo_paint(cr);
  // Six hundred 2 × 2 px specks, each white or black at 5% opacity, make up the grain.
  for (int i = 0; i < 600; ++i) {
    SetColour(cr, random.Chance(50) ? Rgb{1, 1, 1} : Rgb{0, 0, 0}, 0.05);
    const double gx = random.Range(0, w);
    const double gy = random.Range(0, h);
    cairo_rectangle(cr, gx, gy, 2, 2);
    cairo_fill(cr);
  }
}

}  // namespace

Picture PaintScene(Scene scene, std::uint64_t seed, int width, int height) {
  Picture picture;
  picture.width = width;
  picture.height = height;
  // cairo sets the row length for RGB24: four bytes per pixel, rounded up to its alignment.
  // EncodeJpeg relies on the same stride.
  picture.stride = cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, width);
  // Zero-filled, so any area a painter leaves untouched comes out black.
  picture.pixels.assign(std::size_t(picture.stride) * std::size_t(height), 0);
  // The surface draws straight into picture.pixels, so the vector must not be resized while the
  // surface exists.
  cairo_surface_t* surface = cairo_image_surface_create_for_data(picture.pixels.data(), CAIRO_FORMAT_RGB24, width,
                                                                 height, picture.stride);
  cairo_t* cr = cairo_create(surface);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
  // One generator for the whole picture, the finishing grain included, so the seed alone fixes
  // every draw.
  Prng random(seed);
  const double w = width, h = height;
  switch (scene) {
    case Scene::kSchool:
      PaintSchool(cr, random, w, h);
      break;
    case Scene::kHall:
      PaintHall(cr, random, w, h);
      break;
    case Scene::kDisplayCase:
      PaintDisplayCase(cr, random, w, h);
      break;
    case Scene::kStand:
      PaintStand(cr, random, w, h);
      break;
    case Scene::kLandscape:
      PaintLandscape(cr, random, w, h);
      break;
  }
  Finish(cr, random, w, h);
  cairo_destroy(cr);
  // The surface is flushed before it is released, so every drawing operation has reached the pixel
  // buffer before the Picture is returned.
  cairo_surface_flush(surface);
  cairo_surface_destroy(surface);
  return picture;
}

}  // namespace catalogue_tool
