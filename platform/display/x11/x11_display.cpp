/*
 * Connects the X11 backend and answers the queries that need the server or the window manager. The
 * constructor opens the connection, checks MIT-SHM, picks an ARGB visual, sets up the clipboard,
 * input method and key repeat, and then starts watching the compositor. Window-manager support,
 * the work area and icon geometry are read from root and window properties. Focus goes through
 * _NET_ACTIVE_WINDOW when the manager supports it, else through XSetInputFocus. Moves go through
 * _NET_WM_MOVERESIZE. Records are found by id in windows_, or by native window through by_native_.
 * Flush and Sync run any pending recompose first, so composed pictures go out with them.
 */
#include "platform/display/x11/xlib.h"  // first: see there

#include "platform/display/x11/x11_display.h"

#include <X11/Xatom.h>
#include <X11/XKBlib.h>
#include <X11/cursorfont.h>
#include <X11/extensions/Xrender.h>

#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/display/x11/keyboard_layout_switch.h"
#include "platform/display/x11/x11_display_impl.h"
#include "platform/display/x11/x11_window_record.h"

namespace display {
namespace {

// A 32-bit TrueColor visual with an alpha channel, the one compositing managers blend.
Visual* FindArgbVisual(::Display* display, int screen) {
  // The query keeps only 32-bit TrueColor visuals of this screen. XRender then tells which of them
  // has an alpha channel, and the masks require red, green and blue in the usual 8-bit positions.
  // The loop stops at the first match.
  XVisualInfo wanted{};
  wanted.screen = screen;
  wanted.depth = 32;
  wanted.c_class = TrueColor;
  int count = 0;
  XVisualInfo* infos =
      XGetVisualInfo(display, VisualScreenMask | VisualDepthMask | VisualClassMask, &wanted, &count);
  Visual* found = nullptr;
  for (int i = 0; i < count && found == nullptr; ++i) {
    const XRenderPictFormat* format = XRenderFindVisualFormat(display, infos[i].visual);
    if (format != nullptr && format->type == PictTypeDirect && format->direct.alphaMask != 0 &&
        infos[i].red_mask == 0xFF0000 && infos[i].green_mask == 0xFF00 && infos[i].blue_mask == 0xFF) {
      found = infos[i].visual;
    }
  }
  // XGetVisualInfo returns NULL with count 0 when nothing matches, so the loop above runs zero
  // times.
  if (infos != nullptr) XFree(infos);
  return found;
}

XIM OpenInputMethod(::Display* display) {
  // Honour XMODIFIERS (an input method server) when one is named; the built-in method
  // otherwise, which still composes keysyms of any layout into text.
  XSetLocaleModifiers("");
  // An empty modifier string makes Xlib read XMODIFIERS. If the input method server named there is
  // not running, XOpenIM fails, and the retry uses the built-in method.
  XIM method = XOpenIM(display, nullptr, nullptr, nullptr);
  if (method == nullptr) {
    XSetLocaleModifiers("@im=none");
    method = XOpenIM(display, nullptr, nullptr, nullptr);
  }
  // This can still be nullptr; the destructor checks for that before calling XCloseIM.
  return method;
}

}  // namespace

std::unique_ptr<Display> OpenX11Display(const char* display_name) { return X11Display::Open(display_name); }

std::unique_ptr<Display> OpenX11Display(const char* display_name, const X11Options& options) {
  return X11Display::Open(display_name, options);
}

std::unique_ptr<X11Display> X11Display::Open(const char* display_name, const X11Options& options) {
  auto connection = x11::Connection::Open(display_name);
  // A failed connection passes through as nullptr, which is how callers learn that no server
  // answered.
  if (!connection) return nullptr;
  return std::unique_ptr<X11Display>(new X11Display(std::move(connection), options));
}

X11Display::X11Display(std::unique_ptr<x11::Connection> connection, const X11Options& options)
    : connection_(std::move(connection)), display_(connection_->get()) {
  int major = 0, minor = 0;
  Bool pixmaps = False;
  // The && short-circuits, so the server is not asked about MIT-SHM when the options turn it off.
  // Whether the server supports shared pixmaps is not used.
  use_shm_ = options.use_shared_memory && XShmQueryVersion(display_, &major, &minor, &pixmaps);
  argb_visual_ = FindArgbVisual(display_, connection_->screen());
  clipboard_ = std::make_unique<x11::Clipboard>(*connection_);
  input_method_ = OpenInputMethod(display_);
  // Held keys repeat as presses only, so a press of a key already down is a repeat.
  Bool supported = False;
  XkbSetDetectableAutoRepeat(display_, True, &supported);
  // This must come after argb_visual_ is set: CompositorRunning is false while there is no ARGB
  // visual, so the first reading would be wrong.
  WatchCompositor();
}

X11Display::~X11Display() {
  while (!windows_.empty()) DestroyWindow(windows_.begin()->first);
  for (const auto& [shape, cursor] : cursors_) XFreeCursor(display_, cursor);
  if (input_method_ != nullptr) XCloseIM(input_method_);
  // The clipboard is torn down before the XSync, so any requests it sends on teardown are handled
  // before connection_ closes the display.
  clipboard_.reset();
  XSync(display_, False);
}

X11Display::Record* X11Display::Find(WindowId id) {
  const auto it = windows_.find(id);
  return it == windows_.end() ? nullptr : it->second.get();
}

const X11Display::Record* X11Display::Find(WindowId id) const {
  const auto it = windows_.find(id);
  return it == windows_.end() ? nullptr : it->second.get();
}

X11Display::Record* X11Display::FindNative(::Window native) {
  const auto it = by_native_.find(native);
  // A native window still in by_native_ but whose id is gone from windows_ yields nullptr.
  return it == by_native_.end() ? nullptr : Find(it->second);
}

::Window X11Display::NativeWindow(WindowId id) const {
  const Record* window = Find(id);
  return window == nullptr ? 0 : window->native;
}

bool X11Display::CompositorRunning() const {
  // Both are required. Without an ARGB visual, layered windows are composed here even when a
  // manager owns the selection.
  return argb_visual_ != nullptr && XGetSelectionOwner(display_, connection_->compositor_selection()) != None;
}

bool X11Display::WindowManagerSupports(Atom hint) const {
  ::Display* d = display_;
  const ::Window root = connection_->root();
  Atom type = None;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  // A window manager that is alive names its check window on the root and on that window.
  if (XGetWindowProperty(d, root, connection_->atom(x11::AtomName::kNetSupportingWmCheck), 0, 1, False, XA_WINDOW,
                         &type, &format, &count, &remaining, &data) != Success || data == nullptr) {
    return false;
  }
  const ::Window check = count == 1 && format == 32 ? *reinterpret_cast<::Window*>(data) : None;
  XFree(data);
  if (check == None) return false;
  {
    // A manager that has exited can leave the root property pointing at a destroyed window.
    // Reading the window's own property inside the trap turns the BadWindow into a false answer.
    x11::ErrorTrap trap(d);
    data = nullptr;
    const int status = XGetWindowProperty(d, check, connection_->atom(x11::AtomName::kNetSupportingWmCheck), 0, 1,
                                          False, XA_WINDOW, &type, &format, &count, &remaining, &data);
    const bool alive = status == Success && data != nullptr && count == 1 && !trap.Failed();
    if (data != nullptr) XFree(data);
    if (!alive) return false;
  }
  data = nullptr;
  // The length is counted in 32-bit units, so up to 4096 atoms are read.
  if (XGetWindowProperty(d, root, connection_->atom(x11::AtomName::kNetSupported), 0, 4096, False, XA_ATOM, &type,
                         &format, &count, &remaining, &data) != Success || data == nullptr) {
    return false;
  }
  bool found = false;
  const auto* atoms = reinterpret_cast<const Atom*>(data);
  // Xlib returns 32-bit items as longs, which matches Atom, so the items are read only when format
  // is 32.
  for (unsigned long i = 0; i < count && format == 32; ++i) found = found || atoms[i] == hint;
  XFree(data);
  return found;
}

SIZE X11Display::ScreenSize() const {
  return SIZE{DisplayWidth(display_, connection_->screen()), DisplayHeight(display_, connection_->screen())};
}

RECT X11Display::WorkArea() const {
  const SIZE screen = ScreenSize();
  const RECT whole{0, 0, screen.cx, screen.cy};
  // The lambda leaves `out` empty when the property is missing or is not 32-bit.
  const auto read_cardinals = [&](x11::AtomName name, std::vector<long>& out) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display_, connection_->root(), connection_->atom(name), 0, 1024, False, XA_CARDINAL,
                           &type, &format, &count, &remaining, &data) != Success || data == nullptr) {
      return;
    }
    if (format == 32) out.assign(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + count);
    XFree(data);
  };
  std::vector<long> area, desktop;
  read_cardinals(x11::AtomName::kNetWorkarea, area);
  read_cardinals(x11::AtomName::kNetCurrentDesktop, desktop);
  // _NET_WORKAREA holds x, y, width and height for each desktop. With 8 numbers (two desktops) and
  // desktop 2, 4*3 = 12 > 8, so the first desktop's area is used.
  std::size_t index = desktop.empty() ? 0 : std::size_t(desktop[0]);
  if (area.size() < 4 * (index + 1)) index = 0;
  // With fewer than 4 numbers there is no area at all, and the whole screen is returned.
  if (area.size() < 4) return whole;
  const RECT work{LONG(area[4 * index]), LONG(area[4 * index + 1]), LONG(area[4 * index] + area[4 * index + 2]),
                  LONG(area[4 * index + 1] + area[4 * index + 3])};
  return work.IsEmpty() ? whole : work;
}

std::optional<RECT> X11Display::IconGeometry(WindowId id) const {
  const Record* window = Find(id);
  if (window == nullptr) return std::nullopt;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  // The trap keeps a BadWindow for a window destroyed on the server's side from counting as a
  // success.
  x11::ErrorTrap trap(display_);
  const int status = XGetWindowProperty(display_, window->native, connection_->atom(x11::AtomName::kNetWmIconGeometry),
                                        0, 4, False, XA_CARDINAL, &type, &format, &count, &remaining, &data);
  const bool failed = trap.Failed();
  if (status != Success || failed || data == nullptr) return std::nullopt;
  std::optional<RECT> geometry;
  if (format == 32 && count == 4) {
    // x, y, width, height; a task bar that lost track of the window publishes nonsense sizes.
    const long* v = reinterpret_cast<const long*>(data);
    // The limit is 2^20 = 1048576. A width of -1, or an x of 2000000, discards the whole geometry.
    const long limit = 1L << 20;
    if (v[2] >= 0 && v[3] >= 0 && v[2] < limit && v[3] < limit && std::labs(v[0]) < limit && std::labs(v[1]) < limit)
      geometry = RECT{LONG(v[0]), LONG(v[1]), LONG(v[0] + v[2]), LONG(v[1] + v[3])};
  }
  XFree(data);
  return geometry;
}

// A fresh server time rather than the last event's: an older time loses the selection to
// whoever took it since, and the text would silently not be ours.
void X11Display::SetClipboardText(std::string_view utf8) { clipboard_->SetText(utf8, CurrentTime); }

std::optional<std::string> X11Display::ClipboardText() { return clipboard_->Text(); }

bool X11Display::ActivateKeyboardLayout(std::string_view layout_id) {
  return x11::LockLayoutGroup(*connection_, layout_id);
}

POINT X11Display::PointerPosition() const {
  ::Window root = 0, child = 0;
  int root_x = 0, root_y = 0, x = 0, y = 0;
  unsigned mask = 0;
  // The return value and the child window are ignored; the root coordinates are the screen
  // position.
  XQueryPointer(display_, connection_->root(), &root, &child, &root_x, &root_y, &x, &y, &mask);
  return POINT{root_x, root_y};
}

::Cursor X11Display::CursorFor(CursorShape shape) {
  // The default covers any shape not listed below.
  unsigned glyph = XC_left_ptr;
  switch (shape) {
    case CursorShape::kArrow: glyph = XC_left_ptr; break;
    case CursorShape::kHand: glyph = XC_hand2; break;
    case CursorShape::kIBeam: glyph = XC_xterm; break;
    case CursorShape::kSizeWE: glyph = XC_sb_h_double_arrow; break;
    case CursorShape::kSizeNS: glyph = XC_sb_v_double_arrow; break;
    case CursorShape::kSizeNWSE: glyph = XC_bottom_right_corner; break;
    case CursorShape::kSizeNESW: glyph = XC_bottom_left_corner; break;
    case CursorShape::kSizeAll: glyph = XC_fleur; break;
    case CursorShape::kWait: glyph = XC_watch; break;
  }
  // Cursors are cached by font glyph, so shapes that share a glyph share one cursor. operator[]
  // inserts 0 on first use, and the cursor is created then; the destructor frees them all.
  auto& cursor = cursors_[int(glyph)];
  if (cursor == 0) cursor = XCreateFontCursor(display_, glyph);
  return cursor;
}

void X11Display::SetCursor(WindowId id, CursorShape shape) {
  Record* window = Find(id);
  // The same shape again sends no request.
  if (window == nullptr || window->cursor == shape) return;
  window->cursor = shape;
  XDefineCursor(display_, window->native, CursorFor(shape));
}

void X11Display::Activate(WindowId id) {
  Record* window = Find(id);
  // An id of 0 means no window should be active. Pop-ups and no_activate windows are ignored and
  // change nothing.
  if (id != 0 && (window == nullptr || window->spec.kind == WindowKind::kPopup || window->spec.no_activate)) return;
  if (id != active_) {
    // The change is reported at once, as the headless screen does; the server's focus events
    // that follow find it done and are not repeated.
    if (const Record* old = Find(active_)) Push(MakeEvent(EventType::kFocusOut, *old));
    active_ = id;
    if (window != nullptr) Push(MakeEvent(EventType::kFocusIn, *window));
  }
  // The server's focus events for requests made before this one describe a state this request
  // replaces; reported, they would activate an earlier window again after a later one.
  focus_request_serial_ = NextRequest(display_);
  // With no window, the focus is given back to the pointer root only when it is on one of our
  // windows, so focus held by another client is left alone.
  if (window == nullptr) {
    ::Window focus = 0;
    int revert = 0;
    XGetInputFocus(display_, &focus, &revert);
    if (FindNative(focus) != nullptr) XSetInputFocus(display_, PointerRoot, RevertToPointerRoot, CurrentTime);
    return;
  }
  // When the manager supports it, the manager moves the focus; l[1] gives last_time_ as the
  // request's timestamp.
  if (WindowManagerSupports(connection_->atom(x11::AtomName::kNetActiveWindow))) {
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = window->native;
    message.xclient.message_type = connection_->atom(x11::AtomName::kNetActiveWindow);
    message.xclient.format = 32;
    message.xclient.data.l[0] = 1;  // from an application
    message.xclient.data.l[1] = long(last_time_);
    XSendEvent(display_, connection_->root(), False, SubstructureRedirectMask | SubstructureNotifyMask, &message);
    return;
  }
  // Stacking stays the window layer's business (Raise); only the focus moves.
  if (!window->mapped) {
    window->focus_when_mapped = true;
    return;
  }
  x11::ErrorTrap trap(display_);
  XSetInputFocus(display_, window->native, RevertToParent, CurrentTime);
  // The result is not needed; the call waits for the server's answer, so an error from a window
  // that vanished meanwhile falls inside the trap.
  trap.Failed();
}

bool X11Display::BeginMove(WindowId id, POINT pointer) {
  Record* window = Find(id);
  if (window == nullptr) return false;
  const Atom move_resize = connection_->atom(x11::AtomName::kNetWmMoveResize);
  // A false result tells the caller to run the move itself.
  if (!window->managed() || !WindowManagerSupports(move_resize)) return false;
  // A button let go already (a quick click on the caption) would have the manager move the
  // window with no button held until the next click: the move is left to the caller, which
  // sees the release at once.
  ::Window root = 0, child = 0;
  int root_x = 0, root_y = 0, x = 0, y = 0;
  unsigned mask = 0;
  // XQueryPointer returns false when the pointer is on another screen, which also leaves the move
  // to the caller.
  if (!XQueryPointer(display_, window->native, &root, &child, &root_x, &root_y, &x, &y, &mask) ||
      !(mask & Button1Mask)) {
    return false;
  }
  // The window manager runs the move; it needs the pointer, which the press grabbed.
  XUngrabPointer(display_, CurrentTime);
  // Action 8 is the move with the pointer. move_offered_ stays set until a button event arrives.
  SendMoveResize(window->native, pointer, 8);
  move_offered_ = window->native;
  // Flushed at once, so the manager can take over while the button is still held.
  XFlush(display_);
  return true;
}

void X11Display::SendMoveResize(::Window native, POINT pointer, long action) {
  XEvent message{};
  message.xclient.type = ClientMessage;
  message.xclient.window = native;
  message.xclient.message_type = connection_->atom(x11::AtomName::kNetWmMoveResize);
  message.xclient.format = 32;
  // The pointer position is given in root coordinates; l[3] names the button that drives the move.
  message.xclient.data.l[0] = pointer.x;
  message.xclient.data.l[1] = pointer.y;
  message.xclient.data.l[2] = action;
  message.xclient.data.l[3] = Button1;
  message.xclient.data.l[4] = 1;  // from an application
  XSendEvent(display_, connection_->root(), False, SubstructureRedirectMask | SubstructureNotifyMask, &message);
}

void X11Display::SetPointerGrab(WindowId id, bool grab) {
  Record* window = Find(id);
  // The grab is released whatever the id, even an unknown one or 0, and the flush makes the
  // release take effect at once.
  if (!grab) {
    XUngrabPointer(display_, CurrentTime);
    XFlush(display_);
    return;
  }
  // XGrabPointer fails with GrabNotViewable on an unmapped window, so the grab is not tried. With
  // owner_events False, every pointer event is reported to the grabbing window.
  if (window == nullptr || !window->mapped) return;
  XGrabPointer(display_, window->native, False,
               ButtonPressMask | ButtonReleaseMask | PointerMotionMask | EnterWindowMask | LeaveWindowMask,
               GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
}

void X11Display::Sleep(std::int64_t ms) {
  // Requests are flushed before sleeping so the server works on them meanwhile. A ms of 0 or less
  // only flushes.
  Flush();
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void X11Display::Flush() {
  RunPendingRecompose();
  XFlush(display_);
}

void X11Display::Sync() {
  // The recompose runs first, so its requests are among those the XSync waits for.
  RunPendingRecompose();
  XSync(display_, False);
}

}  // namespace display
