#pragma once
// Menus: the model behind HMENU (items with captions "text\tshortcut", states and submenus),
// the per-window system menu, and pop-up menus shown and tracked by the platform itself.
#include "platform/user/types.h"

constexpr UINT MF_INSERT = 0x00000000;
constexpr UINT MF_ENABLED = 0x00000000;
constexpr UINT MF_STRING = 0x00000000;
constexpr UINT MF_BYCOMMAND = 0x00000000;
constexpr UINT MF_UNCHECKED = 0x00000000;
constexpr UINT MF_GRAYED = 0x00000001;
constexpr UINT MF_DISABLED = 0x00000002;
constexpr UINT MF_CHECKED = 0x00000008;
constexpr UINT MF_POPUP = 0x00000010;
constexpr UINT MF_MENUBREAK = 0x00000040;  // the item starts a new column of the pop-up
constexpr UINT MF_HILITE = 0x00000080;
constexpr UINT MF_BYPOSITION = 0x00000400;
constexpr UINT MF_SEPARATOR = 0x00000800;
constexpr UINT MF_DEFAULT = 0x00001000;
constexpr UINT MF_SYSMENU = 0x00002000;
constexpr UINT MF_MOUSESELECT = 0x00008000;
constexpr UINT MFT_STRING = MF_STRING;
constexpr UINT MFT_SEPARATOR = MF_SEPARATOR;
constexpr UINT MFT_MENUBREAK = MF_MENUBREAK;
constexpr UINT MFT_RADIOCHECK = 0x00000200;
constexpr UINT MFS_GRAYED = 0x00000003;
constexpr UINT MFS_DISABLED = MFS_GRAYED;
constexpr UINT MFS_CHECKED = MF_CHECKED;
constexpr UINT MFS_HILITE = MF_HILITE;
constexpr UINT MFS_DEFAULT = MF_DEFAULT;
constexpr UINT MIIM_STATE = 0x00000001;
constexpr UINT MIIM_ID = 0x00000002;
constexpr UINT MIIM_SUBMENU = 0x00000004;
constexpr UINT MIIM_DATA = 0x00000020;
constexpr UINT MIIM_TYPE = 0x00000010;
constexpr UINT MIIM_STRING = 0x00000040;
constexpr UINT MIIM_FTYPE = 0x00000100;

// TrackPopupMenu flags. Horizontal: the point is the menu's left edge, centre or right edge;
// vertical: its top, middle or bottom. A menu that does not fit on the screen at the side asked
// for goes to the other side of the point, then is pushed inside the screen.
constexpr UINT TPM_LEFTBUTTON = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;  // the right button chooses too
constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_CENTERALIGN = 0x0004;
constexpr UINT TPM_RIGHTALIGN = 0x0008;
constexpr UINT TPM_TOPALIGN = 0x0000;
constexpr UINT TPM_VCENTERALIGN = 0x0010;
constexpr UINT TPM_BOTTOMALIGN = 0x0020;
constexpr UINT TPM_HORIZONTAL = 0x0000;  // TrackPopupMenuEx: keep clear of rcExclude sideways
constexpr UINT TPM_VERTICAL = 0x0040;    // ... or above / below it
constexpr UINT TPM_NONOTIFY = 0x0080;    // no WM_INITMENU*, WM_MENUSELECT, menu loop messages
constexpr UINT TPM_RETURNCMD = 0x0100;   // return the chosen id instead of posting it

struct TPMPARAMS {
  UINT cbSize = sizeof(TPMPARAMS);
  RECT rcExclude{};  // screen rectangle the menu must not cover
};

// Menu messages beyond messages.h.
constexpr UINT WM_MENUCHAR = 0x0120;
constexpr UINT WM_UNINITMENUPOPUP = 0x0125;
constexpr WPARAM MSGF_MENU = 2;  // wParam of WM_ENTERIDLE sent by the menu loop
// HIWORD of the answer to WM_MENUCHAR (LOWORD: the item position for execute / select).
constexpr int MNC_IGNORE = 0;
constexpr int MNC_CLOSE = 1;
constexpr int MNC_EXECUTE = 2;
constexpr int MNC_SELECT = 3;

// revert TRUE restores the default system menu and returns NULL. The items are Restore, Move,
// Size, Minimise, Maximise, a separator and Close ("\tAlt+F4", the default item), with ids
// SC_*; their captions are Russian when the program's locale is (LC_ALL, else LC_MESSAGES,
// else LANG starting with "ru"), English otherwise. Each call sets the enabled state of the
// first five from the window: Restore when minimised or maximised, Move unless maximised,
// Size with WS_THICKFRAME in the normal state, Minimise with WS_MINIMIZEBOX unless minimised,
// Maximise with WS_MAXIMIZEBOX unless maximised. Close keeps whatever the program set.
HMENU GetSystemMenu(HWND hwnd, BOOL revert);
HMENU CreatePopupMenu();
BOOL DestroyMenu(HMENU menu);  // with its submenus
BOOL IsMenu(HMENU menu);
int GetMenuItemCount(HMENU menu);  // -1 for a bad menu
UINT GetMenuItemID(HMENU menu, int pos);  // 0xFFFFFFFF for a bad position or a submenu
HMENU GetSubMenu(HMENU menu, int pos);    // NULL unless the item opens a submenu
// Separator, grey, checked, default bits; for a submenu item also MF_POPUP and the submenu's
// item count in the high byte. 0xFFFFFFFF when there is no such item.
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
int GetMenuString(HMENU menu, UINT item, char* buffer, int size, UINT flags);
BOOL GetMenuItemInfo(HMENU menu, UINT item, BOOL by_position, MENUITEMINFO* info);
BOOL EnableMenuItem(HMENU menu, UINT item, UINT enable);  // previous state, or -1
BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR id, const char* text);
BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR id, const char* text);
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags);
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags);
BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT_PTR id, const char* text);
DWORD CheckMenuItem(HMENU menu, UINT item, UINT check);
// Makes one item the default (drawn bold; the others lose the mark); item -1 clears it.
BOOL SetMenuDefaultItem(HMENU menu, UINT item, UINT by_position);
UINT GetMenuDefaultItem(HMENU menu, UINT by_position, UINT flags);  // -1 when none

// Shows `menu` as a pop-up at the screen point and tracks it in a modal loop until an item is
// chosen or the menu is dismissed. The pop-ups are top-level windows of class "#32768" that
// never take the activation; the keyboard focus stays where it was and the pointer is
// captured by the first pop-up meanwhile.
//
// Keys: Down / Up move to the next / previous item that can be chosen (separators and grey
// items are skipped), wrapping; Home / End to the first / last; Right or Enter on a submenu
// item opens the submenu with its first item selected; Left closes a submenu; Escape closes
// one level, the pop-up itself last; Enter or Space chooses; a letter chooses the item whose
// "&" mnemonic it is (case ignored, Latin and Cyrillic), or moves between several that share
// it; Alt or F10 ends the menu. Pointer: an item under the pointer is selected; resting on a
// submenu item opens its submenu after 400 ms, a press opens it at once; releasing a button
// (the left one, or also the right with TPM_RIGHTBUTTON) over an item chooses it, except for
// the release of a press that opened the menu before the pointer moved; a press outside every
// pop-up dismisses the menu and is not passed on.
//
// The owner receives, as Win32 sends them (none with TPM_NONOTIFY): WM_ENTERMENULOOP (TRUE),
// WM_INITMENU (the menu), WM_INITMENUPOPUP (the pop-up, MAKELPARAM(index in the parent, is the
// system menu)) before each pop-up is sized and shown, WM_MENUSELECT (MAKEWPARAM(id, or the
// position of a submenu item, MF_HILITE | state | MF_POPUP | MF_MOUSESELECT | MF_SYSMENU),
// the menu) on each new selection, WM_MENUCHAR for a letter no item has, WM_ENTERIDLE
// (MSGF_MENU, the first pop-up) whenever the loop is about to wait, WM_UNINITMENUPOPUP as each
// pop-up closes (the deepest first), then WM_MENUSELECT (MAKEWPARAM(0, 0xFFFF), 0) and
// WM_EXITMENULOOP (TRUE). The chosen id is returned with TPM_RETURNCMD; otherwise it is
// posted after the loop as WM_COMMAND (the system menu: WM_SYSCOMMAND) and the result is
// TRUE. FALSE / 0 for a bad menu or owner, a menu without items, or while another menu is
// tracked. WM_QUIT ends the menu and is posted again; so does a lost capture or the owner's
// destruction.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* ignored);
BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, const TPMPARAMS* params);
// Ends the menu being tracked as if it was dismissed.
BOOL EndMenu();
// The screen rectangle of an item of a pop-up that is open now (hwnd may be NULL); FALSE when
// the menu is not shown or there is no such item.
BOOL GetMenuItemRect(HWND hwnd, HMENU menu, UINT item, RECT* rect);

namespace user {

// The class name of pop-up menu windows.
inline constexpr const char* kPopupMenuClass = "#32768";
// How long the pointer rests on a submenu item before the submenu opens.
inline constexpr UINT kMenuShowDelayMs = 400;

}  // namespace user
