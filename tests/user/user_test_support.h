#pragma once
// A headless screen with a window-layer session, a logging window class and small helpers.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/headless/headless_display.h"
#include "platform/user/user.h"

namespace usertest {

struct Logged {
  HWND hwnd;
  UINT msg;
  WPARAM wparam;
  LPARAM lparam;
};

// Every window of the logging class records its messages here; a test may answer some of
// them itself through `handler` (returning nullopt passes the message to DefWindowProc).
struct Log {
  std::vector<Logged> entries;
  std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)> handler;

  std::vector<UINT> MessagesOf(HWND hwnd, const std::vector<UINT>& only = {}) const {
    std::vector<UINT> out;
    for (const Logged& e : entries) {
      if (e.hwnd != hwnd) continue;
      if (!only.empty() && std::find(only.begin(), only.end(), e.msg) == only.end()) continue;
      out.push_back(e.msg);
    }
    return out;
  }
  int Count(HWND hwnd, UINT msg) const {
    int n = 0;
    for (const Logged& e : entries) n += e.hwnd == hwnd && e.msg == msg;
    return n;
  }
  std::vector<Logged> Of(UINT msg) const {
    std::vector<Logged> out;
    for (const Logged& e : entries)
      if (e.msg == msg) out.push_back(e);
    return out;
  }
  void Clear() { entries.clear(); }
};

Log& TheLog();
LRESULT LoggingProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);

// Registers (once) the logging class under `name` with the given class style and brush.
const char* LoggingClass(const char* name = "UserTestWindow", UINT style = CS_DBLCLKS,
                         HBRUSH background = reinterpret_cast<HBRUSH>(std::intptr_t(COLOR_WINDOW + 1)));

class UserTest : public ::testing::Test {
 protected:
  UserTest() : display_(SIZE{800, 600}), session_(display_) { TheLog() = Log{}; }
  ~UserTest() override { TheLog() = Log{}; }

  HWND TopLevel(RECT r, DWORD style = WS_POPUP | WS_VISIBLE, DWORD ex_style = 0, const char* cls = nullptr) {
    return CreateWindowEx(ex_style, cls ? cls : LoggingClass(), "top", style, r.left, r.top, r.Width(), r.Height(),
                          nullptr, nullptr, nullptr, nullptr);
  }
  HWND Child(HWND parent, RECT r, DWORD style = WS_CHILD | WS_VISIBLE, DWORD ex_style = 0, int id = 0) {
    return CreateWindowEx(ex_style, LoggingClass(), "child", style, r.left, r.top, r.Width(), r.Height(), parent,
                          reinterpret_cast<HMENU>(std::intptr_t(id)), nullptr, nullptr);
  }
  base::Bgra ScreenPixel(int x, int y) { return display_.Screenshot().At(x, y); }

  display::HeadlessDisplay display_;
  user::Session session_;
};

inline base::Bgra Bgr(COLORREF c) { return base::Bgra{GetBValue(c), GetGValue(c), GetRValue(c), 255}; }

}  // namespace usertest
