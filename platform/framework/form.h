#pragma once
// TCustomForm and TForm: top-level windows holding a layout.
//
// Layout protocol: a form's constructor creates its components in layout order; the form's
// own constructor has begun loading, so each of them carries csLoading (and each control
// csReadingState). EndLayout() ends it: Loaded runs on every component in creation order (the
// form first), then OnCreate. Application->CreateForm calls EndLayout after the constructor
// and after storing the form's reference; code that makes a form another way calls it itself
// (a constructor may call it as its last statement). Later calls do nothing. An error leaving
// OnCreate is reported by the application and the form is still usable.
//
// Showing: the form's window appears or goes in the handler of CM_SHOWINGCHANGED (placement on
// the first show, OnShow / OnHide, then ShowWindow with the command of WindowState), after its
// child controls are showing. A hook (HookWindowProc) that handles CM_SHOWINGCHANGED therefore
// wraps the show: what it does before passing the message on happens before the window is on
// the screen (Showing() already tells the new state), what it does after, once it is there.
//
// Closing (WM_CLOSE, Close()): OnCloseQuery may refuse; OnClose picks the action (caHide by
// default); closing the application's main form ends the application. caFree releases the
// form (Release). Closing a modal form sets ModalResult to mrCancel instead.
//
// Release queues the form for deferred release (deferred_release.h): it is destroyed once the
// message whose handler called Release has been handled, never under a running handler of it
// or of its controls. It also posts CM_RELEASE, whose handler does the same for code that posts
// CM_RELEASE itself (a form already queued stays queued as it was). A modal form is not queued
// then: its modal loop ends (mrCancel unless a result is set) and it is queued when ShowModal
// has returned.
//
// ShowModal shows the form with every other visible, enabled top-level window disabled, runs a
// loop until ModalResult is set (a handler sets it, a button with a ModalResult sets it through
// CM_MODALRESULT, Close sets mrCancel, Application->Terminate ends it with mrCancel), then asks CloseQuery and OnClose as Close does (caNone goes on with
// the loop, ModalResult back to mrNone), hides the form, enables again the windows it disabled
// and gives the activation back to the window that had it. fsModal is in FormState meanwhile.
// A headless screen that can deliver nothing more ends the loop with mrCancel rather than
// waiting for ever.
//
// OnDestroy runs while the form's own part is destroyed: a derived form's members are gone
// by then, its components are not; the form and its components carry csDestroying.
#include <memory>
#include <string>

#include "platform/framework/icon.h"
#include "platform/framework/modal_result.h"
#include "platform/framework/win_control.h"

enum class TFormBorderStyle : std::uint8_t { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
inline constexpr TFormBorderStyle bsNone = TFormBorderStyle::bsNone;
inline constexpr TFormBorderStyle bsSingle = TFormBorderStyle::bsSingle;
inline constexpr TFormBorderStyle bsSizeable = TFormBorderStyle::bsSizeable;
inline constexpr TFormBorderStyle bsDialog = TFormBorderStyle::bsDialog;
inline constexpr TFormBorderStyle bsToolWindow = TFormBorderStyle::bsToolWindow;
inline constexpr TFormBorderStyle bsSizeToolWin = TFormBorderStyle::bsSizeToolWin;
// Controls with a border (panels) use bsNone and bsSingle of the same type.
using TBorderStyle = TFormBorderStyle;

enum class TPosition : std::uint8_t {
  poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter, poDesktopCenter, poMainFormCenter,
  poOwnerFormCenter
};
inline constexpr TPosition poDesigned = TPosition::poDesigned;
inline constexpr TPosition poDefault = TPosition::poDefault;
inline constexpr TPosition poDefaultPosOnly = TPosition::poDefaultPosOnly;
inline constexpr TPosition poDefaultSizeOnly = TPosition::poDefaultSizeOnly;
inline constexpr TPosition poScreenCenter = TPosition::poScreenCenter;
inline constexpr TPosition poDesktopCenter = TPosition::poDesktopCenter;
inline constexpr TPosition poMainFormCenter = TPosition::poMainFormCenter;
inline constexpr TPosition poOwnerFormCenter = TPosition::poOwnerFormCenter;

enum class TCloseAction : std::uint8_t { caNone, caHide, caFree, caMinimize };
inline constexpr TCloseAction caNone = TCloseAction::caNone;
inline constexpr TCloseAction caHide = TCloseAction::caHide;
inline constexpr TCloseAction caFree = TCloseAction::caFree;
inline constexpr TCloseAction caMinimize = TCloseAction::caMinimize;

// The buttons of the caption. biMinimize and biMaximize need biSystemMenu and a single or
// sizeable frame; biHelp needs biSystemMenu and neither of them (or the dialog frame).
enum class TBorderIcon : std::uint8_t { biSystemMenu, biMinimize, biMaximize, biHelp };
inline constexpr TBorderIcon biSystemMenu = TBorderIcon::biSystemMenu;
inline constexpr TBorderIcon biMinimize = TBorderIcon::biMinimize;
inline constexpr TBorderIcon biMaximize = TBorderIcon::biMaximize;
inline constexpr TBorderIcon biHelp = TBorderIcon::biHelp;
using TBorderIcons = TFlagSet<TBorderIcon>;

enum class TWindowState : std::uint8_t { wsNormal, wsMinimized, wsMaximized };
inline constexpr TWindowState wsNormal = TWindowState::wsNormal;
inline constexpr TWindowState wsMinimized = TWindowState::wsMinimized;
inline constexpr TWindowState wsMaximized = TWindowState::wsMaximized;

// fsStayOnTop: the window is topmost (WS_EX_TOPMOST).
enum class TFormStyle : std::uint8_t { fsNormal, fsStayOnTop };
inline constexpr TFormStyle fsNormal = TFormStyle::fsNormal;
inline constexpr TFormStyle fsStayOnTop = TFormStyle::fsStayOnTop;

// fsShowing: the form's CM_SHOWINGCHANGED handler is showing or hiding it. fsModal: ShowModal runs.
enum class TFormStateFlag : std::uint8_t { fsShowing, fsModal };
inline constexpr TFormStateFlag fsShowing = TFormStateFlag::fsShowing;
inline constexpr TFormStateFlag fsModal = TFormStateFlag::fsModal;
using TFormState = TFlagSet<TFormStateFlag>;

using TCloseEvent = std::function<void(TObject* sender, TCloseAction& action)>;
using TCloseQueryEvent = std::function<void(TObject* sender, bool& can_close)>;

class TFormCanvas;

class TCustomForm : public TWinControl {
 public:
  explicit TCustomForm(TComponent* owner);
  ~TCustomForm() override;
  std::string_view ClassName() const override { return "TCustomForm"; }

  // Ends the layout begun by the constructor (see above).
  void EndLayout();

  TFormBorderStyle BorderStyle() const { return border_style_; }
  void SetBorderStyle(TFormBorderStyle style);
  // Where the form first shows: poScreenCenter / poDesktopCenter centre it on the screen.
  TPosition Position() const { return position_; }
  void SetPosition(TPosition position) { position_ = position; }
  // Default: system menu, minimise and maximise.
  TBorderIcons BorderIcons() const { return border_icons_; }
  void SetBorderIcons(TBorderIcons icons);
  TFormStyle FormStyle() const { return form_style_; }
  void SetFormStyle(TFormStyle style);
  // Read back from the window while it is visible, so it follows a minimise or maximise made by
  // ShowWindow, the default window procedure or the window manager; set on a hidden form, it
  // is the state the form shows in.
  TWindowState WindowState() const;
  void SetWindowState(TWindowState state);
  // Constant opacity of the whole window (a layered window) while AlphaBlend is set.
  bool AlphaBlend() const { return alpha_blend_; }
  void SetAlphaBlend(bool value);
  BYTE AlphaBlendValue() const { return alpha_blend_value_; }
  void SetAlphaBlendValue(BYTE value);
  // The form's icon, owned by the form; a change reaches the window (WM_SETICON, the task bar).
  // WM_GETICON answers the icon last given by WM_SETICON, else this one, else the
  // application's.
  TIcon& Icon() { return icon_; }
  // Drawing on the form: the paint DC while OnPaint runs; outside painting a window DC that is
  // given back when the framework message being handled ends (and when the window goes).
  TCanvas& Canvas();
  TFormState FormState() const { return form_state_; }

  bool KeyPreview() const { return key_preview_; }
  void SetKeyPreview(bool value) { key_preview_ = value; }

  // The control with the focus on this form (or the one to focus when the form activates).
  TWinControl* ActiveControl() const { return active_control_; }
  void SetActiveControl(TWinControl* control);
  bool Active() const { return active_; }

  // Shows the form (positioned the first time) and brings it to the front.
  void Show();
  void Close();
  bool CloseQuery();
  // Modal showing (see above); throws EInvalidOperation for a visible, disabled or modal form.
  TModalResult ShowModal();
  TModalResult ModalResult() const { return modal_result_; }
  void SetModalResult(TModalResult result) { modal_result_ = result; }
  // Deferred destruction (see above).
  void Release();

  // Called by a control that got the keyboard focus: CM_EXIT to the controls the focus leaves
  // (innermost first), CM_ENTER to those it enters (outermost first), CM_FOCUSCHANGED to all.
  void SetFocusedControl(TWinControl* control);
  // Forgets a control that leaves the form or is destroyed.
  void ControlRemoved(TControl* control);


  TNotifyEvent OnCreate;
  TNotifyEvent OnDestroy;
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;
  TNotifyEvent OnActivate;
  TNotifyEvent OnDeactivate;
  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;
  TNotifyEvent OnPaint;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateHandleDone() override;
  void Dispatch(TMessage& message) override;
  void DestroyWnd() override;
  void PaintWindow(HDC dc) override;
  // Raises OnPaint with Canvas on the paint DC.
  virtual void Paint();
  bool DoKeyDown(WORD& key, TShiftState shift) override;
  bool DoKeyPress(char32_t& key) override;
  virtual void DoCreate();
  virtual void DoShow();
  virtual void DoHide();
  virtual void Activate();
  virtual void Deactivate();
  // Tab, arrows, Enter and Escape that no control took: Result 1 when used.
  virtual void DialogKey(TMessage& message);
  void WindowShowing(bool show) override;
  bool IsTopLevel() const override { return true; }

 private:
  void PlaceOnFirstShow();
  DWORD FrameStyle() const;
  DWORD FrameExStyle() const;
  void ApplyFrame();
  // CM_SHOWINGCHANGED: the show or hide itself.
  void ShowingChanged();
  int ShowCommand() const;
  void ApplyAlphaBlend();
  void ApplyIcon();
  // Follows WM_SIZE's state; true when the main form left the minimised state.
  bool NoteSize(WPARAM size_type);
  void ReleaseCanvasDC();
  void CloseModal();
  void ReleaseRequested();

  TFormBorderStyle border_style_ = bsSizeable;
  TBorderIcons border_icons_{biSystemMenu, biMinimize, biMaximize};
  TFormStyle form_style_ = fsNormal;
  TWindowState window_state_ = wsNormal;
  bool alpha_blend_ = false;
  BYTE alpha_blend_value_ = 255;
  TIcon icon_;
  HICON set_big_icon_ = nullptr;    // given by WM_SETICON, not owned
  HICON set_small_icon_ = nullptr;
  std::unique_ptr<TFormCanvas> canvas_;
  TFormState form_state_;
  TModalResult modal_result_ = mrNone;
  bool release_after_modal_ = false;
  TPosition position_ = poDesigned;
  bool key_preview_ = false;
  bool layout_ended_ = false;
  bool placed_ = false;
  bool active_ = false;
  TWinControl* active_control_ = nullptr;
  TWinControl* focused_control_ = nullptr;
};

class TForm : public TCustomForm {
 public:
  explicit TForm(TComponent* owner) : TCustomForm(owner) {}
  std::string_view ClassName() const override { return "TForm"; }
};
