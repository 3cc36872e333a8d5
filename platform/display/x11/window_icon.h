#pragma once
// The window icon as window managers read it: _NET_WM_ICON, a CARDINAL list of pictures, each
// its width, its height and then its pixels row by row as 0xAARRGGBB (straight alpha).
#include "platform/display/x11/xlib.h"  // first: see there

#include <span>
#include <vector>

#include "platform/base/surface.h"

namespace display::x11 {

// The property's items for `pictures`, in their order; empty pictures are left out. Xlib
// passes 32-bit properties as one `long` per item, whatever the size of long.
std::vector<unsigned long> NetWmIconItems(std::span<const base::Surface32> pictures);

// Sets _NET_WM_ICON of `window` to `pictures`, or removes it when none is left.
void SetNetWmIcon(::Display* display, ::Window window, std::span<const base::Surface32> pictures);

}  // namespace display::x11
