// TWinControl's message handling: the default handler, mouse routing to windowless children,
// reflection of child notifications, keys, focus notifications and the cursor.
#include <algorithm>

#include "platform/framework/application.h"
#include "platform/framework/form.h"
#include "platform/framework/win_control.h"
#include "platform/user/user.h"

namespace {

// Returns the child window a notification came from, or nullptr when there is none; Dispatch
// reflects the message only when this is not nullptr and not this control's own window.
HWND ChildOfNotification(const TMessage& m) {
  switch (m.Msg) {
    // For menu and accelerator commands lParam is 0, so those stay with this control.
    case WM_COMMAND:
      return reinterpret_cast<HWND>(m.LParam);
    case WM_NOTIFY: {
      // NMHDR starts with the sending window.
      auto* header = reinterpret_cast<const HWND*>(m.LParam);
      return header ? *header : nullptr;
    }
    // Owner-drawn menu items have no child window, so they are not reflected.
    case WM_DRAWITEM: {
      auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(m.LParam);
      return item && item->CtlType != ODT_MENU ? item->hwndItem : nullptr;
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    // Scroll messages from a window's own scroll bars have lParam 0; only messages from scroll-bar
    // controls are reflected.
    case WM_HSCROLL:
    case WM_VSCROLL:
      return reinterpret_cast<HWND>(m.LParam);
    default:
      return nullptr;
  }
}

}  // namespace

// All messages before the window exists, and every message from CM_BASE upward, go to TControl's
// default handler; the rest go to the class procedure saved at binding, or to DefWindowProc when
// none was saved.
void TWinControl::DefaultHandler(TMessage& message) {
  if (!handle_ || message.Msg >= CM_BASE) {
    TControl::DefaultHandler(message);
    return;
  }
  message.Result = default_proc_ ? CallWindowProc(default_proc_, handle_, message.Msg, message.WParam, message.LParam)
                                 : DefWindowProc(handle_, message.Msg, message.WParam, message.LParam);
}

// The target is what CaptureControlOf returns for this control; failing that, and only when this
// window does not hold the capture itself, it is the enabled windowless child under the point. The
// point is moved into the child's coordinates: a click at (50, 40) on a child at Left 30, Top 20
// arrives as (20, 20). Returns false when there is no target, so this control handles the message
// itself.
bool TWinControl::IsControlMouseMsg(TMessage& message) {
  TControl* target = CaptureControlOf(this);
  if (!target && GetCapture() != handle_)
    target = ControlAtPos(POINT{GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam)}, false, false);
  if (!target) return false;
  const int x = GET_X_LPARAM(message.LParam) - target->Left();
  const int y = GET_Y_LPARAM(message.LParam) - target->Top();
  message.Result = target->Perform(message.Msg, message.WParam, MAKELPARAM(x, y));
  return true;
}

void TWinControl::WndProc(TMessage& message) {
  // WM_MOUSEWHEEL is left out because its lParam holds screen coordinates; Dispatch turns it into
  // CM_MOUSEWHEEL instead.
  if (message.Msg >= WM_MOUSEFIRST && message.Msg <= WM_MOUSELAST && message.Msg != WM_MOUSEWHEEL &&
      IsControlMouseMsg(message))
    return;
  TControl::WndProc(message);
}

// A window FindControl finds no control for, or this control's own window, gets the default
// handling; otherwise the child's control gets CN_BASE + the message, and its Result becomes this
// message's answer.
void TWinControl::ReflectToChild(TMessage& message, HWND child) {
  TWinControl* control = FindControl(child);
  if (!control || control == this) {
    DefaultHandler(message);
    return;
  }
  message.Result = control->Perform(CN_BASE + message.Msg, message.WParam, message.LParam);
}

void TWinControl::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_DRAWITEM:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_HSCROLL:
    case WM_VSCROLL: {
      HWND child = ChildOfNotification(message);
      // Without the check for its own window, a control's own notification would be reflected back
      // to itself.
      if (child && child != handle_) {
        ReflectToChild(message, child);
        return;
      }
      DefaultHandler(message);
      return;
    }
    case WM_MEASUREITEM: {
      // WM_MEASUREITEM carries only the child's id in wParam, so the child is looked up by that
      // id; before the window exists none can be found.
      HWND child = handle_ ? GetDlgItem(handle_, int(message.WParam)) : nullptr;
      if (child) {
        ReflectToChild(message, child);
        return;
      }
      DefaultHandler(message);
      return;
    }
    case CN_CTLCOLOREDIT:
    case CN_CTLCOLORLISTBOX:
    case CN_CTLCOLORBTN:
    case CN_CTLCOLORDLG:
    case CN_CTLCOLORSCROLLBAR:
    case CN_CTLCOLORSTATIC: {
      // The reply to a reflected colour request is text in the font colour, a background in Color,
      // and the control's brush, which the control keeps owning.
      HDC dc = reinterpret_cast<HDC>(message.WParam);
      SetTextColor(dc, ColorToRGB(Font().Color()));
      SetBkColor(dc, ColorToRGB(Color()));
      message.Result = reinterpret_cast<LRESULT>(BrushHandle());
      return;
    }
    case WM_PAINT:
      // A native control with no windowless children lets its class paint; a framework class, or
      // any windowless child, needs PaintHandler so those children are painted over it.
      if (!own_class_ && !std::any_of(controls_.begin(), controls_.end(),
                                      [](TControl* c) { return !c->IsWindowed(); })) {
        DefaultHandler(message);  // a native control paints itself
        return;
      }
      PaintHandler(reinterpret_cast<HDC>(message.WParam));
      return;
    // With PRF_CHECKVISIBLE set, a control whose Visible is false paints nothing and leaves Result
    // untouched.
    case WM_PRINTCLIENT:
      // The same work as WM_PAINT with a DC: a skin paints a control into its own bitmap so.
      if ((message.LParam & PRF_CHECKVISIBLE) && !Visible()) return;
      if (!own_class_ && !std::any_of(controls_.begin(), controls_.end(),
                                      [](TControl* c) { return !c->IsWindowed(); })) {
        DefaultHandler(message);
        return;
      }
      // With no DC in wParam there is nothing to paint into.
      if (message.WParam) PaintHandler(reinterpret_cast<HDC>(message.WParam));
      return;
    case WM_ERASEBKGND:
      // Result 1 tells the platform the background has been erased.
      if (!own_class_) {
        DefaultHandler(message);
        return;
      }
      EraseBackground(reinterpret_cast<HDC>(message.WParam));
      message.Result = 1;
      return;
    case WM_WINDOWPOSCHANGED:
      DefaultHandler(message);
      // The bounds are read back from the window after the default handling, so a move or resize
      // made outside SetBounds still shows in Left, Top, Width and Height.
      UpdateBoundsFromWindow();
      return;
    case WM_NCCALCSIZE:
      CalcBorders(message);
      return;
    case WM_NCPAINT:
    case WM_PRINT:
      PaintBorders(message);
      return;
    case CM_BORDERCHANGED:
      // SWP_FRAMECHANGED makes the platform send WM_NCCALCSIZE again, so CalcBorders applies the
      // new sizes; the client area changes with them, hence the realign and the repaint.
      if (handle_) SetWindowPos(handle_, nullptr, 0, 0, 0, 0,
                                SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
      Realign();
      Invalidate();
      return;
    case WM_SETFOCUS:
      // The form records its focused control before the default handling runs.
      if (TCustomForm* form = GetParentForm(this)) form->SetFocusedControl(this);
      DefaultHandler(message);
      return;
    case WM_SETCURSOR:
      if (!HandleSetCursor(message)) DefaultHandler(message);
      return;
    case WM_MOUSEWHEEL:
      // The wheel is first offered as CM_MOUSEWHEEL; only a zero answer lets the window class
      // handle it.
      message.Result = Perform(CM_MOUSEWHEEL, message.WParam, message.LParam);
      if (!message.Result) DefaultHandler(message);
      return;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP:
    // Raw key messages run the key events, the form's first when KeyPreview is on; a handler that
    // sets the key to 0 keeps it from the window class.
    case WM_CHAR: {
      bool eaten = false;
      if (message.Msg == WM_CHAR) {
        char32_t key = char32_t(message.WParam);
        eaten = DoKeyPress(key);
      } else {
        WORD key = WORD(message.WParam);
        const bool down = message.Msg == WM_KEYDOWN || message.Msg == WM_SYSKEYDOWN;
        eaten = down ? DoKeyDown(key, KeyboardShiftState()) : DoKeyUp(key, KeyboardShiftState());
      }
      if (!eaten) DefaultHandler(message);
      return;
    }
    case CN_KEYDOWN:
    case CN_SYSKEYDOWN:
    case CN_CHAR:
    case CN_SYSCHAR:
    case CN_KEYUP:
      HandleKeyMessage(message);
      return;
    case CM_CHILDKEY:
      // Passed up the parent chain unchanged, with the parent's answer coming back down, so a
      // control higher up can claim the key.
      if (parent_) message.Result = parent_->Perform(CM_CHILDKEY, message.WParam, message.LParam);
      return;
    case CM_DIALOGKEY:
    case CM_DIALOGCHAR:
      Broadcast(message);
      return;
    // Broadcast stops at the first child that answers non-zero; the sender always sees 0.
    case CM_FOCUSCHANGED:
      Broadcast(message);
      message.Result = 0;
      return;
    case CM_ENTER:
      DoEnter();
      return;
    case CM_EXIT:
      DoExit();
      return;
    case CM_VISIBLECHANGED:
      UpdateShowing();
      return;
    case CM_ENABLEDCHANGED:
      if (handle_) EnableWindow(handle_, Enabled() ? TRUE : FALSE);
      Invalidate();
      return;
    case CM_COLORCHANGED:
      Invalidate();
      NotifyControls(CM_PARENTCOLORCHANGED);
      return;
    case CM_FONTCHANGED:
      ApplyFontToWindow();
      Invalidate();
      NotifyControls(CM_PARENTFONTCHANGED);
      return;
    case CM_SHOWINGCHANGED:
      // The show itself happens here, so that a hook on WindowProc can wrap it.
      WindowShowing(showing_);
      // A top-level window shows with SW_SHOWNORMAL and a child with SW_SHOW; WindowShowing has
      // already run.
      if (handle_) ShowWindow(handle_, showing_ ? (IsTopLevel() ? SW_SHOWNORMAL : SW_SHOW) : SW_HIDE);
      return;
    default:
      TControl::Dispatch(message);
  }
}

// Result starts at 1 (consumed) and drops to 0 only when neither the parents' CM_CHILDKEY nor the
// form takes the key; CN_KEYUP passes through every branch untouched and answers 0.
void TWinControl::HandleKeyMessage(TMessage& message) {
  message.Result = 1;
  if (message.Msg == CN_KEYDOWN || message.Msg == CN_SYSKEYDOWN) {
    // lParam carries this control, so the parents can see which child the key came from; a
    // non-zero answer means the key is consumed.
    if (Perform(CM_CHILDKEY, message.WParam, reinterpret_cast<LPARAM>(this)) != 0) return;
    LRESULT mask = 0;
    switch (message.WParam) {
      case VK_TAB:
        mask = DLGC_WANTTAB;
        break;
      case VK_LEFT:
      case VK_RIGHT:
      case VK_UP:
      case VK_DOWN:
        mask = DLGC_WANTARROWS;
        break;
      case VK_RETURN:
      case VK_ESCAPE:
      case VK_CANCEL:
        // Enter, Escape and Cancel stay with the control only when its dialog code includes
        // DLGC_WANTALLKEYS.
        mask = DLGC_WANTALLKEYS;
        break;
      default:
        break;
    }
    // A key becomes CM_DIALOGKEY only when it is one of the keys above, the control does not claim
    // it through CM_WANTSPECIALKEY, and its dialog code lacks the matching flag.
    if (mask != 0 && Perform(CM_WANTSPECIALKEY, message.WParam, 0) == 0 &&
        (Perform(WM_GETDLGCODE, 0, 0) & mask) == 0) {
      TCustomForm* form = GetParentForm(this);
      if (form && form->Perform(CM_DIALOGKEY, message.WParam, message.LParam) != 0) return;
    }
  } else if (message.Msg == CN_CHAR) {
    if ((Perform(WM_GETDLGCODE, 0, 0) & DLGC_WANTCHARS) == 0) {
      TCustomForm* form = GetParentForm(this);
      if (form && form->Perform(CM_DIALOGCHAR, message.WParam, message.LParam) != 0) return;
    }
  } else if (message.Msg == CN_SYSCHAR) {
    // Alt+Space is left to the default handling; every other Alt+character is offered to the form
    // as an accelerator.
    if (message.WParam != VK_SPACE) {
      TCustomForm* form = GetParentForm(this);
      if (form && form->Perform(CM_DIALOGCHAR, message.WParam, message.LParam) != 0) return;
    }
  }
  message.Result = 0;
}

// With KeyPreview on, the form's DoKeyDown runs first and can consume the key; the form itself is
// skipped so it does not preview its own keys. True means a handler set the key to 0.
bool TWinControl::DoKeyDown(WORD& key, TShiftState shift) {
  TCustomForm* form = GetParentForm(this);
  if (form && form != this && form->KeyPreview() && static_cast<TWinControl*>(form)->DoKeyDown(key, shift)) return true;
  if (OnKeyDown) OnKeyDown(this, key, shift);
  return key == 0;
}

bool TWinControl::DoKeyUp(WORD& key, TShiftState shift) {
  TCustomForm* form = GetParentForm(this);
  if (form && form != this && form->KeyPreview() && static_cast<TWinControl*>(form)->DoKeyUp(key, shift)) return true;
  if (OnKeyUp) OnKeyUp(this, key, shift);
  return key == 0;
}

bool TWinControl::DoKeyPress(char32_t& key) {
  TCustomForm* form = GetParentForm(this);
  if (form && form != this && form->KeyPreview() && static_cast<TWinControl*>(form)->DoKeyPress(key)) return true;
  if (OnKeyPress) OnKeyPress(this, key);
  return key == 0;
}

void TWinControl::DoEnter() {
  if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit() {
  if (OnExit) OnExit(this);
}

// Only the client area of this control's own window is handled here; other hit codes and other
// windows fall to the default.
bool TWinControl::HandleSetCursor(TMessage& message) {
  if (reinterpret_cast<HWND>(message.WParam) != handle_ || LOWORD(message.LParam) != HTCLIENT) return false;
  // A Screen cursor other than crDefault overrides everything; otherwise the windowless child
  // under the mouse decides, then this control.
  TCursor cursor = Screen ? Screen->Cursor() : crDefault;
  if (cursor == crDefault) {
    POINT p{};
    GetCursorPos(&p);
    ::ScreenToClient(handle_, &p);
    TControl* under = ControlAtPos(p, false, false);
    if (under) cursor = under->Cursor();
    if (cursor == crDefault) cursor = Cursor();
  }
  // When every level gives crDefault, the window class's cursor is used.
  if (cursor == crDefault) return false;
  ::SetCursor(TScreen::CursorHandle(cursor));
  message.Result = 1;
  return true;
}
