// The application's own window: made on first use, hidden, answering WM_GETICON with the
// application's icon and carrying the hint window's timers.
#include "platform/framework/application.h"
#include "platform/framework/deferred_release.h"
#include "platform/user/user.h"

namespace {

constexpr const char* kApplicationWindowClass = "TApplication";

}  // namespace

LRESULT ApplicationWindowProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  TApplication* app = Application;
  TMessageScope scope(TMessageScope::kHandler, app);
  if (!app || app->handle_ != hwnd) return DefWindowProc(hwnd, msg, wparam, lparam);
  switch (msg) {
    case WM_TIMER:
      try {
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

void TApplication::MainFormRestored() {
  if (OnRestore) OnRestore(this);
}

void TApplication::SetTitle(const std::string& title) {
  title_ = title;
  if (handle_ && IsWindow(handle_)) SetWindowText(handle_, title_.c_str());
}
