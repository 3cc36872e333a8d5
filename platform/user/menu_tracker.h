#pragma once
// The state of the menu being tracked and the steps the loop (menu_track.cpp) and the input
// handlers (menu_track_input.cpp) share. Private to the menu files.
//
// Every step that sends a message to the owner may run program code that changes anything:
// destroy the owner or a menu, end the menu, take the capture. Steps therefore hold no
// reference into `levels` or a menu record across a send, and look them up again after it.
#include <cstddef>
#include <vector>

#include "platform/user/menu_internal.h"
#include "platform/user/message.h"

namespace user::menus {

// One open pop-up: the first one, then each submenu opened from the one before.
struct Level {
  HMENU menu = nullptr;
  HWND window = nullptr;
  PopupLayout layout;
  int selected = -1;  // the highlighted item's position, -1 for none
};

struct Tracker {
  HWND owner = nullptr;
  UINT flags = 0;
  bool system = false;  // the system menu: its items go out as WM_SYSCOMMAND
  MenuFonts fonts;
  std::vector<Level> levels;
  bool done = false;
  bool chosen = false;
  UINT command = 0;
  bool by_mouse = false;  // the choice was made with the pointer
  POINT chosen_at{};
  POINT start{};          // the pointer when the menu opened
  // A release chooses only once the pointer moved or a button was pressed during the menu,
  // so letting go of the press that opened it chooses nothing.
  bool armed = false;
  // The submenu item waiting for the show delay, -1 for none.
  int pending_level = -1;
  int pending_index = -1;

  Tracker() = default;
  Tracker(const Tracker&) = delete;
  Tracker& operator=(const Tracker&) = delete;
  // Takes down what is still open without telling anyone (a handler threw).
  ~Tracker();
};

// The timer of the show delay, on the first pop-up's window.
inline constexpr UINT_PTR kShowTimer = 0x4D454E55;
// Deeper submenus than this are not opened (a menu may contain itself).
inline constexpr std::size_t kMaxLevels = 32;

Tracker* CurrentTracker();

// Sends to the owner unless TPM_NONOTIFY; false when the menu must stop (the owner is gone,
// the menu ended meanwhile).
bool NotifyOwner(Tracker& t, UINT msg, WPARAM wparam, LPARAM lparam);
// The record of a level's menu, or nullptr when it was destroyed.
MenuRecord* LevelMenu(const Tracker& t, std::size_t level);

// Highlights an item (-1: none) and sends WM_MENUSELECT for a new one.
void Select(Tracker& t, std::size_t level, int index, bool by_mouse);
// The first / last / next / previous selectable item of a level, -1 when it has none.
int FirstSelectable(const MenuRecord& menu);
int LastSelectable(const MenuRecord& menu);
int NextSelectable(const MenuRecord& menu, int from, int step);
// Opens the submenu of the level's selected item, closing whatever is open beyond the level;
// with select_first its first selectable item is highlighted.
void OpenSubmenu(Tracker& t, std::size_t level, bool select_first);
// Closes the pop-ups beyond `level`, the deepest first.
void CloseLevelsAbove(Tracker& t, std::size_t level);
// Chooses the level's selected item: opens its submenu or ends the menu with its id.
void ExecuteSelected(Tracker& t, std::size_t level, bool by_mouse);
void StartShowDelay(Tracker& t, std::size_t level, int index);
void StopShowDelay(Tracker& t);

// Input during the menu (menu_track_input.cpp). Each takes a message the loop removed.
void HandleKey(Tracker& t, const MSG& msg);
void HandleChar(Tracker& t, const MSG& msg);
void HandlePointer(Tracker& t, const MSG& msg);
bool IsPointerMessage(UINT msg);

}  // namespace user::menus
