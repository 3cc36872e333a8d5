/*
 * Wraps a native image list, created on first use at the current Width and Height, and tells
 * listeners after each change. Add, Replace, Delete, Clear and SetSize end in Change, which raises
 * OnChange and then each registered call. Draw filters out a negative index or a canvas without a
 * DC before the virtual DoDraw. RelinkImageList moves a control's registration and free
 * notification between lists.
 */
#include "platform/framework/image_list.h"

#include <utility>

#include "platform/framework/canvas.h"
#include "platform/framework/exceptions.h"

TCustomImageList::TCustomImageList(TComponent* owner) : TComponent(owner) {}

TCustomImageList::~TCustomImageList() {
  Destroying();
  if (handle_ != nullptr) ImageList_Destroy(handle_);
}

HIMAGELIST TCustomImageList::Handle() {
  // Created with 32-bit colour plus a mask, an initial capacity of 4 and growth of 4. Count on a
  // list never created returns 0 without creating it.
  if (handle_ == nullptr) handle_ = ImageList_Create(width_, height_, ILC_COLOR32 | ILC_MASK, 4, 4);
  return handle_;
}

void TCustomImageList::SetSize(int width, int height) {
  // Sizes below 1 throw before anything changes, so a failed SetWidth leaves both sizes as they
  // were.
  if (width < 1 || height < 1) throw EInvalidOperation("Invalid image size");
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  // Without a handle the new size is simply stored, and Handle creates the list at that size
  // later.
  if (handle_ != nullptr) ImageList_SetIconSize(handle_, width_, height_);
  Change();
}

int TCustomImageList::Count() const { return handle_ != nullptr ? ImageList_GetImageCount(handle_) : 0; }

int TCustomImageList::Add(const TBitmap& image, const TBitmap* mask) {
  // Handle() creates the native list when needed, so adding to a fresh list works. A negative
  // index from the native call means the add failed.
  const int index = ImageList_Add(Handle(), image.Handle(), mask != nullptr ? mask->Handle() : nullptr);
  if (index < 0) throw EInvalidOperation("Failed to add image");
  Change();
  return index;
}

void TCustomImageList::Replace(int index, const TBitmap& image, const TBitmap* mask) {
  if (!ImageList_Replace(Handle(), index, image.Handle(), mask != nullptr ? mask->Handle() : nullptr))
    throw EInvalidOperation("Failed to replace image");
  Change();
}

void TCustomImageList::Delete(int index) {
  // Count is 0 when there is no handle, so every index is out of range then and a null handle_ is
  // never passed on.
  if (index < 0 || index >= Count()) throw EInvalidOperation("Image index out of range (" + std::to_string(index) + ")");
  ImageList_Remove(handle_, index);
  Change();
}

void TCustomImageList::Clear() {
  // Nothing is raised when there is nothing to remove. Index -1 removes all images in one call.
  if (handle_ == nullptr || Count() == 0) return;
  ImageList_Remove(handle_, -1);
  Change();
}

void TCustomImageList::Draw(TCanvas& canvas, int x, int y, int index, bool enabled) {
  Draw(canvas, x, y, index, ILD_NORMAL, enabled);
}

void TCustomImageList::Draw(TCanvas& canvas, int x, int y, int index, UINT style, bool enabled) {
  // These checks sit here rather than in DoDraw, so an override never sees a negative index or a
  // null DC.
  if (index < 0 || canvas.Handle() == nullptr) return;
  DoDraw(index, canvas, x, y, style, enabled);
}

void TCustomImageList::DoDraw(int index, TCanvas& canvas, int x, int y, UINT style, bool enabled) {
  // A disabled image keeps the caller's style and adds ILD_GRAYED.
  if (handle_ == nullptr || index >= Count()) return;
  ImageList_Draw(handle_, index, canvas.Handle(), x, y, enabled ? style : style | ILD_GRAYED);
}

void TCustomImageList::Change() {
  if (OnChange) OnChange();
  // A listener may unregister (or register another) while it is told: call a copy.
  const auto listeners = listeners_;
  for (const auto& [key, changed] : listeners)
    if (changed) changed();
}

void TCustomImageList::RegisterChanges(const void* listener, std::function<void()> changed) {
  // Keyed by listener pointer, so each key has at most one entry and keeps its place in the order
  // of first registration.
  for (auto& entry : listeners_)
    if (entry.first == listener) {
      entry.second = std::move(changed);
      return;
    }
  listeners_.emplace_back(listener, std::move(changed));
}

void TCustomImageList::UnRegisterChanges(const void* listener) {
  std::erase_if(listeners_, [listener](const auto& entry) { return entry.first == listener; });
}

bool TCustomImageList::GetBitmap(int index, TBitmap& bitmap) const {
  // Reads the pixels the controls layer holds for this native list. A null result leaves the
  // bitmap untouched.
  const base::Surface32* pixels = controls::ImageListPixels(handle_, index);
  if (pixels == nullptr) return false;
  bitmap.SetSurface(*pixels);
  bitmap.SetPixelFormat(pf32bit);
  return true;
}

bool RelinkImageList(TComponent& control, TCustomImageList*& slot, TCustomImageList* list,
                     std::function<void()> changed) {
  // An unchanged link returns false before any registration is touched, so the caller can tell
  // that nothing moved.
  if (list == slot) return false;
  if (slot) {
    // The old list forgets this control before the link moves, so it no longer calls the old
    // function.
    slot->UnRegisterChanges(&control);
    control.RemoveFreeNotification(slot);
  }
  slot = list;
  if (slot) {
    control.FreeNotification(slot);
    slot->RegisterChanges(&control, std::move(changed));
  }
  return true;
}
