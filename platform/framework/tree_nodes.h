#pragma once
// TTreeNode and TTreeNodes: the nodes of a TTreeView, mirrored in the wrapper so that walking
// them needs no message to the window.
//
// Nodes are owned by TTreeNodes; a node pointer stays valid until the node (or an ancestor) is
// deleted or the list cleared. New nodes always go last among their siblings (the native tree
// never sorts). Adding a node makes the tree's window if it has none.
//
// Absolute indexes count nodes in pre-order (a node, then its children, then its next
// sibling). GetNodeFromIndex keeps the last node it found: asking for the same or a later index
// walks on from there, so visiting every index in increasing order costs time linear in the
// count. Any change of the structure forgets it.
//
// Handlers run from the window's notifications (a selection moving off a deleted node) may
// change the tree themselves, even clear it: Delete and Clear finish on what is left.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls/tree_view.h"
#include "platform/framework/tree_item_map.h"

class TTreeView;
class TTreeNodes;

class TTreeNode {
 public:
  TTreeNode(const TTreeNode&) = delete;
  TTreeNode& operator=(const TTreeNode&) = delete;
  ~TTreeNode();

  const std::string& Text() const { return text_; }
  void SetText(const std::string& text);
  // A pointer-sized value of the program's; the tree never looks at it.
  std::intptr_t Data() const { return data_; }
  void SetData(std::intptr_t data) { data_ = data; }

  // Selecting raises the tree's OnChanging / OnChange before returning.
  bool Selected() const;
  void SetSelected(bool selected);
  bool Expanded() const;
  void SetExpanded(bool expanded);
  void Expand(bool recurse);
  void Collapse(bool recurse);

  TTreeNode* Parent() const { return parent_; }
  int Level() const;
  bool HasChildren() const { return !children_.empty(); }
  int Count() const { return int(children_.size()); }
  // Child index, or nullptr outside 0..Count-1.
  TTreeNode* Item(int index) const;
  TTreeNode* getFirstChild() const { return children_.empty() ? nullptr : children_.front().get(); }
  TTreeNode* GetLastChild() const { return children_.empty() ? nullptr : children_.back().get(); }
  // The next node in pre-order, or nullptr after the last.
  TTreeNode* GetNext() const;
  TTreeNode* getNextSibling() const;
  TTreeNode* getPrevSibling() const;
  // Position among the siblings.
  int Index() const { return index_; }
  // Position in pre-order among all nodes of the tree.
  int AbsoluteIndex() const;

  // Removes the node and its children from the tree; the node object is destroyed.
  void Delete();

  // Index into the tree's Images drawn beside the node (-1: none); SelectedIndex while the node
  // is selected. Both 0 by default, as for a new native item.
  int ImageIndex() const { return image_index_; }
  void SetImageIndex(int index);
  int SelectedIndex() const { return selected_index_; }
  void SetSelectedIndex(int index);
  // The node's row (text_only: the rectangle around its text) in the tree's client
  // coordinates; empty while the node is not shown (a collapsed ancestor) or has no window.
  RECT DisplayRect(bool text_only) const;

  HTREEITEM ItemId() const { return item_; }
  TTreeNodes& Owner() const { return owner_; }
  TTreeView& TreeView() const;

 private:
  friend class TTreeNodes;
  TTreeNode(TTreeNodes& owner, TTreeNode* parent, std::string text, std::intptr_t data)
      : owner_(owner), parent_(parent), text_(std::move(text)), data_(data) {}

  TTreeNodes& owner_;
  TTreeNode* parent_;
  std::string text_;
  std::intptr_t data_;
  HTREEITEM item_ = nullptr;
  int index_ = 0;
  int image_index_ = 0;
  int selected_index_ = 0;
  std::vector<std::unique_ptr<TTreeNode>> children_;
};

class TTreeNodes {
 public:
  explicit TTreeNodes(TTreeView& owner);
  TTreeNodes(const TTreeNodes&) = delete;
  TTreeNodes& operator=(const TTreeNodes&) = delete;
  ~TTreeNodes();

  // All nodes at every level.
  int Count() const { return count_; }
  TTreeNode* GetFirstNode() const { return roots_.empty() ? nullptr : roots_.front().get(); }
  // The node at a pre-order index, or nullptr outside 0..Count-1 (see above for the cost).
  TTreeNode* GetNodeFromIndex(int index);
  TTreeNode* Item(int index) { return GetNodeFromIndex(index); }

  // A new last sibling of `sibling` (a new last root when sibling is null).
  TTreeNode* Add(TTreeNode* sibling, const std::string& text) { return AddObject(sibling, text, 0); }
  TTreeNode* AddObject(TTreeNode* sibling, const std::string& text, std::intptr_t data);
  // A new last child of `parent` (a new last root when parent is null).
  TTreeNode* AddChild(TTreeNode* parent, const std::string& text) { return AddChildObject(parent, text, 0); }
  TTreeNode* AddChildObject(TTreeNode* parent, const std::string& text, std::intptr_t data);
  void Delete(TTreeNode* node);
  void Clear();

  // Painting of the tree stops until the matching EndUpdate (WM_SETREDRAW), which repaints.
  void BeginUpdate();
  void EndUpdate();

  // The node of a native item, or nullptr.
  TTreeNode* FindNode(HTREEITEM item) const;
  TTreeView& Owner() const { return owner_; }

 private:
  friend class TTreeNode;
  friend class TTreeView;
  TTreeNode* Insert(TTreeNode* parent, const std::string& text, std::intptr_t data);
  HWND Window() const;
  // Makes the native items of a node and its subtree (the window is new or was remade).
  void CreateItem(TTreeNode& node);
  void ForgetSubtree(TTreeNode& node);
  // False for a node of a subtree on its way out (a tree being cleared).
  bool InTree(const TTreeNode& node) const;
  void ForgetCache() {
    cache_node_ = nullptr;
    cache_index_ = -1;
  }
  // Rebuilds every native item after the window was made again.
  void Rebuild();

  // A node Delete is working on while the window's notifications run handlers that may
  // delete it (or clear the tree) first; its destructor marks it gone.
  struct Watch {
    const TTreeNode* node;
    bool gone = false;
    Watch* outer = nullptr;
  };
  Watch* watches_ = nullptr;

  TTreeView& owner_;
  std::vector<std::unique_ptr<TTreeNode>> roots_;
  TreeItemMap by_item_;
  int count_ = 0;
  int update_count_ = 0;
  TTreeNode* cache_node_ = nullptr;
  int cache_index_ = -1;
};
