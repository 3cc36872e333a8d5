// Menus as data: the records behind HMENU and the calls that read and change them.
#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/base/case_fold.h"
#include "platform/base/utf8.h"
#include "platform/user/menu.h"
#include "platform/user/menu_internal.h"
#include "platform/user/session.h"

namespace user::menus {
namespace {

// Nodes of a map stay where they are while others come and go, so a record found stays
// valid until its own menu is destroyed.
std::map<std::uintptr_t, MenuRecord>& Menus() { return user::SessionRecord<std::map<std::uintptr_t, MenuRecord>>(); }

// Handles go up in steps of 4, so the first is 0x10004. Each one gets an empty record in the
// session's map.
HMENU NewMenu() {
  // Process-wide, so a menu handle of an ended session never names a menu of the next.
  static std::uintptr_t next = 0x10000;
  next += 4;
  Menus()[next] = MenuRecord{};
  return reinterpret_cast<HMENU>(next);
}

// Destroys a menu and the submenus reachable from it, without recursion (a chain of
// submenus may be as deep as a program makes it, and may loop).
bool EraseMenuTree(HMENU menu) {
  // An unknown handle gives false, which DestroyMenu returns as FALSE. Otherwise a work stack
  // replaces recursion.
  if (!FindMenu(menu)) return false;
  std::vector<HMENU> work{menu};
  while (!work.empty()) {
    const HMENU h = work.back();
    work.pop_back();
    auto it = Menus().find(reinterpret_cast<std::uintptr_t>(h));
    // A submenu already erased is skipped here. That happens when two items share it or a chain
    // loops back, and it is what ends a loop.
    if (it == Menus().end()) continue;
    for (const MenuItem& item : it->second.items)
      if (item.submenu) work.push_back(item.submenu);
    Menus().erase(it);
  }
  return true;
}

}  // namespace

MenuRecord* FindMenu(HMENU menu) {
  auto it = Menus().find(reinterpret_cast<std::uintptr_t>(menu));
  return it == Menus().end() ? nullptr : &it->second;
}

// Takes the text before the first tab, or all of it when there is none: "&Open\tCtrl+O" gives
// "&Open".
std::string_view CaptionPart(std::string_view text) { return text.substr(0, text.find('\t')); }

// "&Open\tCtrl+O" gives "Ctrl+O". Text without a tab gives an empty view.
std::string_view AcceleratorPart(std::string_view text) {
  const std::size_t tab = text.find('\t');
  return tab == std::string_view::npos ? std::string_view{} : text.substr(tab + 1);
}

// The first "&" followed by any character but "&" marks the mnemonic, returned case-folded. "&&"
// is a literal ampersand and is stepped over, and a trailing "&" marks nothing. So "R&&D" gives 0
// and "Save &As" gives the folded 'A'.
char32_t MnemonicOf(std::string_view text) {
  const std::string_view caption = CaptionPart(text);
  std::size_t pos = 0;
  while (pos < caption.size()) {
    const char32_t c = base::DecodeUtf8(caption, pos);
    if (c != U'&' || pos >= caption.size()) continue;
    const char32_t next = base::DecodeUtf8(caption, pos);
    if (next != U'&') return base::FoldCase(next);
  }
  return 0;
}

}  // namespace user::menus

using user::menus::FindMenu;
using user::menus::MenuItem;
using Menu = user::menus::MenuRecord;

namespace {

Menu* Find(HMENU menu) { return FindMenu(menu); }

// By position the index is bounds-checked. By command, submenu items and separators are passed
// over, and the first item with a matching id wins among duplicates.
MenuItem* Item(Menu& m, UINT item, UINT flags) {
  if (flags & MF_BYPOSITION) return item < m.items.size() ? &m.items[item] : nullptr;
  for (MenuItem& it : m.items)
    if (!it.submenu && !user::menus::IsSeparator(it) && it.id == item) return &it;
  return nullptr;
}

// With MF_POPUP the id argument becomes the submenu handle and the item's id stays 0. A separator
// keeps no text.
MenuItem MakeItem(UINT flags, UINT_PTR id, const char* text) {
  MenuItem it;
  it.type = ((flags & MF_SEPARATOR) ? MFT_SEPARATOR : MFT_STRING) | (flags & (MFT_RADIOCHECK | MFT_MENUBREAK));
  it.state = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_DEFAULT);
  if (flags & MF_POPUP) it.submenu = reinterpret_cast<HMENU>(id);
  else it.id = UINT(id);
  if (text && !(it.type & MFT_SEPARATOR)) it.text = text;
  return it;
}

}  // namespace

HMENU CreatePopupMenu() { return user::menus::NewMenu(); }

BOOL DestroyMenu(HMENU menu) { return user::menus::EraseMenuTree(menu) ? TRUE : FALSE; }

BOOL IsMenu(HMENU menu) { return Find(menu) ? TRUE : FALSE; }

int GetMenuItemCount(HMENU menu) {
  Menu* m = Find(menu);
  return m ? int(m->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int pos) {
  Menu* m = Find(menu);
  if (!m || pos < 0 || std::size_t(pos) >= m->items.size()) return 0xFFFFFFFF;
  const MenuItem& it = m->items[std::size_t(pos)];
  // A submenu item has no command id of its own.
  if (it.submenu) return 0xFFFFFFFF;
  return it.id;
}

HMENU GetSubMenu(HMENU menu, int pos) {
  Menu* m = Find(menu);
  if (!m || pos < 0 || std::size_t(pos) >= m->items.size()) return nullptr;
  return m->items[std::size_t(pos)].submenu;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
  Menu* m = Find(menu);
  MenuItem* it = m ? Item(*m, item, flags) : nullptr;
  if (!it) return 0xFFFFFFFF;
  // Type and state bits are merged. For a submenu item the item count goes from bit 8 up, with the
  // low byte and MF_POPUP kept. A checked submenu with 3 items gives (3 << 8) | 0x08 | 0x10 =
  // 0x318. A stale submenu's -1 count becomes 0.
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
  // With no buffer, the result is the full text length in bytes.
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
      std::size_t n = std::min(it->text.size(), std::size_t(info->cch - 1));
      while (n > 0 && n < it->text.size() && (static_cast<unsigned char>(it->text[n]) & 0xC0) == 0x80) --n;
      std::memcpy(info->dwTypeData, it->text.data(), n);
      info->dwTypeData[n] = 0;
    }
    // cch always reports the full length, whether or not the text fit.
    info->cch = UINT(it->text.size());
  }
  return TRUE;
}

BOOL EnableMenuItem(HMENU menu, UINT item, UINT enable) {
  Menu* m = Find(menu);
  // The same flags word selects by position or command and carries the new grey and disabled bits.
  // A missing item returns -1.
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
  // A position past the end appends. By command, a missing id also appends.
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
  // The index comes from the pointer's distance into the vector. RemoveMenu leaves any submenu
  // alive.
  m->items.erase(m->items.begin() + (it - m->items.data()));
  return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) {
  Menu* m = Find(menu);
  MenuItem* it = m ? Item(*m, position, flags) : nullptr;
  if (!it) return FALSE;
  // The handle is copied before the erase, which invalidates `it`. DeleteMenu then destroys the
  // submenu tree.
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

BOOL SetMenuDefaultItem(HMENU menu, UINT item, UINT by_position) {
  Menu* m = Find(menu);
  if (!m) return FALSE;
  MenuItem* target = nullptr;
  // Item -1 selects no target, so the loop below only clears the mark.
  if (item != UINT(-1)) {
    target = Item(*m, item, by_position ? MF_BYPOSITION : MF_BYCOMMAND);
    if (!target) return FALSE;
  }
  for (MenuItem& it : m->items) it.state &= ~MF_DEFAULT;
  if (target) target->state |= MF_DEFAULT;
  return TRUE;
}

UINT GetMenuDefaultItem(HMENU menu, UINT by_position, UINT) {
  Menu* m = Find(menu);
  if (!m) return UINT(-1);
  for (std::size_t i = 0; i < m->items.size(); ++i) {
    const MenuItem& it = m->items[i];
    if (!(it.state & MF_DEFAULT)) continue;
    if (by_position) return UINT(i);
    // A default item that opens a submenu has no id, so asking by command gives -1.
    return it.submenu ? UINT(-1) : it.id;
  }
  return UINT(-1);
}
