// TPopupMenu and TMenuItem: the menu built from the visible items, the chosen item's OnClick,
// a control's PopupMenu opened by a right click and from the keyboard, and the lifetimes of
// items, menus and the controls that use them.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/framework/menus.h"
#include "tests/framework_core/framework_test_support.h"

namespace fwtest {
namespace {

using Step = std::function<bool()>;

// Returns the pop-up menu window only while it is visible, so a hidden window counts as none.
HWND OpenPopup() {
  HWND popup = FindWindow(user::kPopupMenuClass, nullptr);
  return popup && IsWindowVisible(popup) ? popup : nullptr;
}

class PopupMenus : public FrameworkTest {
 protected:
  // The red box is windowed with no menu until a test gives it one. The green box is windowed and
  // never gets one. The blue spot is windowless.
  PopupMenus() {
    form_ = NewForm({100, 100, 700, 500}, clWhite);
    box_ = new SolidBox(form_, form_, {20, 20, 220, 220}, clRed);
    plain_box_ = new SolidBox(form_, form_, {20, 250, 220, 380}, clGreen);
    spot_ = new SolidSpot(form_, form_, {250, 20, 450, 220}, clBlue);
    ShowAndPump(form_);
  }
  // Puts back the idle hook that was installed before the first Script call.
  ~PopupMenus() override { user::SetIdleHook(std::move(app_idle_)); }

  // Steps run while a pop-up menu is shown, as many as can run before one injects input.
  void Script(std::vector<Step> steps) {
    steps_ = std::move(steps);
    next_ = 0;
    auto hook = user::SetIdleHook([this] {
      // Steps run only while a pop-up is open and no injected input waits, so the menu handles
      // each key before the next step runs. A step returning false stops this pass and is retried
      // on the next idle pass.
      while (next_ < steps_.size() && OpenPopup() && display_.PendingEvents() == 0) {
        if (!steps_[next_]()) break;
        ++next_;
      }
    });
    // Only the first replaced hook is kept; later calls would hand back this fixture's own hook.
    if (!app_idle_) app_idle_ = std::move(hook);
  }
  // True once every step has run; a menu that never opened, or closed early, leaves it false.
  bool ScriptDone() const { return next_ == steps_.size(); }
  Step Key(unsigned vk, char32_t typed = 0) {
    return [this, vk, typed] {
      display_.InjectKey(vk, typed);
      return true;
    };
  }
  // Wraps an action as a step that always lets the next step follow.
  static Step Do(std::function<void()> f) {
    return [f] {
      f();
      return true;
    };
  }

  // A menu: "&Open" (records "open"), a line, "&Hidden" (invisible), "&Disabled", "&More" with
  // "&Inner" (records "inner").
  TPopupMenu* NewMenu(std::vector<std::string>* clicks) {
    auto* menu = new TPopupMenu(form_);
    TMenuItem* items = menu->Items();
    items->Add("&Open", [clicks](TObject*) { clicks->push_back("open"); });
    items->Add("-");
    // Add returns the new item, so its visibility or enabled state can be set in the same line.
    items->Add("&Hidden", [clicks](TObject*) { clicks->push_back("hidden"); })->SetVisible(false);
    items->Add("&Disabled", [clicks](TObject*) { clicks->push_back("disabled"); })->SetEnabled(false);
    TMenuItem* more = items->Add("&More");
    more->Add("&Inner", [clicks](TObject*) { clicks->push_back("inner"); });
    return menu;
  }

  TForm* form_ = nullptr;
  SolidBox* box_ = nullptr;
  SolidBox* plain_box_ = nullptr;
  SolidSpot* spot_ = nullptr;

 private:
  std::vector<Step> steps_;
  std::size_t next_ = 0;
  user::IdleHook app_idle_;
};

TEST_F(PopupMenus, PopupRunsTheChosenItemsOnClickOnceTheMenuHasClosed) {
  std::vector<std::string> clicks;
  TPopupMenu* menu = NewMenu(&clicks);
  bool open_during_click = true;
  menu->Items()->Items(0)->OnClick = [&](TObject* sender) {
    clicks.push_back("open");
    // Overwritten by each run of the handler; the check after the loop sees the last run.
    open_during_click = OpenPopup() != nullptr;
    EXPECT_EQ(sender, menu->Items()->Items(0));
  };
  struct Case {
    const char* name;
    std::vector<std::pair<unsigned, char32_t>> keys;
    std::vector<std::string> clicks;
  };
  // Down from Open skips the line, the invisible item and the disabled one.
  const Case cases[] = {
      {"first item", {{VK_DOWN, 0}, {VK_RETURN, 0}}, {"open"}},
      {"into the submenu", {{VK_DOWN, 0}, {VK_DOWN, 0}, {VK_RIGHT, 0}, {VK_RETURN, 0}}, {"inner"}},
      {"an invisible item's letter", {{'H', U'h'}, {VK_ESCAPE, 0}}, {}},
      {"a disabled item's letter", {{'D', U'd'}, {VK_ESCAPE, 0}}, {}},
      {"mnemonics", {{'M', U'm'}, {'I', U'i'}}, {"inner"}},
      {"dismissed", {{VK_ESCAPE, 0}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clicks.clear();
    std::vector<Step> steps;
    // Each key becomes one step, injected only after the menu has handled the one before.
    for (auto [vk, ch] : c.keys) steps.push_back(Key(vk, ch));
    Script(std::move(steps));
    // The script runs from the idle hook while Popup is running, so every step has run by the time
    // it returns.
    menu->Popup(300, 300);
    EXPECT_TRUE(ScriptDone());
    EXPECT_EQ(clicks, c.clicks);
  }
  EXPECT_FALSE(open_during_click);
}

TEST_F(PopupMenus, OnPopupMayChangeTheItemsAndAnEmptyMenuShowsNothing) {
  std::vector<std::string> clicks;
  TPopupMenu* menu = NewMenu(&clicks);
  menu->OnPopup = [menu](TObject*) {
    menu->Items()->Items(0)->SetVisible(false);
    // Item 2 is Hidden (0 is Open, 1 the line); with Open hidden, Down from the top lands on
    // Hidden.
    menu->Items()->Items(2)->SetVisible(true);
  };
  Script({Key(VK_DOWN), Key(VK_RETURN)});
  menu->Popup(300, 300);
  EXPECT_EQ(clicks, std::vector<std::string>{"hidden"});
  bool shown = false;
  menu->OnPopup = [&](TObject*) {
    // With every item hidden, Popup shows no menu, so the step that would set shown never runs.
    for (int i = 0; i < menu->Items()->Count(); ++i) menu->Items()->Items(i)->SetVisible(false);
  };
  Script({Do([&] { shown = true; })});
  menu->Popup(300, 300);
  EXPECT_FALSE(shown);
}

TEST_F(PopupMenus, AControlsPopupMenuOpensWhereItIsRightClicked) {
  std::vector<std::string> clicks;
  TPopupMenu* box_menu = NewMenu(&clicks);
  TPopupMenu* spot_menu = NewMenu(&clicks);
  TPopupMenu* form_menu = NewMenu(&clicks);
  box_->PopupMenu = box_menu;
  spot_->PopupMenu = spot_menu;
  form_->PopupMenu = form_menu;
  struct Case {
    const char* name;
    TControl* clicked;
    TPopupMenu* opens;
  };
  const Case cases[] = {
      {"windowed control", box_, box_menu},
      {"windowless control", spot_, spot_menu},
      {"control without a menu: its parent's", plain_box_, form_menu},
      {"the form itself", form_, form_menu},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The form case clicks screen (600,450), client (500,350), clear of every child.
    const POINT at = c.clicked == form_ ? POINT{600, 450} : CenterOf(c.clicked);
    RECT popup{};
    // The first step records where the pop-up opened; Down and Return then choose Open.
    Script({Do([&] { GetWindowRect(OpenPopup(), &popup); }), Key(VK_DOWN), Key(VK_RETURN)});
    clicks.clear();
    // PopupComponent is cleared on all three menus, so each case checks only what its own click
    // sets.
    for (TPopupMenu* m : {box_menu, spot_menu, form_menu}) m->SetPopupComponent(nullptr);
    display_.AdvanceClock(1000);
    display_.InjectPointerMove(at);
    display_.InjectClick(at, display::MouseButton::kRight);
    Pump();
    EXPECT_TRUE(ScriptDone());
    EXPECT_EQ(popup.left, at.x);
    EXPECT_EQ(popup.top, at.y);
    EXPECT_EQ(clicks, std::vector<std::string>{"open"});
    // A control without a menu opens its parent's, and that menu's PopupComponent is then the
    // form, not the clicked control.
    EXPECT_EQ(c.opens->PopupComponent(), c.opens == form_menu ? static_cast<TControl*>(form_) : c.clicked);
  }
}

TEST_F(PopupMenus, ShiftF10AndTheMenuKeyOpenTheFocusedControlsMenu) {
  std::vector<std::string> clicks;
  TPopupMenu* menu = NewMenu(&clicks);
  box_->PopupMenu = menu;
  ::SetFocus(box_->Handle());
  Pump();
  const POINT origin = box_->ClientToScreen(POINT{0, 0});
  for (bool shift_f10 : {true, false}) {
    SCOPED_TRACE(shift_f10 ? "Shift+F10" : "menu key");
    RECT popup{};
    clicks.clear();
    Script({Do([&] { GetWindowRect(OpenPopup(), &popup); }), Key(VK_DOWN), Key(VK_RETURN)});
    if (shift_f10) {
      display_.InjectKeyDown(VK_SHIFT);
      display_.InjectKey(VK_F10);
      display_.InjectKeyUp(VK_SHIFT);
    } else {
      display_.InjectKey(VK_APPS);
    }
    Pump();
    EXPECT_TRUE(ScriptDone());
    // Opened from the keyboard, the menu appears at the focused control's top-left client corner.
    EXPECT_EQ(popup.left, origin.x);
    EXPECT_EQ(popup.top, origin.y);
    EXPECT_EQ(clicks, std::vector<std::string>{"open"});
  }
}

TEST_F(PopupMenus, AutoPopupOffLeavesTheMenuShut) {
  std::vector<std::string> clicks;
  TPopupMenu* menu = NewMenu(&clicks);
  menu->SetAutoPopup(false);
  box_->PopupMenu = menu;
  bool shown = false;
  Script({Do([&] { shown = true; }), Key(VK_ESCAPE)});
  display_.InjectClick(CenterOf(box_), display::MouseButton::kRight);
  Pump();
  // With AutoPopup off, the right click opens nothing, so the first step never runs.
  EXPECT_FALSE(shown);
}

TEST_F(PopupMenus, LifetimesOfMenusControlsAndItems) {
  std::vector<std::string> clicks;
  // A deleted menu leaves its controls without one.
  TPopupMenu* menu = NewMenu(&clicks);
  box_->PopupMenu = menu;
  spot_->PopupMenu = menu;
  // Deleting the menu clears PopupMenu on both controls that used it, so the right click below
  // opens nothing.
  delete menu;
  EXPECT_EQ(box_->PopupMenu.get(), nullptr);
  EXPECT_EQ(spot_->PopupMenu.get(), nullptr);
  display_.InjectClick(CenterOf(box_), display::MouseButton::kRight);
  Pump();
  EXPECT_EQ(OpenPopup(), nullptr);

  // A deleted control is no longer the menu's PopupComponent.
  menu = NewMenu(&clicks);
  plain_box_->PopupMenu = menu;
  // Escape closes the menu at once; only PopupComponent matters here.
  Script({Key(VK_ESCAPE)});
  display_.AdvanceClock(1000);
  display_.InjectClick(CenterOf(plain_box_), display::MouseButton::kRight);
  Pump();
  EXPECT_EQ(menu->PopupComponent(), plain_box_);
  delete plain_box_;
  EXPECT_EQ(menu->PopupComponent(), nullptr);

  // The menu deleted while it is open: nothing runs afterwards.
  Script({Key(VK_DOWN), Do([&] { delete menu; }), Key(VK_RETURN)});
  // The second step deletes the menu while it is open; Return then runs no OnClick.
  menu->Popup(300, 300);
  EXPECT_TRUE(clicks.empty());

  // An OnClick that deletes its own menu.
  menu = NewMenu(&clicks);
  bool ran = false;
  menu->Items()->Items(0)->OnClick = [&](TObject*) {
    ran = true;
    // The handler deletes the menu it belongs to; it runs after the menu has closed, as the first
    // test checks.
    delete menu;
  };
  Script({Key(VK_DOWN), Key(VK_RETURN)});
  menu->Popup(300, 300);
  EXPECT_TRUE(ran);
}

TEST_F(PopupMenus, ItemsBelongToTheirParentItem) {
  // A root item with no owner, living on the stack.
  TMenuItem root(nullptr);
  TMenuItem* a = root.Add("a");
  TMenuItem* b = root.Add("b");
  TMenuItem* b1 = b->Add("b1");
  EXPECT_EQ(root.Count(), 2);
  EXPECT_EQ(b1->Parent(), b);
  EXPECT_THROW(b->Add(&root), EMenuError);
  EXPECT_THROW(b->Add(b), EMenuError);
  EXPECT_THROW(b->Add(nullptr), EMenuError);
  b->Insert(0, a);  // moves from the root into b, first
  EXPECT_EQ(root.Count(), 1);
  EXPECT_EQ(b->Items(0), a);
  EXPECT_EQ(b->IndexOf(b1), 1);
  // Each item has its own command, and Find searches below root, down into b.
  EXPECT_EQ(root.Find(b1->Command()), b1);
  EXPECT_NE(a->Command(), b1->Command());
  // An item owned by a component and deleted by it leaves its parent's list.
  auto owner = std::make_unique<TComponent>(nullptr);
  auto* owned = new TMenuItem(owner.get());
  b->Add(owned);
  EXPECT_EQ(b->Count(), 3);
  // Destroying the owner deletes the item, which takes itself out of b's list.
  owner.reset();
  EXPECT_EQ(b->Count(), 2);
  // Remove hands an item back; Delete deletes.
  std::unique_ptr<TMenuItem> removed(b1);
  b->Remove(b1);
  EXPECT_EQ(b1->Parent(), nullptr);
  EXPECT_EQ(b->Count(), 1);
  // After Remove, b holds only a, and Delete(0) deletes it.
  b->Delete(0);
  EXPECT_EQ(b->Count(), 0);
  // An index past the end gives null rather than throwing.
  EXPECT_EQ(b->Items(5), nullptr);
}

}  // namespace
}  // namespace fwtest
