/*
 * Renders preview pictures of a built skin as its options would be used: the options INI and the
 * master bitmap are read back and a fixed mock window is painted into a plain Surface32. Painter
 * bundles the skin, the parsed document and the output surface. Item paints an element's
 * background (colour, gradient, tiled pattern) and then its nine-piece frame, whose key pixels
 * restore what lay beneath before the element was painted. Glyphs are copied cell by cell with the
 * grey mask weighting them, and Text draws with cairo on a separate layer blended in by coverage.
 * DrawThumbnail and DrawSketch differ in size and layout.
 */
#include "tools/skinart/art_sketch.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tools/skinart/art_primitives.h"
#include "tools/skinart/image_value.h"
#include "tools/skinart/skin_check.h"
#include "tools/skinart/skin_metrics.h"
#include "tools/skinart/source_ini.h"

namespace skinart {
namespace {

// Same value as the key pixel FlattenInto writes; source pixels equal to it are not drawn.
constexpr base::Bgra kKey{255, 0, 255, 255};

// The int holds red in the low byte, green above it and blue above that, so 0x0000FF is pure red.
base::Bgra FromColorRef(int v) {
  return {std::uint8_t((v >> 16) & 0xFF), std::uint8_t((v >> 8) & 0xFF), std::uint8_t(v & 0xFF), 255};
}

// weight 0 returns under and 255 returns over; the division truncates and the result is always
// opaque.
base::Bgra Blend(base::Bgra under, base::Bgra over, int weight /* 0..255 of over */) {
  auto ch = [weight](int d, int p) { return std::uint8_t((p * weight + d * (255 - weight)) / 255); };
  return {ch(under.b, over.b), ch(under.g, over.g), ch(under.r, over.r), 255};
}

struct Painter {
  const BuiltSkin& skin;
  IniDocument doc;
  base::Surface32& out;

  std::optional<std::string> Key(std::string_view section, std::string_view key) const {
    return FindInherited(doc, section, key);
  }
  int Int(std::string_view section, std::string_view key, int fallback) const {
    const auto v = Key(section, key);
    // A non-numeric value reads as 0 through atoi, not as the fallback.
    return v ? std::atoi(v->c_str()) : fallback;
  }
  int ClampState(std::string_view section, int state) const {
    // STATES defaults to 3 and is capped at 3, so the highest state is STATES - 1: with STATES = 2
    // a state 2 becomes 1, and STATES of 0 or less allows only state 0.
    return std::clamp(state, 0, std::max(0, std::min(Int(section, "STATES", 3), 3) - 1));
  }
  // The key of `state`: COLOR / HOTCOLOR / COLOR2 and their kin.
  std::string StateKey(std::string_view section, std::string_view base, int state) const {
    // The pressed variant is read only when USESTATE2 is 1, otherwise state 2 falls back to the
    // hot key; for COLOR the keys are COLOR, HOTCOLOR and COLOR2.
    if (state >= 2 && Int(section, "USESTATE2", 0) != 1) state = 1;
    if (state == 0) return std::string(base);
    if (state == 1) return "HOT" + std::string(base);
    return std::string(base) + "2";
  }

  // Parses semicolon-separated integers in groups of five: field 0 of a group is its colour, field
  // 2 the length in percent of the segment after it, and field 3 of the first group chooses
  // horizontal (1) or vertical. Fewer than ten fields, two groups, draw nothing and leave the
  // solid colour.
  void FillGradient(RECT r, const std::string& text) {
    std::vector<std::pair<int, int>> points;  // colour, position
    std::vector<int> fields;
    std::string_view rest = text;
    while (!rest.empty()) {
      const auto semi = rest.find(';');
      fields.push_back(std::atoi(std::string(rest.substr(0, semi)).c_str()));
      if (semi == std::string_view::npos) break;
      rest.remove_prefix(semi + 1);
    }
    if (fields.size() < 10) return;
    const bool horizontal = fields[3] == 1;
    int pos = 0;
    // Each point sits at the sum of the earlier lengths, capped at 100; a trailing partial group
    // is ignored.
    for (std::size_t i = 0; i + 4 < fields.size(); i += 5) {
      points.push_back({fields[i], pos});
      pos = std::min(100, pos + fields[i + 2]);
    }
    // The last point is forced to 100 so the gradient reaches the far edge: three groups with
    // lengths 40 and 30 give positions 0, 40 and 100.
    points.back().second = 100;
    const int length = horizontal ? r.Width() : r.Height();
    for (int t = 0; t < length; ++t) {
      // p runs from 0 to exactly 100 at the last pixel; a one-pixel span uses 0.
      const double p = length > 1 ? 100.0 * t / (length - 1) : 0;
      // k ends at the first point at or beyond p, or the last one, so the pixel lies between
      // points k-1 and k.
      std::size_t k = 1;
      while (k + 1 < points.size() && p > points[k].second) ++k;
      // A span of at least 1 avoids dividing by zero when two points share a position.
      const double span = std::max(1, points[k].second - points[k - 1].second);
      const double f = std::clamp((p - points[k - 1].second) / span, 0.0, 1.0);
      const base::Bgra a = FromColorRef(points[k - 1].first), b = FromColorRef(points[k].first);
      const base::Bgra c = Blend(a, b, int(std::lround(f * 255)));
      if (horizontal) {
        for (int y = r.top; y < r.bottom; ++y) out.Set(r.left + t, y, c);
      } else {
        for (int x = r.left; x < r.right; ++x) out.Set(x, r.top + t, c);
      }
    }
  }

  void Background(std::string_view section, int state, RECT r) {
    state = ClampState(section, state);
    // A transparency of 100 or more leaves the area untouched, pattern included.
    if (Int(section, StateKey(section, "TRANSPARENCY", state), 0) >= 100) return;
    // Solid colour first, white when COLOR is missing; a gradient then repaints the whole area
    // when its percent is above 0.
    const base::Bgra colour = FromColorRef(Int(section, StateKey(section, "COLOR", state), 0xFFFFFF));
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) out.Set(x, y, colour);
    if (Int(section, StateKey(section, "GRADIENTPERCENT", state), 0) > 0)
      if (const auto g = Key(section, StateKey(section, "GRADIENTDATA", state))) FillGradient(r, *g);
    // The pattern key follows the raw state, not StateKey, so state 2 reads PATTERN2 even without
    // USESTATE2.
    const std::string pattern_key = state == 0 ? "PATTERN" : state == 1 ? "HOTPATTERN" : "PATTERN2";
    const int percent = Int(section, StateKey(section, "IMAGEPERCENT", state), 0);
    if (const auto pattern = Key(section, pattern_key); pattern && percent > 0) {
      if (const auto v = ParseImageValue(*pattern)) {
        // The percent becomes a blend weight, 50 giving 127.
        const int weight = percent * 255 / 100;
        for (int y = r.top; y < r.bottom; ++y)
          for (int x = r.left; x < r.right; ++x) {
            // The tile is indexed by absolute output coordinates, so its phase follows the surface
            // origin, not the rectangle's corner.
            const base::Bgra t = skin.master.At(v->r.left + x % v->r.Width(), v->r.top + y % v->r.Height());
            out.Set(x, y, Blend(out.At(x, y), t, weight));
          }
      }
    }
  }

  // One source pixel of an element drawn over the destination.
  void Put(int x, int y, const ImageValue& v, int sx, int sy, const base::Surface32& saved, POINT saved_at) {
    // Pixels outside the output are skipped.
    if (!out.Contains(x, y)) return;
    const base::Bgra p = skin.master.At(sx, sy);
    // A key pixel shows the snapshot taken before the element was painted, not the element's own
    // background.
    if (p == kKey) {
      out.Set(x, y, saved.At(x - saved_at.x, y - saved_at.y));
      return;
    }
    // With mask type 1 the mask sits one cell height below the picture and its red channel weights
    // the destination: 0 draws the source pixel, 255 keeps what is there.
    const int m = v.mask_type == 1 ? skin.master.At(sx, sy + v.CellHeight()).r : 0;
    out.Set(x, y, Blend(p, out.At(x, y), m));
  }

  void Frame(std::string_view section, int state, RECT r, const base::Surface32& saved, POINT saved_at) {
    // Only a BORDERSMASK value gives a frame; without one Item paints the background alone.
    if (const auto value = Key(section, "BORDERSMASK")) FrameOf(*value, state, r, saved, saved_at);
  }
  // Draws a frame over what is there (key pixels keep it).
  void FrameOver(std::string_view value, int state, RECT r) {
    // A snapshot of the area, so the frame's key pixels reveal whatever was drawn there before.
    base::Surface32 saved(r.Width(), r.Height());
    for (int y = 0; y < r.Height(); ++y)
      for (int x = 0; x < r.Width(); ++x) saved.Set(x, y, out.At(r.left + x, r.top + y));
    FrameOf(value, state, r, saved, {r.left, r.top});
  }
  void FrameOf(std::string_view value, int state, RECT r, const base::Surface32& saved, POINT saved_at) {
    const auto v = ParseImageValue(value);
    if (!v) return;
    // With bit value 2 in draw_mode the frame appears only in states other than 0.
    if ((v->draw_mode & 2) && state == 0) return;
    // Cells lie side by side, so state n reads n cell widths right of the value's rectangle.
    state = std::clamp(state, 0, v->image_count - 1);
    const int w = v->CellWidth(), h = v->CellHeight();
    const int x0 = v->r.left + state * w, y0 = v->r.top;
    const int W = r.Width(), H = r.Height();
    for (int y = 0; y < H; ++y) {
      // Nine-piece mapping: the top wt and bottom wb rows copy one to one and the middle rows
      // scale by nearest sampling; a cell 20 high with wt = wb = 4 drawn 40 high maps y = 35 to 4
      // + 31 * 12 / 32 = 15 and y = 36 to 16.
      int sy;
      if (y < v->wt) sy = y;
      else if (y >= H - v->wb) sy = h - (H - y);
      else sy = v->wt + (y - v->wt) * std::max(1, h - v->wt - v->wb) / std::max(1, H - v->wt - v->wb);
      for (int x = 0; x < W; ++x) {
        const bool edge_x = x < v->wl || x >= W - v->wr, edge_y = y < v->wt || y >= H - v->wb;
        // Interior pixels are left alone so the background shows through the frame's middle.
        if (!edge_x && !edge_y) continue;
        int sx;
        // Columns follow the same mapping with wl and wr.
        if (x < v->wl) sx = x;
        else if (x >= W - v->wr) sx = w - (W - x);
        else sx = v->wl + (x - v->wl) * std::max(1, w - v->wl - v->wr) / std::max(1, W - v->wl - v->wr);
        Put(r.left + x, r.top + y, *v, x0 + sx, y0 + sy, saved, saved_at);
      }
    }
  }

  void Glyph(std::string_view value, int state, POINT at) {
    const auto v = ParseImageValue(value);
    if (!v) return;
    state = std::clamp(state, 0, v->image_count - 1);
    const int w = v->CellWidth(), h = v->CellHeight();
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const int sx = v->r.left + state * w + x, sy = v->r.top + y;
        const base::Bgra p = skin.master.At(sx, sy);
        // Key pixels are simply not drawn, leaving the destination as it is.
        if (p == kKey || !out.Contains(at.x + x, at.y + y)) continue;
        // The mask row lies one cell height below, as in Put.
        const int m = v->mask_type == 1 ? skin.master.At(sx, sy + h).r : 0;
        out.Set(at.x + x, at.y + y, Blend(p, out.At(at.x + x, at.y + y), m));
      }
  }
  SIZE GlyphSize(std::string_view value) const {
    const auto v = ParseImageValue(value);
    // An unparsable value measures 0 x 0.
    return v ? SIZE{v->CellWidth(), v->CellHeight()} : SIZE{0, 0};
  }

  void Item(std::string_view section, int state, RECT r) {
    // The snapshot is taken before the background, so key pixels in the frame show what was under
    // the item rather than its own fill.
    base::Surface32 saved(r.Width(), r.Height());
    for (int y = 0; y < r.Height(); ++y)
      for (int x = 0; x < r.Width(); ++x) saved.Set(x, y, out.At(r.left + x, r.top + y));
    Background(section, state, r);
    // The frame gets the state clamped by STATES, and FrameOf clamps it again by the value's image
    // count.
    Frame(section, ClampState(section, state), r, saved, {r.left, r.top});
  }

  void GlyphCentred(std::string_view section, std::string_view key, int state, RECT r) {
    const auto g = Key(section, key);
    if (!g) return;
    const SIZE s = GlyphSize(*g);
    // Integer centring, biased up and left when the remainder is odd.
    Glyph(*g, state, {r.left + (r.Width() - s.cx) / 2, r.top + (r.Height() - s.cy) / 2});
  }
};

// The text is drawn on a transparent canvas as big as the whole output, and each covered pixel is
// blended in with its alpha as the weight; (x, y) starts the baseline.
void Text(base::Surface32& out, const std::string& text, int x, int y, int colour, double size = 11, bool bold = false) {
  CairoCanvas canvas(out.width(), out.height());
  cairo_t* cr = canvas.cr();
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
  const base::Bgra c = FromColorRef(colour);
  cairo_set_source_rgb(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0);
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, text.c_str());
  const base::Surface32 layer = canvas.ToSurface();
  for (int yy = 0; yy < out.height(); ++yy)
    for (int xx = 0; xx < out.width(); ++xx) {
      const base::Bgra p = layer.At(xx, yy);
      if (p.a) out.Set(xx, yy, Blend(out.At(xx, yy), {p.b, p.g, p.r, 255}, p.a));
    }
}

int TextWidth(const std::string& text, double size) {
  CairoCanvas canvas(1, 1);
  cairo_select_font_face(canvas.cr(), "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(canvas.cr(), size);
  cairo_text_extents_t e;
  cairo_text_extents(canvas.cr(), text.c_str(), &e);
  // The width is the string's advance, truncated to whole pixels.
  return int(e.x_advance);
}

void DrawWindow(Painter& p, RECT win, bool active, bool with_text = true) {
  // An active window uses state 1 for its frame and title band and the hot font colour.
  const int state = active ? 1 : 0;
  p.Item("FORM", state, win);
  const RECT band{win.left, win.top, win.right, win.top + kTitleBand};
  p.Item("FORMTITLE", state, band);
  const std::string caption = "..:: Каталог музеев ::..";
  const int font = p.Int("FORMTITLE", active ? "HOTFONTCOLOR" : "FONTCOLOR", 0);
  // Centred by its width measured at size 12.
  if (with_text)
    Text(p.out, caption, win.left + (win.Width() - TextWidth(caption, 12)) / 2, win.top + 17, font, 12, true);
  // Caption buttons are placed right to left from inside the frame: each moves x left by its own
  // width and then one pixel more as a gap, and is centred vertically on top + 12.
  int x = win.right - std::max(4, kDialogFrame) - 2;
  for (const char* glyph : {"BICONCLOSE", "BICONMAX", "BICONMIN"}) {
    const auto g = p.doc.Get("GLOBALINFO", glyph);
    // The button images are read with doc.Get, and a missing one leaves no gap.
    if (!g) continue;
    const SIZE s = p.GlyphSize(*g);
    x -= s.cx;
    // Only the close button shows its hot cell, and only in an active window.
    p.Glyph(*g, std::string_view(glyph) == "BICONCLOSE" && active ? 1 : 0, {x, win.top + 12 - s.cy / 2});
    x -= 1;
  }
}

// A vertical scroll bar: arrows, the track in two halves and the thumb.
void ScrollBarV(Painter& p, RECT bar, int thumb_top, int thumb_height) {
  // The track halves meet at the thumb's middle and are painted first, so buttons and thumb cover
  // them.
  const RECT up{bar.left, bar.top, bar.right, bar.top + kScrollSize};
  const RECT down{bar.left, bar.bottom - kScrollSize, bar.right, bar.bottom};
  const RECT thumb{bar.left, thumb_top, bar.right, thumb_top + thumb_height};
  const int middle = (thumb.top + thumb.bottom) / 2;
  p.Item("SCROLLBAR1V", 0, RECT{bar.left, up.bottom, bar.right, middle});
  p.Item("SCROLLBAR2V", 0, RECT{bar.left, middle, bar.right, down.top});
  p.Item("SCROLLBTNTOP", 0, up);
  p.GlyphCentred("SCROLLBTNTOP", "GLYPHMASK", 0, up);
  p.Item("SCROLLBTNBOTTOM", 0, down);
  p.GlyphCentred("SCROLLBTNBOTTOM", "GLYPHMASK", 0, down);
  p.Item("SCROLLSLIDERV", 0, thumb);
  p.GlyphCentred("SCROLLSLIDERV", "GLYPHMASK", 0, thumb);
}

}  // namespace

base::Surface32 DrawThumbnail(const BuiltSkin& skin) {
  // Background fill first; the window stops 2 pixels short of every edge.
  base::Surface32 out(kThumbnailWidth, kThumbnailHeight);
  out.Fill({120, 110, 96, 255});
  Painter p{skin, ParseIni(skin.options), out};
  const RECT win{2, 2, kThumbnailWidth - 2, kThumbnailHeight - 2};
  // The thumbnail window has no caption text.
  DrawWindow(p, win, true, false);
  // The client area lies inside the dialog frame and below the title band.
  const RECT client{win.left + kDialogFrame, win.top + kTitleBand, win.right - kDialogFrame, win.bottom - kDialogFrame};
  const RECT status{client.left, client.bottom - 10, client.right, client.bottom};
  p.Item("STATUSBAR", 0, status);
  const RECT left{client.left, client.top, client.left + 52, status.top};
  p.Item("PANEL", 0, left);
  const RECT tree{left.left + 1, left.top + 1, left.right - 1, left.bottom - 1};
  p.Item("EDIT", 0, tree);
  // A highlighted row in the selection's hot state.
  p.Item("SELECTION", 1, RECT{tree.left + 4, tree.top + 8, tree.left + 26, tree.top + 14});
  // The scroll bar sits 2 pixels inside the tree, its thumb 22 pixels below the tree's top and 16
  // high.
  ScrollBarV(p, RECT{tree.right - 2 - kScrollSize, tree.top + 2, tree.right - 2, tree.bottom - 2}, tree.top + 22, 16);
  const RECT right{left.right, client.top, client.right, status.top};
  p.Item("PANEL", 0, right);
  p.Item("GROUPBOX", 0, RECT{right.left + 1, right.top + 1, right.right - 1, right.top + 22});
  p.Item("BUTTON", 0, RECT{right.left + 5, right.bottom - 17, right.left + 38, right.bottom - 4});
  p.Item("BUTTON", 1, RECT{right.left + 42, right.bottom - 17, right.right - 5, right.bottom - 4});
  return out;
}

base::Surface32 DrawSketch(const BuiltSkin& skin) {
  // A fixed 560x470 picture: the active window above, an inactive window's title band below.
  base::Surface32 out(560, 470);
  out.Fill({90, 110, 120, 255});
  Painter p{skin, ParseIni(skin.options), out};
  const int text = p.Int("GLOBALINFO", "FONTCOLOR", 0);

  const RECT win{10, 10, 550, 420};
  DrawWindow(p, win, true);
  const RECT client{win.left + kDialogFrame, win.top + kTitleBand, win.right - kDialogFrame, win.bottom - kDialogFrame};

  // Status bar with its divider and grip.
  const RECT status{client.left, client.bottom - 24, client.right, client.bottom};
  p.Item("STATUSBAR", 0, status);
  const int status_font = p.Int("STATUSBAR", "FONTCOLOR", 0);
  Text(out, "Нажмите на фото для увеличения", status.left + 6, status.top + 16, status_font);
  const int split = status.right - 110;
  // Skins with STATUSPANELMASK get two panel frames drawn over the bar, the right one ending 19
  // pixels short to leave room for the grip; others get a DIVIDER item at the split.
  if (const auto panel_mask = p.Key("STATUSBAR", "STATUSPANELMASK")) {
    p.FrameOver(*panel_mask, 0, RECT{status.left + 1, status.top + 1, split - 1, status.bottom - 1});
    p.FrameOver(*panel_mask, 0, RECT{split + 1, status.top + 1, status.right - 19, status.bottom - 1});
  } else {
    p.Item("DIVIDER", 0, RECT{split - 2, status.top + 1, split, status.bottom - 1});
  }
  Text(out, "12.12.2026", status.right - 95, status.top + 16, status_font);
  // The grip sits in the status bar's bottom-right corner, one pixel in.
  if (const auto grip = p.doc.Get("GLOBALINFO", "GRIPIMAGE")) {
    const SIZE s = p.GlyphSize(*grip);
    p.Glyph(*grip, 0, {status.right - s.cx - 1, status.bottom - s.cy - 1});
  }

  // Left panel: tree, combo, edit, button.
  const RECT left{client.left, client.top, client.left + 200, status.top};
  p.Item("PANEL", 0, left);
  const RECT tree{left.left + 1, left.top + 1, left.right - 1, left.top + 220};
  // The tree is drawn as an edit in its hot state.
  p.Item("EDIT", 1, tree);
  const int edit_font = p.Int("EDIT", "FONTCOLOR", 0);
  const char* rows[] = {"Алтайский район", "Бийский район", "  Школа № 1", "  Гимназия № 3", "Заринский район"};
  for (int i = 0; i < 5; ++i) {
    const int y = tree.top + 4 + i * 20;
    // Row 2 is shown selected, in the selection's hot text colour.
    if (i == 2) {
      p.Item("SELECTION", 1, RECT{tree.left + 16, y, tree.left + 120, y + 18});
      Text(out, rows[i], tree.left + 18, y + 14, p.Int("SELECTION", "HOTFONTCOLOR", 0));
    } else {
      Text(out, rows[i], tree.left + 18, y + 14, edit_font);
    }
  }
  // A vertical scroll bar inside the tree's frame.
  const RECT bar{tree.right - 2 - kScrollSize, tree.top + 2, tree.right - 2, tree.bottom - 2};
  const RECT up{bar.left, bar.top, bar.right, bar.top + kScrollSize};
  const RECT down{bar.left, bar.bottom - kScrollSize, bar.right, bar.bottom};
  // Thumb 50 pixels high, starting 40 below the up button.
  const RECT thumb{bar.left, up.bottom + 40, bar.right, up.bottom + 90};
  p.Item("SCROLLBAR1V", 0, RECT{bar.left, up.bottom, bar.right, (thumb.top + thumb.bottom) / 2});
  // The second track half, the lower button and the thumb use states 2 and 1 so the preview shows
  // more than the normal images.
  p.Item("SCROLLBAR2V", 2, RECT{bar.left, (thumb.top + thumb.bottom) / 2, bar.right, down.top});
  p.Item("SCROLLBTNTOP", 0, up);
  p.GlyphCentred("SCROLLBTNTOP", "GLYPHMASK", 0, up);
  p.Item("SCROLLBTNBOTTOM", 1, down);
  p.GlyphCentred("SCROLLBTNBOTTOM", "GLYPHMASK", 1, down);
  p.Item("SCROLLSLIDERV", 1, thumb);
  p.GlyphCentred("SCROLLSLIDERV", "GLYPHMASK", 1, thumb);

  const int panel_font = p.Int("PANEL", "FONTCOLOR", 0);
  Text(out, "Тип музея", left.left + 8, tree.bottom + 18, panel_font);
  const RECT combo{left.left + 8, tree.bottom + 24, left.right - 8, tree.bottom + 48};
  // The combo box is a BUTTON item with the COMBOBOX glyph centred in its right 16 pixels.
  p.Item("BUTTON", 0, combo);
  Text(out, "Все", combo.left + 6, combo.top + 16, p.Int("BUTTON", "FONTCOLOR", 0));
  p.GlyphCentred("COMBOBOX", "GLYPHMASK", 0, RECT{combo.right - 18, combo.top, combo.right - 2, combo.bottom});
  Text(out, "Наименование", left.left + 8, combo.bottom + 18, panel_font);
  const RECT edit{left.left + 8, combo.bottom + 24, left.right - 8, combo.bottom + 48};
  p.Item("EDIT", 0, edit);
  Text(out, "гимназия", edit.left + 5, edit.top + 16, edit_font);

  // Right panel: header box, memo with a horizontal scroll bar, buttons in their states.
  const RECT right{left.right, client.top, client.right, status.top};
  p.Item("PANEL", 0, right);
  const RECT group{right.left + 1, right.top + 1, right.right - 1, right.top + 100};
  p.Item("GROUPBOX", 0, group);
  // Header text in a fixed colour rather than one read from the skin.
  Text(out, "Музей истории школы", group.left + 80, group.top + 30, 0x000080, 14, true);
  Text(out, "Контактный телефон:", group.left + 12, group.top + 70, p.Int("GROUPBOX", "FONTCOLOR", 0));
  const RECT memo{right.left + 12, group.bottom + 10, right.right - 12, group.bottom + 120};
  p.Item("EDIT", 0, memo);
  Text(out, "Разделы экспозиции", memo.left + 6, memo.top + 18, edit_font);
  // A horizontal scroll bar 2 pixels inside the memo's frame, its left button pressed.
  const RECT hbar{memo.left + 2, memo.bottom - 2 - kScrollSize, memo.right - 2, memo.bottom - 2};
  const RECT left_btn{hbar.left, hbar.top, hbar.left + kScrollSize, hbar.bottom};
  const RECT right_btn{hbar.right - kScrollSize, hbar.top, hbar.right, hbar.bottom};
  const RECT hthumb{left_btn.right + 60, hbar.top, left_btn.right + 140, hbar.bottom};
  p.Item("SCROLLBAR1H", 0, RECT{left_btn.right, hbar.top, (hthumb.left + hthumb.right) / 2, hbar.bottom});
  p.Item("SCROLLBAR2H", 0, RECT{(hthumb.left + hthumb.right) / 2, hbar.top, right_btn.left, hbar.bottom});
  p.Item("SCROLLBTNLEFT", 2, left_btn);
  p.GlyphCentred("SCROLLBTNLEFT", "GLYPHMASK", 2, left_btn);
  p.Item("SCROLLBTNRIGHT", 0, right_btn);
  p.GlyphCentred("SCROLLBTNRIGHT", "GLYPHMASK", 0, right_btn);
  p.Item("SCROLLSLIDERH", 0, hthumb);
  p.GlyphCentred("SCROLLSLIDERH", "GLYPHMASK", 0, hthumb);

  const char* labels[] = {"Обычная", "Горячая", "Нажата"};
  for (int s = 0; s < 3; ++s) {
    // Buttons 100 wide at a 108-pixel pitch, each in its own state with the matching font key.
    const RECT b{right.left + 12 + s * 108, memo.bottom + 16, right.left + 112 + s * 108, memo.bottom + 46};
    p.Item("BUTTON", s, b);
    const char* key = s == 0 ? "FONTCOLOR" : s == 1 ? "HOTFONTCOLOR" : "FONTCOLOR2";
    Text(out, labels[s], b.left + (b.Width() - TextWidth(labels[s], 11)) / 2, b.top + 19, p.Int("BUTTON", key, 0));
  }
  const RECT big{right.left + 12, memo.bottom + 56, right.right - 12, memo.bottom + 84};
  p.Item("BUTTON", 1, big);
  // PANEL_LOW goes 10 pixels below the wide hot button.
  p.Item("PANEL_LOW", 0, RECT{right.left + 12, big.bottom + 10, right.right - 12, big.bottom + 40});
  Text(out, "sPanel (утопленная)", right.left + 20, big.bottom + 30, panel_font);

  // An inactive window's title band below.
  DrawWindow(p, RECT{10, 428, 550, 462}, false);
  (void)text;
  return out;
}

}  // namespace skinart
