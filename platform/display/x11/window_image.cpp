/*
 * Keeps a client-side XImage the size of a window, fills it from B,G,R,A surfaces and sends
 * rectangles of it to a drawable. Create prefers a MIT-SHM image, falls back to a heap buffer, and
 * picks a write path from the visual's masks: a straight copy for BGRX, shift packing for other
 * 8-bit layouts, or XPutPixel. With shared memory the server reads the buffer after Put returns,
 * so BeginWrite must come before writing. PutDirect bypasses the buffer when neither shared memory
 * nor conversion is involved.
 */
#include "platform/display/x11/window_image.h"

#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/display/x11/pixel_rows.h"
#include "platform/display/x11/x11_connection.h"

namespace display::x11 {
namespace {

// countr_zero of 0 would be the full bit width, so an empty mask gives shift 0.
int MaskShift(unsigned long mask) { return mask == 0 ? 0 : std::countr_zero(mask); }
int MaskBits(unsigned long mask) { return std::popcount(mask); }

}  // namespace

RECT ClipToSize(const RECT& rect, int width, int height) {
  RECT r{std::max<LONG>(rect.left, 0), std::max<LONG>(rect.top, 0), std::min<LONG>(rect.right, width),
         std::min<LONG>(rect.bottom, height)};
  // Any rectangle with no area, including one wholly outside, becomes the empty RECT.
  if (r.IsEmpty()) return RECT{};
  return r;
}

std::unique_ptr<WindowImage> WindowImage::Create(::Display* display, Visual* visual, int depth, int width,
                                                 int height, bool try_shm) {
  // Only TrueColor visuals are handled, since pixels are built from the colour masks.
  if (width <= 0 || height <= 0 || visual == nullptr || visual->c_class != TrueColor) return nullptr;
  std::unique_ptr<WindowImage> result(new WindowImage(display));
  // The image keeps a pointer to the segment description, so it must live in the object.
  XImage* image = nullptr;
  if (try_shm) {
    image = XShmCreateImage(display, visual, unsigned(depth), ZPixmap, nullptr, &result->shm_, unsigned(width),
                            unsigned(height));
  }
  if (image != nullptr) {
    result->image_ = image;
    if (!result->AttachShm(image->bytes_per_line * image->height)) {
      // The server cannot reach our memory (remote display, no shared memory): start over
      // with a plain image.
      result.reset();
      // The failed object is destroyed first; its destructor frees the image without touching the
      // segment, and the retry with try_shm false cannot recurse again.
      return Create(display, visual, depth, width, height, false);
    }
  } else {
    image = XCreateImage(display, visual, unsigned(depth), ZPixmap, 0, nullptr, unsigned(width), unsigned(height), 32, 0);
    if (image == nullptr) return nullptr;
    result->image_ = image;
    result->heap_ = std::make_unique<std::uint8_t[]>(std::size_t(image->bytes_per_line) * std::size_t(image->height));
    image->data = reinterpret_cast<char*>(result->heap_.get());
  }
  const bool lsb = image->byte_order == LSBFirst;
  // With LSB byte order and these masks, a pixel's bytes in memory are B, G, R, X, the same order
  // as the source surface, so rows can be copied unchanged.
  result->bgrx32_ = image->bits_per_pixel == 32 && lsb && visual->red_mask == 0xFF0000 &&
                    visual->green_mask == 0xFF00 && visual->blue_mask == 0xFF;
  result->red_shift_ = MaskShift(visual->red_mask);
  result->green_shift_ = MaskShift(visual->green_mask);
  result->blue_shift_ = MaskShift(visual->blue_mask);
  result->red_bits_ = MaskBits(visual->red_mask);
  result->green_bits_ = MaskBits(visual->green_mask);
  result->blue_bits_ = MaskBits(visual->blue_mask);
  // Other 32-bit LSB visuals with 8-bit channels get shift packing; anything else takes the
  // XPutPixel path.
  result->shifts32_ = !result->bgrx32_ && image->bits_per_pixel == 32 && lsb && result->red_bits_ == 8 &&
                      result->green_bits_ == 8 && result->blue_bits_ == 8;
  return result;
}

WindowImage::WindowImage(::Display* display) : display_(display) {}

bool WindowImage::AttachShm(int size) {
  shm_.shmid = shmget(IPC_PRIVATE, std::size_t(size), IPC_CREAT | 0600);
  if (shm_.shmid < 0) return false;
  void* address = shmat(shm_.shmid, nullptr, 0);
  if (address == reinterpret_cast<void*>(-1)) {
    shmctl(shm_.shmid, IPC_RMID, nullptr);
    return false;
  }
  shm_.shmaddr = static_cast<char*>(address);
  shm_.readOnly = False;
  image_->data = shm_.shmaddr;
  ErrorTrap trap(display_);
  // The attach counts only when the request is sent and the trap reports no failure.
  const bool attached = XShmAttach(display_, &shm_) != 0 && !trap.Failed();
  // The segment disappears once both sides have detached.
  shmctl(shm_.shmid, IPC_RMID, nullptr);
  if (!attached) {
    shmdt(shm_.shmaddr);
    image_->data = nullptr;
    return false;
  }
  shm_attached_ = true;
  return true;
}

void WindowImage::ReleaseShm() {
  if (!shm_attached_) return;
  XShmDetach(display_, &shm_);
  // Waits until the server has processed the detach before unmapping memory it may still read.
  XSync(display_, False);
  shmdt(shm_.shmaddr);
  shm_attached_ = false;
}

WindowImage::~WindowImage() {
  ReleaseShm();
  if (image_ == nullptr) return;
  image_->data = nullptr;  // owned by heap_ or the shared segment, not by Xlib
  XDestroyImage(image_);
}

void WindowImage::BeginWrite() {
  // The server reads shared memory only when it processes the put, so writing earlier could change
  // pixels still being sent; the sync is skipped once the server is past the put's serial.
  if (shm_attached_ && LastKnownRequestProcessed(display_) < pending_put_serial_) XSync(display_, False);
}

void WindowImage::WriteOpaque(const base::Surface32& source, const RECT& rect) {
  // Clipped to both the source and the image, since either may be smaller than the other.
  const RECT r = ClipToSize(ClipToSize(rect, source.width(), source.height()), width(), height());
  if (r.IsEmpty()) return;
  const int count = r.Width();
  for (int y = r.top; y < r.bottom; ++y) {
    const base::Bgra* src = source.row(y) + r.left;
    if (bgrx32_) {
      std::memcpy(row(y) + std::ptrdiff_t(r.left) * 4, src, std::size_t(count) * 4);
    } else if (shifts32_) {
      PackRowToShifts(src, reinterpret_cast<std::uint32_t*>(row(y)) + r.left, count, red_shift_, green_shift_,
                      blue_shift_);
    } else {
      for (int x = 0; x < count; ++x) {
        // Each 8-bit channel keeps its top bits: for a 5-bit red mask 0xF800, red 200 becomes 200
        // >> 3 = 25, shifted left by 11.
        const unsigned long pixel = ((unsigned long)(src[x].r >> (8 - std::min(red_bits_, 8))) << red_shift_) |
                                    ((unsigned long)(src[x].g >> (8 - std::min(green_bits_, 8))) << green_shift_) |
                                    ((unsigned long)(src[x].b >> (8 - std::min(blue_bits_, 8))) << blue_shift_);
        XPutPixel(image_, r.left + x, y, pixel);
      }
    }
  }
}

void WindowImage::Put(Drawable drawable, GC gc, const RECT& rect) {
  const RECT r = ClipToSize(rect, width(), height());
  if (r.IsEmpty()) return;
  if (shm_attached_) {
    XShmPutImage(display_, drawable, gc, image_, r.left, r.top, r.left, r.top, unsigned(r.Width()),
                 unsigned(r.Height()), False);
    // The serial of the XShmPutImage request, which BeginWrite waits on.
    pending_put_serial_ = NextRequest(display_) - 1;
  } else {
    XPutImage(display_, drawable, gc, image_, r.left, r.top, r.left, r.top, unsigned(r.Width()),
              unsigned(r.Height()));
  }
}

bool WindowImage::PutDirect(Drawable drawable, GC gc, const base::Surface32& source, const RECT& rect) {
  // False means nothing was sent.
  if (shm_attached_ || !bgrx32_) return false;
  const RECT r = ClipToSize(ClipToSize(rect, source.width(), source.height()), width(), height());
  if (r.IsEmpty()) return true;
  // A view of the surface in the kept image's format.
  XImage view = *image_;
  view.data = const_cast<char*>(reinterpret_cast<const char*>(source.data()));
  // The view takes the surface's own size and stride, so source coordinates address the surface
  // directly; the rectangle was clipped to it above.
  view.width = source.width();
  view.height = source.height();
  view.bytes_per_line = int(source.stride());
  XPutImage(display_, drawable, gc, &view, r.left, r.top, r.left, r.top, unsigned(r.Width()), unsigned(r.Height()));
  return true;
}

}  // namespace display::x11
