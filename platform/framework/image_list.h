#pragma once
// TImageList: a component holding numbered images of one size in a native image list, drawn
// with their per-pixel alpha. Width and Height are 16 by default; changing either removes
// every image. The HIMAGELIST is created on first use and destroyed with the component.
#include <functional>

#include "platform/controls/image_list.h"
#include "platform/framework/bitmap.h"
#include "platform/framework/component.h"

class TImageList : public TComponent {
 public:
  explicit TImageList(TComponent* owner);
  ~TImageList() override;
  std::string_view ClassName() const override { return "TImageList"; }

  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetWidth(int width) { SetSize(width, height_); }
  void SetHeight(int height) { SetSize(width_, height); }
  void SetSize(int width, int height);
  int Count() const;

  // Adds the bitmap's images (each Width-wide strip is one image; a 32-bit bitmap keeps its
  // alpha); mask is optional (white = transparent). Returns the first new index; throws
  // EInvalidOperation("Failed to add image") when the bitmap is empty.
  int Add(const TBitmap& image, const TBitmap* mask = nullptr);
  void Replace(int index, const TBitmap& image, const TBitmap* mask = nullptr);
  void Delete(int index);
  void Clear();

  // Blends image index over the canvas with its top-left at (x, y); a disabled image is drawn
  // grey at half its alpha. An index outside the list draws nothing.
  void Draw(TCanvas& canvas, int x, int y, int index, bool enabled = true);
  // Copies image index into bitmap (resized to Width x Height, straight alpha); false outside.
  bool GetBitmap(int index, TBitmap& bitmap) const;

  bool ShareImages() const { return share_images_; }
  void SetShareImages(bool share) { share_images_ = share; }

  HIMAGELIST Handle();
  bool HandleAllocated() const { return handle_ != nullptr; }

  std::function<void()> OnChange;

 private:
  void Change() {
    if (OnChange) OnChange();
  }

  int width_ = 16;
  int height_ = 16;
  bool share_images_ = false;
  HIMAGELIST handle_ = nullptr;
};
