/*
 * Builds and sets the _NET_WM_ICON property from a list of B,G,R,A pictures, packing each as its
 * size followed by its pixels.
 */
#include "platform/display/x11/window_icon.h"

#include <X11/Xatom.h>

namespace display::x11 {

std::vector<unsigned long> NetWmIconItems(std::span<const base::Surface32> pictures) {
  std::size_t total = 0;
  // Counts first so that one reservation covers everything: a 16×16 picture takes 2 + 256 = 258
  // items.
  for (const auto& p : pictures)
    if (!p.empty()) total += 2 + p.pixel_count();
  std::vector<unsigned long> items;
  items.reserve(total);
  for (const auto& p : pictures) {
    if (p.empty()) continue;
    items.push_back(static_cast<unsigned long>(p.width()));
    items.push_back(static_cast<unsigned long>(p.height()));
    for (int y = 0; y < p.height(); ++y) {
      const base::Bgra* row = p.row(y);
      for (int x = 0; x < p.width(); ++x)
        items.push_back((static_cast<unsigned long>(row[x].a) << 24) | (static_cast<unsigned long>(row[x].r) << 16) |
                        (static_cast<unsigned long>(row[x].g) << 8) | row[x].b);
    }
  }
  return items;
}

void SetNetWmIcon(::Display* display, ::Window window, std::span<const base::Surface32> pictures) {
  const Atom property = XInternAtom(display, "_NET_WM_ICON", False);
  const std::vector<unsigned long> items = NetWmIconItems(pictures);
  // No pictures, or only empty ones, remove the property instead of writing a zero-length one.
  if (items.empty()) {
    XDeleteProperty(display, window, property);
    return;
  }
  XChangeProperty(display, window, property, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(items.data()), int(items.size()));
}

}  // namespace display::x11
