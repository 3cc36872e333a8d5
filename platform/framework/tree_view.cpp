/*
 * TTreeView wraps the native tree window. Setters store their flags in fields and push them to the
 * window through ApplyStyle, ApplyColors or ApplyImages when a handle exists, and CreateHandleDone
 * replays the indent, colours, images and nodes after every window creation. Selection, expansion,
 * click and custom-draw notifications arrive as CN_NOTIFY in Dispatch, and Notify turns them into
 * events, mapping item handles to nodes with FindNode. Selected and GetNodeAt ask the window and
 * give nullptr without one, while Indent falls back to the stored value. The destructor clears the
 * change handlers and unlinks the image list before the window goes.
 */
#include "platform/framework/tree_view.h"

#include "platform/framework/image_list.h"
#include "platform/user/user.h"

// Defaults are a 121x97 box with a tab stop, painted in the window colour rather than the parent's
// colour.
TTreeView::TTreeView(TComponent* owner) : TWinControl(owner), items_(std::make_unique<TTreeNodes>(*this)) {
  SetBounds(0, 0, 121, 97);
  SetTabStop(true);
  SetParentColor(false);
  SetColor(clWindow);
  // Clicks come from the window's NM_CLICK, after it has handled the press and release.
  ControlStyle().Exclude(csClickEvents).Exclude(csCaptureMouse);
}

TTreeView::~TTreeView() {
  // Before the window goes: the hooks come down, since their owners may be gone.
  Destroying();
  // While the window goes it may still report a selection change; the handlers must not run
  // on a half-destroyed control.
  OnChange = nullptr;
  OnChanging = nullptr;
  RelinkImageList(*this, images_, nullptr, {});  // the list forgets this control
  DestroyHandle();
}

// Maps six fields to TVS_ bits, with HideSelection inverted: TVS_SHOWSELALWAYS is set only when it
// is false. For example, the field defaults give TVS_HASLINES | TVS_LINESATROOT | TVS_HASBUTTONS.
DWORD TTreeView::StyleBits() const {
  DWORD style = 0;
  if (show_lines_) style |= TVS_HASLINES;
  if (show_root_) style |= TVS_LINESATROOT;
  if (show_buttons_) style |= TVS_HASBUTTONS;
  if (!hide_selection_) style |= TVS_SHOWSELALWAYS;
  if (hot_track_) style |= TVS_TRACKSELECT;
  if (row_select_) style |= TVS_FULLROWSELECT;
  return style;
}

void TTreeView::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  params.WinClassName = kTreeViewClass;
  params.Style |= StyleBits();
  // The 3D look is a sunken client edge; without it the window gets a plain border.
  if (Ctl3D()) params.ExStyle |= WS_EX_CLIENTEDGE;
  else params.Style |= WS_BORDER;
}

// Runs after each window creation, RecreateWnd included, so a new window gets its indent, colours
// and images back from the fields before the node collection rebuilds.
void TTreeView::CreateHandleDone() {
  SendMessage(Handle(), TVM_SETINDENT, WPARAM(indent_), 0);
  ApplyColors();
  ApplyImages();
  items_->Rebuild();
}

void TTreeView::ApplyImages() {
  // Without a window there is nothing to tell yet; CreateHandleDone applies the list later.
  if (!HandleAllocated()) return;
  // The window keeps the images' room and row height from the list; the list draws them.
  SendMessage(Handle(), TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(images_ ? images_->Handle() : nullptr));
}

void TTreeView::SetImages(TCustomImageList* images) {
  // A false result returns without touching the window. Otherwise the window is updated now, and
  // the callback handed over repeats the same push and repaint.
  if (!RelinkImageList(*this, images_, images, [this] {
        ApplyImages();
        Invalidate();
      }))
    return;
  ApplyImages();
  Invalidate();
}

void TTreeView::Notification(TComponent* component, TOperation operation) {
  TWinControl::Notification(component, operation);
  // The pointer is cleared before ApplyImages, so the window is told to drop the images and the
  // freed list is never asked for its handle.
  if (operation == opRemove && component != nullptr && component == images_) {
    images_ = nullptr;
    ApplyImages();
    Invalidate();
  }
}

void TTreeView::ApplyStyle() {
  if (!HandleAllocated()) return;
  constexpr DWORD kMine =
      TVS_HASLINES | TVS_LINESATROOT | TVS_HASBUTTONS | TVS_SHOWSELALWAYS | TVS_TRACKSELECT | TVS_FULLROWSELECT;
  const DWORD style = DWORD(GetWindowLongPtr(Handle(), GWL_STYLE));
  // Read, mask and write: only the six bits this control owns are replaced, so other style bits
  // such as WS_CHILD or WS_BORDER survive.
  SetWindowLongPtr(Handle(), GWL_STYLE, LONG_PTR((style & ~kMine) | StyleBits()));
  Invalidate();
}

void TTreeView::ApplyColors() {
  if (!HandleAllocated()) return;
  SendMessage(Handle(), TVM_SETBKCOLOR, 0, LPARAM(ColorToRGB(Color())));
  SendMessage(Handle(), TVM_SETTEXTCOLOR, 0, LPARAM(ColorToRGB(Font().Color())));
}

void TTreeView::SetHideSelection(bool value) {
  // Each setter stores first. Without a window ApplyStyle does nothing, and CreateParams picks the
  // field up at creation.
  hide_selection_ = value;
  ApplyStyle();
}
void TTreeView::SetShowLines(bool value) {
  show_lines_ = value;
  ApplyStyle();
}
void TTreeView::SetShowRoot(bool value) {
  show_root_ = value;
  ApplyStyle();
}
void TTreeView::SetShowButtons(bool value) {
  show_buttons_ = value;
  ApplyStyle();
}
void TTreeView::SetHotTrack(bool value) {
  hot_track_ = value;
  ApplyStyle();
}
void TTreeView::SetRowSelect(bool value) {
  row_select_ = value;
  ApplyStyle();
}

int TTreeView::Indent() const {
  if (!HandleAllocated()) return indent_;
  // With a window, the value is read back from it rather than taken from indent_.
  return int(SendMessage(const_cast<TTreeView*>(this)->Handle(), TVM_GETINDENT, 0, 0));
}

void TTreeView::SetIndent(int indent) {
  // indent_ is kept even with a live window, so CreateHandleDone can set it again after
  // recreation.
  indent_ = indent;
  if (HandleAllocated()) SendMessage(Handle(), TVM_SETINDENT, WPARAM(indent), 0);
}

TTreeNode* TTreeView::Selected() const {
  if (!HandleAllocated()) return nullptr;
  const auto item = reinterpret_cast<HTREEITEM>(
      SendMessage(const_cast<TTreeView*>(this)->Handle(), TVM_GETNEXTITEM, TVGN_CARET, 0));
  return items_->FindNode(item);
}

void TTreeView::SetSelected(TTreeNode* node) {
  // A node from another tree is ignored. Handle() creates the window if needed, and a null node
  // clears the selection.
  if (node != nullptr && &node->Owner() != items_.get()) return;
  HTREEITEM item = node != nullptr ? node->ItemId() : nullptr;
  SendMessage(Handle(), TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
}

void TTreeView::FullExpand() {
  items_->BeginUpdate();
  // Only the top-level siblings are walked here, each given Expand(true), with updates batched
  // between BeginUpdate and EndUpdate.
  for (TTreeNode* n = items_->GetFirstNode(); n != nullptr; n = n->getNextSibling()) n->Expand(true);
  items_->EndUpdate();
}

void TTreeView::FullCollapse() {
  items_->BeginUpdate();
  for (TTreeNode* n = items_->GetFirstNode(); n != nullptr; n = n->getNextSibling()) n->Collapse(true);
  items_->EndUpdate();
}

TTreeNode* TTreeView::GetNodeAt(int x, int y) const {
  if (!HandleAllocated()) return nullptr;
  TVHITTESTINFO hit;
  hit.pt = POINT{x, y};
  const auto item = reinterpret_cast<HTREEITEM>(
      SendMessage(const_cast<TTreeView*>(this)->Handle(), TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
  // Only a hit on the item itself (icon, label or state icon) counts; the indent, the button or
  // the space right of the row give nullptr.
  return (hit.flags & TVHT_ONITEM) != 0 ? items_->FindNode(item) : nullptr;
}

void TTreeView::Change(TTreeNode* node) {
  if (OnChange) OnChange(this, node);
}

bool TTreeView::CanChange(TTreeNode* node) {
  // Starts as allowed; OnChanging may clear the flag to refuse.
  bool allow = true;
  if (OnChanging) OnChanging(this, node, allow);
  return allow;
}

LRESULT TTreeView::Notify(const NMHDR& header) {
  switch (header.code) {
    case TVN_SELCHANGING: {
      const auto& tv = reinterpret_cast<const NMTREEVIEW&>(header);
      // A nonzero result tells the window to cancel the selection change.
      return CanChange(items_->FindNode(tv.itemNew.hItem)) ? 0 : 1;
    }
    case TVN_SELCHANGED: {
      const auto& tv = reinterpret_cast<const NMTREEVIEW&>(header);
      Change(items_->FindNode(tv.itemNew.hItem));
      return 0;
    }
    case TVN_ITEMEXPANDING: {
      const auto& tv = reinterpret_cast<const NMTREEVIEW&>(header);
      TTreeNode* node = items_->FindNode(tv.itemNew.hItem);
      bool allow = true;
      // The action bits choose the handler. Both handlers share the same allow flag, and 1 stops
      // the expand or collapse.
      if ((tv.action & TVE_EXPAND) != 0 && OnExpanding) OnExpanding(this, node, allow);
      if ((tv.action & TVE_COLLAPSE) != 0 && OnCollapsing) OnCollapsing(this, node, allow);
      return allow ? 0 : 1;
    }
    case NM_CLICK:
      Click();
      return 0;
    case NM_CUSTOMDRAW:
      // The window hands over its own record, which the item stages may change (colours).
      return NotifyCustomDraw(const_cast<NMTVCUSTOMDRAW&>(reinterpret_cast<const NMTVCUSTOMDRAW&>(header)));
    default:
      return 0;
  }
}

void TTreeView::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case CN_NOTIFY:
      // LParam points to the NMHDR; a zero LParam leaves the result untouched.
      if (message.LParam != 0) message.Result = Notify(*reinterpret_cast<const NMHDR*>(message.LParam));
      return;
    case CM_COLORCHANGED:
    case CM_FONTCHANGED:
      // The base runs first, so Color() and Font() hold the new values before they are pushed to
      // the window.
      TWinControl::Dispatch(message);
      ApplyColors();
      return;
    case CM_CTL3DCHANGED:
      // The 3D border is a creation-time style, so the window has to be made again.
      RecreateWnd();
      return;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
      if (right_click_select_) {
        TTreeNode* node = GetNodeAt(GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam));
        if (node != nullptr && node != Selected()) SetSelected(node);
        // A selection handler may have destroyed the window; in that case the right press is
        // dropped rather than passed on.
        if (!HandleAllocated()) return;
      }
      TWinControl::Dispatch(message);
      return;
    default:
      TWinControl::Dispatch(message);
  }
}
