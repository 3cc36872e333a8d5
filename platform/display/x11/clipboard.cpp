/*
 * Holds the CLIPBOARD selection through a hidden 1x1 input-only window and reads it from other
 * owners. SetText stores sanitized UTF-8 and claims ownership at a server timestamp. HandleEvent,
 * fed from the display's event loop, answers SelectionRequest by writing the text to the
 * requestor's property and drops ownership on SelectionClear. Text asks the owner for UTF-8, then
 * Latin-1, waiting with a timeout and taking only the matching event from the queue. It follows
 * the INCR protocol for large answers.
 */
#include "platform/display/x11/xlib.h"  // first: see there

#include "platform/display/x11/clipboard.h"

#include <X11/Xatom.h>
#include <poll.h>

#include <chrono>
#include <vector>

#include "platform/base/utf8.h"

namespace display::x11 {
namespace {

struct MatchArgs {
  ::Window window;
  int type;
  Atom atom;
};

// SelectionNotify must name our window and the selection; PropertyNotify must be a new value of
// that property on our window, so deletions are ignored.
Bool MatchEvent(::Display*, XEvent* event, XPointer arg) {
  const auto* match = reinterpret_cast<const MatchArgs*>(arg);
  if (event->type != match->type) return False;
  if (event->type == SelectionNotify) {
    return event->xselection.requestor == match->window && event->xselection.selection == match->atom;
  }
  if (event->type == PropertyNotify) {
    return event->xproperty.window == match->window && event->xproperty.atom == match->atom &&
           event->xproperty.state == PropertyNewValue;
  }
  return False;
}

struct XFreeDeleter {
  void operator()(unsigned char* p) const {
    if (p != nullptr) XFree(p);
  }
};

}  // namespace

// The loop relies on DecodeUtf8 advancing pos past each decoded sequence.
std::string SanitizedUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t pos = 0; pos < bytes.size();) base::AppendUtf8(out, base::DecodeUtf8(bytes, pos));
  return out;
}

// Each byte is its own code point, so byte 0xE9 becomes the two-byte UTF-8 form of U+00E9.
std::string Latin1ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (const char c : bytes) base::AppendUtf8(out, char32_t(static_cast<unsigned char>(c)));
  return out;
}

// Code points above 0xFF have no Latin-1 byte and become '?', so "a€" yields "a?".
std::string Utf8ToLatin1(std::string_view utf8) {
  std::string out;
  for (std::size_t pos = 0; pos < utf8.size();) {
    const char32_t cp = base::DecodeUtf8(utf8, pos);
    out.push_back(cp <= 0xFF ? char(cp) : '?');
  }
  return out;
}

// Appending zero bytes leaves the property unchanged but makes the server send a PropertyNotify
// carrying its current time. XIfEvent blocks until that event arrives, which needs
// PropertyChangeMask on the window.
Time ServerTime(::Display* display, ::Window window, Atom property) {
  unsigned char nothing = 0;
  XChangeProperty(display, window, property, XA_STRING, 8, PropModeAppend, &nothing, 0);
  MatchArgs match{window, PropertyNotify, property};
  XEvent event;
  XIfEvent(display, &event, MatchEvent, reinterpret_cast<XPointer>(&match));
  return event.xproperty.time;
}

// The window sits at -10,-10, takes no input and selects only property-change events.
Clipboard::Clipboard(const Connection& connection) : connection_(connection), display_(connection.get()) {
  XSetWindowAttributes attributes{};
  attributes.event_mask = PropertyChangeMask;
  window_ = XCreateWindow(display_, connection.root(), -10, -10, 1, 1, 0, 0, InputOnly, CopyFromParent,
                          CWEventMask, &attributes);
}

Clipboard::~Clipboard() { XDestroyWindow(display_, window_); }

// CurrentTime is replaced by the server's time before claiming ownership. owned_ records whether
// the claim took effect, read back from the server.
void Clipboard::SetText(std::string_view utf8, Time time) {
  text_ = SanitizedUtf8(utf8);
  if (time == CurrentTime) time = ServerTime(display_, window_, connection_.atom(AtomName::kTimestampProperty));
  const Atom clipboard = connection_.atom(AtomName::kClipboard);
  XSetSelectionOwner(display_, clipboard, window_, time);
  owned_ = XGetSelectionOwner(display_, clipboard) == window_;
}

// Own text is returned without a round trip; no owner at all gives nullopt.
std::optional<std::string> Clipboard::Text() {
  const Atom clipboard = connection_.atom(AtomName::kClipboard);
  const ::Window owner = XGetSelectionOwner(display_, clipboard);
  if (owner == None) return std::nullopt;
  if (owner == window_) return text_;
  bool answered = false;
  if (auto text = Convert(connection_.atom(AtomName::kUtf8String), answered)) return text;
  // An owner that refused UTF-8 may still give Latin-1; one that did not answer gets no
  // second wait.
  if (!answered) return std::nullopt;
  return Convert(connection_.atom(AtomName::kString), answered);
}

// The property is deleted first so that a leftover from an earlier transfer cannot pass for the
// answer. A reply with property None means the owner refused the target, yet answered is still
// true.
std::optional<std::string> Clipboard::Convert(Atom target, bool& answered) {
  const Atom clipboard = connection_.atom(AtomName::kClipboard);
  const Atom property = connection_.atom(AtomName::kClipboardProperty);
  XDeleteProperty(display_, window_, property);
  XConvertSelection(display_, clipboard, target, property, window_, CurrentTime);
  XEvent event;
  answered = WaitFor(SelectionNotify, clipboard, event, kReadTimeoutMs);
  if (!answered || event.xselection.property == None) return std::nullopt;
  Atom type = None;
  auto bytes = ReadProperty(type);
  if (!bytes) return std::nullopt;
  // INCR means the data arrives in pieces; the assembled bytes are then taken as the requested
  // target's type.
  if (type == connection_.atom(AtomName::kIncr)) {
    bytes = ReadIncremental();
    if (!bytes) return std::nullopt;
    type = target;
  }
  if (type == connection_.atom(AtomName::kUtf8String)) return SanitizedUtf8(*bytes);
  if (type == XA_STRING) return Latin1ToUtf8(*bytes);
  return std::nullopt;
}

// Flushes so the request reaches the server, then alternates a queue check with poll on the
// connection's socket for the time left. XEventsQueued moves what arrived into Xlib's queue for
// the next check.
bool Clipboard::WaitFor(int type, Atom atom, XEvent& event, int timeout_ms) {
  MatchArgs match{window_, type, atom};
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  XFlush(display_);
  while (true) {
    // Only the awaited event is taken out of the queue; everything else stays for the
    // display's event loop.
    if (XCheckIfEvent(display_, &event, MatchEvent, reinterpret_cast<XPointer>(&match))) return true;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    if (left <= 0) return false;
    pollfd fd{ConnectionNumber(display_), POLLIN, 0};
    poll(&fd, 1, int(left));
    XEventsQueued(display_, QueuedAfterReading);
  }
}

// Reads in chunks of up to 2^20 32-bit units, advancing offset by count/4 units. Only 8-bit data
// is accepted, except an INCR marker, which comes back with its type and no bytes. The property is
// then deleted, which for INCR tells the owner to start sending.
std::optional<std::string> Clipboard::ReadProperty(Atom& type) {
  const Atom property = connection_.atom(AtomName::kClipboardProperty);
  std::string bytes;
  long offset = 0;  // in 32-bit units
  while (true) {
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* raw = nullptr;
    if (XGetWindowProperty(display_, window_, property, offset, 1 << 20, False, AnyPropertyType, &type, &format,
                           &count, &remaining, &raw) != Success) {
      return std::nullopt;
    }
    std::unique_ptr<unsigned char, XFreeDeleter> data(raw);
    if (type == None) return std::nullopt;
    if (format != 8 && type != connection_.atom(AtomName::kIncr)) return std::nullopt;
    if (format == 8) bytes.append(reinterpret_cast<const char*>(data.get()), count);
    if (remaining == 0 || format != 8) break;
    offset += long(count / 4);
  }
  XDeleteProperty(display_, window_, property);
  return bytes;
}

// Each new-value PropertyNotify brings a piece, and reading it deletes the property, which asks
// for the next. A zero-length piece ends the transfer.
std::optional<std::string> Clipboard::ReadIncremental() {
  const Atom property = connection_.atom(AtomName::kClipboardProperty);
  std::string bytes;
  // Deleting the INCR property (ReadProperty did) asks the owner for the first piece.
  XFlush(display_);
  while (true) {
    XEvent event;
    if (!WaitFor(PropertyNotify, property, event, kReadTimeoutMs)) return std::nullopt;
    Atom type = None;
    auto piece = ReadProperty(type);
    // A notification from before the transfer began finds no property: keep waiting.
    if (!piece && type == None) continue;
    if (!piece) return std::nullopt;
    if (piece->empty()) return bytes;
    bytes += *piece;
    if (bytes.size() > (std::size_t(64) << 20)) return std::nullopt;  // refuse absurd transfers
  }
}

// Returns true for events that concern the clipboard window, so the caller need not handle them.
// Only a SelectionClear for CLIPBOARD drops ownership and the kept text.
bool Clipboard::HandleEvent(const XEvent& event) {
  if (event.type == SelectionRequest && event.xselectionrequest.owner == window_) {
    ServeRequest(event.xselectionrequest);
    return true;
  }
  if (event.type == SelectionClear && event.xselectionclear.window == window_) {
    if (event.xselectionclear.selection == connection_.atom(AtomName::kClipboard)) {
      owned_ = false;
      text_.clear();
    }
    return true;
  }
  return event.type == PropertyNotify && event.xproperty.window == window_;
}

// A SelectionNotify is always sent; property None tells the requestor the conversion failed. That
// happens when the text is no longer owned, the selection is another one, or the target is not
// served.
void Clipboard::ServeRequest(const XSelectionRequestEvent& request) {
  XSelectionEvent reply{};
  reply.type = SelectionNotify;
  reply.display = display_;
  reply.requestor = request.requestor;
  reply.selection = request.selection;
  reply.target = request.target;
  reply.time = request.time;
  // Obsolete clients name no property; the target then serves as the property.
  const Atom property = request.property != None ? request.property : request.target;
  const bool ours = owned_ && request.selection == connection_.atom(AtomName::kClipboard);
  reply.property = ours && AnswerTarget(request.requestor, request.target, property) ? property : None;
  XSendEvent(display_, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
  XFlush(display_);
}

// Errors caught by the trap while writing to the requestor's window turn the answer into false.
bool Clipboard::AnswerTarget(::Window requestor, Atom target, Atom property) {
  const Atom utf8 = connection_.atom(AtomName::kUtf8String);
  ErrorTrap trap(display_);
  if (target == connection_.atom(AtomName::kTargets)) {
    // TARGETS is answered with these four atoms in 32-bit format.
    const Atom targets[] = {connection_.atom(AtomName::kTargets), utf8, XA_STRING,
                            connection_.atom(AtomName::kText)};
    XChangeProperty(display_, requestor, property, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(targets), 4);
    return !trap.Failed();
  }
  std::string bytes;
  Atom type = utf8;
  // TEXT is served exactly like the UTF-8 target.
  if (target == utf8 || target == connection_.atom(AtomName::kText)) {
    bytes = text_;
  } else if (target == XA_STRING) {
    bytes = Utf8ToLatin1(text_);
    type = XA_STRING;
  } else {
    return false;
  }
  // Texts too large for one request would need the incremental protocol; the catalogue's
  // texts are far below the limit, so such a request is refused rather than cut short.
  const long max_bytes = XExtendedMaxRequestSize(display_) > 0 ? XExtendedMaxRequestSize(display_) * 4 - 256
                                                                : XMaxRequestSize(display_) * 4 - 256;
  if (long(bytes.size()) > max_bytes) return false;
  XChangeProperty(display_, requestor, property, type, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size()));
  return !trap.Failed();
}

}  // namespace display::x11
