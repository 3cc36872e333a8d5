#pragma once
// TsBitBtn: the skinned bit button. Everything of TBitBtn stays (caption with line breaks,
// Glyph with NumGlyphs images, Layout, Margin, Spacing, Default, Cancel, Kind, ModalResult,
// clicks); while a skin is active the face is composed from the skin's button section
// (SkinData, class code COC_TsBitBtn; no section named: "BUTTON") and fades between states.
// Without a skin it is the platform's bit button.
//
// The glyph comes from Images + ImageIndex when the index lies inside the list, else from
// Glyph: a 32-bit glyph shows image min(state, NumGlyphs - 1) by its alpha, any other the
// platform's image for the state (up, disabled, pressed) with its bottom-left pixel clear.
#include <functional>

#include "platform/framework/button.h"
#include "platform/framework/image_list.h"
#include "skin/controls/buttons/button_face.h"
#include "skin/controls/common/common_data.h"

namespace skinbuttons {

class TsBitBtn : public TBitBtn {
 public:
  explicit TsBitBtn(TComponent* owner);
  ~TsBitBtn() override;
  std::string_view ClassName() const override { return "TsBitBtn"; }

  skincontrols::TsCommonData SkinData;

  // The look; change it through Look() and call LookChanged(), or through the setters.
  ButtonLook& Look() { return face_->Look; }
  void LookChanged() { face_->Changed(); }
  void SetAlignment(TAlignment v) { Set(face_->Look.Alignment, v); }
  void SetTextAlignment(TAlignment v) { Set(face_->Look.TextAlignment, v); }
  void SetVerticalAlignment(TVerticalAlignment v) { Set(face_->Look.VerticalAlignment, v); }
  void SetWordWrap(bool v) { Set(face_->Look.WordWrap, v); }
  void SetShowCaption(bool v) { Set(face_->Look.ShowCaption, v); }
  void SetShowFocus(bool v) { Set(face_->Look.ShowFocus, v); }
  void SetDown(bool v) { Set(face_->Look.Down, v); }
  void SetBlend(int v) { Set(face_->Look.Blend, v); }
  void SetGrayed(bool v) { Set(face_->Look.Grayed, v); }
  void SetDisabledKind(unsigned v) { Set(face_->Look.DisabledKind, v); }
  void SetDisabledGlyphKind(unsigned v) { Set(face_->Look.DisabledGlyphKind, v); }
  void SetAnimatEvents(unsigned v) { face_->Look.AnimatEvents = v; }
  bool Down() const { return face_->Look.Down; }

  TCustomImageList* Images() const { return images_; }
  void SetImages(TCustomImageList* images);
  int ImageIndex() const { return image_index_; }
  void SetImageIndex(int index);

  // Called with the cache after glyph and caption are drawn into it.
  std::function<void(TsBitBtn* sender, TBitmap& cache)> OnPaint;

  TacButtonFace& Face() { return *face_; }

  void Loaded() override;

 protected:
  void Notification(TComponent* component, TOperation operation) override;

 private:
  class OwnFace;
  template <class T>
  void Set(T& field, T value) {
    if (field == value) return;
    field = value;
    face_->Changed();
  }
  bool ListGlyph() const;

  TCustomImageList* images_ = nullptr;
  int image_index_ = -1;
  std::unique_ptr<TacButtonFace> face_;
};

}  // namespace skinbuttons
