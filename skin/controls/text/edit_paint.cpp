// TsEdit's cache: the section (with its border when the edit has one) over the parent's
// background, the text as the native edit would place it, the disabled look.
#include <algorithm>

#include "platform/base/utf8.h"
#include "platform/user/scoped.h"
#include "platform/user/user.h"
#include "skin/controls/text/edit.h"
#include "skin/paint/colour_ops.h"
#include "skin/paint/item_paint.h"
#include "skin/paint/item_text.h"

namespace skincontrols {

namespace {

// Gives 0 without a bevel kind, else one for each of the outer and inner cuts that is not bvNone,
// so 0 to 2.
int BevelCount(const TWinControl& c) {
  if (c.BevelKind() == TBevelKind::bkNone) return 0;
  return (c.BevelOuter() != TBevelCut::bvNone ? 1 : 0) + (c.BevelInner() != TBevelCut::bvNone ? 1 : 0);
}

// Maps the alignment to DrawText's horizontal flag; any other value gives left alignment.
UINT AlignmentFlag(TAlignment a) {
  switch (a) {
    case taRightJustify: return DT_RIGHT;
    case taCenter: return DT_CENTER;
    default: return DT_LEFT;
  }
}

}  // namespace

// Example: bordered, Ctl3D, a bevel kind with both cuts set: 1 * 2 + 2 = 4. Without a border, only
// the bevels count.
int EditBorderWidth(const TWinControl& control, bool bordered) {
  return (bordered ? 1 : 0) * ((control.Ctl3D() ? 1 : 0) + 1) + BevelCount(control);
}

// Example: bordered, Ctl3D, no bevel kind, 100x21: a = 1 + 0 + 1 = 2 and s = 1, giving (3, 3, 97,
// 19). The bottom is inset by a only.
RECT EditTextRect(const TWinControl& control, bool bordered) {
  const int a = bordered ? (control.Ctl3D() ? 1 : 0) + BevelCount(control) + 1 : 0;
  const int s = bordered ? 1 : 0;
  return RECT{a + s, a + s, control.Width() - a - s, control.Height() - a};
}

// Code points are counted, not bytes, so each character shows one mask. With "*", "héllo" becomes
// five 3-byte circles, 15 bytes. A zero mask returns the text unchanged.
std::string EditDisplayText(const std::string& text, char32_t mask) {
  if (mask == 0) return text;
  const char32_t shown = mask == U'*' ? U'\u25CF' : mask;
  const std::size_t count = base::CodePointCount(text);
  std::string one = base::EncodeUtf8(shown), all;
  all.reserve(one.size() * count);
  for (std::size_t i = 0; i < count; ++i) all += one;
  return all;
}

bool TsEdit::PrepareCache() {
  TsCommonData& d = *skin_data_;
  const skindata::Skin* skin = d.CurrentSkin();
  if (!skin || !d.Skinned()) return false;
  const paint::TCacheInfo ci = d.GetParentCache();
  // A parent cache that is not ready and is filled with clFuchsia means the background cannot be
  // taken yet. FUpdating is set and nothing is painted; the next successful call clears it.
  if (!ci.Ready && ci.FillColor == paint::clFuchsia) {
    d.FUpdating = true;
    return false;
  }
  d.FUpdating = false;
  d.InitCacheBmp();
  base::Surface32& bmp = d.FCacheBmp()->Surface();
  if (bmp.empty()) return false;
  const bool bordered = BorderStyle() == TEditBorderStyle::bsSingle;
  const int state = d.ControlIsActive() ? 1 : 0;
  const RECT all{0, 0, Width(), Height()};
  // With a border the whole item is painted, border included; without one, only its background.
  if (bordered) {
    paint::ItemLook look;
    look.TextureIndex = d.Texture;
    look.HotTextureIndex = d.HotTexture;
    paint::PaintItem(*skin, d.SkinIndex, ci, state, all, POINT{0, 0}, bmp, look, true);
  } else {
    paint::PaintItemBG(*skin, d.SkinIndex, ci, state, all, POINT{0, 0}, bmp, d.Texture, d.HotTexture);
  }
  {
    HDC dc = d.FCacheBmp()->Canvas().Handle();
    // The saved DC and the scoped font selection leave the cache's DC as it was after the text is
    // drawn.
    const user::ScopedSaveDC saved(dc);
    const user::ScopedSelectObject font(dc, Font().Handle());
    RECT r = EditTextRect(*this, bordered);
    const UINT flags = AlignmentFlag(Alignment()) | DT_EXPANDTABS | DT_SINGLELINE | DT_NOPREFIX;
    const std::string text = Text();
    // Non-empty text is drawn masked, in the skin's text for the state. An empty text shows the
    // hint instead. The hint's colour blends the section's font colour with the control's colour
    // at weight 166, with the top byte of each masked off.
    if (!text.empty()) {
      paint::WriteTextEx(dc, EditDisplayText(text, PasswordChar()), Enabled(), r, flags, *skin, d.SkinIndex, state == 1);
    } else if (!TextHint().empty()) {
      const skindata::TsGenState& s = StateOf(*d.Section(), state);
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, paint::BlendColors(std::uint32_t(s.FontColor.Color) & 0xFFFFFF,
                                          std::uint32_t(ColorToRGB(Color())) & 0xFFFFFF, 166));
      paint::acDrawText(dc, TextHint(), r, flags);
    }
  }
  // The disabled look goes on last, over both background and text.
  if (!Enabled()) paint::BmpDisabledKind(bmp, DisabledKind, ci, POINT{0, 0}, ColorToRGB(Color()));
  // BGChanged is cleared only after a complete paint. Each early return leaves it set, so
  // CacheReady tries again.
  d.BGChanged = false;
  return true;
}

}  // namespace skincontrols
