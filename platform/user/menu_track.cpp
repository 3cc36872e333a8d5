// Tracking a pop-up menu: opening and closing its pop-ups, the selection and its
// notifications, and the modal loop of TrackPopupMenu.
#include <algorithm>

#include "platform/user/input.h"
#include "platform/user/internal.h"
#include "platform/user/menu_tracker.h"
#include "platform/user/metrics.h"
#include "platform/user/paint.h"
#include "platform/user/window.h"
#include "platform/user/session.h"

namespace user::menus {
namespace {

// One tracker per session: TrackPopupMenuEx refuses to start while this is set, so menus never
// nest.
Tracker*& Current() { return user::SessionRecord<Tracker*>(); }

// Makes a tracker the current one for the length of a scope.
class CurrentScope {
 public:
  // In TrackPopupMenuEx the scope is destroyed before the tracker, so the pointer is cleared
  // before ~Tracker destroys the pop-ups and ViewOfPopup finds nothing meanwhile.
  explicit CurrentScope(Tracker* t) { Current() = t; }
  ~CurrentScope() { Current() = nullptr; }
  CurrentScope(const CurrentScope&) = delete;
  CurrentScope& operator=(const CurrentScope&) = delete;
};

RECT ScreenRect() { return RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }

// Layout rectangles are in window coordinates, so the window's screen origin is added; the caller
// keeps the index in range.
RECT ScreenItemRect(const Level& level, int index) {
  RECT window{};
  GetWindowRect(level.window, &window);
  RECT r = level.layout.items[std::size_t(index)];
  OffsetRect(&r, window.left, window.top);
  return r;
}

// Out-of-range indexes, -1 among them, are ignored, so Select can pass the old selection when
// there was none.
void InvalidateItem(const Level& level, int index) {
  if (index < 0 || std::size_t(index) >= level.layout.items.size()) return;
  InvalidateRect(level.window, &level.layout.items[std::size_t(index)], FALSE);
}

struct Prepared {
  bool ok = false;
  PopupLayout layout;
};

// WM_INITMENUPOPUP, then the size of the pop-up as the owner left the menu.
Prepared PreparePopup(Tracker& t, HMENU menu, int index_in_parent) {
  // NotifyOwner returns false once tracking has ended or the owner is gone; the high word is 1 for
  // a system menu.
  if (!NotifyOwner(t, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu),
                   MAKELPARAM(std::max(index_in_parent, 0), t.system ? 1 : 0)))
    return {};
  // Looked up only after the send, which may have changed or destroyed the menu.
  const MenuRecord* record = FindMenu(menu);
  if (!record || record->items.empty()) return {};
  return Prepared{true, LayoutPopup(*record, t.fonts)};
}

// Makes and shows the window of a prepared pop-up as the new deepest level.
bool ShowPopup(Tracker& t, HMENU menu, PopupLayout layout, const RECT& where) {
  if (!RegisterPopupClass()) return false;
  const HWND owner_top = GetAncestor(t.owner, GA_ROOT);
  const HWND window = CreateWindowEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, kPopupMenuClass, "",
                                     WS_POPUP, where.left, where.top, where.Width(), where.Height(), owner_top,
                                     nullptr, nullptr, nullptr);
  if (!window) return false;
  Level level;
  level.menu = menu;
  level.window = window;
  level.layout = std::move(layout);
  // The level is pushed before the window is shown, so messages the window gets from then on can
  // find it through ViewOfPopup.
  t.levels.push_back(std::move(level));
  SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
  // Only the root pop-up takes capture; Runnable ends the loop once it loses it.
  if (t.levels.size() == 1 && IsWindow(window)) SetCapture(window);
  return IsWindow(window) != FALSE;
}

void ClosePopup(Tracker& t) {
  if (t.levels.empty()) return;
  // The level leaves the vector before any window call or message, so code run meanwhile sees it
  // closed; a delay pending for it is stopped.
  const Level level = std::move(t.levels.back());
  t.levels.pop_back();
  if (t.pending_level >= int(t.levels.size())) StopShowDelay(t);
  if (t.levels.empty() && GetCapture() == level.window) ReleaseCapture();
  if (IsWindow(level.window)) DestroyWindow(level.window);
  NotifyOwner(t, WM_UNINITMENUPOPUP, reinterpret_cast<WPARAM>(level.menu), MAKELPARAM(0, t.system ? MF_SYSMENU : 0));
}

// The loop ends when a choice or EndMenu set done, every pop-up closed, the owner or root pop-up
// was destroyed, or capture went elsewhere.
bool Runnable(const Tracker& t) {
  return !t.done && !t.levels.empty() && IsWindow(t.owner) && IsWindow(t.levels.front().window) &&
         GetCapture() == t.levels.front().window;
}

// The loop: input is the menu's, everything else is dispatched as usual. Returns false when
// WM_QUIT came (reposted here once the menu has closed).
void RunLoop(Tracker& t, bool* quit, int* quit_code) {
  while (Runnable(t)) {
    MSG msg;
    if (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      // The queue is empty: WM_ENTERIDLE lets the owner work or end the menu, which is checked
      // again before waiting.
      if (!NotifyOwner(t, WM_ENTERIDLE, MSGF_MENU, reinterpret_cast<LPARAM>(t.levels.front().window))) break;
      if (!Runnable(t)) break;
      // Nothing can ever arrive (a headless screen with nothing injected): dismissed.
      if (!WaitMessage()) break;
      continue;
    }
    switch (msg.message) {
      // Taken out of the queue so the loop can stop; TrackPopupMenuEx posts it again after
      // closing.
      case WM_QUIT:
        *quit = true;
        *quit_code = int(msg.wParam);
        return;
      case WM_KEYDOWN:
      case WM_SYSKEYDOWN:
        HandleKey(t, msg);
        break;
      case WM_KEYUP:
      case WM_SYSKEYUP:
        break;
      case WM_CHAR:
      case WM_SYSCHAR:
        HandleChar(t, msg);
        break;
      default:
        // Pointer input goes to the tracker; everything else, painting and timers among it, is
        // dispatched.
        if (IsPointerMessage(msg.message)) HandlePointer(t, msg);
        else DispatchMessage(&msg);
        break;
    }
  }
}

}  // namespace

// Teardown of levels still open, deepest first, releasing capture from whichever pop-up holds it;
// no notifications are sent here.
Tracker::~Tracker() {
  if (!levels.empty() && IsWindow(levels.front().window)) KillTimer(levels.front().window, kShowTimer);
  done = true;
  for (auto it = levels.rbegin(); it != levels.rend(); ++it) {
    if (GetCapture() == it->window) ReleaseCapture();
    if (IsWindow(it->window)) DestroyWindow(it->window);
  }
}

Tracker* CurrentTracker() { return Current(); }

// Under TPM_NONOTIFY nothing is sent, but the result still says whether tracking may go on: an
// owner that calls EndMenu or destroys itself while handling the message makes it false.
bool NotifyOwner(Tracker& t, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (!(t.flags & TPM_NONOTIFY) && IsWindow(t.owner)) SendMessage(t.owner, msg, wparam, lparam);
  return !t.done && IsWindow(t.owner);
}

// A fresh lookup each time: nullptr past the deepest level or for a destroyed menu.
MenuRecord* LevelMenu(const Tracker& t, std::size_t level) {
  return level < t.levels.size() ? FindMenu(t.levels[level].menu) : nullptr;
}

// Steps with wrap-around, trying each index once: from -1 it starts at the first (step 1) or last
// item; with n 5, from 4 and step 1 gives 0, from 0 and step -1 gives ((-1 % 5) + 5) % 5 = 4; -1
// when nothing is selectable.
int NextSelectable(const MenuRecord& menu, int from, int step) {
  const int n = int(menu.items.size());
  if (n == 0) return -1;
  int i = from;
  for (int k = 0; k < n; ++k) {
    i = i < 0 ? (step > 0 ? 0 : n - 1) : ((i + step) % n + n) % n;
    if (IsSelectable(menu.items[std::size_t(i)])) return i;
  }
  return -1;
}

int FirstSelectable(const MenuRecord& menu) { return NextSelectable(menu, -1, 1); }
int LastSelectable(const MenuRecord& menu) { return NextSelectable(menu, -1, -1); }

// Invalidates the old and new items; -1 only clears the selection, with no WM_MENUSELECT, and
// choosing the selected index again does nothing.
void Select(Tracker& t, std::size_t level, int index, bool by_mouse) {
  if (level >= t.levels.size()) return;
  Level& l = t.levels[level];
  const MenuRecord* record = FindMenu(l.menu);
  if (!record || index >= int(record->items.size()) || index >= int(l.layout.items.size())) return;
  if (l.selected == index) return;
  InvalidateItem(l, l.selected);
  l.selected = index;
  InvalidateItem(l, index);
  if (index < 0) return;
  const MenuItem& item = record->items[std::size_t(index)];
  UINT flags = MF_HILITE | (item.state & (MF_GRAYED | MF_DISABLED | MF_CHECKED));
  if (item.submenu) flags |= MF_POPUP;
  if (by_mouse) flags |= MF_MOUSESELECT;
  if (t.system) flags |= MF_SYSMENU;
  // Items that open a submenu are reported by position, other items by command id.
  const int id = item.submenu ? index : int(item.id);
  NotifyOwner(t, WM_MENUSELECT, MAKEWPARAM(id, int(flags)), reinterpret_cast<LPARAM>(l.menu));
}

void CloseLevelsAbove(Tracker& t, std::size_t level) {
  while (t.levels.size() > level + 1) ClosePopup(t);
}

void OpenSubmenu(Tracker& t, std::size_t level, bool select_first) {
  const MenuRecord* record = LevelMenu(t, level);
  if (!record) return;
  const int index = t.levels[level].selected;
  if (index < 0 || std::size_t(index) >= record->items.size()) return;
  const MenuItem& item = record->items[std::size_t(index)];
  const HMENU submenu = item.submenu;
  if (!submenu || !IsSelectable(item)) return;
  StopShowDelay(t);
  // The submenu is already open: at most its first item gets selected, nothing is reopened.
  if (t.levels.size() > level + 1 && t.levels[level + 1].menu == submenu) {
    if (select_first && t.levels[level + 1].selected < 0)
      if (const MenuRecord* sub = LevelMenu(t, level + 1)) Select(t, level + 1, FirstSelectable(*sub), false);
    return;
  }
  CloseLevelsAbove(t, level);
  // Closing sent WM_UNINITMENUPOPUP, so the owner may have ended tracking or closed this level
  // too; kMaxLevels bounds the depth.
  if (t.done || t.levels.size() != level + 1 || t.levels.size() >= kMaxLevels) return;
  Prepared prepared = PreparePopup(t, submenu, index);
  // The owner may have changed anything: the level must still show the same item.
  if (!prepared.ok || t.levels.size() != level + 1 || t.levels[level].selected != index) return;
  RECT parent{};
  GetWindowRect(t.levels[level].window, &parent);
  const RECT where =
      PlaceSubmenu(parent, ScreenItemRect(t.levels[level], index), prepared.layout.size, ScreenRect());
  if (!ShowPopup(t, submenu, std::move(prepared.layout), where)) return;
  // Opening from the keyboard selects the first selectable item; the timer and the mouse leave the
  // submenu unselected.
  if (select_first)
    if (const MenuRecord* sub = LevelMenu(t, level + 1)) Select(t, level + 1, FirstSelectable(*sub), false);
}

void ExecuteSelected(Tracker& t, std::size_t level, bool by_mouse) {
  const MenuRecord* record = LevelMenu(t, level);
  if (!record) return;
  const int index = t.levels[level].selected;
  if (index < 0 || std::size_t(index) >= record->items.size()) return;
  const MenuItem& item = record->items[std::size_t(index)];
  if (!IsSelectable(item)) return;
  if (item.submenu) {
    OpenSubmenu(t, level, !by_mouse);
    return;
  }
  // A command item ends tracking; the loop stops at its next Runnable check.
  t.chosen = true;
  t.command = item.id;
  t.by_mouse = by_mouse;
  t.done = true;
}

void StartShowDelay(Tracker& t, std::size_t level, int index) {
  // The same level and item again do not restart the delay, so pointer motion within an item does
  // not postpone its submenu; a new item restarts the single timer on the root pop-up.
  if (t.pending_level == int(level) && t.pending_index == index) return;
  t.pending_level = int(level);
  t.pending_index = index;
  SetTimer(t.levels.front().window, kShowTimer, kMenuShowDelayMs, nullptr);
}

void StopShowDelay(Tracker& t) {
  if (t.pending_level < 0) return;
  t.pending_level = t.pending_index = -1;
  if (!t.levels.empty()) KillTimer(t.levels.front().window, kShowTimer);
}

// The pointers stay valid only until the tracker's levels or the menu change; false when the
// window shows no level or its menu is gone.
bool ViewOfPopup(HWND popup, PopupView* view) {
  const Tracker* t = Current();
  if (!t || !view) return false;
  for (const Level& level : t->levels) {
    if (level.window != popup) continue;
    view->menu = FindMenu(level.menu);
    view->layout = &level.layout;
    view->fonts = &t->fonts;
    view->selected = level.selected;
    return view->menu != nullptr;
  }
  return false;
}

void PopupTimer(HWND popup, UINT_PTR id) {
  KillTimer(popup, id);
  Tracker* t = Current();
  if (!t || id != kShowTimer || t->done || t->levels.empty() || t->levels.front().window != popup) return;
  const int level = t->pending_level, index = t->pending_index;
  t->pending_level = t->pending_index = -1;
  // The submenu opens only if the level still selects the item the delay began for.
  if (level < 0 || std::size_t(level) >= t->levels.size() || t->levels[std::size_t(level)].selected != index) return;
  OpenSubmenu(*t, std::size_t(level), false);
}

// Only the root pop-up holds capture, so only its loss ends tracking.
void PopupLostCapture(HWND popup) {
  Tracker* t = Current();
  if (t && !t->levels.empty() && t->levels.front().window == popup) t->done = true;
}

}  // namespace user::menus

using namespace user::menus;

BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, const TPMPARAMS* params) {
  const MenuRecord* record = FindMenu(menu);
  // Fails at once while another menu is tracked, for a dead or empty menu, or without a live
  // owner.
  if (CurrentTracker() || !record || record->items.empty() || !IsWindow(owner) || !RegisterPopupClass()) return FALSE;
  Tracker t;
  CurrentScope scope(&t);
  t.owner = owner;
  t.flags = flags;
  t.system = record->system;
  GetCursorPos(&t.start);

  // WM_INITMENU is sent only if the owner survived WM_ENTERMENULOOP.
  if (NotifyOwner(t, WM_ENTERMENULOOP, TRUE, 0) && NotifyOwner(t, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0)) {
    Prepared prepared = PreparePopup(t, menu, 0);
    if (prepared.ok) {
      const RECT where = PlaceRootPopup(POINT{x, y}, prepared.layout.size, flags,
                                        params ? &params->rcExclude : nullptr, ScreenRect());
      // When the pop-up cannot be shown no level exists, RunLoop returns at once and the closing
      // below still runs.
      ShowPopup(t, menu, std::move(prepared.layout), where);
    }
  }
  bool quit = false;
  int quit_code = 0;
  RunLoop(t, &quit, &quit_code);

  // Closing: the pop-ups, the deepest first, then the end of the menu loop; the choice last.
  t.done = true;
  StopShowDelay(t);
  while (!t.levels.empty()) ClosePopup(t);
  if (!(flags & TPM_NONOTIFY) && IsWindow(owner)) {
    // Low word 0, high word 0xFFFF and no menu: the notification that the menu has closed.
    SendMessage(owner, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    if (IsWindow(owner)) SendMessage(owner, WM_EXITMENULOOP, TRUE, 0);
  }
  // The quit message taken by the loop is posted again for the caller's loop.
  if (quit) PostQuitMessage(quit_code);
  // With TPM_RETURNCMD the command id is returned, 0 when nothing was chosen, and nothing is
  // posted.
  if (flags & TPM_RETURNCMD) return t.chosen ? BOOL(t.command) : 0;
  if (t.chosen && IsWindow(owner)) {
    // A system command carries the screen point of a mouse choice and 0 for a keyboard choice;
    // WM_COMMAND gets neither.
    const LPARAM where = t.by_mouse ? MAKELPARAM(t.chosen_at.x, t.chosen_at.y) : 0;
    if (t.system) PostMessage(owner, WM_SYSCOMMAND, t.command, where);
    else PostMessage(owner, WM_COMMAND, MAKEWPARAM(int(t.command), 0), 0);
  }
  return TRUE;
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
  return TrackPopupMenuEx(menu, flags, x, y, owner, nullptr);
}

BOOL EndMenu() {
  Tracker* t = CurrentTracker();
  if (!t) return FALSE;
  // Only marks the tracker done; the loop stops at its next check and TrackPopupMenuEx closes the
  // pop-ups.
  t->done = true;
  return TRUE;
}

// Works only while a menu is tracked: item is a zero-based position in the first level that shows
// the menu, and the window argument is ignored.
BOOL GetMenuItemRect(HWND, HMENU menu, UINT item, RECT* rect) {
  const Tracker* t = CurrentTracker();
  if (!t || !rect) return FALSE;
  for (const Level& level : t->levels) {
    if (level.menu != menu) continue;
    if (item >= level.layout.items.size() || !IsWindow(level.window)) return FALSE;
    RECT window{};
    GetWindowRect(level.window, &window);
    *rect = level.layout.items[item];
    OffsetRect(rect, window.left, window.top);
    return TRUE;
  }
  return FALSE;
}
