#pragma once
// Menus on the headless screen: a script of steps run one per idle pass of the menu loop,
// the owner's menu messages written out as short lines, and the usual test menu.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/user/user_test_support.h"

namespace usertest {

// root: "&Open\tCtrl+O" 101, a separator, "&Print" 102 (grey), "&Recent" (submenu), "E&xit" 104
// (default); Recent: "&First" 201, "&Second" 202 (checked).
struct FileMenu {
  HMENU root = nullptr;
  HMENU recent = nullptr;
};
FileMenu MakeFileMenu();

// A step runs when the menu loop is about to wait, after the steps before it injected their
// input and the menu took it; returning false runs it again at the next wait (a step that
// waits for something to happen injects nothing meanwhile).
using Step = std::function<bool()>;

class MenuTest : public UserTest {
 protected:
  MenuTest();
  ~MenuTest() override;

  // The steps run in order while a menu is shown; once they are used up, nothing more
  // arrives and the menu ends as dismissed.
  void Script(std::vector<Step> steps);
  bool ScriptDone() const { return next_step_ == steps_.size(); }

  // Steps that inject input and are done at once.
  Step Key(unsigned vk, char32_t typed = 0);
  Step MoveTo(HMENU menu, int item);
  Step ClickAt(HMENU menu, int item, display::MouseButton button = display::MouseButton::kLeft);
  Step ClickPoint(POINT p, display::MouseButton button = display::MouseButton::kLeft);
  // A step that waits until the submenu is open.
  Step WaitOpen(HMENU menu);
  // A step that runs `check` once and is done.
  static Step Do(std::function<void()> check);

  // The owner's menu messages, one line each: "enter 1", "init root", "popup sub 3",
  // "select root 3 p" (p popup, m mouse, g grey, c checked, s system menu), "select end",
  // "uninit sub", "exit 1", "menuchar 112", "command 104", "syscommand f060".
  std::vector<std::string> Trace(HWND owner) const;
  void Name(HMENU menu, const std::string& name) { names_[menu] = name; }

  static RECT ItemRect(HMENU menu, int item);
  static POINT Centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
  static std::vector<HWND> PopupWindows();

  HWND owner_ = nullptr;

 private:
  std::vector<Step> steps_;
  std::size_t next_step_ = 0;
  std::map<HMENU, std::string> names_;
};

}  // namespace usertest
