#pragma once
// The X11 display backend. OpenX11Display connects to an X server (display_name nullptr:
// $DISPLAY) and returns nullptr when no server answers.
#include <memory>

#include "platform/display/display.h"

namespace display {

struct X11Options {
  // Present through MIT-SHM when the server shares memory with us.
  bool use_shared_memory = true;
};

std::unique_ptr<Display> OpenX11Display(const char* display_name);
std::unique_ptr<Display> OpenX11Display(const char* display_name, const X11Options& options);

}  // namespace display
