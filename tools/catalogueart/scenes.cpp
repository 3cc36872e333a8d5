/*
 * Paints the banner and the background picture with cairo. Each one is built back to front on a
 * CairoCanvas and returned as a surface, so the order of calls is the depth order. The sky and the
 * sun's glow come first, then the hill bands from farthest to nearest, with a distant museum set
 * on the crest of a middle band, then the birches. Last come the overlays: the veil, emblem,
 * titles and ornament on the banner, and the river, glints and vignette on the background. The
 * shared hill, sky and birch helpers come from landscape, and the medallion from icon drawing.
 */
#include "tools/catalogueart/scenes.h"

#include <array>
#include <cmath>
#include <numbers>

#include "tools/catalogueart/icon_drawing.h"
#include "tools/catalogueart/landscape.h"
#include "tools/skinart/art_primitives.h"

namespace catalogueart {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr const char* kTitle = "Музеи образовательных организаций";
constexpr const char* kSubtitle = "Каталог школьных музеев, музейных уголков и галерей края";

// A text run at (x, baseline) in `face`, with a soft light halo behind it so that it reads on
// the landscape.
void Title(cairo_t* cr, const char* text, const char* face, cairo_font_slant_t slant, cairo_font_weight_t weight,
           double size, double x, double baseline, Rgb colour) {
  // cairo_text_path leaves the letters' outline as the current path. Each step below uses a
  // _preserve call, so the same outline serves the halo, the shadow and the final fill.
  cairo_select_font_face(cr, face, slant, weight);
  cairo_set_font_size(cr, size);
  cairo_move_to(cr, x, baseline);
  cairo_text_path(cr, text);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // Two paper strokes, the first wider than the second; at size 36 they are 7.92 and 4.32 px. The
  // 0.22 alpha builds up twice near the letters, so the halo is densest close to them.
  for (double width : {size * 0.22, size * 0.12}) {
    SetRgb(cr, kPaper, 0.22);
    cairo_set_line_width(cr, width);
    cairo_stroke_preserve(cr);
  }
  // A faint shadow away from the light, then the letters.
  cairo_save(cr);
  cairo_translate(cr, size * 0.03, size * 0.04);
  SetRgb(cr, kInk, 0.18);
  cairo_fill_preserve(cr);
  cairo_restore(cr);
  SetRgb(cr, colour);
  // The plain fill consumes the path, so the next caller starts with an empty path.
  cairo_fill(cr);
}

// A band of folk ornament: a row of diamonds between two rules.
void OrnamentBand(cairo_t* cr, double y, double height, double width) {
  // A red strip with a lighter rule one row below its top and a darker rule on its last row.
  skinart::FillPixels(cr, 0, y, width, height, kRed);
  skinart::FillPixels(cr, 0, y + 1, width, 1, Lighter(kRed, 0.3));
  skinart::FillPixels(cr, 0, y + height - 1, width, 1, Darker(kRed, 0.35));
  // For the banner's height of 8, mid is y + 4 and half is 2.5, so each diamond is 5 px across and
  // they repeat every 8 px.
  const double mid = y + height / 2, half = height / 2 - 1.5;
  SetRgb(cr, kGold);
  // Starting at x = 0 cuts the first diamond at the left edge. Running to width + 2 * half ensures
  // a diamond also covers the right edge.
  for (double x = 0; x < width + 2 * half; x += 2 * half + 3) {
    cairo_move_to(cr, x, mid - half);
    cairo_line_to(cr, x + half, mid);
    cairo_line_to(cr, x, mid + half);
    cairo_line_to(cr, x - half, mid);
    cairo_close_path(cr);
  }
  cairo_fill(cr);
  SetRgb(cr, kPaper);
  // This uses the same step as the diamonds, so every paper dot lands on a diamond's centre.
  for (double x = 0; x < width + 2 * half; x += 2 * half + 3) {
    cairo_rectangle(cr, x - 0.75, mid - 0.75, 1.5, 1.5);
  }
  cairo_fill(cr);
}

// The medallion with the museum front, `size` pixels across with its top-left corner at (x, y).
void Emblem(cairo_t* cr, double x, double y, double size) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  // Scaling from kIconUnits to `size` pixels lets the medallion and museum front draw in their own
  // unit grid; the restore undoes the scaling.
  cairo_scale(cr, size / kIconUnits, size / kIconUnits);
  const Pen pen{cr, kLineWeight};
  DrawMedallion(pen);
  DrawMuseumFront(pen, false);
  cairo_restore(cr);
}

// A small classical museum on a hill, seen from afar in faded tones.
void DistantMuseum(cairo_t* cr, double x, double ground, double scale, double fade) {
  // Each colour is mixed with paper by `fade`, the same way DrawBirch fades its colours.
  auto faded = [&](Rgb c) { return skinart::Mix(c, kPaper, fade); };
  cairo_save(cr);
  // The origin is the ground point under the building's centre, and negative y is up. At scale
  // 0.62 the roof peak stands about 27 px above the ground.
  cairo_translate(cr, x, ground);
  cairo_scale(cr, scale, scale);
  const Rgb marble = faded(Rgb{236, 228, 210}), shade = faded(Rgb{196, 184, 160});
  skinart::FillPixels(cr, -30, -4, 60, 4, marble);
  skinart::FillPixels(cr, -27, -26, 54, 22, shade);
  // Six columns 9.4 units apart, from -25 to 26, all within the -27..27 wall behind them.
  for (int i = 0; i < 6; ++i) skinart::FillPixels(cr, -25 + i * 9.4, -24, 4, 20, marble);
  skinart::FillPixels(cr, -29, -30, 58, 4, marble);
  // The roof spans ±31 units, a little wider than the ±29 beam beneath it.
  cairo_move_to(cr, -31, -30);
  cairo_line_to(cr, 0, -44);
  cairo_line_to(cr, 31, -30);
  cairo_close_path(cr);
  SetRgb(cr, faded(kRed));
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace

base::Surface32 DrawBanner() {
  skinart::CairoCanvas canvas(kBannerWidth, kBannerHeight);
  cairo_t* cr = canvas.cr();
  const double w = kBannerWidth;
  // The sky stops at y = 92. The last eight rows are left for the ornament band drawn at 92 with
  // height 8, which ends at kBannerHeight.
  FillSky(cr, 0, 0, w, 92, Lighter(kSky, 0.35), Lighter(kCream, 0.2));
  // A low sun behind the right-hand hills, warming the sky.
  cairo_pattern_t* glow = cairo_pattern_create_radial(1010, 70, 5, 1010, 70, 260);
  cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.97, 0.86, 0.9);
  cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.97, 0.86, 0);
  cairo_rectangle(cr, 0, 0, w, 92);
  cairo_set_source(cr, glow);
  cairo_fill(cr);
  cairo_pattern_destroy(glow);
  // Hills in three layers, farthest and palest first.
  FillHills(cr, 0, w, 62, 9, 92, skinart::Mix(kSky, kPaper, 0.45), 3, true);
  FillHills(cr, 0, w, 72, 7, 92, skinart::Mix(kGreen, kSky, 0.45), 5, true);
  // HillCrest takes the same crest, swell and seed as the band above (72, 7, 5), so the museum
  // stands on that band; the extra 3 px sinks its base into the hill. Drawing it before the
  // nearest band lets that band cover its foot.
  DistantMuseum(cr, 1010, HillCrest(1010, 72, 7, 5) + 3, 0.62, 0.35);
  FillHills(cr, 0, w, 81, 5, 92, skinart::Mix(kLeaf, kGreen, 0.3), 8, false);
  for (auto [x, h] : {std::pair{1150.0, 60.0}, std::pair{1178.0, 72.0}, std::pair{1205.0, 55.0},
                      std::pair{772.0, 46.0}, std::pair{796.0, 56.0}})
    DrawBirch(cr, x, 90, h, 0.1);
  // A veil of paper behind the title keeps the letters calm over the hills.
  cairo_pattern_t* veil = cairo_pattern_create_linear(0, 0, 760, 0);
  cairo_pattern_add_color_stop_rgba(veil, 0, kPaper.r / 255.0, kPaper.g / 255.0, kPaper.b / 255.0, 0.75);
  cairo_pattern_add_color_stop_rgba(veil, 0.75, kPaper.r / 255.0, kPaper.g / 255.0, kPaper.b / 255.0, 0.45);
  cairo_pattern_add_color_stop_rgba(veil, 1, kPaper.r / 255.0, kPaper.g / 255.0, kPaper.b / 255.0, 0);
  cairo_rectangle(cr, 0, 0, 760, 92);
  cairo_set_source(cr, veil);
  cairo_fill(cr);
  cairo_pattern_destroy(veil);
  // The 84 px emblem at y = 4 ends at 88, above the ornament band.
  Emblem(cr, 14, 4, 84);
  // The title starts at x 112 and the subtitle at x 114, clear of the emblem's right edge at 98.
  Title(cr, kTitle, "Liberation Serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD, 36, 112, 46, kInk);
  Title(cr, kSubtitle, "Liberation Serif", CAIRO_FONT_SLANT_ITALIC, CAIRO_FONT_WEIGHT_NORMAL, 19, 114, 75,
        Darker(kRim, 0.25));
  // The ornament is drawn last, so it lies over the sky's lower edge and the hill feet.
  OrnamentBand(cr, 92, 8, w);
  return canvas.ToSurface();
}

base::Surface32 DrawBackground() {
  skinart::CairoCanvas canvas(kBackgroundWidth, kBackgroundHeight);
  cairo_t* cr = canvas.cr();
  const double w = kBackgroundWidth, h = kBackgroundHeight;
  constexpr double kFade = 0.55;
  auto faded = [](Rgb c) { return skinart::Mix(c, kPaper, kFade); };
  // The far band's crest is at most 40 from 520, so it dips no lower than 560. The sky therefore
  // reaches at least as low as any gap the hills could leave.
  FillSky(cr, 0, 0, w, 560, skinart::Mix(kSky, kPaper, 0.45), Lighter(kCream, 0.4));
  cairo_pattern_t* glow = cairo_pattern_create_radial(930, 300, 10, 930, 300, 520);
  cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.98, 0.9, 0.8);
  cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.98, 0.9, 0);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_set_source(cr, glow);
  cairo_fill(cr);
  cairo_pattern_destroy(glow);
  // A few slow clouds, soft at every edge.
  for (auto [x, y, k] : {std::array{560.0, 150.0, 1.0}, std::array{1080.0, 110.0, 0.8}, std::array{300.0, 90.0, 0.7}}) {
    for (auto [dx, dy, r] : {std::array{0.0, 0.0, 38.0}, std::array{45.0, -14.0, 46.0}, std::array{95.0, 0.0, 36.0},
                             std::array{40.0, 14.0, 40.0}, std::array{130.0, 8.0, 26.0}, std::array{-30.0, 8.0, 24.0}}) {
      const double cx = x + dx * k, cy = y + dy * k, rr = r * k * 1.25;
      // The bright centre is moved up and to the left, matching the light from the top left used
      // elsewhere.
      cairo_pattern_t* puff = cairo_pattern_create_radial(cx - rr * 0.2, cy - rr * 0.3, 0, cx, cy, rr);
      cairo_pattern_add_color_stop_rgba(puff, 0, 1, 1, 1, 0.5);
      cairo_pattern_add_color_stop_rgba(puff, 0.6, 1, 1, 1, 0.3);
      cairo_pattern_add_color_stop_rgba(puff, 1, 1, 1, 1, 0);
      cairo_save(cr);
      cairo_translate(cr, cx, cy);
      // The scale is applied around the puff's centre, flattening each circle to 60% of its height
      // without moving it.
      cairo_scale(cr, 1.0, 0.6);
      cairo_translate(cr, -cx, -cy);
      cairo_arc(cr, cx, cy, rr, 0, 2 * kPi);
      cairo_set_source(cr, puff);
      cairo_fill(cr);
      cairo_restore(cr);
      cairo_pattern_destroy(puff);
    }
  }
  FillHills(cr, 0, w, 520, 40, h, faded(skinart::Mix(kSky, kGreen, 0.35)), 2, true);
  FillHills(cr, 0, w, 600, 30, h, faded(skinart::Mix(kGreen, kSky, 0.25)), 6, true);
  // As on the banner, the museum sits on the middle band's crest, using that band's arguments
  // (600, 30, 6), and sinks 8 px at scale 2.
  DistantMuseum(cr, 900, HillCrest(900, 600, 30, 6) + 8, 2.0, 0.5);
  FillHills(cr, 0, w, 690, 22, h, faded(kLeaf), 9, false);
  // The river winding from the hills to the viewer, widening as it comes.
  const double source = HillCrest(628, 690, 22, 9) + 3;
  cairo_move_to(cr, 620, source);
  cairo_curve_to(cr, 700, source + 22, 640, 730, 740, 770);
  cairo_curve_to(cr, 860, 815, 820, 860, 900, 900);
  cairo_line_to(cr, 1120, 900);
  cairo_curve_to(cr, 1000, 860, 1030, 800, 880, 760);
  cairo_curve_to(cr, 760, 728, 790, source + 20, 636, source);
  cairo_close_path(cr);
  // The water is lighter in the distance at y = 660 and full sky colour at the bottom edge.
  cairo_pattern_t* water = cairo_pattern_create_linear(0, 660, 0, 900);
  const Rgb far = faded(Lighter(kSky, 0.4)), near = faded(kSky);
  cairo_pattern_add_color_stop_rgb(water, 0, far.r / 255.0, far.g / 255.0, far.b / 255.0);
  cairo_pattern_add_color_stop_rgb(water, 1, near.r / 255.0, near.g / 255.0, near.b / 255.0);
  cairo_set_source(cr, water);
  cairo_fill(cr);
  cairo_pattern_destroy(water);
  // Light on the water.
  for (auto [x, y, len] : {std::array{760.0, 780.0, 60.0}, std::array{900.0, 850.0, 80.0}, std::array{690.0, 720.0, 30.0}}) {
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + len, y + len * 0.08);
  }
  cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  for (auto [x, hgt] : {std::pair{1130.0, 260.0}, std::pair{1195.0, 300.0}, std::pair{1240.0, 220.0},
                        std::pair{470.0, 170.0}, std::pair{515.0, 200.0}})
    DrawBirch(cr, x, 850, hgt, kFade - 0.1);
  // A soft paper vignette keeps the edges quiet.
  cairo_pattern_t* vignette = cairo_pattern_create_radial(w * 0.62, h * 0.45, 200, w * 0.62, h * 0.45, 900);
  cairo_pattern_add_color_stop_rgba(vignette, 0, 1, 1, 1, 0);
  cairo_pattern_add_color_stop_rgba(vignette, 1, kParchment.r / 255.0, kParchment.g / 255.0, kParchment.b / 255.0, 0.35);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_set_source(cr, vignette);
  cairo_fill(cr);
  cairo_pattern_destroy(vignette);
  return canvas.ToSurface();
}

}  // namespace catalogueart
