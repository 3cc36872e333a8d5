/*
 * Writes a panel's caption into a DC in a skin section's font colours, placed by the caption's
 * horizontal and vertical alignment.
 */
#include "skin/controls/panels/caption_text.h"

#include "platform/user/scoped.h"
#include "skin/paint/item_text.h"

namespace skincontrols {

UINT HorizontalFlags(TAlignment alignment) {
  switch (alignment) {
    case taRightJustify: return DT_RIGHT;
    case taCenter: return DT_CENTER;
    default: return DT_LEFT;
  }
}

void WritePanelCaption(HDC dc, HFONT font, const PanelCaption& caption, const skindata::Skin& skin, int skin_index) {
  // A rectangle with zero or negative width or height writes nothing as well.
  if (!dc || caption.Text.empty() || !skin.IsValidSkinIndex(skin_index)) return;
  if (caption.Rect.right <= caption.Rect.left || caption.Rect.bottom <= caption.Rect.top) return;
  // The saved DC state is restored when the scope ends, so `font` stays selected for this call
  // only.
  const user::ScopedSaveDC saved(dc);
  if (font) SelectObject(dc, font);
  const UINT across = HorizontalFlags(caption.Alignment);
  RECT r = caption.Rect;
  UINT flags = across | DT_EXPANDTABS;
  switch (caption.Vertical) {
    case taVerticalCenter: {
      RECT measured = r;
      paint::acDrawText(dc, caption.Text, measured, flags | DT_WORDBREAK | DT_CALCRECT);
      const int height = measured.bottom - measured.top;
      // Example: Rect top 0, bottom 100, measured height 20, BorderWidth 2: top = 0 + (100 - 20) /
      // 2 + 2 = 42, bottom = 62.
      r.top = caption.Rect.top + (caption.Rect.bottom - caption.Rect.top - height) / 2 + caption.BorderWidth;
      r.bottom = r.top + height;
      flags |= DT_WORDBREAK;
      break;
    }
    case taAlignTop:
      flags |= DT_SINGLELINE | DT_TOP;
      break;
    case taAlignBottom:
      flags |= DT_SINGLELINE | DT_BOTTOM;
      break;
  }
  paint::WriteTextEx(dc, caption.Text, caption.Enabled, r, flags, skin, skin_index, false);
}

}  // namespace skincontrols
