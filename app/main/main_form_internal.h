/*
 * Adapts TForm1's controls to two interfaces. TreeViewTarget turns the fill's TreeNodeHandle calls
 * into operations on a TTreeView it holds by reference. FormCardView routes the card's requests to
 * the form and forwards the type icon index straight to TForm1's own accessors. Both keep only
 * references, so the tree view and the form must outlive them.
 */
#pragma once
// The tree fill's and the card's views of TForm1's controls.
#include "app/card/card_view.h"
#include "app/main/main_form.h"
#include "app/tree/tree_target.h"

class TTreeNode;

// The tree view as the fill sees it.
class TForm1::TreeViewTarget final : public TreeTarget {
 public:
  explicit TreeViewTarget(TTreeView& tree) : tree_(tree) {}
  void Clear() override;
  TreeNodeHandle AddRoot(const std::string& text, std::intptr_t data) override;
  TreeNodeHandle AddChild(TreeNodeHandle parent, const std::string& text, std::intptr_t data) override;
  void Select(TreeNodeHandle node) override;
  TreeNodeHandle Selected() const override;
  int Count() const override;
  TreeNodeHandle NodeAt(int index) const override;
  std::string Text(TreeNodeHandle node) const override;

 private:
  // AddRoot, AddChild, Selected and NodeAt wrap TTreeNode pointers in handles, and this cast
  // assumes the handle came from one of them.
  static TTreeNode* NodeOf(TreeNodeHandle handle) { return static_cast<TTreeNode*>(handle.get()); }
  TTreeView& tree_;
};

// The card panel's controls as the card sees them.
class TForm1::FormCardView final : public CardView {
 public:
  explicit FormCardView(TForm1& form) : form_(form) {}
  void ShowCard(bool visible) override;
  void SetField(CardField field, const std::string& text) override;
  int TypeIcon() const override { return form_.TypeIconIndex(); }
  void SetTypeIcon(int index) override { form_.SetTypeIconIndex(index); }
  void ShowNextButton(bool visible) override;
  void LoadPhoto(const std::string& file) override;
  void ClearPhoto() override;
  void EnablePhoto(bool enabled) override;
  int PhotoLeft() const override;
  void SetPhotoGeometry(PhotoGeometry geometry) override;
  void ShowSections(bool visible) override;

 private:
  TForm1& form_;
};
