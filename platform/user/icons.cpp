/*
 * Keeps icons as records in one process-wide map, guarded by a mutex and keyed by each record's
 * own address. Each record holds its own copies of the mask and colour surfaces plus the hot spot.
 * CreateIconIndirect copies the caller's surfaces in, GetIconInfo hands out new bitmaps made from
 * them, and DestroyIcon erases the entry. DrawIconEx copies a record under the lock and then draws
 * without holding it. It builds a scratch 32-bit bitmap of the target size, seeds it with the
 * brush or the destination, scales by nearest pixel, applies mask and alpha per pixel and blits
 * the result back.
 */
#include "platform/user/icons.h"

#include <map>
#include <memory>
#include <mutex>

#include "platform/user/metrics.h"

namespace {

struct IconRecord {
  BOOL is_icon = TRUE;
  DWORD hot_x = 0, hot_y = 0;
  // Both surfaces are held by value, so later changes to the bitmaps they came from do not reach
  // the icon.
  base::Surface32 mask, colour;
};

// Handles are the records' addresses: never small numbers, so they cannot meet the stock icons.
struct IconTable {
  std::mutex lock;
  std::map<HICON, std::unique_ptr<IconRecord>> icons;
};

IconTable& Table() {
  // A function-local static is built once on first use, and that construction is thread-safe in
  // C++11.
  static IconTable table;
  return table;
}

}  // namespace

HICON CreateIconIndirect(const ICONINFO* info) {
  if (!info) return nullptr;
  const base::Surface32* mask = gdi::SurfaceOf(info->hbmMask);
  const base::Surface32* colour = gdi::SurfaceOf(info->hbmColor);
  // The sizes must match because drawing reads both surfaces at the same source coordinates: a
  // 16x16 colour bitmap with a 16x15 mask returns NULL.
  if (!mask || !colour || mask->width() != colour->width() || mask->height() != colour->height()) return nullptr;
  auto record = std::make_unique<IconRecord>(IconRecord{info->fIcon, info->xHotspot, info->yHotspot, *mask, *colour});
  // The record lives on the heap and moving its unique_ptr into the map keeps the address, so the
  // handle stays valid until DestroyIcon.
  const HICON handle = reinterpret_cast<HICON>(record.get());
  IconTable& t = Table();
  std::lock_guard guard(t.lock);
  t.icons.emplace(handle, std::move(record));
  return handle;
}

BOOL GetIconInfo(HICON icon, ICONINFO* info) {
  if (!info) return FALSE;
  IconTable& t = Table();
  std::lock_guard guard(t.lock);
  const auto it = t.icons.find(icon);
  if (it == t.icons.end()) return FALSE;
  const IconRecord& r = *it->second;
  info->fIcon = r.is_icon;
  info->xHotspot = r.hot_x;
  info->yHotspot = r.hot_y;
  // These are new bitmaps on every call and belong to the caller; the record keeps its own
  // surfaces.
  info->hbmMask = gdi::CreateBitmapFromSurface(r.mask);
  info->hbmColor = gdi::CreateBitmapFromSurface(r.colour);
  return TRUE;
}

BOOL DestroyIcon(HICON icon) {
  IconTable& t = Table();
  std::lock_guard guard(t.lock);
  // Erasing returns 1 or 0, so a second DestroyIcon on the same handle returns FALSE.
  return t.icons.erase(icon) ? TRUE : FALSE;
}

namespace {

// Straight alpha over the destination, rounded to nearest.
std::uint8_t Over(std::uint8_t src, std::uint8_t dst, unsigned alpha) {
  // With src 200, dst 100 and alpha 128: (25600 + 12700 + 127) / 255 = 150; alpha 255 returns src
  // exactly and alpha 0 returns dst.
  return std::uint8_t((src * alpha + dst * (255 - alpha) + 127) / 255);
}

bool CarriesAlpha(const base::Surface32& colour) {
  for (int y = 0; y < colour.height(); ++y) {
    const base::Bgra* row = colour.row(y);
    for (int x = 0; x < colour.width(); ++x)
      if (row[x].a != 0) return true;
  }
  return false;
}

// A memory DC with a 32-bit bitmap selected, both deleted at the end of the scope.
class Scratch {
 public:
  Scratch(int width, int height) : dc_(CreateCompatibleDC(nullptr)), bitmap_(gdi::CreateBitmap32(width, height)) {
    // old_ stays null unless both objects were made, and dc() then reports null, which is how
    // DrawIconEx detects the failure.
    if (dc_ && bitmap_) old_ = SelectObject(dc_, bitmap_);
  }
  ~Scratch() {
    // The old object is put back first so the bitmap is no longer selected when it is deleted.
    if (dc_ && old_) SelectObject(dc_, old_);
    if (bitmap_) DeleteObject(bitmap_);
    if (dc_) DeleteDC(dc_);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  HDC dc() const { return old_ ? dc_ : nullptr; }
  base::Surface32* surface() const { return gdi::SurfaceOf(bitmap_); }

 private:
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_ = nullptr;
};

}  // namespace

BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int width, int height, UINT, HBRUSH flicker_free_brush,
                UINT flags) {
  if (!dc || width < 0 || height < 0 || !(flags & DI_NORMAL)) return FALSE;
  IconRecord record;
  {
    IconTable& t = Table();
    std::lock_guard guard(t.lock);
    const auto it = t.icons.find(icon);
    if (it == t.icons.end()) return FALSE;
    // The record is copied so drawing runs without the lock, and a DestroyIcon from another thread
    // cannot free the pixels mid-draw.
    record = *it->second;
  }
  const int own_w = record.colour.width(), own_h = record.colour.height();
  if (width == 0) width = (flags & DI_DEFAULTSIZE) ? GetSystemMetrics(SM_CXICON) : own_w;
  if (height == 0) height = (flags & DI_DEFAULTSIZE) ? GetSystemMetrics(SM_CYICON) : own_h;
  // An icon or a target with no pixels draws nothing but still succeeds.
  if (width <= 0 || height <= 0 || own_w <= 0 || own_h <= 0) return TRUE;
  Scratch scratch(width, height);
  base::Surface32* out = scratch.surface();
  if (!scratch.dc() || !out) return FALSE;
  if (flicker_free_brush) {
    RECT all{0, 0, width, height};
    FillRect(scratch.dc(), &all, flicker_free_brush);
  } else {
    BitBlt(scratch.dc(), 0, 0, width, height, dc, x, y, SRCCOPY);
  }
  const bool use_mask = (flags & DI_MASK) != 0, use_image = (flags & DI_IMAGE) != 0;
  const bool alpha = use_image && CarriesAlpha(record.colour);
  for (int py = 0; py < height; ++py) {
    // With own_h 16 and height 32, sy = py / 2, so each source row is drawn twice; the 64-bit
    // product cannot overflow.
    const int sy = int(std::int64_t(py) * own_h / height);
    base::Bgra* row = out->row(py);
    for (int px = 0; px < width; ++px) {
      const int sx = int(std::int64_t(px) * own_w / width);
      const base::Bgra m = record.mask.At(sx, sy);
      base::Bgra& d = row[px];
      if (!use_image) {
        d = base::Bgra{std::uint8_t(d.b & m.b), std::uint8_t(d.g & m.g), std::uint8_t(d.r & m.r), 255};
        continue;
      }
      if (use_mask && m.r == 255 && m.g == 255 && m.b == 255) continue;  // transparent here
      const base::Bgra c = record.colour.At(sx, sy);
      const unsigned a = alpha ? c.a : 255;
      d = base::Bgra{Over(c.b, d.b, a), Over(c.g, d.g, a), Over(c.r, d.r, a), 255};
    }
  }
  BitBlt(dc, x, y, width, height, scratch.dc(), 0, 0, SRCCOPY);
  return TRUE;
}

BOOL DrawIcon(HDC dc, int x, int y, HICON icon) {
  return DrawIconEx(dc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL | DI_DEFAULTSIZE);
}
