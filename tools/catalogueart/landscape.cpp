#include "tools/catalogueart/landscape.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace catalogueart {
namespace {
constexpr double kPi = std::numbers::pi;

// A smooth crest made of three sines whose phases follow the seed: the same seed draws the
// same hills on every build.
double Crest(double x, double swell, int seed) {
  const double s = seed * 1.7;
  return swell * (0.55 * std::sin(x / 190.0 + s) + 0.3 * std::sin(x / 83.0 + 2.1 * s) + 0.15 * std::sin(x / 37.0 + s * 3.3));
}
}  // namespace

double HillCrest(double x, double crest, double swell, int seed) { return crest + Crest(x, swell, seed); }

void FillSky(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb top, Rgb horizon) {
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgb(sky, 0, top.r / 255.0, top.g / 255.0, top.b / 255.0);
  cairo_pattern_add_color_stop_rgb(sky, 1, horizon.r / 255.0, horizon.g / 255.0, horizon.b / 255.0);
  cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
  cairo_set_source(cr, sky);
  cairo_fill(cr);
  cairo_pattern_destroy(sky);
}

void FillHills(cairo_t* cr, double x0, double x1, double crest, double swell, double bottom, Rgb colour, int seed,
               bool forest) {
  cairo_move_to(cr, x0, bottom);
  for (double x = x0; x <= x1 + 4; x += 4) {
    double y = crest + Crest(x, swell, seed);
    // Tree tops: small rounded bumps that follow the crest.
    if (forest) y -= 2.2 * std::fabs(std::sin(x / 5.5 + seed)) + 1.2 * std::fabs(std::sin(x / 2.3 + seed * 2));
    cairo_line_to(cr, x, y);
  }
  cairo_line_to(cr, x1, bottom);
  cairo_close_path(cr);
  // Lit from the top left: the crest a shade lighter than the foot.
  cairo_pattern_t* shade = cairo_pattern_create_linear(0, crest - swell, 0, bottom);
  const Rgb light = Lighter(colour, 0.12), dark = Darker(colour, 0.06);
  cairo_pattern_add_color_stop_rgb(shade, 0, light.r / 255.0, light.g / 255.0, light.b / 255.0);
  cairo_pattern_add_color_stop_rgb(shade, 1, dark.r / 255.0, dark.g / 255.0, dark.b / 255.0);
  cairo_set_source(cr, shade);
  cairo_fill(cr);
  cairo_pattern_destroy(shade);
}

void DrawBirch(cairo_t* cr, double x, double ground, double height, double fade) {
  const Rgb paper = kPaper;
  auto faded = [&](Rgb c) { return skinart::Mix(c, paper, fade); };
  // A soft shadow on the grass, thrown to the right, away from the light.
  GroundShadow(cr, x + height * 0.08, ground, height * 0.16, height * 0.025, 0.25 * (1 - fade));
  // The trunk, white with dark marks, tapering upwards.
  const double w = std::max(1.2, height * 0.024);
  cairo_move_to(cr, x - w, ground);
  cairo_line_to(cr, x - w * 0.35, ground - height * 0.9);
  cairo_line_to(cr, x + w * 0.35, ground - height * 0.9);
  cairo_line_to(cr, x + w, ground);
  cairo_close_path(cr);
  SetRgb(cr, faded(Rgb{248, 246, 238}));
  cairo_fill_preserve(cr);
  SetRgb(cr, faded(kInk), 0.6);
  cairo_set_line_width(cr, std::max(0.6, w * 0.25));
  cairo_stroke(cr);
  SetRgb(cr, faded(kInk), 0.8);
  for (int i = 0; i < 6; ++i) {
    const double y = ground - height * (0.1 + 0.13 * i);
    const double half = w * (1.0 - 0.1 * i) * 0.9;
    cairo_rectangle(cr, x - half + (i % 2) * half * 0.6, y, half * 0.9, std::max(0.8, height * 0.012));
  }
  cairo_fill(cr);
  // The crown: soft drooping clumps hung along the upper trunk, lit from the top left. Their
  // places follow a small generator seeded by the tree's position, so each birch differs but
  // every build draws the same ones.
  std::uint32_t state = std::uint32_t(x * 7919.0) | 1u;
  auto next = [&state] {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return (state % 10000) / 10000.0;
  };
  const Rgb lit = faded(kLeaf), shade = faded(kGreen);
  for (int i = 0; i < 18; ++i) {
    const double along = 0.34 + 0.6 * next();
    const double spread = height * 0.17 * (1.1 - along * 0.6);
    const double cx = x + (next() * 2 - 1) * spread;
    const double cy = ground - height * along;
    const double rr = height * (0.06 + 0.045 * next());
    cairo_pattern_t* leaf = cairo_pattern_create_radial(cx - rr * 0.4, cy - rr * 0.5, rr * 0.1, cx, cy, rr);
    cairo_pattern_add_color_stop_rgba(leaf, 0, lit.r / 255.0, lit.g / 255.0, lit.b / 255.0, 0.9);
    cairo_pattern_add_color_stop_rgba(leaf, 0.75, shade.r / 255.0, shade.g / 255.0, shade.b / 255.0, 0.75);
    cairo_pattern_add_color_stop_rgba(leaf, 1, shade.r / 255.0, shade.g / 255.0, shade.b / 255.0, 0);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1.0, 1.3);  // clumps hang down
    cairo_translate(cr, -cx, -cy);
    cairo_arc(cr, cx, cy, rr, 0, 2 * kPi);
    cairo_set_source(cr, leaf);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_pattern_destroy(leaf);
  }
}

}  // namespace catalogueart
