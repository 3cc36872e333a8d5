#pragma once
// The drawing choices of one skin, read once from its [STYLE], and the outline helpers every
// frame and glyph drawer shares.
#include <cairo.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "tools/skinart/art_primitives.h"
#include "tools/skinart/skin_source.h"

namespace skinart {

struct Look {
  const SkinSource& s;
  bool classic;        // hard two-pixel bevels (late-1990s desktop) instead of soft outlines
  int radius;          // corner radius of buttons and group boxes
  int scroll_radius;   // corner radius of scroll buttons and thumbs
  int title_radius;    // rounded top corners of the window
  int form_radius;     // rounded bottom corners of the window (at most the frame width)
  double shine;        // strength of the inner highlight line of soft frames, 0..1
  bool chevrons;       // arrows drawn as open chevrons instead of filled triangles
  bool flat_scroll_buttons;  // scroll buttons show their frame only when hot or pressed
  bool flat_caption_buttons;  // caption buttons show their box only when hot or pressed
  bool slider_grip;    // grip lines on scroll thumbs
  bool edit_round;     // edit frames with cut corner pixels
  bool chamfer;        // corners cut at 45 degrees instead of rounded
  int cap_w, cap_h;    // caption button size

  explicit Look(const SkinSource& src)
      : s(src),
        classic(src.Word("bevel", "soft") == "classic"),
        radius(src.Number("radius", 3)),
        scroll_radius(src.Number("scroll_radius", std::min(3, src.Number("radius", 3)))),
        title_radius(src.Number("title_radius", 0)),
        form_radius(std::min(src.Number("form_radius", 0), 2)),
        shine(src.Number("shine", 50) / 100.0),
        chevrons(src.Word("arrows", "triangle") == "chevron"),
        flat_scroll_buttons(src.Word("scroll_buttons", "framed") == "flat"),
        flat_caption_buttons(src.Word("caption_buttons", "framed") == "flat"),
        slider_grip(src.Number("slider_grip", 0) != 0),
        edit_round(src.Number("edit_round", 0) != 0),
        chamfer(src.Word("corners", "round") == "chamfer"),
        cap_w(src.Number("caption_button_width", 18)),
        cap_h(src.Number("caption_button_height", 16)) {}

  Rgb C(std::string_view name) const { return s.Colour(name); }
  // The face of the sections the catalogue's fixed dark texts sit on: a dark skin gives them a
  // light "card" colour of their own, the others share the face.
  Rgb Card() const { return s.palette.contains("card") ? s.Colour("card") : s.Colour("face"); }

  // The outline of a soft element: rounded or chamfered.
  void Path(cairo_t* cr, double x, double y, double w, double h, double r) const {
    if (chamfer) ChamferRectPath(cr, x, y, w, h, r);
    else RoundedRectPath(cr, x, y, w, h, r);
  }
  void TopPath(cairo_t* cr, double x, double y, double w, double h, double r) const {
    if (chamfer) ChamferTopRectPath(cr, x, y, w, h, r);
    else RoundedTopRectPath(cr, x, y, w, h, r);
  }
};


// The element's outline into `shape` (what lies outside becomes transparent).
void FillShape(const Look& k, cairo_t* shape, double w, double h, double radius);
// A soft outline: a one-pixel border along the outline and a light line inside it.
void SoftOutline(const Look& k, cairo_t* cr, int w, int h, double radius, Rgb border, Rgb inner, double inner_alpha);
// The classic raised (or, pressed, sunken) two-line bevel.
void ClassicBevel(cairo_t* cr, const Look& k, int x, int y, int w, int h, bool sunken, bool window_style);

}  // namespace skinart
