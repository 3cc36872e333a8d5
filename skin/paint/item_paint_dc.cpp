/*
 * Paints a skin section onto a device context by rendering it into an off-screen 32-bit picture
 * the size of the rectangle, turning that picture into a bitmap and copying it into the rectangle
 * with BitBlt.
 */
#include "skin/paint/item_paint_dc.h"

#include "skin/paint/item_paint.h"

namespace paint {

void PaintItem(const skindata::Skin& skin, int skin_index, const TCacheInfo& ci, int state, const RECT& rect,
               POINT offset, HDC dc) {
  const int w = rect.right - rect.left, h = rect.bottom - rect.top;
  if (dc == nullptr || w <= 0 || h <= 0 || !skin.IsValidSkinIndex(skin_index)) return;
  base::Surface32 picture(w, h);
  if (picture.empty()) return;
  // The cache info is moved by the rectangle's top-left corner so that reads from it line up with
  // the picture, whose origin stands for (rect.left, rect.top).
  PaintItem(skin, skin_index, ci.Moved(rect.left, rect.top), state, RECT{0, 0, w, h}, offset, picture);
  HBITMAP bitmap = gdi::CreateBitmapFromSurface(std::move(picture));
  HDC source = CreateCompatibleDC(nullptr);
  if (bitmap != nullptr && source != nullptr) {
    HGDIOBJ old = SelectObject(source, bitmap);
    BitBlt(dc, rect.left, rect.top, w, h, source, 0, 0, SRCCOPY);
    SelectObject(source, old);
  }
  // Either creation can fail alone, so each handle is released on its own; the copy happens only
  // when both exist.
  if (source != nullptr) DeleteDC(source);
  if (bitmap != nullptr) DeleteObject(bitmap);
}

}  // namespace paint
