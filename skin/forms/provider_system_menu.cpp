// TsSkinProvider: the system menu it drops. Until the skinned menu takes this place, the menu
// is a pop-up of the window layer built by the system rules: only the commands the form offers,
// enabled as the rules say, captions from the window's own system menu.
#include <array>
#include <string>

#include "platform/user/user.h"
#include "skin/forms/skin_provider.h"

namespace skinforms {

namespace {

std::string CaptionOf(HMENU system_menu, UINT command, const char* fallback) {
  char text[128] = {};
  if (system_menu && GetMenuString(system_menu, command, text, int(sizeof(text)), MF_BYCOMMAND) > 0) return text;
  return fallback;
}

}  // namespace

HMENU BuildSystemMenu(const SystemRules& r, HMENU own) {
  HMENU menu = CreatePopupMenu();
  if (menu == nullptr) return nullptr;
  struct Item {
    UINT command;
    bool visible, enabled;
    const char* fallback;
  };
  const std::array<Item, 5> items{{
      {SC_RESTORE, r.visible_restore, r.enabled_restore, "Восстановить"},
      {SC_MOVE, true, r.enabled_move && !r.minimised, "Переместить"},
      {SC_SIZE, r.visible_size, r.enabled_size && !r.maximised, "Размер"},
      {SC_MINIMIZE, r.visible_min, r.enabled_min, "Свернуть"},
      {SC_MAXIMIZE, r.visible_max, r.enabled_max && !r.maximised, "Развернуть"},
  }};
  for (const Item& item : items) {
    if (!item.visible) continue;
    AppendMenu(menu, MF_STRING | (item.enabled ? 0 : MF_GRAYED), item.command,
               CaptionOf(own, item.command, item.fallback).c_str());
  }
  if (r.visible_close) {
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenu(menu, MF_STRING | (r.enabled_close ? 0 : MF_GRAYED), SC_CLOSE,
               CaptionOf(own, SC_CLOSE, "Закрыть\tAlt+F4").c_str());
    SetMenuDefaultItem(menu, SC_CLOSE, FALSE);
  }
  return menu;
}

void TsSkinProvider::DropSysMenu(POINT screen) {
  HWND h = Handle();
  if (h == nullptr || form_ == nullptr) return;
  // The one place the system menu opens: a skinned menu takes over through OnSystemMenu.
  if (OnSystemMenu) {
    OnSystemMenu(*form_, screen);
    return;
  }
  const SystemRules r = Rules();
  if (!r.has_system_menu) return;
  HMENU menu = BuildSystemMenu(r, GetSystemMenu(h, FALSE));
  if (menu == nullptr) return;
  const UINT chosen = UINT(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, screen.x, screen.y, 0, h, nullptr));
  DestroyMenu(menu);
  if (chosen != 0 && IsWindow(h)) PostMessage(h, WM_SYSCOMMAND, chosen, 0);
}

}  // namespace skinforms
