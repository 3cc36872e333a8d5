/*
 * Skinned bit button: TBitBtn stays in charge of behaviour, while an OwnFace face paints it by
 * reading layout, margins, spacing and the glyph back from the button. Each setter, image-list
 * change and glyph change calls face_->Changed() so the face composes again, and ContentKey folds
 * the face's inputs into one number. The constructor wires fader, paint callback and attachment,
 * then chains the glyph's change handler; the destructor unhooks the glyph and image list before
 * the face goes.
 */
#include "skin/controls/buttons/bit_btn.h"

#include <algorithm>

#include "platform/framework/canvas.h"
#include "skin/controls/buttons/button_glyph.h"
#include "skin/controls/buttons/button_fader.h"

namespace skinbuttons {

class TsBitBtn::OwnFace : public TacButtonFace {
 public:
  OwnFace(TsBitBtn& owner) : TacButtonFace(owner, owner.SkinData), owner_(owner) {}

 protected:
  TButtonLayout Layout() const override { return owner_.Layout(); }
  int Margin() const override { return owner_.Margin(); }
  int Spacing() const override { return owner_.Spacing(); }
  // A glyph strip is split into NumGlyphs frames, with counts below 1 treated as 1. Example: 64×16
  // with 4 glyphs gives 16×16, while a strip 3 pixels wide with 4 glyphs gives an empty size.
  SIZE GlyphSize() const override {
    if (owner_.ListGlyph()) return SIZE{owner_.images_->Width(), owner_.images_->Height()};
    const TBitmap& glyph = owner_.Glyph();
    const int count = std::max(1, owner_.NumGlyphs());
    if (glyph.Empty() || glyph.Width() / count <= 0) return SIZE{0, 0};
    return SIZE{glyph.Width() / count, glyph.Height()};
  }
  // Each value is folded in by multiply-and-add with 1000003 after a cast to 32 bits, so an image
  // index of -1 enters as 0xFFFFFFFF. Glyph pixels are not part of the key; their changes arrive
  // through Changed() instead.
  std::uint64_t ContentKey() const override {
    const SIZE g = GlyphSize();
    std::uint64_t k = std::uint64_t(owner_.Layout());
    for (const int v : {owner_.Margin(), owner_.Spacing(), owner_.NumGlyphs(), int(g.cx), int(g.cy), owner_.image_index_})
      k = k * 1000003u + std::uint64_t(std::uint32_t(v));
    return k;
  }
  // An image-list glyph is drawn disabled when the state is not enabled or is grayed. A 32-bit
  // glyph clamps the state to the last frame (state 3 with 2 glyphs shows frame 1); any other
  // glyph takes the platform's pick of frame.
  void DrawGlyph(TBitmap& cache, POINT at, const GlyphPaint& how) override {
    if (owner_.ListGlyph()) {
      owner_.images_->Draw(cache.Canvas(), at.x, at.y, owner_.image_index_, how.Enabled && !how.Grayed);
      return;
    }
    const TBitmap& glyph = owner_.Glyph();
    const int count = std::max(1, owner_.NumGlyphs());
    int index = 0;
    if (glyph.PixelFormat() == pf32bit)
      index = std::min(how.State, count - 1);
    else
      index = owner_.GlyphIndex(how.Enabled, how.State == bsPressed);
    DrawGlyphImage(cache.Surface(), at, glyph, count, index, how);
  }

 private:
  TsBitBtn& owner_;
};

// SkinData is declared before face_, so it already exists when the face binds to it, and the fader
// is made only after the face exists. The new glyph handler runs the platform's previous handler
// first.
TsBitBtn::TsBitBtn(TComponent* owner)
    : TBitBtn(owner), SkinData(this, true), face_(std::make_unique<OwnFace>(*this)) {
  SkinData.COC = skindata::COC_TsBitBtn;
  face_->SetFader(MakeButtonFader(SkinData, *face_));
  face_->OnPaint = [this](TBitmap& cache) {
    if (OnPaint) OnPaint(this, cache);
  };
  face_->Attach();
  // The platform button repaints for a new glyph; the face must compose again too.
  Glyph().OnChange = [this, platform = Glyph().OnChange] {
    if (platform) platform();
    if (face_) face_->Changed();
  };
}

// The glyph handler is cleared and the image list unlinked before the face is destroyed, so
// neither calls into this button afterwards.
TsBitBtn::~TsBitBtn() {
  Destroying();
  Glyph().OnChange = nullptr;
  RelinkImageList(*this, images_, nullptr, {});  // the list forgets this control
  face_.reset();
}

void TsBitBtn::Loaded() {
  TBitBtn::Loaded();
  // Colours stay the control's own: the face takes the section's when it paints.
  SkinData.Loaded(false);
}

// An index outside the list falls back to Glyph.
bool TsBitBtn::ListGlyph() const { return images_ && image_index_ >= 0 && image_index_ < images_->Count(); }

// When RelinkImageList returns false, the face is not composed again.
void TsBitBtn::SetImages(TCustomImageList* images) {
  if (!RelinkImageList(*this, images_, images, [this] { face_->Changed(); })) return;
  face_->Changed();
}

// Setting the same index again causes no recompose.
void TsBitBtn::SetImageIndex(int index) {
  if (index == image_index_) return;
  image_index_ = index;
  face_->Changed();
}

// Forgetting a removed list keeps the face from drawing through a pointer to a component that is
// going away.
void TsBitBtn::Notification(TComponent* component, TOperation operation) {
  TBitBtn::Notification(component, operation);
  if (operation == opRemove && component == images_) {
    images_ = nullptr;
    if (face_) face_->Changed();
  }
}

}  // namespace skinbuttons
