// Presenting pictures, and layered windows.
//
// Under a compositing manager a layered window has the 32-bit ARGB visual and shows its
// premultiplied pixels with the constant opacity multiplied in, and the manager blends them.
// Without one the server cannot blend, so the window is an ordinary window whose picture is
// composed here: its pixels over what the process knows lies beneath it, namely the last
// presented pictures of its own windows lower in the stacking order (window regions
// honoured). Parts of the screen that belong to other programs are unknown and count as
// black. The composition is redone when a window beneath presents, moves, changes shape or
// stacking, or disappears. LayeredWindowsAvailable() reports false in that mode.
#include <algorithm>
#include <cstring>

#include "platform/display/x11/alpha_mask.h"
#include "platform/display/x11/pixel_rows.h"
#include "platform/display/x11/x11_display_impl.h"
#include "platform/display/x11/x11_window_record.h"

namespace display {
namespace {

RECT Intersect(const RECT& a, const RECT& b) {
  const RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
               std::min(a.bottom, b.bottom)};
  return r.IsEmpty() ? RECT{} : r;
}

RECT Offset(const RECT& r, LONG dx, LONG dy) { return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }

}  // namespace

bool X11Display::IsComposedHere(const Record& window) const { return window.layered && !window.argb; }

void X11Display::Present(WindowId id, const base::Surface32& surface, const RECT& dirty) {
  Record* window = Find(id);
  if (window == nullptr || !window->image) return;
  const RECT r = x11::ClipToSize(x11::ClipToSize(dirty, surface.width(), surface.height()), window->image->width(),
                                 window->image->height());
  if (r.IsEmpty()) return;
  if (window->layered) {
    base::Surface32& source = window->layered_source;
    if (source.width() != window->width() || source.height() != window->height()) {
      source.Resize(window->width(), window->height());
    }
    const RECT s = x11::ClipToSize(r, source.width(), source.height());
    for (int y = s.top; y < s.bottom; ++y) {
      std::memcpy(source.row(y) + s.left, surface.row(y) + s.left, std::size_t(s.Width()) * 4);
    }
    UpdateVisibleBands(*window);
    RenderLayered(*window, s);
  } else if (!AnyComposedHere() && window->image->PutDirect(window->native, window->gc, surface, r)) {
    // Nothing composes over our pictures: skip keeping a copy.
    window->image_stale = true;
  } else {
    window->image->BeginWrite();
    window->image->WriteOpaque(surface, r);
    window->image->Put(window->native, window->gc, r);
  }
  RecomposeLayeredAbove(*window, Offset(r, window->bounds.left, window->bounds.top));
}

void X11Display::RenderLayered(Record& window, const RECT& rect) {
  if (!window.image || window.layered_source.empty()) return;
  x11::WindowImage& image = *window.image;
  const base::Surface32& source = window.layered_source;
  const RECT r = x11::ClipToSize(x11::ClipToSize(rect, source.width(), source.height()), image.width(),
                                 image.height());
  if (r.IsEmpty()) return;
  image.BeginWrite();
  if (!image.is_bgrx32()) {
    image.WriteOpaque(source, r);  // an exotic visual: shown without blending
  } else if (window.argb) {
    for (int y = r.top; y < r.bottom; ++y) {
      x11::OpacityRow(source.row(y) + r.left, image.row(y) + 4 * r.left, r.Width(), window.opacity,
                          window.per_pixel_alpha);
    }
  } else {
    ComposeBeneath(window, r);
    for (int y = r.top; y < r.bottom; ++y) {
      x11::BlendOverRow(source.row(y) + r.left, image.row(y) + 4 * r.left, r.Width(), window.opacity,
                        window.per_pixel_alpha);
    }
  }
  image.Put(window.native, window.gc, r);
}

void X11Display::ComposeBeneath(const Record& window, const RECT& rect) {
  x11::WindowImage& target = *window.image;
  for (int y = rect.top; y < rect.bottom; ++y) {
    std::memset(target.row(y) + 4 * rect.left, 0, std::size_t(rect.Width()) * 4);
  }
  const RECT area = Offset(rect, window.bounds.left, window.bounds.top);  // screen coordinates
  for (const WindowId below_id : stacking_) {
    if (below_id == window.id) break;
    const Record* below = Find(below_id);
    if (below == nullptr || !below->visible || !below->image || !below->image->is_bgrx32() || below->argb) continue;
    const RECT whole{below->bounds.left, below->bounds.top, below->bounds.left + below->image->width(),
                     below->bounds.top + below->image->height()};
    std::vector<RECT> parts;
    if (below->shape) {
      for (const RECT& s : *below->shape) parts.push_back(Offset(s, below->bounds.left, below->bounds.top));
    } else {
      parts.push_back(whole);
    }
    for (const RECT& part : parts) {
      const RECT copy = Intersect(Intersect(part, whole), area);
      if (copy.IsEmpty()) continue;
      for (LONG y = copy.top; y < copy.bottom; ++y) {
        const std::uint8_t* from = below->image->row(y - below->bounds.top) + 4 * (copy.left - below->bounds.left);
        std::uint8_t* to = target.row(y - window.bounds.top) + 4 * (copy.left - window.bounds.left);
        std::memcpy(to, from, std::size_t(copy.Width()) * 4);
      }
    }
  }
}

void X11Display::RecomposeLayeredAbove(const Record& changed, const RECT& screen_rect) {
  const auto it = std::find(stacking_.begin(), stacking_.end(), changed.id);
  if (it == stacking_.end()) return;
  // Bottom to top, so that each window composes over the fresh picture of those beneath.
  for (auto above = it + 1; above != stacking_.end(); ++above) {
    Record* window = Find(*above);
    if (window == nullptr || !IsComposedHere(*window) || !window->visible) continue;
    const RECT overlap = Intersect(screen_rect, window->bounds);
    if (overlap.IsEmpty()) continue;
    RenderLayered(*window, Offset(overlap, -window->bounds.left, -window->bounds.top));
  }
}

void X11Display::UpdateVisibleBands(Record& window) {
  std::optional<std::vector<RECT>> bands;
  if (IsComposedHere(window) && !window.layered_source.empty()) {
    bands = x11::VisibleBands(window.layered_source, window.opacity, window.per_pixel_alpha);
  }
  if (bands == window.visible_bands) return;
  window.visible_bands = std::move(bands);
  ApplyShapes(window);
}

bool X11Display::AnyComposedHere() const {
  return std::any_of(windows_.begin(), windows_.end(), [&](const auto& entry) { return IsComposedHere(*entry.second); });
}

void X11Display::RequestStalePictures() {
  for (auto& [id, window] : windows_) {
    if (!window->image_stale) continue;
    window->image_stale = false;
    Event expose = MakeEvent(EventType::kExpose, *window);
    expose.rect = RECT{0, 0, window->bounds.Width(), window->bounds.Height()};
    Push(expose);
  }
}

void X11Display::ScheduleRecompose() {
  for (const auto& [id, window] : windows_) {
    if (IsComposedHere(*window)) recompose_pending_ = true;
  }
}

void X11Display::RunPendingRecompose() {
  if (!recompose_pending_) return;
  recompose_pending_ = false;
  for (const WindowId id : stacking_) {
    Record* window = Find(id);
    if (window != nullptr && IsComposedHere(*window) && window->visible) {
      RenderLayered(*window, RECT{0, 0, window->width(), window->height()});
    }
  }
}

}  // namespace display
