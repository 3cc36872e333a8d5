#pragma once
// TComboBox over the native "ComboBox" class.
//
// Style: csDropDownList shows the selected item and a list to choose from; csDropDown adds a
// field to type any text in (Text is then the field's text, and typing raises OnChange);
// csSimple keeps the list always shown below the field; csOwnerDrawFixed and
// csOwnerDrawVariable are drop-down lists whose items OnDrawItem draws on Canvas (Canvas's DC is
// the painted one while it runs), each ItemHeight high, or as high as OnMeasureItem says.
// Without OnDrawItem an owner-drawn item is its text on the item's colours. Changing Style
// makes the window again.
//
// Items live in the control once it has a window, and in a list of the wrapper before (they
// move into the window when it is made and back when it is destroyed). Text is the selected
// item's text (with a field: the field's); setting it selects the first item equal to it
// (letter case ignored) or none, and a field shows it as given. Setting ItemIndex or Text from
// the program raises no event.
//
// Events follow the native notifications: a choice made in the list raises OnClick and then
// OnSelect (OnChange instead when OnSelect is not set; CBN_SELCHANGE); every closing of the
// list raises OnCloseUp afterwards, when the choice is already committed (CBN_CLOSEUP);
// opening it raises OnDropDown.
//
// Colours: the face (and its field) is coloured by the CN_CTLCOLOREDIT its parent reflects,
// the list by the CN_CTLCOLORLISTBOX the combo box performs on itself when the list asks it;
// both answer with Font.Color on Color unless a handler answers first.
#include <functional>
#include <memory>
#include <string>

#include "platform/framework/strings.h"
#include "platform/framework/win_control.h"

enum class TComboBoxStyle : std::uint8_t { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };
inline constexpr TComboBoxStyle csDropDown = TComboBoxStyle::csDropDown;
inline constexpr TComboBoxStyle csSimple = TComboBoxStyle::csSimple;
inline constexpr TComboBoxStyle csDropDownList = TComboBoxStyle::csDropDownList;
inline constexpr TComboBoxStyle csOwnerDrawFixed = TComboBoxStyle::csOwnerDrawFixed;
inline constexpr TComboBoxStyle csOwnerDrawVariable = TComboBoxStyle::csOwnerDrawVariable;

// In the order of the window's ODS_* bits.
enum class TOwnerDrawStateFlag : std::uint8_t {
  odSelected, odGrayed, odDisabled, odChecked, odFocused, odDefault, odHotLight, odInactive, odNoAccel,
  odNoFocusRect, odReserved1, odReserved2, odComboBoxEdit
};
inline constexpr TOwnerDrawStateFlag odSelected = TOwnerDrawStateFlag::odSelected;
inline constexpr TOwnerDrawStateFlag odDisabled = TOwnerDrawStateFlag::odDisabled;
inline constexpr TOwnerDrawStateFlag odFocused = TOwnerDrawStateFlag::odFocused;
inline constexpr TOwnerDrawStateFlag odComboBoxEdit = TOwnerDrawStateFlag::odComboBoxEdit;
using TOwnerDrawState = TFlagSet<TOwnerDrawStateFlag>;
TOwnerDrawState OwnerDrawStateOf(UINT ods);

class TCanvas;
using TDrawItemEvent = std::function<void(TWinControl* control, int index, const RECT& rect, TOwnerDrawState state)>;
using TMeasureItemEvent = std::function<void(TWinControl* control, int index, int& height)>;

class TComboBox : public TWinControl {
 public:
  explicit TComboBox(TComponent* owner);
  ~TComboBox() override;
  std::string_view ClassName() const override { return "TComboBox"; }

  TStrings& Items();
  const TStrings& Items() const;

  // -1: nothing selected. Out-of-range values select nothing.
  int ItemIndex() const;
  void SetItemIndex(int index);

  TComboBoxStyle Style() const { return style_; }
  void SetStyle(TComboBoxStyle style);
  // Owner-drawn styles: the height of an item (16 by default); the others: the list's rows.
  int ItemHeight() const;
  void SetItemHeight(int height);
  TCanvas& Canvas() { return *canvas_; }
  // Rows the open list shows before it scrolls (8 by default).
  int DropDownCount() const { return drop_down_count_; }
  void SetDropDownCount(int count);
  bool DroppedDown() const;
  void SetDroppedDown(bool dropped);

  TNotifyEvent OnChange;
  TNotifyEvent OnSelect;
  TNotifyEvent OnCloseUp;
  TNotifyEvent OnDropDown;
  TDrawItemEvent OnDrawItem;
  TMeasureItemEvent OnMeasureItem;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateHandleDone() override;
  void DestroyWnd() override;
  void Dispatch(TMessage& message) override;
  std::string GetText() const override;
  bool StoreText(const std::string& text) override;
  virtual void Change();
  virtual void Select();
  virtual void CloseUp();
  virtual void DropDown();
  // Draws item `index` (-1: the face without a selection is only filled) on Canvas.
  virtual void DrawItem(int index, const RECT& rect, TOwnerDrawState state);
  virtual void MeasureItem(int index, int& height);

 private:
  class ComboItems;
  friend class ComboItems;
  HWND Window() const { return const_cast<TComboBox*>(this)->Handle(); }

  bool HasField() const { return style_ == csDropDown || style_ == csSimple; }
  bool OwnerDrawn() const { return style_ == csOwnerDrawFixed || style_ == csOwnerDrawVariable; }
  void HandleDrawItem(const DRAWITEMSTRUCT& item);

  std::unique_ptr<ComboItems> items_;
  std::unique_ptr<TCanvas> canvas_;
  TComboBoxStyle style_ = csDropDown;
  int item_height_ = 16;
  int drop_down_count_ = 8;
  int saved_index_ = -1;  // the selection while there is no window
};
