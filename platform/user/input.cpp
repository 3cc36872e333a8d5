// From display events to window messages: pointer routing with hit testing, mouse
// activation, cursor, double clicks, leave tracking; keys and typed characters.
#include <algorithm>
#include <cstdlib>
#include <functional>

#include "platform/user/desktop.h"
#include "platform/user/input.h"
#include "platform/user/internal.h"
#include "platform/user/message.h"
#include "platform/user/metrics.h"
#include "platform/user/nonclient_scrollbar.h"
#include "platform/user/window.h"
#include "platform/user/window_state.h"
#include "platform/user/session.h"

namespace user::internal {
namespace {

// A linear search of the top-level windows; id 0, or an id no window of ours has, gives NULL.
HWND WindowOfBackend(display::WindowId id) {
  if (!id) return nullptr;
  for (HWND t : S().top_levels)
    if (Window* w = Get(t); w && w->backend == id) return t;
  return nullptr;
}

// Windows under a screen point, front to back: within a window, its children (topmost
// first, each with its own subtree) come before the window itself.
void Collect(HWND hwnd, POINT p, std::vector<HWND>& out) {
  Window* w = Get(hwnd);
  if (!w) return;
  const POINT o = ScreenOrigin(hwnd);
  const POINT local{p.x - o.x, p.y - o.y};
  // Children are searched only when the point lies in the client area, so a hit on the frame lands
  // on the window itself; children are pushed before their parent, which puts them ahead of it.
  if (InRect(w->client, local)) {
    for (HWND c : w->children) {
      Window* cw = Get(c);
      // A hidden or disabled child is skipped together with its whole subtree.
      if (!cw || !(cw->style & WS_VISIBLE) || (cw->style & WS_DISABLED)) continue;
      const RECT r = ScreenWindowRect(c);
      if (!InRect(r, p)) continue;
      // Regions are in window coordinates, so the point is made relative to the child's screen
      // rectangle.
      if (cw->region && !cw->region->Contains(POINT{p.x - r.left, p.y - r.top})) continue;
      Collect(c, p, out);
    }
  }
  out.push_back(hwnd);
}

std::vector<HWND> CandidatesAt(POINT p, HWND start_top) {
  std::vector<HWND> out;
  const std::vector<HWND> tops = S().top_levels;
  // With start_top set, the top-level windows listed before it are skipped and the walk begins at
  // that window.
  bool started = start_top == nullptr;
  for (HWND t : tops) {
    if (t == start_top) started = true;
    if (!started) continue;
    Window* w = Get(t);
    if (!w || !(w->style & WS_VISIBLE) || (w->style & WS_MINIMIZE)) continue;
    // A window that is both layered and transparent lets the point through to what lies beneath
    // it.
    if ((w->ex_style & WS_EX_LAYERED) && (w->ex_style & WS_EX_TRANSPARENT)) continue;
    if (!InRect(w->rect, p)) continue;
    if (w->region && !w->region->Contains(POINT{p.x - w->rect.left, p.y - w->rect.top})) continue;
    Collect(t, p, out);
  }
  return out;
}

// The one hit-test walk of pointer routing and WindowFromPoint: candidates front to back,
// each asked WM_NCHITTEST; HTTRANSPARENT passes the point on to the next one.
HWND HitTestAt(POINT p, HWND start_top, LRESULT* hit) {
  // WM_NCHITTEST handlers can destroy windows, so each candidate is checked before and after the
  // send. When no one answers the result is NULL and *hit is left untouched.
  for (HWND c : CandidatesAt(p, start_top)) {
    if (!Get(c)) continue;
    const LRESULT h = Send(c, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y));
    if (h == HTTRANSPARENT || !Get(c)) continue;
    if (hit) *hit = h;
    return c;
  }
  return nullptr;
}

// A press, as far as pairing presses into double clicks goes.
struct LastPress {
  HWND window = nullptr;
  UINT message = 0;
  // With window null, the first press never pairs.
  std::int64_t time = -1000000;
  POINT point{};
};

LastPress& TheLastPress() { return user::SessionRecord<LastPress>(); }

// True when `press` pairs with the press before it: same window and button, within the double
// click time and rectangle, and the window wants double clicks. A pair is spent, so a third
// quick press is single again and pairs with a fourth.
bool PairsWithLastPress(const LastPress& press, bool wants) {
  LastPress& last = TheLastPress();
  const std::int64_t dt = press.time - last.time;
  // With SM_CXDOUBLECLK 4, the second press may be at most 2 pixels away either side; dt >= 0
  // rejects a press stamped earlier than the last one.
  const bool near = std::abs(press.point.x - last.point.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
                    std::abs(press.point.y - last.point.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
  if (wants && last.window == press.window && last.message == press.message && dt >= 0 &&
      dt <= GetDoubleClickTime() && near) {
    last.window = nullptr;
    return true;
  }
  // A press that does not pair becomes the one the next press is measured against, even in a
  // window that refuses double clicks.
  last = press;
  return false;
}

WPARAM MouseKeyState() {
  WPARAM k = 0;
  if (AsyncKeyDown(VK_LBUTTON)) k |= MK_LBUTTON;
  if (AsyncKeyDown(VK_RBUTTON)) k |= MK_RBUTTON;
  if (AsyncKeyDown(VK_MBUTTON)) k |= MK_MBUTTON;
  if (AsyncKeyDown(VK_SHIFT)) k |= MK_SHIFT;
  if (AsyncKeyDown(VK_CONTROL)) k |= MK_CONTROL;
  return k;
}

UINT ButtonVk(display::MouseButton b) {
  switch (b) {
    case display::MouseButton::kLeft: return VK_LBUTTON;
    case display::MouseButton::kRight: return VK_RBUTTON;
    case display::MouseButton::kMiddle: return VK_MBUTTON;
  }
  return VK_LBUTTON;
}

// Client message numbers; the non-client ones are these minus (WM_MOUSEMOVE - WM_NCMOUSEMOVE).
UINT ClientButtonMessage(display::MouseButton b, bool down) {
  switch (b) {
    case display::MouseButton::kLeft: return down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    case display::MouseButton::kRight: return down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    case display::MouseButton::kMiddle: return down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
  }
  return WM_LBUTTONDOWN;
}

constexpr UINT kNcOffset = WM_MOUSEMOVE - WM_NCMOUSEMOVE;

// The event time is cut to a DWORD; lPrivate carries the key serial, which is 0 for anything but a
// key-down.
void QueueInput(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam, const display::Event& e, DWORD serial = 0) {
  MSG m;
  m.hwnd = hwnd;
  m.message = msg;
  m.wParam = wparam;
  m.lParam = lparam;
  m.time = DWORD(e.time_ms);
  m.pt = e.screen;
  m.lPrivate = serial;
  S().input.push_back(m);
}

void EndTracking() {
  State& s = S();
  if (!s.tracked.hwnd) return;
  // The leave message is posted only to a window that still exists, but the tracking is cleared
  // either way, so each tracking ends with at most one leave message.
  if (Get(s.tracked.hwnd)) Post(s.tracked.hwnd, s.tracked.nonclient ? WM_NCMOUSELEAVE : WM_MOUSELEAVE, 0, 0);
  s.tracked = {};
}

void RoutePointer(const display::Event& e) {
  State& s = S();
  const POINT p = e.screen;
  const bool down = e.type == display::EventType::kButtonDown;
  const bool up = e.type == display::EventType::kButtonUp;
  // Button state is recorded before any early return, so it stays right even while a scroll-bar
  // track takes the event.
  if (down || up) ButtonDelivered(ButtonVk(e.button), down);
  if (e.type != display::EventType::kWheel && ScrollBarTrackActive()) {
    ScrollBarTrackPointer(e);
    return;
  }

  if (e.type == display::EventType::kWheel) {
    // The wheel goes to the focus, then the active window, and only then to the window under the
    // pointer; capture plays no part.
    HWND target = s.focus ? s.focus : s.active;
    if (!target) target = WindowAtScreenPoint(p);
    if (target)
      QueueInput(target, WM_MOUSEWHEEL, MAKEWPARAM(int(MouseKeyState()), e.wheel_delta), MAKELPARAM(p.x, p.y), e);
    return;
  }

  HWND target = nullptr;
  LRESULT hit = HTNOWHERE;
  if (s.capture && Get(s.capture)) {
    target = s.capture;
    // The capture window gets every pointer event as a client event, with no hit test and no
    // WM_SETCURSOR.
    hit = HTCLIENT;
  } else {
    target = HitTestAt(p, WindowOfBackend(e.window), &hit);
  }
  const bool client = hit == HTCLIENT;
  // Tracking ends when the pointer leaves the window or crosses between its client and non-client
  // parts. Tracked client (nonclient false) and a caption hit (client false) compare equal, so it
  // ends.
  if (!s.capture && s.tracked.hwnd && (s.tracked.hwnd != target || s.tracked.nonclient == client)) EndTracking();
  s.pointer_window = target;
  s.pointer_hit = hit;
  if (!target) return;

  UINT msg = down || up ? ClientButtonMessage(e.button, down) : WM_MOUSEMOVE;
  Window* top = TopLevelWindowOf(target);
  // Over a disabled top-level window, only WM_SETCURSOR with HTERROR is sent; no move or button
  // message is queued.
  if (top && (top->style & WS_DISABLED) && !s.capture) {
    Send(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target), MAKELPARAM(int(HTERROR), int(msg)));
    return;
  }
  if (!s.capture) {
    Send(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target), MAKELPARAM(int(hit), int(msg)));
    if (!Get(target)) return;
  }
  if (down) {
    const HWND top_h = TopLevelOf(target);
    if (top_h && top_h != s.active) {
      // The press is offered for activation only when it lands under a top-level window that is
      // not active. The two EAT answers drop the press after any activation.
      const LRESULT ma = Send(target, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top_h), MAKELPARAM(int(hit), int(msg)));
      if ((ma == MA_ACTIVATE || ma == MA_ACTIVATEANDEAT) && Get(top_h)) ActivateWindow(top_h, true, false);
      if (ma == MA_ACTIVATEANDEAT || ma == MA_NOACTIVATEANDEAT) return;
      if (!Get(target)) return;
    }
    // Non-client presses may always pair; client presses pair only with CS_DBLCLKS. A pairing left
    // press becomes WM_LBUTTONDOWN + (WM_LBUTTONDBLCLK - WM_LBUTTONDOWN) = WM_LBUTTONDBLCLK, and
    // the same offset serves every button.
    const bool wants = !client || (Get(target)->cls->style & CS_DBLCLKS);
    if (PairsWithLastPress(LastPress{target, msg, e.time_ms, p}, wants)) msg += WM_LBUTTONDBLCLK - WM_LBUTTONDOWN;
  }
  if (client) {
    POINT cp = p;
    ScreenToClient(target, &cp);
    QueueInput(target, msg, MouseKeyState(), MAKELPARAM(cp.x, cp.y), e);
  } else {
    // Non-client messages keep screen coordinates and carry the hit code in wParam.
    QueueInput(target, msg - kNcOffset, WPARAM(hit), MAKELPARAM(p.x, p.y), e);
  }
}

void RouteKey(const display::Event& e) {
  State& s = S();
  const bool down = e.type == display::EventType::kKeyDown;
  const unsigned vk = e.virtual_key & 0xFF;
  KeyDelivered(vk, down);
  const bool alt = (e.modifiers & display::kAlt) || AsyncKeyDown(VK_MENU);
  const bool ctrl = (e.modifiers & display::kControl) || AsyncKeyDown(VK_CONTROL);
  HWND target = s.focus ? s.focus : s.active;
  if (!target) return;
  // The message is a system key when nothing has focus, when Alt is held without Ctrl, or for F10
  // and the Alt keys themselves.
  const bool sys = !s.focus || (alt && !ctrl) || vk == VK_F10 || vk == VK_MENU || vk == VK_LMENU || vk == VK_RMENU;
  // Repeat count 1; bit 29 is set for Alt, bit 30 for a repeat or a release, and bit 31 for a
  // release.
  LPARAM lparam = 1;
  if (alt) lparam |= LPARAM(1) << 29;
  if (down && e.repeat) lparam |= LPARAM(1) << 30;
  if (!down) lparam |= (LPARAM(1) << 30) | (LPARAM(1) << 31);
  // This keeps the value as an unsigned 32-bit quantity, so bit 31 does not sign-extend on a
  // 64-bit LPARAM.
  lparam = LPARAM(std::uint32_t(lparam));
  UINT msg = down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
  DWORD serial = 0;
  if (down) {
    // Only key-downs get a serial, and the counter skips 0 on wrap because 0 means no pending key.
    serial = s.next_key_serial++;
    if (s.next_key_serial == 0) s.next_key_serial = 1;
  }
  // A key-up leaves the pending serial at 0, so characters after it are routed as text without a
  // key.
  s.pending_key_serial = serial;
  s.pending_key_target = target;
  s.pending_key_sys = msg == WM_SYSKEYDOWN;
  QueueInput(target, msg, WPARAM(vk), lparam, e, serial);
}

void RouteChar(const display::Event& e) {
  State& s = S();
  if (s.pending_key_serial) {
    // The character belongs to the key pressed just before it. Whether it becomes a
    // message depends on what the program did with that key's message: translated already,
    // taken without translation, or still queued.
    if (s.translated_key_serial == s.pending_key_serial) {
      // A space already synthesised for this key is not typed a second time.
      const bool already_typed = s.synthesized_space_serial == s.pending_key_serial && e.code_point == U' ';
      if (!already_typed && Get(s.pending_key_target))
        Post(s.pending_key_target, s.pending_key_sys ? WM_SYSCHAR : WM_CHAR, WPARAM(e.code_point), 1);
    } else if (s.retrieved_key_serial != s.pending_key_serial) {
      // The key's message has been neither translated nor retrieved, so the character is kept
      // under its serial. A key retrieved but not translated gets no character.
      s.typed_chars[s.pending_key_serial] += e.code_point;
    }
    return;
  }
  // Text that came without a key (an input method): straight to the focus.
  HWND target = s.focus ? s.focus : s.active;
  if (!target) return;
  const bool alt = (e.modifiers & display::kAlt) || AsyncKeyDown(VK_MENU);
  // Alt turns plain text into WM_SYSCHAR, matching the key routing.
  QueueInput(target, alt ? WM_SYSCHAR : WM_CHAR, WPARAM(e.code_point), 1, e);
}

}  // namespace

HWND WindowAtScreenPoint(POINT screen) { return HitTestAt(screen, nullptr, nullptr); }

void ProcessDisplayEvent(const display::Event& e) {
  State& s = S();
  using display::EventType;
  if (e.type != EventType::kChar) {
    // Any event other than a character or a key-down ends the link between the last key-down and
    // later characters.
    if (e.type != EventType::kKeyDown) s.pending_key_serial = 0;
  }
  switch (e.type) {
    case EventType::kPointerMove:
    case EventType::kButtonDown:
    case EventType::kButtonUp:
    case EventType::kWheel:
      s.pointer = e.screen;
      RoutePointer(e);
      break;
    case EventType::kPointerEnter:
      s.pointer = e.screen;
      break;
    case EventType::kPointerLeave: {
      const HWND left = WindowOfBackend(e.window);
      // Leaving a top-level window ends tracking inside it, and clears the pointer window unless a
      // capture holds it.
      if (s.tracked.hwnd && TopLevelOf(s.tracked.hwnd) == left) EndTracking();
      if (s.pointer_window && TopLevelOf(s.pointer_window) == left && !s.capture) s.pointer_window = nullptr;
      break;
    }
    case EventType::kKeyDown:
    case EventType::kKeyUp:
      RouteKey(e);
      break;
    case EventType::kChar:
      RouteChar(e);
      break;
    case EventType::kFocusIn:
    case EventType::kFocusOut:
      BackendFocusChanged(e.window, WindowOfBackend(e.window), e.type == EventType::kFocusIn);
      break;
    case EventType::kExpose:
      // Shown again with the next frame, or at once for a picture nobody paints.
      if (Window* w = Get(WindowOfBackend(e.window)); w && s.display) {
        // A layered picture is presented again straight from its surface; any other window has the
        // exposed area noted through NoteDrawn.
        if (w->layered_picture) s.display->Present(w->backend, w->surface, e.rect);
        else NoteDrawn(w->handle, e.rect);
      }
      break;
    case EventType::kCloseRequest:
      // A backend close request takes the same path as the system menu's close, as a posted
      // WM_SYSCOMMAND.
      if (HWND h = WindowOfBackend(e.window)) Post(h, WM_SYSCOMMAND, SC_CLOSE, 0);
      break;
    case EventType::kStateChanged:
      ApplyBackendWindowState(WindowOfBackend(e.window), e.state);
      break;
    case EventType::kMoved:
      if (HWND h = WindowOfBackend(e.window)) {
        const RECT& r = e.rect;
        // A move made by the backend is applied without touching z-order or activation.
        SetWindowPos(h, nullptr, r.left, r.top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
      }
      break;
    case EventType::kCompositionChanged: {
      // Win32 tells every top-level window.
      const std::vector<HWND> tops = s.top_levels;
      for (HWND t : tops) Send(t, WM_DWMCOMPOSITIONCHANGED, 0, 0);
      break;
    }
  }
}

}  // namespace user::internal

using namespace user::internal;

namespace {

// Cursor handles are plain ids; any other value, an icon's address included, falls back to the
// arrow.
display::CursorShape ShapeOf(HCURSOR c) {
  switch (reinterpret_cast<std::intptr_t>(c)) {
    case 32513: return display::CursorShape::kIBeam;
    case 32514: return display::CursorShape::kWait;
    case 32642: return display::CursorShape::kSizeNWSE;
    case 32643: return display::CursorShape::kSizeNESW;
    case 32644: return display::CursorShape::kSizeWE;
    case 32645: return display::CursorShape::kSizeNS;
    case 32646: return display::CursorShape::kSizeAll;
    case 32649: return display::CursorShape::kHand;
    default: return display::CursorShape::kArrow;
  }
}

}  // namespace

HCURSOR LoadCursor(HINSTANCE, const char* name) {
  const std::intptr_t id = reinterpret_cast<std::intptr_t>(name);
  // The handle is the id itself; a name outside this range gives NULL.
  if (id < 32512 || id > 32650) return nullptr;
  return reinterpret_cast<HCURSOR>(id);
}

HICON LoadIcon(HINSTANCE, const char* name) {
  const std::intptr_t id = reinterpret_cast<std::intptr_t>(name);
  if (id < 32512 || id > 32520) return nullptr;
  return reinterpret_cast<HICON>(id);
}

HCURSOR SetCursor(HCURSOR cursor) {
  State& s = S();
  const HCURSOR old = s.cursor;
  s.cursor = cursor;
  // The shape goes to the top-level window under capture or under the pointer; the handle is
  // recorded and returned even when there is none.
  Window* top = TopLevelWindowOf(s.capture ? s.capture : s.pointer_window);
  if (top && s.display && top->backend) s.display->SetCursor(top->backend, ShapeOf(cursor));
  return old;
}

HCURSOR GetCursor() { return S().cursor; }

BOOL GetCursorPos(POINT* point) {
  if (!point) return FALSE;
  State& s = S();
  *point = s.display ? s.display->PointerPosition() : s.pointer;
  return TRUE;
}

BOOL SetCursorPos(int, int) { return FALSE; }

BOOL TrackMouseEvent(TRACKMOUSEEVENT* tme) {
  if (!tme || tme->cbSize != sizeof(TRACKMOUSEEVENT)) return FALSE;
  State& s = S();
  if (tme->dwFlags & TME_QUERY) {
    // A query reports the current tracking; with none, the flags are 0 and hwndTrack is NULL.
    tme->dwFlags = s.tracked.hwnd ? (TME_LEAVE | (s.tracked.nonclient ? TME_NONCLIENT : 0)) : 0;
    tme->hwndTrack = s.tracked.hwnd;
    return TRUE;
  }
  if (!Get(tme->hwndTrack)) return FALSE;
  const bool nonclient = (tme->dwFlags & TME_NONCLIENT) != 0;
  if (tme->dwFlags & TME_CANCEL) {
    if (s.tracked.hwnd == tme->hwndTrack && s.tracked.nonclient == nonclient) s.tracked = {};
    return TRUE;
  }
  if (!(tme->dwFlags & TME_LEAVE)) return TRUE;
  // When the pointer is not over the part asked for, the leave message is posted at once and
  // nothing is tracked.
  const bool over = s.pointer_window == tme->hwndTrack && (s.pointer_hit == HTCLIENT) != nonclient;
  if (!over) {
    Post(tme->hwndTrack, nonclient ? WM_NCMOUSELEAVE : WM_MOUSELEAVE, 0, 0);
    return TRUE;
  }
  // Only one tracking exists at a time; replacing it posts the leave message for the old one.
  if (s.tracked.hwnd && (s.tracked.hwnd != tme->hwndTrack || s.tracked.nonclient != nonclient)) EndTracking();
  s.tracked = TrackedMouse{tme->hwndTrack, nonclient};
  return TRUE;
}

HKL LoadKeyboardLayout(const char* layout_id, UINT) {
  State& s = S();
  if (!layout_id || !s.display) return nullptr;
  // Every successful load returns the address of this one token as the handle.
  static const char kLayoutToken = 0;
  return s.display->ActivateKeyboardLayout(layout_id) ? HKL(const_cast<char*>(&kLayoutToken)) : nullptr;
}

BOOL SetClipboardText(const char* utf8) {
  State& s = S();
  if (!utf8 || !s.display) return FALSE;
  s.display->SetClipboardText(utf8);
  return TRUE;
}

BOOL GetClipboardText(char* buffer, int size) {
  State& s = S();
  if (!buffer || size <= 0 || !s.display) return FALSE;
  buffer[0] = 0;
  auto text = s.display->ClipboardText();
  if (!text) return FALSE;
  std::size_t n = std::min(text->size(), std::size_t(size - 1));
  // Never cut a character in two.
  while (n > 0 && n < text->size() && (static_cast<unsigned char>((*text)[n]) & 0xC0) == 0x80) --n;
  std::copy_n(text->data(), n, buffer);
  buffer[n] = 0;
  return TRUE;
}

namespace user::internal {
void SetBackendCursorForHit(HWND hwnd, LRESULT hit) {
  const char* id = IDC_ARROW;
  // Side borders get the horizontal cursor and top or bottom the vertical one; opposite corners
  // share a diagonal, and any other hit gets the arrow.
  switch (hit) {
    case HTLEFT:
    case HTRIGHT: id = IDC_SIZEWE; break;
    case HTTOP:
    case HTBOTTOM: id = IDC_SIZENS; break;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT: id = IDC_SIZENWSE; break;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT: id = IDC_SIZENESW; break;
    default: break;
  }
  (void)hwnd;
  SetCursor(LoadCursor(nullptr, id));
}
}  // namespace user::internal
