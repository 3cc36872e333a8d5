#pragma once
// A headless screen with a session, the native control classes registered, and a parent
// window that records the notifications its controls send.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/controls/controls.h"
#include "platform/display/headless/headless_display.h"
#include "platform/user/user.h"

namespace controlstest {

struct Command {
  int id;
  WORD code;
  HWND control;
  std::string text_then;  // the control's text when the notification arrived
};

// What the parent window saw; a test may answer messages itself through `handler`.
struct ParentLog {
  std::vector<Command> commands;
  std::vector<DRAWITEMSTRUCT> draw_items;
  std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)> handler;

  std::vector<Command> Of(WORD code) const;
  int Count(WORD code) const { return int(Of(code).size()); }
};

ParentLog& TheParentLog();

std::string TextOf(HWND hwnd);
std::pair<DWORD, DWORD> SelectionOf(HWND edit);
SCROLLINFO VerticalInfo(HWND hwnd);

class ControlsTest : public ::testing::Test {
 protected:
  ControlsTest();
  ~ControlsTest() override;

  // A control as a child of the parent window.
  HWND Create(const char* cls, const char* text, DWORD style, RECT r, int id = 100, DWORD ex_style = 0);
  void Pump();
  // Gives the control the keyboard focus.
  void Focus(HWND hwnd);
  // Presses and releases `key` while the modifiers are held.
  void Chord(std::vector<unsigned> modifiers, unsigned key);
  void Key(unsigned key) { Chord({}, key); }
  void Type(std::string_view utf8);
  POINT ScreenPoint(HWND hwnd, POINT client) const;
  void Click(HWND hwnd, POINT client);
  void DoubleClick(HWND hwnd, POINT client);
  // The control's client area as it is on screen.
  base::Surface32 ClientPixels(HWND hwnd);
  // The control's client area as WM_PRINTCLIENT draws it into a bitmap.
  base::Surface32 PrintedClient(HWND hwnd);
  void WriteScreenshot(const std::string& name);

  display::HeadlessDisplay display_;
  user::Session session_;
  HWND parent_ = nullptr;
};

}  // namespace controlstest
