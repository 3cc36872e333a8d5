#pragma once
// Locks the XKB group that holds a Win32 keyboard layout.

#include "platform/display/x11/xlib.h"  // first: see there

#include <string_view>

#include "platform/display/x11/x11_connection.h"

namespace display::x11 {

// False, and nothing changes, when no configured group has the layout.
bool LockLayoutGroup(const Connection& connection, std::string_view layout_id);

}  // namespace display::x11
