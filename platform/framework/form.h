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
// Closing (WM_CLOSE, Close()): OnCloseQuery may refuse; OnClose picks the action (caHide by
// default); closing the application's main form ends the application. caFree deletes the
// form once the queue reaches it.
//
// OnDestroy runs while the form's own part is destroyed: a derived form's members are gone
// by then, its components are not; the form and its components carry csDestroying.
#include <string>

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

using TCloseEvent = std::function<void(TObject* sender, TCloseAction& action)>;
using TCloseQueryEvent = std::function<void(TObject* sender, bool& can_close)>;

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

  // Called by a control that got the keyboard focus: CM_EXIT to the controls the focus leaves
  // (innermost first), CM_ENTER to those it enters (outermost first), CM_FOCUSCHANGED to all.
  void SetFocusedControl(TWinControl* control);
  // Forgets a control that leaves the form or is destroyed.
  void ControlRemoved(TControl* control);

  RECT ClientRect() const override;

  TNotifyEvent OnCreate;
  TNotifyEvent OnDestroy;
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;
  TNotifyEvent OnActivate;
  TNotifyEvent OnDeactivate;
  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateHandleDone() override;
  void Dispatch(TMessage& message) override;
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

  TFormBorderStyle border_style_ = bsSizeable;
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
