#pragma once
// The combo box window class "ComboBox": a face showing the selected item and a drop button,
// and a drop-down list that is a separate owned pop-up top-level window of class "ComboLBox"
// (never activated, never focused).
//
// CBS_DROPDOWN puts a typing field (a child "Edit") in the face: WM_GETTEXT/WM_SETTEXT are the
// field's, typing sends CBN_EDITUPDATE and CBN_EDITCHANGE and leaves no selection (CB_GETCURSEL
// -1) until an item is chosen, which writes its text into the field; the arrows, F4 and
// Alt+arrows reach the combo box before the field. CBS_SIMPLE has the field and, below it, the
// list as a child always shown (no drop button, no drop-down). CBS_OWNERDRAWFIXED/VARIABLE:
// the parent draws the face's item (ODS_COMBOBOXEDIT) and the list's rows in WM_DRAWITEM
// (ODT_COMBOBOX, hwndItem = the combo box) and gives their heights in WM_MEASUREITEM: once for
// the face (itemID -1) and once for every row (fixed), or per item as it is added (variable).
//
// The face paints only in WM_PAINT (or with a DC in wParam), WM_PRINT and WM_PRINTCLIENT,
// with colours from WM_CTLCOLOREDIT sent to the parent at paint time. The drop-down list
// asks the combo box with WM_CTLCOLORLISTBOX (lParam = the list); the combo box passes the
// question on to its own parent, so whoever subclasses the combo box answers it.
//
// Notifications go to the parent in WM_COMMAND (LOWORD wParam = id, HIWORD = code, lParam
// = the combo box). Order when the list closes on a choice: the selection and the text are
// committed, CBN_SELCHANGE (if the item changed), CBN_SELENDOK, then CBN_CLOSEUP. CBN_CLOSEUP
// is sent every time the list closes, whether or not anything changed.
#include "platform/user/user.h"

inline constexpr const char* kComboBoxClass = "ComboBox";

// Styles
constexpr DWORD CBS_SIMPLE = 0x0001;
constexpr DWORD CBS_DROPDOWN = 0x0002;
constexpr DWORD CBS_DROPDOWNLIST = 0x0003;
constexpr DWORD CBS_OWNERDRAWFIXED = 0x0010;
constexpr DWORD CBS_OWNERDRAWVARIABLE = 0x0020;
constexpr DWORD CBS_AUTOHSCROLL = 0x0040;
constexpr DWORD CBS_OEMCONVERT = 0x0080;
constexpr DWORD CBS_SORT = 0x0100;  // accepted and ignored: items keep their insertion order
constexpr DWORD CBS_HASSTRINGS = 0x0200;
constexpr DWORD CBS_NOINTEGRALHEIGHT = 0x0400;
constexpr DWORD CBS_DISABLENOSCROLL = 0x0800;
constexpr DWORD CBS_UPPERCASE = 0x2000;
constexpr DWORD CBS_LOWERCASE = 0x4000;

// Messages. Strings are UTF-8; lengths are in bytes.
constexpr UINT CB_GETEDITSEL = 0x0140;
constexpr UINT CB_LIMITTEXT = 0x0141;
constexpr UINT CB_SETEDITSEL = 0x0142;
constexpr UINT CB_ADDSTRING = 0x0143;     // lParam const char*; returns the index
constexpr UINT CB_DELETESTRING = 0x0144;  // wParam index; returns the count left
constexpr UINT CB_DIR = 0x0145;
constexpr UINT CB_GETCOUNT = 0x0146;
constexpr UINT CB_GETCURSEL = 0x0147;
constexpr UINT CB_GETLBTEXT = 0x0148;     // wParam index, lParam char* (CB_GETLBTEXTLEN + 1 bytes; NULL: length only)
constexpr UINT CB_GETLBTEXTLEN = 0x0149;  // bytes without the terminating zero
constexpr UINT CB_INSERTSTRING = 0x014A;  // wParam index (-1: at the end), lParam const char*
constexpr UINT CB_RESETCONTENT = 0x014B;
constexpr UINT CB_FINDSTRING = 0x014C;    // wParam start after (-1: from the top), lParam prefix
constexpr UINT CB_SELECTSTRING = 0x014D;  // as CB_FINDSTRING, then selects; no notification
constexpr UINT CB_SETCURSEL = 0x014E;     // wParam index (-1: none); no notification
constexpr UINT CB_SHOWDROPDOWN = 0x014F;  // wParam TRUE opens, FALSE closes (with CBN_CLOSEUP)
constexpr UINT CB_GETITEMDATA = 0x0150;
constexpr UINT CB_SETITEMDATA = 0x0151;
constexpr UINT CB_GETDROPPEDCONTROLRECT = 0x0152;  // lParam RECT*: the list's screen rectangle; FALSE without one
constexpr UINT CB_SETITEMHEIGHT = 0x0153;  // wParam -1: the face; otherwise the list's rows
constexpr UINT CB_GETITEMHEIGHT = 0x0154;
constexpr UINT CB_SETEXTENDEDUI = 0x0155;
constexpr UINT CB_GETEXTENDEDUI = 0x0156;
constexpr UINT CB_GETDROPPEDSTATE = 0x0157;
constexpr UINT CB_FINDSTRINGEXACT = 0x0158;
constexpr UINT CB_SETLOCALE = 0x0159;
constexpr UINT CB_GETLOCALE = 0x015A;
constexpr UINT CB_GETTOPINDEX = 0x015B;
constexpr UINT CB_SETTOPINDEX = 0x015C;
constexpr UINT CB_GETHORIZONTALEXTENT = 0x015D;
constexpr UINT CB_SETHORIZONTALEXTENT = 0x015E;
constexpr UINT CB_GETDROPPEDWIDTH = 0x015F;
constexpr UINT CB_SETDROPPEDWIDTH = 0x0160;  // wParam minimum list width in pixels
constexpr UINT CB_INITSTORAGE = 0x0161;
constexpr UINT CB_GETCOMBOBOXINFO = 0x0164;  // lParam COMBOBOXINFO*
constexpr UINT CBM_FIRST = 0x1700;
constexpr UINT CB_SETMINVISIBLE = CBM_FIRST + 1;  // wParam rows shown before the list scrolls
constexpr UINT CB_GETMINVISIBLE = CBM_FIRST + 2;

// Results
constexpr LRESULT CB_OKAY = 0;
constexpr LRESULT CB_ERR = -1;
constexpr LRESULT CB_ERRSPACE = -2;

// Notifications (HIWORD of WM_COMMAND's wParam)
constexpr WORD CBN_ERRSPACE = WORD(-1);
constexpr WORD CBN_SELCHANGE = 1;
constexpr WORD CBN_DBLCLK = 2;
constexpr WORD CBN_SETFOCUS = 3;
constexpr WORD CBN_KILLFOCUS = 4;
constexpr WORD CBN_EDITCHANGE = 5;
constexpr WORD CBN_EDITUPDATE = 6;
constexpr WORD CBN_DROPDOWN = 7;
constexpr WORD CBN_CLOSEUP = 8;
constexpr WORD CBN_SELENDOK = 9;
constexpr WORD CBN_SELENDCANCEL = 10;

// COMBOBOXINFO.stateButton
constexpr DWORD STATE_SYSTEM_PRESSED = 0x00000008;

struct COMBOBOXINFO {
  DWORD cbSize = sizeof(COMBOBOXINFO);
  RECT rcItem{};    // the text area of the face (client coordinates)
  RECT rcButton{};  // the drop button (client coordinates)
  DWORD stateButton = 0;
  HWND hwndCombo = nullptr;
  HWND hwndItem = nullptr;  // no edit in the drop-down list form: the combo box itself
  HWND hwndList = nullptr;  // the drop-down list window, alive as long as the combo box
};

BOOL GetComboBoxInfo(HWND combo, COMBOBOXINFO* info);

namespace controls {

// Registers "ComboBox" (and the list box classes it needs) once; later calls do nothing.
bool RegisterComboBoxClass();

}  // namespace controls
