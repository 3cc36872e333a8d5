/*
 * Draws the frame images for the window, title band, group box, buttons, edits and scroll parts
 * into two cairo contexts: cr for colour and shape for the outline, which may be null. Each
 * routine first branches on k.classic. Classic looks build square bevels from fixed palette names.
 * Other looks draw rounded outlines through FillShape and SoftOutline, with palette names picked
 * by state. Every corner cut switches both contexts to the CLEAR operator, clears the pixels, and
 * then restores OVER before any further drawing.
 */
#include "tools/skinart/art_frames.h"

#include <vector>

namespace skinart {

// ---- window frame and title band ----

void DrawForm(const Look& k, cairo_t* cr, cairo_t* shape, int state, int w, int h) {
  // State 0 gives the inactive names, for example "frame_outer_i". Any other state gives the
  // active ones, for example "frame_outer_a".
  const char* sfx = state ? "_a" : "_i";
  auto name = [sfx](const char* base) { return std::string(base) + sfx; };
  if (shape) FillPixels(shape, 0, 0, w, h, {});
  if (k.classic) {
    FillPixels(cr, 0, 0, w, h, k.C("face"));
    ClassicBevel(cr, k, 0, 0, w, h, false, true);
    return;
  }
  FillPixels(cr, 0, 0, w, h, k.C(name("frame")));
  BevelLine(cr, 0, 0, w, h, k.C(name("frame_outer")), k.C(name("frame_outer")));
  // Inset by 2, so column and row 1 keep the plain frame fill between the outer and inner lines.
  BevelLine(cr, 2, 2, w - 4, h - 4, k.C(name("frame_inner")), k.C(name("frame_inner")));
  // Without a shape context no corner is cut and the colour image keeps square corners.
  if (k.form_radius > 0 && shape) {
    // Cut the bottom corners to a small curve; the outline follows the cut.
    cairo_set_operator(shape, CAIRO_OPERATOR_CLEAR);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    for (const int x : {0, w - 1}) {
      FillPixels(shape, x, h - 1, 1, 1, {});
      FillPixels(cr, x, h - 1, 1, 1, {});
      // Radius 1 removes only the corner pixel. Radius 2 or more also removes the pixel beside it
      // and the one above it.
      if (k.form_radius > 1) {
        const int x2 = x == 0 ? 1 : w - 2;
        FillPixels(shape, x2, h - 1, 1, 1, {});
        FillPixels(shape, x, h - 2, 1, 1, {});
        FillPixels(cr, x2, h - 1, 1, 1, {});
        FillPixels(cr, x, h - 2, 1, 1, {});
      }
    }
    cairo_set_operator(shape, CAIRO_OPERATOR_OVER);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    const Rgb outer = k.C(name("frame_outer"));
    // Puts the outer edge colour on the diagonal pixel next to the cut, so the frame's edge
    // continues around the curve.
    if (k.form_radius > 1) {
      FillPixels(cr, 1, h - 2, 1, 1, outer);
      FillPixels(cr, w - 2, h - 2, 1, 1, outer);
    }
  }
}

// The title band: the skin's title gradient with the frame's edges around it. The section's own
// gradient paints the middle; this frame repeats it under its edges so that both meet exactly.
void DrawTitle(const Look& k, cairo_t* cr, cairo_t* shape, int state, int w, int h) {
  const char* sfx = state ? "_a" : "_i";
  auto name = [sfx](const char* base) { return std::string(base) + sfx; };
  const Gradient& g = k.s.GradientOf(name("title"));
  if (k.classic) {
    if (shape) FillPixels(shape, 0, 0, w, h, {});
    FillPixels(cr, 0, 0, w, h, k.C("face"));
    // Left and right columns carry the gradient's ends; the window frame runs around them.
    FillPixels(cr, 3, 3, w / 2 - 3, h - 4, g.At(0));
    FillPixels(cr, w / 2, 3, w - w / 2 - 3, h - 4, g.At(1));
    const Rgb light = k.C("light"), light2 = k.C("light2");
    FillPixels(cr, 0, 0, w, 1, light2);
    FillPixels(cr, 0, 0, 1, h, light2);
    FillPixels(cr, 1, 1, w - 2, 1, light);
    FillPixels(cr, 1, 1, 1, h - 1, light);
    // Only the top, left and right get bevel lines. The band has no bottom edge because the window
    // frame continues below it.
    FillPixels(cr, w - 1, 0, 1, h, k.C("dark"));
    FillPixels(cr, w - 2, 1, 1, h - 1, k.C("shadow"));
    return;
  }
  const double r = k.title_radius;
  if (shape) {
    cairo_set_source_rgba(shape, 0, 0, 0, 1);
    // The path runs one row past the cell, so its lower part falls outside the image and only the
    // top edge is shaped.
    k.TopPath(shape, 0, 0, w, h + 1, r);
    cairo_fill(shape);
  }
  cairo_save(cr);
  k.TopPath(cr, 0, 0, w, h + 1, r);
  cairo_clip(cr);
  // One colour per pixel row, indexed from 0 to h - 1.
  const std::vector<Rgb> rows = g.EngineRows(h);
  for (int y = 0; y < h; ++y) FillPixels(cr, 0, y, w, 1, rows[std::size_t(y)]);
  // title_shine is a percentage used as the highlight's alpha, for example 40 gives 0.4. With 0 no
  // highlight is drawn.
  const double shine = k.s.Number("title_shine", 0) / 100.0;
  cairo_set_line_width(cr, 1.0);
  if (shine > 0) {
    SetColour(cr, k.C("light"), shine);
    // The path is inset 1.5 pixels so that the one-pixel stroke lands on pixel centres just inside
    // the outer line. The radius shrinks by the same amount, but never below 0.
    k.TopPath(cr, 1.5, 1.5, w - 3, h + 4, std::max(0.0, r - 1.5));
    cairo_stroke(cr);
  }
  SetColour(cr, k.C(name("frame_outer")));
  // Half-pixel offsets put the one-pixel stroke exactly on the outer pixel ring. The height of h +
  // 4 pushes the path's bottom out of the cell, so no line is drawn along the bottom.
  k.TopPath(cr, 0.5, 0.5, w - 1, h + 4, std::max(0.0, r - 0.5));
  cairo_stroke(cr);
  cairo_restore(cr);
  // Drawn after the clip is restored, so it spans the full width except the two edge columns.
  FillPixels(cr, 1, h - 1, w - 2, 1, k.C(name("title_line")));
}

// ---- panels, group box, status bar ----

void DrawGroupBox(const Look& k, cairo_t* cr, cairo_t* shape, int w, int h) {
  if (k.classic) {
    if (shape) FillPixels(shape, 0, 0, w, h, {});
    FillPixels(cr, 0, 0, w, h, k.Card());
    // The light line is offset by one pixel and the shadow line is drawn over it at the origin,
    // leaving light showing inside and along the bottom and right: an etched edge.
    BevelLine(cr, 1, 1, w - 1, h - 1, k.C("light"), k.C("light"));
    BevelLine(cr, 0, 0, w - 1, h - 1, k.C("shadow"), k.C("shadow"));
    return;
  }
  FillShape(k, shape, w, h, k.radius);
  SoftOutline(k, cr, w, h, k.radius, k.C("group_border"), k.C("light"), k.shine);
}

// ---- buttons ----

void DrawButton(const Look& k, cairo_t* cr, cairo_t* shape, int state, int w, int h) {
  if (k.classic) {
    if (shape) FillPixels(shape, 0, 0, w, h, {});
    FillPixels(cr, 0, 0, w, h, k.C("face"));
    const Rgb dark = k.C("dark");
    switch (state) {
      case 0:
        ClassicBevel(cr, k, 0, 0, w, h, false, false);
        break;
      case 1:  // hot or focused: the default-button outline around the bevel
        BevelLine(cr, 0, 0, w, h, dark, dark);
        // Three nested bevels: a dark outer ring, then light over dark, then the ordinary light2
        // and shadow bevel inside.
        BevelLine(cr, 1, 1, w - 2, h - 2, k.C("light"), dark);
        BevelLine(cr, 2, 2, w - 4, h - 4, k.C("light2"), k.C("shadow"));
        break;
      default:  // pressed
        BevelLine(cr, 0, 0, w, h, dark, dark);
        BevelLine(cr, 1, 1, w - 2, h - 2, k.C("shadow"), k.C("shadow"));
        break;
    }
    return;
  }
  // Indexed with min(state, 2), so any state above 2 uses the pressed border.
  static constexpr const char* kBorder[] = {"button_border", "button_border_h", "button_border_d"};
  FillShape(k, shape, w, h, k.radius);
  const bool pressed = state == 2;
  // A pressed button gets a shadow highlight at 60 percent of the usual shine, for example 0.5
  // becomes 0.3.
  SoftOutline(k, cr, w, h, k.radius, k.C(kBorder[std::min(state, 2)]), pressed ? k.C("shadow") : k.C("light"),
              pressed ? k.shine * 0.6 : k.shine);
}

void DrawEdit(const Look& k, cairo_t* cr, cairo_t* shape, int state, int w, int h) {
  if (shape) FillPixels(shape, 0, 0, w, h, {});
  if (k.classic) {
    FillPixels(cr, 0, 0, w, h, k.C("light"));
    BevelLine(cr, 0, 0, w, h, k.C("shadow"), k.C("light"));
    BevelLine(cr, 1, 1, w - 2, h - 2, k.C("dark"), k.C("light2"));
    return;
  }
  // Any non-zero state uses the focused colours ending in "_f".
  const Rgb border = k.C(state ? "edit_border_f" : "edit_border");
  const Rgb inner = k.C(state ? "edit_inner_f" : "edit_inner");
  BevelLine(cr, 0, 0, w, h, border, border);
  BevelLine(cr, 1, 1, w - 2, h - 2, inner, inner);
  if (k.edit_round && shape) {
    // The corner pixels show the parent: a hint of roundness on a two-pixel frame.
    cairo_set_operator(shape, CAIRO_OPERATOR_CLEAR);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    // Clears the four corner pixels in both images, so the parent shows through there.
    for (const auto& [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}}) {
      FillPixels(shape, x, y, 1, 1, {});
      FillPixels(cr, x, y, 1, 1, {});
    }
    cairo_set_operator(shape, CAIRO_OPERATOR_OVER);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    // An even blend of border and inner colour on each pixel diagonally inside a cleared corner
    // softens the step.
    const Rgb soft = Mix(border, inner, 0.5);
    for (const auto& [x, y] : {std::pair{1, 1}, {w - 2, 1}, {1, h - 2}, {w - 2, h - 2}}) FillPixels(cr, x, y, 1, 1, soft);
  }
}

// ---- scroll bars ----

void DrawScrollButton(const Look& k, cairo_t* cr, cairo_t* shape, int state, int w, int h) {
  if (k.classic) {
    if (shape) FillPixels(shape, 0, 0, w, h, {});
    FillPixels(cr, 0, 0, w, h, k.C("face"));
    // Classic pressed scroll buttons are flat, with a shadow line all round. Every other state
    // gets the raised bevel.
    if (state == 2) {
      BevelLine(cr, 0, 0, w, h, k.C("shadow"), k.C("shadow"));
    } else {
      ClassicBevel(cr, k, 0, 0, w, h, false, true);
    }
    return;
  }
  static constexpr const char* kBorder[] = {"button_border", "button_border_h", "button_border_d"};
  FillShape(k, shape, w, h, k.scroll_radius);
  // A pressed scroll button gets no shine at all, unlike DrawButton, which keeps 60 percent.
  SoftOutline(k, cr, w, h, k.scroll_radius, k.C(kBorder[std::min(state, 2)]), k.C("light"),
              state == 2 ? 0.0 : k.shine);
}

void DrawSlider(const Look& k, cairo_t* cr, cairo_t* shape, int state, int w, int h) {
  // The classic path ignores state, so all three slider images come out identical.
  if (k.classic) {
    if (shape) FillPixels(shape, 0, 0, w, h, {});
    FillPixels(cr, 0, 0, w, h, k.C("face"));
    ClassicBevel(cr, k, 0, 0, w, h, false, true);
    return;
  }
  static constexpr const char* kBorder[] = {"slider_border", "slider_border_h", "slider_border_d"};
  FillShape(k, shape, w, h, k.scroll_radius);
  SoftOutline(k, cr, w, h, k.scroll_radius, k.C(kBorder[std::min(state, 2)]), k.C("light"), k.shine);
}

// Three short grip lines across a thumb; `vertical_thumb` lays them horizontally.

}  // namespace skinart
