#pragma once
// The caret: one per program, owned by a window, blinking on a timer of the loop. It is an
// overlay of the presented picture, never drawn into a window's backing store: whatever a
// program reads back through GetDC/GetWindowDC (a cache blit, a capture) holds no caret,
// and painting under it needs no hiding.
#include <vector>

#include "platform/user/types.h"

namespace user::internal {
struct Window;
}

BOOL CreateCaret(HWND hwnd, HBITMAP bitmap, int width, int height);  // bitmap is ignored: a solid caret
BOOL DestroyCaret();
BOOL ShowCaret(HWND hwnd);  // a caret starts hidden; ShowCaret undoes one HideCaret
BOOL HideCaret(HWND hwnd);
BOOL SetCaretPos(int x, int y);  // client coordinates of the owner
BOOL GetCaretPos(POINT* point);

namespace user::internal {

// While alive, the caret shows inverted in `top`'s backing store when it is on and its window
// lives in `top`; the destructor inverts it back. Wraps every hand-over of pixels to the
// display and nothing else. The inversion keeps alpha, so undoing it restores every bit.
class CaretOverlay {
 public:
  explicit CaretOverlay(Window& top);
  ~CaretOverlay();
  CaretOverlay(const CaretOverlay&) = delete;
  CaretOverlay& operator=(const CaretOverlay&) = delete;

 private:
  Window* top_ = nullptr;
  std::vector<RECT> rects_;  // surface coordinates
};

void CaretWindowGone(HWND hwnd);

}  // namespace user::internal
