// Composition of the virtual screen. Pictures hold straight alpha; each window is laid over
// what is beneath it as premultiplied source-over, with its constant opacity applied on top.
#include <algorithm>

#include "platform/display/headless/headless_display.h"

namespace display {
namespace {

// Blends one span of straight-alpha source pixels over opaque destination pixels.
// alpha_scale is the window's constant opacity; per_pixel selects the pixels' own alpha.
void BlendSpan(const base::Bgra* src, base::Bgra* dst, int count, unsigned opacity, bool per_pixel) {
  if (!per_pixel && opacity == 255) {
    for (int i = 0; i < count; ++i) dst[i] = base::Bgra{src[i].b, src[i].g, src[i].r, 255};
    return;
  }
  for (int i = 0; i < count; ++i) {
    const unsigned a = per_pixel ? (src[i].a * opacity + 127) / 255 : opacity;
    const unsigned ia = 255 - a;
    dst[i].b = std::uint8_t((src[i].b * a + dst[i].b * ia + 127) / 255);
    dst[i].g = std::uint8_t((src[i].g * a + dst[i].g * ia + 127) / 255);
    dst[i].r = std::uint8_t((src[i].r * a + dst[i].r * ia + 127) / 255);
    dst[i].a = 255;
  }
}

void ComposeRect(const HeadlessWindow& w, RECT local, base::Surface32& screen) {
  // local is in window coordinates; clip it to the picture and to the screen.
  local.left = std::max<LONG>(local.left, std::max<LONG>(0, -w.bounds.left));
  local.top = std::max<LONG>(local.top, std::max<LONG>(0, -w.bounds.top));
  local.right = std::min<LONG>({local.right, LONG(w.picture.width()), LONG(screen.width() - w.bounds.left)});
  local.bottom = std::min<LONG>({local.bottom, LONG(w.picture.height()), LONG(screen.height() - w.bounds.top)});
  if (local.IsEmpty()) return;
  for (int y = local.top; y < local.bottom; ++y) {
    BlendSpan(w.picture.row(y) + local.left, screen.row(y + w.bounds.top) + local.left + w.bounds.left,
              local.Width(), w.opacity, w.layered_per_pixel);
  }
}

}  // namespace

base::Surface32 HeadlessDisplay::Screenshot() const {
  base::Surface32 screen(screen_.cx, screen_.cy);
  screen.Fill(background_);
  for (WindowId id : stack_) {
    const HeadlessWindow& w = windows_.at(id);
    if (!w.visible || w.opacity == 0) continue;
    if (w.shape) {
      // A shape's rectangles are bands of a region and never overlap.
      for (const RECT& r : *w.shape) ComposeRect(w, r, screen);
    } else {
      ComposeRect(w, RECT{0, 0, w.bounds.Width(), w.bounds.Height()}, screen);
    }
  }
  return screen;
}

}  // namespace display
