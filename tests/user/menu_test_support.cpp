/*
 * Builds the shared test menu and drives tracked menus on the headless display. Script installs an
 * idle hook that runs the scripted steps one at a time while a popup-menu window is visible. The
 * step factories capture the fixture, so their input goes through display_ and item positions are
 * looked up only when a step runs. Trace reads the shared message log back afterwards, keeps the
 * owner's menu messages and renders each as a short line, naming menu handles as registered with
 * Name.
 */
#include "tests/user/menu_test_support.h"

#include <cstdio>

namespace usertest {

// Recent is built first because its handle becomes a submenu item of root. Root positions are 0
// Open, 1 separator, 2 Print, 3 Recent and 4 Exit, which is why traces read "select root 3 p" for
// Recent.
FileMenu MakeFileMenu() {
  FileMenu m;
  m.recent = CreatePopupMenu();
  AppendMenu(m.recent, MF_STRING, 201, "&First");
  AppendMenu(m.recent, MF_STRING | MF_CHECKED, 202, "&Second");
  m.root = CreatePopupMenu();
  AppendMenu(m.root, MF_STRING, 101, "&Open\tCtrl+O");
  AppendMenu(m.root, MF_SEPARATOR, 0, nullptr);
  AppendMenu(m.root, MF_STRING | MF_GRAYED, 102, "&Print");
  AppendMenu(m.root, MF_POPUP, reinterpret_cast<UINT_PTR>(m.recent), "&Recent");
  AppendMenu(m.root, MF_STRING | MF_DEFAULT, 104, "E&xit");
  return m;
}

// The log is cleared only after the owner has been created, focused and its queued messages
// pumped, so Trace starts from the first menu message.
MenuTest::MenuTest() {
  owner_ = TopLevel({100, 100, 500, 400}, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  SetFocus(owner_);
  user::PumpMessages();
  TheLog().Clear();
}

// The idle hook captures this, so it is removed before the fixture goes away.
MenuTest::~MenuTest() { user::SetIdleHook(nullptr); }

void MenuTest::Script(std::vector<Step> steps) {
  steps_ = std::move(steps);
  next_step_ = 0;
  // Only while a menu is shown: the loops before and after it go idle too. Steps that inject
  // nothing (checks) run on until one does, so the loop always has something to wait for.
  user::SetIdleHook([this] {
    // Waiting for PendingEvents to reach zero means the previous step's injected input has been
    // taken before the next step runs.
    while (next_step_ < steps_.size() && !PopupWindows().empty() && display_.PendingEvents() == 0) {
      // A false return stops here without advancing, so the same step is tried again on the next
      // idle pass.
      if (!steps_[next_step_]()) break;
      ++next_step_;
    }
  });
}

Step MenuTest::Key(unsigned vk, char32_t typed) {
  return [this, vk, typed] {
    display_.InjectKey(vk, typed);
    return true;
  };
}

Step MenuTest::MoveTo(HMENU menu, int item) {
  return [this, menu, item] {
    display_.InjectPointerMove(Centre(ItemRect(menu, item)));
    return true;
  };
}

Step MenuTest::ClickAt(HMENU menu, int item, display::MouseButton button) {
  return [this, menu, item, button] {
    const POINT p = Centre(ItemRect(menu, item));
    display_.InjectPointerMove(p);
    display_.InjectClick(p, button);
    return true;
  };
}

Step MenuTest::ClickPoint(POINT p, display::MouseButton button) {
  return [this, p, button] {
    display_.InjectPointerMove(p);
    display_.InjectClick(p, button);
    return true;
  };
}

Step MenuTest::WaitOpen(HMENU menu) {
  return [menu] {
    RECT r;
    // With no window, GetMenuItemRect succeeds only while the menu is displayed, so the step stays
    // pending until item 0 of the submenu is on screen.
    return GetMenuItemRect(nullptr, menu, 0, &r) != FALSE;
  };
}

Step MenuTest::Do(std::function<void()> check) {
  return [check] {
    check();
    return true;
  };
}

RECT MenuTest::ItemRect(HMENU menu, int item) {
  RECT r{};
  // A failed lookup is only a non-fatal expectation: the zeroed rectangle is returned and its
  // Centre is (0,0).
  EXPECT_TRUE(GetMenuItemRect(nullptr, menu, UINT(item), &r)) << "item " << item << " is not shown";
  return r;
}

std::vector<HWND> MenuTest::PopupWindows() {
  std::vector<HWND> out;
  EnumWindows(
      [](HWND hwnd, LPARAM lparam) -> BOOL {
        char name[32] = {};
        GetClassName(hwnd, name, sizeof name);
        // Only visible windows of the popup-menu class count, so an empty result means no menu is
        // shown.
        if (std::string(name) == user::kPopupMenuClass && IsWindowVisible(hwnd))
          reinterpret_cast<std::vector<HWND>*>(lparam)->push_back(hwnd);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&out));
  return out;
}

std::vector<std::string> MenuTest::Trace(HWND owner) const {
  auto name = [this](LPARAM h) {
    if (h == 0) return std::string("0");
    auto it = names_.find(reinterpret_cast<HMENU>(h));
    return it == names_.end() ? std::string("?") : it->second;
  };
  std::vector<std::string> out;
  for (const Logged& e : TheLog().entries) {
    if (e.hwnd != owner) continue;
    const auto wlo = LOWORD(e.wparam), whi = HIWORD(e.wparam);
    switch (e.msg) {
      case WM_ENTERMENULOOP: out.push_back("enter " + std::to_string(e.wparam)); break;
      case WM_EXITMENULOOP: out.push_back("exit " + std::to_string(e.wparam)); break;
      case WM_INITMENU: out.push_back("init " + name(LPARAM(e.wparam))); break;
      case WM_INITMENUPOPUP:
        out.push_back("popup " + name(LPARAM(e.wparam)) + " " + std::to_string(LOWORD(e.lparam)) +
                      (HIWORD(e.lparam) ? " sys" : ""));
        break;
      case WM_UNINITMENUPOPUP:
        out.push_back("uninit " + name(LPARAM(e.wparam)) + (HIWORD(e.lparam) & MF_SYSMENU ? " sys" : ""));
        break;
      case WM_MENUSELECT: {
        // A high word of 0xFFFF with no menu handle marks the menu closing.
        if (whi == 0xFFFF && e.lparam == 0) {
          out.push_back("select end");
          break;
        }
        std::string flags;
        if (whi & MF_POPUP) flags += 'p';
        if (whi & MF_MOUSESELECT) flags += 'm';
        if (whi & MF_GRAYED) flags += 'g';
        if (whi & MF_CHECKED) flags += 'c';
        if (whi & MF_SYSMENU) flags += 's';
        // For example, item 202 with MF_MOUSESELECT and MF_CHECKED in the high word, and lparam
        // the handle named "sub", gives "select sub 202 mc".
        out.push_back("select " + name(e.lparam) + " " + std::to_string(wlo) + (flags.empty() ? "" : " " + flags));
        break;
      }
      case WM_MENUCHAR: out.push_back("menuchar " + std::to_string(wlo)); break;
      case WM_COMMAND: out.push_back("command " + std::to_string(wlo)); break;
      case WM_SYSCOMMAND: {
        char hex[16];
        std::snprintf(hex, sizeof hex, "%lx", static_cast<unsigned long>(e.wparam));
        out.push_back(std::string("syscommand ") + hex);
        break;
      }
      default: break;
    }
  }
  return out;
}

}  // namespace usertest
