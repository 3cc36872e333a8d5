// TsTreeView's item drawing over what the native tree drew.
#include <algorithm>

#include "platform/framework/bitmap.h"
#include "platform/framework/tree_nodes.h"
#include "platform/user/scoped.h"
#include "platform/user/user.h"
#include "skin/controls/tree/tree_view.h"
#include "skin/paint/bitmap_ops.h"
#include "skin/paint/item_background.h"
#include "skin/paint/item_paint.h"
#include "skin/paint/item_text.h"

namespace skincontrols {

using namespace skindata;

namespace {
// Coverage out of 255 in DrawExpandButton: 176 lays about 69 % of the font colour over the tree
// colour, and 0 leaves the tree colour.
constexpr unsigned char kFrame = 176;  // the frame reads lighter than the mark
constexpr unsigned char kMark = 255;
}  // namespace

// The pattern is value-initialised, so every cell the loops skip stays 0. Rows and columns 0 and 8
// form the frame, row 4 from 2 to 6 the minus, and column 4 crosses it at the centre for a
// collapsed node.
ExpandButtonPattern ExpandButtonOf(bool expanded) {
  ExpandButtonPattern p{};
  constexpr int n = ExpandButtonPattern::kSize;
  for (int i = 0; i < n; ++i) {
    p.cover[0][i] = p.cover[n - 1][i] = kFrame;
    p.cover[i][0] = p.cover[i][n - 1] = kFrame;
  }
  for (int i = 2; i <= 6; ++i) {
    p.cover[4][i] = kMark;
    if (!expanded) p.cover[i][4] = kMark;
  }
  return p;
}

RECT ExpandButtonRect(const RECT& text) {
  // For text {40, 20, 100, 38} the centre is (31, 29) and the button {27, 25, 36, 34}. Right and
  // bottom are exclusive, so four pixels lie on each side of the centre.
  const int cx = text.left - 9, cy = text.top + (text.bottom - text.top) / 2;
  return RECT{cx - 4, cy - 4, cx + 5, cy + 5};
}

bool TreeItemLooksSelected(bool drawn_selected, bool is_selected_node, bool hot_tracked, bool focused,
                           bool hide_selection) {
  // With HideSelection on, an unfocused tree shows even its selected node as a plain item.
  return (drawn_selected || is_selected_node || hot_tracked) && (focused || !hide_selection);
}

void TsTreeView::DrawExpandButton(HDC dc, const RECT& text, bool expanded, TColor colour) {
  const RECT b = ExpandButtonRect(text);
  const ExpandButtonPattern p = ExpandButtonOf(expanded);
  const TColor back = ColorToRGB(Color());
  constexpr int n = ExpandButtonPattern::kSize;
  TBitmap button;
  button.SetPixelFormat(pf32bit);
  button.SetSize(n, n);
  base::Surface32& s = button.Surface();
  const auto channel = [](TColor c, int shift) { return int((c >> shift) & 0xFF); };
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const int w = p.cover[y][x];
      const auto mix = [&](int shift) {
        // Integer blend: at cover 176, a font channel of 0 over a tree channel of 255 gives (255 *
        // 79) / 255 = 79.
        return std::uint8_t((channel(colour, shift) * w + channel(back, shift) * (255 - w)) / 255);
      };
      // TColor keeps red in its low byte, so shift 16 gives the blue that Bgra takes first.
      s.Set(x, y, base::Bgra{mix(16), mix(8), mix(0), 0xFF});
    }
  // A button left of the client area is cut there, never drawn from outside the picture.
  BitBlt(dc, b.left, b.top, n, n, button.Canvas().Handle(), 0, 0, SRCCOPY);
}

// Builds the text rectangle in its own 32-bit picture: background, then text, then the disabled
// fade. It copies the picture over the native drawing and adds the button last, so the button lies
// on top.
void TsTreeView::DrawItem(TTreeNode* node, TCustomDrawState state) {
  TsScrollWndData& d = *skin_data_;
  const Skin* skin = d.CurrentSkin();
  HDC dc = Canvas().Handle();
  if (!skin || !dc) return;
  RECT client = ClientRect();
  const RECT text = node->DisplayRect(true);
  // Only items wholly outside the client area are skipped; a partly visible item is still drawn.
  if (text.IsEmpty() || text.right <= 0 || text.left >= client.right || text.bottom <= 0 || text.top >= client.bottom)
    return;
  const bool focused = Focused();
  const bool hot = HotTrack() && state.Contains(cdsHot);
  const bool selected = TreeItemLooksSelected(state.Contains(cdsSelected), node == Selected(), hot, focused,
                                              HideSelection());
  const int w = text.right - text.left, h = text.bottom - text.top;
  TBitmap item;
  item.SetPixelFormat(pf32bit);
  item.SetSize(w, h);
  base::Surface32& bmp = item.Surface();
  const TColor tree_colour = ColorToRGB(Color());
  // This is the SELECTION index from the table built at load. It is not valid when the skin lacks
  // that section.
  const int selection = skin->ConstData.Sections[ssSelection];
  const bool has_selection = skin->IsValidSkinIndex(selection);
  const TsSkinManager* m = d.GetSkinManager();
  if (selected) {
    paint::TCacheInfo ci;
    ci.FillColor = tree_colour;
    if (has_selection)
      paint::PaintItem(*skin, selection, ci, focused || hot ? 1 : 0, RECT{0, 0, w, h}, POINT{0, 0}, bmp);
    else
      paint::FillRect32(bmp, RECT{0, 0, w, h}, m ? m->GetHighLightColor() : ColorToRGB(clHighlight), 0xFF);
    // A hot item that is not the selection shows lighter than the selection itself.
    if (hot && node != Selected()) paint::BmpDisabledKind(bmp, paint::dkBlended, ci, POINT{0, 0}, tree_colour);
  } else {
    paint::FillRect32(bmp, RECT{0, 0, w, h}, tree_colour, 0xFF);
  }
  {
    HDC idc = item.Canvas().Handle();
    const user::ScopedSaveDC saved(idc);
    const user::ScopedSelectObject font(idc, Font().Handle());
    RECT r{2, 0, w, h};  // narrowed by 1 on both sides, moved right by 1
    const UINT flags = DT_SINGLELINE | DT_VCENTER | DT_EXPANDTABS | DT_NOCLIP | DT_NOPREFIX;
    const std::string& caption = node->Text();
    // Only a skinned selection takes its text colour from the section. Every other item gets
    // transparent text in the highlight-text colour or the font colour, and a focused one also
    // gets a focus rectangle.
    if (selected && has_selection) {
      paint::WriteTextEx(idc, caption, Enabled(), r, flags, *skin, selection, focused || hot);
    } else {
      SetBkMode(idc, TRANSPARENT);
      SetTextColor(idc, selected ? (m ? m->GetHighLightFontColor() : ColorToRGB(clHighlightText))
                                 : ColorToRGB(Font().Color()));
      paint::acDrawText(idc, caption, r, flags);
      if (selected && focused) {
        RECT all{0, 0, w, h};
        DrawFocusRect(idc, &all);
      }
    }
  }
  // The fade comes after the text, so the caption fades with its background.
  if (!Enabled()) {
    paint::TCacheInfo ci;
    ci.FillColor = tree_colour;
    paint::BmpDisabledKind(bmp, paint::dkBlended, ci, POINT{0, 0}, tree_colour);
  }
  BitBlt(dc, text.left, text.top, w, h, item.Canvas().Handle(), 0, 0, SRCCOPY);
  if (ShowButtons() && node->HasChildren()) DrawExpandButton(dc, text, node->Expanded(), ColorToRGB(Font().Color()));
}

}  // namespace skincontrols
