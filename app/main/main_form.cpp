// TForm1: construction, event binding and the global Form1.
#include "app/main/main_form.h"

#include "app/main/main_form_internal.h"
#include "app/store/executable_folder.h"
#include "platform/framework/button.h"
#include "platform/framework/combo_box.h"
#include "platform/framework/edit.h"
#include "skin/controls/images/s_image.h"
#include "platform/framework/tree_view.h"

TForm1* Form1 = nullptr;

TForm1::TForm1(TComponent* owner) : TForm1(owner, ExecutableFolder()) {}

TForm1::TForm1(TComponent* owner, std::string executable_folder)
    : TForm(owner), path1(std::move(executable_folder)) {
  CreateLayout();
  tree_target_ = std::make_unique<TreeViewTarget>(*sTreeView2);
  tree_fill_ = std::make_unique<TreeFill>(*tree_target_);
  card_view_ = std::make_unique<FormCardView>(*this);
  card_data_ = std::make_unique<StoreCardData>(store_);
  BindEvents();
}

TForm1::~TForm1() {
  // The controls go first, while the store, the tree fill and the card they call into still
  // exist: a tree losing its nodes reports its selection moving to none.
  Destroying();
  DestroyComponents();
}

void TForm1::BindEvents() {
  OnCreate = [this](TObject* sender) { FormCreate(sender); };
  OnActivate = [this](TObject* sender) { FormActivate(sender); };
  // Controls going away still report (an open type list closes as it loses the focus, the
  // tree drops its selection): while the window is destroyed its handlers do nothing, since
  // the controls they read may be gone already.
  const auto live = [this] { return !ComponentState().Contains(csDestroying); };
  // The rebuild runs when the type list closes (chosen again or not) and on every change of
  // the fragment's text.
  sComboBox1->OnCloseUp = [this, live](TObject*) {
    if (live()) sComboBox1CloseUp(this);
  };
  sEdit1->OnChange = [this, live](TObject*) {
    if (live()) sComboBox1CloseUp(this);
  };
  sBitBtn1->OnClick = [this, live](TObject*) {
    if (live()) sBitBtn1Click(this);
  };
  sTreeView2->OnChange = [this, live](TObject*, TTreeNode*) {
    if (live()) clickk(this);
  };
  sTreeView2->OnClick = [this, live](TObject*) {
    if (live()) clickk(this);
  };
  sBitBtn2->OnClick = [this, live](TObject*) {
    if (live()) sBitBtn2Click(this);
  };
  sImage3->OnClick = [this, live](TObject*) {
    if (live()) sImage3Click(this);
  };
}
