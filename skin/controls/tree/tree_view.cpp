// TsTreeView: messages and the skin's colours. Items are drawn in tree_view_draw.cpp.
#include "skin/controls/tree/tree_view.h"

#include "platform/user/user.h"
#include "skin/controls/common/common_messages.h"
#include "skin/controls/text/own_colours.h"
#include "skin/data/engine_delivery.h"

namespace skincontrols {

using namespace skindata;

// The hook sends every window message through OnMessage before the tree's own procedure.
TsTreeView::TsTreeView(TComponent* owner)
    : TTreeView(owner), skin_data_(std::make_unique<TsScrollWndData>(this, false)) {
  skin_data_->COC = COC_TsTreeView;
  skin_data_->HookOwner([this](TMessage& m, const TNextWindowProc& next) { OnMessage(m, next); });
}

TsTreeView::~TsTreeView() {
  Destroying();
  scroll_handler_.reset();
}

// The order matters. The own colours are saved before TakeSectionColours overwrites Color and
// Font.Color, and the handler is attached last.
void TsTreeView::Loaded() {
  TTreeView::Loaded();
  SaveOwnColours(*skin_data_);
  skin_data_->Loaded(false);
  if (skin_data_->Skinned()) TakeSectionColours();
  RefreshScrolls();
}

// True while skinned and neither inside an update count nor under WM_SETREDRAW(false).
bool TsTreeView::Drawing() const {
  const TsScrollWndData& d = *skin_data_;
  return d.Skinned() && d.FUpdateCount <= 0 && !d.FUpdating;
}

// With an update count above zero, no custom drawing is requested at all, the application's
// included.
bool TsTreeView::IsCustomDrawn(TCustomDrawTarget target, TCustomDrawStage stage) const {
  if (skin_data_->FUpdateCount > 0) return false;
  // Item stages are asked for at pre-paint; the skin draws at each item's post-paint.
  if (target == dtItem && (stage == cdPrePaint || stage == cdPostPaint) && Drawing()) return true;
  return TTreeView::IsCustomDrawn(target, stage);
}

// The skin draws an item only at post-paint, and only when the application's handlers left default
// drawing on.
bool TsTreeView::CustomDrawItem(TTreeNode* node, TCustomDrawState state, TCustomDrawStage stage, bool& paint_images) {
  // The application's handlers first, as they would run on the plain tree.
  const bool default_draw = TTreeView::CustomDrawItem(node, state, stage, paint_images);
  if (stage == cdPostPaint && default_draw && node && Drawing()) DrawItem(node, state);
  return default_draw;
}

// Unlike the memo, always state 0 is used, with no check for a change. SaveOwnColours runs first,
// so the pre-skin colours stay recorded.
void TsTreeView::TakeSectionColours() {
  TsScrollWndData& d = *skin_data_;
  const TsGeneralData* g = d.Section();
  if (!g) return;
  SaveOwnColours(d);
  const TsGenState& s = StateOf(*g, 0);
  d.CtrlSkinState |= ACS_CHANGING;
  if (!d.FCustomColor) SetColor(TColor(s.Color) & 0xFFFFFF);
  if (!d.FCustomFont) Font().SetColor(TColor(s.FontColor.Color) & 0xFFFFFF);
  d.CtrlSkinState &= std::uint16_t(~ACS_CHANGING);
}

void TsTreeView::CreateHandleDone() {
  TTreeView::CreateHandleDone();
  RefreshScrolls();
}

// The handler is released while the window still exists.
void TsTreeView::DestroyWnd() {
  scroll_handler_.reset();
  TTreeView::DestroyWnd();
}

// While unskinned, or while the owner is being destroyed, any handler is dropped.
void TsTreeView::RefreshScrolls() {
  TsScrollWndData& d = *skin_data_;
  if (!d.Skinned() || d.OwnerDestroying()) {
    scroll_handler_.reset();
    return;
  }
  // The one place the tree takes its skinned frame and scroll bars.
  if (!scroll_handler_ && HandleAllocated())
    scroll_handler_ = AttachScrollHandler(TScrollHandlerKind::shTree, Handle(), &d);
}

void TsTreeView::OnAlphaCommand(TMessage& m, const TNextWindowProc& next) {
  TsScrollWndData& d = *skin_data_;
  const WORD code = AcCode(m.WParam);
  const bool own = reinterpret_cast<TsSkinManager*>(m.LParam) == d.GetSkinManager();
  switch (code) {
    case AC_GETDEFINDEX: {
      const Skin* skin = d.CurrentSkin();
      m.Result = skin ? skin->GetSkinIndex("EDIT") + 1 : 0;
      return;
    }
    // AC_CTRLHANDLED is answered with 1 without reaching the common handling.
    case AC_CTRLHANDLED:
      m.Result = 1;
      return;
    case AC_SETNEWSKIN:
      if (own) SaveOwnColours(d);
      break;
    default:
      break;
  }
  // Removing the skin changes Skinned(), so the state is read first.
  const bool skinned_before = d.Skinned();
  const bool done = CommonMessage(m, d);
  if (!done) next(m);
  // Commands from another manager end after the common handling.
  if (!own) return;
  switch (code) {
    case AC_SETNEWSKIN:
    case AC_REFRESH:
      if (!d.Skinned()) break;
      TakeSectionColours();
      RefreshScrolls();
      if (HandleAllocated()) RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
      break;
    case AC_REMOVESKIN:
      if (!skinned_before) break;
      // The handler goes before the colours are restored. Unlike the memo, the window is not
      // recreated.
      scroll_handler_.reset();
      RestoreOwnColours(d);
      if (HandleAllocated()) RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
      break;
    default:
      break;
  }
}

void TsTreeView::OnMessage(TMessage& m, const TNextWindowProc& next) {
  if (m.Msg == SM_ALPHACMD) {
    OnAlphaCommand(m, next);
    return;
  }
  TsScrollWndData& d = *skin_data_;
  if (CommonWndProc(m, d)) return;
  switch (m.Msg) {
    case WM_SETREDRAW:
      // WM_SETREDRAW with 0 while skinned sets FUpdating, so Drawing() is false and items draw
      // natively until redraw is turned back on. The message still reaches the native tree.
      d.FUpdating = m.WParam == 0 && d.Skinned();
      break;
    case WM_MOVE:
    case CM_VISIBLECHANGED:
    case CM_ENABLEDCHANGED:
      // The background is flagged stale and the message continues to the native procedure.
      d.BGChanged = true;
      break;
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
      next(m);
      // The common handling may have given the tree its hot colours: show them.
      if (d.Skinned() && HandleAllocated()) InvalidateRect(Handle(), nullptr, TRUE);
      return;
    default:
      break;
  }
  next(m);
}

}  // namespace skincontrols
