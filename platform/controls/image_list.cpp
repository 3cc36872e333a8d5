/*
 * Implements the ImageList_* calls over a process-wide table of slots, each owning a list of
 * equal-sized 32-bit images. A handle carries its slot number plus one in the low 20 bits and the
 * slot's generation above them. Find returns a list only when the slot is occupied and the
 * generation matches. Add and Replace cut images out of bitmaps with CutImage. DrawEx copies the
 * destination area into a temporary bitmap, blends each row of the image over it with BlendRow,
 * and copies the result back.
 */
#include "platform/controls/image_list.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

struct ImageList {
  // Every image in images is cx by cy pixels.
  int cx = 0;
  int cy = 0;
  std::vector<base::Surface32> images;
};

// Handles are slot number + 1 in the low 20 bits and a generation count above them.
struct Slot {
  // Bumped each time the slot gets a new list and left alone by Destroy, so a reused slot hands
  // out a different handle value.
  std::uint32_t generation = 0;
  std::unique_ptr<ImageList> list;
};

std::vector<Slot>& Slots() {
  static std::vector<Slot> slots;
  return slots;
}

constexpr std::uintptr_t kSlotBits = 20;
// (1 << 20) - 1 = 1048575: the low 20 bits.
constexpr std::uintptr_t kSlotMask = (std::uintptr_t(1) << kSlotBits) - 1;
constexpr int kMaxSide = 4096;

ImageList* Find(HIMAGELIST handle) {
  const auto value = reinterpret_cast<std::uintptr_t>(handle);
  const std::uintptr_t slot = value & kSlotMask;
  auto& slots = Slots();
  // Slots are numbered from 1, so a null handle never finds a list.
  if (slot == 0 || slot > slots.size()) return nullptr;
  Slot& s = slots[slot - 1];
  if (!s.list || (value >> kSlotBits) != s.generation) return nullptr;
  return s.list.get();
}

// Cuts image number `strip` out of a bitmap, applying the mask and the all-transparent rule.
base::Surface32 CutImage(const ImageList& list, const base::Surface32& source, const base::Surface32* mask, int strip) {
  base::Surface32 image(list.cx, list.cy);
  const int x0 = strip * list.cx;
  // With a source 40 wide and cx 16, strip 2 gives x0 = 32 and copies 8 columns. A strip past the
  // source copies none.
  const int width = std::clamp(source.width() - x0, 0, list.cx);
  const int height = std::min(source.height(), list.cy);
  bool any_alpha = false;
  for (int y = 0; y < height; ++y) {
    const base::Bgra* in = source.row(y) + x0;
    base::Bgra* out = image.row(y);
    std::copy(in, in + width, out);
    for (int x = 0; x < width; ++x) any_alpha |= in[x].a != 0;
  }
  // If no copied pixel has non-zero alpha, the source is taken to have no alpha channel and made
  // opaque.
  if (!any_alpha) {
    for (int y = 0; y < height; ++y) {
      base::Bgra* out = image.row(y);
      for (int x = 0; x < width; ++x) out[x].a = 255;
    }
  }
  if (mask != nullptr) {
    const int mask_width = std::clamp(mask->width() - x0, 0, width);
    const int mask_height = std::min(mask->height(), height);
    for (int y = 0; y < mask_height; ++y) {
      const base::Bgra* m = mask->row(y) + x0;
      base::Bgra* out = image.row(y);
      for (int x = 0; x < mask_width; ++x)
        if (m[x].r > 127 && m[x].g > 127 && m[x].b > 127) out[x] = base::Bgra{};
    }
  }
  return image;
}

// Straight-alpha "over" of one row of the image onto one row of the area.
void BlendRow(const base::Bgra* __restrict src, base::Bgra* __restrict dst, int width, UINT style, base::Bgra tint) {
  const bool grayed = (style & ILD_GRAYED) != 0;
  // The weight is out of 256: ILD_BLEND50 gives 128, ILD_BLEND25 gives 64, and ILD_BLEND50 wins
  // when both are set.
  const unsigned tint_weight = (style & ILD_BLEND50) ? 128u : (style & ILD_BLEND25) ? 64u : 0u;
  for (int x = 0; x < width; ++x) {
    base::Bgra s = src[x];
    unsigned a = s.a;
    if (grayed) {
      // The weights sum to 256, so >> 8 gives a weighted average from 0 to 255. Greying also
      // halves the alpha.
      const auto grey = std::uint8_t((s.r * 77u + s.g * 151u + s.b * 28u) >> 8);
      s.r = s.g = s.b = grey;
      a /= 2;
    }
    if (tint_weight != 0) {
      s.r = std::uint8_t((s.r * (256u - tint_weight) + tint.r * tint_weight) >> 8);
      s.g = std::uint8_t((s.g * (256u - tint_weight) + tint.g * tint_weight) >> 8);
      s.b = std::uint8_t((s.b * (256u - tint_weight) + tint.b * tint_weight) >> 8);
    }
    // The tint has been applied, but a fully transparent pixel leaves the destination unchanged.
    if (a == 0) continue;
    base::Bgra& d = dst[x];
    if (a == 255) {
      d = base::Bgra{s.b, s.g, s.r, 255};
      continue;
    }
    const unsigned inv = 255u - a;
    // Adding 127 rounds to the nearest value. With a = 128, source 255 and destination 0: (32640 +
    // 127) / 255 = 128.
    d.b = std::uint8_t((s.b * a + d.b * inv + 127u) / 255u);
    d.g = std::uint8_t((s.g * a + d.g * inv + 127u) / 255u);
    d.r = std::uint8_t((s.r * a + d.r * inv + 127u) / 255u);
    // With a = 128 over an opaque destination: 128 + (255 * 127 + 127) / 255 = 128 + 127 = 255.
    d.a = std::uint8_t(a + (d.a * inv + 127u) / 255u);
  }
}

}  // namespace

HIMAGELIST ImageList_Create(int cx, int cy, UINT, int, int) {
  if (cx < 1 || cy < 1 || cx > kMaxSide || cy > kMaxSide) return nullptr;
  auto& slots = Slots();
  std::size_t slot = 0;
  while (slot < slots.size() && slots[slot].list) ++slot;
  if (slot == slots.size()) {
    // The count stays below kSlotMask, so the slot number plus one always fits in the low 20 bits.
    if (slots.size() >= kSlotMask) return nullptr;
    slots.emplace_back();
  }
  Slot& s = slots[slot];
  s.list = std::make_unique<ImageList>();
  s.list->cx = cx;
  s.list->cy = cy;
  // The first list in slot 0 gets generation 1, so its handle is (1 << 20) | 1.
  ++s.generation;
  return reinterpret_cast<HIMAGELIST>((std::uintptr_t(s.generation) << kSlotBits) | (slot + 1));
}

BOOL ImageList_Destroy(HIMAGELIST list) {
  if (Find(list) == nullptr) return FALSE;
  // Find has already validated the handle; resetting frees the list and keeps the generation for
  // the next Create.
  Slots()[(reinterpret_cast<std::uintptr_t>(list) & kSlotMask) - 1].list.reset();
  return TRUE;
}

int ImageList_GetImageCount(HIMAGELIST list) {
  const ImageList* l = Find(list);
  return l != nullptr ? int(l->images.size()) : -1;
}

BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy) {
  const ImageList* l = Find(list);
  if (l == nullptr) return FALSE;
  if (cx != nullptr) *cx = l->cx;
  if (cy != nullptr) *cy = l->cy;
  return TRUE;
}

BOOL ImageList_SetIconSize(HIMAGELIST list, int cx, int cy) {
  ImageList* l = Find(list);
  if (l == nullptr || cx < 1 || cy < 1 || cx > kMaxSide || cy > kMaxSide) return FALSE;
  l->cx = cx;
  l->cy = cy;
  // A new size drops every stored image.
  l->images.clear();
  return TRUE;
}

int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask) {
  ImageList* l = Find(list);
  const base::Surface32* source = gdi::SurfaceOf(image);
  if (l == nullptr || source == nullptr || source->empty()) return -1;
  const base::Surface32* mask_pixels = mask != nullptr ? gdi::SurfaceOf(mask) : nullptr;
  const int first = int(l->images.size());
  // A source 48 wide with cx 16 adds 3 images. A source narrower than cx still adds one. The
  // return value is the index of the first image added.
  const int strips = std::max(1, source->width() / l->cx);
  for (int i = 0; i < strips; ++i) l->images.push_back(CutImage(*l, *source, mask_pixels, i));
  return first;
}

BOOL ImageList_Replace(HIMAGELIST list, int index, HBITMAP image, HBITMAP mask) {
  ImageList* l = Find(list);
  const base::Surface32* source = gdi::SurfaceOf(image);
  if (l == nullptr || source == nullptr || index < 0 || index >= int(l->images.size())) return FALSE;
  const base::Surface32* mask_pixels = mask != nullptr ? gdi::SurfaceOf(mask) : nullptr;
  // Only the leftmost cx columns of the bitmap are used.
  l->images[std::size_t(index)] = CutImage(*l, *source, mask_pixels, 0);
  return TRUE;
}

BOOL ImageList_Remove(HIMAGELIST list, int index) {
  ImageList* l = Find(list);
  if (l == nullptr) return FALSE;
  // An index of -1 removes all images.
  if (index == -1) {
    l->images.clear();
    return TRUE;
  }
  if (index < 0 || index >= int(l->images.size())) return FALSE;
  l->images.erase(l->images.begin() + index);
  return TRUE;
}

BOOL ImageList_DrawEx(HIMAGELIST list, int index, HDC dc, int x, int y, int dx, int dy, COLORREF, COLORREF,
                      UINT style) {
  const ImageList* l = Find(list);
  if (l == nullptr || index < 0 || index >= int(l->images.size())) return FALSE;
  const base::Surface32& image = l->images[std::size_t(index)];
  // A positive dx or dy can only shrink the drawn area below cx or cy; 0 draws the whole image.
  const int w = dx > 0 ? std::min(dx, l->cx) : l->cx;
  const int h = dy > 0 ? std::min(dy, l->cy) : l->cy;
  // Blend in a copy of the area under the image: the blits honour the DC's origin and clip on
  // the way out and back.
  HBITMAP area = gdi::CreateBitmap32(w, h);
  HDC area_dc = CreateCompatibleDC(nullptr);
  if (area == nullptr || area_dc == nullptr) {
    if (area != nullptr) DeleteObject(area);
    if (area_dc != nullptr) DeleteDC(area_dc);
    return FALSE;
  }
  HGDIOBJ old = SelectObject(area_dc, area);
  BOOL ok = BitBlt(area_dc, 0, 0, w, h, dc, x, y, SRCCOPY);
  if (ok) {
    base::Surface32& pixels = *gdi::SurfaceOf(area);
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    // The tint colour is the system highlight colour, with its channels in the Bgra order that
    // BlendRow writes.
    const base::Bgra tint{GetBValue(highlight), GetGValue(highlight), GetRValue(highlight), 255};
    for (int row = 0; row < h; ++row) BlendRow(image.row(row), pixels.row(row), w, style, tint);
    // The result is copied back only when the first blit worked, and ok then reports the second
    // blit.
    ok = BitBlt(dc, x, y, w, h, area_dc, 0, 0, SRCCOPY);
  }
  // The old bitmap is selected back in before the DC and the bitmap are deleted.
  SelectObject(area_dc, old);
  DeleteDC(area_dc);
  DeleteObject(area);
  return ok;
}

BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style) {
  // Sizes of 0 make DrawEx draw the whole image.
  return ImageList_DrawEx(list, index, dc, x, y, 0, 0, CLR_INVALID, CLR_INVALID, style);
}

namespace controls {

const base::Surface32* ImageListPixels(HIMAGELIST list, int index) {
  const ImageList* l = Find(list);
  if (l == nullptr || index < 0 || index >= int(l->images.size())) return nullptr;
  // The pointer points into the list's vector, so Add, Remove, SetIconSize and Destroy can
  // invalidate it.
  return &l->images[std::size_t(index)];
}

}  // namespace controls
