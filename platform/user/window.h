#pragma once
// Window classes, creation and destruction, window data, properties, subclassing, the
// window tree and z-order, position, visibility and text.
#include <functional>
#include <vector>

#include "platform/base/surface.h"
#include "platform/user/messages.h"
#include "platform/user/styles.h"
#include "platform/user/types.h"

// GetWindowLong / GetWindowLongPtr indexes
constexpr int GWLP_WNDPROC = -4;
constexpr int GWL_WNDPROC = GWLP_WNDPROC;
constexpr int GWLP_HINSTANCE = -6;
constexpr int GWLP_HWNDPARENT = -8;
constexpr int GWLP_ID = -12;
constexpr int GWL_ID = GWLP_ID;
constexpr int GWL_STYLE = -16;
constexpr int GWL_EXSTYLE = -20;
constexpr int GWLP_USERDATA = -21;
constexpr int GWL_USERDATA = GWLP_USERDATA;

// GetWindow
constexpr UINT GW_HWNDFIRST = 0;
constexpr UINT GW_HWNDLAST = 1;
constexpr UINT GW_HWNDNEXT = 2;
constexpr UINT GW_HWNDPREV = 3;
constexpr UINT GW_OWNER = 4;
constexpr UINT GW_CHILD = 5;
constexpr UINT GW_ENABLEDPOPUP = 6;

// GetAncestor
constexpr UINT GA_PARENT = 1;
constexpr UINT GA_ROOT = 2;
constexpr UINT GA_ROOTOWNER = 3;

// ChildWindowFromPointEx
constexpr UINT CWP_ALL = 0x0000;
constexpr UINT CWP_SKIPINVISIBLE = 0x0001;
constexpr UINT CWP_SKIPDISABLED = 0x0002;
constexpr UINT CWP_SKIPTRANSPARENT = 0x0004;

// SetWindowPos
constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOREDRAW = 0x0008;
constexpr UINT SWP_NOACTIVATE = 0x0010;
constexpr UINT SWP_FRAMECHANGED = 0x0020;
constexpr UINT SWP_DRAWFRAME = SWP_FRAMECHANGED;
constexpr UINT SWP_SHOWWINDOW = 0x0040;
constexpr UINT SWP_HIDEWINDOW = 0x0080;
constexpr UINT SWP_NOCOPYBITS = 0x0100;
constexpr UINT SWP_NOOWNERZORDER = 0x0200;
constexpr UINT SWP_NOREPOSITION = SWP_NOOWNERZORDER;
constexpr UINT SWP_NOSENDCHANGING = 0x0400;
constexpr UINT SWP_NOCLIENTSIZE = 0x0800;  // set in WM_WINDOWPOSCHANGED: client size kept
constexpr UINT SWP_NOCLIENTMOVE = 0x1000;  // set in WM_WINDOWPOSCHANGED: client origin kept
constexpr UINT SWP_DEFERERASE = 0x2000;
constexpr UINT SWP_ASYNCWINDOWPOS = 0x4000;

// ShowWindow
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_NORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_MAXIMIZE = 3;
constexpr int SW_SHOWNOACTIVATE = 4;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_SHOWMINNOACTIVE = 7;
constexpr int SW_SHOWNA = 8;
constexpr int SW_RESTORE = 9;
constexpr int SW_SHOWDEFAULT = 10;
constexpr int SW_FORCEMINIMIZE = 11;

constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000);

// ---- Classes -----------------------------------------------------------------------------
// Classes live for the whole process. A second registration of a name fails (returns 0).
ATOM RegisterClass(const WNDCLASS* wc);
ATOM RegisterClassEx(const WNDCLASSEX* wc);
BOOL UnregisterClass(const char* class_name, HINSTANCE instance);
BOOL GetClassInfo(HINSTANCE instance, const char* class_name, WNDCLASS* wc);
int GetClassName(HWND hwnd, char* buffer, int size);

// ---- Creation and destruction ------------------------------------------------------------
// Creation sends, as Win32 does: WM_GETMINMAXINFO (a top-level window with a sizing frame or
// without WS_POPUP), WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE and, for a child,
// WM_PARENTNOTIFY to its parent. A window created hidden gets nothing more: WM_SHOWWINDOW, the
// position messages and activation wait for its first ShowWindow. WS_VISIBLE shows it through
// ShowWindow before CreateWindowEx returns; for a child that reports SWP_SHOWWINDOW |
// SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE.
//
// A top-level window created with parent HWND_MESSAGE is message-only: it gets sent and posted
// messages and its timers, and is never shown (ShowWindow fails, SWP_SHOWWINDOW is ignored):
// no backend window, no backing surface, not a top-level window for EnumWindows, FindWindow,
// GetTopWindow or broadcasts. FindWindowEx(HWND_MESSAGE, ...) finds it, GetWindow walks its
// fellow message-only windows, and SetParent(hwnd, HWND_MESSAGE) makes a window message-only.
HWND CreateWindowEx(DWORD ex_style, const char* class_name, const char* window_name, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menu_or_id, HINSTANCE instance, void* param);
HWND CreateWindow(const char* class_name, const char* window_name, DWORD style, int x, int y, int width,
                  int height, HWND parent, HMENU menu_or_id, HINSTANCE instance, void* param);
// Sends WM_DESTROY to the window and then to its children (parents first), then
// WM_NCDESTROY children first; owned windows are destroyed before their owner.
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);

// ---- Window data -------------------------------------------------------------------------
LONG GetWindowLong(HWND hwnd, int index);
LONG SetWindowLong(HWND hwnd, int index, LONG value);
LONG_PTR GetWindowLongPtr(HWND hwnd, int index);
// GWL_STYLE and GWL_EXSTYLE send WM_STYLECHANGING and WM_STYLECHANGED and repaint nothing;
// clearing WS_VISIBLE this way takes a window off the screen silently.
LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value);
DWORD GetClassLong(HWND hwnd, int index);

BOOL SetProp(HWND hwnd, const char* name, HANDLE data);
HANDLE GetProp(HWND hwnd, const char* name);
HANDLE RemoveProp(HWND hwnd, const char* name);
int EnumProps(HWND hwnd, PROPENUMPROC proc);

// ---- Subclassing -------------------------------------------------------------------------
// Raw subclassing replaces the window procedure (SetWindowLongPtr GWLP_WNDPROC) and calls
// the saved one with CallWindowProc. A null procedure is refused (answer 0, procedure kept):
// Win32 takes it and then drops every message, which leaves a window nobody can talk to.
// Object subclassing works as comctl32's: handlers are known by identity (procedure, id) and
// form ONE chain, which takes the window procedure's place when the first handler is installed
// and keeps that place, so raw procedures installed after the first handler run before every
// handler, even handlers added after them (raw A, handler X, raw B, handler Y: B, Y, X, A).
// Within the chain the newest handler runs first; DefSubclassProc passes to the next older one
// and after the oldest to the procedure the chain was installed over. Handlers can be removed
// in any order, also while running; setting the data of an installed handler keeps its place.
// The emptied chain gives the window its previous procedure back once no message travels
// through it and nothing raw stands above it; until then it stays as a pass-through, so a
// handler that removes itself leaves the window procedure as it was until its message returns.
// GetWindowSubclass sets *ref_data to 0 when it fails. DefSubclassProc outside a handler is
// DefWindowProc.
LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
BOOL SetWindowSubclass(HWND hwnd, SUBCLASSPROC proc, UINT_PTR id, ULONG_PTR ref_data);
BOOL GetWindowSubclass(HWND hwnd, SUBCLASSPROC proc, UINT_PTR id, ULONG_PTR* ref_data);
BOOL RemoveWindowSubclass(HWND hwnd, SUBCLASSPROC proc, UINT_PTR id);
LRESULT DefSubclassProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);

namespace user {

// Called once, for the next window created, with its handle before any message reaches it.
// The framework binds its control object here (a subclass, a property), so its handlers see
// WM_GETMINMAXINFO, WM_NCCREATE and everything after. Returns the previous hook.
using CreationHook = std::function<void(HWND)>;
CreationHook SetNextCreationHook(CreationHook hook);

}  // namespace user

// ---- Tree and z-order --------------------------------------------------------------------
HWND GetParent(HWND hwnd);  // the parent of a child window, the owner of a top-level one
HWND SetParent(HWND child, HWND new_parent);
HWND GetAncestor(HWND hwnd, UINT flags);
HWND GetWindow(HWND hwnd, UINT cmd);
HWND GetTopWindow(HWND hwnd);  // NULL: the topmost top-level window
HWND GetDesktopWindow();
BOOL IsChild(HWND parent, HWND hwnd);
BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lparam);
BOOL EnumWindows(WNDENUMPROC proc, LPARAM lparam);
// Top-level windows, top first; NULL names match anything. There is no task bar window:
// FindWindow("Shell_TrayWnd", NULL) is NULL (see desktop.h for what stands in for it).
HWND FindWindow(const char* class_name, const char* window_name);
// Among the children of parent (NULL: the top-level windows, HWND_MESSAGE: the message-only
// windows), the first after child_after (NULL: from the first) that matches.
HWND FindWindowEx(HWND parent, HWND child_after, const char* class_name, const char* window_name);
// The window a click at the point would reach: hidden and disabled windows skipped, each
// candidate asked WM_NCHITTEST, HTTRANSPARENT ones passed over.
HWND WindowFromPoint(POINT screen_point);
HWND ChildWindowFromPoint(HWND parent, POINT client_point);
HWND ChildWindowFromPointEx(HWND parent, POINT client_point, UINT flags);

// Children by control id (GWLP_ID).
HWND GetDlgItem(HWND parent, int id);
int GetDlgCtrlID(HWND hwnd);

// ---- Position and visibility -------------------------------------------------------------
// A top-level window shown or placed without SWP_NOACTIVATE is activated between
// WM_WINDOWPOSCHANGING and WM_WINDOWPOSCHANGED (WM_ACTIVATEAPP, WM_NCACTIVATE, WM_ACTIVATE,
// WM_SETFOCUS), as on Win32; a hidden one hands the activation on after WM_WINDOWPOSCHANGED.
// Departures from Win32, both without effect on what ends up painted: the frame and background
// of a window being shown are painted with its first WM_PAINT, not during the show; and showing
// keeps a top-level window's place in the z-order unless it is activated (Win32 also raises a
// window it shows without activating it, as with SW_SHOWNA).
//
// A top-level window restacked takes the windows it owns along: those directly below it stay
// directly below (so a window placed below its owner with the owner as insert_after stays
// there), the others directly above it. Activation restacks the same way.
BOOL SetWindowPos(HWND hwnd, HWND insert_after, int x, int y, int cx, int cy, UINT flags);
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
// Showing sends WM_SHOWWINDOW, then the SetWindowPos sequence above; a child is never
// activated (SWP_NOACTIVATE | SWP_NOZORDER).
BOOL ShowWindow(HWND hwnd, int cmd);
BOOL IsWindowVisible(HWND hwnd);
// The pictures the task bar and the window switcher show for a top-level window (any sizes);
// FALSE for a child window or a stale handle.
BOOL SetWindowIconPixels(HWND hwnd, const std::vector<base::Surface32>& pictures);
BOOL IsIconic(HWND hwnd);
BOOL IsZoomed(HWND hwnd);
BOOL EnableWindow(HWND hwnd, BOOL enable);
BOOL IsWindowEnabled(HWND hwnd);
BOOL BringWindowToTop(HWND hwnd);

BOOL GetWindowRect(HWND hwnd, RECT* rect);  // screen coordinates
BOOL GetClientRect(HWND hwnd, RECT* rect);  // (0, 0, width, height)
BOOL ClientToScreen(HWND hwnd, POINT* point);
BOOL ScreenToClient(HWND hwnd, POINT* point);
int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count);
BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD ex_style);

// ---- Text (UTF-8) ------------------------------------------------------------------------
BOOL SetWindowText(HWND hwnd, const char* text);
// Copies at most size - 1 bytes, cut at a character boundary, and a terminating zero.
int GetWindowText(HWND hwnd, char* buffer, int size);
int GetWindowTextLength(HWND hwnd);

// ---- Rectangles and points ---------------------------------------------------------------
BOOL SetRect(RECT* rect, int left, int top, int right, int bottom);
BOOL SetRectEmpty(RECT* rect);
BOOL IsRectEmpty(const RECT* rect);
BOOL PtInRect(const RECT* rect, POINT point);
BOOL OffsetRect(RECT* rect, int dx, int dy);
BOOL InflateRect(RECT* rect, int dx, int dy);
BOOL IntersectRect(RECT* dest, const RECT* a, const RECT* b);
BOOL UnionRect(RECT* dest, const RECT* a, const RECT* b);
BOOL EqualRect(const RECT* a, const RECT* b);
BOOL CopyRect(RECT* dest, const RECT* src);
int MulDiv(int number, int numerator, int denominator);
