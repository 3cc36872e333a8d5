// The skinned system menu: which items a form shows and may use, their captions from the
// window's own system menu, and the commands the chosen items send to the form, on the
// headless screen with keys injected while the menu is open.
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "skin/forms/system_menu.h"
#include "tests/framework_core/framework_test_support.h"

namespace fwtest {
namespace {

using skinforms::OwnCloseCommand;
using skinforms::SystemMenuFacts;
using skinforms::SystemMenuRules;
using skinforms::TsSystemMenu;

// The rules as one line: each shown item by its letter (Restore, Move, Size, miNimize,
// maXimize, Close) followed by + when it can be chosen and - when it is grey.
std::string Summary(const SystemMenuRules& r) {
  // An absent system menu gives "", which is how a case says no menu at all.
  if (!r.has_system_menu) return "";
  std::string s;
  const auto add = [&](bool visible, bool enabled, char letter) {
    if (!visible) return;
    if (!s.empty()) s += ' ';
    s += letter;
    s += enabled ? '+' : '-';
  };
  add(r.visible_restore, r.enabled_restore, 'R');
  // The rules carry no visibility flag for Move, so Move is written whenever a system menu exists.
  add(true, r.enabled_move, 'M');
  add(r.visible_size, r.enabled_size, 'S');
  add(r.visible_min, r.enabled_min, 'N');
  add(r.visible_max, r.enabled_max, 'X');
  add(r.visible_close, r.enabled_close, 'C');
  return s;
}

// Each case lists border style, icons and window state, then optional flags and the own-menu Close
// state; fields left out take their defaults. The two minimised main-form cases differ only in the
// last flag: set, Maximize is hidden; clear, it shows grey.
TEST(SystemMenuRules, ItemsFollowBorderIconsBorderStyleAndWindowState) {
  const TBorderIcons all{biSystemMenu, biMinimize, biMaximize};
  struct Case {
    const char* name;
    SystemMenuFacts facts;
    const char* expected;
  };
  const Case cases[] = {
      {"tool window with the default icons", {bsToolWindow, all, wsNormal, true, true}, "M+ C+"},
      {"tool window with close only", {bsToolWindow, {biSystemMenu}, wsNormal}, "M+ C+"},
      {"sizeable", {bsSizeable, all, wsNormal}, "R- M+ S+ N+ X+ C+"},
      {"sizeable, maximised", {bsSizeable, all, wsMaximized}, "R+ M- S+ N+ X+ C+"},
      {"single, no maximise icon", {bsSingle, {biSystemMenu, biMinimize}, wsNormal}, "R- M+ S- N+ C+"},
      {"single, minimised", {bsSingle, all, wsMinimized}, "R+ M+ S- N- X+ C+"},
      {"single, minimised main form on the task bar",
       {bsSingle, {biSystemMenu, biMinimize}, wsMinimized, true, true},
       "R+ M+ S- N+ C+"},
      {"single, minimised main form off the task bar",
       {bsSingle, {biSystemMenu, biMinimize}, wsMinimized, true, false},
       "R+ M+ S- N+ X- C+"},
      {"dialog", {bsDialog, all, wsNormal}, "M+ C+"},
      {"sizeable tool window", {bsSizeToolWin, all, wsNormal}, "M+ S+ C+"},
      {"own Close greyed", {bsToolWindow, all, wsNormal, false, false, OwnCloseCommand::kGreyed}, "M+ C-"},
      {"own menu without Close", {bsToolWindow, all, wsNormal, false, false, OwnCloseCommand::kAbsent}, "M+"},
      {"no own menu", {bsToolWindow, all, wsNormal, false, false, OwnCloseCommand::kNoSystemMenu}, "M+ C+"},
      {"no system menu icon", {bsSizeable, {biMinimize, biMaximize}, wsNormal}, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Summary(skinforms::SystemMenuRulesOf(c.facts)), c.expected) << c.name;
  }
}

// WM_SYSCOMMAND reaching the form's window, kept from the framework so that nothing moves.
std::vector<WPARAM>& Commands() {
  // A function-local static, so the recording window procedure, a free function with no fixture
  // pointer, can reach the list. The fixture clears it on construction.
  static std::vector<WPARAM> commands;
  return commands;
}
WNDPROC& FormsProc() {
  // Holds the form's previous window procedure, saved when ShowForm subclasses the window, so
  // unrecorded messages can be passed on.
  static WNDPROC proc = nullptr;
  return proc;
}
// Records and swallows every WM_SYSCOMMAND, so a chosen Move, Minimize or Close never acts on the
// form. Every other message goes to the saved procedure.
LRESULT RecordingProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_SYSCOMMAND) {
    Commands().push_back(wparam);
    return 0;
  }
  return CallWindowProc(FormsProc(), hwnd, msg, wparam, lparam);
}

// Reports the popup-menu window only while it is visible. This is how the idle hook tells that the
// menu is open.
HWND OpenPopup() {
  HWND popup = FindWindow(user::kPopupMenuClass, nullptr);
  return popup && IsWindowVisible(popup) ? popup : nullptr;
}

class SkinnedSystemMenu : public FrameworkTest {
 protected:
  SkinnedSystemMenu() {
    // The window's own system menu speaks Russian, as the program's users do.
    const char* was = std::getenv("LC_ALL");
    // LC_ALL is saved before being overridden, so the destructor can restore the old value or
    // unset it if there was none.
    saved_locale_ = was ? std::optional<std::string>(was) : std::nullopt;
    setenv("LC_ALL", "ru_RU.UTF-8", 1);
    Commands().clear();
  }
  ~SkinnedSystemMenu() override {
    // The idle hook captures this, so it is cleared before the fixture goes away and can never run
    // on a dead object.
    user::SetIdleHook({});
    if (saved_locale_) setenv("LC_ALL", saved_locale_->c_str(), 1);
    else unsetenv("LC_ALL");
  }

  // The form is shown and pumped before its window procedure is replaced. Creation messages pass
  // normally, and only later system commands are recorded.
  TForm* ShowForm(TFormBorderStyle style, TBorderIcons icons) {
    TForm* form = NewForm({100, 100, 500, 400});
    form->SetBorderStyle(style);
    form->SetBorderIcons(icons);
    ShowAndPump(form);
    FormsProc() = reinterpret_cast<WNDPROC>(
        SetWindowLongPtr(form->Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordingProc)));
    return form;
  }

  struct Shown {
    std::string name, caption, shortcut;
    bool enabled;
    friend bool operator==(const Shown&, const Shown&) = default;
  };
  // Lists only the visible items, as name, caption, shortcut text and enabled state, so hidden
  // items never appear in expectations.
  static std::vector<Shown> ShownItems(TsSystemMenu& menu) {
    std::vector<Shown> shown;
    for (int i = 0; i < menu.Items()->Count(); ++i) {
      const TMenuItem* item = menu.Items()->Items(i);
      if (item->Visible()) shown.push_back({item->Name(), item->Caption(), item->ShortCutText(), item->Enabled()});
    }
    return shown;
  }

  // Keys typed one by one while the menu is open.
  void TypeWhileOpen(std::vector<unsigned> keys) {
    keys_ = std::move(keys);
    next_ = 0;
    // Runs while the popup's loop idles and injects at most one key per pending-free moment, only
    // while the popup is visible. Each key is handled before the next is sent. If the menu closes
    // early, typing stops and Typed falls short of the key count.
    user::SetIdleHook([this] {
      while (next_ < keys_.size() && OpenPopup() && display_.PendingEvents() == 0) display_.InjectKey(keys_[next_++]);
    });
  }

  std::size_t Typed() const { return next_; }

 private:
  std::optional<std::string> saved_locale_;
  std::vector<unsigned> keys_;
  std::size_t next_ = 0;
};

TEST_F(SkinnedSystemMenu, AToolWindowWithCloseOnlyOffersMoveAndClose) {
  TForm* form = ShowForm(bsToolWindow, {biSystemMenu});
  // The skinned frame takes the system menu style away; the window's own menu stays.
  SetWindowLongPtr(form->Handle(), GWL_STYLE, GetWindowLongPtr(form->Handle(), GWL_STYLE) & ~LONG_PTR(WS_SYSMENU));
  auto* menu = new TsSystemMenu(form, form);
  menu->Generate();
  menu->UpdateItems();
  // Even with WS_SYSMENU cleared, Move and Close are offered, with captions and the Alt+F4
  // shortcut taken from the window's own menu.
  EXPECT_EQ(ShownItems(*menu), (std::vector<Shown>{{"acIM", "&Переместить", "", true},
                                                   {"", "-", "", true},
                                                   {"acIC", "&Закрыть", "Alt+F4", true}}));
  EXPECT_EQ(menu->ExtItemsCount(), 0);
}

TEST_F(SkinnedSystemMenu, ExtraCommandsOfTheOwnMenuComeAlongAndAGreyCloseStaysGrey) {
  TForm* form = ShowForm(bsSizeable, {biSystemMenu, biMinimize, biMaximize});
  const HMENU own = GetSystemMenu(form->Handle(), FALSE);
  // The tab splits the added entry into caption and shortcut text. In the skinned menu the entry
  // sits between two lines, just above Close.
  AppendMenu(own, MF_STRING, 0x0110, "О &программе\tF1");
  EnableMenuItem(own, UINT(SC_CLOSE), MF_BYCOMMAND | MF_GRAYED);
  auto* menu = new TsSystemMenu(form, form);
  menu->Generate();
  menu->UpdateItems();
  EXPECT_EQ(ShownItems(*menu), (std::vector<Shown>{{"acIR", "&Восстановить", "", false},
                                                   {"acIM", "&Переместить", "", true},
                                                   {"acIS", "&Размер", "", true},
                                                   {"acIN", "&Свернуть", "", true},
                                                   {"acIX", "Р&азвернуть", "", true},
                                                   {"", "-", "", true},
                                                   {"", "О &программе", "F1", true},
                                                   {"", "-", "", true},
                                                   {"acIC", "&Закрыть", "Alt+F4", false}}));
  EXPECT_EQ(menu->ExtItemsCount(), 1);
  // The extra command is posted, as the window's own menu would.
  menu->Items()->Items(6)->Click();
  // Nothing is recorded before the pump, which tells a posted command apart from a sent one.
  EXPECT_TRUE(Commands().empty());
  Pump();
  EXPECT_EQ(Commands(), (std::vector<WPARAM>{0x0110}));
}

// Clicks each standard item and expects exactly one command at the form. For minimise,
// OnSkipAnimation must fire "skip" then "animate" around it; no other item triggers the callback.
TEST_F(SkinnedSystemMenu, EachItemSendsItsCommandToTheForm) {
  TForm* form = ShowForm(bsSizeable, {biSystemMenu, biMinimize, biMaximize});
  auto* menu = new TsSystemMenu(form, form);
  std::vector<std::string> skip;
  menu->OnSkipAnimation = [&](bool on) { skip.push_back(on ? "skip" : "animate"); };
  menu->Generate();
  struct Case {
    TMenuItem* item;
    WPARAM command;
  };
  const Case cases[] = {{menu->ItemRestore, SC_RESTORE},   {menu->ItemMove, SC_MOVE},
                        {menu->ItemSize, SC_SIZE},         {menu->ItemMinimize, SC_MINIMIZE},
                        {menu->ItemMaximize, SC_MAXIMIZE}, {menu->ItemClose, SC_CLOSE}};
  for (const Case& c : cases) {
    Commands().clear();
    skip.clear();
    ASSERT_NE(c.item, nullptr);
    c.item->Click();
    EXPECT_EQ(Commands(), (std::vector<WPARAM>{c.command})) << c.item->Name();
    // Only the minimise goes without the frame's own animation.
    const std::vector<std::string> expected_skip =
        c.command == SC_MINIMIZE ? std::vector<std::string>{"skip", "animate"} : std::vector<std::string>{};
    EXPECT_EQ(skip, expected_skip) << c.item->Name();
  }
}

TEST_F(SkinnedSystemMenu, ChosenFromTheOpenMenuWithKeys) {
  TForm* form = ShowForm(bsToolWindow, {biSystemMenu, biMinimize, biMaximize});
  auto* menu = new TsSystemMenu(form, form);
  struct Case {
    const char* name;
    std::vector<unsigned> keys;
    std::vector<WPARAM> commands;
  };
  // On this tool window only Move, a line and Close are shown. One Down lands on Move, two reach
  // Close past the line, and Escape closes with no command.
  const Case cases[] = {
      {"the first item is Move", {VK_DOWN, VK_RETURN}, {SC_MOVE}},
      {"the line is skipped on the way to Close", {VK_DOWN, VK_DOWN, VK_RETURN}, {SC_CLOSE}},
      {"dismissed", {VK_ESCAPE}, {}},
  };
  for (const Case& c : cases) {
    Commands().clear();
    TypeWhileOpen(c.keys);
    menu->Popup(110, 110);
    Pump();
    // Typed equal to the key count shows that every key arrived while the menu was still open.
    EXPECT_EQ(Typed(), c.keys.size()) << c.name;
    EXPECT_EQ(Commands(), c.commands) << c.name;
  }
}

// The 45 names with "Skin 30" current are numbered by index and radio-style. A column break falls
// every twenty items, at 20 and 40, and only the current one is checked. Making the list twice
// must still leave one sub-menu, at index 0, followed by a line and then Restore.
TEST_F(SkinnedSystemMenu, TheSkinSubMenuListsEverySkinInColumnsOfTwentyAndHandsOverTheName) {
  TForm* form = ShowForm(bsToolWindow, {biSystemMenu});
  auto* menu = new TsSystemMenu(form, form);
  std::vector<std::string> names;
  for (int i = 0; i < 45; ++i) names.push_back("Skin " + std::to_string(i));
  names[7] = "Black & White (внутренний)";
  std::vector<std::string> chosen;
  menu->OnSkinChosen = [&](const std::string& name) { chosen.push_back(name); };
  menu->Generate();
  menu->MakeSkinItems(names, "Skin 30");
  // Made again, it replaces the old one; a new Generate keeps it.
  menu->MakeSkinItems(names, "Skin 30");
  menu->Generate();
  ASSERT_NE(menu->SkinItems(), nullptr);
  EXPECT_EQ(menu->Items()->IndexOf(menu->SkinItems()), 0);
  EXPECT_EQ(menu->SkinItems()->Caption(), "Доступные скины");
  EXPECT_TRUE(menu->Items()->Items(1)->IsLine());
  EXPECT_EQ(menu->Items()->Items(2), menu->ItemRestore);
  const TMenuItem& skins = *menu->SkinItems();
  ASSERT_EQ(skins.Count(), 45);
  std::vector<int> breaks, checked;
  for (int i = 0; i < skins.Count(); ++i) {
    EXPECT_EQ(skins.Items(i)->Name(), "SkinSelectItem" + std::to_string(i));
    EXPECT_TRUE(skins.Items(i)->RadioItem());
    if (skins.Items(i)->Break()) breaks.push_back(i);
    if (skins.Items(i)->Checked()) checked.push_back(i);
  }
  EXPECT_EQ(breaks, (std::vector<int>{20, 40}));
  EXPECT_EQ(checked, (std::vector<int>{30}));
  // An ampersand shows as one and is no mnemonic; the name goes out as the list has it.
  EXPECT_EQ(skins.Items(7)->Caption(), "Black && White (внутренний)");
  skins.Items(7)->Click();
  EXPECT_EQ(chosen, (std::vector<std::string>{"Black & White (внутренний)"}));
  // An empty list takes the sub-menu away.
  menu->MakeSkinItems({}, "");
  EXPECT_EQ(menu->SkinItems(), nullptr);
  // Restore is first again, so the line that followed the sub-menu goes with it.
  EXPECT_EQ(menu->Items()->Items(0), menu->ItemRestore);
}

TEST_F(SkinnedSystemMenu, AMenuWhoseFormIsGoneShowsNothingAndSendsNothing) {
  TForm* form = ShowForm(bsToolWindow, {biSystemMenu});
  // Owned by no component and held in a unique_ptr, so the menu outlives deleting the form.
  auto menu = std::make_unique<TsSystemMenu>(nullptr, form);
  menu->Generate();
  TMenuItem* close = menu->ItemClose;
  delete form;
  Pump();
  // After the pump the menu reports no form, so it has noticed the form being destroyed.
  EXPECT_EQ(menu->Form(), nullptr);
  close->Click();  // nowhere to send it
  TypeWhileOpen({VK_ESCAPE});
  menu->Popup(110, 110);
  // Popup returns without showing a window, so the hook never finds one and types nothing.
  EXPECT_EQ(Typed(), 0u) << "the menu never opened";
  EXPECT_TRUE(Commands().empty());
}

}  // namespace
}  // namespace fwtest
