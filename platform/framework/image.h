#pragma once
// TImage: a picture without a window, painted by its parent.
//
// Placement of the picture (w x h) in the control (W x H): Stretch scales it to the whole
// control, unless Proportional, which scales it by one factor to fit (never up unless Stretch);
// otherwise it keeps its size. Center centres the result, else it sits at the top-left. The
// picture's own transparency is honoured when Transparent. AutoSize makes the control the
// picture's size.
#include <memory>

#include "platform/framework/graphic_control.h"

class TPicture;

class TImage : public TGraphicControl {
 public:
  explicit TImage(TComponent* owner);
  ~TImage() override;
  std::string_view ClassName() const override { return "TImage"; }

  TPicture& Picture() { return *picture_; }
  bool Center() const { return center_; }
  void SetCenter(bool value);
  bool Stretch() const { return stretch_; }
  void SetStretch(bool value);
  bool Proportional() const { return proportional_; }
  void SetProportional(bool value);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool value);
  bool AutoSize() const { return auto_size_; }
  void SetAutoSize(bool value);

  // Where a picture of this size is drawn in the control, by the rules above.
  RECT DestRect() const;
  static RECT DestRect(SIZE picture, SIZE control, bool stretch, bool proportional, bool center);

 protected:
  void Paint() override;

 private:
  void PictureChanged();

  std::unique_ptr<TPicture> picture_;
  bool center_ = false;
  bool stretch_ = false;
  bool proportional_ = false;
  bool transparent_ = false;
  bool auto_size_ = false;
  bool changing_ = false;
};
