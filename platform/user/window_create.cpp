// CreateWindowEx and DestroyWindow with the Win32 message sequence.
#include <algorithm>
#include <utility>

#include "platform/user/caret.h"
#include "platform/user/input.h"
#include "platform/user/internal.h"
#include "platform/user/menu.h"
#include "platform/user/message.h"
#include "platform/user/paint.h"
#include "platform/user/scroll.h"
#include "platform/user/window.h"
#include "platform/user/window_state.h"

namespace user::internal {

std::shared_ptr<const WindowClass> FindClass(const char* name);

// Derives the display window from the styles. A window counts as a popup when it has
// WS_EX_NOACTIVATE, or when it is a WS_POPUP tool window that lacks any bit of WS_CAPTION. It
// shows in the task bar when it has WS_EX_APPWINDOW, or when it is unowned and not a tool window;
// an owned plain window stays out.
display::WindowSpec BackendSpec(const Window& w) {
  display::WindowSpec spec;
  const bool tool_popup = (w.style & WS_POPUP) && (w.ex_style & WS_EX_TOOLWINDOW) && (w.style & WS_CAPTION) != WS_CAPTION;
  spec.kind = (w.ex_style & WS_EX_NOACTIVATE) || tool_popup ? display::WindowKind::kPopup : display::WindowKind::kManaged;
  spec.bounds = w.rect;
  spec.title = w.text;
  spec.in_taskbar = (w.ex_style & WS_EX_APPWINDOW) || (!w.owner && !(w.ex_style & WS_EX_TOOLWINDOW));
  spec.fixed_size = !(w.style & WS_THICKFRAME);
  spec.no_activate = (w.ex_style & WS_EX_NOACTIVATE) != 0;
  spec.topmost = (w.ex_style & WS_EX_TOPMOST) != 0;
  // An owner handle that no longer resolves leaves spec.owner at its default.
  if (Window* owner = Get(w.owner)) spec.owner = owner->backend;
  return spec;
}

// Windows without a backend (children, message-only windows) return at once. The shape is always
// pushed, but the layered settings only while WS_EX_LAYERED is set. Per-pixel layering needs both
// a picture and the per-pixel flag; otherwise only the opacity applies.
void SyncBackendAttributes(Window& top) {
  State& s = S();
  if (!top.backend || !s.display) return;
  UpdateBackendShape(top);
  if (top.ex_style & WS_EX_LAYERED) {
    s.display->SetLayered(top.backend, top.layered_picture && top.layered_per_pixel);
    s.display->SetOpacity(top.backend, top.layered_alpha);
    s.display->SetInputTransparent(top.backend, (top.ex_style & WS_EX_TRANSPARENT) != 0);
  }
}

// Rebuilds the whole spec rather than patching single fields, so every style, owner or title
// change goes through one path.
void ReconfigureBackend(Window& top) {
  State& s = S();
  if (top.backend && s.display) s.display->Reconfigure(top.backend, BackendSpec(top));
}

namespace {

// Holds at most one pending hook; the next CreateWindowEx that passes its argument checks takes
// it.
user::CreationHook& CreationHookSlot() {
  static user::CreationHook hook;
  return hook;
}

// Sends WM_NCDESTROY to the subtree, children first, and frees every window.
void FinalDestroy(HWND hwnd) {
  // Runs after SendDestroyDown: WM_NCDESTROY goes bottom-up, whereas WM_DESTROY went top-down.
  // Queued posted and input messages for the handle are dropped, so nothing is later dispatched to
  // a freed window.
  Window* w = Get(hwnd);
  if (!w) return;
  // A copy, because a child's WM_NCDESTROY handler can change the parent's list.
  const std::vector<HWND> children = w->children;
  for (HWND c : children) FinalDestroy(c);
  Send(hwnd, WM_NCDESTROY, 0, 0);
  // The window procedure may have freed the window during WM_NCDESTROY, so the pointer is looked
  // up again.
  w = Get(hwnd);
  if (!w) return;
  CaretWindowGone(hwnd);
  State& s = S();
  RemoveTimersOf(hwnd);
  std::erase_if(s.posted, [hwnd](const MSG& m) { return m.hwnd == hwnd; });
  std::erase_if(s.input, [hwnd](const MSG& m) { return m.hwnd == hwnd; });
  UnlinkFromZOrder(hwnd);
  if (w->backend && s.display) s.display->DestroyWindow(w->backend);
  if (w->system_menu) DestroyMenu(w->system_menu);
  ReleaseWindowDCsOf(hwnd);
  // The handle is freed last, so every step above can still reach the window through it.
  FreeHandle(hwnd);
}

// The parent receives WM_DESTROY before its children. Each child is flagged as dying before its
// own message, so a DestroyWindow on it from inside the cascade returns FALSE.
void SendDestroyDown(HWND hwnd) {
  Send(hwnd, WM_DESTROY, 0, 0);
  Window* w = Get(hwnd);
  if (!w) return;
  const std::vector<HWND> children = w->children;
  for (HWND c : children) {
    if (Window* cw = Get(c)) cw->destroying = true;
    SendDestroyDown(c);
  }
}

// Flags the whole subtree; DestroyWindow and AbandonCreation both refuse a flagged window, which
// stops re-entry.
void MarkDestroying(HWND hwnd) {
  Window* w = Get(hwnd);
  if (!w) return;
  w->destroying = true;
  for (HWND c : w->children) MarkDestroying(c);
}

// Frees a window whose creation failed before WM_CREATE.
void AbandonCreation(HWND hwnd) {
  Window* w = Get(hwnd);
  if (!w || w->destroying) return;
  MarkDestroying(hwnd);
  State& s = S();
  // Capture and focus are dropped before the handle goes; the focus is cleared directly, without
  // WM_KILLFOCUS.
  if (s.capture && InSubtree(hwnd, s.capture)) ReleaseCapture();
  if (s.focus && InSubtree(hwnd, s.focus)) s.focus = nullptr;
  if (s.active == hwnd) WindowGone(hwnd);
  FinalDestroy(hwnd);
}


}  // namespace
}  // namespace user::internal

using namespace user::internal;

namespace user {

// Returns the hook that was pending, so a caller can restore it.
CreationHook SetNextCreationHook(CreationHook hook) { return std::exchange(CreationHookSlot(), std::move(hook)); }

}  // namespace user

// Sends, in order, WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE and WM_PARENTNOTIFY, then shows the
// window. Any handler can destroy it, so every step re-checks the handle and returns null if it is
// gone. Null is also returned for an unknown class, no display, or a missing parent.
HWND CreateWindowEx(DWORD ex_style, const char* class_name, const char* window_name, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menu_or_id, HINSTANCE instance, void* param) {
  State& s = S();
  auto cls = FindClass(class_name);
  if (!cls || !s.display) return nullptr;
  const bool child = (style & WS_CHILD) != 0;
  // A message-only window: it receives messages and timers and is never on the screen.
  const bool message_only = !child && parent == HWND_MESSAGE;
  if (child && !Get(parent)) return nullptr;
  // A non-child with a parent takes it as owner, so that parent must exist.
  if (!child && parent && !message_only && !Get(parent)) return nullptr;

  auto w = std::make_unique<Window>();
  w->cls = cls;
  w->proc = cls->proc;
  // Stays hidden through creation; the requested WS_VISIBLE is honoured at the end through
  // ShowWindow, which sends WM_SHOWWINDOW.
  w->style = style & ~WS_VISIBLE;
  w->ex_style = ex_style;
  if (style & WS_HSCROLL) w->scroll[SB_HORZ] = NewScrollBar();
  if (style & WS_VSCROLL) w->scroll[SB_VERT] = NewScrollBar();
  w->text = window_name ? window_name : "";
  // Extra bytes are rounded up to 8-byte slots: a wnd_extra of 12 gives (12 + 7) / 8 = 2 slots.
  w->extra.assign(std::size_t(cls->wnd_extra + 7) / 8, 0);
  if (child) {
    w->parent = parent;
    w->id = LONG_PTR(reinterpret_cast<std::intptr_t>(menu_or_id));
  } else {
    w->owner = message_only ? nullptr : TopLevelOf(parent);
    w->message_only = message_only;
    w->style |= WS_CLIPSIBLINGS;
    if (!(style & WS_POPUP)) w->style |= WS_CAPTION;
  }
  // When x is CW_USEDEFAULT for a top-level window, y is ignored and both become 100; a default
  // width gives 640 by 480. A child with these values gets 0.
  if (!child && x == CW_USEDEFAULT) x = y = 100;
  if (!child && width == CW_USEDEFAULT) {
    width = 640;
    height = 480;
  }
  if (x == CW_USEDEFAULT) x = y = 0;
  if (width == CW_USEDEFAULT) width = height = 0;
  // A negative width or height becomes 0.
  width = std::clamp(width, 0, base::Surface32::kMaxSide);
  height = std::clamp(height, 0, base::Surface32::kMaxSide);
  w->rect = RECT{x, y, x + width, y + height};

  HWND hwnd = AllocateHandle(std::move(w));
  // The slot is emptied before the call, so the hook runs once, and a window the hook itself
  // creates does not receive it.
  if (user::CreationHook hook = std::exchange(CreationHookSlot(), nullptr)) hook(hwnd);
  // New children go under their siblings; new top-level windows go on top.
  LinkIntoZOrder(hwnd, child ? HWND_BOTTOM : HWND_TOP);
  Window* win = Get(hwnd);
  if (!child && !message_only) {
    win->backend = s.display->CreateWindow(BackendSpec(*win));
    ResizeSurface(*win);
    SyncBackendStacking();
  }

  CREATESTRUCT cs;
  cs.lpCreateParams = param;
  cs.hInstance = instance;
  cs.hMenu = menu_or_id;
  cs.hwndParent = parent;
  cs.x = x;
  cs.y = y;
  cs.cx = width;
  cs.cy = height;
  cs.style = LONG(style);
  cs.lpszName = window_name;
  cs.lpszClass = class_name;
  cs.dwExStyle = ex_style;

  // Example: with a largest tracking size of 800 by 600, a 1000 by 400 window becomes 800 by 400.
  // No minimum is applied here.
  if (!child && !message_only && AsksSizeLimits(style)) {
    // A new window is held to the largest tracking size only; a smaller one stays small.
    const POINT most = ImposedMaxTrackSize(QueryMinMaxInfo(hwnd));
    if (Window* limited = Get(hwnd)) {
      const RECT r = limited->rect;
      const int cx = std::clamp<int>(r.Width(), 0, most.x);
      const int cy = std::clamp<int>(r.Height(), 0, most.y);
      if (cx != r.Width() || cy != r.Height()) {
        limited->rect = RECT{r.left, r.top, r.left + cx, r.top + cy};
        s.display->SetBounds(limited->backend, limited->rect);
        ResizeSurface(*limited);
      }
    }
  }
  if (!Get(hwnd)) return nullptr;
  // The same cs reaches WM_CREATE, so changes made by the WM_NCCREATE handler carry over.
  if (!Send(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
    // Refused before it existed: no WM_DESTROY, no parent notification, only WM_NCDESTROY.
    AbandonCreation(hwnd);
    return nullptr;
  }
  if (Window* ww = Get(hwnd)) ww->nc_created = true;
  else return nullptr;
  {
    Window* ww = Get(hwnd);
    // A provisional client rect is set first, so the window has one while the calculation is sent;
    // the computed result then replaces it.
    ww->client = ComputeClientRect(*ww, RECT{0, 0, ww->rect.Width(), ww->rect.Height()});
    const RECT c = CalcClientBySending(hwnd, Get(hwnd)->rect, true);
    if (Window* again = Get(hwnd)) again->client = c;
  }
  if (!Get(hwnd)) return nullptr;
  // Unlike a WM_NCCREATE refusal, a -1 here runs the full DestroyWindow, with parent notification
  // and WM_DESTROY.
  if (Send(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow(hwnd);
    return nullptr;
  }
  Window* ww = Get(hwnd);
  if (!ww) return nullptr;
  const RECT client = ww->client;
  Send(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width(), client.Height()));
  if ((ww = Get(hwnd)) == nullptr) return nullptr;
  // Reports the client origin: a window at (100,100) with a client offset of (8,30) gets
  // (108,130).
  Send(hwnd, WM_MOVE, 0, MAKELPARAM(ww->rect.left + ww->client.left, ww->rect.top + ww->client.top));
  if ((ww = Get(hwnd)) == nullptr) return nullptr;
  if (child && !(ex_style & WS_EX_NOPARENTNOTIFY))
    Send(parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_CREATE, int(ww->id)), reinterpret_cast<LPARAM>(hwnd));
  if (!Get(hwnd)) return nullptr;
  if ((style & WS_VISIBLE) && !message_only) {
    // WS_MAXIMIZE takes precedence when both state bits are given.
    if (style & WS_MAXIMIZE) ShowWindow(hwnd, SW_SHOWMAXIMIZED);
    else if (style & WS_MINIMIZE) ShowWindow(hwnd, SW_SHOWMINIMIZED);
    else ShowWindow(hwnd, SW_SHOW);
  }
  return Get(hwnd) ? hwnd : nullptr;
}

HWND CreateWindow(const char* class_name, const char* window_name, DWORD style, int x, int y, int width, int height,
                  HWND parent, HMENU menu_or_id, HINSTANCE instance, void* param) {
  return CreateWindowEx(0, class_name, window_name, style, x, y, width, height, parent, menu_or_id, instance, param);
}

// Returns FALSE only for an unknown or already dying window. It returns TRUE even when a handler
// destroys the window partway. The parent, id and ex_style are copied first because the window may
// be freed by any Send.
BOOL DestroyWindow(HWND hwnd) {
  Window* w = Get(hwnd);
  if (!w || w->destroying) return FALSE;
  State& s = S();
  w->destroying = true;
  const bool child = w->parent != nullptr;
  const HWND parent = w->parent;
  const LONG_PTR id = w->id;
  const DWORD ex_style = w->ex_style;

  // Windows' order: the parent is told, the window hidden (a child through ShowWindow, with
  // WM_SHOWWINDOW), the focus handed to the parent, and only then the destruction messages.
  if (child && !(ex_style & WS_EX_NOPARENTNOTIFY))
    Send(parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_DESTROY, int(id)), reinterpret_cast<LPARAM>(hwnd));
  if (!(w = Get(hwnd))) return TRUE;
  if (w->style & WS_VISIBLE) {
    // A top-level window is hidden without activation; the activation is handed on later through
    // WindowGone.
    if (child) ShowWindow(hwnd, SW_HIDE);
    else SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
  }
  if (!Get(hwnd)) return TRUE;
  // A focused child that was not visible keeps the focus through the hiding: it goes now.
  if (child && s.focus && InSubtree(hwnd, s.focus) && Get(parent) && !Get(parent)->destroying) {
    SetFocus(parent);
    if (!Get(hwnd)) return TRUE;
  }

  // Owned windows go first.
  if (!child) {
    // Collected first, because each DestroyWindow call changes top_levels.
    std::vector<HWND> owned;
    for (HWND t : s.top_levels)
      if (Window* o = Get(t); o && o->owner == hwnd) owned.push_back(t);
    for (HWND o : owned) DestroyWindow(o);
  }
  // Set only after the owned windows are gone. From here the subtree refuses DestroyWindow during
  // its WM_DESTROY handlers.
  MarkDestroying(hwnd);

  if (s.capture && InSubtree(hwnd, s.capture)) ReleaseCapture();
  if (s.focus && InSubtree(hwnd, s.focus)) {
    // The focus leaves the dying subtree without a WM_SETFOCUS anywhere inside it.
    const HWND old = s.focus;
    // Cleared before the message, so the WM_KILLFOCUS handler already sees no focused window.
    s.focus = nullptr;
    Send(old, WM_KILLFOCUS, 0, 0);
  }
  if (!child && s.active == hwnd) WindowGone(hwnd);

  SendDestroyDown(hwnd);
  FinalDestroy(hwnd);
  // Checks any freed handle, not only hwnd, since the whole subtree and the owned windows went
  // too.
  if (s.tracked.hwnd && !Get(s.tracked.hwnd)) s.tracked = {};
  if (s.pointer_window && !Get(s.pointer_window)) s.pointer_window = nullptr;
  return TRUE;
}

// Stays TRUE for a dying window until FinalDestroy frees its handle.
BOOL IsWindow(HWND hwnd) { return Get(hwnd) != nullptr; }
