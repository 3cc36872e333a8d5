#pragma once
// A headless screen with a form that records what its controls tell it (WM_COMMAND codes,
// WM_NOTIFY codes) and lets a test answer or inspect inside the handler.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/controls/combo_box.h"
#include "platform/controls/list_box.h"
#include "platform/controls/tree_view.h"
#include "platform/display/headless/headless_display.h"
#include "platform/user/user.h"

namespace liststest {

struct Heard {
  UINT msg = 0;      // WM_COMMAND or WM_NOTIFY
  HWND from = nullptr;
  UINT code = 0;     // HIWORD of WM_COMMAND's wParam, or NMHDR.code
};

// What the form heard, and a hook that may answer a message first.
struct FormLog {
  std::vector<Heard> heard;
  std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)> handler;
  std::vector<UINT> Codes(UINT msg) const;
  int Count(UINT msg, UINT code) const;
};

FormLog& TheForm();

class ListsTest : public ::testing::Test {
 public:  // table cases reach the helpers through the fixture
  ListsTest();
  ~ListsTest() override;

  // A child control of the form at client rectangle r.
  HWND Control(const char* cls, DWORD style, RECT r, DWORD ex_style = 0, int id = 100);
  POINT ScreenPoint(HWND hwnd, POINT client) const;
  void Click(HWND hwnd, POINT client);
  void Key(UINT vk);
  void Pump();
  // The window's client area as it is on the screen.
  base::Surface32 ClientOnScreen(HWND hwnd);
  // The window's client area rendered through WM_PRINTCLIENT into a fresh bitmap.
  base::Surface32 Printed(HWND hwnd);

  display::HeadlessDisplay display_;
  user::Session session_;
  HWND form_ = nullptr;
};

bool SamePixels(const base::Surface32& a, const base::Surface32& b);
std::string Text(HWND hwnd);  // WM_GETTEXT

}  // namespace liststest
