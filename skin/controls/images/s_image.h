#pragma once
// TsImage: the skinned picture control. It paints a picture, or an item of an image list, into
// a cached 32-bit bitmap over its parent's background (and its skin section, "CHECKBOX" unless
// SkinData names another), scaled and placed by image_geometry.h, composited with its alpha,
// and copies the cache onto its parent's picture. Everything else (cursor, hint, clicks) is the
// platform's image control.
//
// Sources: Images with an ImageIndex inside the list win over Picture. A bitmap picture (the
// engine's PNG included) keeps its alpha when 32-bit, else is made opaque (with Transparent, its
// bottom-left colour becomes transparent); any other picture (JPEG) is drawn by the platform
// into the cache's pixels at the display size and copied opaque.
//
// With the manager's StdImgTransparency the parent is not asked: what its painting left under
// the control is the background, taken afresh at every paint.
//
// The cache is refilled when the background is marked changed or the picture, the list or the
// control's bounds changed (a move shows another part of the parent). WM_PRINT with a DC paints
// as WM_PAINT does. A parent whose background is not ready leaves the control
// waiting (FUpdating) until AC_ENDPARENTUPDATE; an empty image with no section resolved, or a
// waiting one, is painted by the platform.
#include "platform/framework/image.h"
#include "platform/framework/image_list.h"
#include "skin/controls/common/common_data.h"

namespace skincontrols {

class TsImage : public TImage {
 public:
  explicit TsImage(TComponent* owner);
  ~TsImage() override;
  std::string_view ClassName() const override { return "TsImage"; }

  TsCommonData SkinData;

  TCustomImageList* Images() const { return images_; }
  void SetImages(TCustomImageList* list);
  int ImageIndex() const { return image_index_; }
  // Stores the index, re-sizes an auto-sized image, repaints.
  void SetImageIndex(int index);
  int Blend() const { return blend_; }
  void SetBlend(int percent);  // 0 to 100
  bool Grayed() const { return grayed_; }
  void SetGrayed(bool value);
  bool Reflected() const { return reflected_; }
  void SetReflected(bool value);
  bool UseFullSize() const { return use_full_size_; }
  void SetUseFullSize(bool value);

  // True when no list item is shown and the picture is empty.
  bool Empty() const;
  // The size of the source: the list's item size or the picture's.
  SIZE SourceSize() const;

  void Loaded() override;
  void Notification(TComponent* component, TOperation operation) override;

 protected:
  void Paint() override;

 private:
  bool ListItemShown() const;
  void Changed();
  // AutoSize: the source's size (one and a half times its height with UseFullSize and
  // Reflected); the width only for alignments none, left and right, the height only for none,
  // top and bottom.
  void AdjustToSource();
  // False when the parent is not ready (the control is marked waiting).
  bool PrepareCache();
  void DrawImage(base::Surface32& cache);
  void OnMessage(TMessage& m, const TNextWindowProc& next);

  TCustomImageList* images_ = nullptr;
  int image_index_ = -1;
  int blend_ = 0;
  bool grayed_ = false;
  bool reflected_ = false;
  bool use_full_size_ = false;
  bool image_changed_ = true;
  bool adjusting_ = false;
  RECT painted_bounds_{0, 0, -1, -1};  // where the cache was made for
};

}  // namespace skincontrols
