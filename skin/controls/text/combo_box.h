#pragma once
// TsComboBox: the framework's combo box with a face drawn by the skin. The native combo box
// keeps the items, the selection, the keys and the drop-down list; the skin paints the whole
// face (section, selected item, button with its arrow) into a cache and copies it over the
// window, and answers the list's colour question with the "EDIT" section's colours. Its own
// Color and Font.Color are never changed by the skin (its skin data counts them as custom):
// they are the plain box's look.
//
// Button style: a list style (csDropDownList or owner-drawn) whose skin data names no section
// is painted with the "BUTTON" section, normal, hot under the mouse or focused, pressed while
// its list is open; the selected item is written in the section's font colour without a
// selection highlight. Other boxes use "COMBOBOX".
//
// The list's notifications keep their order: CBN_DROPDOWN shows the pressed face, CBN_CLOSEUP
// puts the face back and repaints it before OnCloseUp runs, which finds the choice committed.
#include <memory>

#include "platform/framework/combo_box.h"
#include "platform/framework/panel.h"
#include "platform/user/scoped.h"
#include "skin/controls/common/common_data.h"
#include "skin/controls/text/scroll_link.h"
#include "skin/paint/item_background.h"

namespace skincontrols {

// Whether a read-only (or not droppable) box swallows a key message: WM_KEYDOWN,
// WM_SYSKEYDOWN, WM_SYSCHAR and their reflected forms with the key codes 0x20 to 0x28, 0x39,
// 0x41 to 0x5A or 0x73 (F4); WM_CHAR and CN_CHAR always. Other keys (Enter, Escape, Tab, the
// digits 0 to 8) reach the box.
bool LockedComboSwallowsKey(UINT msg, WPARAM key);

class TsComboBox : public TComboBox {
 public:
  explicit TsComboBox(TComponent* owner);
  ~TsComboBox() override;
  std::string_view ClassName() const override { return "TsComboBox"; }

  TsCommonData& SkinData() { return *skin_data_; }

  bool AllowDropDown = true;
  bool AllowMouseWheel = true;
  bool ReadOnly = false;
  bool ShowButton = true;
  TAlignment Alignment = taLeftJustify;
  TVerticalAlignment VerticalAlignment = TVerticalAlignment::taVerticalCenter;
  unsigned DisabledKind = paint::dkBlended;

  void Loaded() override;

  // Painted as a button (see above).
  bool AllowBtnStyle() const;
  // The list is open (between CBN_DROPDOWN and CBN_CLOSEUP).
  bool ListOpen() const { return drop_down_; }
  // 0 normal, 1 hot, 2 pressed: the state the face is painted in.
  int PaintState() const;
  // The button, inset by the skin's combo margin; empty without a button.
  RECT ButtonRect() const;
  // Where the selected item is written: (3, 3, button left - 2, height - 3).
  RECT ItemRect() const;
  // Paints the face into the cache; false while the parent's background is not ready, or
  // without a skin.
  bool PrepareCache();
  // The list window once it has been shown, and whether a scroll handler holds it.
  HWND ListWindow() const { return list_window_; }
  bool HasListHandler() const { return list_handler_ != nullptr; }

 private:
  void OnMessage(TMessage& message, const TNextWindowProc& next);
  void OnAlphaCommand(TMessage& message, const TNextWindowProc& next);
  bool OnCommand(TMessage& message, const TNextWindowProc& next);
  LRESULT ListColours(HDC dc);
  void PaintSkinned(TMessage& message);
  void PaintFace(base::Surface32& bmp, const skindata::Skin& skin, int state);
  void PaintButton(base::Surface32& bmp, const skindata::Skin& skin, int state);
  void RepaintNow();
  bool CacheReady();

  std::unique_ptr<TsCommonData> skin_data_;
  bool drop_down_ = false;
  HWND list_window_ = nullptr;
  std::unique_ptr<TacScrollHandlerLink> list_handler_;
  user::ScopedGdiObject<HBRUSH> list_brush_;
  TColor list_brush_colour_ = clNone;
};

}  // namespace skincontrols
