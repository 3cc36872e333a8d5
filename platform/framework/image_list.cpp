#include "platform/framework/image_list.h"

#include "platform/framework/exceptions.h"

TImageList::TImageList(TComponent* owner) : TComponent(owner) {}

TImageList::~TImageList() {
  Destroying();
  if (handle_ != nullptr) ImageList_Destroy(handle_);
}

HIMAGELIST TImageList::Handle() {
  if (handle_ == nullptr) handle_ = ImageList_Create(width_, height_, ILC_COLOR32 | ILC_MASK, 4, 4);
  return handle_;
}

void TImageList::SetSize(int width, int height) {
  if (width < 1 || height < 1) throw EInvalidOperation("Invalid image size");
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  if (handle_ != nullptr) ImageList_SetIconSize(handle_, width_, height_);
  Change();
}

int TImageList::Count() const { return handle_ != nullptr ? ImageList_GetImageCount(handle_) : 0; }

int TImageList::Add(const TBitmap& image, const TBitmap* mask) {
  const int index = ImageList_Add(Handle(), image.Handle(), mask != nullptr ? mask->Handle() : nullptr);
  if (index < 0) throw EInvalidOperation("Failed to add image");
  Change();
  return index;
}

void TImageList::Replace(int index, const TBitmap& image, const TBitmap* mask) {
  if (!ImageList_Replace(Handle(), index, image.Handle(), mask != nullptr ? mask->Handle() : nullptr))
    throw EInvalidOperation("Failed to replace image");
  Change();
}

void TImageList::Delete(int index) {
  if (index < 0 || index >= Count()) throw EInvalidOperation("Image index out of range (" + std::to_string(index) + ")");
  ImageList_Remove(handle_, index);
  Change();
}

void TImageList::Clear() {
  if (handle_ == nullptr || Count() == 0) return;
  ImageList_Remove(handle_, -1);
  Change();
}

void TImageList::Draw(TCanvas& canvas, int x, int y, int index, bool enabled) {
  if (handle_ == nullptr || index < 0 || index >= Count()) return;
  HDC dc = canvas.Handle();
  if (dc == nullptr) return;
  ImageList_Draw(handle_, index, dc, x, y, enabled ? ILD_NORMAL : ILD_NORMAL | ILD_GRAYED);
}

bool TImageList::GetBitmap(int index, TBitmap& bitmap) const {
  const base::Surface32* pixels = controls::ImageListPixels(handle_, index);
  if (pixels == nullptr) return false;
  bitmap.SetSurface(*pixels);
  bitmap.SetPixelFormat(pf32bit);
  return true;
}
