/*
 * Runs the framework's message loop and idle pass. Run, ProcessMessages, HandleMessage and
 * HandleMessageOrWait hand each queued message to Dispatch. Dispatch cancels a hint on a press and
 * offers key messages to the owning control as CN_ messages. Otherwise it translates and
 * dispatches the message, turning any exception into a HandleException report. Mouse moves and the
 * idle pass share mouse_control_ and the hint state, so controls must call ControlDestroyed before
 * going away. TScreen reads screen metrics and maps cursor identifiers to system cursors.
 */
#include "platform/framework/application.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "platform/base/case_fold.h"
#include "platform/base/utf8.h"
#include "platform/controls/controls.h"
#include "platform/framework/deferred_release.h"
#include "platform/framework/form.h"
#include "platform/framework/hint_window.h"
#include "platform/framework/win_control.h"
#include "platform/user/user.h"

TApplication* Application = nullptr;
TScreen* Screen = nullptr;

namespace {

std::string RunningExecutable() {
  std::error_code ec;
  // On Linux, /proc/self/exe links to the running binary; when it cannot be read the name is
  // empty, and so is the default title.
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.string();
}

// The framework control of a window, or of the nearest ancestor window that has one (the
// edit inside a combo box belongs to the combo box).
TWinControl* ControlOfWindow(HWND hwnd) {
  // The walk stops after the first window without WS_CHILD, so it never climbs from a top-level
  // window to the desktop.
  for (HWND w = hwnd; w; w = GetAncestor(w, GA_PARENT)) {
    if (TWinControl* c = FindControl(w)) return c;
    if (!(GetWindowLong(w, GWL_STYLE) & LONG(WS_CHILD))) break;
  }
  return nullptr;
}

}  // namespace

TApplication::TApplication(TComponent* owner) : TComponent(owner) {
  Application = this;
  Screen = new TScreen(this);
  exe_name_ = RunningExecutable();
  title_ = TitleFromExeName(exe_name_);
  // Cleared first in the destructor, so the window layer never runs an idle pass on a
  // half-destroyed application.
  user::SetIdleHook([this] { Idle(); });
}

TApplication::~TApplication() {
  user::SetIdleHook(nullptr);
  ReleaseAllQueued();
  hint_control_ = nullptr;
  hint_window_.reset();
  Destroying();
  DestroyComponents();  // the forms, while Application still names this object
  if (handle_ && IsWindow(handle_)) DestroyWindow(handle_);
  handle_ = nullptr;
  Screen = nullptr;
  Application = nullptr;
}

void TApplication::Initialize() { RegisterControlClasses(); }

void TApplication::FormCreated(TCustomForm* form) {
  // Later forms never replace the main form; only ControlDestroyed clears it.
  if (!main_form_) main_form_ = form;
  form->EndLayout();
}

void TApplication::Run() {
  if (!main_form_) return;
  if (ShowMainForm) main_form_->Show();
  MSG msg;
  while (!terminated_) {
    const BOOL got = GetMessage(&msg, nullptr, 0, 0);
    // GetMessage returns 0 for WM_QUIT and -1 on failure.
    if (got <= 0) break;  // WM_QUIT, or a display that can deliver nothing more
    Dispatch(msg);
  }
  // Set here too, so Terminated() is true however the loop ended.
  terminated_ = true;
}

void TApplication::ProcessMessages() {
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    // WM_QUIT is not dispatched; messages after it stay queued.
    if (msg.message == WM_QUIT) {
      terminated_ = true;
      return;
    }
    Dispatch(msg);
  }
}

bool TApplication::DispatchNextMessage() {
  MSG msg;
  if (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) return false;
  if (msg.message == WM_QUIT)
    terminated_ = true;
  else
    Dispatch(msg);
  return true;
}

void TApplication::HandleMessage() {
  if (!DispatchNextMessage()) Idle();
}

bool TApplication::HandleMessageOrWait() {
  if (DispatchNextMessage()) return true;
  Idle();
  MSG msg;
  // The idle pass may itself have posted messages, so they are checked before blocking in
  // WaitMessage.
  if (PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) return true;
  return WaitMessage() != FALSE;
}

void TApplication::Terminate() {
  // PostQuitMessage is posted once; Run also stops on the flag after the current message.
  if (terminated_) return;
  terminated_ = true;
  PostQuitMessage(0);
}

bool TApplication::IsKeyMsg(const MSG& msg) {
  // WM_SYSKEYUP and the dead-key messages fail these checks and take the normal path.
  if (msg.message < WM_KEYFIRST || msg.message > WM_KEYLAST) return false;
  if (msg.message != WM_KEYDOWN && msg.message != WM_KEYUP && msg.message != WM_CHAR &&
      msg.message != WM_SYSKEYDOWN && msg.message != WM_SYSCHAR)
    return false;
  TWinControl* control = ControlOfWindow(msg.hwnd);
  if (!control || !control->HandleAllocated()) return false;
  // A nonzero answer means consumed, and Dispatch then skips TranslateMessage, so a handled
  // WM_KEYDOWN produces no WM_CHAR.
  return SendMessage(control->Handle(), CN_BASE + msg.message, msg.wParam, msg.lParam) != 0;
}

namespace {

// A press of a button or a key takes a hint away.
bool CancelsHint(UINT msg) {
  switch (msg) {
    case WM_LBUTTONDOWN: case WM_RBUTTONDOWN: case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN: case WM_NCRBUTTONDOWN: case WM_NCMBUTTONDOWN:
    case WM_KEYDOWN: case WM_SYSKEYDOWN:
      return true;
    default:
      return false;
  }
}

}  // namespace

void TApplication::Dispatch(const MSG& msg) {
  TMessageScope scope(TMessageScope::kDispatch);
  try {
    if (CancelsHint(msg.message)) CancelHint();
    if (IsKeyMsg(msg)) return;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
    // Mouse moves update the tracked control and the hint at once, rather than waiting for the
    // next idle pass.
    if (msg.message == WM_MOUSEMOVE || msg.message == WM_NCMOUSEMOVE) {
      TrackMouseControl(FindControlUnderPointer());
      UpdateHintControl(true);
    }
  } catch (...) {
    HandleException(this);
  }
}

TControl* TApplication::FindControlUnderPointer() const {
  POINT p{};
  if (!GetCursorPos(&p)) return nullptr;
  TWinControl* window = ControlOfWindow(WindowFromPoint(p));
  if (!window || !window->HandleAllocated()) return nullptr;
  POINT client = p;
  ::ScreenToClient(window->Handle(), &client);
  // For example, a label on a form: WindowFromPoint yields the form's window and ControlAtPos, in
  // client coordinates, finds the label; over empty space the form itself is returned.
  TControl* child = window->ControlAtPos(client, true, false);
  return child ? child : window;
}

void TApplication::TrackMouseControl(TControl* control) {
  if (control == mouse_control_) return;
  TControl* old = mouse_control_;
  // Assigned before CM_MOUSELEAVE, and rechecked on the next line, so a leave handler that changes
  // mouse_control_ (say, by destroying the new control) suppresses the enter.
  mouse_control_ = control;
  if (old) old->Perform(CM_MOUSELEAVE, 0, 0);
  if (control && control == mouse_control_) control->Perform(CM_MOUSEENTER, 0, 0);
}

void TApplication::Idle() {
  try {
    TControl* control = FindControlUnderPointer();
    TrackMouseControl(control);
    std::string hint;
    // The first non-empty hint going up through the parents wins; with none, Hint becomes "".
    for (TControl* c = mouse_control_; c; c = c->Parent()) {
      if (!c->Hint().empty()) {
        hint = GetLongHint(c->Hint());
        break;
      }
    }
    SetHint(hint);
    UpdateHintControl(false);
    bool done = true;
    if (OnIdle) OnIdle(this, done);
  } catch (...) {
    HandleException(this);
  }
  // Outside the try, so queued releases happen even when a handler threw.
  ReleaseQueuedAtIdle();
}

void TApplication::SetHint(const std::string& hint) {
  if (hint == hint_) return;
  hint_ = hint;
  if (OnHint) OnHint(this);
  // A listener may remove itself (or another) while being told.
  const std::vector<HintListenerEntry> listeners = hint_listeners_;
  for (const HintListenerEntry& entry : listeners) {
    // Entries are matched by token against the live list, so a listener removed by an earlier
    // callback is skipped, and one added meanwhile waits for the next change.
    const bool still_there = std::any_of(hint_listeners_.begin(), hint_listeners_.end(),
                                         [&](const HintListenerEntry& e) { return e.token == entry.token; });
    if (still_there) entry.listener(hint_);
  }
}

int TApplication::AddHintListener(THintListener listener) {
  // Tokens start at 1 and are never reused, so removing a stale token removes nothing.
  const int token = next_hint_token_++;
  hint_listeners_.push_back(HintListenerEntry{token, std::move(listener)});
  return token;
}

void TApplication::RemoveHintListener(int token) {
  hint_listeners_.erase(std::remove_if(hint_listeners_.begin(), hint_listeners_.end(),
                                       [token](const HintListenerEntry& e) { return e.token == token; }),
                        hint_listeners_.end());
}

void TApplication::HandleException(TObject* sender) {
  // The guard drops errors raised while a report's modal loop runs.
  if (reporting_) return;
  struct ReportingScope {
    bool& flag;
    explicit ReportingScope(bool& f) : flag(f) { flag = true; }
    ~ReportingScope() { flag = false; }
    ReportingScope(const ReportingScope&) = delete;
    ReportingScope& operator=(const ReportingScope&) = delete;
  } reporting(reporting_);
  try {
    // Rethrowing the active exception sorts it by type; called outside a catch block, this would
    // call std::terminate.
    throw;
  } catch (const std::exception& error) {
    try {
      if (OnException)
        OnException(sender, error);
      else
        ShowException(error);
    } catch (...) {
      // A failing report must not take the loop down.
    }
  } catch (...) {
    // Anything not derived from std::exception is reported under this message.
    const std::runtime_error unknown("Unknown error");
    try {
      if (OnException)
        OnException(sender, unknown);
      else
        ShowException(unknown);
    } catch (...) {
    }
  }
}

void TApplication::ShowException(const std::exception& error) {
  MessageBox(ErrorReportText(error.what()), title_, MB_OK | MB_ICONSTOP);
}

int TApplication::MessageBox(const std::string& text, const std::string& caption, UINT flags) {
  HWND owner = GetActiveWindow();
  // The main form serves as owner only when it is showing; otherwise the box has no owner.
  if (!owner && main_form_ && main_form_->HandleAllocated() && main_form_->Showing()) owner = main_form_->Handle();
  return ::MessageBox(owner, text.c_str(), caption.c_str(), flags);
}

std::string TApplication::ErrorReportText(std::string_view message) {
  // For example, "Disk full" becomes "Disk full.", while "Done!" and "(x)" stay unchanged, since
  // '!' and ')' are below '.'.
  std::string text(message);
  // Any byte of a character beyond ASCII is above "." too, so the last byte decides.
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  return text;
}

std::string TApplication::TitleFromExeName(std::string_view path) {
  const std::size_t slash = path.find_last_of('/');
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  // For example, "/usr/bin/MyTool.bin" gives "MyTool" and then "Mytool"; decoding by code point
  // folds multibyte characters whole.
  const std::size_t dot = name.find('.');
  if (dot != std::string_view::npos) name = name.substr(0, dot);
  std::string title;
  std::size_t pos = 0;
  bool first = true;
  while (pos < name.size()) {
    const char32_t c = base::DecodeUtf8(name, pos);
    base::AppendUtf8(title, first ? c : base::FoldCase(c));
    first = false;
  }
  return title;
}

void TApplication::ControlDestroyed(TControl* control) {
  // Every pointer the application holds to the control is dropped, and a hint shown for it is
  // hidden.
  if (mouse_control_ == control) mouse_control_ = nullptr;
  if (hint_control_ == control) {
    HideHintWindow();
    hint_control_ = nullptr;
    hint_state_ = HintState::kIdle;
  }
  if (main_form_ == control) main_form_ = nullptr;
}

// ---- TScreen ----------------------------------------------------------------------------

TScreen::TScreen(TComponent* owner) : TComponent(owner) {}

int TScreen::Width() const { return GetSystemMetrics(SM_CXSCREEN); }
int TScreen::Height() const { return GetSystemMetrics(SM_CYSCREEN); }

RECT TScreen::WorkAreaRect() const {
  RECT r{};
  // When the work area cannot be read, the whole screen is used.
  if (!SystemParametersInfo(SPI_GETWORKAREA, 0, &r, 0)) r = RECT{0, 0, Width(), Height()};
  return r;
}

void TScreen::SetCursor(TCursor cursor) {
  cursor_ = cursor;
  // crDefault is only recorded, leaving each control to set its own cursor.
  if (cursor != crDefault) ::SetCursor(CursorHandle(cursor));
}

// crNone gives a null handle, which hides the cursor; crDefault and unlisted identifiers get the
// arrow.
HCURSOR TScreen::CursorHandle(TCursor cursor) {
  const char* id = IDC_ARROW;
  switch (cursor) {
    case crNone:
      return nullptr;
    case crIBeam:
      id = IDC_IBEAM;
      break;
    case crCross:
      id = IDC_CROSS;
      break;
    case crHourGlass:
      id = IDC_WAIT;
      break;
    case crSizeNESW:
      id = IDC_SIZENESW;
      break;
    case crSizeNS:
      id = IDC_SIZENS;
      break;
    case crSizeNWSE:
      id = IDC_SIZENWSE;
      break;
    case crSizeWE:
      id = IDC_SIZEWE;
      break;
    case crSizeAll:
      id = IDC_SIZEALL;
      break;
    case crHandPoint:
      id = IDC_HAND;
      break;
    default:
      break;
  }
  return LoadCursor(nullptr, id);
}

TCustomForm* TScreen::ActiveForm() const {
  // Null when no window is active or the active window's control is not a form.
  return dynamic_cast<TCustomForm*>(ControlOfWindow(GetActiveWindow()));
}
