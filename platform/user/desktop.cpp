// Composition and the minimise target: the window layer's answers from the display.
#include "platform/user/desktop.h"

#include "platform/user/internal.h"
#include "platform/user/metrics.h"

namespace user {

bool CompositionEnabled() {
  display::Display* d = internal::S().display;
  return d && d->LayeredWindowsAvailable();
}

RECT MinimizeTarget(HWND hwnd) {
  display::Display* d = internal::S().display;
  const internal::Window* top = internal::TopLevelWindowOf(hwnd);
  if (d && top && top->backend) {
    if (const std::optional<RECT> entry = d->IconGeometry(top->backend)) return *entry;
  }
  RECT work{};
  SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
  const LONG x = work.left + work.Width() / 2;
  return RECT{x, work.bottom, x, work.bottom};
}

}  // namespace user
