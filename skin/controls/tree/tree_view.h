#pragma once
// TsTreeView: the framework's tree with its items drawn by the skin. The native tree keeps the
// nodes, expanding, keys, hit testing and its lines; after it has drawn an item the skin draws
// the item's text rectangle again: the selected (or hot-tracked) item on the skin's
// "SELECTION" section, or in the palette's highlight colours when the skin has none, a
// hot-tracked item that is not the selected one lightened, other items on the tree's colour;
// and the +/- button of a node with children in the section's font colour. The tree takes the
// "EDIT" section's colours as its own while the skin is in force and gets its own back when
// the skin goes. An item handler the application set keeps running, before the skin's drawing.
#include <memory>

#include "platform/framework/tree_view.h"
#include "skin/controls/common/common_data.h"
#include "skin/controls/text/scroll_link.h"

namespace skincontrols {

// The 9 x 9 coverage (0..255) of an expand button: a frame, a minus, and for a collapsed
// node the plus's upright.
struct ExpandButtonPattern {
  static constexpr int kSize = 9;
  unsigned char cover[kSize][kSize];
};
ExpandButtonPattern ExpandButtonOf(bool expanded);
// Where the button of an item whose text rectangle is `text` goes: 9 x 9, centred 9 pixels
// left of the text at half the row's height.
RECT ExpandButtonRect(const RECT& text);

// Whether an item looks selected: (drawn selected, or the tree's selection, or hot with hot
// tracking on) while the tree has the focus or keeps showing its selection.
bool TreeItemLooksSelected(bool drawn_selected, bool is_selected_node, bool hot_tracked, bool focused,
                           bool hide_selection);

class TsTreeView : public TTreeView {
 public:
  explicit TsTreeView(TComponent* owner);
  ~TsTreeView() override;
  std::string_view ClassName() const override { return "TsTreeView"; }

  TsScrollWndData& SkinData() { return *skin_data_; }
  void Loaded() override;
  bool HasScrollHandler() const { return scroll_handler_ != nullptr; }

 protected:
  // A new window takes the handler; a window going takes it down first.
  void CreateHandleDone() override;
  void DestroyWnd() override;
  bool IsCustomDrawn(TCustomDrawTarget target, TCustomDrawStage stage) const override;
  bool CustomDrawItem(TTreeNode* node, TCustomDrawState state, TCustomDrawStage stage, bool& paint_images) override;

 private:
  void OnMessage(TMessage& message, const TNextWindowProc& next);
  void OnAlphaCommand(TMessage& message, const TNextWindowProc& next);
  bool Drawing() const;
  void DrawItem(TTreeNode* node, TCustomDrawState state);
  void DrawExpandButton(HDC dc, const RECT& text, bool expanded, TColor colour);
  void TakeSectionColours();
  void RefreshScrolls();

  std::unique_ptr<TsScrollWndData> skin_data_;
  std::unique_ptr<TacScrollHandlerLink> scroll_handler_;
};

}  // namespace skincontrols
