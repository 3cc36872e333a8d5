#pragma once
// The picture a window shows, kept on our side in the visual's pixel format and sent to the
// server with MIT-SHM (XShmPutImage) when the server shares memory with us, else XPutImage.
// The kept pixels double as "what this window shows" for composing layered windows when no
// compositing manager runs.
#include "platform/display/x11/xlib.h"  // first: see there

#include <X11/extensions/XShm.h>

#include <cstdint>
#include <memory>

#include "platform/base/surface.h"
#include "platform/base/win32_types.h"

namespace display::x11 {

class WindowImage {
 public:
  // nullptr when the visual is not TrueColor or the size is empty.
  static std::unique_ptr<WindowImage> Create(::Display* display, Visual* visual, int depth, int width,
                                             int height, bool try_shm);
  ~WindowImage();
  WindowImage(const WindowImage&) = delete;
  WindowImage& operator=(const WindowImage&) = delete;

  int width() const { return image_->width; }
  int height() const { return image_->height; }
  bool uses_shm() const { return shm_attached_; }
  // True when pixels are 32-bit B,G,R,X (or premultiplied B,G,R,A) in memory order, so that
  // rows can be written and read as bytes.
  bool is_bgrx32() const { return bgrx32_; }
  std::uint8_t* row(int y) {
    return reinterpret_cast<std::uint8_t*>(image_->data) + std::ptrdiff_t(y) * image_->bytes_per_line;
  }
  const std::uint8_t* row(int y) const {
    return reinterpret_cast<const std::uint8_t*>(image_->data) + std::ptrdiff_t(y) * image_->bytes_per_line;
  }

  // Call before changing pixels: waits until the server has read the previous shared put.
  void BeginWrite();
  // Writes `rect` (clipped to both) of a surface as opaque pixels.
  void WriteOpaque(const base::Surface32& source, const RECT& rect);
  // Sends `rect` of the kept pixels to `drawable` at the same position.
  void Put(Drawable drawable, GC gc, const RECT& rect);
  // Sends `rect` of `source` straight from its memory, leaving the kept pixels as they were
  // (plain path, B,G,R,X visuals only: no copy at all). False when that is not possible.
  bool PutDirect(Drawable drawable, GC gc, const base::Surface32& source, const RECT& rect);

 private:
  explicit WindowImage(::Display* display);
  bool AttachShm(int size);
  void ReleaseShm();

  ::Display* display_;
  XImage* image_ = nullptr;
  XShmSegmentInfo shm_{};
  bool shm_attached_ = false;
  std::unique_ptr<std::uint8_t[]> heap_;
  unsigned long pending_put_serial_ = 0;
  bool bgrx32_ = false;
  bool shifts32_ = false;
  int red_shift_ = 16, green_shift_ = 8, blue_shift_ = 0;
  int red_bits_ = 8, green_bits_ = 8, blue_bits_ = 8;
};

// Clips `rect` to 0..width x 0..height.
RECT ClipToSize(const RECT& rect, int width, int height);

}  // namespace display::x11
