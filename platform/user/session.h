#pragma once
// The window layer works on one display at a time. A session connects it for its lifetime;
// ending a session destroys the windows left and forgets timers, queued messages, focus and
// capture (window classes stay registered, as they do for the whole process).
#include "platform/display/display.h"
#include "platform/user/types.h"

namespace user {

class Session {
 public:
  explicit Session(display::Display& display);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
};

// The display of the current session, or nullptr outside a session.
display::Display* CurrentDisplay();

// The display window behind a top-level window (0 for child windows and bad handles).
display::WindowId BackendWindow(HWND hwnd);

}  // namespace user
