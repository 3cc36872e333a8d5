/*
 * A skinned group box whose look is composed into the skin data's cache. The constructor hooks
 * OnMessage into the window's messages; paint messages and background queries use the container
 * helpers, with PrepareCache as the refill step. PrepareCache fills the strip above the frame from
 * the parent, paints the section below the middle of the caption line, then the caption section
 * and text through PaintCaption. Each setter calls Changed, which marks the cache for refilling
 * and realigns children, since the geometry and client area depend on these values.
 */
#include "skin/controls/panels/group_box.h"

#include "platform/framework/framework_messages.h"
#include "platform/user/scoped.h"
#include "platform/user/user.h"
#include "skin/controls/common/common_messages.h"
#include "skin/controls/panels/container.h"
#include "skin/data/background_parent.h"
#include "skin/data/engine_delivery.h"
#include "skin/paint/item_control.h"
#include "skin/paint/item_text.h"

namespace skincontrols {

using namespace skindata;

TsGroupBox::TsGroupBox(TComponent* owner)
    : TCustomGroupBox(owner), skin_data_(std::make_unique<TsCommonData>(this, true)) {
  skin_data_->COC = COC_TsGroupBox;
  // Every window message reaches OnMessage first; it passes a message on to the platform through
  // `next`.
  skin_data_->HookOwner([this](TMessage& m, const TNextWindowProc& next) { OnMessage(m, next); });
}

TsGroupBox::~TsGroupBox() { Destroying(); }

void TsGroupBox::Loaded() {
  TCustomGroupBox::Loaded();
  skin_data_->Loaded(false);  // the font colour stays: see ContainerShowing
  TakeSectionColour(*skin_data_, *this);
}

void TsGroupBox::AdjustClientRect(RECT& rect) const {
  TCustomGroupBox::AdjustClientRect(rect);
  // A negative CaptionYOffset moves the client area's top up instead.
  rect.top += caption_y_offset_;
}

void TsGroupBox::Changed() {
  // Realign is needed because AdjustClientRect depends on caption_y_offset_.
  skin_data_->Invalidate();
  Realign();
}

void TsGroupBox::SetCaptionLayout(TCaptionLayout value) {
  if (value == caption_layout_) return;
  caption_layout_ = value;
  Changed();
}

void TsGroupBox::SetCaptionYOffset(int value) {
  if (value == caption_y_offset_) return;
  caption_y_offset_ = value;
  Changed();
}

void TsGroupBox::SetCaptionMargin(const TsMargin& value) {
  caption_margin_ = value;
  Changed();
}

void TsGroupBox::SetCaptionWidth(int value) {
  if (value == caption_width_) return;
  // A negative width is stored as 0, which the geometry reads as "use the text's width".
  caption_width_ = std::max(0, value);
  Changed();
}

void TsGroupBox::SetCaptionSkin(const std::string& value) {
  if (value == caption_skin_) return;
  caption_skin_ = value;
  Changed();
}

GroupBoxGeometry TsGroupBox::Geometry() {
  GroupBoxLayoutInput in;
  in.BoxWidth = Width();
  HFONT font = Font().Handle();
  // Text is measured with a null DC in the box's own font; "W" gives the letter height.
  in.LetterHeight = paint::acGetTextExtent(nullptr, "W", font).cy;
  in.TextWidth = Caption().empty() ? 0 : paint::acGetTextExtent(nullptr, Caption(), font).cx;
  in.CaptionYOffset = caption_y_offset_;
  in.CaptionWidth = caption_width_;
  in.Margin = caption_margin_;
  in.Layout = caption_layout_;
  in.BevelWidth = BevelWidth();
  return ComputeGroupBoxGeometry(in);
}

bool TsGroupBox::PrepareCache() {
  TsCommonData& d = *skin_data_;
  const Skin* skin = d.CurrentSkin();
  if (!skin || !d.Skinned()) return false;
  paint::TacBGInfo info;
  ControlBackgroundParent parent(Parent());
  paint::GetBGInfo(info, Parent() ? &parent : nullptr, false);
  // An unready parent clears the cache and sets FUpdating, and false tells AC_PREPARECACHE that
  // the box waits with it.
  if (info.BgType == paint::TacBGType::btNotReady) {
    d.FUpdating = true;
    d.ClearCache();
    return false;
  }
  d.InitCacheBmp();
  // A cache that could not be made (an empty box) counts as done, with nothing to paint.
  if (d.CacheEmpty()) return true;
  base::Surface32& bmp = d.FCacheBmp()->Surface();
  // The parent's background info is moved by the box's position, so it lines up with the box's own
  // pixels.
  const paint::TCacheInfo ci = paint::BGInfoToCI(info).Moved(Left(), Top());
  const GroupBoxGeometry g = Geometry();
  FillFromParent(bmp, g.TopRect, ci);
  painted_at_.Filled(*this);
  const paint::ItemLook look = ControlLook(d, *this);
  // Example: a strip ending at 10 on a box 8 high gives top 8, so nothing of the section is
  // painted.
  const int top = std::min<int>(g.TopRect.bottom, Height());
  // The section's origin is placed at `top`, so its frame starts at the middle of the caption
  // line, not at the box's top.
  paint::PaintItem(*skin, d.SkinIndex, ci, 0, RECT{0, top, Width(), Height()}, POINT{0, top}, bmp, look, true);
  if (!Caption().empty()) PaintCaption(g);
  d.BGChanged = false;
  d.FUpdating = false;
  return true;
}

void TsGroupBox::PaintCaption(const GroupBoxGeometry& g) {
  TsCommonData& d = *skin_data_;
  const Skin& skin = *d.CurrentSkin();
  base::Surface32& bmp = d.FCacheBmp()->Surface();
  const int caption_index = skin.GetSkinIndex(caption_skin_.empty() ? "TRANSPARENT" : caption_skin_);
  RECT area = g.CaptionRect;
  area.left -= caption_margin_.Left;
  area.top -= caption_margin_.Top;
  area.right += caption_margin_.Right;
  area.bottom += caption_margin_.Bottom;
  area.left = std::max<int>(area.left, 0);
  area.top = std::max<int>(area.top, 0);
  area.right = std::min<int>(area.right, bmp.width());
  area.bottom = std::min<int>(area.bottom, bmp.height());
  if (skin.IsValidSkinIndex(caption_index) && area.right > area.left && area.bottom > area.top) {
    // The caption's section lies over the box's picture as it stands.
    const base::Surface32 under = bmp;
    // The caption section is painted in its state 1 when the box is focused, in state 0 otherwise.
    paint::PaintItem(skin, caption_index, paint::MakeCacheInfo(under), d.FFocused ? 1 : 0, area,
                     POINT{area.left, area.top}, bmp);
  }
  HDC dc = d.FCacheBmp()->Canvas().Handle();
  if (!dc) return;
  const user::ScopedSaveDC saved(dc);
  SelectObject(dc, Font().Handle());
  UINT flags = DT_SINGLELINE | DT_VCENTER | DT_CENTER;
  // With a fixed caption width and a non-centred layout, the text starts at the left of the
  // caption rectangle and is cut with an ellipsis.
  if (caption_width_ > 0 && caption_layout_ != TCaptionLayout::clTopCenter) flags = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;
  RECT text = g.CaptionRect;
  // Example: LetterHeight 13 and offset -3 give CaptionHeight 14 and CaptionRect top -3, so the
  // text spans -3 to 11.
  text.bottom = text.top + g.CaptionHeight;
  if (d.FCustomFont) {
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ColorToRGB(Font().Color()));
    paint::acDrawText(dc, Caption(), text, flags);
    return;
  }
  // The caption section's colours are used unless it is invalid or takes its parent's font; then
  // the box's section gives them.
  const int text_index =
      skin.IsValidSkinIndex(caption_index) && !NeedParentFont(skin, caption_index, 0, this) ? caption_index : d.SkinIndex;
  paint::WriteTextEx(dc, Caption(), Enabled(), text, flags, skin, text_index, d.FFocused);
}

void TsGroupBox::OnMessage(TMessage& m, const TNextWindowProc& next) {
  TsCommonData& d = *skin_data_;
  const auto prepare = [this] { return PrepareCache(); };
  if (m.Msg == SM_ALPHACMD) {
    const WORD code = AcCode(m.WParam);
    if (code == AC_GETBG) {
      auto* info = reinterpret_cast<paint::TacBGInfo*>(m.LParam);
      if (!info) return;
      // The box's picture is never one colour (the strip above the frame shows the parent, the
      // caption its own section), so its children always get the picture itself.
      if (d.Skinned()) {
        // A stale cache is refilled first, so children never read an outdated picture.
        if (CacheStale(d, *this)) PrepareCache();
        if (!d.CacheEmpty()) {
          info->BgType = paint::TacBGType::btCache;
          info->Bmp = &d.FCacheBmp()->Surface();
          info->Offset = ClientOriginInWindow(*this);
          return;
        }
      }
      AnswerContainerBackground(*info, d, *this);
      return;
    }
    if (code == AC_GETOUTRGN && d.Skinned()) {
      if (auto* r = reinterpret_cast<RECT*>(m.LParam)) {
        const GroupBoxGeometry g = Geometry();
        *r = BoundsRect();
        // The outer region starts at the middle of the caption line: margin top 2 and
        // CaptionHeight 19 move the top down by 11.
        if (caption_y_offset_ >= 0) r->top += caption_margin_.Top + g.CaptionHeight / 2;
      }
      return;
    }
    const ContainerCommands commands{prepare, [] { return std::string_view("GROUPBOX"); }};
    // Commands not consumed go on to the platform.
    if (!ContainerEngineCommand(m, d, *this, commands)) next(m);
    return;
  }
  switch (m.Msg) {
    case WM_PAINT:
    case WM_ERASEBKGND:
    case WM_PRINT:
      if (ContainerPaintMessage(m, d, *this, prepare)) return;
      break;
    case CM_SHOWINGCHANGED:
      ContainerShowing(d, *this);
      next(m);
      return;
    case WM_WINDOWPOSCHANGED:
      CommonWndProc(m, d);
      next(m);  // brings the new bounds in
      if (d.Skinned()) painted_at_.CheckMoved(d, *this);  // the strip shows the parent
      return;
    case CM_TEXTCHANGED:
    case CM_FONTCHANGED:
      // Text and font change the caption's size, so the cache is marked changed; invalidation
      // follows `next` so the platform has applied the change first.
      d.BGChanged = true;
      next(m);
      if (HandleAllocated()) InvalidateRect(Handle(), nullptr, FALSE);
      return;
    default:
      break;
  }
  // Other messages go to CommonWndProc; consumed ones never reach the platform.
  if (CommonWndProc(m, d)) return;
  next(m);
}

}  // namespace skincontrols
