#pragma once
// The framework's own messages, written once here, and the message record every handler gets.
//
// CM_* are notifications the framework sends to its controls (Perform), never to other
// windows. CN_* are messages a parent window reflects back to the control of the child that
// sent them: CN_BASE + the original number, with the original parameters.
#include "platform/controls/control_messages.h"
#include "platform/user/messages.h"

// One message on its way through a control's handlers. Result is what SendMessage or Perform
// returns.
struct TMessage {
  UINT Msg = 0;
  WPARAM WParam = 0;
  LPARAM LParam = 0;
  LRESULT Result = 0;
};

constexpr UINT CM_BASE = 0xB000;
constexpr UINT CM_ACTIVATE = CM_BASE + 0;          // to a form becoming the active window
constexpr UINT CM_DEACTIVATE = CM_BASE + 1;
constexpr UINT CM_ENABLEDCHANGED = CM_BASE + 2;    // after Enabled changed
constexpr UINT CM_COLORCHANGED = CM_BASE + 3;      // after Color changed
constexpr UINT CM_FONTCHANGED = CM_BASE + 4;       // after Font changed (own or taken from the parent)
constexpr UINT CM_CURSORCHANGED = CM_BASE + 5;
constexpr UINT CM_PARENTFONTCHANGED = CM_BASE + 6;   // to children of a control whose font changed
constexpr UINT CM_PARENTCOLORCHANGED = CM_BASE + 7;  // to children of a control whose colour changed
constexpr UINT CM_HITTEST = CM_BASE + 8;           // lParam = point in the control; Result 0: not here
constexpr UINT CM_VISIBLECHANGED = CM_BASE + 9;    // wParam = the new Visible (1 or 0)
constexpr UINT CM_ENTER = CM_BASE + 10;            // to each control the focus enters, outermost first
constexpr UINT CM_EXIT = CM_BASE + 11;             // to each control the focus leaves, innermost first
constexpr UINT CM_SHOWINGCHANGED = CM_BASE + 12;   // Showing changed; the handler shows or hides the window
constexpr UINT CM_MOUSEENTER = CM_BASE + 13;       // the pointer came over the control
constexpr UINT CM_MOUSELEAVE = CM_BASE + 14;       // the pointer left it
constexpr UINT CM_TEXTCHANGED = CM_BASE + 15;      // after Caption / Text changed
constexpr UINT CM_DIALOGKEY = CM_BASE + 16;        // wParam = virtual key, lParam = key data; Result 1: used
constexpr UINT CM_DIALOGCHAR = CM_BASE + 17;       // wParam = code point, lParam = key data; Result 1: used
constexpr UINT CM_FOCUSCHANGED = CM_BASE + 18;     // lParam = the newly focused TWinControl*; broadcast
constexpr UINT CM_PARENTSHOWHINTCHANGED = CM_BASE + 19;
constexpr UINT CM_CHILDKEY = CM_BASE + 20;         // wParam = virtual key, lParam = the TWinControl* with focus
constexpr UINT CM_CONTROLLISTCHANGE = CM_BASE + 21;  // wParam = TControl*, lParam = 1 inserted, 0 removed
constexpr UINT CM_CONTROLCHANGE = CM_BASE + 22;      // wParam = TControl*, lParam = 1 inserted, 0 removed
constexpr UINT CM_MOUSEWHEEL = CM_BASE + 23;       // WM_MOUSEWHEEL's parameters; Result 1: used
constexpr UINT CM_BIDIMODECHANGED = CM_BASE + 24;  // never sent: left-to-right only
constexpr UINT CM_PARENTBIDIMODECHANGED = CM_BASE + 25;
constexpr UINT CM_BORDERCHANGED = CM_BASE + 26;    // after BorderWidth or a bevel property changed
constexpr UINT CM_CTL3DCHANGED = CM_BASE + 48;     // after Ctl3D changed
constexpr UINT CM_WANTSPECIALKEY = CM_BASE + 27;   // wParam = virtual key; Result 1: the control takes it
constexpr UINT CM_RECREATEWND = CM_BASE + 28;
constexpr UINT CM_INVALIDATE = CM_BASE + 29;
constexpr UINT CM_HINTSHOW = CM_BASE + 30;
constexpr UINT CM_TABSTOPCHANGED = CM_BASE + 31;
constexpr UINT CM_SYSCOLORCHANGE = CM_BASE + 32;
constexpr UINT CM_UIACTIVATE = CM_BASE + 33;       // never sent
constexpr UINT CM_ACTIONUPDATE = CM_BASE + 34;     // never sent
constexpr UINT CM_MODALRESULT = CM_BASE + 49;      // from a clicked button with a result: wParam = it
constexpr UINT CM_RELEASE = CM_BASE + 35;          // posted by TCustomForm::Release: queues the form's release

constexpr UINT CN_BASE = 0xBC00;
constexpr UINT CN_CHARTOITEM = CN_BASE + 0x002F;
constexpr UINT CN_COMMAND = CN_BASE + WM_COMMAND;
constexpr UINT CN_COMPAREITEM = CN_BASE + WM_COMPAREITEM;
constexpr UINT CN_CTLCOLORBTN = CN_BASE + WM_CTLCOLORBTN;
constexpr UINT CN_CTLCOLORDLG = CN_BASE + WM_CTLCOLORDLG;
constexpr UINT CN_CTLCOLOREDIT = CN_BASE + WM_CTLCOLOREDIT;
constexpr UINT CN_CTLCOLORLISTBOX = CN_BASE + WM_CTLCOLORLISTBOX;
constexpr UINT CN_CTLCOLORMSGBOX = CN_BASE + 0x0132;
constexpr UINT CN_CTLCOLORSCROLLBAR = CN_BASE + WM_CTLCOLORSCROLLBAR;
constexpr UINT CN_CTLCOLORSTATIC = CN_BASE + WM_CTLCOLORSTATIC;
constexpr UINT CN_DELETEITEM = CN_BASE + WM_DELETEITEM;
constexpr UINT CN_DRAWITEM = CN_BASE + WM_DRAWITEM;
constexpr UINT CN_HSCROLL = CN_BASE + WM_HSCROLL;
constexpr UINT CN_MEASUREITEM = CN_BASE + WM_MEASUREITEM;
constexpr UINT CN_PARENTNOTIFY = CN_BASE + WM_PARENTNOTIFY;
constexpr UINT CN_VKEYTOITEM = CN_BASE + 0x002E;
constexpr UINT CN_VSCROLL = CN_BASE + WM_VSCROLL;
constexpr UINT CN_KEYDOWN = CN_BASE + WM_KEYDOWN;
constexpr UINT CN_KEYUP = CN_BASE + WM_KEYUP;
constexpr UINT CN_CHAR = CN_BASE + WM_CHAR;
constexpr UINT CN_SYSKEYDOWN = CN_BASE + WM_SYSKEYDOWN;
constexpr UINT CN_SYSCHAR = CN_BASE + WM_SYSCHAR;
constexpr UINT CN_NOTIFY = CN_BASE + WM_NOTIFY;
