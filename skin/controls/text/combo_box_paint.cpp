// TsComboBox's face: the section over the parent's background, the selected item, the button
// and its arrow, the disabled look.
#include <algorithm>

#include "platform/user/scoped.h"
#include "platform/user/user.h"
#include "skin/controls/text/combo_box.h"
#include "skin/paint/bitmap_ops.h"
#include "skin/paint/item_paint.h"
#include "skin/paint/item_text.h"
#include "skin/paint/mask_draw.h"

namespace skincontrols {

using namespace skindata;

namespace {

UINT HorizontalFlag(TAlignment a) {
  switch (a) {
    case taRightJustify: return DT_RIGHT;
    case taCenter: return DT_CENTER;
    default: return DT_LEFT;
  }
}

// Top alignment gives no flag, which DrawText reads as top; DT_VCENTER and DT_BOTTOM work here
// because PaintFace also sets DT_SINGLELINE.
UINT VerticalFlag(TVerticalAlignment a) {
  switch (a) {
    case TVerticalAlignment::taAlignBottom: return DT_BOTTOM;
    case TVerticalAlignment::taVerticalCenter: return DT_VCENTER;
    default: return 0;
  }
}

}  // namespace

RECT TsComboBox::ButtonRect() const {
  const TsSkinManager* m = skin_data_->GetSkinManager();
  const Skin* skin = skin_data_->CurrentSkin();
  // Empty for csSimple, with ShowButton off, or with no skin manager; callers test for that.
  if (Style() == csSimple || !ShowButton || !m) return RECT{};
  const int width = m->GetComboBtnSize() - 1;
  const int margin = skin ? skin->CommonSkinData.ComboBoxMargin : 2;
  // Example: box 120 x 22, button size 17, margin 2 gives width 16 and (102, 2, 118, 20).
  return RECT{Width() - margin - width, margin, Width() - margin, Height() - margin};
}

RECT TsComboBox::ItemRect() const {
  const RECT b = ButtonRect();
  // Continuing the example: right is 100, so (3, 3, 100, 19); max(3, ...) keeps a tiny box's
  // rectangle empty, not inverted.
  const int right = b.right > b.left ? b.left - 2 : Width() - 3;
  return RECT{3, 3, std::max(3, right), std::max(3, Height() - 3)};
}

void TsComboBox::PaintFace(base::Surface32& bmp, const Skin& skin, int state) {
  TsCommonData& d = *skin_data_;
  const RECT item = ItemRect();
  if (item.IsEmpty()) return;
  const std::string text = Text();
  HDC dc = d.FCacheBmp()->Canvas().Handle();
  const user::ScopedSaveDC saved(dc);
  const user::ScopedSelectObject font(dc, Font().Handle());
  // Text is clipped to the item rectangle and written 2 pixels in from each side.
  IntersectClipRect(dc, item.left, item.top, item.right, item.bottom);
  RECT r{item.left + 2, item.top, item.right - 2, item.bottom};
  const UINT flags = DT_SINGLELINE | DT_EXPANDTABS | DT_NOCLIP | DT_NOPREFIX | HorizontalFlag(Alignment) |
                     VerticalFlag(VerticalAlignment);
  const bool list_style = Style() == csDropDownList || Style() == csOwnerDrawFixed || Style() == csOwnerDrawVariable;
  // Only a list-style box that is not a button shows the highlight, and only while focused with an
  // item selected.
  const bool highlighted = !AllowBtnStyle() && list_style && (Focused() || d.FFocused) && ItemIndex() >= 0;
  if (highlighted) {
    const int selection = skin.ConstData.Sections[ssSelection];
    const TsSkinManager* m = d.GetSkinManager();
    if (skin.IsValidSkinIndex(selection)) {
      paint::PaintItem(skin, selection, paint::MakeCacheInfo(bmp), 1, item, POINT{0, 0}, bmp);
      paint::WriteTextEx(dc, text, Enabled(), r, flags, skin, selection, true);
    } else {
      const TColor back = m ? m->GetHighLightColor() : ColorToRGB(clHighlight);
      const TColor fore = m ? m->GetHighLightFontColor() : ColorToRGB(clHighlightText);
      paint::FillRect32(bmp, item, back, 0xFF);
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, fore);
      paint::acDrawText(dc, text, r, flags);
      DrawFocusRect(dc, &item);
    }
    return;
  }
  // Button style is never highlighted. The pressed face writes in its own font colour: the hot
  // colour is made for the hot face and need not read on the pressed one.
  const TsGeneralData* g = d.Section();
  if (state >= 2 && g && Enabled()) {
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, TColor(StateOf(*g, state).FontColor.Color) & 0xFFFFFF);
    paint::acDrawText(dc, text, r, flags | DT_NOCLIP);
    return;
  }
  // States above 0 write in the hot colours.
  paint::WriteTextEx(dc, text, Enabled(), r, flags, skin, d.SkinIndex, state > 0);
}

void TsComboBox::PaintButton(base::Surface32& bmp, const Skin& skin, int face_state) {
  TsCommonData& d = *skin_data_;
  const RECT b = ButtonRect();
  // The button is painted only when it lies inside the bitmap.
  if (b.IsEmpty() || b.right > bmp.width() || b.bottom > bmp.height() || b.left < 0 || b.top < 0) return;
  const int state = drop_down_ ? 2 : (face_state == 1 || (AllowBtnStyle() && (d.FMouseAbove || Focused()))) ? 1 : 0;
  const TacConstElementData& combo = skin.ConstData.ComboBtn;
  // A button-style face already is the "BUTTON" section, so the combo button's own background is
  // left out.
  if (!AllowBtnStyle() && skin.IsValidSkinIndex(combo.SkinIndex))
    paint::PaintItem(skin, combo.SkinIndex, paint::MakeCacheInfo(bmp), state, b, POINT{0, 0}, bmp);
  if (skin.IsValidImgIndex(combo.GlyphIndex)) {
    const TsMaskData& glyph = skin.ma[std::size_t(combo.GlyphIndex)];
    // The glyph is centred across the button and down the whole box. Example: button 16 wide,
    // glyph 8 x 6, box 22 high gives (left + 4, 8).
    const POINT at{b.left + (b.Width() - glyph.Width) / 2, (Height() - glyph.Height) / 2};
    paint::DrawSkinGlyph(bmp, at, state, 1, glyph, skin.ImageOf(glyph), paint::MakeCacheInfo(bmp));
    return;
  }
  TColor arrow = ColorToRGB(clWindowText);
  // With no glyph, the arrow takes the section's font colour for the button's state.
  if (const TsGeneralData* g = d.Section()) arrow = TColor(StateOf(*g, std::min(state, 2)).FontColor.Color) & 0xFFFFFF;
  paint::DrawColorArrow(bmp, arrow, b, paint::TacSide::asBottom);
}

bool TsComboBox::PrepareCache() {
  TsCommonData& d = *skin_data_;
  const Skin* skin = d.CurrentSkin();
  if (!skin || !d.Skinned()) return false;
  const paint::TCacheInfo ci = d.GetParentCache();
  // A parent background not yet ready (fuchsia fill) leaves FUpdating set and the cache as it was,
  // to be filled later.
  if (!ci.Ready && ci.FillColor == paint::clFuchsia) {
    d.FUpdating = true;
    return false;
  }
  d.FUpdating = false;
  d.InitCacheBmp();
  base::Surface32& bmp = d.FCacheBmp()->Surface();
  if (bmp.empty()) return false;
  const int state = PaintState();
  paint::ItemLook look;
  look.TextureIndex = d.Texture;
  look.HotTextureIndex = d.HotTexture;
  paint::PaintItem(*skin, d.SkinIndex, ci, state, RECT{0, 0, Width(), Height()}, POINT{0, 0}, bmp, look, true);
  // A csSimple box has no face text or button here.
  if (Style() != csSimple) {
    PaintFace(bmp, *skin, state);
    if (ShowButton) PaintButton(bmp, *skin, state);
  }
  // The disabled look comes last, so it covers the text and the button too.
  if (!Enabled()) paint::BmpDisabledKind(bmp, DisabledKind, ci, POINT{0, 0}, ColorToRGB(Color()));
  d.BGChanged = false;
  return true;
}

}  // namespace skincontrols
