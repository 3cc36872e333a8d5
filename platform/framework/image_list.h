#pragma once
// TCustomImageList / TImageList: a component holding numbered images of one size in a native
// image list, drawn with their per-pixel alpha. Width and Height are 16 by default; changing
// either removes every image. The HIMAGELIST is created on first use and destroyed with the
// component.
//
// Every image the framework's controls draw from a list (tree items, button glyphs ...) goes
// through Draw and so through the virtual DoDraw: a derived list that keeps its items in its
// own form (an alpha image list decoding PNG data) draws them itself by overriding DoDraw.
// Controls that use a list register for its changes and are told after every change.
#include <functional>
#include <utility>
#include <vector>

#include "platform/controls/image_list.h"
#include "platform/framework/bitmap.h"
#include "platform/framework/component.h"

class TCanvas;

class TCustomImageList : public TComponent {
 public:
  explicit TCustomImageList(TComponent* owner);
  ~TCustomImageList() override;
  std::string_view ClassName() const override { return "TCustomImageList"; }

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

  // Blends image index over the canvas with its top-left at (x, y) through DoDraw; a disabled
  // image is drawn grey at half its alpha. A negative index or a canvas without a DC draws
  // nothing (DoDraw is not called).
  void Draw(TCanvas& canvas, int x, int y, int index, bool enabled = true);
  void Draw(TCanvas& canvas, int x, int y, int index, UINT style, bool enabled);
  // Copies image index into bitmap (resized to Width x Height, straight alpha); false outside.
  bool GetBitmap(int index, TBitmap& bitmap) const;

  bool ShareImages() const { return share_images_; }
  void SetShareImages(bool share) { share_images_ = share; }

  HIMAGELIST Handle();
  bool HandleAllocated() const { return handle_ != nullptr; }

  // Raised after every change of the images or their size.
  std::function<void()> OnChange;
  // `listener` (a key, usually the control) is called after every change until unregistered;
  // registering the same key again replaces its call.
  void RegisterChanges(const void* listener, std::function<void()> changed);
  void UnRegisterChanges(const void* listener);

 protected:
  // Draws image `index` at (x, y) with ILD_* `style`. The default blends the native list's
  // image (nothing for an index outside it); a derived list may draw its own items.
  virtual void DoDraw(int index, TCanvas& canvas, int x, int y, UINT style, bool enabled);
  void Change();

 private:
  std::vector<std::pair<const void*, std::function<void()>>> listeners_;
  int width_ = 16;
  int height_ = 16;
  bool share_images_ = false;
  HIMAGELIST handle_ = nullptr;
};

// Points a control's image-list link `slot` at `list`: the list it leaves forgets the control's
// change call and free notification, the new one gets both (`changed` is called after each of
// its changes). False, and nothing done, when `slot` already holds `list`.
bool RelinkImageList(TComponent& control, TCustomImageList*& slot, TCustomImageList* list,
                     std::function<void()> changed);

class TImageList : public TCustomImageList {
 public:
  explicit TImageList(TComponent* owner) : TCustomImageList(owner) {}
  std::string_view ClassName() const override { return "TImageList"; }
};
