#pragma once
// What the tree fill needs of a tree widget, so that one fill runs over the real tree view and
// over plain models in tests and benchmarks.
#include <cstdint>
#include <string>

// An opaque reference to one node of a TreeTarget; empty means "no node".
class TreeNodeHandle {
 public:
  constexpr TreeNodeHandle() = default;
  explicit constexpr TreeNodeHandle(void* node) : node_(node) {}
  void* get() const { return node_; }
  explicit operator bool() const { return node_ != nullptr; }
  friend bool operator==(TreeNodeHandle, TreeNodeHandle) = default;

 private:
  void* node_ = nullptr;
};

class TreeTarget {
 public:
  virtual ~TreeTarget() = default;
  // Removes every node.
  virtual void Clear() = 0;
  // Appends a root after the last root.
  virtual TreeNodeHandle AddRoot(const std::string& text, std::intptr_t data) = 0;
  // Appends a node as the last child of `parent`.
  virtual TreeNodeHandle AddChild(TreeNodeHandle parent, const std::string& text, std::intptr_t data) = 0;
  // Moves the selection (an empty handle: no selection). Moving it to a different node runs the
  // change handler before this returns; selecting the selected node again runs nothing.
  virtual void Select(TreeNodeHandle node) = 0;
  virtual TreeNodeHandle Selected() const = 0;
  // All nodes at every level.
  virtual int Count() const = 0;
  // The node at a 0-based index of the pre-order enumeration, as the tree stands now.
  virtual TreeNodeHandle NodeAt(int index) const = 0;
  virtual std::string Text(TreeNodeHandle node) const = 0;
};
