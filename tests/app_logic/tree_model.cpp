/*
 * Owns every node in a vector in creation order, while parent, child and sibling pointers give the
 * tree its shape; an append links a node as the last child of its parent or as the last root.
 * Select and Clear run on_change only when the selection changes, and every change is logged while
 * keep_log is set. NodeAt finds the i-th node in pre-order by stepping from the last looked-up
 * node when i is next to it, and otherwise by walking from the first root. Any append or clear
 * drops that cache.
 */
#include "tests/app_logic/tree_model.h"

void TreeModel::Clear() {
  if (keep_log) log.push_back("clear");
  // This is noted before the reset, so the handler runs only if a selection was removed, and by
  // then it sees the tree already empty.
  const bool had_selection = selected_ != nullptr;
  selected_ = nullptr;
  nodes_.clear();
  first_root_ = last_root_ = nullptr;
  cached_node_ = nullptr;
  cached_index_ = -1;
  // Removing the selected node moves the selection to none, as the tree widget reports it.
  if (had_selection && on_change) on_change(nullptr);
}

TreeModel::Node* TreeModel::Append(Node* parent, const std::string& text, std::intptr_t data) {
  auto node = std::make_unique<Node>();
  node->text = text;
  node->data = data;
  // nodes_ only grows between clears, so the serial is the node's creation index.
  node->serial = int(nodes_.size());
  node->parent = parent;
  Node* raw = node.get();
  // These references point into either the root list or the parent's child list, so one path links
  // both kinds of node.
  Node*& first = parent ? parent->first_child : first_root_;
  Node*& last = parent ? parent->last_child : last_root_;
  raw->previous_sibling = last;
  if (last) last->next_sibling = raw; else first = raw;
  last = raw;
  nodes_.push_back(std::move(node));
  cached_node_ = nullptr;
  cached_index_ = -1;
  return raw;
}

TreeNodeHandle TreeModel::AddRoot(const std::string& text, std::intptr_t data) {
  if (keep_log) log.push_back("root " + text + " " + std::to_string(data));
  return TreeNodeHandle(Append(nullptr, text, data));
}

TreeNodeHandle TreeModel::AddChild(TreeNodeHandle parent, const std::string& text, std::intptr_t data) {
  Node* p = static_cast<Node*>(parent.get());
  if (keep_log) log.push_back("child #" + std::to_string(p->serial) + " " + text + " " + std::to_string(data));
  return TreeNodeHandle(Append(p, text, data));
}

void TreeModel::Select(TreeNodeHandle handle) {
  Node* node = static_cast<Node*>(handle.get());
  // Reselecting the current node neither logs nor runs the handler.
  if (node == selected_) return;
  selected_ = node;
  if (keep_log) log.push_back(node ? "select #" + std::to_string(node->serial) : "select none");
  if (on_change) on_change(node);
}

TreeModel::Node* TreeModel::NextInPreorder(Node* node) {
  if (node->first_child) return node->first_child;
  while (node && !node->next_sibling) node = node->parent;
  return node ? node->next_sibling : nullptr;
}

TreeModel::Node* TreeModel::PreviousInPreorder(Node* node) {
  if (!node->previous_sibling) return node->parent;
  node = node->previous_sibling;
  while (node->last_child) node = node->last_child;
  return node;
}

TreeNodeHandle TreeModel::NodeAt(int index) const {
  if (index < 0 || index >= Count()) return TreeNodeHandle();
  Node* node = nullptr;
  if (cached_node_ && index == cached_index_) {
    node = cached_node_;
  } else if (cached_node_ && index == cached_index_ + 1) {
    node = NextInPreorder(cached_node_);
  } else if (cached_node_ && index == cached_index_ - 1) {
    node = PreviousInPreorder(cached_node_);
  } else {
    node = first_root_;
    for (int i = 0; i < index; ++i) node = NextInPreorder(node);
  }
  cached_node_ = node;
  cached_index_ = index;
  return TreeNodeHandle(node);
}

std::string TreeModel::Dump() const {
  std::string out;
  for (Node* node = first_root_; node; node = NextInPreorder(node)) {
    int depth = 0;
    for (Node* p = node->parent; p; p = p->parent) ++depth;
    out += std::string(std::size_t(depth) * 2, ' ') + node->text + "\t" + std::to_string(node->data) + "\n";
  }
  return out;
}
