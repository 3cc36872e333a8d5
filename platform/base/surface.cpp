/*
 * Surface32 owns a width × height array of Bgra pixels through a unique_ptr. Resize is the one
 * place that sets the size and the storage, and copying goes through it before copying the pixels.
 * A move hands the buffer over and leaves the source 0 × 0.
 */
#include "platform/base/surface.h"

#include <algorithm>
#include <cstring>

namespace base {

Surface32::Surface32(const Surface32& other) { *this = other; }

Surface32& Surface32::operator=(const Surface32& other) {
  if (this == &other) return *this;
  // When Resize refuses the size, the target is left 0 × 0 and nothing is copied.
  if (!Resize(other.width_, other.height_)) return *this;
  if (pixel_count() != 0) std::memcpy(pixels_.get(), other.pixels_.get(), pixel_count() * sizeof(Bgra));
  return *this;
}

Surface32::Surface32(Surface32&& other) noexcept { *this = std::move(other); }

Surface32& Surface32::operator=(Surface32&& other) noexcept {
  if (this == &other) return *this;
  width_ = other.width_;
  height_ = other.height_;
  pixels_ = std::move(other.pixels_);
  other.width_ = other.height_ = 0;
  return *this;
}

// Sides that are negative or above kMaxSide, or a pixel count above kMaxPixels, give an empty
// surface and false. An equal count keeps the buffer and zeroes it, so 4 × 6 to 6 × 4 allocates
// nothing.
bool Surface32::Resize(int width, int height) {
  const bool sane = width >= 0 && height >= 0 && width <= kMaxSide && height <= kMaxSide &&
                    std::size_t(width) * std::size_t(height) <= kMaxPixels;
  if (!sane) width = height = 0;
  const std::size_t count = std::size_t(width) * std::size_t(height);
  if (count == 0) {
    pixels_.reset();
  } else if (count != pixel_count() || !pixels_) {
    pixels_ = std::make_unique<Bgra[]>(count);  // value-initialised: all zero
  } else {
    std::memset(static_cast<void*>(pixels_.get()), 0, count * sizeof(Bgra));
  }
  width_ = count ? width : 0;
  height_ = count ? height : 0;
  return sane;
}

void Surface32::Fill(Bgra c) { std::fill(pixels_.get(), pixels_.get() + pixel_count(), c); }

}  // namespace base
