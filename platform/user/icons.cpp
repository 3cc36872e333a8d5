#include "platform/user/icons.h"

#include <map>
#include <memory>
#include <mutex>

namespace {

struct IconRecord {
  BOOL is_icon = TRUE;
  DWORD hot_x = 0, hot_y = 0;
  base::Surface32 mask, colour;
};

// Handles are the records' addresses: never small numbers, so they cannot meet the stock icons.
struct IconTable {
  std::mutex lock;
  std::map<HICON, std::unique_ptr<IconRecord>> icons;
};

IconTable& Table() {
  static IconTable table;
  return table;
}

}  // namespace

HICON CreateIconIndirect(const ICONINFO* info) {
  if (!info) return nullptr;
  const base::Surface32* mask = gdi::SurfaceOf(info->hbmMask);
  const base::Surface32* colour = gdi::SurfaceOf(info->hbmColor);
  if (!mask || !colour || mask->width() != colour->width() || mask->height() != colour->height()) return nullptr;
  auto record = std::make_unique<IconRecord>(IconRecord{info->fIcon, info->xHotspot, info->yHotspot, *mask, *colour});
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
  info->hbmMask = gdi::CreateBitmapFromSurface(r.mask);
  info->hbmColor = gdi::CreateBitmapFromSurface(r.colour);
  return TRUE;
}

BOOL DestroyIcon(HICON icon) {
  IconTable& t = Table();
  std::lock_guard guard(t.lock);
  return t.icons.erase(icon) ? TRUE : FALSE;
}
