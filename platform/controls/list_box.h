#pragma once
// The list box window class "ListBox": a single-selection list of UTF-8 strings with
// pointer-sized item data, fixed item height, a top index and vertical scroll information.
// It is also the drop-down part of the combo box (class "ComboLBox", owned pop-up).
//
// LBS_OWNERDRAWFIXED / LBS_OWNERDRAWVARIABLE: the rows are drawn by the owner in WM_DRAWITEM
// and measured in WM_MEASUREITEM (once at creation, or per item as it is added); a combo box's
// list asks the combo box's parent on its behalf (ODT_COMBOBOX). Rows of variable height
// scroll item by item; a page is the rows that fit whole from the top one.
//
// Painting happens only in WM_PAINT (a DC in wParam is painted into instead of BeginPaint),
// WM_PRINT and WM_PRINTCLIENT. Colours come from WM_CTLCOLORLISTBOX sent at paint time to
// the parent (to the combo box for a drop-down list; lParam is the list box): the returned
// brush fills the background, the DC's text colour draws the rows. The font is the one set
// with WM_SETFONT, read at paint time. The vertical bar is shown or hidden by toggling
// WS_VSCROLL with a frame recalculation; the list never draws a bar itself.
#include "platform/user/user.h"

inline constexpr const char* kListBoxClass = "ListBox";
inline constexpr const char* kComboListClass = "ComboLBox";

// Styles
constexpr DWORD LBS_NOTIFY = 0x0001;
constexpr DWORD LBS_SORT = 0x0002;  // accepted and ignored: items keep their insertion order
constexpr DWORD LBS_NOREDRAW = 0x0004;
constexpr DWORD LBS_MULTIPLESEL = 0x0008;
constexpr DWORD LBS_OWNERDRAWFIXED = 0x0010;
constexpr DWORD LBS_OWNERDRAWVARIABLE = 0x0020;
constexpr DWORD LBS_HASSTRINGS = 0x0040;
constexpr DWORD LBS_USETABSTOPS = 0x0080;
constexpr DWORD LBS_NOINTEGRALHEIGHT = 0x0100;
constexpr DWORD LBS_MULTICOLUMN = 0x0200;
constexpr DWORD LBS_WANTKEYBOARDINPUT = 0x0400;
constexpr DWORD LBS_EXTENDEDSEL = 0x0800;
constexpr DWORD LBS_DISABLENOSCROLL = 0x1000;
constexpr DWORD LBS_NODATA = 0x2000;
constexpr DWORD LBS_NOSEL = 0x4000;
constexpr DWORD LBS_COMBOBOX = 0x8000;
constexpr DWORD LBS_STANDARD = LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER;

// Messages. Strings are UTF-8; lengths are in bytes.
constexpr UINT LB_ADDSTRING = 0x0180;     // lParam const char*; returns the index
constexpr UINT LB_INSERTSTRING = 0x0181;  // wParam index (-1 or past the end: at the end), lParam const char*
constexpr UINT LB_DELETESTRING = 0x0182;  // wParam index; returns the count left
constexpr UINT LB_SELITEMRANGEEX = 0x0183;
constexpr UINT LB_RESETCONTENT = 0x0184;
constexpr UINT LB_SETSEL = 0x0185;
constexpr UINT LB_SETCURSEL = 0x0186;  // wParam index (-1: none); LB_ERR for -1 or out of range
constexpr UINT LB_GETSEL = 0x0187;
constexpr UINT LB_GETCURSEL = 0x0188;
constexpr UINT LB_GETTEXT = 0x0189;     // wParam index, lParam char* (LB_GETTEXTLEN + 1 bytes; NULL: length only)
constexpr UINT LB_GETTEXTLEN = 0x018A;  // bytes without the terminating zero
constexpr UINT LB_GETCOUNT = 0x018B;
constexpr UINT LB_SELECTSTRING = 0x018C;  // wParam start after (-1: from the top), lParam prefix
constexpr UINT LB_DIR = 0x018D;
constexpr UINT LB_GETTOPINDEX = 0x018E;
constexpr UINT LB_FINDSTRING = 0x018F;  // case-blind prefix search, wrapping; LB_ERR if none
constexpr UINT LB_GETSELCOUNT = 0x0190;
constexpr UINT LB_GETSELITEMS = 0x0191;
constexpr UINT LB_SETTABSTOPS = 0x0192;
constexpr UINT LB_GETHORIZONTALEXTENT = 0x0193;
constexpr UINT LB_SETHORIZONTALEXTENT = 0x0194;
constexpr UINT LB_SETCOLUMNWIDTH = 0x0195;
constexpr UINT LB_ADDFILE = 0x0196;
constexpr UINT LB_SETTOPINDEX = 0x0197;
constexpr UINT LB_GETITEMRECT = 0x0198;  // wParam index, lParam RECT* (client coordinates)
constexpr UINT LB_GETITEMDATA = 0x0199;
constexpr UINT LB_SETITEMDATA = 0x019A;
constexpr UINT LB_SELITEMRANGE = 0x019B;
constexpr UINT LB_SETANCHORINDEX = 0x019C;
constexpr UINT LB_GETANCHORINDEX = 0x019D;
constexpr UINT LB_SETCARETINDEX = 0x019E;
constexpr UINT LB_GETCARETINDEX = 0x019F;
// lParam height in pixels (1..255); with LBS_OWNERDRAWVARIABLE wParam names the item.
constexpr UINT LB_SETITEMHEIGHT = 0x01A0;
constexpr UINT LB_GETITEMHEIGHT = 0x01A1;
constexpr UINT LB_FINDSTRINGEXACT = 0x01A2;
constexpr UINT LB_SETLOCALE = 0x01A5;
constexpr UINT LB_GETLOCALE = 0x01A6;
constexpr UINT LB_SETCOUNT = 0x01A7;
constexpr UINT LB_INITSTORAGE = 0x01A8;
// lParam client point; returns MAKELONG(index, 1 if the point is outside the client area).
constexpr UINT LB_ITEMFROMPOINT = 0x01A9;

// Sent by a drop-down list to itself when it starts and stops tracking the pointer
// (subclassers use them only as a flag).
constexpr UINT LBCB_STARTTRACK = 0x01AE;
constexpr UINT LBCB_ENDTRACK = 0x01AF;

// Results
constexpr LRESULT LB_OKAY = 0;
constexpr LRESULT LB_ERR = -1;
constexpr LRESULT LB_ERRSPACE = -2;

// Notifications (HIWORD of WM_COMMAND's wParam; LOWORD is the control id, lParam the list).
// Sent only with LBS_NOTIFY, and only for changes made by the user.
constexpr WORD LBN_ERRSPACE = WORD(-2);
constexpr WORD LBN_SELCHANGE = 1;
constexpr WORD LBN_DBLCLK = 2;
constexpr WORD LBN_SELCANCEL = 3;
constexpr WORD LBN_SETFOCUS = 4;
constexpr WORD LBN_KILLFOCUS = 5;

namespace controls {

// Registers "ListBox" and "ComboLBox" (once; later calls return true and do nothing).
bool RegisterListBoxClasses();

}  // namespace controls
