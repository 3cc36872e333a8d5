/*
 * Manages a top-level window: border style, border icons and form style become window style bits,
 * and Dispatch handles activation, closing, size limits, icons, modal results and dialog keys. The
 * constructor starts loading, and EndLayout ends it once and raises OnCreate. Showing goes from
 * CM_SHOWINGCHANGED through ShowingChanged to WindowShowing, which places the form on its first
 * show and raises OnShow or OnHide, and then to ShowWindow. SetFocusedControl turns each focus
 * move into CM_EXIT and CM_ENTER along the parent chains. Close asks OnCloseQuery and OnClose,
 * then hides, minimises or releases the form, or ends the application.
 */
#include "platform/framework/form.h"

#include <algorithm>
#include <vector>

#include "platform/framework/application.h"
#include "platform/framework/deferred_release.h"
#include "platform/framework/form_canvas.h"
#include "platform/user/user.h"

TCustomForm::TCustomForm(TComponent* owner) : TWinControl(owner) {
  // The icon pushes each of its changes to the window; the destructor clears this hook so a later
  // change of the icon member cannot call ApplyIcon on a form being destroyed.
  icon_.OnChange = [this] { ApplyIcon(); };
  // Loading begins before anything else, so every component a derived constructor creates
  // afterwards carries csLoading until EndLayout.
  BeginLoading();
  SetVisible(false);
  SetParentFont(false);
  SetColor(clBtnFace);
  SetBounds(0, 0, 320, 240);
}

TCustomForm::~TCustomForm() {
  // Runs once the derived form's own members are gone; its components are still there, marked
  // csDestroying, and every hook on the form and its components is down.
  Destroying();
  if (OnDestroy) OnDestroy(this);
  // The window DC lent to Canvas outside painting is given back before the window goes.
  ReleaseCanvasDC();
  icon_.OnChange = nullptr;
}

void TCustomForm::EndLayout() {
  // The flag is set before EndLoading and OnCreate run, so a call made again from Loaded or
  // OnCreate does nothing.
  if (layout_ended_) return;
  layout_ended_ = true;
  EndLoading();
  DoCreate();
}

void TCustomForm::DoCreate() {
  if (!OnCreate) return;
  try {
    OnCreate(this);
  } catch (...) {
    // Without an application the error leaves through EndLayout to its caller.
    if (!Application) throw;
    Application->HandleException(this);
  }
}

void TCustomForm::DoShow() {
  if (OnShow) OnShow(this);
}
void TCustomForm::DoHide() {
  if (OnHide) OnHide(this);
}
void TCustomForm::Activate() {
  if (OnActivate) OnActivate(this);
}
void TCustomForm::Deactivate() {
  if (OnDeactivate) OnDeactivate(this);
}

namespace {

// The style and extended-style bits the border style and icons decide; the others stay as
// they are when those change.
constexpr DWORD kFrameStyleBits =
    WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
constexpr DWORD kFrameExStyleBits = WS_EX_DLGMODALFRAME | WS_EX_TOOLWINDOW | WS_EX_CONTEXTHELP;

}  // namespace

DWORD TCustomForm::FrameStyle() const {
  const bool system_menu = border_icons_.Contains(biSystemMenu);
  // Minimise and maximise boxes exist only beside a system menu, on the main kinds of frame.
  DWORD boxes = 0;
  // Without biSystemMenu the boxes are dropped: a sizeable form with only {biMinimize, biMaximize}
  // gets just WS_CAPTION | WS_THICKFRAME.
  if (system_menu) {
    if (border_icons_.Contains(biMinimize)) boxes |= WS_MINIMIZEBOX;
    if (border_icons_.Contains(biMaximize)) boxes |= WS_MAXIMIZEBOX;
  }
  const DWORD menu = system_menu ? WS_SYSMENU : 0;
  // Only bsSingle and bsSizeable (and any unlisted value) use the boxes; the dialog and
  // tool-window frames ignore them.
  switch (border_style_) {
    case TFormBorderStyle::bsNone:
      return WS_POPUP;
    case TFormBorderStyle::bsSingle:
      return WS_CAPTION | menu | boxes;
    case TFormBorderStyle::bsDialog:
      return WS_POPUP | WS_CAPTION | menu;
    case TFormBorderStyle::bsToolWindow:
      return WS_CAPTION | menu;
    case TFormBorderStyle::bsSizeToolWin:
      return WS_CAPTION | WS_THICKFRAME | menu;
    case TFormBorderStyle::bsSizeable:
    default:
      return WS_CAPTION | WS_THICKFRAME | menu | boxes;
  }
}

DWORD TCustomForm::FrameExStyle() const {
  // The help button shows only where no minimise or maximise box does.
  const bool help = border_icons_.Contains(biSystemMenu) && border_icons_.Contains(biHelp);
  switch (border_style_) {
    case TFormBorderStyle::bsDialog:
      return WS_EX_DLGMODALFRAME | (help ? WS_EX_CONTEXTHELP : 0);
    case TFormBorderStyle::bsToolWindow:
    case TFormBorderStyle::bsSizeToolWin:
      return WS_EX_TOOLWINDOW;
    case TFormBorderStyle::bsSingle:
    case TFormBorderStyle::bsSizeable:
      // With the default icons plus biHelp this gives 0, because minimise and maximise are
      // present; with {biSystemMenu, biHelp} it gives WS_EX_CONTEXTHELP.
      return help && !border_icons_.Contains(biMinimize) && !border_icons_.Contains(biMaximize) ? WS_EX_CONTEXTHELP
                                                                                                : 0;
    default:
      return 0;
  }
}

void TCustomForm::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  // The style is replaced rather than added to; WS_CLIPCHILDREN keeps the form's own painting off
  // its child windows.
  params.Style = FrameStyle() | WS_CLIPCHILDREN;
  params.ExStyle = FrameExStyle();
  if (form_style_ == fsStayOnTop) params.ExStyle |= WS_EX_TOPMOST;
  params.WinClassName = "TForm";
  params.WndParent = ParentWindow();
  // A form counts as the main one when it already is, or when no main form exists yet.
  const bool main = Application && (Application->MainForm() == this || !Application->MainForm());
  if (main && Application->MainFormOnTaskBar) params.ExStyle |= WS_EX_APPWINDOW;
  // A secondary form with no parent window of its own is owned by the main form's window when that
  // window exists.
  if (!main && !params.WndParent && Application && Application->MainForm() &&
      Application->MainForm()->HandleAllocated())
    params.WndParent = Application->MainForm()->Handle();
}

// Alpha blending and the icon may have been set before the window existed, so they are applied
// once it does.
void TCustomForm::CreateHandleDone() {
  ApplyAlphaBlend();
  ApplyIcon();
}

void TCustomForm::SetBorderStyle(TFormBorderStyle style) {
  if (style == border_style_) return;
  border_style_ = style;
  ApplyFrame();
}

void TCustomForm::SetBorderIcons(TBorderIcons icons) {
  if (icons == border_icons_) return;
  border_icons_ = icons;
  ApplyFrame();
}

void TCustomForm::ApplyFrame() {
  if (!HandleAllocated()) return;
  HWND h = Handle();
  const DWORD style = DWORD(GetWindowLong(h, GWL_STYLE));
  // Only the bits in kFrameStyleBits and kFrameExStyleBits are replaced; the other style bits stay
  // as they are.
  SetWindowLong(h, GWL_STYLE, LONG((style & ~kFrameStyleBits) | FrameStyle()));
  const DWORD ex = DWORD(GetWindowLong(h, GWL_EXSTYLE));
  SetWindowLong(h, GWL_EXSTYLE, LONG((ex & ~kFrameExStyleBits) | FrameExStyle()));
  // SWP_FRAMECHANGED makes the new frame take effect without moving, sizing, reordering or
  // activating the window.
  SetWindowPos(h, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TCustomForm::PlaceOnFirstShow() {
  // The flag is set first, so a form that cannot be centred (no Screen, no other main form) keeps
  // its own position and is not placed again on later shows.
  if (placed_) return;
  placed_ = true;
  int x = Left();
  int y = Top();
  switch (position_) {
    case TPosition::poScreenCenter:
    case TPosition::poDesktopCenter:
      if (!Screen) return;
      // Example: a 1920 x 1080 screen and a 320 x 240 form give x = 800, y = 420.
      x = (Screen->Width() - Width()) / 2;
      y = (Screen->Height() - Height()) / 2;
      break;
    case TPosition::poMainFormCenter:
    case TPosition::poOwnerFormCenter: {
      TCustomForm* main = Application ? Application->MainForm() : nullptr;
      if (!main || main == this) return;
      x = main->Left() + (main->Width() - Width()) / 2;
      y = main->Top() + (main->Height() - Height()) / 2;
      break;
    }
    default:
      return;
  }
  // A form larger than the screen keeps its caption reachable.
  if (Screen) {
    const RECT work = Screen->WorkAreaRect();
    // Only the left and top are clamped, so a form bigger than the work area starts at its
    // top-left corner.
    x = std::max(x, int(work.left));
    y = std::max(y, int(work.top));
  }
  SetBounds(x, y, Width(), Height());
}

void TCustomForm::WindowShowing(bool show) {
  if (show) {
    PlaceOnFirstShow();
    DoShow();
  } else {
    DoHide();
  }
}

void TCustomForm::ShowingChanged() {
  form_state_.Include(fsShowing);
  // The guard clears fsShowing on every exit, including an exception from OnShow or OnHide.
  struct Clear {
    TFormState& state;
    ~Clear() { state.Exclude(fsShowing); }
  } clear{form_state_};
  const bool show = Showing();
  WindowShowing(show);
  // ShowWindow comes after OnShow, so the handler runs before the window is on the screen.
  if (HandleAllocated()) ShowWindow(Handle(), show ? ShowCommand() : SW_HIDE);
}

void TCustomForm::Show() {
  SetVisible(true);
  if (HandleAllocated()) BringWindowToTop(Handle());
}

bool TCustomForm::CloseQuery() {
  bool can_close = true;
  if (OnCloseQuery) OnCloseQuery(this, can_close);
  return can_close;
}

void TCustomForm::Close() {
  // A modal form only gets mrCancel here; the ShowModal loop then asks CloseQuery and OnClose.
  if (form_state_.Contains(fsModal)) {
    modal_result_ = mrCancel;
    return;
  }
  if (!CloseQuery()) return;
  TCloseAction action = caHide;
  if (OnClose) OnClose(this, action);
  if (action == caNone) return;
  // Closing the main form ends the application whatever action OnClose chose, except caNone.
  if (Application && Application->MainForm() == this) {
    Application->Terminate();
    return;
  }
  switch (action) {
    case TCloseAction::caMinimize:
      if (HandleAllocated()) ShowWindow(Handle(), SW_MINIMIZE);
      break;
    case TCloseAction::caFree:
      Hide();
      Release();
      break;
    default:
      Hide();
      break;
  }
}

void TCustomForm::SetActiveControl(TWinControl* control) {
  // A control that is the form itself or lies on another form is ignored; nullptr clears the
  // active control.
  if (control && (control == this || GetParentForm(control) != this)) return;
  active_control_ = control;
  // Focus moves at once only on a loaded, shown form with a window; otherwise the control is only
  // remembered and gets the focus on the next WM_ACTIVATE.
  if (control && !ComponentState().Contains(csLoading) && HandleAllocated() && Showing() && control->CanFocus())
    ::SetFocus(control->Handle());
}

void TCustomForm::SetFocusedControl(TWinControl* control) {
  if (control == focused_control_) {
    if (control && control != this) active_control_ = control;
    return;
  }
  TWinControl* old = focused_control_;
  focused_control_ = control;
  if (control && control != this) active_control_ = control;
  // The walk stops at the first ancestor that also contains the new control. Example: moving from
  // Edit1 in Panel1 to Edit2 in Panel2 (both panels on the form) sends CM_EXIT to Edit1, then to
  // Panel1.
  for (TWinControl* p = old; p && p != this && !(control && p->ContainsControl(control)); p = p->Parent())
    p->Perform(CM_EXIT, 0, 0);
  // The controls entered are collected from the inside out and then sent CM_ENTER in reverse; in
  // the example above that is Panel2, then Edit2.
  std::vector<TWinControl*> entered;
  for (TWinControl* p = control; p && p != this && !(old && p->ContainsControl(old)); p = p->Parent())
    entered.push_back(p);
  for (auto it = entered.rbegin(); it != entered.rend(); ++it) (*it)->Perform(CM_ENTER, 0, 0);
  Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(control));
}

void TCustomForm::ControlRemoved(TControl* control) {
  if (!control || !control->IsWindowed()) return;
  auto* w = static_cast<TWinControl*>(control);
  // Pointers into the removed control's subtree are dropped so they do not dangle.
  if (active_control_ && w->ContainsControl(active_control_)) active_control_ = nullptr;
  if (focused_control_ && w->ContainsControl(focused_control_)) focused_control_ = nullptr;
}

bool TCustomForm::DoKeyDown(WORD& key, TShiftState shift) { return TWinControl::DoKeyDown(key, shift); }

bool TCustomForm::DoKeyPress(char32_t& key) { return TWinControl::DoKeyPress(key); }

void TCustomForm::DialogKey(TMessage& message) {
  switch (message.WParam) {
    case VK_TAB: {
      const TShiftState shift = KeyboardShiftState();
      // Ctrl+Tab and Alt+Tab are left unhandled (Result stays 0).
      if (shift.Contains(ssCtrl) || shift.Contains(ssAlt)) return;
      SelectNext(active_control_, !shift.Contains(ssShift), true);
      message.Result = 1;
      return;
    }
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
      // Arrows move among the siblings under the active control's parent: Right and Down go
      // forward, Left and Up go back.
      if (active_control_ && active_control_->Parent()) {
        active_control_->Parent()->SelectNext(active_control_, message.WParam == VK_RIGHT || message.WParam == VK_DOWN,
                                              false);
        message.Result = 1;
      }
      return;
    default:
      return;
  }
}

void TCustomForm::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case WM_ACTIVATE:
      if (LOWORD(message.WParam) != WA_INACTIVE) {
        active_ = true;
        Perform(CM_ACTIVATE, 0, 0);
        // With no remembered control, the first one FindNextControl finds is used; if none can
        // take the focus, the form's own window gets it.
        if (!active_control_) active_control_ = FindNextControl(nullptr, true, true, false);
        if (active_control_ && active_control_->CanFocus())
          ::SetFocus(active_control_->Handle());
        else
          ::SetFocus(Handle());
      } else {
        active_ = false;
        Perform(CM_DEACTIVATE, 0, 0);
        DefaultHandler(message);
      }
      return;
    case CM_ACTIVATE:
      Activate();
      return;
    case CM_DEACTIVATE:
      Deactivate();
      return;
    case WM_CLOSE:
      Close();
      return;
    case WM_GETMINMAXINFO: {
      // The default handler fills in the system limits first; each constraint then overrides one
      // of them only when it is positive, so 0 leaves that limit as it is.
      DefaultHandler(message);
      auto* info = reinterpret_cast<MINMAXINFO*>(message.LParam);
      if (!info) return;
      if (Constraints.MinWidth > 0) info->ptMinTrackSize.x = Constraints.MinWidth;
      if (Constraints.MinHeight > 0) info->ptMinTrackSize.y = Constraints.MinHeight;
      if (Constraints.MaxWidth > 0) info->ptMaxTrackSize.x = Constraints.MaxWidth;
      if (Constraints.MaxHeight > 0) info->ptMaxTrackSize.y = Constraints.MaxHeight;
      return;
    }
    case CM_DIALOGKEY:
      TWinControl::Dispatch(message);
      // The form's own Tab and arrow handling runs only when nothing reached by the base dispatch
      // used the key.
      if (message.Result == 0) DialogKey(message);
      return;
    case CM_RELEASE:
      ReleaseRequested();
      return;
    case CM_SHOWINGCHANGED:
      ShowingChanged();
      return;
    case WM_SIZE: {
      // The size state is noted before the base handling and the application is told about a
      // restore after it.
      const bool restored = NoteSize(message.WParam);
      TWinControl::Dispatch(message);
      if (restored && Application) Application->MainFormRestored();
      return;
    }
    case CM_MODALRESULT:
      modal_result_ = TModalResult(int(message.WParam));
      return;
    case WM_SETICON: {
      // The reply is the icon stored before in that slot; the new one is only stored, not owned.
      HICON& slot = message.WParam == ICON_BIG ? set_big_icon_ : set_small_icon_;
      message.Result = reinterpret_cast<LRESULT>(slot);
      slot = reinterpret_cast<HICON>(message.LParam);
      return;
    }
    case WM_GETICON: {
      const bool big = message.WParam == ICON_BIG;
      HICON icon = big ? set_big_icon_ : set_small_icon_;
      // Fallback example: with only a big icon set, asking for the small one returns the big one.
      if (!icon) icon = big ? set_small_icon_ : set_big_icon_;
      if (!icon) icon = icon_.Handle();
      if (!icon && Application) icon = Application->Icon().Handle();
      message.Result = reinterpret_cast<LRESULT>(icon);
      return;
    }
    default:
      TWinControl::Dispatch(message);
  }
}
