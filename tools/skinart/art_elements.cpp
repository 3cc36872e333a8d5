/*
 * Lists every image a skin needs and gives each one a drawing routine. Frame, Glyph and Texture
 * fill in an ElementArt's layout, cell size, flatten rule and antialiasing for their kind of
 * image. DefineElements builds one Look from the source and shares it among all elements through a
 * shared_ptr. Each element's draw closure keeps that Look and its own cell size, so a caller
 * passes only the cairo contexts and a state index. The order of elements is fixed, but several
 * appear or change shape depending on k.classic, k.slider_grip and the source words status_panels,
 * track and pattern.
 */
#include "tools/skinart/art_elements.h"

#include <algorithm>
#include <memory>

#include "tools/skinart/art_frames.h"
#include "tools/skinart/art_glyphs.h"
#include "tools/skinart/art_look.h"
#include "tools/skinart/art_textures.h"
#include "tools/skinart/skin_metrics.h"

namespace skinart {
namespace {

ElementArt Frame(std::string name, int images, int w, int h, int wl, int wt, int wr, int wb, bool masked, Rgb matte,
                 int draw_mode = 1) {
  ElementArt e;
  e.name = std::move(name);
  e.layout.syntax = ImageSyntax::kFrame;
  e.layout.image_count = images;
  // A masked frame gets mask type 1 and antialiasing. An unmasked one gets neither and is keyed
  // against the matte colour alone.
  e.layout.mask_type = masked ? 1 : 0;
  e.layout.draw_mode = draw_mode;
  // The four border widths stay fixed when the frame is stretched; only the middle of the cell
  // between them is scaled or repeated.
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
  // Glyphs are always masked and keyed as glyphs, with an empty matte. Only antialiasing varies by
  // caller.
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
  // Textures are single, unmasked, opaque tiles flattened onto the matte colour.
  e.flatten = {Keying::kOpaque, false, matte};
  return e;
}

}  // namespace

std::vector<ElementArt> DefineElements(const SkinSource& source) {
  // Shared so that every draw closure can keep the Look alive after this function returns and the
  // local k goes away.
  const auto look = std::make_shared<const Look>(source);
  const Look& k = *look;
  const Rgb face = k.C("face");
  std::vector<ElementArt> out;
  auto add = [&](ElementArt e, auto draw) {
    // w and h are copied from e before e is moved into out. Each drawer therefore always draws at
    // its own cell size.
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
    // The side borders must be at least the corner radius, so that the rounded top corners stay in
    // the unstretched part. For example, a frame width of 3 and a radius of 6 give side 6 and a
    // cell 24 wide with a 12-pixel middle.
    const int side = std::max(f, k.title_radius);
    // The one-pixel bottom border is the title_line row that DrawTitle paints last.
    add(Frame("FORMTITLE", 2, 2 * side + 12, kTitleBand, side, side, side, 1, false, face),
        [](const Look& k, cairo_t* cr, cairo_t* shape, int state, int w, int h) { DrawTitle(k, cr, shape, state, w, h); });
  }

  // Panels: a one-pixel raised bevel, a sunken one, the group box and the status bar's edge.
  add(Frame("PANEL", 1, 8, 8, 1, 1, 1, 1, false, k.Card()),
      [](const Look& k, cairo_t* cr, cairo_t* shape, int, int w, int h) {
        // Covers the whole shape cell, so no part of the panel becomes transparent.
        if (shape) FillPixels(shape, 0, 0, w, h, {});
        FillPixels(cr, 0, 0, w, h, k.Card());
        BevelLine(cr, 0, 0, w, h, k.C("panel_light"), k.C("panel_shadow"));
      });
  add(Frame("PANEL_LOW", 1, 8, 8, 1, 1, 1, 1, false, k.Card()),
      [](const Look& k, cairo_t* cr, cairo_t* shape, int, int w, int h) {
        if (shape) FillPixels(shape, 0, 0, w, h, {});
        FillPixels(cr, 0, 0, w, h, k.Card());
        // Same as PANEL with the light and shadow colours swapped, which turns the raised bevel
        // into a sunken one.
        BevelLine(cr, 0, 0, w, h, k.C("panel_shadow"), k.C("panel_light"));
      });
  if (k.classic) {
    add(Frame("GROUPBOX", 1, 12, 12, 2, 2, 2, 2, false, k.Card()),
        [](const Look& k, cairo_t* cr, cairo_t* shape, int, int w, int h) { DrawGroupBox(k, cr, shape, w, h); });
  } else {
    // The border grows with the corner radius so that the curve stays inside it. For example,
    // radius 4 gives b 5, a 16 by 16 cell and a 6-pixel stretchable middle.
    const int b = std::max(2, k.radius + 1);
    add(Frame("GROUPBOX", 1, 2 * b + 6, 2 * b + 6, b, b, b, b, true, k.Card()),
        [](const Look& k, cairo_t* cr, cairo_t* shape, int, int w, int h) { DrawGroupBox(k, cr, shape, w, h); });
  }
  // Only a top edge: the status bar's own colour or gradient shows everywhere else. With sunken
  // panel boxes (STATUSPANELMASK, which replaces the dividers) the edge is a single light line.
  const bool panel_boxes = source.Word("status_panels", "divided") == "sunken";
  // The top border matches the rows drawn below: one light row with panel boxes, otherwise a dark
  // line plus a light line.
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
          // Dark on the top and left, light on the bottom and right, so each status panel appears
          // sunken.
          BevelLine(cr, 0, 0, w, h, k.C("status_line"), k.C("status_light"));
        });
  }
  add(Frame("DIVIDER", 1, 4, 6, 1, 1, 1, 1, false, face),
      [](const Look& k, cairo_t* cr, cairo_t* shape, int, int w, int h) {
        if (shape) FillPixels(shape, 0, 0, w, h, {});
        FillPixels(cr, 0, 0, w, h, k.C("face"));
        // A dark left column beside a light right column gives an etched groove between status
        // panels.
        FillPixels(cr, 0, 0, 1, h, k.C("status_line"));
        FillPixels(cr, w - 1, 0, 1, h, k.C("status_light"));
      });

  // Buttons: normal, hot or focused, pressed.
  if (k.classic) {
    add(Frame("BUTTON", 3, 12, 12, 3, 3, 3, 3, false, face),
        [](const Look& k, cairo_t* cr, cairo_t* shape, int s, int w, int h) { DrawButton(k, cr, shape, s, w, h); });
  } else {
    // Needs one pixel more than the group box per radius, for example radius 4 gives b 6 and an
    // 18-pixel cell.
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
    // Classic scroll parts use a fixed 2-pixel border in a 12-pixel cell. The others follow
    // scroll_radius, the same way the group box follows radius.
    const int b = classic ? 2 : std::max(2, k.scroll_radius + 1);
    const int cell = classic ? 12 : 2 * b + 6;
    // Only the arrow buttons take mode 3, and only in a non-classic look with flat_scroll_buttons.
    // The slider keeps the default mode.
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
    // Copied so that the closure holds the direction by value; the arrows array is gone by the
    // time draw runs.
    const Direction dir = a.dir;
    // Classic looks draw arrows without antialiasing.
    add(Glyph(a.name, 3, 11, 11, !k.classic), [dir](const Look& k, cairo_t* cr, cairo_t*, int s, int w, int h) {
      DrawArrowGlyph(k, cr, s, dir, w, h, "arrow");
    });
  }
  add(Glyph("COMBO_ARROW", 3, 11, 9, !k.classic), [](const Look& k, cairo_t* cr, cairo_t*, int s, int w, int h) {
    DrawArrowGlyph(k, cr, s, Direction::kDown, w, h, "combo_arrow");
  });
  if (k.slider_grip) {
    // Only when the look asks for grips. The two cells are transposed (9 by 7 and 7 by 9), and the
    // bool selects the orientation.
    add(Glyph("GRIP_V", 3, 9, 7, true),
        [](const Look& k, cairo_t* cr, cairo_t*, int s, int w, int h) { DrawSliderGrip(k, cr, s, true, w, h); });
    add(Glyph("GRIP_H", 3, 7, 9, true),
        [](const Look& k, cairo_t* cr, cairo_t*, int s, int w, int h) { DrawSliderGrip(k, cr, s, false, w, h); });
  }
  // A single state, drawn without antialiasing.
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
    // Cell size comes from the Look's caption metrics rather than a constant.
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
  // Both rhombus tiles are 24 by 16. The face tile and the title tile differ only in the palette
  // entries they use.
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
