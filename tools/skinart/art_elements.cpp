#include "tools/skinart/art_elements.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/skinart/skin_metrics.h"

namespace skinart {
namespace {

constexpr double kPi = std::numbers::pi;

// The style choices of a skin, read once.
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

ElementArt Frame(std::string name, int images, int w, int h, int wl, int wt, int wr, int wb, bool masked, Rgb matte,
                 int draw_mode = 1) {
  ElementArt e;
  e.name = std::move(name);
  e.layout.syntax = ImageSyntax::kFrame;
  e.layout.image_count = images;
  e.layout.mask_type = masked ? 1 : 0;
  e.layout.draw_mode = draw_mode;
  e.layout.wl = wl, e.layout.wt = wt, e.layout.wr = wr, e.layout.wb = wb;
  e.cell_width = w, e.cell_height = h;
  e.flatten = {Keying::kFrame, masked, matte};
  e.antialias = masked;
  return e;
}

ElementArt Glyph(std::string name, int images, int w, int h, bool antialias) {
  ElementArt e;
  e.name = std::move(name);
  e.layout.syntax = ImageSyntax::kGlyph;
  e.layout.image_count = images;
  e.layout.mask_type = 1;
  e.cell_width = w, e.cell_height = h;
  e.flatten = {Keying::kGlyph, true, {}};
  e.antialias = antialias;
  return e;
}

ElementArt Texture(std::string name, int w, int h, Rgb matte) {
  ElementArt e;
  e.name = std::move(name);
  e.layout.syntax = ImageSyntax::kTexture;
  e.layout.image_count = 1;
  e.layout.draw_mode = 0;  // tiled
  e.cell_width = w, e.cell_height = h;
  e.flatten = {Keying::kOpaque, false, matte};
  return e;
}

void FillShape(const Look& k, cairo_t* shape, double w, double h, double radius) {
  if (!shape) return;
  cairo_set_source_rgba(shape, 0, 0, 0, 1);
  k.Path(shape, 0, 0, w, h, radius);
  cairo_fill(shape);
}

// A soft outline: a one-pixel border along a rounded rectangle and an inner light line.
void SoftOutline(const Look& k, cairo_t* cr, int w, int h, double radius, Rgb border, Rgb inner, double inner_alpha) {
  cairo_set_line_width(cr, 1.0);
  if (inner_alpha > 0) {
    SetColour(cr, inner, inner_alpha);
    k.Path(cr, 1.5, 1.5, w - 3, h - 3, std::max(0.0, radius - 1.5));
    cairo_stroke(cr);
  }
  SetColour(cr, border);
  k.Path(cr, 0.5, 0.5, w - 1, h - 1, std::max(0.0, radius - 0.5));
  cairo_stroke(cr);
}

// The classic raised (or, pressed, sunken) two-line bevel.
void ClassicBevel(cairo_t* cr, const Look& k, int x, int y, int w, int h, bool sunken, bool window_style) {
  const Rgb light = k.C("light"), light2 = k.C("light2"), shadow = k.C("shadow"), dark = k.C("dark");
  if (sunken) {
    BevelLine(cr, x, y, w, h, dark, light);
    BevelLine(cr, x + 1, y + 1, w - 2, h - 2, shadow, light2);
  } else if (window_style) {
    BevelLine(cr, x, y, w, h, light2, dark);
    BevelLine(cr, x + 1, y + 1, w - 2, h - 2, light, shadow);
  } else {
    BevelLine(cr, x, y, w, h, light, dark);
    BevelLine(cr, x + 1, y + 1, w - 2, h - 2, light2, shadow);
  }
}

// ---- window frame and title band ----

void DrawForm(const Look& k, cairo_t* cr, cairo_t* shape, int state, int w, int h) {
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
  BevelLine(cr, 2, 2, w - 4, h - 4, k.C(name("frame_inner")), k.C(name("frame_inner")));
  if (k.form_radius > 0 && shape) {
    // Cut the bottom corners to a small curve; the outline follows the cut.
    cairo_set_operator(shape, CAIRO_OPERATOR_CLEAR);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    for (const int x : {0, w - 1}) {
      FillPixels(shape, x, h - 1, 1, 1, {});
      FillPixels(cr, x, h - 1, 1, 1, {});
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
    FillPixels(cr, w - 1, 0, 1, h, k.C("dark"));
    FillPixels(cr, w - 2, 1, 1, h - 1, k.C("shadow"));
    return;
  }
  const double r = k.title_radius;
  if (shape) {
    cairo_set_source_rgba(shape, 0, 0, 0, 1);
    k.TopPath(shape, 0, 0, w, h + 1, r);
    cairo_fill(shape);
  }
  cairo_save(cr);
  k.TopPath(cr, 0, 0, w, h + 1, r);
  cairo_clip(cr);
  const std::vector<Rgb> rows = g.EngineRows(h);
  for (int y = 0; y < h; ++y) FillPixels(cr, 0, y, w, 1, rows[std::size_t(y)]);
  const double shine = k.s.Number("title_shine", 0) / 100.0;
  cairo_set_line_width(cr, 1.0);
  if (shine > 0) {
    SetColour(cr, k.C("light"), shine);
    k.TopPath(cr, 1.5, 1.5, w - 3, h + 4, std::max(0.0, r - 1.5));
    cairo_stroke(cr);
  }
  SetColour(cr, k.C(name("frame_outer")));
  k.TopPath(cr, 0.5, 0.5, w - 1, h + 4, std::max(0.0, r - 0.5));
  cairo_stroke(cr);
  cairo_restore(cr);
  FillPixels(cr, 1, h - 1, w - 2, 1, k.C(name("title_line")));
}

// ---- panels, group box, status bar ----

void DrawGroupBox(const Look& k, cairo_t* cr, cairo_t* shape, int w, int h) {
  if (k.classic) {
    if (shape) FillPixels(shape, 0, 0, w, h, {});
    FillPixels(cr, 0, 0, w, h, k.C("face"));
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
  static constexpr const char* kBorder[] = {"button_border", "button_border_h", "button_border_d"};
  FillShape(k, shape, w, h, k.radius);
  const bool pressed = state == 2;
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
  const Rgb border = k.C(state ? "edit_border_f" : "edit_border");
  const Rgb inner = k.C(state ? "edit_inner_f" : "edit_inner");
  BevelLine(cr, 0, 0, w, h, border, border);
  BevelLine(cr, 1, 1, w - 2, h - 2, inner, inner);
  if (k.edit_round && shape) {
    // The corner pixels show the parent: a hint of roundness on a two-pixel frame.
    cairo_set_operator(shape, CAIRO_OPERATOR_CLEAR);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    for (const auto& [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}}) {
      FillPixels(shape, x, y, 1, 1, {});
      FillPixels(cr, x, y, 1, 1, {});
    }
    cairo_set_operator(shape, CAIRO_OPERATOR_OVER);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    const Rgb soft = Mix(border, inner, 0.5);
    for (const auto& [x, y] : {std::pair{1, 1}, {w - 2, 1}, {1, h - 2}, {w - 2, h - 2}}) FillPixels(cr, x, y, 1, 1, soft);
  }
}

// ---- scroll bars ----

void DrawScrollButton(const Look& k, cairo_t* cr, cairo_t* shape, int state, int w, int h) {
  if (k.classic) {
    if (shape) FillPixels(shape, 0, 0, w, h, {});
    FillPixels(cr, 0, 0, w, h, k.C("face"));
    if (state == 2) {
      BevelLine(cr, 0, 0, w, h, k.C("shadow"), k.C("shadow"));
    } else {
      ClassicBevel(cr, k, 0, 0, w, h, false, true);
    }
    return;
  }
  static constexpr const char* kBorder[] = {"button_border", "button_border_h", "button_border_d"};
  FillShape(k, shape, w, h, k.scroll_radius);
  SoftOutline(k, cr, w, h, k.scroll_radius, k.C(kBorder[std::min(state, 2)]), k.C("light"),
              state == 2 ? 0.0 : k.shine);
}

enum class Direction { kLeft, kUp, kRight, kDown };

// A classic pixel triangle 7 wide and 4 deep pointing in `dir`, its box at (x, y).
void PixelTriangle(cairo_t* cr, Direction dir, int x, int y, Rgb c) {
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
  const double angle = dir == Direction::kDown ? 0 : dir == Direction::kLeft ? kPi / 2
                     : dir == Direction::kUp   ? kPi : -kPi / 2;
  cairo_rotate(cr, angle);
  SetColour(cr, c);
  const double half = size / 2;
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
    cairo_line_to(cr, 0, half / 2 + 0.5);
    cairo_close_path(cr);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

void DrawArrowGlyph(const Look& k, cairo_t* cr, int state, Direction dir, int w, int h, std::string_view colours) {
  const std::string base(colours);
  const Rgb c = k.C(state == 0 ? base : state == 1 ? base + "_h" : base + "_d");
  if (k.classic) {
    const bool vertical = dir == Direction::kUp || dir == Direction::kDown;
    const int bw = vertical ? 7 : 4, bh = vertical ? 4 : 7;
    const int shift = state == 2 ? 1 : 0;
    PixelTriangle(cr, dir, (w - bw) / 2 + shift, (h - bh + 1) / 2 + shift, c);
    return;
  }
  SmoothArrow(k, cr, dir, w / 2.0, h / 2.0, 8, c);
}

void DrawSlider(const Look& k, cairo_t* cr, cairo_t* shape, int state, int w, int h) {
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
void DrawSliderGrip(const Look& k, cairo_t* cr, int state, bool vertical_thumb, int w, int h) {
  const Rgb dark = k.C(state ? "grip_dark_h" : "grip_dark");
  const Rgb light = k.C("light");
  for (int i = 0; i < 3; ++i) {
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
    for (int ridge = 0; ridge < 3; ++ridge) {
      for (int line = 0; line < 3; ++line) {
        const int t = corner - 2 - 4 * ridge - line;
        for (int x = 0; x < w; ++x) {
          const int y = t - x;
          if (y >= 0 && y < h) FillPixels(cr, x, y, 1, 1, line == 2 ? light : k.C("shadow"));
        }
      }
    }
    return;
  }
  // Six dots in a triangle, each with a light dot below it.
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; i + j < 3; ++j) {
      const int x = w - 3 - 4 * i, y = h - 3 - 4 * j;
      FillPixels(cr, x, y, 2, 2, light);
      FillPixels(cr, x - 1, y - 1, 2, 2, dark);
    }
  }
}

// ---- caption buttons ----

enum class CaptionSymbol { kClose, kMaximise, kMinimise, kRestore, kHelp };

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
      cairo_arc(cr, cx, cy - 1.5, 2.6, -kPi * 0.95, kPi * 0.35);
      cairo_line_to(cr, cx, cy + 1.5);
      cairo_stroke(cr);
      cairo_arc(cr, cx, cy + 3.8, 1.1, 0, 2 * kPi);
      cairo_fill(cr);
      break;
  }
}

void DrawCaptionButton(const Look& k, cairo_t* cr, int state, CaptionSymbol symbol, int w, int h) {
  const bool close = symbol == CaptionSymbol::kClose;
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
  const double r = k.s.Number("caption_button_radius", 3);
  const bool boxed = state > 0 || !k.flat_caption_buttons;
  if (boxed) {
    static constexpr const char* kFill[] = {"cap_n", "cap_h", "cap_d"};
    static constexpr const char* kCloseFill[] = {"cap_close_n", "cap_close_h", "cap_close_d"};
    const char* fill = close && k.s.FindGradient(kCloseFill[state]) ? kCloseFill[state] : kFill[state];
    k.Path(cr, 0.5, 0.5, w - 1, h - 1, r);
    SetGradientSource(cr, k.s.GradientOf(fill), 0, 0, 0, h);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.0);
    const bool close_border = close && state > 0 && k.s.palette.count("cap_close_border");
    SetColour(cr, k.C(close_border ? "cap_close_border" : "cap_border"), 0.9);
    cairo_stroke(cr);
    if (k.shine > 0 && state != 2) {
      SetColour(cr, k.C("light"), k.shine * 0.8);
      k.Path(cr, 1.5, 1.5, w - 3, h - 3, std::max(0.0, r - 1));
      cairo_stroke(cr);
    }
  }
  std::string colour = state == 0 ? "cap_symbol" : "cap_symbol_h";
  if (close && state > 0 && k.s.palette.count("cap_close_symbol")) colour = "cap_close_symbol";
  DrawSymbol(k, cr, symbol, w / 2.0, h / 2.0, k.C(colour));
}

// ---- textures ----

void DrawChecker(cairo_t* cr, int w, int h, Rgb a, Rgb b) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) FillPixels(cr, x, y, 1, 1, (x + y) % 2 ? b : a);
}

// A seamless lattice of rhombi: base colour, a lighter inner rhombus, darker lattice lines.
void DrawRhombi(cairo_t* cr, int w, int h, Rgb base, Rgb fill, Rgb line) {
  FillPixels(cr, 0, 0, w, h, base);
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      const double ox = dx * w + w / 2.0, oy = dy * h + h / 2.0;
      cairo_move_to(cr, ox, oy - h / 2.0 + 2.5);
      cairo_line_to(cr, ox + w / 2.0 - 3.5, oy);
      cairo_line_to(cr, ox, oy + h / 2.0 - 2.5);
      cairo_line_to(cr, ox - w / 2.0 + 3.5, oy);
      cairo_close_path(cr);
      SetColour(cr, fill);
      cairo_fill(cr);
      cairo_move_to(cr, ox, oy - h / 2.0);
      cairo_line_to(cr, ox + w / 2.0, oy);
      cairo_line_to(cr, ox, oy + h / 2.0);
      cairo_line_to(cr, ox - w / 2.0, oy);
      cairo_close_path(cr);
      SetColour(cr, line);
      cairo_set_line_width(cr, 1.0);
      cairo_stroke(cr);
    }
  }
}

}  // namespace

std::vector<ElementArt> DefineElements(const SkinSource& source) {
  const auto look = std::make_shared<const Look>(source);
  const Look& k = *look;
  const Rgb face = k.C("face");
  std::vector<ElementArt> out;
  auto add = [&](ElementArt e, auto draw) {
    e.draw = [look, draw, w = e.cell_width, h = e.cell_height](cairo_t* art, cairo_t* shape, int state) {
      draw(*look, art, shape, state, w, h);
    };
    out.push_back(std::move(e));
  };

  // Window frame: inactive and active. The frame is exactly the platform's fixed frame wide.
  const int f = kDialogFrame;
  add(Frame("FORM", 2, 16, 16, f, f, f, f, false, face),
      [](const Look& k, cairo_t* cr, cairo_t* shape, int state, int w, int h) { DrawForm(k, cr, shape, state, w, h); });
  {
    const int side = std::max(f, k.title_radius);
    add(Frame("FORMTITLE", 2, 2 * side + 12, kTitleBand, side, side, side, 1, false, face),
        [](const Look& k, cairo_t* cr, cairo_t* shape, int state, int w, int h) { DrawTitle(k, cr, shape, state, w, h); });
  }

  // Panels: a one-pixel raised bevel, a sunken one, the group box and the status bar's edge.
  add(Frame("PANEL", 1, 8, 8, 1, 1, 1, 1, false, face),
      [](const Look& k, cairo_t* cr, cairo_t* shape, int, int w, int h) {
        if (shape) FillPixels(shape, 0, 0, w, h, {});
        FillPixels(cr, 0, 0, w, h, k.C("face"));
        BevelLine(cr, 0, 0, w, h, k.C("panel_light"), k.C("panel_shadow"));
      });
  add(Frame("PANEL_LOW", 1, 8, 8, 1, 1, 1, 1, false, face),
      [](const Look& k, cairo_t* cr, cairo_t* shape, int, int w, int h) {
        if (shape) FillPixels(shape, 0, 0, w, h, {});
        FillPixels(cr, 0, 0, w, h, k.C("face"));
        BevelLine(cr, 0, 0, w, h, k.C("panel_shadow"), k.C("panel_light"));
      });
  if (k.classic) {
    add(Frame("GROUPBOX", 1, 12, 12, 2, 2, 2, 2, false, face),
        [](const Look& k, cairo_t* cr, cairo_t* shape, int, int w, int h) { DrawGroupBox(k, cr, shape, w, h); });
  } else {
    const int b = std::max(2, k.radius + 1);
    add(Frame("GROUPBOX", 1, 2 * b + 6, 2 * b + 6, b, b, b, b, true, face),
        [](const Look& k, cairo_t* cr, cairo_t* shape, int, int w, int h) { DrawGroupBox(k, cr, shape, w, h); });
  }
  // Only a top edge: the status bar's own colour or gradient shows everywhere else. With sunken
  // panel boxes (STATUSPANELMASK, which replaces the dividers) the edge is a single light line.
  const bool panel_boxes = source.Word("status_panels", "divided") == "sunken";
  add(Frame("STATUSBAR", 1, 8, 8, 0, panel_boxes ? 1 : 2, 0, 0, false, face),
      [panel_boxes](const Look& k, cairo_t* cr, cairo_t* shape, int, int w, int h) {
        if (shape) FillPixels(shape, 0, 0, w, h, {});
        FillPixels(cr, 0, 0, w, h, k.C("face"));
        if (panel_boxes) {
          FillPixels(cr, 0, 0, w, 1, k.C("status_light"));
          return;
        }
        FillPixels(cr, 0, 0, w, 1, k.C("status_line"));
        FillPixels(cr, 0, 1, w, 1, k.C("status_light"));
      });
  if (panel_boxes) {
    add(Frame("STATUS_PANEL", 1, 8, 8, 1, 1, 1, 1, false, face),
        [](const Look& k, cairo_t* cr, cairo_t* shape, int, int w, int h) {
          if (shape) FillPixels(shape, 0, 0, w, h, {});
          FillPixels(cr, 0, 0, w, h, k.C("face"));
          BevelLine(cr, 0, 0, w, h, k.C("status_line"), k.C("status_light"));
        });
  }
  add(Frame("DIVIDER", 1, 4, 6, 1, 1, 1, 1, false, face),
      [](const Look& k, cairo_t* cr, cairo_t* shape, int, int w, int h) {
        if (shape) FillPixels(shape, 0, 0, w, h, {});
        FillPixels(cr, 0, 0, w, h, k.C("face"));
        FillPixels(cr, 0, 0, 1, h, k.C("status_line"));
        FillPixels(cr, w - 1, 0, 1, h, k.C("status_light"));
      });

  // Buttons: normal, hot or focused, pressed.
  if (k.classic) {
    add(Frame("BUTTON", 3, 12, 12, 3, 3, 3, 3, false, face),
        [](const Look& k, cairo_t* cr, cairo_t* shape, int s, int w, int h) { DrawButton(k, cr, shape, s, w, h); });
  } else {
    const int b = std::max(3, k.radius + 2);
    add(Frame("BUTTON", 3, 2 * b + 6, 2 * b + 6, b, b, b, b, true, face),
        [](const Look& k, cairo_t* cr, cairo_t* shape, int s, int w, int h) { DrawButton(k, cr, shape, s, w, h); });
  }
  // Edits: the native two-pixel client edge, unfocused and focused.
  add(Frame("EDIT", 2, 8, 8, 2, 2, 2, 2, false, face),
      [](const Look& k, cairo_t* cr, cairo_t* shape, int s, int w, int h) { DrawEdit(k, cr, shape, s, w, h); });

  // Scroll bars: arrow buttons, thumbs, arrows and grips.
  {
    const bool classic = k.classic;
    const int b = classic ? 2 : std::max(2, k.scroll_radius + 1);
    const int cell = classic ? 12 : 2 * b + 6;
    const int mode = (!classic && k.flat_scroll_buttons) ? 3 : 1;
    add(Frame("SCROLLBTN", 3, cell, cell, b, b, b, b, !classic, face, mode),
        [](const Look& k, cairo_t* cr, cairo_t* shape, int s, int w, int h) { DrawScrollButton(k, cr, shape, s, w, h); });
    add(Frame("SCROLLSLIDER", 3, cell, cell, b, b, b, b, !classic, face),
        [](const Look& k, cairo_t* cr, cairo_t* shape, int s, int w, int h) { DrawSlider(k, cr, shape, s, w, h); });
  }
  const struct {
    const char* name;
    Direction dir;
  } arrows[] = {{"ARROW_LEFT", Direction::kLeft},
                {"ARROW_UP", Direction::kUp},
                {"ARROW_RIGHT", Direction::kRight},
                {"ARROW_DOWN", Direction::kDown}};
  for (const auto& a : arrows) {
    const Direction dir = a.dir;
    add(Glyph(a.name, 3, 11, 11, !k.classic), [dir](const Look& k, cairo_t* cr, cairo_t*, int s, int w, int h) {
      DrawArrowGlyph(k, cr, s, dir, w, h, "arrow");
    });
  }
  add(Glyph("COMBO_ARROW", 3, 11, 9, !k.classic), [](const Look& k, cairo_t* cr, cairo_t*, int s, int w, int h) {
    DrawArrowGlyph(k, cr, s, Direction::kDown, w, h, "combo_arrow");
  });
  if (k.slider_grip) {
    add(Glyph("GRIP_V", 3, 9, 7, true),
        [](const Look& k, cairo_t* cr, cairo_t*, int s, int w, int h) { DrawSliderGrip(k, cr, s, true, w, h); });
    add(Glyph("GRIP_H", 3, 7, 9, true),
        [](const Look& k, cairo_t* cr, cairo_t*, int s, int w, int h) { DrawSliderGrip(k, cr, s, false, w, h); });
  }
  add(Glyph("SIZE_GRIP", 1, 12, 12, false),
      [](const Look& k, cairo_t* cr, cairo_t*, int, int w, int h) { DrawSizeGrip(k, cr, w, h); });

  // Caption buttons: normal, hot, pressed.
  const struct {
    const char* name;
    CaptionSymbol symbol;
  } captions[] = {{"CAPTION_CLOSE", CaptionSymbol::kClose},
                  {"CAPTION_MAX", CaptionSymbol::kMaximise},
                  {"CAPTION_MIN", CaptionSymbol::kMinimise},
                  {"CAPTION_RESTORE", CaptionSymbol::kRestore},
                  {"CAPTION_HELP", CaptionSymbol::kHelp}};
  for (const auto& c : captions) {
    const CaptionSymbol symbol = c.symbol;
    add(Glyph(c.name, 3, k.cap_w, k.cap_h, !k.classic),
        [symbol](const Look& k, cairo_t* cr, cairo_t*, int s, int w, int h) { DrawCaptionButton(k, cr, s, symbol, w, h); });
  }

  // Textures.
  if (source.Word("track", "gradient") == "dither") {
    add(Texture("TRACK", 8, 8, face),
        [](const Look& k, cairo_t* cr, cairo_t*, int, int w, int h) { DrawChecker(cr, w, h, k.C("light"), k.C("face")); });
    add(Texture("TRACK_DOWN", 8, 8, face),
        [](const Look& k, cairo_t* cr, cairo_t*, int, int w, int h) { DrawChecker(cr, w, h, k.C("dark"), k.C("shadow")); });
  }
  if (source.Word("pattern", "none") == "rhombus") {
    add(Texture("RHOMBI_FACE", 24, 16, face), [](const Look& k, cairo_t* cr, cairo_t*, int, int w, int h) {
      DrawRhombi(cr, w, h, k.C("face"), k.C("pattern_fill"), k.C("pattern_line"));
    });
    add(Texture("RHOMBI_TITLE", 24, 16, face), [](const Look& k, cairo_t* cr, cairo_t*, int, int w, int h) {
      DrawRhombi(cr, w, h, k.C("title_pattern_base"), k.C("title_pattern_fill"), k.C("title_pattern_line"));
    });
  }
  return out;
}

}  // namespace skinart
