#pragma once
// Focus, activation, capture, cursor, keyboard state and mouse tracking.
#include "platform/user/types.h"

// Virtual-key codes
constexpr UINT VK_LBUTTON = 0x01;
constexpr UINT VK_RBUTTON = 0x02;
constexpr UINT VK_CANCEL = 0x03;
constexpr UINT VK_MBUTTON = 0x04;
constexpr UINT VK_BACK = 0x08;
constexpr UINT VK_TAB = 0x09;
constexpr UINT VK_CLEAR = 0x0C;
constexpr UINT VK_RETURN = 0x0D;
constexpr UINT VK_SHIFT = 0x10;
constexpr UINT VK_CONTROL = 0x11;
constexpr UINT VK_MENU = 0x12;
constexpr UINT VK_PAUSE = 0x13;
constexpr UINT VK_CAPITAL = 0x14;
constexpr UINT VK_ESCAPE = 0x1B;
constexpr UINT VK_SPACE = 0x20;
constexpr UINT VK_PRIOR = 0x21;
constexpr UINT VK_NEXT = 0x22;
constexpr UINT VK_END = 0x23;
constexpr UINT VK_HOME = 0x24;
constexpr UINT VK_LEFT = 0x25;
constexpr UINT VK_UP = 0x26;
constexpr UINT VK_RIGHT = 0x27;
constexpr UINT VK_DOWN = 0x28;
constexpr UINT VK_SNAPSHOT = 0x2C;
constexpr UINT VK_INSERT = 0x2D;
constexpr UINT VK_DELETE = 0x2E;
// '0'..'9' and 'A'..'Z' are their ASCII codes.
constexpr UINT VK_LWIN = 0x5B;
constexpr UINT VK_RWIN = 0x5C;
constexpr UINT VK_APPS = 0x5D;
constexpr UINT VK_NUMPAD0 = 0x60;
constexpr UINT VK_MULTIPLY = 0x6A;
constexpr UINT VK_ADD = 0x6B;
constexpr UINT VK_SUBTRACT = 0x6D;
constexpr UINT VK_DECIMAL = 0x6E;
constexpr UINT VK_DIVIDE = 0x6F;
constexpr UINT VK_F1 = 0x70;
constexpr UINT VK_F2 = 0x71;
constexpr UINT VK_F3 = 0x72;
constexpr UINT VK_F4 = 0x73;
constexpr UINT VK_F5 = 0x74;
constexpr UINT VK_F10 = 0x79;
constexpr UINT VK_F12 = 0x7B;
constexpr UINT VK_NUMLOCK = 0x90;
constexpr UINT VK_SCROLL = 0x91;
constexpr UINT VK_LSHIFT = 0xA0;
constexpr UINT VK_RSHIFT = 0xA1;
constexpr UINT VK_LCONTROL = 0xA2;
constexpr UINT VK_RCONTROL = 0xA3;
constexpr UINT VK_LMENU = 0xA4;
constexpr UINT VK_RMENU = 0xA5;

// TrackMouseEvent
constexpr DWORD TME_HOVER = 0x00000001;
constexpr DWORD TME_LEAVE = 0x00000002;
constexpr DWORD TME_NONCLIENT = 0x00000010;
constexpr DWORD TME_QUERY = 0x40000000;
constexpr DWORD TME_CANCEL = 0x80000000;
constexpr DWORD HOVER_DEFAULT = 0xFFFFFFFF;

// Cursors: LoadCursor(NULL, IDC_*)
inline const char* const IDC_ARROW = reinterpret_cast<const char*>(std::intptr_t(32512));
inline const char* const IDC_IBEAM = reinterpret_cast<const char*>(std::intptr_t(32513));
inline const char* const IDC_WAIT = reinterpret_cast<const char*>(std::intptr_t(32514));
inline const char* const IDC_CROSS = reinterpret_cast<const char*>(std::intptr_t(32515));
inline const char* const IDC_SIZENWSE = reinterpret_cast<const char*>(std::intptr_t(32642));
inline const char* const IDC_SIZENESW = reinterpret_cast<const char*>(std::intptr_t(32643));
inline const char* const IDC_SIZEWE = reinterpret_cast<const char*>(std::intptr_t(32644));
inline const char* const IDC_SIZENS = reinterpret_cast<const char*>(std::intptr_t(32645));
inline const char* const IDC_SIZEALL = reinterpret_cast<const char*>(std::intptr_t(32646));
inline const char* const IDC_HAND = reinterpret_cast<const char*>(std::intptr_t(32649));
inline const char* const IDI_APPLICATION = reinterpret_cast<const char*>(std::intptr_t(32512));

HWND SetFocus(HWND hwnd);  // returns the previous focus window
HWND GetFocus();
HWND SetActiveWindow(HWND hwnd);
HWND GetActiveWindow();
BOOL SetForegroundWindow(HWND hwnd);
HWND GetForegroundWindow();

HWND SetCapture(HWND hwnd);
BOOL ReleaseCapture();
HWND GetCapture();

HCURSOR LoadCursor(HINSTANCE instance, const char* name);
HICON LoadIcon(HINSTANCE instance, const char* name);
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
BOOL GetCursorPos(POINT* point);
BOOL SetCursorPos(int x, int y);

// High bit: down; low bit: toggled. GetKeyState reflects the messages retrieved so far,
// GetAsyncKeyState the input seen so far.
SHORT GetKeyState(int virtual_key);
SHORT GetAsyncKeyState(int virtual_key);

// Posts WM_MOUSELEAVE (WM_NCMOUSELEAVE with TME_NONCLIENT) once the pointer leaves the
// window's client (non-client) area; at once if it is not there now.
BOOL TrackMouseEvent(TRACKMOUSEEVENT* tme);

// Keyboard layouts: "00000419" is Russian. Switching is silently nothing when the display
// has no such layout configured.
using HKL = void*;
HKL LoadKeyboardLayout(const char* layout_id, UINT flags);
constexpr UINT KLF_ACTIVATE = 0x00000001;

// Clipboard text (UTF-8)
BOOL SetClipboardText(const char* utf8);
BOOL GetClipboardText(char* buffer, int size);
