// The window's system menu: the enabled items by window state and style, the captions by the
// program's locale, and opening it with Alt+Space and a right click on the caption.
#include <cstdlib>
#include <optional>
#include <string>

#include "tests/user/menu_test_support.h"

namespace usertest {
namespace {

// Sets the locale variables for its lifetime and puts the old values back.
class LocaleScope {
 public:
  // For each variable, the constructor saves the current value (std::nullopt when unset), then
  // sets the new one; a nullptr argument unsets the variable.
  LocaleScope(const char* lc_all, const char* lc_messages, const char* lang) {
    const char* values[] = {lc_all, lc_messages, lang};
    for (int i = 0; i < 3; ++i) {
      const char* old = std::getenv(kNames[i]);
      saved_[i] = old ? std::optional<std::string>(old) : std::nullopt;
      Set(kNames[i], values[i]);
    }
  }
  // Puts each saved value back; a variable that was unset before is unset again.
  ~LocaleScope() {
    for (int i = 0; i < 3; ++i) Set(kNames[i], saved_[i] ? saved_[i]->c_str() : nullptr);
  }
  // Copying is deleted so that the saved values are put back only once.
  LocaleScope(const LocaleScope&) = delete;
  LocaleScope& operator=(const LocaleScope&) = delete;

 private:
  static void Set(const char* name, const char* value) {
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  // Same order as the constructor's parameters: LC_ALL, LC_MESSAGES, LANG.
  static constexpr const char* kNames[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  std::optional<std::string> saved_[3];
};

// Same order as Case::enabled and the caption arrays, so index i means the same item everywhere.
constexpr UINT kItems[] = {UINT(SC_RESTORE), UINT(SC_MOVE), UINT(SC_SIZE), UINT(SC_MINIMIZE), UINT(SC_MAXIMIZE),
                           UINT(SC_CLOSE)};

// The returned caption keeps the & mnemonic marker and any tab-separated accelerator text, as the
// expected strings show.
std::string Caption(HMENU menu, UINT id) {
  char text[128];
  GetMenuString(menu, id, text, sizeof text, MF_BYCOMMAND);
  return text;
}

using SystemMenu = MenuTest;

TEST_F(SystemMenu, EnabledItemsFollowTheWindowsStateAndStyle) {
  struct Case {
    const char* name;
    DWORD style;
    int show;
    // Restore, Move, Size, Minimise, Maximise, Close
    bool enabled[6];
    UINT default_item;
  };
  const Case cases[] = {
      {"normal", WS_OVERLAPPEDWINDOW, SW_SHOWNORMAL, {false, true, true, true, true, true}, UINT(SC_CLOSE)},
      {"maximised", WS_OVERLAPPEDWINDOW, SW_MAXIMIZE, {true, false, false, true, false, true}, UINT(SC_CLOSE)},
      {"minimised", WS_OVERLAPPEDWINDOW, SW_MINIMIZE, {true, true, false, false, true, true}, UINT(SC_RESTORE)},
      {"fixed size", WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, SW_SHOWNORMAL, {false, true, false, true, false, true},
       UINT(SC_CLOSE)},
      {"tool window without boxes", WS_CAPTION | WS_SYSMENU, SW_SHOWNORMAL, {false, true, false, false, false, true},
       UINT(SC_CLOSE)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND w = TopLevel({50, 50, 350, 250}, c.style);
    // The window is put into its state before the menu is fetched, so the enabled items reflect
    // that state.
    ShowWindow(w, c.show);
    const HMENU menu = GetSystemMenu(w, FALSE);
    ASSERT_TRUE(IsMenu(menu));
    for (int i = 0; i < 6; ++i) {
      // An item counts as disabled if either the grayed bit or the disabled bit is set.
      const bool grey = (GetMenuState(menu, kItems[i], MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED)) != 0;
      EXPECT_EQ(!grey, c.enabled[i]) << "item " << i;
    }
    // Close is the default item, except for a minimised window, where Restore is.
    EXPECT_EQ(GetMenuDefaultItem(menu, FALSE, 0), c.default_item);
    DestroyWindow(w);
  }
}

TEST_F(SystemMenu, CaptionsInTheProgramsLanguage) {
  struct Case {
    const char* lc_all;
    const char* lc_messages;
    const char* lang;
    bool russian;
  };
  // LC_ALL wins when it is non-empty, then LC_MESSAGES, then LANG. An empty value counts as unset,
  // as the second row shows; "C" in LC_ALL forces English despite a Russian LANG.
  const Case cases[] = {
      {nullptr, nullptr, "ru_RU.UTF-8", true},
      {"", "", "ru_RU.UTF-8", true},
      {nullptr, "ru_RU.UTF-8", "en_US.UTF-8", true},
      {"C", nullptr, "ru_RU.UTF-8", false},
      {nullptr, nullptr, "en_GB.UTF-8", false},
      {nullptr, nullptr, nullptr, false},
  };
  // The mnemonic is not always the first letter: Maximise uses its second letter in both
  // languages.
  const char* russian[] = {"&Восстановить", "&Переместить", "&Размер", "&Свернуть", "Р&азвернуть", "&Закрыть\tAlt+F4"};
  const char* english[] = {"&Restore", "&Move", "&Size", "Mi&nimize", "Ma&ximize", "&Close\tAlt+F4"};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lc_all ? c.lc_all : "-") + " " + (c.lc_messages ? c.lc_messages : "-") + " " +
                 (c.lang ? c.lang : "-"));
    LocaleScope locale(c.lc_all, c.lc_messages, c.lang);
    HWND w = TopLevel({50, 50, 350, 250}, WS_OVERLAPPEDWINDOW);
    const HMENU menu = GetSystemMenu(w, FALSE);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Caption(menu, kItems[i]), (c.russian ? russian : english)[i]);
    // Position 5 is a separator. Close is the sixth command, so it comes after the separator.
    EXPECT_TRUE(GetMenuState(menu, 5, MF_BYPOSITION) & MF_SEPARATOR);
    DestroyWindow(w);
  }
}

TEST_F(SystemMenu, AltSpaceOpensItBelowTheCaptionAndARussianMnemonicChoosesClose) {
  LocaleScope locale(nullptr, nullptr, "ru_RU.UTF-8");
  HWND w = TopLevel({100, 100, 400, 300}, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  // Passing TRUE drops the window's existing copy, so the next call builds the menu under this
  // scope's locale.
  GetSystemMenu(w, TRUE);  // made again in this locale
  const HMENU menu = GetSystemMenu(w, FALSE);
  Name(menu, "sys");
  SetFocus(w);
  user::PumpMessages();
  TheLog().Clear();
  TheLog().handler = [](HWND, UINT m, WPARAM wp, LPARAM) -> std::optional<LRESULT> {
    // Returning 0 for SC_CLOSE keeps the default handling from destroying the window, which the
    // final IsWindow check relies on.
    if (m == WM_SYSCOMMAND && (wp & 0xFFF0) == SC_CLOSE) return 0;  // seen, the window stays
    return std::nullopt;
  };
  RECT popup{};
  POINT client_origin{0, 0};
  ClientToScreen(w, &client_origin);
  // First the popup's rectangle is recorded once it opens, then the key for Cyrillic з is pressed,
  // which is the mnemonic of "&Закрыть", so Close is chosen.
  Script({Do([&] { GetWindowRect(PopupWindows().at(0), &popup); }), Key('P', U'з')});
  display_.InjectKeyDown(VK_MENU);
  display_.InjectKey(VK_SPACE, U' ');
  display_.InjectKeyUp(VK_MENU);
  user::PumpMessages();
  EXPECT_TRUE(ScriptDone());
  // Opened from the keyboard, the popup's top-left sits at the client origin, just below the
  // caption.
  EXPECT_EQ(popup.left, client_origin.x);
  EXPECT_EQ(popup.top, client_origin.y);
  const std::vector<std::string> trace = Trace(w);
  // f100 is SC_KEYMENU (Alt+Space) and f060 is SC_CLOSE. 61536 is SC_CLOSE in decimal, the item
  // selected before the menu closes.
  const std::vector<std::string> expected{"syscommand f100", "enter 1", "init sys", "popup sys 0 sys",
                                          "select sys 61536 s", "uninit sys sys", "select end", "exit 1",
                                          "syscommand f060"};
  EXPECT_EQ(trace, expected);
  const auto sc = TheLog().Of(WM_SYSCOMMAND);
  ASSERT_EQ(sc.size(), 2u);
  // An lparam of 0 marks a command chosen from the keyboard.
  EXPECT_EQ(sc[1].lparam, 0);  // chosen from the keyboard
  EXPECT_TRUE(IsWindow(w));
}

TEST_F(SystemMenu, ARightClickOnTheCaptionOpensItWhereClicked) {
  HWND w = TopLevel({100, 100, 400, 300}, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  // Without WS_SYSMENU, a right click on the caption opens no menu.
  HWND bare = TopLevel({450, 100, 750, 300}, WS_CAPTION | WS_VISIBLE);  // no WS_SYSMENU: no menu
  const HMENU menu = GetSystemMenu(w, FALSE);
  Name(menu, "sys");
  user::PumpMessages();
  TheLog().handler = [](HWND, UINT m, WPARAM wp, LPARAM) -> std::optional<LRESULT> {
    // Returning 0 for SC_MINIMIZE keeps w from being minimised, so later cases still find it in
    // place.
    if (m == WM_SYSCOMMAND && (wp & 0xFFF0) == SC_MINIMIZE) return 0;
    return std::nullopt;
  };
  struct Case {
    const char* name;
    HWND window;
    POINT at;
    bool opens;
  };
  const Case cases[] = {
      {"caption", w, {250, 110}, true},
      {"client area", w, {250, 200}, false},
      {"caption of a window without a system menu", bare, {600, 110}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TheLog().Clear();
    RECT popup{};
    bool opened = false;
    POINT minimise{};
    // When the popup opens, the script records its rectangle and the centre of item 3 (Minimise),
    // then clicks that item.
    Script({Do([&] {
              opened = true;
              GetWindowRect(PopupWindows().at(0), &popup);
              minimise = Centre(ItemRect(menu, 3));
            }),
            ClickAt(menu, 3)});
    display_.InjectPointerMove(c.at);
    display_.InjectClick(c.at, display::MouseButton::kRight);
    user::PumpMessages();
    EXPECT_EQ(opened, c.opens);
    // WM_CONTEXTMENU is logged once in every case, whether or not the menu then opens.
    EXPECT_EQ(TheLog().Count(c.window, WM_CONTEXTMENU), 1);
    if (!c.opens) continue;
    EXPECT_EQ(popup.left, c.at.x);
    EXPECT_EQ(popup.top, c.at.y);
    const auto sc = TheLog().Of(WM_SYSCOMMAND);
    ASSERT_EQ(sc.size(), 1u);
    EXPECT_EQ(sc[0].wparam, SC_MINIMIZE);
    // A command chosen with the pointer carries the screen point of the click packed into lparam.
    EXPECT_EQ(sc[0].lparam, MAKELPARAM(minimise.x, minimise.y));  // chosen with the pointer: where
  }
  user::SetIdleHook(nullptr);
}

}  // namespace
}  // namespace usertest
