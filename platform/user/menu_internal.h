#pragma once
// What the menu files share: the records behind HMENU (menu.cpp), the measuring and painting
// of a pop-up (menu_layout.cpp, menu_paint.cpp), the pop-up window class (menu_window.cpp) and
// the one menu being tracked (menu_track.cpp). Private to platform/user.
#include <string>
#include <string_view>
#include <vector>

#include "platform/user/menu.h"
#include "platform/user/types.h"

namespace user::menus {

struct MenuItem {
  UINT type = MFT_STRING;  // MFT_STRING or MFT_SEPARATOR, with MFT_RADIOCHECK and MFT_MENUBREAK
  UINT state = 0;          // MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_DEFAULT
  UINT id = 0;
  HMENU submenu = nullptr;
  std::string text;        // "caption\taccelerator"
};

struct MenuRecord {
  std::vector<MenuItem> items;
  bool system = false;  // a window's system menu: choices go out as WM_SYSCOMMAND
};

// The record of a live menu, or nullptr. The pointer is good until the next call that may
// run program code (a sent message): callers look the record up again afterwards.
MenuRecord* FindMenu(HMENU menu);

inline bool IsSeparator(const MenuItem& item) { return (item.type & MFT_SEPARATOR) != 0; }
inline bool IsGrey(const MenuItem& item) { return (item.state & (MF_GRAYED | MF_DISABLED)) != 0; }
// An item the keyboard and the pointer can select: not a separator, not grey.
inline bool IsSelectable(const MenuItem& item) { return !IsSeparator(item) && !IsGrey(item); }

// The caption before the tab and the accelerator text after it.
std::string_view CaptionPart(std::string_view text);
std::string_view AcceleratorPart(std::string_view text);
// The mnemonic of a caption: the character after a single '&' ("&&" is a literal ampersand),
// folded to lower case; 0 when there is none.
char32_t MnemonicOf(std::string_view text);

// ---- Geometry (menu_layout.cpp) ----
// The fonts of pop-up menus: the non-client menu font and its bold form for the default item.
class MenuFonts {
 public:
  MenuFonts();
  ~MenuFonts();
  MenuFonts(const MenuFonts&) = delete;
  MenuFonts& operator=(const MenuFonts&) = delete;
  HFONT normal() const { return normal_; }
  HFONT bold() const { return bold_; }

 private:
  HFONT normal_ = nullptr;
  HFONT bold_ = nullptr;
};

// Frame around the items: a 2-pixel raised edge and one pixel of the menu colour.
inline constexpr int kPopupBorder = 3;
inline constexpr int kSeparatorHeight = 9;

// The size of a pop-up and its items' rectangles in its client (= window) coordinates.
// Items stack from the top inside the border, as wide as the widest: a check column, the
// caption, a gap and the accelerators' column when any item has one, and the submenu arrow's
// column. A text row is the font's height plus 6 (at least the check mark's height plus 4).
// An item with MFT_MENUBREAK starts a new column, of the same width, to the right at the top;
// the pop-up is as high as its highest column.
struct PopupLayout {
  SIZE size{};
  std::vector<RECT> items;
  int check_width = 0;   // the check column, left of the captions
  int arrow_width = 0;   // the arrow column, right of the accelerators
  int accel_left = 0;    // where accelerator texts start (client x in the first column), 0 without any
};
PopupLayout LayoutPopup(const MenuRecord& menu, const MenuFonts& fonts);

// The screen rectangle of the first pop-up (TrackPopupMenu flags) and of a submenu beside the
// item (screen) of its parent pop-up (screen window rectangle) that opens it: to the right,
// overlapping the parent's edge by the border, else to the left; its first item level with
// the parent item. Both end inside `screen` as far as their size allows.
RECT PlaceRootPopup(POINT at, SIZE size, UINT flags, const RECT* exclude, const RECT& screen);
RECT PlaceSubmenu(const RECT& parent_window, const RECT& parent_item, SIZE size, const RECT& screen);

// ---- Painting (menu_paint.cpp) ----
// The whole pop-up in the system colours: the frame, each item (the selected one on the
// highlight colour, grey ones etched), check marks, radio bullets, submenu arrows, captions
// with their mnemonics underlined, and accelerators in a column of their own.
void PaintPopup(HDC dc, const MenuRecord& menu, const PopupLayout& layout, const MenuFonts& fonts, int selected);

// ---- Tracking (menu_track.cpp) ----
// The pop-up window asks the tracker what it shows and tells it about timers and capture.
struct PopupView {
  const MenuRecord* menu = nullptr;
  const PopupLayout* layout = nullptr;
  const MenuFonts* fonts = nullptr;
  int selected = -1;
};
bool ViewOfPopup(HWND popup, PopupView* view);
void PopupTimer(HWND popup, UINT_PTR id);
void PopupLostCapture(HWND popup);
// Registers the pop-up class once; false when it cannot be.
bool RegisterPopupClass();

// Shows the window's system menu at a screen point (the default procedure's WM_CONTEXTMENU
// on the caption and SC_KEYMENU ' '). Nothing without WS_SYSMENU.
void TrackSystemMenu(HWND hwnd, POINT at);
// Where Alt+Space opens the system menu: below the left end of the caption.
POINT SystemMenuKeyboardPoint(HWND hwnd);

}  // namespace user::menus
