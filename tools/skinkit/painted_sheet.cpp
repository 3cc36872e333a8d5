/*
 * Draws a skin's sections with the engine's painters, either as one preview sheet or as a single
 * item. DrawPaintedSheet walks kSamples twice. The first pass sizes each row from the skin's state
 * counts and shrink factors. The second paints each state at full size over FormFace, adds caption
 * buttons to titles, shrinks the result, draws the sample text and copies it onto the sheet.
 * DrawPaintedItem does the same painting for one section, with no shrinking and no text. A section
 * the skin lacks still gets a labelled row but no samples.
 */
#include "tools/skinkit/painted_sheet.h"

#include <algorithm>
#include <vector>

#include "skin/paint/item_paint.h"
#include "skin/paint/mask_draw.h"
#include "tools/skinkit/sheet_drawing.h"

namespace skinkit {
namespace {

// Spacing between rows and between state samples, and the margin round the sheet.
constexpr int kPad = 10;
// Samples start at this x offset, which leaves room for the section label on the left.
constexpr int kLabelWidth = 190;
constexpr int kMaxSide = 4096;

struct Sample {
  const char* section;
  // A height of 0 means the title height from TitleHeight.
  int width, height;
  int shrink;  // drawn at full size, shown 1 / shrink
  const char* text;
  bool caption_states = false;  // the active title once per state of its caption buttons
};

// The catalogue's sizes: the tree panel and the card's group box as laid out in the main window,
// both buttons, the fragment box and the type list, the status bar across the window.
constexpr Sample kSamples[] = {
    {"FORMTITLE", 640, 0, 1, "CATALOGUE OF MUSEUMS"},
    {"FORMTITLE", 200, 0, 1, "", true},
    {"PANEL", 395, 839, 3, "PANEL"},
    {"PANEL_LOW", 393, 154, 2, "PANEL LOW"},
    {"GROUPBOX", 877, 312, 2, "GROUP BOX"},
    {"BUTTON", 100, 131, 1, "EXPAND"},
    {"BUTTON", 393, 33, 1, "NEXT"},
    {"EDIT", 273, 31, 1, "GYMNASIUM"},
    {"COMBOBOX", 273, 27, 1, "ALL"},
    {"SELECTION", 273, 20, 1, "SCHOOL 1"},
    {"STATUSBAR", 1264, 24, 2, "CLICK THE PHOTO TO ENLARGE"},
    {"SCROLLBAR1V", 17, 120, 1, ""},
    {"SCROLLSLIDERV", 17, 60, 1, ""},
    {"SCROLLBTNTOP", 17, 17, 1, ""},
    {"SCROLLBTNBOTTOM", 17, 17, 1, ""},
    {"SCROLLBAR1H", 160, 17, 1, ""},
    {"SCROLLSLIDERH", 60, 17, 1, ""},
    {"SCROLLBTNLEFT", 17, 17, 1, ""},
    {"SCROLLBTNRIGHT", 17, 17, 1, ""},
    {"HINT", 200, 24, 1, "HINT"},
};

// Spreads bits 16–23, 8–15 and 0–7 into Bgra's first three fields in that order and makes the
// pixel fully opaque.
base::Bgra FromColor(paint::TColor c) {
  return base::Bgra{std::uint8_t(c >> 16), std::uint8_t(c >> 8), std::uint8_t(c), 0xFF};
}

// Nearest pixels with both ends kept: a one-pixel frame still shows on all four sides, which a
// block mean would wash into the face.
base::Surface32 Shrink(const base::Surface32& s, int shrink) {
  // A shrink of 1 or less returns a copy at full size.
  if (shrink <= 1) return s;
  // At least two pixels per side keeps w - 1 and h - 1 nonzero in the mapping below. Example: a
  // 395-wide panel shrunk by 3 gives w = 131, and x = 130 maps to 130 * 394 / 130 = 394, the last
  // source column.
  const int w = std::max(2, s.width() / shrink), h = std::max(2, s.height() / shrink);
  base::Surface32 out(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      out.Set(x, y, s.At(int(std::int64_t(x) * (s.width() - 1) / (w - 1)), int(std::int64_t(y) * (s.height() - 1) / (h - 1))));
  return out;
}

// Renders the text once at 1:1 on a transparent surface, then enlarges each pixel into a scale x
// scale block.
void DrawScaledText(base::Surface32& s, int x, int y, std::string_view text, base::Bgra colour, int scale) {
  base::Surface32 small(std::max(1, TextWidth(text)), kTextHeight);
  const base::Bgra none{0, 0, 0, 0};
  small.Fill(none);
  DrawText(small, 0, 0, text, colour);
  for (int sy = 0; sy < small.height() * scale; ++sy)
    for (int sx = 0; sx < small.width() * scale; ++sx) {
      const base::Bgra p = small.At(sx / scale, sy / scale);
      // Only glyph pixels with nonzero alpha are copied, so the item shows through between the
      // strokes.
      if (p.a) s.Set(x + sx, y + sy, p);
    }
}

// The section painted over `behind` (the window's face at the item's place), its glyph centred
// when it has one.
base::Surface32 PaintSample(const skindata::Skin& skin, int index, int width, int height, int state,
                            const base::Surface32& behind, POINT at) {
  base::Surface32 item(width, height);
  // Paints the section with behind as its background, offset by at.
  paint::PaintItem(skin, index, paint::MakeCacheInfo(behind, at.x, at.y), state, RECT{0, 0, width, height}, POINT{},
                   item);
  const int glyph = skin.GetMaskIndex(index, "GLYPHMASK");
  if (skin.IsValidImgIndex(glyph)) {
    const skindata::TsMaskData& m = skin.ma[std::size_t(glyph)];
    const base::Surface32 under = item;
    // The glyph is centred and uses frame min(state, ImageCount - 1), with a count below 1 treated
    // as 1. under is a copy of the item taken before the glyph, passed as the background.
    paint::DrawSkinGlyph(item, POINT{(width - m.Width) / 2, (height - m.Height) / 2},
                         std::min<int>(state, std::max<int>(1, m.ImageCount) - 1), 1, m, skin.ImageOf(m),
                         paint::MakeCacheInfo(under));
  }
  return item;
}

// The sample text centred in the state's font colour (after any shrinking, so it stays legible).
void DrawSampleText(const skindata::Skin& skin, int index, int state, std::string_view text, base::Surface32& item) {
  if (text.empty()) return;
  const skindata::TsGeneralData& g = skin.gd[std::size_t(index)];
  // Items at least 24 pixels tall get double-size text. Example: "NEXT" in a 393 x 33 item is 48 x
  // 14, placed at (172, 9).
  const int scale = item.height() >= 24 ? 2 : 1;
  const int w = TextWidth(text) * scale, h = kTextHeight * scale;
  DrawScaledText(item, (item.width() - w) / 2, (item.height() - h) / 2, text, FromColor(g.State(state).FontColor.Color),
                 scale);
}

// The caption buttons of GLOBALINFO in each of their states, right-aligned on the title.
void DrawCaptionButtons(const skindata::Skin& skin, base::Surface32& title, int state) {
  // Buttons go leftwards from 6 pixels inside the right edge: close first, then max, then min,
  // with 2-pixel gaps.
  int right = title.width() - 6;
  for (const char* key : {"BICONCLOSE", "BICONMAX", "BICONMIN"}) {
    const int index = skin.GetMaskIndex("GLOBALINFO", key);
    // A missing mask is skipped and takes up no space.
    if (!skin.IsValidImgIndex(index)) continue;
    const skindata::TsMaskData& m = skin.ma[std::size_t(index)];
    const int frames = std::max<int>(1, m.ImageCount);
    right -= m.Width;
    const base::Surface32 under = title;
    paint::DrawSkinGlyph(title, POINT{right, (title.height() - m.Height) / 2}, std::min(state, frames - 1), 1, m,
                         skin.ImageOf(m), paint::MakeCacheInfo(under));
    right -= 2;
  }
}

// What a control sees behind it: the active window's face (colour, gradient, texture).
base::Surface32 FormFace(const skindata::Skin& skin, int width, int height) {
  base::Surface32 face(width, height);
  // Light grey is the fallback face when the skin has no FORM section. Otherwise FORM's state 1
  // background paints over it.
  face.Fill(base::Bgra{0xE8, 0xE8, 0xE8, 0xFF});
  const int form = skin.GetSkinIndex("FORM");
  if (form >= 0) paint::PaintItemBG(skin, form, paint::EmptyCI, 1, RECT{0, 0, width, height}, POINT{}, face);
  return face;
}

int StatesOf(const skindata::Skin& skin, int index) {
  // Treats a state count outside 1..4 as the nearest bound.
  return std::clamp(skin.gd[std::size_t(index)].States, 1, 4);
}

int CaptionStates(const skindata::Skin& skin) {
  int states = 1;
  for (const char* key : {"BICONCLOSE", "BICONMAX", "BICONMIN"}) {
    const int index = skin.GetMaskIndex("GLOBALINFO", key);
    if (skin.IsValidImgIndex(index)) states = std::max<int>(states, skin.ma[std::size_t(index)].ImageCount);
  }
  // Returns the largest frame count among the caption buttons present, between 1 and 4.
  return std::min(states, 4);
}

int TitleHeight(const skindata::Skin& skin, int index) {
  const int border = skin.gd[std::size_t(index)].BorderIndex;
  // Uses the border mask's height, but at least 18. It returns 24 when the section has no valid
  // border mask.
  return skin.IsValidImgIndex(border) ? std::max<int>(18, skin.ma[std::size_t(border)].Height) : 24;
}

}  // namespace

std::optional<base::Surface32> DrawPaintedItem(const skindata::Skin& skin, std::string_view section, int width,
                                               int height, int state) {
  const int index = skin.GetSkinIndex(section);
  // Rejects an unknown section and any side outside 1..kMaxSide.
  if (index < 0 || width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) return std::nullopt;
  const base::Surface32 behind = FormFace(skin, width, height);
  // A negative state is treated as 0, for both the item and its caption buttons.
  base::Surface32 item = PaintSample(skin, index, width, height, std::max(0, state), behind, POINT{});
  if (section == "FORMTITLE") DrawCaptionButtons(skin, item, std::max(0, state));
  return item;
}

base::Surface32 DrawPaintedSheet(const skindata::Skin& skin) {
  struct Row {
    const Sample* sample;
    int index, states, width, height;  // on the sheet
  };
  std::vector<Row> rows;
  int sheet_width = 0, sheet_height = kPad;
  for (const Sample& s : kSamples) {
    const int index = skin.GetSkinIndex(s.section);
    // These defaults give a missing section one label-high row with no samples.
    Row row{&s, index, 1, 0, kTextHeight};
    if (index >= 0) {
      const int height = s.height ? s.height : TitleHeight(skin, index);
      row.states = s.caption_states ? CaptionStates(skin) : StatesOf(skin, index);
      row.width = s.width / s.shrink;
      row.height = std::max(kTextHeight, height / s.shrink);
    }
    // Example: a panel with 2 states shown at 395 / 3 = 131 wide needs 190 + 2 * (131 + 10) = 472
    // pixels. The closing kPad is added once after the loop.
    sheet_width = std::max(sheet_width, kLabelWidth + row.states * (row.width + kPad));
    sheet_height += row.height + kPad;
    rows.push_back(row);
  }
  sheet_width += kPad;

  // The window's face behind everything, as the controls sit on their form.
  base::Surface32 sheet(sheet_width, sheet_height);
  sheet.Fill(base::Bgra{0xE8, 0xE8, 0xE8, 0xFF});
  const int form = skin.GetSkinIndex("FORM");
  base::Bgra ink{0x20, 0x20, 0x20, 0xFF};
  if (form >= 0) {
    paint::PaintItemBG(skin, form, paint::EmptyCI, 1, RECT{0, 0, sheet_width, sheet_height}, POINT{}, sheet);
    // Labels use FORM's state 1 font colour, or dark grey when there is no FORM.
    ink = FromColor(skin.gd[std::size_t(form)].State(1).FontColor.Color);
  }

  int y = kPad;
  for (const Row& row : rows) {
    const Sample& s = *row.sample;
    // The label reads "CAPTION BUTTONS" for the caption row, adds " 1/N" when shrunk and " (NOT IN
    // SKIN)" when the section is missing.
    DrawText(sheet, kPad, y, std::string(s.caption_states ? "CAPTION BUTTONS" : s.section) + (s.shrink > 1 ? " 1/" + std::to_string(s.shrink) : "") +
                                 (row.index < 0 ? " (NOT IN SKIN)" : ""),
             ink);
    if (row.index >= 0) {
      const int full_height = s.height ? s.height : TitleHeight(skin, row.index);
      for (int state = 0; state < row.states; ++state) {
        const int x = kLabelWidth + state * (row.width + kPad);
        // Items are painted at their full size over a face of that size, not at their place on the
        // sheet. Shrinking comes afterwards.
        const base::Surface32 behind = FormFace(skin, s.width, full_height);
        // The caption row keeps the title in state 1 and varies only the buttons' state.
        const int item_state = s.caption_states ? 1 : state;
        base::Surface32 item = PaintSample(skin, row.index, s.width, full_height, item_state, behind, POINT{});
        if (std::string_view(s.section) == "FORMTITLE") DrawCaptionButtons(skin, item, state);
        base::Surface32 shown = Shrink(item, s.shrink);
        // Text is drawn after shrinking so it keeps its pixel size and stays readable.
        DrawSampleText(skin, row.index, item_state, s.text, shown);
        // Pixels are copied as they are, alpha included, replacing the sheet's face inside the
        // item's rectangle.
        for (int py = 0; py < shown.height(); ++py)
          for (int px = 0; px < shown.width(); ++px) sheet.Set(x + px, y + py, shown.At(px, py));
      }
    }
    y += row.height + kPad;
  }
  return sheet;
}

}  // namespace skinkit
