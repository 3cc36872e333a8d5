/*
 * Opens and closes the Xlib connection, interns every atom the backend uses in one round trip, and
 * tracks protocol errors per connection. One process-wide handler, installed once before the first
 * XOpenDisplay, stores the serial of each error in a map keyed by the Display pointer, guarded by
 * one mutex. ErrorTrap notes the next request serial when it is made, and Failed() syncs and
 * compares that with the stored serial.
 */
#include "platform/display/x11/x11_connection.h"

#include <array>
#include <mutex>
#include <string>
#include <unordered_map>

namespace display::x11 {
namespace {

// The order must match AtomName exactly, because Connection::atom indexes atoms_ by the enum's
// value.
constexpr std::array<const char*, static_cast<int>(AtomName::kCount)> kAtomNames = {
    "WM_PROTOCOLS", "WM_DELETE_WINDOW", "WM_STATE", "WM_NAME", "UTF8_STRING", "STRING", "TEXT",
    "TARGETS", "ATOM", "CARDINAL", "WINDOW", "INCR", "CLIPBOARD", "CATALOGUE_SELECTION",
    "CATALOGUE_TIMESTAMP", "_MOTIF_WM_HINTS", "_NET_WM_NAME", "_NET_WM_STATE",
    "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER", "_NET_WM_STATE_ABOVE",
    "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_NORMAL", "_NET_WM_PID", "_NET_WM_PING",
    "_NET_WM_USER_TIME", "_NET_WM_MOVERESIZE", "_NET_ACTIVE_WINDOW", "_NET_SUPPORTED",
    "_NET_SUPPORTING_WM_CHECK", "_NET_WORKAREA", "_NET_CURRENT_DESKTOP", "_XKB_RULES_NAMES",
    "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ", "_NET_WM_ICON_GEOMETRY",
};

// Xlib reports protocol errors through one process-wide handler; it records the latest
// error serial of each connection so that ErrorTrap can tell whether its requests failed.
std::mutex g_errors_mutex;
std::unordered_map<::Display*, unsigned long>& LastErrorSerials() {
  static std::unordered_map<::Display*, unsigned long> serials;
  return serials;
}

// Returning 0 lets Xlib carry on instead of ending the process. Only the latest serial is kept,
// which is enough, since a trap asks only whether some error came at or after its first request.
int RecordError(::Display* display, XErrorEvent* error) {
  std::lock_guard lock(g_errors_mutex);
  LastErrorSerials()[display] = error->serial;
  return 0;
}

void InstallErrorHandler() {
  static std::once_flag once;
  std::call_once(once, [] { XSetErrorHandler(RecordError); });
}

}  // namespace

std::unique_ptr<Connection> Connection::Open(const char* display_name) {
  InstallErrorHandler();
  ::Display* display = XOpenDisplay(display_name);
  if (display == nullptr) return nullptr;
  return std::unique_ptr<Connection>(new Connection(display));
}

Connection::Connection(::Display* display)
    : display_(display), screen_(DefaultScreen(display)), root_(RootWindow(display, screen_)) {
  // False asks the server to create any atom that does not exist yet, so every slot of atoms_ gets
  // a real atom.
  XInternAtoms(display_, const_cast<char**>(kAtomNames.data()), int(kAtomNames.size()), False, atoms_);
  // Screen 0, for example, gives "_NET_WM_CM_S0".
  const std::string cm = "_NET_WM_CM_S" + std::to_string(screen_);
  compositor_selection_ = XInternAtom(display_, cm.c_str(), False);
}

Connection::~Connection() {
  {
    std::lock_guard lock(g_errors_mutex);
    // Erased before closing, so a later connection that gets the same Display pointer does not
    // inherit an old error serial.
    LastErrorSerials().erase(display_);
  }
  XCloseDisplay(display_);
}

// NextRequest is the serial the next request will carry, so any error with this serial or a higher
// one came from a request sent while the trap lives.
ErrorTrap::ErrorTrap(::Display* display) : display_(display), first_serial_(NextRequest(display)) {}

ErrorTrap::~ErrorTrap() = default;

bool ErrorTrap::Failed() {
  // XSync waits for the server's answers, so the errors of earlier requests have reached
  // RecordError before the map is read.
  XSync(display_, False);
  std::lock_guard lock(g_errors_mutex);
  const auto it = LastErrorSerials().find(display_);
  return it != LastErrorSerials().end() && it->second >= first_serial_;
}

}  // namespace display::x11
