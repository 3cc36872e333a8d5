#pragma once
// TTreeView over the native "SysTreeView32" class, with its nodes in Items.
//
// Selection events come from the window's notifications and are raised synchronously, so a
// selection made by the program (Selected = node) has raised OnChanging and OnChange before
// the setter returns; OnChanging may refuse the change. Deleting the selected node reports the
// new selection (possibly none: OnChange with a null node). A click on the tree raises OnClick
// (NM_CLICK). SortType is kept but nodes are never re-sorted.
#include <functional>
#include <memory>

#include "platform/framework/tree_nodes.h"
#include "platform/framework/win_control.h"

using TTVChangedEvent = std::function<void(TObject* sender, TTreeNode* node)>;
using TTVChangingEvent = std::function<void(TObject* sender, TTreeNode* node, bool& allow_change)>;
using TTVExpandingEvent = std::function<void(TObject* sender, TTreeNode* node, bool& allow)>;
using TTVCustomDrawItemEvent = std::function<void(TObject* sender, TTreeNode* node, const NMTVCUSTOMDRAW& draw,
                                                  bool& default_draw)>;

enum class TSortType : std::uint8_t { stNone, stData, stText, stBoth };
inline constexpr TSortType stNone = TSortType::stNone;
inline constexpr TSortType stData = TSortType::stData;
inline constexpr TSortType stText = TSortType::stText;
inline constexpr TSortType stBoth = TSortType::stBoth;

class TTreeView : public TWinControl {
 public:
  explicit TTreeView(TComponent* owner);
  ~TTreeView() override;
  std::string_view ClassName() const override { return "TTreeView"; }

  TTreeNodes& Items() { return *items_; }

  // The selected node, or nullptr.
  TTreeNode* Selected() const;
  void SetSelected(TTreeNode* node);
  void FullExpand();
  void FullCollapse();
  // The node at a client point, or nullptr.
  TTreeNode* GetNodeAt(int x, int y) const;

  bool ReadOnly() const { return read_only_; }
  void SetReadOnly(bool value) { read_only_ = value; }  // labels are never edited here
  bool HideSelection() const { return hide_selection_; }
  void SetHideSelection(bool value);
  bool ShowLines() const { return show_lines_; }
  void SetShowLines(bool value);
  bool ShowRoot() const { return show_root_; }
  void SetShowRoot(bool value);
  bool ShowButtons() const { return show_buttons_; }
  void SetShowButtons(bool value);
  bool HotTrack() const { return hot_track_; }
  void SetHotTrack(bool value);
  bool RowSelect() const { return row_select_; }
  void SetRowSelect(bool value);
  TSortType SortType() const { return sort_type_; }
  void SetSortType(TSortType value) { sort_type_ = value; }
  // Pixels per level (19 by default).
  int Indent() const;
  void SetIndent(int indent);

  TTVChangedEvent OnChange;
  TTVChangingEvent OnChanging;
  TTVExpandingEvent OnExpanding;
  TTVExpandingEvent OnCollapsing;
  TTVCustomDrawItemEvent OnCustomDrawItem;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateHandleDone() override;
  void Dispatch(TMessage& message) override;
  virtual void Change(TTreeNode* node);
  virtual bool CanChange(TTreeNode* node);

 private:
  DWORD StyleBits() const;
  void ApplyStyle();
  void ApplyColors();
  LRESULT Notify(const NMHDR& header);

  std::unique_ptr<TTreeNodes> items_;
  bool read_only_ = false;
  bool hide_selection_ = true;
  bool show_lines_ = true;
  bool show_root_ = true;
  bool show_buttons_ = true;
  bool hot_track_ = false;
  bool row_select_ = false;
  TSortType sort_type_ = stNone;
  int indent_ = 19;
};
