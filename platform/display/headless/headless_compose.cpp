// Composition of the virtual screen. Pictures of windows with per-pixel alpha hold
// premultiplied pixels, others opaque ones (see display.h); each window is laid over what is
// beneath it as premultiplied source-over, with its constant opacity applied on top.
#include <algorithm>
#include <cstring>

#include "platform/display/headless/headless_display.h"

namespace display {
namespace {

// (v + 127) / 255 is v / 255 rounded to nearest for every v a blend can produce.
inline unsigned Div255(unsigned v) { return (v + 127) / 255; }

// Copies opaque pixels, whatever alpha they carry.
void CopySpan(const base::Bgra* src, base::Bgra* dst, int count) {
  std::memcpy(static_cast<void*>(dst), src, std::size_t(count) * sizeof(base::Bgra));
  for (int i = 0; i < count; ++i) dst[i].a = 255;
}

// Premultiplied source over opaque destination, the source scaled by the opacity:
// dst = src * opacity / 255 + dst * (255 - a * opacity / 255) / 255. A channel above its
// alpha counts as the alpha.
void BlendSpanPerPixel(const base::Bgra* src, base::Bgra* dst, int count, unsigned opacity) {
  for (int i = 0; i < count; ++i) {
    const unsigned alpha = src[i].a;
    const unsigned ia = 255 - Div255(alpha * opacity);
    const auto blend = [&](unsigned s, unsigned d) {
      return std::uint8_t(std::min(255u, Div255(std::min(s, alpha) * opacity + d * ia)));
    };
    dst[i].b = blend(src[i].b, dst[i].b);
    dst[i].g = blend(src[i].g, dst[i].g);
    dst[i].r = blend(src[i].r, dst[i].r);
    dst[i].a = 255;
  }
}

// Opaque source over opaque destination at a constant opacity.
void BlendSpanConstant(const base::Bgra* src, base::Bgra* dst, int count, unsigned a) {
  const unsigned ia = 255 - a;
  for (int i = 0; i < count; ++i) {
    dst[i].b = std::uint8_t(Div255(src[i].b * a + dst[i].b * ia));
    dst[i].g = std::uint8_t(Div255(src[i].g * a + dst[i].g * ia));
    dst[i].r = std::uint8_t(Div255(src[i].r * a + dst[i].r * ia));
    dst[i].a = 255;
  }
}

void BlendSpan(const base::Bgra* src, base::Bgra* dst, int count, unsigned opacity, bool per_pixel) {
  if (per_pixel) BlendSpanPerPixel(src, dst, count, opacity);
  else if (opacity == 255) CopySpan(src, dst, count);
  else BlendSpanConstant(src, dst, count, opacity);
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
  if (pending_presenter_) pending_presenter_();
  base::Surface32 screen(screen_.cx, screen_.cy);
  screen.Fill(background_);
  for (WindowId id : stack_) {
    const HeadlessWindow& w = windows_.at(id);
    if (!w.visible || w.state == WindowState::kMinimized || w.opacity == 0) continue;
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
