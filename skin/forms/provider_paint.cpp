// TsSkinProvider: the frame cache, the window region and the copies to the window.
#include <algorithm>

#include "platform/user/scoped.h"
#include "platform/user/user.h"
#include "skin/forms/frame_region.h"
#include "skin/forms/skin_provider.h"

namespace skinforms {

using skindata::Skin;

// Returns an empty ButtonSkin without a skin. Otherwise margins come from the common skin data and
// glyph indexes are chosen by button size and window state. Widths come from the mask entries, or
// 0 for an invalid index.
ButtonSkin TsSkinProvider::SkinOfButtons(const SystemRules& rules) const {
  ButtonSkin b;
  const Skin* skin = skin_data_->CurrentSkin();
  if (skin == nullptr) return b;
  const skindata::TsSkinData& common = skin->CommonSkinData;
  b.bi_right = common.BIRightMargin;
  b.bi_space = common.BISpacing;
  b.bi_top = common.BITopMargin;
  b.bi_valign = common.BIVAlign;
  const auto& glyphs = skin->ConstData.TitleGlyphs;
  const auto width_of = [skin](int index) { return skin->IsValidImgIndex(index) ? skin->ma[std::size_t(index)].Width : 0; };
  using namespace skindata;
  if (rules.big_buttons) {
    // When neither maximise nor minimise is visible, the close glyph for a lone button is used.
    b.close_glyph = glyphs[rules.visible_max || rules.visible_min ? tgClose : tgCloseAlone];
    // A maximised window shows the restore glyph (tgNormal) in the maximise slot; a minimised one
    // does the same in the minimise slot.
    b.max_glyph = glyphs[rules.maximised ? tgNormal : tgMax];
    b.min_glyph = glyphs[rules.minimised ? tgNormal : tgMin];
    b.help_glyph = glyphs[tgHelp];
  } else {
    b.close_glyph = glyphs[tgSmallClose];
    b.max_glyph = glyphs[rules.maximised ? tgSmallNormal : tgSmallMax];
    b.min_glyph = glyphs[rules.minimised ? tgSmallNormal : tgSmallMin];
    b.help_glyph = glyphs[tgSmallHelp];
  }
  b.close_width = width_of(b.close_glyph);
  b.max_width = width_of(b.max_glyph);
  b.min_width = width_of(b.min_glyph);
  b.help_width = width_of(b.help_glyph);
  // Every button is as high as the big close glyph.
  const int close = glyphs[tgClose];
  // Taken from the big close glyph even when small buttons are laid out. A missing glyph gives
  // height 0.
  b.height = skin->IsValidImgIndex(close) ? skin->ma[std::size_t(close)].Height : 0;
  return b;
}

// Recomputes layout_, buttons_width_, icon_rect_ and grip_rect_ from the frame metrics, Rules and
// the skin. PaintAll calls it whenever the cache is stale, and hit testing depends on its results.
void TsSkinProvider::CalcItems() {
  const FrameMetrics fm = Metrics();
  const SystemRules rules = Rules();
  const ButtonSkin bskin = SkinOfButtons(rules);
  std::vector<UserButtonSpec> users;
  // The specs keep TitleButtons order, so user button i answers to kUserButtonHit + i.
  for (const TsTitleButton& t : TitleButtons) users.push_back(UserButtonSpec{t.Width, t.Visible, t.Enabled});
  TitleLayout fresh = LayOutButtons(rules, bskin, fm, users);
  if (const Skin* skin = skin_data_->CurrentSkin())
    for (TitleButton& b : fresh.user) b.glyph = skin->ConstData.TitleGlyphs[skindata::tgTitleButton];
  // The hot or pressed look of a button painted straight into the frame survives the layout.
  for (TitleButton* b : fresh.All())
    if (const TitleButton* old = layout_.ByHit(b->hit)) b->state = old->state;
  // The new layout replaces the old one only after the states were carried over by hit code.
  layout_ = std::move(fresh);
  buttons_width_ = TitleButtonsWidth(layout_, rules, bskin);

  const Skin* skin = skin_data_->CurrentSkin();
  const int left = fm.border + (skin ? skin->CommonSkinData.BILeftMargin : 0);
  // A hidden icon leaves a zero-width rect at the left margin. Look treats right > left as "icon
  // shown".
  icon_rect_ = RECT{left, 0, left, 0};
  const bool icon_visible = ShowAppIcon && fm.caption > 0 && rules.has_system_menu &&
                            (form_->BorderStyle() == bsSingle || form_->BorderStyle() == bsSizeable);
  if (icon_visible) {
    // The icon size is the caption height minus the top margin, rounded by NearestIconSize. It is
    // centred vertically: VCenter 12 with size 16 gives top 4.
    const int size = NearestIconSize(fm.caption - (skin ? skin->CommonSkinData.BITopMargin : 0));
    const int top = fm.VCenter() - size / 2;
    icon_rect_ = RECT{left, top, left + size, top + size};
  }
  grip_rect_ = RECT{};
  // The grip exists only in gmRightBottom mode, with a skin, when not maximised, with a valid grip
  // glyph and on a sizable window. Otherwise grip_rect_ stays empty and WM_NCHITTEST ignores it.
  if (GripMode == TGripMode::gmRightBottom && skin && !fm.maximised && skin->IsValidImgIndex(skin->ConstData.GripRightBottom) &&
      (GetWindowLong(Handle(), GWL_STYLE) & WS_THICKFRAME)) {
    const skindata::TsMaskData& g = skin->ma[std::size_t(skin->ConstData.GripRightBottom)];
    // Placed one pixel inside the border at the bottom-right. For a 400 px wide window, a 12 px
    // glyph and border 4, x = 400 - 12 - 4 - 1 = 383.
    const int x = fm.window.cx - g.Width - fm.border - 1, y = fm.window.cy - g.Height - fm.border - 1;
    grip_rect_ = RECT{x, y, x + g.Width, y + g.Height};
  }
}

// Gathers everything PaintFrame needs in one value. The icon is asked for only when icon_rect_ is
// non-empty: the small icon first, then the big one if there is no small one.
FrameLook TsSkinProvider::Look() const {
  FrameLook look;
  look.skin = skin_data_->CurrentSkin();
  look.form_index = skin_data_->SkinIndex;
  look.title_index = title_index_;
  look.caption_index = caption_index_;
  look.active = form_active_;  // each section clamps it to the states it has
  look.enabled = form_->Enabled();
  look.caption = form_->Caption();
  look.align = CaptionAlignment;
  look.bi_left = look.skin ? look.skin->CommonSkinData.BILeftMargin : 0;
  look.icon_rect = icon_rect_;
  look.buttons = &layout_;
  look.buttons_width = buttons_width_;
  look.grip_rect = grip_rect_;
  look.grip_glyph = look.skin ? look.skin->ConstData.GripRightBottom : -1;
  if (icon_rect_.right > icon_rect_.left) {
    HWND h = Handle();
    HICON icon = h ? reinterpret_cast<HICON>(SendMessage(h, WM_GETICON, ICON_SMALL, 0)) : nullptr;
    if (icon == nullptr && h) icon = reinterpret_cast<HICON>(SendMessage(h, WM_GETICON, ICON_BIG, 0));
    look.icon = icon;
  }
  return look;
}

// Null when the skin data's cache is empty. Callers that dereference it first need a successful
// PaintAll.
const base::Surface32* TsSkinProvider::Cache() const {
  return skin_data_->CacheEmpty() ? nullptr : &skin_data_->FCacheBmp()->Surface();
}

// Keeps the cache bitmap the size of the window; a size change forces a repaint. With a current
// cache it returns true at once. Otherwise it lays out, paints the frame without buttons, saves
// the strip under the buttons for ButtonLook, then paints the buttons.
bool TsSkinProvider::PaintAll() {
  if (!Skinned()) return false;
  const FrameMetrics fm = Metrics();
  if (fm.window.cx <= 0 || fm.window.cy <= 0) return false;
  skin_data_->InitCacheBmp();
  TBitmap* bmp = skin_data_->FCacheBmp();
  if (bmp == nullptr) return false;
  if (bmp->Width() != fm.window.cx || bmp->Height() != fm.window.cy) {
    bmp->SetSize(fm.window.cx, fm.window.cy);
    skin_data_->BGChanged = true;
  }
  if (!skin_data_->BGChanged) return true;
  CalcItems();
  HFONT font = CreateCaptionFont();
  FrameLook look = Look();
  // Buttons are left out here so the strip captured next shows bare frame.
  look.buttons = nullptr;
  PaintFrame(bmp->Surface(), bmp->Canvas().Handle(), fm, look, font, glow_);
  if (font) DeleteObject(font);
  // The strip under the buttons is kept before they are painted.
  RECT strip{};
  for (const TitleButton* b : layout_.All()) {
    if (!b->Shown()) continue;
    // Bounding box of the shown buttons. Close at (360,4,380,22) and maximise at (340,4,360,22)
    // give (340,4,380,22).
    strip = strip.IsEmpty() ? b->rect : RECT{std::min(strip.left, b->rect.left), std::min(strip.top, b->rect.top),
                                           std::max(strip.right, b->rect.right), std::max(strip.bottom, b->rect.bottom)};
  }
  strip_origin_ = POINT{strip.left, strip.top};
  // With no shown button the rect stays empty, and strip_ becomes 0 by 0.
  strip_ = base::Surface32(std::max<int>(0, strip.Width()), std::max<int>(0, strip.Height()));
  for (int y = 0; y < strip_.height(); ++y)
    for (int x = 0; x < strip_.width(); ++x) {
      base::Bgra p = bmp->Surface().At(strip.left + x, strip.top + y);
      p.a = 255;
      strip_.row(y)[x] = p;
    }
  // An inactive or disabled form draws every button dimmed; a disabled button is dimmed on its
  // own.
  const bool dimmed_form = form_active_ == 0 || !form_->Enabled();
  for (const TitleButton* b : layout_.All())
    PaintButton(bmp->Surface(), *look.skin, *b, b->state, dimmed_form || !b->enabled);
  // Cleared only after a complete repaint, so an early return leaves the next call to repaint.
  skin_data_->BGChanged = false;
  return true;
}

// rgn_changed_ is cleared even when nothing is applied. A window with neither border nor sizing
// frame, and not minimised, loses its region. A maximised window is clipped to a rect inset by the
// border; otherwise the region is built from the skin's cut-outs.
void TsSkinProvider::UpdateRgn(bool redraw) {
  HWND h = Handle();
  const Skin* skin = skin_data_->CurrentSkin();
  rgn_changed_ = false;
  if (h == nullptr || skin == nullptr || !DrawNonClientArea) return;
  const FrameMetrics fm = Metrics();
  const LONG style = GetWindowLong(h, GWL_STYLE);
  if (!(style & (WS_BORDER | WS_THICKFRAME)) && !IsIconic(h)) {
    SetWindowRgn(h, nullptr, redraw);
    return;
  }
  HRGN region = nullptr;
  if (fm.maximised) {
    // Matches WM_GETMINMAXINFO, which places a maximised window one border outside the work area,
    // so the borders are cut away.
    region = CreateRectRgn(fm.border, fm.border, fm.window.cx - fm.border, fm.window.cy - fm.border);
  } else {
    region = RegionFromCutOuts(FrameCutOuts(*skin, skin_data_->SkinIndex, title_index_, fm.window), fm.window);
  }
  SetWindowRgn(h, region, redraw);
}

// Only the four bands around the client area are copied, so the form's own client painting is left
// alone. For a 400x300 window with client (4,26,396,296), the bands are 400x26 at the top, 4x270
// on each side and 400x4 at the bottom.
void TsSkinProvider::PaintNonClient(HDC dc) {
  if (dc == nullptr || !PaintAll()) return;
  const FrameMetrics fm = Metrics();
  TBitmap* bmp = skin_data_->FCacheBmp();
  HDC src = bmp->Canvas().Handle();
  const int w = fm.window.cx, h = fm.window.cy;
  const RECT& c = fm.client;
  // The four strips around the client area, each from its own place in the cache.
  BitBlt(dc, 0, 0, w, c.top, src, 0, 0, SRCCOPY);
  BitBlt(dc, 0, c.top, c.left, c.Height(), src, 0, c.top, SRCCOPY);
  BitBlt(dc, c.right, c.top, w - c.right, c.Height(), src, c.right, c.top, SRCCOPY);
  BitBlt(dc, 0, c.bottom, w, h - c.bottom, src, 0, c.bottom, SRCCOPY);
}

// The client DC starts at the client origin, so the cache is read at the client offset inside the
// window.
void TsSkinProvider::EraseClient(HDC dc) {
  if (dc == nullptr || !PaintAll()) return;
  const FrameMetrics fm = Metrics();
  HDC src = skin_data_->FCacheBmp()->Canvas().Handle();
  BitBlt(dc, 0, 0, fm.client.Width(), fm.client.Height(), src, fm.OffsetX(), fm.OffsetY(), SRCCOPY);
}

// Marks the cache stale and repaints the frame at once (RDW_UPDATENOW), without erasing.
void TsSkinProvider::UpdateSkinCaption() {
  HWND h = Handle();
  if (h == nullptr || !Skinned()) return;
  skin_data_->BGChanged = true;
  RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW | RDW_NOERASE);
}

}  // namespace skinforms
