#pragma once
// The main window: the district tree with its type list, name fragment and expand button on the
// left, the museum card (fields, type icon, sections, photographs) on the right, the banner
// above and the status bar below. Controls keep their layout names and are owned by the form.
//
// The files of TForm1, by concern: main_form_layout.cpp (controls, fonts, bounds, tab order),
// main_form_tree.cpp (start-up, fill, rebuild, expand), main_form_card.cpp (the card and its
// photographs), main_form_status.cpp (status bar, keyboard layout), main_form_icon.cpp (the
// application icon), main_form_skin.cpp (the skin manager), main_form_provider.cpp (the skinned
// frame).
#include <memory>
#include <string>

#include "app/card/card_data.h"
#include "app/card/museum_card.h"
#include "app/store/catalogue_store.h"
#include "app/tree/fill_tree.h"
#include "platform/framework/form.h"
#include "skin/controls/panels/group_box.h"
#include "skin/controls/panels/panel.h"
#include "skin/controls/panels/status_bar.h"

class TBitBtn;
class TComboBox;
class TEdit;
class TMemo;
class TTreeView;
namespace skindata {
class TsSkinManager;
}
namespace skincontrols {
class TsAlphaImageList;
class TsImage;
class TsLabel;
}
namespace skinforms {
class TsSkinProvider;
}

class TForm1 : public TForm {
 public:
  // The catalogue beside the running executable.
  explicit TForm1(TComponent* owner);
  // The catalogue in `executable_folder` (with its trailing separator), as if the program ran
  // from there.
  TForm1(TComponent* owner, std::string executable_folder);
  ~TForm1() override;
  std::string_view ClassName() const override { return "TForm1"; }

  // The window's layout, in creation order.
  skincontrols::TsImage* sImage1 = nullptr;
  skincontrols::TsImage* sImage2 = nullptr;
  skincontrols::TsStatusBar* sStatusBar1 = nullptr;
  skincontrols::TsPanel* sPanel1 = nullptr;
  TTreeView* sTreeView2 = nullptr;
  skincontrols::TsPanel* sPanel3 = nullptr;
  skincontrols::TsLabel* sLabel2 = nullptr;
  TComboBox* sComboBox1 = nullptr;
  skincontrols::TsLabel* sLabel3 = nullptr;
  TEdit* sEdit1 = nullptr;
  TBitBtn* sBitBtn1 = nullptr;
  skincontrols::TsPanel* sPanel2 = nullptr;
  skincontrols::TsGroupBox* sGroupBox1 = nullptr;
  skincontrols::TsLabel* sLabel8 = nullptr;
  skincontrols::TsLabel* sLabel9 = nullptr;
  skincontrols::TsImage* sImage6 = nullptr;
  skincontrols::TsLabel* sLabel14 = nullptr;
  skincontrols::TsLabel* sLabel6 = nullptr;
  skincontrols::TsLabel* sLabel12 = nullptr;
  skincontrols::TsLabel* sLabel5 = nullptr;
  skincontrols::TsLabel* sLabel11 = nullptr;
  skincontrols::TsLabel* sLabel1 = nullptr;
  skincontrols::TsLabel* sLabel7 = nullptr;
  TMemo* sMemo1 = nullptr;
  skincontrols::TsImage* sImage3 = nullptr;
  TBitBtn* sBitBtn2 = nullptr;
  skincontrols::TsAlphaImageList* sAlphaImageList1 = nullptr;
  skindata::TsSkinManager* sSkinManager1 = nullptr;
  skinforms::TsSkinProvider* sSkinProvider1 = nullptr;

  // Start-up: status bar panels, the catalogue, the tree.
  void FormCreate(TObject* sender);
  // Each activation switches the keyboard to the Russian layout.
  void FormActivate(TObject* sender);
  void SetRU();
  void FillTree();
  // The rebuild: filter by the type list's and the fragment box's texts, then fill.
  void sComboBox1CloseUp(TObject* sender);
  // Expands or collapses the whole tree; the state is the tree's hint ("Р" expanded, "С" not).
  void sBitBtn1Click(TObject* sender);
  // The card of the tree's selection.
  void clickk(TObject* sender);
  void sBitBtn2Click(TObject* sender);
  void sImage3Click(TObject* sender);

  // The item of the type icon list that sImage6 shows.
  int TypeIconIndex() const { return type_icon_index_; }
  void SetTypeIconIndex(int index);

  const std::string& ExecutableFolderPath() const { return path1; }
  CatalogueStore& Store() { return store_; }

 protected:
  // Also gives the window manager the application icon in each of its sizes.
  void CreateWnd() override;

 private:
  class TreeViewTarget;
  class FormCardView;

  void CreateLayout();
  void CreateTreePanel();
  void CreateCardPanel();
  void CreateSkinManager();
  void CreateSkinProvider();
  void BindEvents();

  std::string path1;  // the executable's folder with its trailing separator
  std::string path;   // path1 + "/res/": the photographs' folder's parent
  CatalogueStore store_;
  std::unique_ptr<TreeViewTarget> tree_target_;
  std::unique_ptr<TreeFill> tree_fill_;
  std::unique_ptr<FormCardView> card_view_;
  std::unique_ptr<StoreCardData> card_data_;
  std::unique_ptr<MuseumCard> card_;
  int type_icon_index_ = 13;
};

extern TForm1* Form1;
