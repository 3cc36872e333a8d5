#pragma once
// The Xlib connection of one display: opening and closing, the atoms the backend uses, and
// a trap for protocol errors (Xlib's default handler would end the process on the first
// BadWindow from a window that another client destroyed).

#include "platform/display/x11/xlib.h"  // first: see there

#include <memory>
#include <string_view>

namespace display::x11 {

enum class AtomName {
  kWmProtocols, kWmDeleteWindow, kWmState, kWmName, kUtf8String, kString, kText, kTargets,
  kAtom, kCardinal, kWindow, kIncr, kClipboard, kClipboardProperty, kTimestampProperty,
  kMotifWmHints, kNetWmName, kNetWmState, kNetWmStateSkipTaskbar, kNetWmStateSkipPager,
  kNetWmStateAbove, kNetWmWindowType, kNetWmWindowTypeNormal, kNetWmPid, kNetWmPing,
  kNetWmUserTime, kNetWmMoveResize, kNetActiveWindow, kNetSupported, kNetSupportingWmCheck,
  kNetWorkarea, kNetCurrentDesktop, kXkbRulesNames, kNetWmStateMaximizedVert, kNetWmStateMaximizedHorz,
  kNetWmIconGeometry,
  kCount
};

class Connection {
 public:
  // nullptr when no server answers.
  static std::unique_ptr<Connection> Open(const char* display_name);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  ::Display* get() const { return display_; }
  int screen() const { return screen_; }
  ::Window root() const { return root_; }
  Atom atom(AtomName name) const { return atoms_[static_cast<int>(name)]; }
  // _NET_WM_CM_S<screen>: owned while a compositing manager runs.
  Atom compositor_selection() const { return compositor_selection_; }

 private:
  explicit Connection(::Display* display);

  ::Display* display_;
  int screen_;
  ::Window root_;
  Atom atoms_[static_cast<int>(AtomName::kCount)] = {};
  Atom compositor_selection_ = 0;
};

// Catches the protocol errors of the requests issued while it lives. Failed() waits for the
// server to answer those requests.
class ErrorTrap {
 public:
  explicit ErrorTrap(::Display* display);
  ~ErrorTrap();
  ErrorTrap(const ErrorTrap&) = delete;
  ErrorTrap& operator=(const ErrorTrap&) = delete;
  bool Failed();

 private:
  ::Display* display_;
  unsigned long first_serial_;
};

}  // namespace display::x11
