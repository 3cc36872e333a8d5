// Menus as data: the per-window system menu and pop-up menus built by the program.
#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/user/internal.h"
#include "platform/user/menu.h"
#include "platform/user/messages.h"
#include "platform/user/styles.h"

namespace {

struct MenuItem {
  UINT type = MFT_STRING;  // MFT_STRING or MFT_SEPARATOR
  UINT state = 0;          // MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_DEFAULT
  UINT id = 0;
  HMENU submenu = nullptr;
  std::string text;
};

struct Menu {
  std::vector<MenuItem> items;
};

std::map<std::uintptr_t, Menu>& Menus() {
  static std::map<std::uintptr_t, Menu> menus;
  return menus;
}

Menu* Find(HMENU menu) {
  auto it = Menus().find(reinterpret_cast<std::uintptr_t>(menu));
  return it == Menus().end() ? nullptr : &it->second;
}

HMENU NewMenu() {
  static std::uintptr_t next = 0x10000;
  next += 4;
  Menus()[next] = Menu{};
  return reinterpret_cast<HMENU>(next);
}

MenuItem* Item(Menu& m, UINT item, UINT flags) {
  if (flags & MF_BYPOSITION) return item < m.items.size() ? &m.items[item] : nullptr;
  for (MenuItem& it : m.items)
    if (!it.submenu && it.type != MFT_SEPARATOR && it.id == item) return &it;
  return nullptr;
}

MenuItem MakeItem(UINT flags, UINT_PTR id, const char* text) {
  MenuItem it;
  it.type = (flags & MF_SEPARATOR) ? MFT_SEPARATOR : MFT_STRING;
  it.state = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_DEFAULT);
  if (flags & MF_POPUP) it.submenu = reinterpret_cast<HMENU>(id);
  else it.id = UINT(id);
  if (text && it.type == MFT_STRING) it.text = text;
  return it;
}

void SetGrayed(Menu& m, UINT id, bool grayed) {
  if (MenuItem* it = Item(m, id, MF_BYCOMMAND)) {
    it->state &= ~(MF_GRAYED | MF_DISABLED);
    if (grayed) it->state |= MF_GRAYED;
  }
}

}  // namespace

HMENU GetSystemMenu(HWND hwnd, BOOL revert) {
  user::internal::Window* w = user::internal::Get(hwnd);
  if (!w) return nullptr;
  if (revert) {
    if (w->system_menu) DestroyMenu(w->system_menu);
    w->system_menu = nullptr;
    return nullptr;
  }
  if (!w->system_menu || !Find(w->system_menu)) {
    HMENU m = NewMenu();
    AppendMenu(m, MF_STRING, SC_RESTORE, "&Restore");
    AppendMenu(m, MF_STRING, SC_MOVE, "&Move");
    AppendMenu(m, MF_STRING, SC_SIZE, "&Size");
    AppendMenu(m, MF_STRING, SC_MINIMIZE, "Mi&nimize");
    AppendMenu(m, MF_STRING, SC_MAXIMIZE, "Ma&ximize");
    AppendMenu(m, MF_SEPARATOR, 0, nullptr);
    AppendMenu(m, MF_STRING | MF_DEFAULT, SC_CLOSE, "&Close\tAlt+F4");
    w->system_menu = m;
  }
  // The window-state items follow the window as the system would set them before showing.
  Menu& menu = *Find(w->system_menu);
  const bool min = (w->style & WS_MINIMIZE) != 0, max = (w->style & WS_MAXIMIZE) != 0;
  SetGrayed(menu, SC_RESTORE, !min && !max);
  SetGrayed(menu, SC_MOVE, max);
  SetGrayed(menu, SC_SIZE, !(w->style & WS_THICKFRAME) || min || max);
  SetGrayed(menu, SC_MINIMIZE, !(w->style & WS_MINIMIZEBOX) || min);
  SetGrayed(menu, SC_MAXIMIZE, !(w->style & WS_MAXIMIZEBOX) || max);
  return w->system_menu;
}

HMENU CreatePopupMenu() { return NewMenu(); }

BOOL DestroyMenu(HMENU menu) {
  Menu* m = Find(menu);
  if (!m) return FALSE;
  std::vector<HMENU> subs;
  for (const MenuItem& it : m->items)
    if (it.submenu) subs.push_back(it.submenu);
  Menus().erase(reinterpret_cast<std::uintptr_t>(menu));
  for (HMENU s : subs) DestroyMenu(s);
  return TRUE;
}

BOOL IsMenu(HMENU menu) { return Find(menu) ? TRUE : FALSE; }

int GetMenuItemCount(HMENU menu) {
  Menu* m = Find(menu);
  return m ? int(m->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int pos) {
  Menu* m = Find(menu);
  if (!m || pos < 0 || std::size_t(pos) >= m->items.size()) return 0xFFFFFFFF;
  const MenuItem& it = m->items[std::size_t(pos)];
  if (it.submenu) return 0xFFFFFFFF;
  return it.id;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
  Menu* m = Find(menu);
  MenuItem* it = m ? Item(*m, item, flags) : nullptr;
  if (!it) return 0xFFFFFFFF;
  UINT state = it->state | it->type;
  if (it->submenu) {
    const int count = GetMenuItemCount(it->submenu);
    state = (UINT(std::max(count, 0)) << 8) | (state & 0xFF) | MF_POPUP;
  }
  return state;
}

int GetMenuString(HMENU menu, UINT item, char* buffer, int size, UINT flags) {
  Menu* m = Find(menu);
  MenuItem* it = m ? Item(*m, item, flags) : nullptr;
  if (!it) return 0;
  if (!buffer || size <= 0) return int(it->text.size());
  std::size_t n = std::min(it->text.size(), std::size_t(size - 1));
  while (n > 0 && n < it->text.size() && (static_cast<unsigned char>(it->text[n]) & 0xC0) == 0x80) --n;
  std::memcpy(buffer, it->text.data(), n);
  buffer[n] = 0;
  return int(n);
}

BOOL GetMenuItemInfo(HMENU menu, UINT item, BOOL by_position, MENUITEMINFO* info) {
  Menu* m = Find(menu);
  MenuItem* it = m ? Item(*m, item, by_position ? MF_BYPOSITION : MF_BYCOMMAND) : nullptr;
  if (!it || !info) return FALSE;
  if (info->fMask & (MIIM_FTYPE | MIIM_TYPE)) info->fType = it->type;
  if (info->fMask & MIIM_STATE) info->fState = it->state;
  if (info->fMask & MIIM_ID) info->wID = it->id;
  if (info->fMask & MIIM_SUBMENU) info->hSubMenu = it->submenu;
  if (info->fMask & (MIIM_STRING | MIIM_TYPE)) {
    if (info->dwTypeData && info->cch > 0) {
      const std::size_t n = std::min(it->text.size(), std::size_t(info->cch - 1));
      std::memcpy(info->dwTypeData, it->text.data(), n);
      info->dwTypeData[n] = 0;
    }
    info->cch = UINT(it->text.size());
  }
  return TRUE;
}

BOOL EnableMenuItem(HMENU menu, UINT item, UINT enable) {
  Menu* m = Find(menu);
  MenuItem* it = m ? Item(*m, item, enable) : nullptr;
  if (!it) return -1;
  const UINT old = it->state & (MF_GRAYED | MF_DISABLED);
  it->state = (it->state & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
  return BOOL(old);
}

BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR id, const char* text) {
  Menu* m = Find(menu);
  if (!m) return FALSE;
  m->items.push_back(MakeItem(flags, id, text));
  return TRUE;
}

BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR id, const char* text) {
  Menu* m = Find(menu);
  if (!m) return FALSE;
  std::size_t at = m->items.size();
  if (flags & MF_BYPOSITION) {
    if (position < m->items.size()) at = position;
  } else {
    for (std::size_t i = 0; i < m->items.size(); ++i)
      if (m->items[i].id == position && !m->items[i].submenu) {
        at = i;
        break;
      }
  }
  m->items.insert(m->items.begin() + std::ptrdiff_t(at), MakeItem(flags & ~MF_BYPOSITION, id, text));
  return TRUE;
}

BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) {
  Menu* m = Find(menu);
  MenuItem* it = m ? Item(*m, position, flags) : nullptr;
  if (!it) return FALSE;
  m->items.erase(m->items.begin() + (it - m->items.data()));
  return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) {
  Menu* m = Find(menu);
  MenuItem* it = m ? Item(*m, position, flags) : nullptr;
  if (!it) return FALSE;
  const HMENU sub = it->submenu;
  m->items.erase(m->items.begin() + (it - m->items.data()));
  if (sub) DestroyMenu(sub);
  return TRUE;
}

BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT_PTR id, const char* text) {
  Menu* m = Find(menu);
  MenuItem* it = m ? Item(*m, position, flags) : nullptr;
  if (!it) return FALSE;
  *it = MakeItem(flags & ~MF_BYPOSITION, id, text);
  return TRUE;
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT check) {
  Menu* m = Find(menu);
  MenuItem* it = m ? Item(*m, item, check) : nullptr;
  if (!it) return 0xFFFFFFFF;
  const DWORD old = it->state & MF_CHECKED;
  it->state = (it->state & ~MF_CHECKED) | (check & MF_CHECKED);
  return old;
}
