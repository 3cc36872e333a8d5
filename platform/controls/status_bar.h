#pragma once
// The status bar, class "msctls_statusbar32": a row of panels along the bottom of its
// parent, or one simple panel. Texts are UTF-8; the A and W message pairs are the same
// message here. A text split by tab characters is aligned as its pieces say: left of the
// first tab, centred after one, right-aligned after two.
#include "platform/controls/control_messages.h"
#include "platform/user/messages.h"
#include "platform/user/types.h"

inline constexpr const char* STATUSCLASSNAME = "msctls_statusbar32";

// Styles
constexpr DWORD CCS_TOP = 0x00000001;
constexpr DWORD CCS_NOMOVEY = 0x00000002;
constexpr DWORD CCS_BOTTOM = 0x00000003;
constexpr DWORD CCS_NORESIZE = 0x00000004;
constexpr DWORD CCS_NOPARENTALIGN = 0x00000008;
constexpr DWORD CCS_ADJUSTABLE = 0x00000020;
constexpr DWORD CCS_NODIVIDER = 0x00000040;
constexpr DWORD SBARS_SIZEGRIP = 0x00000100;
constexpr DWORD SBARS_TOOLTIPS = 0x00000800;

// Messages
constexpr UINT SB_SETTEXTA = WM_USER + 1;      // wParam LOBYTE panel | SBT_* flags, lParam const char*
constexpr UINT SB_GETTEXTA = WM_USER + 2;      // wParam panel, lParam buffer; returns MAKELONG(length, SBT_* flags)
constexpr UINT SB_GETTEXTLENGTHA = WM_USER + 3;  // returns MAKELONG(length in bytes, SBT_* flags)
constexpr UINT SB_SETPARTS = WM_USER + 4;      // wParam count (at most 256), lParam const int* right edges (-1: to the edge)
constexpr UINT SB_GETPARTS = WM_USER + 6;      // wParam count, lParam int*; returns the number of panels
constexpr UINT SB_GETBORDERS = WM_USER + 7;    // lParam int[3]: horizontal, vertical, between panels
constexpr UINT SB_SETMINHEIGHT = WM_USER + 8;
constexpr UINT SB_SIMPLE = WM_USER + 9;        // wParam TRUE: one simple panel
constexpr UINT SB_GETRECT = WM_USER + 10;      // wParam panel, lParam RECT*
constexpr UINT SB_SETTEXTW = WM_USER + 11;
constexpr UINT SB_GETTEXTLENGTHW = WM_USER + 12;
constexpr UINT SB_GETTEXTW = WM_USER + 13;
constexpr UINT SB_ISSIMPLE = WM_USER + 14;
constexpr UINT SB_SETICON = WM_USER + 15;
constexpr UINT SB_GETICON = WM_USER + 20;
constexpr UINT SB_SETBKCOLOR = 0x2001;         // lParam COLORREF, CLR_DEFAULT for the system face
constexpr UINT SB_SETTEXT = SB_SETTEXTW;
constexpr UINT SB_GETTEXT = SB_GETTEXTW;
constexpr UINT SB_GETTEXTLENGTH = SB_GETTEXTLENGTHW;

// Panel index of the simple mode's text
constexpr WPARAM SB_SIMPLEID = 0x00FF;

// SB_SETTEXT drawing flags (in wParam beside the panel index)
constexpr WPARAM SBT_NOBORDERS = 0x0100;
constexpr WPARAM SBT_POPOUT = 0x0200;
constexpr WPARAM SBT_RTLREADING = 0x0400;
constexpr WPARAM SBT_NOTABPARSING = 0x0800;
constexpr WPARAM SBT_OWNERDRAW = 0x1000;

namespace controls {

// Registers the status bar class; true when it is registered afterwards (also when it already was).
bool RegisterStatusBarClass();
LRESULT StatusBarWindowProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);

}  // namespace controls
