/*
 * Gives TsButton its skinned face through a private face subclass that reads the button's own
 * properties: layout from ImageAlignment, spacing from Spacing, and the glyph from Images at the
 * index StateImageIndex picks. The constructor makes the face, gives it a fader and attaches it;
 * image list changes and removals mark it changed.
 */
#include "skin/controls/buttons/ts_button.h"

#include "platform/controls/button.h"
#include "platform/framework/canvas.h"
#include "platform/user/user.h"
#include "skin/controls/buttons/button_fader.h"

namespace skinbuttons {

class TsButton::OwnFace : public TacButtonFace {
 public:
  OwnFace(TsButton& owner) : TacButtonFace(owner, owner.SkinData), owner_(owner) {}

 protected:
  TButtonLayout Layout() const override {
    // iaLeft, and any other value, falls to the default branch.
    switch (owner_.ImageAlignment) {
      case TImageAlignment::iaRight: return blGlyphRight;
      case TImageAlignment::iaTop: return blGlyphTop;
      case TImageAlignment::iaBottom: return blGlyphBottom;
      default: return blGlyphLeft;
    }
  }
  int Spacing() const override { return owner_.Spacing; }
  SIZE GlyphSize() const override {
    // The size uses the enabled, normal-state index, which is the selected one while the button
    // has focus. With no focus and ImageIndex -1, the glyph takes no room.
    if (Index(0, true) < 0) return SIZE{0, 0};
    return SIZE{owner_.images_->Width(), owner_.images_->Height()};
  }
  void DrawGlyph(TBitmap& cache, POINT at, const GlyphPaint& how) override {
    const int index = Index(how.State, how.Enabled);
    if (index >= 0) owner_.images_->Draw(cache.Canvas(), at.x, at.y, index, how.Enabled);
  }

 private:
  int Index(int state, bool enabled) const {
    if (!owner_.images_) return -1;
    // Without a window handle the button counts as unfocused.
    const bool focused = owner_.HandleAllocated() && GetFocus() == owner_.Handle();
    const int index = owner_.StateImageIndex(state, focused, enabled);
    // An index past the list is treated as none. With three images, index 3 gives -1.
    return index < owner_.images_->Count() ? index : -1;
  }
  TsButton& owner_;
};

// SkinData is declared before face_, so it is already built when OwnFace takes a reference to it.
TsButton::TsButton(TComponent* owner) : TButton(owner), SkinData(this, true), face_(std::make_unique<OwnFace>(*this)) {
  SkinData.COC = skindata::COC_TsButton;
  face_->SetFader(MakeButtonFader(SkinData, *face_));
  face_->Attach();
}

TsButton::~TsButton() {
  // The image list drops this control before the face goes, and the face goes while the button is
  // still whole.
  Destroying();
  RelinkImageList(*this, images_, nullptr, {});  // the list forgets this control
  face_.reset();
}

void TsButton::Loaded() {
  TButton::Loaded();
  // Colours stay the control's own: the face takes the section's when it paints.
  SkinData.Loaded(false);
}

void TsButton::CreateParams(TCreateParams& params) {
  TButton::CreateParams(params);
  // The caption may hold line breaks, as the skinned face draws it.
  params.Style |= BS_MULTILINE;
}

int TsButton::StateImageIndex(int state, bool focused, bool enabled) const {
  // A state index of -1 falls back to ImageIndex. The order of the checks is disabled, then
  // pressed, then focused, then hot.
  const auto pick = [this](int index) { return index >= 0 ? index : ImageIndex; };
  if (!enabled) return pick(DisabledImageIndex);
  if (state == bsPressed) return pick(PressedImageIndex);
  if (focused) return pick(SelectedImageIndex);
  if (state == bsHot) return pick(HotImageIndex);
  return ImageIndex;
}

void TsButton::SetImages(TCustomImageList* images) {
  if (!RelinkImageList(*this, images_, images, [this] { face_->Changed(); })) return;
  face_->Changed();
}

void TsButton::Notification(TComponent* component, TOperation operation) {
  TButton::Notification(component, operation);
  if (operation == opRemove && component == images_) {
    images_ = nullptr;
    // face_ is null once the destructor has reset it, so it is checked here.
    if (face_) face_->Changed();
  }
}

}  // namespace skinbuttons
