/*
 * Places a glyph and a caption inside a client rectangle for four glyph layouts and three
 * alignments, and bounds the caption's width before it is measured. CalcButtonLayout works
 * relative to the client: it centres across the layout axis, picks margin and spacing, positions
 * along the axis, adds the client origin, then applies top or bottom alignment. MaxCaptionWidth
 * feeds the caption measurement whose size comes back as the input text size.
 */
#include "skin/controls/buttons/button_layout.h"

#include <algorithm>

namespace skinbuttons {

ButtonLayoutResult CalcButtonLayout(const ButtonLayoutInput& in) {
  TButtonLayout layout = in.Layout;
  // Right-to-left mirrors only the side-by-side layouts; top and bottom stay as they are.
  if (in.RightToLeft) {
    if (layout == blGlyphLeft)
      layout = blGlyphRight;
    else if (layout == blGlyphRight)
      layout = blGlyphLeft;
  }
  const SIZE cs{in.Client.right - in.Client.left, in.Client.bottom - in.Client.top};
  const SIZE g = in.Glyph, t = in.Text;
  const bool horizontal = layout == blGlyphLeft || layout == blGlyphRight;

  POINT glyph{0, 0}, text{0, 0};
  int text_right = t.cx;
  if (horizontal) {
    // Centred across the axis: room 21 and glyph 16 give (21 - 16 + 1) / 2 = 3.
    glyph.y = (cs.cy - g.cy + 1) / 2;
    text.y = (cs.cy - t.cy + 1) / 2;
  } else {
    glyph.x = (cs.cx - g.cx + 1) / 2;
    text.x = (cs.cx - t.cx + 1) / 2;
  }

  int spacing = in.Spacing;
  // Spacing counts only when both glyph and text are present.
  if (t.cx == 0 || g.cx == 0) spacing = 0;

  const int room = horizontal ? cs.cx : cs.cy;
  const int glyph_len = horizontal ? g.cx : g.cy;
  const int text_len = horizontal ? t.cx : t.cy;
  int m = 0;
  // Margin -1 with negative spacing splits the free room into three equal parts, used as both
  // margin and spacing: room 100, glyph 16 and text 44 give 13.
  if (in.Margin == -1 && spacing < 0) {
    m = (room - (glyph_len + text_len)) / 3;
    spacing = m;
  } else if (in.Margin == -1) {
    // Margin -1 with a spacing given: the margin centres the block only when it is centred both
    // ways, otherwise it is 2 pixels.
    if (in.VerticalAlignment == taVerticalCenter && in.Alignment == taCenter)
      m = (room - (glyph_len + spacing + text_len) + 1) / 2;
    else
      m = 2;
  } else {
    m = in.Margin;
    // Explicit margin with negative spacing: spacing is half of what remains after margin, glyph
    // and text.
    if (spacing < 0) spacing = ((room - in.Margin - glyph_len) - text_len) / 2;
  }

  switch (layout) {
    case blGlyphLeft:
      switch (in.Alignment) {
        case taLeftJustify:
          if (g.cx > 0) {
            glyph.x = m;
            text.x = m + g.cx + spacing;
            text_right = in.Client.right - m - text.x;
          } else {
            text.x = m;
            text_right = m + t.cx;
          }
          break;
        case taRightJustify:
          text.x = cs.cx - m - t.cx;
          glyph.x = text.x - spacing - g.cx;
          break;
        case taCenter:
          // The block is centred but starts no nearer than m to the left: client 80, text 40,
          // spacing 4 and glyph 16 give max(10, m).
          glyph.x = std::max((cs.cx - t.cx - spacing - g.cx) / 2, m);
          text.x = glyph.x + spacing + g.cx;
          break;
      }
      break;
    case blGlyphRight:
      switch (in.Alignment) {
        case taLeftJustify:
          glyph.x = m + t.cx + spacing;
          text.x = m;
          break;
        case taRightJustify:
          glyph.x = cs.cx - m - g.cx;
          text.x = 0;
          text_right = glyph.x - spacing;
          break;
        case taCenter:
          text.x = (cs.cx - t.cx - spacing - g.cx) / 2;
          glyph.x = text.x + spacing + t.cx;
          break;
      }
      break;
    case blGlyphTop:
      glyph.y = (cs.cy - g.cy - spacing - t.cy) / 2;
      text.y = glyph.y + g.cy + spacing;
      break;
    case blGlyphBottom:
      // Mirrors the top layout from the lower edge, with the text above the glyph.
      glyph.y = cs.cy - g.cy - (cs.cy - g.cy - spacing - t.cy) / 2;
      text.y = glyph.y - spacing - t.cy;
      break;
  }

  ButtonLayoutResult out;
  out.GlyphPos = POINT{glyph.x + in.Client.left, glyph.y + in.Client.top};
  const int tx = in.Client.left + text.x, ty = in.Client.top + text.y;
  // text_right serves as the width of the text bounds here.
  out.TextBounds = RECT{tx, ty, tx + text_right, ty + t.cy};

  // Top and bottom alignment keep the margin as the edge distance, counting -1 as 0.
  const int b = std::max(0, in.Margin);
  const auto move_text = [&out](int dy) {
    out.TextBounds.top += dy;
    out.TextBounds.bottom += dy;
  };
  // For side-by-side layouts glyph and text each go to b; for stacked layouts the pair moves
  // together so the part nearest the top lands at b.
  if (in.VerticalAlignment == taAlignTop) {
    if (horizontal) {
      out.GlyphPos.y = b;
      move_text(b - out.TextBounds.top);
    } else if (layout == blGlyphTop) {
      const int dy = b - out.GlyphPos.y;
      out.GlyphPos.y += dy;
      move_text(dy);
    } else {
      const int dy = b - out.TextBounds.top;
      move_text(dy);
      out.GlyphPos.y += dy;
    }
  } else if (in.VerticalAlignment == taAlignBottom) {
    // Stacked layouts likewise move the pair so the lowest part ends at this edge.
    const int edge = in.Client.bottom - b;
    if (horizontal) {
      out.GlyphPos.y = edge - g.cy;
      move_text(edge - out.TextBounds.bottom);
    } else if (layout == blGlyphTop) {
      const int dy = edge - out.TextBounds.bottom;
      move_text(dy);
      out.GlyphPos.y += dy;
    } else {
      const int dy = edge - (out.GlyphPos.y + g.cy);
      out.GlyphPos.y += dy;
      move_text(dy);
    }
  }
  return out;
}

int MaxCaptionWidth(int button_width, int margin, int spacing, SIZE glyph, TButtonLayout layout, bool has_caption) {
  if (!has_caption) return 0;
  // Both margins and, for side-by-side layouts with a glyph, the glyph and spacing come off the
  // width: width 100, margin 4, glyph 16 and spacing 4 give 72.
  int width = button_width - 2 * margin;
  if ((layout == blGlyphLeft || layout == blGlyphRight) && glyph.cx > 0) width -= glyph.cx + spacing;
  return std::max(0, width);
}

}  // namespace skinbuttons
