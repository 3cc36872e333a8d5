// The program's display: X11 when DISPLAY names a server that answers, the headless
// screen otherwise.
#include <cstdlib>

#include "platform/display/display.h"
#include "platform/display/headless/headless_display.h"
#if defined(CATALOGUE_HAVE_X11_DISPLAY)
#include "platform/display/x11/x11_display.h"
#endif

namespace display {

std::unique_ptr<Display> OpenDefaultDisplay() {
#if defined(CATALOGUE_HAVE_X11_DISPLAY)
  const char* name = std::getenv("DISPLAY");
  if (name && *name) {
    if (std::unique_ptr<Display> x11 = OpenX11Display(name)) return x11;
  }
#endif
  return CreateHeadlessDisplay();
}

}  // namespace display
