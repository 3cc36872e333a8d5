#pragma once
// The cover over a disabled form: a layered, click-through window one pixel larger than the
// form on every side, filled with one colour and shown at a constant alpha without taking the
// activation. It lives as long as the object.
#include "platform/base/win32_types.h"
#include "platform/gdi/gdi.h"
#include "platform/user/types.h"

namespace skinforms {

class DisabledCover {
 public:
  // Covers `form` with `colour` at `alpha` (nothing without a layered-capable screen).
  DisabledCover(HWND form, COLORREF colour, BYTE alpha);
  ~DisabledCover();
  DisabledCover(const DisabledCover&) = delete;
  DisabledCover& operator=(const DisabledCover&) = delete;
  HWND Window() const { return window_; }

 private:
  HWND window_ = nullptr;
};

}  // namespace skinforms
