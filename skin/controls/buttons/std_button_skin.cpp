#include "skin/controls/buttons/std_button_skin.h"

#include "platform/user/user.h"
#include "skin/controls/buttons/bit_btn.h"
#include "skin/controls/buttons/button_fader.h"
#include "skin/controls/buttons/ts_button.h"

namespace skinbuttons {

TacButtonSkin::TacButtonSkin(TButton& button)
    : TComponent(&button), SkinData(&button, true), face_(std::make_unique<TacButtonFace>(button, SkinData)) {
  SkinData.COC = skindata::COC_TsButton;
  face_->SetFader(MakeButtonFader(SkinData, *face_));
  face_->Attach();
}

// The face (and its fade) goes before the skin data its hook and timer belong to.
TacButtonSkin::~TacButtonSkin() { face_.reset(); }

TacButtonSkin* FindButtonSkin(TButton* button) {
  if (!button) return nullptr;
  for (int i = 0; i < button->ComponentCount(); ++i)
    if (auto* skin = dynamic_cast<TacButtonSkin*>(button->Components(i))) return skin;
  return nullptr;
}

TacButtonSkin* AttachButtonSkin(TButton* button, skindata::TsSkinManager* manager) {
  if (!button || button->ComponentState().Contains(csDestroying)) return nullptr;
  if (dynamic_cast<TsBitBtn*>(button) || dynamic_cast<TsButton*>(button)) return nullptr;
  if (TacButtonSkin* existing = FindButtonSkin(button)) return existing;
  // Owned by the button (the framework's ownership deletes it with the button).
  auto* skin = new TacButtonSkin(*button);
  skin->SkinData.SetSkinManager(manager);
  skin->SkinData.SetSkinSection("BUTTON");
  skin->SkinData.Loaded(false);
  skin->Face().Changed();
  if (button->HandleAllocated()) RedrawWindow(button->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
  return skin;
}

void DetachButtonSkin(TButton* button) {
  TacButtonSkin* skin = FindButtonSkin(button);
  if (!skin) return;
  // An owned component deleted early leaves its owner's list.
  delete skin;
  if (button->HandleAllocated()) RedrawWindow(button->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
}

}  // namespace skinbuttons
