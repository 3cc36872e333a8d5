#pragma once
// The demonstration form: the framework's controls in a layout like the catalogue's, built in
// code. A banner across the top, a status bar with panels along the bottom, a district tree
// with its filter on the left and a museum card on the right (a group box of labels and an
// edit, a memo, buttons). Hints on the controls reach the status bar's first panel.
#include "platform/framework/button.h"
#include "platform/framework/combo_box.h"
#include "platform/framework/edit.h"
#include "platform/framework/form.h"
#include "platform/framework/group_box.h"
#include "platform/framework/label.h"
#include "platform/framework/memo.h"
#include "platform/framework/panel.h"
#include "platform/framework/status_bar.h"
#include "platform/framework/tree_view.h"

namespace demo {

class DemoForm : public TForm {
 public:
  explicit DemoForm(TComponent* owner);

  TPanel* Banner = nullptr;
  TLabel* Title = nullptr;
  TLabel* Subtitle = nullptr;
  TStatusBar* Status = nullptr;
  TPanel* LeftPanel = nullptr;
  TTreeView* Tree = nullptr;
  TPanel* FilterPanel = nullptr;
  TLabel* TypeLabel = nullptr;
  TComboBox* TypeCombo = nullptr;
  TLabel* NameLabel = nullptr;
  TEdit* NameEdit = nullptr;
  TPanel* CardPanel = nullptr;
  TGroupBox* Card = nullptr;
  TLabel* MuseumName = nullptr;
  TLabel* Address = nullptr;
  TLabel* PhoneLabel = nullptr;
  TEdit* Phone = nullptr;
  TPanel* SectionsHeader = nullptr;
  TLabel* SectionsLabel = nullptr;
  TMemo* Sections = nullptr;
  TPanel* ButtonPanel = nullptr;
  TBitBtn* FindButton = nullptr;
  TButton* CloseButton = nullptr;

 private:
  void BuildBanner();
  void BuildLeft();
  void BuildCard();
  void FillTree();
  void ShowNode(TTreeNode* node);
};

}  // namespace demo
