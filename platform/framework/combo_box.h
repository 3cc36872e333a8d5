#pragma once
// TComboBox over the native "ComboBox" class in its drop-down list form (no typing).
//
// Items live in the control once it has a window, and in a list of the wrapper before (they
// move into the window when it is made and back when it is destroyed). Text is the selected
// item's text; setting it selects the first item equal to it (letter case ignored) or none.
// Setting ItemIndex or Text from the program raises no event.
//
// Events follow the native notifications: a choice made in the list raises OnClick and then
// OnSelect (OnChange instead when OnSelect is not set; CBN_SELCHANGE); every closing of the
// list raises OnCloseUp afterwards, when the choice is already committed (CBN_CLOSEUP);
// opening it raises OnDropDown.
//
// Colours: the face is coloured by the CN_CTLCOLOREDIT its parent reflects, the open list by
// the CN_CTLCOLORLISTBOX the combo box performs on itself when the list asks it; both answer
// with Font.Color on Color unless a handler answers first.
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

  // Kept for the layout; every style behaves as csDropDownList.
  TComboBoxStyle Style() const { return style_; }
  void SetStyle(TComboBoxStyle style) { style_ = style; }
  // Rows the open list shows before it scrolls (8 by default).
  int DropDownCount() const { return drop_down_count_; }
  void SetDropDownCount(int count);
  bool DroppedDown() const;
  void SetDroppedDown(bool dropped);

  TNotifyEvent OnChange;
  TNotifyEvent OnSelect;
  TNotifyEvent OnCloseUp;
  TNotifyEvent OnDropDown;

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

 private:
  class ComboItems;
  friend class ComboItems;
  HWND Window() const { return const_cast<TComboBox*>(this)->Handle(); }

  std::unique_ptr<ComboItems> items_;
  TComboBoxStyle style_ = csDropDown;
  int drop_down_count_ = 8;
  int saved_index_ = -1;  // the selection while there is no window
};
