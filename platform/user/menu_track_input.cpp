// Keys, typed letters and the pointer while a menu is tracked.
#include <vector>

#include "platform/base/case_fold.h"
#include "platform/user/input.h"
#include "platform/user/internal.h"
#include "platform/user/menu_tracker.h"
#include "platform/user/window.h"

namespace user::menus {
namespace {

// Where the pointer is: a level and an item position (-1: on the pop-up but on no item);
// level -1 when it is outside every pop-up. Deeper pop-ups lie above the others.
struct Hit {
  int level = -1;
  int index = -1;
};

Hit HitAt(const Tracker& t, POINT p) {
  for (int level = int(t.levels.size()) - 1; level >= 0; --level) {
    const Level& l = t.levels[std::size_t(level)];
    RECT window{};
    if (!GetWindowRect(l.window, &window) || !internal::InRect(window, p)) continue;
    const POINT local{p.x - window.left, p.y - window.top};
    for (std::size_t i = 0; i < l.layout.items.size(); ++i)
      if (internal::InRect(l.layout.items[i], local)) return Hit{level, int(i)};
    return Hit{level, -1};
  }
  return Hit{};
}

const MenuItem* ItemAt(const Tracker& t, Hit h) {
  if (h.level < 0 || h.index < 0) return nullptr;
  const MenuRecord* record = LevelMenu(t, std::size_t(h.level));
  if (!record || std::size_t(h.index) >= record->items.size()) return nullptr;
  return &record->items[std::size_t(h.index)];
}

// The level's item opened the pop-up beyond it.
bool OpenedFrom(const Tracker& t, Hit h) {
  return std::size_t(h.level) + 1 < t.levels.size() && t.levels[std::size_t(h.level)].selected == h.index;
}

// The pointer rests on a selectable item: it becomes the selection of its level, pop-ups
// beyond it close unless it opened them, and a submenu item starts the show delay.
void PointAt(Tracker& t, Hit h, bool open_now) {
  const MenuItem* item = ItemAt(t, h);
  if (!item) return;
  const HMENU submenu = item->submenu;
  const std::size_t level = std::size_t(h.level);
  if (!OpenedFrom(t, h)) {
    CloseLevelsAbove(t, level);
    if (t.done || t.levels.size() != level + 1) return;
  }
  Select(t, level, h.index, true);
  if (t.done || level >= t.levels.size() || t.levels[level].selected != h.index) return;
  if (!submenu || t.levels.size() > level + 1) {
    StopShowDelay(t);
    return;
  }
  if (open_now) OpenSubmenu(t, level, false);
  else StartShowDelay(t, level, h.index);
}

bool ButtonChooses(const Tracker& t, UINT msg) {
  switch (msg) {
    case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_LBUTTONDBLCLK: return true;
    case WM_RBUTTONDOWN: case WM_RBUTTONUP: case WM_RBUTTONDBLCLK: return (t.flags & TPM_RIGHTBUTTON) != 0;
    default: return false;
  }
}

void PointerMove(Tracker& t, POINT p) {
  if (p.x != t.start.x || p.y != t.start.y) t.armed = true;
  const Hit h = HitAt(t, p);
  const MenuItem* item = ItemAt(t, h);
  if (item && IsSelectable(*item)) {
    PointAt(t, h, false);
    return;
  }
  StopShowDelay(t);
  // Off the items: the deepest pop-up loses its highlight; one that opened a submenu keeps it.
  const std::size_t level = h.level < 0 ? t.levels.size() - 1 : std::size_t(h.level);
  if (level + 1 == t.levels.size()) Select(t, level, -1, true);
}

void ButtonDown(Tracker& t, const MSG& msg) {
  t.armed = true;
  const Hit h = HitAt(t, msg.pt);
  if (h.level < 0) {
    t.done = true;  // a press outside dismisses the menu and goes no further
    return;
  }
  if (!ButtonChooses(t, msg.message)) return;
  const MenuItem* item = ItemAt(t, h);
  if (item && IsSelectable(*item)) PointAt(t, h, true);
}

void ButtonUp(Tracker& t, const MSG& msg) {
  if (!ButtonChooses(t, msg.message) || !t.armed) return;
  const Hit h = HitAt(t, msg.pt);
  const MenuItem* item = ItemAt(t, h);
  if (!item || !IsSelectable(*item) || item->submenu) return;
  PointAt(t, h, false);
  if (t.done || std::size_t(h.level) >= t.levels.size() || t.levels[std::size_t(h.level)].selected != h.index) return;
  t.chosen_at = msg.pt;
  ExecuteSelected(t, std::size_t(h.level), true);
}

// The deepest level moves its selection; it is the one keys act on.
void Move(Tracker& t, int step, bool to_end) {
  const std::size_t level = t.levels.size() - 1;
  const MenuRecord* record = LevelMenu(t, level);
  if (!record) return;
  int index = -1;
  if (to_end) index = step > 0 ? LastSelectable(*record) : FirstSelectable(*record);
  else index = NextSelectable(*record, t.levels[level].selected, step);
  if (index >= 0) Select(t, level, index, false);
}

void Mnemonic(Tracker& t, char32_t typed) {
  const std::size_t level = t.levels.size() - 1;
  const MenuRecord* record = LevelMenu(t, level);
  if (!record) return;
  const char32_t key = base::FoldCase(typed);
  std::vector<int> matches;
  for (std::size_t i = 0; i < record->items.size(); ++i)
    if (IsSelectable(record->items[i]) && MnemonicOf(record->items[i].text) == key) matches.push_back(int(i));
  if (matches.size() == 1) {
    Select(t, level, matches.front(), false);
    if (!t.done && level < t.levels.size()) ExecuteSelected(t, level, false);
    return;
  }
  if (matches.size() > 1) {
    // Several share the letter: each press moves to the next of them.
    const int current = t.levels[level].selected;
    int next = matches.front();
    for (int m : matches)
      if (m > current) {
        next = m;
        break;
      }
    Select(t, level, next, false);
    return;
  }
  if (t.flags & TPM_NONOTIFY) return;
  const HMENU menu = t.levels[level].menu;
  const UINT kind = MF_POPUP | (t.system ? MF_SYSMENU : 0);
  const LRESULT answer = SendMessage(t.owner, WM_MENUCHAR, MAKEWPARAM(int(typed & 0xFFFF), int(kind)),
                                     reinterpret_cast<LPARAM>(menu));
  if (t.done || level >= t.levels.size() || t.levels[level].menu != menu) return;
  const int position = LOWORD(std::uintptr_t(answer));
  switch (HIWORD(std::uintptr_t(answer))) {
    case MNC_CLOSE: t.done = true; break;
    case MNC_EXECUTE:
      Select(t, level, position, false);
      if (!t.done && level < t.levels.size() && t.levels[level].selected == position) ExecuteSelected(t, level, false);
      break;
    case MNC_SELECT: Select(t, level, position, false); break;
    default: break;
  }
}

}  // namespace

bool IsPointerMessage(UINT msg) {
  return (msg >= WM_MOUSEMOVE && msg <= WM_MBUTTONDBLCLK) || (msg >= WM_NCMOUSEMOVE && msg <= WM_NCMBUTTONDBLCLK);
}

void HandlePointer(Tracker& t, const MSG& msg) {
  if (t.levels.empty()) return;
  switch (msg.message) {
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
      PointerMove(t, msg.pt);
      break;
    case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK: case WM_RBUTTONDOWN: case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN: case WM_MBUTTONDBLCLK:
      ButtonDown(t, msg);
      break;
    case WM_NCLBUTTONDOWN: case WM_NCLBUTTONDBLCLK: case WM_NCRBUTTONDOWN: case WM_NCRBUTTONDBLCLK:
    case WM_NCMBUTTONDOWN: case WM_NCMBUTTONDBLCLK: {
      MSG client = msg;
      client.message = msg.message + (WM_MOUSEMOVE - WM_NCMOUSEMOVE);
      ButtonDown(t, client);
      break;
    }
    case WM_LBUTTONUP: case WM_RBUTTONUP:
      ButtonUp(t, msg);
      break;
    case WM_NCLBUTTONUP: case WM_NCRBUTTONUP: {
      MSG client = msg;
      client.message = msg.message + (WM_MOUSEMOVE - WM_NCMOUSEMOVE);
      ButtonUp(t, client);
      break;
    }
    default:
      break;
  }
}

void HandleKey(Tracker& t, const MSG& msg) {
  if (t.levels.empty()) return;
  StopShowDelay(t);
  const std::size_t deepest = t.levels.size() - 1;
  switch (msg.wParam & 0xFF) {
    case VK_DOWN: Move(t, 1, false); break;
    case VK_UP: Move(t, -1, false); break;
    case VK_HOME: Move(t, -1, true); break;
    case VK_END: Move(t, 1, true); break;
    case VK_RIGHT: OpenSubmenu(t, deepest, true); break;
    case VK_LEFT:
      if (deepest > 0) CloseLevelsAbove(t, deepest - 1);
      break;
    case VK_ESCAPE:
      if (deepest > 0) CloseLevelsAbove(t, deepest - 1);
      else t.done = true;
      break;
    case VK_RETURN:
    case VK_SPACE:
      ExecuteSelected(t, deepest, false);
      break;
    case VK_MENU: case VK_LMENU: case VK_RMENU: case VK_F10:
      // Alt pressed anew (not the Alt still held from Alt+Space) leaves the menu.
      if (!(msg.lParam & (LPARAM(1) << 30))) t.done = true;
      break;
    default:
      TranslateMessage(&msg);  // a letter comes back as WM_CHAR / WM_SYSCHAR
      break;
  }
}

void HandleChar(Tracker& t, const MSG& msg) {
  if (t.levels.empty() || msg.wParam < 0x20) return;
  Mnemonic(t, char32_t(msg.wParam));
}

}  // namespace user::menus
