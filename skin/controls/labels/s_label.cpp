/*
 * A label that can paint a skin section behind itself, take its text colour from the skin and draw
 * a glow behind its text, falling back to the platform label otherwise. The manager is the one
 * set, or else the default one. Paint stores the resolved section index in skin_index_ for the
 * length of one paint, so PaintGlow, reached through DoDrawText inside the platform's paint, sees
 * it. Dispatch answers the engine's font-index query from its own section or passes it to the
 * parent.
 */
#include "skin/controls/labels/s_label.h"

#include <algorithm>
#include <cctype>

#include "platform/framework/bitmap.h"
#include "platform/framework/canvas.h"
#include "platform/framework/graphics.h"
#include "platform/framework/win_control.h"
#include "platform/gdi/gdi.h"
#include "skin/controls/common/common_data.h"
#include "skin/data/background_parent.h"
#include "skin/data/engine_delivery.h"
#include "skin/data/engine_messages.h"
#include "skin/paint/item_paint.h"

namespace skincontrols {

TsCustomLabel::TsCustomLabel(TComponent* owner) : TCustomLabel(owner) { SetTransparent(true); }

void TsCustomLabel::SetSkinSection(std::string_view section) {
  std::string upper(section);
  // Stored upper-cased, so "button" and "BUTTON" are the same section and do not repaint.
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return char(std::toupper(c)); });
  if (upper == skin_section_) return;
  skin_section_ = std::move(upper);
  Invalidate();
}

void TsCustomLabel::SetSkinManager(skindata::TsSkinManager* manager) {
  if (manager == skin_manager_) return;
  // The free notification lets Notification clear the pointer when the manager is destroyed.
  if (skin_manager_) RemoveFreeNotification(skin_manager_);
  skin_manager_ = manager;
  if (skin_manager_) FreeNotification(skin_manager_);
  Invalidate();
}

void TsCustomLabel::SetUseSkinColor(bool value) {
  if (value == use_skin_color_) return;
  use_skin_color_ = value;
  Invalidate();
}

void TsCustomLabel::Notification(TComponent* component, TOperation operation) {
  TCustomLabel::Notification(component, operation);
  if (operation == opRemove && component == skin_manager_) skin_manager_ = nullptr;
}

skindata::TsSkinManager* TsCustomLabel::Manager() const {
  return skin_manager_ ? skin_manager_ : skindata::TsSkinManager::DefaultManager();
}

int TsCustomLabel::ResolveSection() const {
  // No section set: -1 without asking any skin.
  if (skin_section_.empty()) return -1;
  const skindata::TsSkinManager* manager = Manager();
  const skindata::Skin* skin = manager ? manager->CurrentSkin() : nullptr;
  return skin ? skin->GetSkinIndex(skin_section_) : -1;
}

bool TsCustomLabel::SkinColoured() const {
  const skindata::TsSkinManager* manager = Manager();
  return use_skin_color_ && manager && manager->CurrentSkin() && manager->SkinActive();
}

bool TsCustomLabel::SkinTextColour(TColor& colour) {
  if (!SkinColoured()) return false;
  const int own = ResolveSection();
  // With neither an own section nor a GetFontIndex answer, the skin colour is used only if the
  // parent answers its background with a known type.
  if (own < 0 && GetFontIndex(this, -1, Manager(), 0) < 0) {
    // No section answered. The palette's label colour suits the skin's own faces; an unskinned
    // parent paints the platform's colours instead, which that colour need not read on.
    TWinControl* parent = Parent();
    if (!parent) return false;
    paint::TacBGInfo info;
    skindata::ControlBackgroundParent(parent).AnswerBackground(info);
    if (info.BgType == paint::TacBGType::btUnknown) return false;
  }
  // own may be -1 here; GetFontColor gets it as it is.
  colour = GetFontColor(this, own, Manager(), 0);
  return true;
}

TColor TsCustomLabel::TextColor() {
  TColor colour = 0;
  // ColorToRGB turns system colours into plain RGB for the fallback.
  return SkinTextColour(colour) ? colour : TColor(ColorToRGB(Font().Color()));
}

void TsCustomLabel::PaintSection(int index) {
  // Reached only from Paint after ResolveSection found an index, which needs a manager with a
  // skin.
  const skindata::Skin* skin = Manager()->CurrentSkin();
  const int w = Width(), h = Height();
  if (!skin || w <= 0 || h <= 0) return;
  TBitmap area(w, h);
  paint::TacBGInfo info;
  skindata::ControlBackgroundParent parent(Parent());
  paint::GetBGInfo(info, Parent() ? &parent : nullptr, false);
  // Without a finished parent picture, what the parent already painted here is the background.
  BitBlt(area.Canvas().Handle(), 0, 0, w, h, Canvas().Handle(), 0, 0, SRCCOPY);
  const paint::TCacheInfo ci = info.BgType == paint::TacBGType::btNotReady
                                   ? paint::MakeCacheInfo(area.Surface())
                                   : paint::BGInfoToCI(info).Moved(Left(), Top());
  paint::PaintItem(*skin, index, ci, 0, RECT{0, 0, w, h}, POINT{0, 0}, area.Surface());
  BitBlt(Canvas().Handle(), 0, 0, w, h, area.Canvas().Handle(), 0, 0, SRCCOPY);
}

void TsCustomLabel::Paint() {
  skin_index_ = ResolveSection();
  // Cleared on every exit, also on a throw, so PaintGlow outside a paint falls back to
  // GetFontIndex.
  struct Reset {
    int& index;
    ~Reset() { index = -1; }
  } reset{skin_index_};
  if (skin_index_ >= 0) PaintSection(skin_index_);
  TCustomLabel::Paint();
}

void TsCustomLabel::PaintGlow(HDC dc, const RECT& rect, UINT flags, const std::string& text) {
  const skindata::TsSkinManager* manager = Manager();
  const skindata::Skin* skin = manager ? manager->CurrentSkin() : nullptr;
  if (!skin || !manager->SkinActive() || text.empty()) return;
  const int index = skin->IsValidSkinIndex(skin_index_) ? skin_index_ : GetFontIndex(this, -1, Manager(), 0);
  if (!skin->IsValidSkinIndex(index)) return;
  const skindata::TsGenState& state = StateOf(skin->gd[std::size_t(index)], 0);
  if (state.GlowSize <= 0) return;
  const int w = Width(), h = Height();
  if (w <= 0 || h <= 0) return;
  TBitmap area(w, h);
  BitBlt(area.Canvas().Handle(), 0, 0, w, h, dc, 0, 0, SRCCOPY);
  // The glow colour keeps its low 24 bits and its size is capped at 32.
  paint::acDrawGlowForText(area.Surface(), text, rect, glow_cache_, TColor(state.GlowColor) & 0xFFFFFF,
                           std::min(state.GlowSize, 32), 0, flags, Canvas().Font().Handle());
  BitBlt(dc, 0, 0, w, h, area.Canvas().Handle(), 0, 0, SRCCOPY);
}

void TsCustomLabel::DoDrawText(HDC dc, RECT& rect, UINT flags) {
  TColor colour = 0;
  // Measuring (DT_CALCRECT) and text without a skin colour go to the platform unchanged.
  if ((flags & DT_CALCRECT) || !SkinTextColour(colour)) {
    TCustomLabel::DoDrawText(dc, rect, flags);
    return;
  }
  // The platform's drawing with the skin's colour: no embossed disabled look (the colour is
  // already mixed for it).
  std::string text = Caption();
  TCanvas& canvas = Canvas();
  // A DC is attached only when the canvas has none, and detached again at the end.
  const bool attached = canvas.HandleAllocated();
  if (!attached) canvas.SetHandle(dc);
  canvas.Font().Assign(Font());
  canvas.Font().SetColor(colour);
  canvas.Brush().SetStyle(bsClear);
  // Ellipses only for a label that does not auto-size; wrapped text is shortened by
  // FittedWrappedText, single lines by a DrawText ellipsis flag.
  if (EllipsisPosition() != epNone && !AutoSize()) {
    if (WordWrap()) {
      text = FittedWrappedText(dc, rect, flags);
    } else {
      flags |= EllipsisPosition() == epPathEllipsis   ? DT_PATH_ELLIPSIS
               : EllipsisPosition() == epWordEllipsis ? DT_WORD_ELLIPSIS
                                                      : DT_END_ELLIPSIS;
    }
  }
  // Glow first, so the text is drawn over it.
  PaintGlow(canvas.Handle(), rect, flags, text);
  canvas.TextRect(rect, text, flags);
  if (!attached) canvas.SetHandle(nullptr);
}

void TsCustomLabel::Dispatch(TMessage& message) {
  using namespace skindata;
  if (message.Msg == SM_ALPHACMD) {
    switch (AcCode(message.WParam)) {
      case AC_GETFONTINDEX: {
        auto* info = reinterpret_cast<TacPaintInfo*>(message.LParam);
        // LParam carries the paint info; without it nothing is answered.
        if (!info) return;
        const int own = ResolveSection();
        if (own >= 0) {
          info->FontIndex = own;
          message.Result = 1;
          return;
        }
        TWinControl* parent = Parent();
        if (!parent || parent->ComponentState().Contains(csDestroying)) return;
        // Shifted by the label's position into the parent's coordinates before the parent is
        // asked.
        info->R = RECT{info->R.left + Left(), info->R.top + Top(), info->R.right + Left(), info->R.bottom + Top()};
        message.Result = SendAMessage(parent, AC_GETFONTINDEX, message.LParam);
        return;
      }
      case AC_SETNEWSKIN:
      case AC_REFRESH:
      case AC_REMOVESKIN:
        // LParam 0 or this label's own manager repaints; another manager's change is ignored, and
        // these codes never reach the platform label.
        if (message.LParam == 0 || reinterpret_cast<TsSkinManager*>(message.LParam) == Manager()) Invalidate();
        return;
      default: break;
    }
  }
  if (message.Msg == WM_PRINT && message.WParam != 0) {
    // Printed (the window's picture made before it shows) as it paints.
    Perform(WM_PAINT, message.WParam, 0);
    return;
  }
  TCustomLabel::Dispatch(message);
}

}  // namespace skincontrols
