#include "platform/framework/tree_nodes.h"

#include <algorithm>
#include <cstring>

#include "platform/framework/tree_view.h"
#include "platform/user/user.h"

namespace {

// The nodes of a subtree, the root included.
int SubtreeSize(const TTreeNode& node) {
  int n = 1;
  for (int i = 0; i < node.Count(); ++i) n += SubtreeSize(*node.Item(i));
  return n;
}

}  // namespace

// ---- TTreeNode ----------------------------------------------------------------------------

TTreeNode::~TTreeNode() {
  for (TTreeNodes::Watch* w = owner_.watches_; w != nullptr; w = w->outer)
    if (w->node == this) w->gone = true;
}

TTreeView& TTreeNode::TreeView() const { return owner_.Owner(); }

void TTreeNode::SetText(const std::string& text) {
  text_ = text;
  if (item_ == nullptr) return;
  TVITEM item;
  item.mask = TVIF_TEXT | TVIF_HANDLE;
  item.hItem = item_;
  item.pszText = const_cast<char*>(text_.c_str());
  SendMessage(owner_.Window(), TVM_SETITEM, 0, reinterpret_cast<LPARAM>(&item));
}

void TTreeNode::SetImageIndex(int index) {
  if (index == image_index_) return;
  image_index_ = index;
  if (item_ == nullptr) return;
  TVITEM item;
  item.mask = TVIF_IMAGE | TVIF_HANDLE;
  item.hItem = item_;
  item.iImage = index;
  SendMessage(owner_.Window(), TVM_SETITEM, 0, reinterpret_cast<LPARAM>(&item));
}

void TTreeNode::SetSelectedIndex(int index) {
  if (index == selected_index_) return;
  selected_index_ = index;
  if (item_ == nullptr) return;
  TVITEM item;
  item.mask = TVIF_SELECTEDIMAGE | TVIF_HANDLE;
  item.hItem = item_;
  item.iSelectedImage = index;
  SendMessage(owner_.Window(), TVM_SETITEM, 0, reinterpret_cast<LPARAM>(&item));
}

RECT TTreeNode::DisplayRect(bool text_only) const {
  RECT r{};
  if (item_ == nullptr || !TreeView().HandleAllocated()) return RECT{};
  // The message takes the item in the rectangle's first bytes, as Win32's does.
  HTREEITEM item = item_;
  static_assert(sizeof item <= sizeof r);
  std::memcpy(static_cast<void*>(&r), &item, sizeof item);
  if (!SendMessage(owner_.Window(), TVM_GETITEMRECT, text_only ? TRUE : FALSE, reinterpret_cast<LPARAM>(&r))) return RECT{};
  return r;
}

bool TTreeNode::Selected() const { return TreeView().Selected() == this; }

void TTreeNode::SetSelected(bool selected) {
  if (selected)
    TreeView().SetSelected(this);
  else if (Selected())
    TreeView().SetSelected(nullptr);
}

bool TTreeNode::Expanded() const {
  if (item_ == nullptr) return false;
  return (SendMessage(owner_.Window(), TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(item_), TVIS_EXPANDED) &
          TVIS_EXPANDED) != 0;
}

void TTreeNode::SetExpanded(bool expanded) {
  if (item_ == nullptr) return;
  SendMessage(owner_.Window(), TVM_EXPAND, expanded ? TVE_EXPAND : TVE_COLLAPSE, reinterpret_cast<LPARAM>(item_));
}

void TTreeNode::Expand(bool recurse) {
  if (HasChildren()) SetExpanded(true);
  if (recurse)
    for (auto& child : children_) child->Expand(true);
}

void TTreeNode::Collapse(bool recurse) {
  if (HasChildren()) SetExpanded(false);
  if (recurse)
    for (auto& child : children_) child->Collapse(true);
}

int TTreeNode::Level() const {
  int level = 0;
  for (const TTreeNode* p = parent_; p != nullptr; p = p->parent_) ++level;
  return level;
}

TTreeNode* TTreeNode::Item(int index) const {
  return index >= 0 && index < Count() ? children_[std::size_t(index)].get() : nullptr;
}

TTreeNode* TTreeNode::getNextSibling() const {
  const auto& siblings = parent_ ? parent_->children_ : owner_.roots_;
  return std::size_t(index_ + 1) < siblings.size() ? siblings[std::size_t(index_ + 1)].get() : nullptr;
}

TTreeNode* TTreeNode::getPrevSibling() const {
  const auto& siblings = parent_ ? parent_->children_ : owner_.roots_;
  return index_ > 0 ? siblings[std::size_t(index_ - 1)].get() : nullptr;
}

TTreeNode* TTreeNode::GetNext() const {
  if (!children_.empty()) return children_.front().get();
  for (const TTreeNode* n = this; n != nullptr; n = n->parent_)
    if (TTreeNode* next = n->getNextSibling()) return next;
  return nullptr;
}

int TTreeNode::AbsoluteIndex() const {
  // Everything before this node in pre-order: each ancestor, and the subtrees of the earlier
  // siblings of this node and of each ancestor.
  int index = 0;
  for (const TTreeNode* n = this; n != nullptr; n = n->parent_) {
    for (TTreeNode* s = n->getPrevSibling(); s != nullptr; s = s->getPrevSibling()) index += SubtreeSize(*s);
    if (n->parent_ != nullptr) ++index;
  }
  return index;
}

void TTreeNode::Delete() { owner_.Delete(this); }

// ---- TTreeNodes ---------------------------------------------------------------------------

TTreeNodes::TTreeNodes(TTreeView& owner) : owner_(owner) {}

TTreeNodes::~TTreeNodes() = default;

HWND TTreeNodes::Window() const { return owner_.Handle(); }

TTreeNode* TTreeNodes::FindNode(HTREEITEM item) const {
  return by_item_.Find(item);
}

void TTreeNodes::CreateItem(TTreeNode& node) {
  TVINSERTSTRUCT insert;
  insert.hParent = node.parent_ != nullptr ? node.parent_->item_ : TVI_ROOT;
  insert.hInsertAfter = TVI_LAST;
  insert.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  insert.item.pszText = const_cast<char*>(node.text_.c_str());
  insert.item.iImage = node.image_index_;
  insert.item.iSelectedImage = node.selected_index_;
  insert.item.lParam = reinterpret_cast<LPARAM>(&node);
  node.item_ = reinterpret_cast<HTREEITEM>(SendMessage(Window(), TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&insert)));
  by_item_.Set(node.item_, &node);
}

TTreeNode* TTreeNodes::Insert(TTreeNode* parent, const std::string& text, std::intptr_t data) {
  Window();  // the window first: making it may rebuild the items of existing nodes
  auto& siblings = parent != nullptr ? parent->children_ : roots_;
  std::unique_ptr<TTreeNode> node(new TTreeNode(*this, parent, text, data));
  node->index_ = int(siblings.size());
  TTreeNode* added = node.get();
  siblings.push_back(std::move(node));
  ++count_;
  ForgetCache();
  CreateItem(*added);
  return added;
}

TTreeNode* TTreeNodes::AddObject(TTreeNode* sibling, const std::string& text, std::intptr_t data) {
  return Insert(sibling != nullptr ? sibling->parent_ : nullptr, text, data);
}

TTreeNode* TTreeNodes::AddChildObject(TTreeNode* parent, const std::string& text, std::intptr_t data) {
  return Insert(parent, text, data);
}

void TTreeNodes::ForgetSubtree(TTreeNode& node) {
  by_item_.Erase(node.item_);
  node.item_ = nullptr;
  for (auto& child : node.children_) ForgetSubtree(*child);
}

bool TTreeNodes::InTree(const TTreeNode& node) const {
  const TTreeNode* root = &node;
  while (root->parent_ != nullptr) root = root->parent_;
  return std::size_t(root->index_) < roots_.size() && roots_[std::size_t(root->index_)].get() == root;
}

void TTreeNodes::Delete(TTreeNode* node) {
  // A node of a tree being cleared is no longer in the tree: nothing to delete.
  if (node == nullptr || &node->owner_ != this || !InTree(*node)) return;
  // The window removes the items first and may announce a new selection meanwhile: until it
  // returns, every node is still in place for the handlers to look at. A handler may delete
  // the node itself (or clear the tree); then there is nothing left to do here.
  if (node->item_ != nullptr && owner_.HandleAllocated()) {
    Watch watch{node, false, watches_};
    watches_ = &watch;
    struct Pop {
      Watch*& top;
      Watch* outer;
      ~Pop() { top = outer; }
    } pop{watches_, watch.outer};
    SendMessage(Window(), TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(node->item_));
    if (watch.gone) return;
  }
  ForgetSubtree(*node);
  count_ -= SubtreeSize(*node);
  ForgetCache();
  auto& siblings = node->parent_ != nullptr ? node->parent_->children_ : roots_;
  const auto at = siblings.begin() + node->index_;
  std::unique_ptr<TTreeNode> doomed = std::move(*at);
  siblings.erase(at);
  for (std::size_t i = std::size_t(doomed->index_); i < siblings.size(); ++i) siblings[i]->index_ = int(i);
}

void TTreeNodes::Clear() {
  // The nodes leave the list before the window drops its items, so that whatever a handler
  // adds meanwhile (a tree rebuilt on the selection's change) is kept; they go at the end.
  std::vector<std::unique_ptr<TTreeNode>> doomed;
  doomed.swap(roots_);
  by_item_.Clear();
  count_ = 0;
  ForgetCache();
  // The window drops the items it holds now; those a handler adds on the way stay.
  if (owner_.HandleAllocated()) SendMessage(Window(), TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
}

TTreeNode* TTreeNodes::GetNodeFromIndex(int index) {
  if (index < 0 || index >= count_) return nullptr;
  TTreeNode* node = GetFirstNode();
  int at = 0;
  if (cache_node_ != nullptr && cache_index_ <= index) {
    node = cache_node_;
    at = cache_index_;
  }
  while (node != nullptr && at < index) {
    node = node->GetNext();
    ++at;
  }
  cache_node_ = node;
  cache_index_ = node != nullptr ? at : -1;
  return node;
}

void TTreeNodes::BeginUpdate() {
  if (update_count_++ == 0 && owner_.HandleAllocated()) SendMessage(Window(), WM_SETREDRAW, FALSE, 0);
}

void TTreeNodes::EndUpdate() {
  if (update_count_ == 0) return;
  if (--update_count_ == 0 && owner_.HandleAllocated()) {
    SendMessage(Window(), WM_SETREDRAW, TRUE, 0);
    owner_.Invalidate();
  }
}

void TTreeNodes::Rebuild() {
  by_item_.Clear();
  struct Walk {
    TTreeNodes& nodes;
    void Visit(TTreeNode& node) {
      nodes.CreateItem(node);
      for (auto& child : node.children_) Visit(*child);
    }
  } walk{*this};
  for (auto& root : roots_) walk.Visit(*root);
}
