// The move and size loop of SC_MOVE and SC_SIZE. As on Win32 it is modal: it runs inside the
// WM_SYSCOMMAND that starts it, so code after the command runs once the window is in place.
//
// WM_ENTERSIZEMOVE; then for every pointer move or arrow key WM_MOVING or WM_SIZING with the
// proposed screen rectangle, which the handler may change, and SetWindowPos to what it left
// (WM_WINDOWPOSCHANGING may steer once more); WM_EXITSIZEMOVE at the end. The release of the
// button, Enter or a click of a keyboard-started loop accept where the window is; Escape puts
// it back where it started; a loss of the capture ends the loop where the window is. Other
// messages (timers, paints, posted ones) are dispatched meanwhile; input is the loop's.
#include <algorithm>

#include "platform/user/input.h"
#include "platform/user/internal.h"
#include "platform/user/message.h"
#include "platform/user/window.h"
#include "platform/user/window_state.h"

namespace user::internal {
namespace {

// Win32 moves the window by 8 pixels per arrow key, by 1 with Ctrl held.
constexpr int kKeyStep = 8;
// Pointer travel beyond this is no gesture anyone made; it keeps the arithmetic in range.
constexpr LONG kMostTravel = 1 << 20;

bool DragsLeft(WPARAM edge) { return edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT; }
bool DragsRight(WPARAM edge) { return edge == WMSZ_RIGHT || edge == WMSZ_TOPRIGHT || edge == WMSZ_BOTTOMRIGHT; }
bool DragsTop(WPARAM edge) { return edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT; }
bool DragsBottom(WPARAM edge) { return edge == WMSZ_BOTTOM || edge == WMSZ_BOTTOMLEFT || edge == WMSZ_BOTTOMRIGHT; }

struct Loop {
  HWND hwnd = nullptr;
  bool move = true;
  bool by_mouse = true;
  WPARAM edge = 0;      // the WMSZ_ edge of a size; 0 until the keyboard chooses one
  RECT original{};      // screen coordinates
  RECT proposed{};      // the last rectangle proposed
  POINT start{};        // the pointer where the travel is measured from
  POINT cursor{};       // the pointer, moved by the mouse and by arrow keys
  POINT last_mouse{};
  POINT min_track{}, max_track{};
};

LONG Travel(LONG to, LONG from) { return std::clamp<LONG>(to - from, -kMostTravel, kMostTravel); }

// The window moved by the pointer's travel, or its dragged edges moved and held to the
// tracking sizes.
RECT Proposed(const Loop& l) {
  const LONG dx = Travel(l.cursor.x, l.start.x), dy = Travel(l.cursor.y, l.start.y);
  RECT r = l.original;
  if (l.move) {
    OffsetRect(&r, dx, dy);
    return r;
  }
  if (DragsLeft(l.edge)) r.left = std::clamp<LONG>(r.left + dx, r.right - l.max_track.x, r.right - l.min_track.x);
  if (DragsRight(l.edge)) r.right = std::clamp<LONG>(r.right + dx, r.left + l.min_track.x, r.left + l.max_track.x);
  if (DragsTop(l.edge)) r.top = std::clamp<LONG>(r.top + dy, r.bottom - l.max_track.y, r.bottom - l.min_track.y);
  if (DragsBottom(l.edge)) r.bottom = std::clamp<LONG>(r.bottom + dy, r.top + l.min_track.y, r.top + l.max_track.y);
  return r;
}

// Puts the window at a screen rectangle (a child in its parent's client coordinates).
void Place(HWND hwnd, const RECT& screen) {
  const RECT now = ScreenWindowRect(hwnd);
  if (screen == now) return;
  Window* w = Get(hwnd);
  POINT origin{screen.left, screen.top};
  if (w && w->parent) ScreenToClient(w->parent, &origin);
  UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
  if (screen.Width() == now.Width() && screen.Height() == now.Height()) flags |= SWP_NOSIZE;
  if (screen.left == now.left && screen.top == now.top) flags |= SWP_NOMOVE;
  SetWindowPos(hwnd, nullptr, origin.x, origin.y, screen.Width(), screen.Height(), flags);
}

// Proposes the rectangle for the pointer where it is now and places the window where the
// handler leaves it. False when the window is gone.
bool Follow(Loop& l) {
  RECT r = Proposed(l);
  if (r == l.proposed) return true;
  l.proposed = r;
  Send(l.hwnd, l.move ? WM_MOVING : WM_SIZING, l.move ? 0 : l.edge, reinterpret_cast<LPARAM>(&r));
  if (!Get(l.hwnd)) return false;
  Place(l.hwnd, r);
  return Get(l.hwnd) != nullptr;
}

void ShowEdgeCursor(const Loop& l) {
  if (!l.move && l.edge) SetBackendCursorForHit(l.hwnd, HTLEFT + LRESULT(l.edge) - 1);
}

bool IsMouseMessage(UINT msg) {
  return (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST) || (msg >= WM_NCMOUSEMOVE && msg <= WM_NCMBUTTONDBLCLK);
}

bool IsKeyMessage(UINT msg) { return msg >= WM_KEYFIRST && msg <= WM_KEYLAST; }

enum class Outcome { kGoOn, kAccept, kCancel, kGone };

Outcome OnMouse(Loop& l, const MSG& msg) {
  const POINT p = msg.pt;
  const bool edge_known = l.move || l.edge;
  if (edge_known) {
    l.cursor.x += Travel(p.x, l.last_mouse.x);
    l.cursor.y += Travel(p.y, l.last_mouse.y);
  }
  l.last_mouse = p;
  switch (msg.message) {
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
      return Follow(l) ? Outcome::kGoOn : Outcome::kGone;
    case WM_LBUTTONUP:
    case WM_NCLBUTTONUP:
      if (!l.by_mouse) return Outcome::kGoOn;
      return Follow(l) ? Outcome::kAccept : Outcome::kGone;
    case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK: case WM_RBUTTONDOWN: case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN: case WM_MBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN: case WM_NCLBUTTONDBLCLK: case WM_NCRBUTTONDOWN: case WM_NCRBUTTONDBLCLK:
    case WM_NCMBUTTONDOWN: case WM_NCMBUTTONDBLCLK:
      // A click ends a loop the keyboard started, where the window is.
      return l.by_mouse ? Outcome::kGoOn : Outcome::kAccept;
    default:
      return Outcome::kGoOn;
  }
}

Outcome OnKey(Loop& l, const MSG& msg) {
  if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return Outcome::kGoOn;
  const UINT vk = UINT(msg.wParam & 0xFF);
  if (vk == VK_RETURN) return Outcome::kAccept;
  if (vk == VK_ESCAPE) return Outcome::kCancel;
  POINT step{};
  switch (vk) {
    case VK_LEFT: step.x = -1; break;
    case VK_RIGHT: step.x = 1; break;
    case VK_UP: step.y = -1; break;
    case VK_DOWN: step.y = 1; break;
    default: return Outcome::kGoOn;
  }
  if (!l.move && !l.edge) {
    // A size started from the keyboard: the first arrow picks the edge, the next ones move it.
    l.edge = step.x < 0 ? WMSZ_LEFT : step.x > 0 ? WMSZ_RIGHT : step.y < 0 ? WMSZ_TOP : WMSZ_BOTTOM;
    l.start = l.cursor;
    ShowEdgeCursor(l);
    return Outcome::kGoOn;
  }
  const int size = AsyncKeyDown(VK_CONTROL) ? 1 : kKeyStep;
  l.cursor.x = std::clamp<LONG>(l.cursor.x + step.x * size, l.start.x - kMostTravel, l.start.x + kMostTravel);
  l.cursor.y = std::clamp<LONG>(l.cursor.y + step.y * size, l.start.y - kMostTravel, l.start.y + kMostTravel);
  return Follow(l) ? Outcome::kGoOn : Outcome::kGone;
}

}  // namespace

void RunSizeMoveLoop(HWND hwnd, WPARAM command) {
  State& s = S();
  Window* w = Get(hwnd);
  // Win32 neither moves nor sizes a minimised or maximised window this way.
  if (!w || !s.display || w->message_only || (w->style & (WS_MINIMIZE | WS_MAXIMIZE))) return;
  Loop l;
  l.hwnd = hwnd;
  l.move = (command & 0xFFF0) == SC_MOVE;
  const WPARAM low = command & 0x000F;
  if (!l.move) {
    if (!(w->style & WS_THICKFRAME)) return;
    l.edge = low <= WMSZ_BOTTOMRIGHT ? low : 0;
  }
  l.by_mouse = l.move ? low != 0 : l.edge != 0;
  // A drag asked for by a press that is over already has nothing to follow.
  if (l.by_mouse && !AsyncKeyDown(VK_LBUTTON)) return;

  l.original = l.proposed = ScreenWindowRect(hwnd);
  l.start = l.cursor = l.last_mouse = s.pointer;
  if (!l.move) {
    const MINMAXINFO mmi = QueryMinMaxInfo(hwnd);
    if (!Get(hwnd)) return;
    l.min_track = POINT{std::clamp<LONG>(mmi.ptMinTrackSize.x, 0, kMostTravel),
                        std::clamp<LONG>(mmi.ptMinTrackSize.y, 0, kMostTravel)};
    l.max_track = POINT{std::clamp<LONG>(mmi.ptMaxTrackSize.x, l.min_track.x, kMostTravel),
                        std::clamp<LONG>(mmi.ptMaxTrackSize.y, l.min_track.y, kMostTravel)};
  }

  Send(hwnd, WM_ENTERSIZEMOVE, 0, 0);
  if (!(w = Get(hwnd))) return;
  if (l.move && l.by_mouse && !w->parent && w->backend && s.display->BeginMove(w->backend, s.pointer)) {
    // The window manager runs the move; where it puts the window comes back as its reports.
    // It also takes the release of the button, which we never see: the button counts as up
    // from here, or every later pointer move would report a drag.
    ButtonDelivered(VK_LBUTTON, false);
    Send(hwnd, WM_EXITSIZEMOVE, 0, 0);
    return;
  }
  SetCapture(hwnd);
  ShowEdgeCursor(l);
  // On a virtual screen nobody acts while the loop waits: once what was injected is read, the
  // loop ends as if the capture had gone, instead of waiting for ever.
  const bool nobody_acts_meanwhile = s.display->clock().IsVirtual();
  Outcome outcome = Outcome::kGoOn;
  while (outcome == Outcome::kGoOn) {
    if (!Get(hwnd)) return;
    if (GetCapture() != hwnd) break;
    MSG msg;
    if (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (nobody_acts_meanwhile || !WaitMessage()) break;
      continue;
    }
    if (msg.message == WM_QUIT) {
      PostQuitMessage(int(msg.wParam));  // for the program's own loop
      break;
    }
    if (IsMouseMessage(msg.message)) {
      outcome = OnMouse(l, msg);
    } else if (IsKeyMessage(msg.message)) {
      outcome = OnKey(l, msg);
    } else {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }
  if (outcome == Outcome::kGone || !Get(hwnd)) return;
  if (outcome == Outcome::kCancel) Place(hwnd, l.original);
  if (GetCapture() == hwnd) ReleaseCapture();
  if (Get(hwnd)) Send(hwnd, WM_EXITSIZEMOVE, 0, 0);
}

}  // namespace user::internal
