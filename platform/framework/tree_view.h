#pragma once
// TTreeView over the native "SysTreeView32" class, with its nodes in Items.
//
// Selection events come from the window's notifications and are raised synchronously, so a
// selection made by the program (Selected = node) has raised OnChanging and OnChange before
// the setter returns; OnChanging may refuse the change. Deleting the selected node reports the
// new selection (possibly none: OnChange with a null node). A click on the tree raises OnClick
// (NM_CLICK). SortType is kept but nodes are never re-sorted.
//
// Custom draw follows the window's stages (NM_CUSTOMDRAW). While a handler runs, Canvas draws
// on the DC being painted (the paint DC, or the DC of a print), with the tree's font and
// colour, or the highlight colours for a selected item; an item handler that changes the
// canvas's font colour or brush colour gives the item those colours. Clearing DefaultDraw at
// a pre-paint stage skips the window's own drawing of the whole tree or of that item. Stages
// other than pre-paint reach only the advanced handlers, and a derived tree decides through
// IsCustomDrawn and CustomDraw / CustomDrawItem. Erase stages are never sent.
//
// Images: each node's ImageIndex (SelectedIndex while selected) is drawn beside its text from
// the Images list, through the list's Draw (so a derived list draws its own items), after the
// item's default drawing and before the advanced post-paint handler; a handler may turn it off
// with PaintImages. The rows keep room for the images whether drawn or not.
//
// RightClickSelect: a right press on a node selects it (OnChanging / OnChange as any selection)
// before the window's right-click handling, so Selected is the node under the popup menu.
#include <functional>
#include <memory>

#include "platform/framework/canvas.h"
#include "platform/framework/tree_nodes.h"
#include "platform/framework/win_control.h"

class TCustomImageList;

enum class TCustomDrawTarget : std::uint8_t { dtControl, dtItem };
inline constexpr TCustomDrawTarget dtControl = TCustomDrawTarget::dtControl;
inline constexpr TCustomDrawTarget dtItem = TCustomDrawTarget::dtItem;

enum class TCustomDrawStage : std::uint8_t { cdPrePaint, cdPostPaint, cdPreErase, cdPostErase };
inline constexpr TCustomDrawStage cdPrePaint = TCustomDrawStage::cdPrePaint;
inline constexpr TCustomDrawStage cdPostPaint = TCustomDrawStage::cdPostPaint;
inline constexpr TCustomDrawStage cdPreErase = TCustomDrawStage::cdPreErase;
inline constexpr TCustomDrawStage cdPostErase = TCustomDrawStage::cdPostErase;

// In the order of the window's CDIS_* bits.
enum class TCustomDrawStateFlag : std::uint8_t {
  cdsSelected, cdsGrayed, cdsDisabled, cdsChecked, cdsFocused, cdsDefault, cdsHot, cdsMarked, cdsIndeterminate
};
inline constexpr TCustomDrawStateFlag cdsSelected = TCustomDrawStateFlag::cdsSelected;
inline constexpr TCustomDrawStateFlag cdsGrayed = TCustomDrawStateFlag::cdsGrayed;
inline constexpr TCustomDrawStateFlag cdsDisabled = TCustomDrawStateFlag::cdsDisabled;
inline constexpr TCustomDrawStateFlag cdsChecked = TCustomDrawStateFlag::cdsChecked;
inline constexpr TCustomDrawStateFlag cdsFocused = TCustomDrawStateFlag::cdsFocused;
inline constexpr TCustomDrawStateFlag cdsDefault = TCustomDrawStateFlag::cdsDefault;
inline constexpr TCustomDrawStateFlag cdsHot = TCustomDrawStateFlag::cdsHot;
inline constexpr TCustomDrawStateFlag cdsMarked = TCustomDrawStateFlag::cdsMarked;
inline constexpr TCustomDrawStateFlag cdsIndeterminate = TCustomDrawStateFlag::cdsIndeterminate;
using TCustomDrawState = TFlagSet<TCustomDrawStateFlag>;
// The state set of a window's CDIS_* bits.
TCustomDrawState CustomDrawStateOf(UINT cdis);

using TTVChangedEvent = std::function<void(TObject* sender, TTreeNode* node)>;
using TTVChangingEvent = std::function<void(TObject* sender, TTreeNode* node, bool& allow_change)>;
using TTVExpandingEvent = std::function<void(TObject* sender, TTreeNode* node, bool& allow)>;
using TTVCustomDrawEvent = std::function<void(TObject* sender, const RECT& rect, bool& default_draw)>;
using TTVCustomDrawItemEvent =
    std::function<void(TObject* sender, TTreeNode* node, TCustomDrawState state, bool& default_draw)>;
using TTVAdvancedCustomDrawEvent =
    std::function<void(TObject* sender, const RECT& rect, TCustomDrawStage stage, bool& default_draw)>;
using TTVAdvancedCustomDrawItemEvent =
    std::function<void(TObject* sender, TTreeNode* node, TCustomDrawState state, TCustomDrawStage stage,
                       bool& paint_images, bool& default_draw)>;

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
  bool RightClickSelect() const { return right_click_select_; }
  void SetRightClickSelect(bool value) { right_click_select_ = value; }
  // Not owned; cleared when the list is destroyed.
  TCustomImageList* Images() const { return images_; }
  void SetImages(TCustomImageList* images);

  // The canvas of the custom-draw handlers (its DC is set only while one runs).
  TCanvas& Canvas() { return canvas_; }
  void Notification(TComponent* component, TOperation operation) override;

  TTVChangedEvent OnChange;
  TTVChangingEvent OnChanging;
  TTVExpandingEvent OnExpanding;
  TTVExpandingEvent OnCollapsing;
  TTVCustomDrawEvent OnCustomDraw;
  TTVCustomDrawItemEvent OnCustomDrawItem;
  TTVAdvancedCustomDrawEvent OnAdvancedCustomDraw;
  TTVAdvancedCustomDrawItemEvent OnAdvancedCustomDrawItem;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateHandleDone() override;
  void Dispatch(TMessage& message) override;
  virtual void Change(TTreeNode* node);
  virtual bool CanChange(TTreeNode* node);
  // Whether handlers want a stage: pre-paint of items with any item handler, of the control
  // with any handler at all; the other stages only with the advanced handlers.
  virtual bool IsCustomDrawn(TCustomDrawTarget target, TCustomDrawStage stage) const;
  // Run the handlers of a stage; false when one cleared DefaultDraw.
  virtual bool CustomDraw(const RECT& rect, TCustomDrawStage stage);
  virtual bool CustomDrawItem(TTreeNode* node, TCustomDrawState state, TCustomDrawStage stage, bool& paint_images);

 private:
  friend class TTreeNode;
  DWORD StyleBits() const;
  void ApplyStyle();
  void ApplyColors();
  void ApplyImages();
  LRESULT Notify(const NMHDR& header);
  LRESULT NotifyCustomDraw(NMTVCUSTOMDRAW& draw);
  void DrawNodeImage(TTreeNode* node, const NMTVCUSTOMDRAW& draw);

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
  bool right_click_select_ = false;
  TCustomImageList* images_ = nullptr;
  TCanvas canvas_;
  HTREEITEM image_pending_ = nullptr;  // drawn by default: its image goes on at its post-paint
};
