#pragma once
// The CLIPBOARD selection with UTF-8 text: owning it and serving other programs' requests,
// and reading another owner's text with a bounded wait.

#include "platform/display/x11/xlib.h"  // first: see there

#include <optional>
#include <string>
#include <string_view>

#include "platform/display/x11/x11_connection.h"

namespace display::x11 {

class Clipboard {
 public:
  explicit Clipboard(const Connection& connection);
  ~Clipboard();
  Clipboard(const Clipboard&) = delete;
  Clipboard& operator=(const Clipboard&) = delete;

  // The window that owns the selection and receives transfers; never mapped.
  ::Window window() const { return window_; }

  void SetText(std::string_view utf8, Time time);
  std::optional<std::string> Text();

  // Events for window(): returns true when the event was the clipboard's.
  bool HandleEvent(const XEvent& event);

  // Longest wait for another owner's answer, in milliseconds.
  static constexpr int kReadTimeoutMs = 1500;

 private:
  void ServeRequest(const XSelectionRequestEvent& request);
  bool AnswerTarget(::Window requestor, Atom target, Atom property);
  std::optional<std::string> Convert(Atom target, bool& answered);
  bool WaitFor(int type, Atom atom, XEvent& event, int timeout_ms);
  std::optional<std::string> ReadProperty(Atom& type);
  std::optional<std::string> ReadIncremental();

  const Connection& connection_;
  ::Display* display_;
  ::Window window_;
  std::string text_;
  bool owned_ = false;
};

// A server timestamp, taken from a property change on `window` (which must select
// PropertyChangeMask).
Time ServerTime(::Display* display, ::Window window, Atom property);

// UTF-8 from bytes that may be malformed: bad sequences become U+FFFD.
std::string SanitizedUtf8(std::string_view bytes);
// UTF-8 from Latin-1 bytes, and back (characters outside Latin-1 become '?').
std::string Latin1ToUtf8(std::string_view bytes);
std::string Utf8ToLatin1(std::string_view utf8);

}  // namespace display::x11
