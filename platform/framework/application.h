#pragma once
// TApplication and TScreen, and the globals Application and Screen.
//
// One TApplication lives for the program's run, inside a window-layer session; constructing
// it sets Application and Screen, destroying it (and the forms it owns) clears them.
//
// The loop: Run shows the main form and dispatches messages until Terminate (or the main form
// closing) ends it. Each message is first offered to the framework (key messages to the
// focused control as CN_* messages, see win_control.h); an error (exception) leaving a
// handler is caught where the message is dispatched, reported by HandleException, and the
// loop goes on. Whenever the queue runs idle, the application finds the control under the
// pointer: CM_MOUSELEAVE / CM_MOUSEENTER go to the old and new one when it changed, and Hint
// becomes the long hint of the first control with a hint from it up through its parents ("" if
// none). A change of Hint raises OnHint and reaches every hint listener (the status bars
// with AutoHint). Objects queued for deferred release while no message was handled are
// released there too (deferred_release.h).
//
// The hint window: when the pointer comes onto a control whose hint (or whose nearest parent's
// hint) is not empty, with ShowHint set on the application and on that control, the short
// hint (before any "|") pops up below the pointer after HintPause ms (HintShortPause when one
// was shown just before) and goes after HintHidePause ms (0: stays). A press of a mouse button
// or a key, the pointer leaving the control, or CancelHint takes it away; after CancelHint or
// the hide pause it comes back only once the pointer moves again. The pauses run on timers of
// the application's window, so they follow the display's clock.
//
// The application's window (Handle): a hidden top-level window made on first use, the owner of
// the hint window and the engine's image windows, answering WM_GETICON with Icon. (A
// message-only window would serve as well; a hidden one is what the window layer offers to all
// its backends.)
//
// OnRestore: the main form leaves the minimised state (by ShowWindow, its caption's button, or
// the window manager).
//
// The default error report: a modal message box with the error icon, captioned with Title,
// whose text is the error's message with a full stop appended when its last character has a
// code above that of "." (so not after ".", "!" or ")"; an empty message stays empty).
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/framework/component.h"
#include "platform/framework/control.h"
#include "platform/framework/icon.h"

class TCustomForm;
class THintWindow;

using TExceptionEvent = std::function<void(TObject* sender, const std::exception& error)>;
using TIdleEvent = std::function<void(TObject* sender, bool& done)>;
using THintListener = std::function<void(const std::string& hint)>;

class TApplication : public TComponent {
 public:
  explicit TApplication(TComponent* owner = nullptr);
  ~TApplication() override;
  std::string_view ClassName() const override { return "TApplication"; }

  // Registers the native window classes.
  void Initialize();

  // Makes a form owned by the application, stores it in *reference (when given) and then
  // ends its layout (Loaded, OnCreate). The first form made becomes the main form.
  template <class F>
  F* CreateForm(F** reference = nullptr) {
    F* form = new F(this);
    if (reference) *reference = form;
    FormCreated(form);
    return form;
  }

  TCustomForm* MainForm() const { return main_form_; }
  // The main form carries the task-bar entry (WS_EX_APPWINDOW) when set before it is shown.
  bool MainFormOnTaskBar = false;
  bool ShowMainForm = true;

  // Shows the main form and runs the loop until Terminate. Returns at once with no main form.
  void Run();
  // Dispatches everything waiting, without idling or waiting.
  void ProcessMessages();
  // One message if there is one, otherwise the idle pass.
  void HandleMessage();
  // One turn of a modal loop: a message if there is one, otherwise the idle pass and a wait for
  // the next. False when nothing can ever arrive (a headless screen with no input and no timer).
  bool HandleMessageOrWait();
  void Terminate();
  bool Terminated() const { return terminated_; }

  // The idle pass (also run by the loop): mouse enter/leave, the hint and the hint window, and
  // the releases due at idle.
  void Idle();
  // The control under the pointer as last seen by Idle.
  TControl* MouseControl() const { return mouse_control_; }

  const std::string& Hint() const { return hint_; }
  void SetHint(const std::string& hint);
  bool ShowHint() const { return show_hint_; }
  void SetShowHint(bool value) { show_hint_ = value; }
  // A listener is called with each new Hint; the token removes it.
  int AddHintListener(THintListener listener);
  void RemoveHintListener(int token);

  // The hint window's pauses in milliseconds (see above); defaults 500, 50 and 2500.
  int HintPause() const { return hint_pause_; }
  void SetHintPause(int ms) { hint_pause_ = ms < 0 ? 0 : ms; }
  int HintShortPause() const { return hint_short_pause_; }
  void SetHintShortPause(int ms) { hint_short_pause_ = ms < 0 ? 0 : ms; }
  int HintHidePause() const { return hint_hide_pause_; }
  void SetHintHidePause(int ms) { hint_hide_pause_ = ms < 0 ? 0 : ms; }
  // Hides a shown hint and drops a pending one.
  void CancelHint();
  // The window showing hints; nullptr until the first hint.
  THintWindow* HintWindow() const { return hint_window_.get(); }
  // The control whose hint is pending or shown.
  TControl* HintControl() const { return hint_control_; }

  // The application's window (see above); NULL outside a window-layer session.
  HWND Handle();
  // Hooks of the application's window: each message goes to the hooks, newest first, before
  // the window's own handling; a hook returning true has handled it (its Result is the
  // answer). A hook may unhook itself or another while it runs. The token unhooks.
  using TMainWindowHook = std::function<bool(TMessage& message)>;
  int HookMainWindow(TMainWindowHook hook);
  void UnhookMainWindow(int token);
  // The icon of the application, the fallback of forms without one.
  TIcon& Icon() { return icon_; }

  // The running executable's full path; Title defaults from it (TitleFromExeName).
  const std::string& ExeName() const { return exe_name_; }
  const std::string& Title() const { return title_; }
  // Also the caption of the application's window.
  void SetTitle(const std::string& title);

  // Reports the exception being handled (call inside a catch block): OnException when set,
  // else ShowException. Never throws. A report runs a modal loop, which goes on running the
  // program's handlers: an error raised while a report is up (typically the same paint failing
  // again, as the box's loop asks the window to paint whatever the failed handler left) is
  // dropped rather than reported by one more box inside the first, which would nest without end.
  void HandleException(TObject* sender);
  void ShowException(const std::exception& error);
  // A modal message box owned by the active form; returns the button pressed.
  int MessageBox(const std::string& text, const std::string& caption, UINT flags);

  // The error report's text and the default title (see above).
  static std::string ErrorReportText(std::string_view message);
  // The file name up to its first ".", every character after the first in lower case.
  static std::string TitleFromExeName(std::string_view path);

  // Called by controls going away, so the application never keeps a pointer to them.
  void ControlDestroyed(TControl* control);
  // Called by the main form when it leaves the minimised state: raises OnRestore.
  void MainFormRestored();

  TNotifyEvent OnHint;
  TNotifyEvent OnRestore;
  TIdleEvent OnIdle;
  TExceptionEvent OnException;

 private:
  void FormCreated(TCustomForm* form);
  // Offers a key message to the framework; true when it was consumed.
  bool IsKeyMsg(const MSG& msg);
  void Dispatch(const MSG& msg);
  // Takes one queued message and dispatches it (WM_QUIT ends the run); false when none waits.
  bool DispatchNextMessage();
  void TrackMouseControl(TControl* control);
  TControl* FindControlUnderPointer() const;
  // The hint window's state machine (application_hint.cpp).
  void UpdateHintControl(bool pointer_moved);
  void HintTimerExpired(UINT_PTR id);
  void ShowHintWindow();
  void HideHintWindow();
  friend LRESULT ApplicationWindowProc(HWND, UINT, WPARAM, LPARAM);

  TCustomForm* main_form_ = nullptr;
  bool terminated_ = false;
  bool show_hint_ = true;
  std::string hint_;
  std::string exe_name_;
  std::string title_;
  TControl* mouse_control_ = nullptr;
  bool reporting_ = false;  // an error report is up
  struct HintListenerEntry {
    int token;
    THintListener listener;
  };
  std::vector<HintListenerEntry> hint_listeners_;
  int next_hint_token_ = 1;

  HWND handle_ = nullptr;
  struct MainWindowHookEntry {
    int token;
    std::shared_ptr<TMainWindowHook> hook;
  };
  std::vector<MainWindowHookEntry> main_window_hooks_;
  int next_main_window_hook_ = 1;
  TIcon icon_;
  int hint_pause_ = 500;
  int hint_short_pause_ = 50;
  int hint_hide_pause_ = 2500;
  enum class HintState : std::uint8_t { kIdle, kPending, kShown, kDone };
  HintState hint_state_ = HintState::kIdle;
  TControl* hint_control_ = nullptr;
  std::unique_ptr<THintWindow> hint_window_;
};

// The screen: its size, work area and an application-wide cursor.
class TScreen : public TComponent {
 public:
  explicit TScreen(TComponent* owner);
  std::string_view ClassName() const override { return "TScreen"; }

  int Width() const;
  int Height() const;
  RECT WorkAreaRect() const;
  int WorkAreaWidth() const { return WorkAreaRect().Width(); }
  int WorkAreaHeight() const { return WorkAreaRect().Height(); }

  // crDefault lets each control choose; anything else shows over every window.
  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor cursor);
  // The platform cursor for a cursor identifier (the arrow for unknown ones).
  static HCURSOR CursorHandle(TCursor cursor);

  // The form holding the focus, or nullptr.
  TCustomForm* ActiveForm() const;

 private:
  TCursor cursor_ = crDefault;
};

extern TApplication* Application;
extern TScreen* Screen;
