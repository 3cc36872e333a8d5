#pragma once
// TsButton: the skinned push button. TButton's behaviour stays; while a skin is active its face
// is composed from the skin's button section (SkinData, class code COC_TsButton; no section
// named: "BUTTON") like the bit button's, with the glyph only from Images: the index of the
// state (disabled, pressed, focused, hot), each falling back to ImageIndex when -1. The glyph
// sits on the side ImageAlignment names, Spacing pixels from the caption.
#include "platform/framework/button.h"
#include "platform/framework/image_list.h"
#include "skin/controls/buttons/button_face.h"
#include "skin/controls/common/common_data.h"

namespace skinbuttons {

enum class TImageAlignment : std::uint8_t { iaLeft, iaRight, iaTop, iaBottom };

class TsButton : public TButton {
 public:
  explicit TsButton(TComponent* owner);
  ~TsButton() override;
  std::string_view ClassName() const override { return "TsButton"; }

  skincontrols::TsCommonData SkinData;

  ButtonLook& Look() { return face_->Look; }
  void LookChanged() { face_->Changed(); }

  TCustomImageList* Images() const { return images_; }
  void SetImages(TCustomImageList* images);
  // -1: none (the state indexes fall back to ImageIndex).
  int ImageIndex = -1, HotImageIndex = -1, PressedImageIndex = -1, SelectedImageIndex = -1, DisabledImageIndex = -1;
  TImageAlignment ImageAlignment = TImageAlignment::iaLeft;
  int Spacing = 4;
  // The image index shown for the state, focus and enablement; -1 when none.
  int StateImageIndex(int state, bool focused, bool enabled) const;

  TacButtonFace& Face() { return *face_; }
  void Loaded() override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void Notification(TComponent* component, TOperation operation) override;

 private:
  class OwnFace;
  TCustomImageList* images_ = nullptr;
  std::unique_ptr<TacButtonFace> face_;
};

}  // namespace skinbuttons
