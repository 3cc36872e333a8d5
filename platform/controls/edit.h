#pragma once
// The edit control, class "Edit": a single-line field, or with ES_MULTILINE a word-wrapped
// memo, behind one window procedure. Text is UTF-8; every position, selection bound and
// limit counts code points, never bytes. Line breaks are kept as CR LF in WM_GETTEXT and
// accepted as CR LF, LF or CR in WM_SETTEXT / EM_REPLACESEL.
//
// Notifications go to the parent as WM_COMMAND (MAKEWPARAM(id, code), lParam = the edit).
// EN_UPDATE precedes and EN_CHANGE follows every change of the text, whether typed, deleted,
// cut, pasted, undone or set by a message.
#include "platform/controls/control_messages.h"
#include "platform/user/types.h"

inline constexpr const char* WC_EDIT = "Edit";

// Styles
constexpr DWORD ES_LEFT = 0x0000;
constexpr DWORD ES_CENTER = 0x0001;
constexpr DWORD ES_RIGHT = 0x0002;
constexpr DWORD ES_MULTILINE = 0x0004;
constexpr DWORD ES_UPPERCASE = 0x0008;
constexpr DWORD ES_LOWERCASE = 0x0010;
constexpr DWORD ES_PASSWORD = 0x0020;
constexpr DWORD ES_AUTOVSCROLL = 0x0040;
constexpr DWORD ES_AUTOHSCROLL = 0x0080;
constexpr DWORD ES_NOHIDESEL = 0x0100;
constexpr DWORD ES_OEMCONVERT = 0x0400;
constexpr DWORD ES_READONLY = 0x0800;
constexpr DWORD ES_WANTRETURN = 0x1000;
constexpr DWORD ES_NUMBER = 0x2000;

// Messages
constexpr UINT EM_GETSEL = 0x00B0;            // wParam DWORD* start, lParam DWORD* end; returns MAKELONG(start, end)
constexpr UINT EM_SETSEL = 0x00B1;            // wParam start, lParam end; -1 start removes the selection, -1 end = the end
constexpr UINT EM_GETRECT = 0x00B2;           // lParam RECT*: the formatting rectangle
constexpr UINT EM_SETRECT = 0x00B3;
constexpr UINT EM_SETRECTNP = 0x00B4;
constexpr UINT EM_SCROLL = 0x00B5;            // wParam SB_LINEUP..SB_PAGEDOWN; returns MAKELONG(lines, TRUE)
constexpr UINT EM_LINESCROLL = 0x00B6;        // wParam columns (single line: pixels), lParam lines
constexpr UINT EM_SCROLLCARET = 0x00B7;
constexpr UINT EM_GETMODIFY = 0x00B8;
constexpr UINT EM_SETMODIFY = 0x00B9;
constexpr UINT EM_GETLINECOUNT = 0x00BA;
constexpr UINT EM_LINEINDEX = 0x00BB;         // wParam line (-1: the caret's); returns its first position
constexpr UINT EM_GETTHUMB = 0x00BE;
constexpr UINT EM_LINELENGTH = 0x00C1;        // wParam a position; returns its line's length
constexpr UINT EM_REPLACESEL = 0x00C2;        // wParam can undo, lParam const char*
constexpr UINT EM_GETLINE = 0x00C4;           // wParam line, lParam buffer whose first WORD is its size in bytes
constexpr UINT EM_LIMITTEXT = 0x00C5;         // wParam limit in code points (0: the largest)
constexpr UINT EM_SETLIMITTEXT = EM_LIMITTEXT;
constexpr UINT EM_CANUNDO = 0x00C6;
constexpr UINT EM_UNDO = 0x00C7;
constexpr UINT EM_FMTLINES = 0x00C8;
constexpr UINT EM_LINEFROMCHAR = 0x00C9;      // wParam position (-1: the caret's line)
constexpr UINT EM_SETTABSTOPS = 0x00CB;
constexpr UINT EM_SETPASSWORDCHAR = 0x00CC;   // wParam code point, 0 shows the text
constexpr UINT EM_EMPTYUNDOBUFFER = 0x00CD;
constexpr UINT EM_GETFIRSTVISIBLELINE = 0x00CE;  // single line: the first visible position
constexpr UINT EM_SETREADONLY = 0x00CF;
constexpr UINT EM_GETPASSWORDCHAR = 0x00D2;
constexpr UINT EM_SETMARGINS = 0x00D3;        // wParam EC_* flags, lParam MAKELONG(left, right)
constexpr UINT EM_GETMARGINS = 0x00D4;
constexpr UINT EM_GETLIMITTEXT = 0x00D5;
constexpr UINT EM_POSFROMCHAR = 0x00D6;       // wParam position; returns MAKELONG(x, y) in client coordinates
constexpr UINT EM_CHARFROMPOS = 0x00D7;       // lParam MAKELPARAM(x, y); returns MAKELONG(position, line)
// lParam const char*: shown grey while the text is empty and the field unfocused (wParam TRUE:
// focused too).
constexpr UINT EM_SETCUEBANNER = 0x1501;
constexpr UINT EM_GETCUEBANNER = 0x1502;

// EM_SETMARGINS flags
constexpr WPARAM EC_LEFTMARGIN = 0x0001;
constexpr WPARAM EC_RIGHTMARGIN = 0x0002;
constexpr WPARAM EC_USEFONTINFO = 0xFFFF;

// Notifications (HIWORD of WM_COMMAND's wParam)
constexpr WORD EN_SETFOCUS = 0x0100;
constexpr WORD EN_KILLFOCUS = 0x0200;
constexpr WORD EN_CHANGE = 0x0300;
constexpr WORD EN_UPDATE = 0x0400;
constexpr WORD EN_ERRSPACE = 0x0500;
constexpr WORD EN_MAXTEXT = 0x0501;
constexpr WORD EN_HSCROLL = 0x0601;
constexpr WORD EN_VSCROLL = 0x0602;

namespace controls {

// Registers the "Edit" class; true when it is registered afterwards (also when it already was).
bool RegisterEditClass();
// The class's own window procedure, for subclassers that want to reach it directly.
LRESULT EditWindowProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);

}  // namespace controls
