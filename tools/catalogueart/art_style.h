#pragma once
// The one look of the catalogue's artwork: its palette, its line weight and its light, which
// falls from the top left. Every picture of the set draws through these helpers so that the
// banner, the background, the type icons and the application icon sit well beside each other.
#include <cairo.h>

#include "tools/skinart/colour.h"

namespace catalogueart {

using skinart::Rgb;

// Palette: warm paper and wood, a muted red, green, blue and gold, and one ink for outlines.
inline constexpr Rgb kInk{64, 44, 32};
inline constexpr Rgb kPaper{252, 248, 238};
inline constexpr Rgb kCream{246, 236, 212};
inline constexpr Rgb kParchment{232, 214, 178};
inline constexpr Rgb kRim{156, 108, 60};
inline constexpr Rgb kGold{218, 170, 64};
inline constexpr Rgb kRed{182, 56, 46};
inline constexpr Rgb kGreen{84, 130, 64};
inline constexpr Rgb kLeaf{128, 172, 84};
inline constexpr Rgb kSky{132, 172, 208};
inline constexpr Rgb kBlue{58, 92, 136};
inline constexpr Rgb kWood{158, 104, 58};
inline constexpr Rgb kWoodLight{206, 156, 98};
inline constexpr Rgb kStone{176, 178, 176};
inline constexpr Rgb kFur{130, 84, 48};

// Outline width in icon units (an icon is 91 units across).
inline constexpr double kLineWeight = 2.0;

// A pen over a cairo context: `line` is the outline width in the context's current units, so a
// picture drawn small can keep its outlines legible.
struct Pen {
  cairo_t* cr;
  double line = kLineWeight;
};

// Fills the current path (kept) lit from the top left: `base` lightened towards the top-left
// corner of the box (x0, y0)-(x1, y1) and darkened towards its bottom-right corner.
void FillLit(const Pen& pen, Rgb base, double x0, double y0, double x1, double y1);
// Strokes the current path (cleared) in ink at the pen's line width with round joins and caps.
void Ink(const Pen& pen, double weight = 1.0);
// FillLit over the path's own extents, then Ink.
void Shape(const Pen& pen, Rgb base);
// A soft contact shadow of the current path (kept), offset down and to the right, away from the
// light.
void DropShadow(const Pen& pen, double offset, double alpha);
// A soft elliptic shadow on the ground, centred at (cx, cy).
void GroundShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha);

void SetRgb(cairo_t* cr, Rgb c, double alpha = 1.0);
Rgb Lighter(Rgb c, double t);
Rgb Darker(Rgb c, double t);

}  // namespace catalogueart
