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
// with AutoHint).
//
// The default error report: a modal message box with the error icon, captioned with Title,
// whose text is the error's message with a full stop appended when its last character has a
// code above that of "." (so not after ".", "!" or ")"; an empty message stays empty).
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/framework/component.h"
#include "platform/framework/control.h"

class TCustomForm;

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
  void Terminate();
  bool Terminated() const { return terminated_; }

  // The idle pass (also run by the loop): mouse enter/leave and the hint.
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

  // The running executable's full path; Title defaults from it (TitleFromExeName).
  const std::string& ExeName() const { return exe_name_; }
  const std::string& Title() const { return title_; }
  void SetTitle(const std::string& title) { title_ = title; }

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

  TNotifyEvent OnHint;
  TIdleEvent OnIdle;
  TExceptionEvent OnException;

 private:
  void FormCreated(TCustomForm* form);
  // Offers a key message to the framework; true when it was consumed.
  bool IsKeyMsg(const MSG& msg);
  void Dispatch(const MSG& msg);
  void TrackMouseControl(TControl* control);
  TControl* FindControlUnderPointer() const;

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
