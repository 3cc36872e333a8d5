// TForm1's museum card: clickk, the ">>" button, the photograph's enlarge toggle and the
// card's view of the controls.
#include "app/main/main_form.h"
#include "app/main/main_form_internal.h"
#include "platform/framework/button.h"
#include "platform/framework/memo.h"
#include "platform/framework/panel.h"
#include "platform/framework/picture.h"
#include "platform/framework/tree_view.h"
#include "skin/controls/images/s_image.h"
#include "skin/controls/labels/s_label.h"

void TForm1::FormCardView::ShowCard(bool visible) { form_.sPanel2->SetVisible(visible); }

// Sections go to the memo's text and every other field to a label caption; the switch names each
// CardField, so it needs no default.
void TForm1::FormCardView::SetField(CardField field, const std::string& text) {
  switch (field) {
    case CardField::kNodeLabel: form_.sLabel1->SetCaption(text); break;
    case CardField::kTitle: form_.sLabel8->SetCaption(text); break;
    case CardField::kAddress: form_.sLabel9->SetCaption(text); break;
    case CardField::kOpened: form_.sLabel11->SetCaption(text); break;
    case CardField::kPhone: form_.sLabel12->SetCaption(text); break;
    case CardField::kType: form_.sLabel14->SetCaption(text); break;
    case CardField::kSections: form_.sMemo1->SetText(text); break;
  }
}

void TForm1::FormCardView::ShowNextButton(bool visible) { form_.sBitBtn2->SetVisible(visible); }

// An exception from LoadFromFile is not caught here; it reaches MuseumCard's caller.
void TForm1::FormCardView::LoadPhoto(const std::string& file) {
  // Decoded no larger than the enlarged photograph needs: a camera picture of many megapixels
  // opens at a fraction of its size, and one declaring an absurd size is refused.
  form_.sImage3->Picture().LoadFromFile(file, SIZE{kEnlargedPhoto.width, kPhotoHeight});
}

void TForm1::FormCardView::ClearPhoto() { form_.sImage3->Picture().Clear(); }

void TForm1::FormCardView::EnablePhoto(bool enabled) { form_.sImage3->SetEnabled(enabled); }

// TogglePhotoSize decides the photograph's state from this left edge alone.
int TForm1::FormCardView::PhotoLeft() const { return form_.sImage3->Left(); }

// Only the left edge and the width change; the top and the height stay as laid out.
void TForm1::FormCardView::SetPhotoGeometry(PhotoGeometry geometry) {
  form_.sImage3->SetLeft(geometry.left);
  form_.sImage3->SetWidth(geometry.width);
}

// The memo and its label are hidden or shown together, so the enlarged photograph has the space
// they cover.
void TForm1::FormCardView::ShowSections(bool visible) {
  form_.sMemo1->SetVisible(visible);
  form_.sLabel7->SetVisible(visible);
}

// The index is kept in type_icon_index_ as well as shown in sImage6, and TypeIconIndex returns the
// kept value rather than reading the image.
void TForm1::SetTypeIconIndex(int index) {
  type_icon_index_ = index;
  sImage6->SetImageIndex(index);
}

// Until card_ exists, tree events change nothing. A missing selection is passed on as null, which
// MuseumCard takes as leaving the card as it is. The node's data becomes SelectedNode::data: -1
// for a district, else the organisation id.
void TForm1::clickk(TObject*) {
  if (!card_) return;
  const TTreeNode* node = sTreeView2->Selected();
  if (!node) {
    card_->ShowSelected(nullptr);
    return;
  }
  const SelectedNode selected{node->Text(), node->Data()};
  card_->ShowSelected(&selected);
}

// Like the photograph click below, this does nothing until card_ exists.
void TForm1::sBitBtn2Click(TObject*) {
  if (card_) card_->NextPhoto();
}

void TForm1::sImage3Click(TObject*) {
  if (card_) card_->TogglePhotoSize();
}
