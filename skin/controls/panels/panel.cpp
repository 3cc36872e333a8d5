/*
 * Drives a skinned panel through a hook on its window messages. OnMessage routes engine commands,
 * paint messages and state changes, and PrepareCache composes the look into the skin data's cache
 * bitmap: the section over the parent's background at the panel's place, then the caption from
 * WriteCaption, then OnPaint. Paint messages go to ContainerPaintMessage with PrepareCache as the
 * way to refill the cache. Messages that change the look set BGChanged or invalidate, so the next
 * paint rebuilds the cache. skin_data_ and painted_at_ are the state these methods share.
 */
#include "skin/controls/panels/panel.h"

#include "platform/framework/framework_messages.h"
#include "platform/user/user.h"
#include "skin/controls/common/child_queries.h"
#include "skin/controls/common/common_messages.h"
#include "skin/controls/panels/caption_text.h"
#include "skin/controls/panels/container.h"
#include "skin/data/background_parent.h"
#include "skin/data/engine_delivery.h"
#include "skin/paint/item_control.h"

namespace skincontrols {

using namespace skindata;

TsPanel::TsPanel(TComponent* owner)
    : TCustomPanel(owner), skin_data_(std::make_unique<TsCommonData>(this, true)) {
  skin_data_->COC = COC_TsPanel;
  // Every message goes through OnMessage first; the lambda captures this, and skin_data_, a
  // member, is destroyed with the panel.
  skin_data_->HookOwner([this](TMessage& m, const TNextWindowProc& next) { OnMessage(m, next); });
}

TsPanel::~TsPanel() { Destroying(); }

void TsPanel::Loaded() {
  TCustomPanel::Loaded();
  skin_data_->Loaded(false);  // the font colour stays: see ContainerShowing
  TakeSectionColour(*skin_data_, *this);
}

// bvRaised breaks out to "PANEL", as does any value outside the four cases.
std::string_view TsPanel::DefaultSection() const {
  switch (BevelOuter()) {
    case TBevelCut::bvNone: return "TRANSPARENT";
    case TBevelCut::bvLowered: return "PANEL_LOW";
    case TBevelCut::bvSpace: return "GROUPBOX";
    case TBevelCut::bvRaised: break;
  }
  return "PANEL";
}

// Example: BevelOuter raised, BevelInner none, BevelWidth 2, BorderWidth 3 gives 2 * 1 + 3 = 5.
int TsPanel::BevelSpace() const {
  const int bevels = int(BevelOuter() != bvNone) + int(BevelInner() != bvNone);
  return BevelWidth() * bevels + BorderWidth();
}

bool TsPanel::PrepareCache() {
  TsCommonData& d = *skin_data_;
  const Skin* skin = d.CurrentSkin();
  // Without a skin, or when not skinned, the caller falls back to the unskinned paint.
  if (!skin || !d.Skinned()) return false;
  d.InitCacheBmp();
  if (d.CacheEmpty()) return true;  // a panel of no size shows nothing
  ControlBackgroundParent parent(Parent());
  const paint::ItemLook look = ControlLook(d, *this);
  const RECT all{0, 0, Width(), Height()};
  // With no parent, the section is painted with no background to continue.
  if (!paint::PaintSkinControl(*skin, d.SkinIndex, Parent() ? &parent : nullptr, POINT{Left(), Top()}, 0, all,
                               POINT{0, 0}, d.FCacheBmp()->Surface(), look, true)) {
    // A failed paint leaves an empty cache and FUpdating set, so nothing stale is copied and a
    // later paint tries again.
    d.FUpdating = true;
    d.ClearCache();
    return false;
  }
  // Records where the cache was filled; CheckMoved compares against this after
  // WM_WINDOWPOSCHANGED.
  painted_at_.Filled(*this);
  TCanvas& canvas = d.FCacheBmp()->Canvas();
  // The caption goes in before OnPaint, so the handler draws over it.
  WriteCaption(canvas);
  if (OnPaint) OnPaint(this, canvas);
  d.BGChanged = false;
  d.FUpdating = false;
  return true;
}

void TsPanel::WriteCaption(TCanvas& canvas) {
  if (!ShowCaption() || Caption().empty()) return;
  const TsCommonData& d = *skin_data_;
  const int inset = BevelSpace();
  const POINT origin = ClientOriginInWindow(*this);
  // The cache is the whole window's size, so the client rectangle is moved to window coordinates
  // and then inset by BevelSpace. Example: origin (1, 1), client 100 x 50, inset 5 gives (1, 1,
  // 101, 51), then (6, 6, 96, 46).
  RECT r = ClientRect();
  OffsetRect(&r, origin.x, origin.y);
  InflateRect(&r, -inset, -inset);
  PanelCaption caption;
  caption.Text = Caption();
  caption.Rect = r;
  caption.Alignment = Alignment();
  caption.Vertical = VerticalAlignment();
  caption.BorderWidth = BorderWidth();
  caption.Enabled = Enabled();
  WritePanelCaption(canvas.Handle(), const_cast<TsPanel*>(this)->Font().Handle(), caption, *d.CurrentSkin(),
                    d.SkinIndex);
}

void TsPanel::OnMessage(TMessage& m, const TNextWindowProc& next) {
  TsCommonData& d = *skin_data_;
  const auto prepare = [this] { return PrepareCache(); };
  if (m.Msg == SM_ALPHACMD) {
    // A null LParam is ignored, and AC_GETBG never reaches the platform.
    if (AcCode(m.WParam) == AC_GETBG) {
      if (auto* info = reinterpret_cast<paint::TacBGInfo*>(m.LParam)) AnswerContainerBackground(*info, d, *this);
      return;
    }
    const ContainerCommands commands{prepare, [this] { return DefaultSection(); }};
    // Engine commands that ContainerEngineCommand does not handle go on to the platform.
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
      // The move is checked only for a see-through section (state 0 Transparency non-zero), since
      // only that look depends on what lies behind.
      if (d.Skinned() && StateOf(*d.Section(), 0).Transparency != 0) painted_at_.CheckMoved(d, *this);
      return;
    case WM_SETFONT:
      if (!Caption().empty()) d.Invalidate();
      break;
    case CM_BORDERCHANGED:
      next(m);
      // With no section named, the section follows BevelOuter, so the data is updated after a
      // border change.
      if (d.SkinSection().empty()) d.UpdateData();
      d.Invalidate();
      return;
    case CM_COLORCHANGED:
      // The colour only shows when the skin data counts it as custom.
      if (d.FCustomColor) d.BGChanged = true;
      break;
    case CM_TEXTCHANGED:
      // The caption is in the cache, so the background is marked changed before the platform
      // handles the new text.
      d.BGChanged = true;
      next(m);
      if (HandleAllocated()) InvalidateRect(Handle(), nullptr, FALSE);
      return;
    case CM_VISIBLECHANGED:
      CommonWndProc(m, d);
      next(m);
      if (m.WParam != 0 && d.Skinned() && HandleAllocated() && !d.OwnerLoading()) {
        // Shown and ready: the cache is refilled at once instead of on the next paint.
        if (PrepareCache()) SetParentUpdated(this);
      }
      return;
    default:
      break;
  }
  // Remaining messages reach the platform only when CommonWndProc leaves them unhandled.
  if (CommonWndProc(m, d)) return;
  next(m);
}

}  // namespace skincontrols
