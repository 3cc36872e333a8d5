// X events turned into display events: pointer, keys (Win32 virtual keys and typed text from
// the input method), focus, exposure, window-manager requests and moves.
#include "platform/display/x11/xlib.h"  // first: see there

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <poll.h>

#include <algorithm>

#include "platform/base/utf8.h"
#include "platform/display/x11/virtual_keys.h"
#include "platform/display/x11/x11_display_impl.h"
#include "platform/display/x11/x11_window_record.h"

namespace display {
namespace {

// Maps X modifier and button state bits to the event modifier flags. Mod1 counts as Alt, and
// buttons 4 and 5 (the wheel) are never reported as held.
unsigned ModifiersOf(unsigned state) {
  unsigned m = 0;
  if (state & ShiftMask) m |= kShift;
  if (state & ControlMask) m |= kControl;
  if (state & Mod1Mask) m |= kAlt;
  if (state & Button1Mask) m |= kLeftButton;
  if (state & Button2Mask) m |= kMiddleButton;
  if (state & Button3Mask) m |= kRightButton;
  return m;
}

// Gives the flag of one of the three pointer buttons, or 0 for any other button, so the wheel
// buttons change no modifier bits.
unsigned ButtonModifier(unsigned button) {
  switch (button) {
    case Button1: return kLeftButton;
    case Button2: return kMiddleButton;
    case Button3: return kRightButton;
    default: return 0;
  }
}

// Gives the modifier flag that a Shift, Control or Menu virtual key itself stands for, or 0 for
// any other key. This lets a key event show its own modifier as held on press and as released on
// release.
unsigned KeyModifier(unsigned virtual_key) {
  switch (virtual_key) {
    case x11::vk::kShift: return kShift;
    case x11::vk::kControl: return kControl;
    case x11::vk::kMenu: return kAlt;
    default: return 0;
  }
}

}  // namespace

// Stamps each event with the display clock at translation time, not with the X server time of the
// native event.
Event X11Display::MakeEvent(EventType type, const Record& window) const {
  Event event;
  event.type = type;
  event.window = window.id;
  event.time_ms = clock_.NowMs();
  return event;
}

void X11Display::Push(Event event) { queue_.push_back(event); }

// CurrentTime is a placeholder rather than a server timestamp, so it never overwrites the last
// real time seen.
void X11Display::NoteTime(Time time) {
  if (time != CurrentTime) last_time_ = time;
}

// Pending recomposition runs first, so layered pictures are current before the caller handles more
// events. Native events are read only when nothing is queued, so events already translated are
// handed out first, one per call, in order.
std::optional<Event> X11Display::PollEvent() {
  RunPendingRecompose();
  if (queue_.empty()) ReadNativeEvents();
  if (queue_.empty()) return std::nullopt;
  Event event = queue_.front();
  queue_.pop_front();
  return event;
}

// Returns true both when something is queued and when the deadline has passed with the queue still
// empty, so the caller must poll to tell the two apart. The wait is capped at 2^30 ms to fit
// poll's int timeout; without a deadline the timeout is -1 and poll blocks until the connection is
// readable.
bool X11Display::WaitForEvent(std::optional<std::int64_t> deadline_ms) {
  RunPendingRecompose();
  while (true) {
    ReadNativeEvents();
    if (!queue_.empty()) return true;
    int timeout = -1;
    if (deadline_ms) {
      const std::int64_t left = *deadline_ms - clock_.NowMs();
      if (left <= 0) return true;
      timeout = int(std::min<std::int64_t>(left, 1 << 30));
    }
    // Requests still in Xlib's output buffer must reach the server before sleeping, or the events
    // they cause would never arrive to wake the poll.
    XFlush(display_);
    pollfd fd{ConnectionNumber(display_), POLLIN, 0};
    poll(&fd, 1, timeout);
  }
}

// Remembers where this batch starts, so the reordering touches only events translated now and
// never events the caller has not yet taken from earlier reads.
void X11Display::ReadNativeEvents() {
  const std::size_t batch_start = queue_.size();
  // XPending flushes the output buffer and reads whatever the server has sent, so the loop drains
  // every available event without blocking.
  while (XPending(display_) > 0) {
    XEvent event;
    XNextEvent(display_, &event);
    // The input method sees every event first; what it keeps is not ours.
    if (XFilterEvent(&event, None)) continue;
    Translate(event);
  }
  OrderStateBeforeGeometry(batch_start);
}

// A window manager that maximises or restores a window sets its state property and configures
// it, in either order. The window layer must learn the state first: otherwise the maximised
// size arrives as an ordinary resize and becomes the size the window restores to.
void X11Display::OrderStateBeforeGeometry(std::size_t batch_start) {
  // Each state change moves in front of the earliest move of the same window since that window's
  // previous state change in the batch. Example: Moved(w), Expose(w), StateChanged(w) gives first
  // = 0 and becomes StateChanged(w), Moved(w), Expose(w); events of other windows keep their
  // places.
  for (std::size_t i = batch_start; i < queue_.size(); ++i) {
    if (queue_[i].type != EventType::kStateChanged) continue;
    std::size_t first = i;
    // Counts down from just before i to batch_start inclusive. The post-decrement test stops
    // without underflow even when batch_start is 0.
    for (std::size_t k = i; k-- > batch_start;) {
      if (queue_[k].window != queue_[i].window) continue;
      if (queue_[k].type == EventType::kStateChanged) break;
      if (queue_[k].type == EventType::kMoved) first = k;
    }
    const auto base = queue_.begin();
    // The rotation puts the state event at position first and shifts the events in between one
    // step later, keeping their relative order.
    if (first < i) std::rotate(base + std::ptrdiff_t(first), base + std::ptrdiff_t(i), base + std::ptrdiff_t(i + 1));
  }
}

void X11Display::Translate(XEvent& event) {
  // Compositor and clipboard traffic is handled before the window lookup. Keyboard mapping changes
  // concern no window at all.
  if (TranslateCompositorEvent(event)) return;
  if (clipboard_->HandleEvent(event)) return;
  if (event.type == MappingNotify) {
    XRefreshKeyboardMapping(&event.xmapping);
    return;
  }
  Record* window = FindNative(event.xany.window);
  // Events for native windows missing from the table, such as those of a window already destroyed,
  // are dropped.
  if (window == nullptr) return;
  switch (event.type) {
    case MotionNotify: TranslateMotion(*window, event.xmotion); break;
    case ButtonPress: TranslateButton(*window, event.xbutton, true); break;
    case ButtonRelease: TranslateButton(*window, event.xbutton, false); break;
    case KeyPress: TranslateKey(*window, event.xkey, true); break;
    case KeyRelease: TranslateKey(*window, event.xkey, false); break;
    case EnterNotify:
    case LeaveNotify: {
      const XCrossingEvent& crossing = event.xcrossing;
      NoteTime(crossing.time);
      // NotifyInferior means the pointer moved between the window and one of its children, so it
      // has neither entered nor left the window.
      if (crossing.detail == NotifyInferior) break;
      Event e = MakeEvent(event.type == EnterNotify ? EventType::kPointerEnter : EventType::kPointerLeave, *window);
      e.screen = POINT{crossing.x_root, crossing.y_root};
      e.modifiers = ModifiersOf(crossing.state);
      Push(e);
      break;
    }
    case FocusIn: TranslateFocus(*window, event.xfocus, true); break;
    case FocusOut: TranslateFocus(*window, event.xfocus, false); break;
    case Expose: {
      const XExposeEvent& expose = event.xexpose;
      Event e = MakeEvent(EventType::kExpose, *window);
      e.rect = RECT{expose.x, expose.y, expose.x + expose.width, expose.y + expose.height};
      Push(e);
      break;
    }
    case ConfigureNotify: TranslateConfigure(*window, event.xconfigure); break;
    case MapNotify:
      window->mapped = true;
      // The flag is cleared before focusing, so a later MapNotify, for example after restoring
      // from an icon, does not take the focus again.
      if (window->focus_when_mapped) {
        window->focus_when_mapped = false;
        x11::ErrorTrap trap(display_);
        XSetInputFocus(display_, window->native, RevertToParent, CurrentTime);
        trap.Failed();
      }
      break;
    case UnmapNotify: window->mapped = false; break;
    case ClientMessage: TranslateClientMessage(*window, event.xclient); break;
    case PropertyNotify: TranslateStateProperty(*window, event.xproperty); break;
    default: break;
  }
}

void X11Display::TranslateMotion(Record& window, const XMotionEvent& motion) {
  NoteTime(motion.time);
  // Only the latest of a run of motions matters.
  if (XEventsQueued(display_, QueuedAlready) > 0) {
    XEvent next;
    XPeekEvent(display_, &next);
    if (next.type == MotionNotify && next.xmotion.window == motion.window) return;
  }
  Event e = MakeEvent(EventType::kPointerMove, window);
  e.screen = POINT{motion.x_root, motion.y_root};
  e.modifiers = ModifiersOf(motion.state);
  Push(e);
}

void X11Display::TranslateButton(Record& window, const XButtonEvent& button, bool press) {
  NoteTime(button.time);
  Event e = MakeEvent(EventType::kButtonDown, window);
  e.screen = POINT{button.x_root, button.y_root};
  e.modifiers = ModifiersOf(button.state);
  // The wheel arrives as presses and releases of buttons 4 and 5. Each press becomes one wheel
  // event of +120 (button 4) or -120 (button 5), and each release is dropped.
  if (button.button == Button4 || button.button == Button5) {
    if (!press) return;
    e.type = EventType::kWheel;
    e.wheel_delta = button.button == Button4 ? 120 : -120;
    Push(e);
    return;
  }
  // Any other button above 3 is ignored entirely.
  if (button.button < Button1 || button.button > Button3) return;
  // A pending move offer ends on any press of buttons 1 to 3 or on a release of button 1. Releases
  // of buttons 2 and 3 leave it pending.
  if (move_offered_ != 0 && (press || button.button == Button1)) {
    // The release came to us, not to the window manager: it has not taken the pointer, and a
    // move it starts now would follow a pointer with no button held.
    if (!press) SendMoveResize(move_offered_, POINT{button.x_root, button.y_root}, 11);
    move_offered_ = 0;
  }
  e.type = press ? EventType::kButtonDown : EventType::kButtonUp;
  e.button = static_cast<MouseButton>(button.button);
  // The state is the one before the event; the button's own bit follows it.
  if (press) {
    e.modifiers |= ButtonModifier(button.button);
  } else {
    e.modifiers &= ~ButtonModifier(button.button);
  }
  Push(e);
}

// Tries, in order, a keypad key's symbol under the current state, then the first group's unshifted
// symbol, then a Latin letter from groups 1 to 3. Returns 0 when none of these yields a virtual
// key.
unsigned X11Display::VirtualKeyOf(const XKeyEvent& key) const {
  const auto code = KeyCode(key.keycode);
  const auto base = std::uint32_t(XkbKeycodeToKeysym(display_, code, 0, 0));
  if (x11::IsKeypadKeysym(base)) {
    // Keypad keys are digits or navigation depending on Num Lock.
    KeySym actual = NoSymbol;
    unsigned consumed = 0;
    XkbLookupKeySym(display_, code, key.state & ~0x6000u, &consumed, &actual);
    if (const unsigned vk = x11::VirtualKeyFromKeysym(std::uint32_t(actual))) return vk;
  }
  // A Latin letter in the first group returns its mapping directly, without looking at other
  // groups.
  if (x11::IsLatinLetterKeysym(base)) return x11::VirtualKeyFromKeysym(base);
  if (const unsigned vk = x11::VirtualKeyFromKeysym(base)) return vk;
  // A first group without Latin letters: the letter comes from whichever group has one.
  for (int group = 1; group < 4; ++group) {
    const auto sym = std::uint32_t(XkbKeycodeToKeysym(display_, code, group, 0));
    if (x11::IsLatinLetterKeysym(sym)) return x11::VirtualKeyFromKeysym(sym);
  }
  return 0;
}

void X11Display::TranslateKey(Record& window, XKeyEvent& key, bool press) {
  NoteTime(key.time);
  // Only the low eight bits index the held-key set. X keycodes lie in 8 to 255, so each key has
  // its own bit.
  const unsigned code = key.keycode & 0xFF;
  // A keycode of zero gets no virtual key and never sets or tests a held bit, so such a press
  // yields only its typed text and no key event.
  const unsigned virtual_key = key.keycode == 0 ? 0 : VirtualKeyOf(key);
  Event e = MakeEvent(press ? EventType::kKeyDown : EventType::kKeyUp, window);
  e.screen = POINT{key.x_root, key.y_root};
  e.virtual_key = virtual_key;
  e.modifiers = ModifiersOf(key.state);
  if (press) {
    e.modifiers |= KeyModifier(virtual_key);
  } else {
    e.modifiers &= ~KeyModifier(virtual_key);
  }
  // Releases clear the held bit and type nothing. A release without a virtual key is not reported.
  if (!press) {
    keys_down_.reset(code);
    if (virtual_key != 0) Push(e);
    return;
  }
  // A press counts as a repeat when its code is still marked held, that is, no release or focus
  // loss came since the last press of that key.
  e.repeat = key.keycode != 0 && keys_down_.test(code);
  if (key.keycode != 0) keys_down_.set(code);
  if (virtual_key != 0) Push(e);

  // Typed text: one event per code point. Delete types nothing, as on Win32.
  std::u32string text;
  if (window.input_context != nullptr) {
    std::string bytes(64, '\0');
    KeySym sym = NoSymbol;
    Status status = 0;
    int length = Xutf8LookupString(window.input_context, &key, bytes.data(), int(bytes.size()), &sym, &status);
    // On overflow the returned length is the size needed, so one retry with that many bytes plus
    // one is enough.
    if (status == XBufferOverflow) {
      bytes.assign(std::size_t(length) + 1, '\0');
      length = Xutf8LookupString(window.input_context, &key, bytes.data(), int(bytes.size()), &sym, &status);
    }
    // XLookupKeySym and XLookupNone carry no characters, so only statuses with characters are
    // converted.
    if ((status == XLookupChars || status == XLookupBoth) && length > 0) {
      text = base::ToUtf32(std::string_view(bytes.data(), std::size_t(length)));
    }
  } else {
    KeySym sym = NoSymbol;
    char ignored[8];
    XLookupString(&key, ignored, sizeof ignored, &sym, nullptr);
    if (const auto cp = x11::CodePointFromKeysym(std::uint32_t(sym))) {
      char32_t c = *cp;
      // Without an input method, Control with a letter gives its control code, independent of
      // case. Example: Ctrl+C gives 'c' (0x63) & 0x1F = 3.
      if ((key.state & ControlMask) && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) c &= 0x1F;
      text.push_back(c);
    }
  }
  for (const char32_t c : text) {
    if (c == 0x7F || c == 0) continue;
    Event typed = MakeEvent(EventType::kChar, window);
    typed.code_point = c;
    // Each character event copies the key event's modifiers, including the key's own modifier bit,
    // and its repeat flag.
    typed.modifiers = e.modifiers;
    typed.repeat = e.repeat;
    Push(typed);
  }
}

// The input context follows the native focus before the serial check, so the input method stays in
// step even with changes that are stale for the active window.
void X11Display::TranslateFocus(Record& window, const XFocusChangeEvent& focus, bool in) {
  // Focus moving inside the window, or following the pointer over the root, is no change
  // of the active window; neither are the transient changes of keyboard grabs.
  if (focus.detail == NotifyInferior || focus.detail == NotifyPointer || focus.detail == NotifyPointerRoot ||
      focus.detail == NotifyDetailNone || focus.mode == NotifyGrab || focus.mode == NotifyUngrab) {
    return;
  }
  if (window.input_context != nullptr) {
    if (in) {
      XSetICFocus(window.input_context);
    } else {
      XUnsetICFocus(window.input_context);
    }
  }
  if (focus.serial < focus_request_serial_) return;  // made stale by a later Activate
  if (in) {
    // A FocusIn for the window that is already active pushes no duplicate event. A FocusOut for a
    // window that is not the active one is ignored.
    if (active_ == window.id) return;
    active_ = window.id;
    Push(MakeEvent(EventType::kFocusIn, window));
  } else {
    if (active_ != window.id) return;
    active_ = 0;
    // Held keys are forgotten on focus loss, since their releases go to another window and the
    // next press must not count as a repeat.
    keys_down_.reset();
    Push(MakeEvent(EventType::kFocusOut, window));
  }
}

// Only real events are checked against the serial of our last bounds request; synthetic events
// from the window manager are always taken.
void X11Display::TranslateConfigure(Record& window, const XConfigureEvent& configure) {
  // Answers to our own earlier requests describe a place the window no longer wants.
  if (!configure.send_event && configure.serial < window.bounds_request_serial) return;
  // Synthetic configure events already carry root coordinates, so only real ones are translated to
  // the root.
  int x = configure.x, y = configure.y;
  if (!configure.send_event) {
    // Under a reparenting window manager the position is relative to its frame.
    ::Window child = 0;
    XTranslateCoordinates(display_, window.native, connection_->root(), 0, 0, &x, &y, &child);
  }
  const RECT rect{x, y, x + configure.width, y + configure.height};
  // Compared against width() and height(), which are at least 1, because that is the size of the
  // native window.
  const bool resized = rect.Width() != window.width() || rect.Height() != window.height();
  // A window with empty bounds exists natively as 1 by 1, so a report of that size at the same
  // corner is no change and leaves the bounds empty. Example: bounds {10,10,10,10} and a 1x1
  // report at 10,10 are ignored.
  if (window.bounds.IsEmpty() && !resized && rect.left == window.bounds.left && rect.top == window.bounds.top) return;
  if (rect == window.bounds) return;
  window.bounds = rect;
  // A new size needs a new image of that size. Every change schedules recomposition, because
  // windows composed here may show this one beneath them.
  if (resized) ResetImage(window);
  ScheduleRecompose();
  Event e = MakeEvent(EventType::kMoved, window);
  e.rect = rect;
  Push(e);
}

void X11Display::TranslateClientMessage(Record& window, const XClientMessageEvent& message) {
  // Only 32-bit WM_PROTOCOLS messages are handled. The protocol atom is in data.l[0] and its
  // timestamp in data.l[1].
  if (message.message_type != connection_->atom(x11::AtomName::kWmProtocols) || message.format != 32) return;
  const auto protocol = Atom(message.data.l[0]);
  if (protocol == connection_->atom(x11::AtomName::kWmDeleteWindow)) {
    NoteTime(Time(message.data.l[1]));
    Push(MakeEvent(EventType::kCloseRequest, window));
  } else if (protocol == connection_->atom(x11::AtomName::kNetWmPing)) {
    // A ping is answered by sending the same message back to the root window, as the
    // window-manager specification requires.
    XEvent reply{};
    reply.xclient = message;
    reply.xclient.window = connection_->root();
    XSendEvent(display_, connection_->root(), False, SubstructureRedirectMask | SubstructureNotifyMask, &reply);
  }
}

void X11Display::TranslateStateProperty(Record& window, const XPropertyEvent& property) {
  const Atom wm_state = connection_->atom(x11::AtomName::kWmState);
  const Atom net_state = connection_->atom(x11::AtomName::kNetWmState);
  // Only managed windows are read, and only when WM_STATE or _NET_WM_STATE changed. Both
  // properties are then read again in full.
  if (!window.managed() || (property.atom != wm_state && property.atom != net_state)) return;
  NoteTime(property.time);
  bool iconic = false, maximized_vert = false, maximized_horz = false;
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display_, window.native, wm_state, 0, 2, False, wm_state, &type, &format, &count, &after,
                         &data) == Success && data != nullptr) {
    if (format == 32 && count >= 1) iconic = reinterpret_cast<const long*>(data)[0] == 3;  // IconicState
    XFree(data);
  }
  data = nullptr;
  if (XGetWindowProperty(display_, window.native, net_state, 0, 64, False, XA_ATOM, &type, &format, &count, &after,
                         &data) == Success && data != nullptr) {
    const auto* atoms = reinterpret_cast<const long*>(data);
    for (unsigned long i = 0; format == 32 && i < count; ++i) {
      maximized_vert |= Atom(atoms[i]) == connection_->atom(x11::AtomName::kNetWmStateMaximizedVert);
      maximized_horz |= Atom(atoms[i]) == connection_->atom(x11::AtomName::kNetWmStateMaximizedHorz);
    }
    XFree(data);
  }
  // Minimised wins over maximised. A window maximised in one direction only counts as normal.
  const WindowState now = iconic ? WindowState::kMinimized
                          : maximized_vert && maximized_horz ? WindowState::kMaximized
                                                             : WindowState::kNormal;
  if (now == window.state) return;
  window.state = now;
  Event e = MakeEvent(EventType::kStateChanged, window);
  e.state = now;
  Push(e);
}

}  // namespace display
