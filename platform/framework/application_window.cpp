// The application's own window: made on first use, hidden, answering WM_GETICON with the
// application's icon and carrying the hint window's timers.
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "platform/framework/application.h"
#include "platform/framework/deferred_release.h"
#include "platform/user/user.h"

namespace {

constexpr const char* kApplicationWindowClass = "TApplication";

}  // namespace

// Every message for the application window passes here; a message for any other window, or one
// that arrives while there is no application, goes straight to DefWindowProc.
LRESULT ApplicationWindowProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  TApplication* app = Application;
  TMessageScope scope(TMessageScope::kHandler, app);
  if (!app || app->handle_ != hwnd) return DefWindowProc(hwnd, msg, wparam, lparam);
  if (!app->main_window_hooks_.empty()) {
    // A snapshot, newest first: a hook may unhook itself or another while it runs; an
    // unhooked one that was still ahead is skipped.
    std::vector<std::pair<int, std::shared_ptr<TApplication::TMainWindowHook>>> hooks;
    for (auto it = app->main_window_hooks_.rbegin(); it != app->main_window_hooks_.rend(); ++it)
      hooks.emplace_back(it->token, it->hook);
    // One TMessage is shared by every hook. The first hook that returns true ends the dispatch
    // with the Result it set, so later hooks and the switch below never see that message.
    TMessage message{msg, wparam, lparam, 0};
    for (const auto& entry : hooks) {
      const int token = entry.first;
      const auto& hook = entry.second;
      // The token is looked up in the live list, so a hook removed by an earlier hook during this
      // same message is not called.
      const bool still_hooked = std::any_of(app->main_window_hooks_.begin(), app->main_window_hooks_.end(),
                                            [token](const auto& hooked) { return hooked.token == token; });
      if (!still_hooked) continue;
      try {
        if ((*hook)(message)) return message.Result;
      } catch (...) {
        // A throwing hook is reported through HandleException and the message ends with 0; the
        // remaining hooks and the default handling are skipped.
        app->HandleException(app);
        return 0;
      }
      if (Application != app) return 0;  // the application went inside the hook
    }
  }
  switch (msg) {
    case WM_TIMER:
      try {
        // For WM_TIMER, wparam is the timer id, which tells HintTimerExpired whether the show or
        // the hide pause ran out. Exceptions are handled here so none leaves the window procedure.
        app->HintTimerExpired(UINT_PTR(wparam));
      } catch (...) {
        app->HandleException(app);
      }
      return 0;
    case WM_GETICON:
      return reinterpret_cast<LRESULT>(app->Icon().Handle());
    default:
      return DefWindowProc(hwnd, msg, wparam, lparam);
  }
}

// Recreates the window when the stored handle has been destroyed. The class is registered only
// when it is not already known. The window is a zero-sized popup made without WS_VISIBLE, and
// WS_EX_TOOLWINDOW keeps it off the taskbar.
HWND TApplication::Handle() {
  if (handle_ && IsWindow(handle_)) return handle_;
  handle_ = nullptr;
  WNDCLASS existing;
  if (!GetClassInfo(nullptr, kApplicationWindowClass, &existing)) {
    WNDCLASS wc;
    wc.lpfnWndProc = ApplicationWindowProc;
    wc.lpszClassName = kApplicationWindowClass;
    RegisterClass(&wc);
  }
  handle_ = CreateWindowEx(WS_EX_TOOLWINDOW, kApplicationWindowClass, title_.c_str(), WS_POPUP, 0, 0, 0, 0, nullptr,
                           nullptr, nullptr, nullptr);
  return handle_;
}

int TApplication::HookMainWindow(TMainWindowHook hook) {
  // Tokens only grow, so a token that has been unhooked never names a later hook. The shared_ptr
  // lets the window procedure's snapshot keep a hook alive while it runs, even after it is
  // unhooked.
  const int token = next_main_window_hook_++;
  main_window_hooks_.push_back({token, std::make_shared<TMainWindowHook>(std::move(hook))});
  return token;
}

void TApplication::UnhookMainWindow(int token) {
  // An unknown or already removed token removes nothing.
  std::erase_if(main_window_hooks_, [token](const MainWindowHookEntry& entry) { return entry.token == token; });
}

void TApplication::MainFormRestored() {
  if (OnRestore) OnRestore(this);
}

void TApplication::SetTitle(const std::string& title) {
  // The title is kept so that a window created later by Handle() gets it from CreateWindowEx.
  title_ = title;
  if (handle_ && IsWindow(handle_)) SetWindowText(handle_, title_.c_str());
}
