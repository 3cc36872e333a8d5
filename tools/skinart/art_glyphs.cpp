/*
 * Draws the skin's small pictures, one state image per call: scroll arrows, slider and size grips,
 * and caption buttons with their symbols. Each drawer reads colours through Look::C and branches
 * on Look::classic between whole-pixel runs placed with FillPixels and anti-aliased cairo paths.
 * The state index picks the palette entry: 0 the plain one, 1 the _h entry, and for arrows any
 * other value the _d entry. In the classic style the pressed state 2 moves the glyph one pixel
 * right and down. DrawCaptionButton paints its box first and then hands the symbol to DrawSymbol,
 * which serves both styles.
 */
#include "tools/skinart/art_glyphs.h"

#include <numbers>
#include <string>

namespace skinart {
namespace {

constexpr double kPi = std::numbers::pi;

// A classic pixel triangle 7 wide and 4 deep pointing in `dir`, its box at (x, y).
void PixelTriangle(cairo_t* cr, Direction dir, int x, int y, Rgb c) {
  // Row i is 7 - 2i pixels long and starts i pixels further in, giving rows of 7, 5, 3 and 1 that
  // share a centre; kUp and kLeft count rows from the far side (3 - i) so the one-pixel tip points
  // their way.
  for (int i = 0; i < 4; ++i) {
    const int len = 7 - 2 * i;
    switch (dir) {
      case Direction::kDown: FillPixels(cr, x + i, y + i, len, 1, c); break;
      case Direction::kUp: FillPixels(cr, x + i, y + 3 - i, len, 1, c); break;
      case Direction::kRight: FillPixels(cr, x + i, y + i, 1, len, c); break;
      case Direction::kLeft: FillPixels(cr, x + 3 - i, y + i, 1, len, c); break;
    }
  }
}

// A smooth arrow centred at (cx, cy), drawn pointing down and turned to `dir`.
void SmoothArrow(const Look& k, cairo_t* cr, Direction dir, double cx, double cy, double size, Rgb c) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // The shape is built pointing down, so down needs no turn; cairo's y axis runs downward, so +π/2
  // carries the tip to the left, π to the top, and the remaining case, -π/2, to the right.
  const double angle = dir == Direction::kDown ? 0 : dir == Direction::kLeft ? kPi / 2
                     : dir == Direction::kUp   ? kPi : -kPi / 2;
  cairo_rotate(cr, angle);
  SetColour(cr, c);
  const double half = size / 2;
  // With size 8, half is 4: the chevron runs from (-4, -2) through the tip (0, 2) to (4, -2),
  // stroked with round caps and joins.
  if (k.chevrons) {
    cairo_set_line_width(cr, 1.7);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(cr, -half, -half / 2);
    cairo_line_to(cr, 0, half / 2);
    cairo_line_to(cr, half, -half / 2);
    cairo_stroke(cr);
  } else {
    cairo_move_to(cr, -half, -half / 2);
    cairo_line_to(cr, half, -half / 2);
    // The filled triangle's tip lies half a unit below the chevron's, at (0, 2.5) for size 8.
    cairo_line_to(cr, 0, half / 2 + 0.5);
    cairo_close_path(cr);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

}  // namespace

void DrawArrowGlyph(const Look& k, cairo_t* cr, int state, Direction dir, int w, int h, std::string_view colours) {
  const std::string base(colours);
  // Any state other than 0 or 1 reads the pressed entry NAME_d.
  const Rgb c = k.C(state == 0 ? base : state == 1 ? base + "_h" : base + "_d");
  if (k.classic) {
    const bool vertical = dir == Direction::kUp || dir == Direction::kDown;
    const int bw = vertical ? 7 : 4, bh = vertical ? 4 : 7;
    const int shift = state == 2 ? 1 : 0;
    // Centres the 7x4 or 4x7 box, the +1 rounding an odd vertical remainder down the cell: a down
    // arrow in a 16x15 cell lands at x = (16 - 7) / 2 = 4, y = (15 - 4 + 1) / 2 = 6, and the
    // pressed state adds 1 to both.
    PixelTriangle(cr, dir, (w - bw) / 2 + shift, (h - bh + 1) / 2 + shift, c);
    return;
  }
  // Soft arrows are always 8 units across, centred on the exact middle of the cell, which is
  // fractional for odd sizes.
  SmoothArrow(k, cr, dir, w / 2.0, h / 2.0, 8, c);
}

void DrawSliderGrip(const Look& k, cairo_t* cr, int state, bool vertical_thumb, int w, int h) {
  // Any non-zero state uses the hot dark colour.
  const Rgb dark = k.C(state ? "grip_dark_h" : "grip_dark");
  const Rgb light = k.C("light");
  for (int i = 0; i < 3; ++i) {
    // Dark lines at offsets 1, 3 and 5, each followed by a light line at 70% opacity, inset one
    // pixel from both edges across the thumb.
    const int o = 1 + 2 * i;
    if (vertical_thumb) {
      FillPixels(cr, 1, o, w - 2, 1, dark);
      FillPixels(cr, 1, o + 1, w - 2, 1, light, 0.7);
    } else {
      FillPixels(cr, o, 1, 1, h - 2, dark);
      FillPixels(cr, o + 1, 1, 1, h - 2, light, 0.7);
    }
  }
}

void DrawSizeGrip(const Look& k, cairo_t* cr, int w, int h) {
  const Rgb light = k.C("light"), dark = k.C("grip_dark");
  if (k.classic) {
    // Three ridges along the anti-diagonal: one light line and two dark ones each.
    const int corner = (w - 1) + (h - 1);
    // corner is x + y of the bottom-right pixel, and each line is the set of pixels with x + y =
    // t: ridge 0 covers t = corner-2 to corner-4, ridge 1 corner-6 to corner-8, ridge 2 corner-10
    // to corner-12, the line farthest from the corner light and the other two in shadow.
    for (int ridge = 0; ridge < 3; ++ridge) {
      for (int line = 0; line < 3; ++line) {
        const int t = corner - 2 - 4 * ridge - line;
        for (int x = 0; x < w; ++x) {
          const int y = t - x;
          // The diagonal leaves the cell at both ends, so its pixels are clipped to 0 <= y < h.
          if (y >= 0 && y < h) FillPixels(cr, x, y, 1, 1, line == 2 ? light : k.C("shadow"));
        }
      }
    }
    return;
  }
  // Six dots in a triangle, each with a light dot below it.
  for (int i = 0; i < 3; ++i) {
    // i steps left and j steps up by 4 pixels, and i + j < 3 yields 3 + 2 + 1 dots with the corner
    // one at (w-3, h-3).
    for (int j = 0; i + j < 3; ++j) {
      const int x = w - 3 - 4 * i, y = h - 3 - 4 * j;
      // The light square goes down first and the dark one, one pixel up and left, covers one of
      // its four pixels, leaving a light L at the bottom-right.
      FillPixels(cr, x, y, 2, 2, light);
      FillPixels(cr, x - 1, y - 1, 2, 2, dark);
    }
  }
}

// ---- caption buttons ----

namespace {

// The classic branch truncates the centre to whole pixels and lays fixed runs around it; the soft
// branch strokes and fills paths at the fractional centre. The classic close sign, for one, is two
// 2-pixel-wide diagonals over the seven rows y-3 to y+3.
void DrawSymbol(const Look& k, cairo_t* cr, CaptionSymbol symbol, double cx, double cy, Rgb c) {
  SetColour(cr, c);
  if (k.classic) {
    const int x = int(cx), y = int(cy);
    switch (symbol) {
      case CaptionSymbol::kClose:
        for (int i = 0; i < 7; ++i) {
          FillPixels(cr, x - 4 + i, y - 3 + i, 2, 1, c);
          FillPixels(cr, x + 2 - i, y - 3 + i, 2, 1, c);
        }
        break;
      case CaptionSymbol::kMaximise:
        FillPixels(cr, x - 4, y - 4, 9, 2, c);
        FillPixels(cr, x - 4, y - 4, 1, 8, c);
        FillPixels(cr, x + 4, y - 4, 1, 8, c);
        FillPixels(cr, x - 4, y + 3, 9, 1, c);
        break;
      case CaptionSymbol::kMinimise:
        FillPixels(cr, x - 3, y + 2, 6, 2, c);
        break;
      case CaptionSymbol::kRestore:
        FillPixels(cr, x - 2, y - 4, 6, 2, c);
        FillPixels(cr, x + 3, y - 4, 1, 5, c);
        FillPixels(cr, x + 1, y, 2, 1, c);
        FillPixels(cr, x - 4, y - 1, 6, 2, c);
        FillPixels(cr, x - 4, y - 1, 1, 5, c);
        FillPixels(cr, x + 1, y - 1, 1, 5, c);
        FillPixels(cr, x - 4, y + 3, 6, 1, c);
        FillPixels(cr, x - 2, y - 4, 1, 3, c);
        break;
      case CaptionSymbol::kHelp:
        FillPixels(cr, x - 2, y - 4, 4, 1, c);
        FillPixels(cr, x - 3, y - 3, 2, 1, c);
        FillPixels(cr, x + 1, y - 3, 2, 2, c);
        FillPixels(cr, x, y - 1, 2, 1, c);
        FillPixels(cr, x - 1, y, 2, 1, c);
        FillPixels(cr, x - 1, y + 2, 2, 2, c);
        break;
    }
    return;
  }
  // The half-unit offsets in the rectangles below put one-unit strokes on pixel centres when the
  // centre is a whole number.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
  switch (symbol) {
    case CaptionSymbol::kClose:
      cairo_set_line_width(cr, 1.8);
      cairo_move_to(cr, cx - 3.5, cy - 3.5);
      cairo_line_to(cr, cx + 3.5, cy + 3.5);
      cairo_move_to(cr, cx + 3.5, cy - 3.5);
      cairo_line_to(cr, cx - 3.5, cy + 3.5);
      cairo_stroke(cr);
      break;
    case CaptionSymbol::kMaximise:
      cairo_set_line_width(cr, 1.0);
      // The box is outlined and then a two-unit bar is filled along its top edge.
      cairo_rectangle(cr, cx - 4.5, cy - 3.5, 9, 8);
      cairo_stroke(cr);
      cairo_rectangle(cr, cx - 4.5, cy - 4, 9, 2);
      cairo_fill(cr);
      break;
    case CaptionSymbol::kMinimise:
      cairo_rectangle(cr, cx - 4, cy + 2, 8, 2);
      cairo_fill(cr);
      break;
    case CaptionSymbol::kRestore:
      cairo_set_line_width(cr, 1.0);
      cairo_rectangle(cr, cx - 1.5, cy - 4.5, 6, 5);
      cairo_stroke(cr);
      cairo_rectangle(cr, cx - 4.5, cy - 1.5, 6, 6);
      cairo_stroke(cr);
      cairo_rectangle(cr, cx - 4.5, cy - 2, 6, 1.5);
      cairo_fill(cr);
      break;
    case CaptionSymbol::kHelp:
      cairo_set_line_width(cr, 1.7);
      // The question mark's hook is an arc that runs on in a line down to the stem; the dot is a
      // separate filled circle.
      cairo_arc(cr, cx, cy - 1.5, 2.6, -kPi * 0.95, kPi * 0.35);
      cairo_line_to(cr, cx, cy + 1.5);
      cairo_stroke(cr);
      cairo_arc(cr, cx, cy + 3.8, 1.1, 0, 2 * kPi);
      cairo_fill(cr);
      break;
  }
}

}  // namespace

void DrawCaptionButton(const Look& k, cairo_t* cr, int state, CaptionSymbol symbol, int w, int h) {
  const bool close = symbol == CaptionSymbol::kClose;
  // Classic: face fill, then a raised bevel or, when pressed, a sunken pair of bevel lines, with
  // the symbol moved one pixel when pressed.
  if (k.classic) {
    FillPixels(cr, 0, 0, w, h, k.C("face"));
    const bool pressed = state == 2;
    if (pressed) {
      BevelLine(cr, 0, 0, w, h, k.C("dark"), k.C("light"));
      BevelLine(cr, 1, 1, w - 2, h - 2, k.C("shadow"), k.C("light2"));
    } else {
      ClassicBevel(cr, k, 0, 0, w, h, false, false);
    }
    const int shift = pressed ? 1 : 0;
    DrawSymbol(k, cr, symbol, w / 2 + shift, h / 2 + shift, k.C("cap_symbol"));
    return;
  }
  // Soft corner radius from the skin's caption_button_radius, 3 when absent.
  const double r = k.s.Number("caption_button_radius", 3);
  // Flat caption buttons draw no box in the normal state, only the symbol.
  const bool boxed = state > 0 || !k.flat_caption_buttons;
  if (boxed) {
    static constexpr const char* kFill[] = {"cap_n", "cap_h", "cap_d"};
    static constexpr const char* kCloseFill[] = {"cap_close_n", "cap_close_h", "cap_close_d"};
    // The close button takes its own gradient only when the skin defines the cap_close_ entry for
    // this state; state indexes these three-entry tables directly.
    const char* fill = close && k.s.FindGradient(kCloseFill[state]) ? kCloseFill[state] : kFill[state];
    // Inset by half a pixel so the one-pixel border stroke covers whole pixels.
    k.Path(cr, 0.5, 0.5, w - 1, h - 1, r);
    SetGradientSource(cr, k.s.GradientOf(fill), 0, 0, 0, h);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.0);
    // palette.count serves as a presence test; without cap_close_border the close button keeps the
    // common border.
    const bool close_border = close && state > 0 && k.s.palette.count("cap_close_border");
    SetColour(cr, k.C(close_border ? "cap_close_border" : "cap_border"), 0.9);
    cairo_stroke(cr);
    // The inner highlight sits one pixel inside the border with a radius one smaller, and is left
    // out when pressed.
    if (k.shine > 0 && state != 2) {
      SetColour(cr, k.C("light"), k.shine * 0.8);
      k.Path(cr, 1.5, 1.5, w - 3, h - 3, std::max(0.0, r - 1));
      cairo_stroke(cr);
    }
  }
  // The hot symbol colour serves every non-zero state; the close button uses its own colour only
  // when the palette has it.
  std::string colour = state == 0 ? "cap_symbol" : "cap_symbol_h";
  if (close && state > 0 && k.s.palette.count("cap_close_symbol")) colour = "cap_close_symbol";
  DrawSymbol(k, cr, symbol, w / 2.0, h / 2.0, k.C(colour));
}

}  // namespace skinart
