#pragma once
// A plain tree behind the fill's tree interface, for tests and benchmarks: it logs every change
// (clear, appends, selection moves) and runs a change handler on each selection move, and it
// looks nodes up by pre-order index the way the tree widget does, with a cache of the last
// node looked up (a lookup one step from it walks one node; any other walks from the first).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/tree/tree_target.h"

class TreeModel final : public TreeTarget {
 public:
  struct Node {
    std::string text;
    std::intptr_t data = 0;
    int serial = 0;  // creation order since the last clear
    Node* parent = nullptr;
    Node* first_child = nullptr;
    Node* last_child = nullptr;
    Node* next_sibling = nullptr;
    Node* previous_sibling = nullptr;
  };

  // Runs after each selection move, with the new selection (null for none).
  std::function<void(const Node*)> on_change;
  // Every change in order: "clear", "root TEXT DATA", "child #PARENT TEXT DATA", "select #N".
  std::vector<std::string> log;
  bool keep_log = true;

  void Clear() override;
  TreeNodeHandle AddRoot(const std::string& text, std::intptr_t data) override;
  TreeNodeHandle AddChild(TreeNodeHandle parent, const std::string& text, std::intptr_t data) override;
  void Select(TreeNodeHandle node) override;
  TreeNodeHandle Selected() const override { return TreeNodeHandle(selected_); }
  int Count() const override { return int(nodes_.size()); }
  TreeNodeHandle NodeAt(int index) const override;
  std::string Text(TreeNodeHandle node) const override { return static_cast<Node*>(node.get())->text; }

  const Node* SelectedNode() const { return selected_; }
  // Pre-order, one node a line: two spaces per level, the text, a TAB, the data.
  std::string Dump() const;

 private:
  Node* Append(Node* parent, const std::string& text, std::intptr_t data);
  static Node* NextInPreorder(Node* node);
  static Node* PreviousInPreorder(Node* node);

  std::vector<std::unique_ptr<Node>> nodes_;
  Node* first_root_ = nullptr;
  Node* last_root_ = nullptr;
  Node* selected_ = nullptr;
  mutable Node* cached_node_ = nullptr;
  mutable int cached_index_ = -1;
};
