/*
 * Keeps one process-wide message log; every logging-class window appends each message there, then
 * the test's handler may answer it before DefWindowProc does.
 */
#include "tests/user/user_test_support.h"

namespace usertest {

Log& TheLog() {
  static Log log;
  return log;
}

LRESULT LoggingProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  Log& log = TheLog();
  log.entries.push_back(Logged{hwnd, msg, wparam, lparam});
  if (log.handler) {
    if (auto r = log.handler(hwnd, msg, wparam, lparam)) return *r;
  }
  return DefWindowProc(hwnd, msg, wparam, lparam);
}

const char* LoggingClass(const char* name, UINT style, HBRUSH background) {
  WNDCLASS wc;
  // A name already registered is reused as it is, so later style or brush arguments are ignored.
  if (!GetClassInfo(nullptr, name, &wc)) {
    wc = WNDCLASS{};
    wc.style = style;
    wc.lpfnWndProc = LoggingProc;
    wc.hbrBackground = background;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = name;
    RegisterClass(&wc);
  }
  return name;
}

}  // namespace usertest
