#pragma once
// Skinning a plain TButton from outside: for the skin manager's list of foreign button classes,
// a provider gives each such button of its form the skinned face of TsButton through the
// button's hook chain, without the button knowing.
//
// The skin is a component owned by the button, so it never outlives it: it goes when the
// button goes, or earlier through DetachButtonSkin, which leaves the button as it was (its
// hook removed, its platform face back).
#include "platform/framework/button.h"
#include "skin/controls/buttons/button_face.h"
#include "skin/controls/common/common_data.h"
#include "skin/data/skin_manager.h"

namespace skinbuttons {

class TacButtonSkin : public TComponent {
 public:
  std::string_view ClassName() const override { return "TacButtonSkin"; }
  skincontrols::TsCommonData SkinData;
  TacButtonFace& Face() { return *face_; }

 private:
  friend TacButtonSkin* AttachButtonSkin(TButton* button, skindata::TsSkinManager* manager);
  explicit TacButtonSkin(TButton& button);
  ~TacButtonSkin() override;
  friend void DetachButtonSkin(TButton* button);
  std::unique_ptr<TacButtonFace> face_;
};

// The skin of `button` (section "BUTTON", class code COC_TsButton, `manager` or the default
// one), made on the first call and the same one afterwards; the button is repainted. nullptr
// for a null button, a skinned button class of the engine (which skins itself) or a button
// being destroyed.
TacButtonSkin* AttachButtonSkin(TButton* button, skindata::TsSkinManager* manager = nullptr);
// The button's skin made by AttachButtonSkin, nullptr when none.
TacButtonSkin* FindButtonSkin(TButton* button);
// Takes the skin off again (nothing without one) and repaints the button.
void DetachButtonSkin(TButton* button);

}  // namespace skinbuttons
