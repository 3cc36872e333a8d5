// The window's system menu: its items and captions in the program's language, their states
// from the window, and where the default procedure opens it.
#include <cstdlib>
#include <string_view>

#include "platform/user/internal.h"
#include "platform/user/menu.h"
#include "platform/user/menu_internal.h"
#include "platform/user/messages.h"
#include "platform/user/styles.h"
#include "platform/user/window.h"

namespace user::menus {
namespace {

// The language of messages as POSIX decides it: the first of LC_ALL, LC_MESSAGES and LANG
// that is set and not empty.
bool RussianLocale() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) return std::string_view(value).starts_with("ru");
  }
  return false;
}

struct Captions {
  const char* restore;
  const char* move;
  const char* size;
  const char* minimize;
  const char* maximize;
  const char* close;
};

constexpr Captions kEnglish{"&Restore", "&Move", "&Size", "Mi&nimize", "Ma&ximize", "&Close\tAlt+F4"};
constexpr Captions kRussian{"&Восстановить", "&Переместить", "&Размер", "&Свернуть", "Р&азвернуть",
                            "&Закрыть\tAlt+F4"};

HMENU MakeSystemMenu() {
  const Captions& c = RussianLocale() ? kRussian : kEnglish;
  const HMENU m = CreatePopupMenu();
  AppendMenu(m, MF_STRING, SC_RESTORE, c.restore);
  AppendMenu(m, MF_STRING, SC_MOVE, c.move);
  AppendMenu(m, MF_STRING, SC_SIZE, c.size);
  AppendMenu(m, MF_STRING, SC_MINIMIZE, c.minimize);
  AppendMenu(m, MF_STRING, SC_MAXIMIZE, c.maximize);
  AppendMenu(m, MF_SEPARATOR, 0, nullptr);
  AppendMenu(m, MF_STRING | MF_DEFAULT, SC_CLOSE, c.close);
  if (MenuRecord* record = FindMenu(m)) record->system = true;
  return m;
}

void SetGrey(HMENU menu, UINT id, bool grey) {
  EnableMenuItem(menu, id, MF_BYCOMMAND | (grey ? MF_GRAYED : MF_ENABLED));
}

}  // namespace

void TrackSystemMenu(HWND hwnd, POINT at) {
  const internal::Window* w = internal::Get(hwnd);
  if (!w || !(w->style & WS_SYSMENU)) return;
  const HMENU menu = GetSystemMenu(hwnd, FALSE);
  if (menu) TrackPopupMenu(menu, TPM_LEFTBUTTON | TPM_RIGHTBUTTON, at.x, at.y, 0, hwnd, nullptr);
}

POINT SystemMenuKeyboardPoint(HWND hwnd) {
  RECT window{};
  GetWindowRect(hwnd, &window);
  RECT client{};
  GetClientRect(hwnd, &client);
  if (client.right <= 0 || client.bottom <= 0) return POINT{window.left, window.bottom};
  POINT origin{0, 0};
  ClientToScreen(hwnd, &origin);
  return origin;
}

}  // namespace user::menus

HMENU GetSystemMenu(HWND hwnd, BOOL revert) {
  using user::menus::MakeSystemMenu;
  user::internal::Window* w = user::internal::Get(hwnd);
  if (!w) return nullptr;
  if (revert) {
    if (w->system_menu) DestroyMenu(w->system_menu);
    w->system_menu = nullptr;
    return nullptr;
  }
  if (!w->system_menu || !IsMenu(w->system_menu)) w->system_menu = MakeSystemMenu();
  // The window-state items follow the window as the system sets them before showing the menu.
  const HMENU menu = w->system_menu;
  const bool min = (w->style & WS_MINIMIZE) != 0, max = (w->style & WS_MAXIMIZE) != 0;
  using user::menus::SetGrey;
  SetGrey(menu, UINT(SC_RESTORE), !min && !max);
  SetGrey(menu, UINT(SC_MOVE), max);
  SetGrey(menu, UINT(SC_SIZE), !(w->style & WS_THICKFRAME) || min || max);
  SetGrey(menu, UINT(SC_MINIMIZE), !(w->style & WS_MINIMIZEBOX) || min);
  SetGrey(menu, UINT(SC_MAXIMIZE), !(w->style & WS_MAXIMIZEBOX) || max);
  // A minimised window restores on a double click, so Restore is its default; Close otherwise.
  SetMenuDefaultItem(menu, UINT(min ? SC_RESTORE : SC_CLOSE), FALSE);
  return menu;
}
