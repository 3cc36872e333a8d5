// The tree, the type list, the fragment box and the sections memo with their layout settings,
// all of them skinned controls.
#include "app/main/main_form_parts.h"
#include "platform/framework/combo_box.h"
#include "platform/framework/edit.h"
#include "platform/framework/memo.h"
#include "platform/framework/framework_messages.h"
#include "platform/framework/tree_view.h"
#include "platform/user/user.h"
#include "skin/controls/text/combo_box.h"
#include "skin/controls/text/edit.h"
#include "skin/controls/text/memo.h"
#include "skin/controls/tree/tree_view.h"

namespace {
void SetFont(TControl& control, const char* face, int height, TColor color) {
  control.Font().SetName(face);
  control.Font().SetHeight(height);
  control.Font().SetColor(color);
}
}  // namespace

TTreeView* CreateTreeView(TComponent* owner, TWinControl* parent, const std::string& hint) {
  auto* tree = new skincontrols::TsTreeView(owner);  // owned by the form
  tree->SetName("sTreeView2");
  tree->SetParent(parent);
  tree->SetBounds(1, 1, 393, 683);
  tree->SetAlign(alClient);
  tree->SetColor(clWhite);
  SetFont(*tree, "Tahoma", -19, clBlack);
  tree->SetIndent(19);
  tree->SetReadOnly(true);
  // Sorting by text re-sorts only a node whose text changes; the fill never changes one.
  tree->SetSortType(stText);
  tree->SetCursor(crHandPoint);
  tree->SetHint(hint);
  tree->SetTabOrder(0);
  return tree;
}

TComboBox* CreateTypeList(TComponent* owner, TWinControl* parent, const std::vector<std::string>& items,
                          TColor background) {
  auto* list = new skincontrols::TsComboBox(owner);
  list->SetName("sComboBox1");
  list->SetParent(parent);
  list->SetStyle(csDropDownList);
  list->SetBounds(9, 35, 273, 27);
  list->SetColor(background);
  SetFont(*list, "Tahoma", -16, clWhite);
  for (const std::string& item : items) list->Items().Add(item);
  list->SetItemIndex(0);
  list->SetTabOrder(0);
  list->Alignment = taLeftJustify;
  list->VerticalAlignment = TVerticalAlignment::taAlignTop;
  // The skin paints this box as a button, in the button's text colour, and answers its open
  // list with the edit colours, so these colour questions never reach here while it is in
  // force. Without the skin the laid-out white on cream would not be read: the plain box then
  // takes the same kind of colours from the system, button face and text, window and window text.
  TWndMethod laid_out = list->WindowProc;
  list->WindowProc = [laid_out](TMessage& message) {
    const bool face = message.Msg == CN_CTLCOLOREDIT;
    if (!face && message.Msg != CN_CTLCOLORLISTBOX) {
      laid_out(message);
      return;
    }
    HDC dc = reinterpret_cast<HDC>(message.WParam);
    SetTextColor(dc, ColorToRGB(face ? clBtnText : clWindowText));
    SetBkColor(dc, ColorToRGB(face ? clBtnFace : clWindow));
    message.Result = reinterpret_cast<LRESULT>(GetSysColorBrush(face ? COLOR_BTNFACE : COLOR_WINDOW));
  };
  return list;
}

TEdit* CreateFragmentBox(TComponent* owner, TWinControl* parent) {
  auto* edit = new skincontrols::TsEdit(owner);
  edit->SetName("sEdit1");
  edit->SetParent(parent);
  edit->SetBounds(9, 106, 273, 31);
  edit->SetColor(clWhite);
  SetFont(*edit, "Tahoma", -19, clBlack);
  edit->SetText("");
  edit->SetTabOrder(1);
  return edit;
}

TMemo* CreateSectionsMemo(TComponent* owner, TWinControl* parent) {
  auto* memo = new skincontrols::TsMemo(owner);
  memo->SetName("sMemo1");
  memo->SetParent(parent);
  memo->SetBounds(16, 348, 433, 473);
  memo->SetColor(clWhite);
  SetFont(*memo, "Tahoma", -19, clBlack);
  memo->SetScrollBars(ssVertical);
  // A soft raised bevel round the text.
  memo->SetBevelKind(TBevelKind::bkSoft);
  memo->SetBevelInner(TBevelCut::bvNone);
  memo->SetBevelOuter(TBevelCut::bvRaised);
  memo->SetTabOrder(2);
  return memo;
}
