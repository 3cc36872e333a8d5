// What the display knows of a top-level window (kind, task-bar presence, no-activate, owner,
// topmost, shape, alpha) follows the window's styles and owner: at creation, when a child is
// made top-level, and when styles or the owner change later.
#include "tests/user/user_test_support.h"

namespace usertest {
namespace {

class BackendSpec : public UserTest {
 protected:
  const display::HeadlessWindow& Shown(HWND top) { return *display_.Window(user::BackendWindow(top)); }
  const display::WindowSpec& Spec(HWND top) { return Shown(top).spec; }
};

TEST_F(BackendSpec, AChildMadeTopLevelIsTheWindowItsStylesDescribe) {
  HWND owner = TopLevel({0, 0, 300, 300}, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  HWND host = TopLevel({300, 0, 600, 300});
  HWND popup = TopLevel({50, 50, 150, 150}, WS_POPUP | WS_VISIBLE,
                        WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE | WS_EX_TOPMOST | WS_EX_LAYERED);
  SetWindowLongPtr(popup, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
  SetLayeredWindowAttributes(popup, 0, 120, LWA_ALPHA);
  SetWindowRgn(popup, CreateRectRgn(0, 0, 60, 60), FALSE);
  const display::WindowSpec created = Spec(popup);
  ASSERT_EQ(created.kind, display::WindowKind::kPopup);
  ASSERT_EQ(created.owner, user::BackendWindow(owner));

  // Docked into another window and floated out again.
  SetParent(popup, host);
  EXPECT_EQ(user::BackendWindow(popup), 0u);
  EXPECT_EQ(GetWindow(popup, GW_OWNER), nullptr);  // a child has a parent, not an owner
  SetParent(popup, nullptr);
  ASSERT_NE(user::BackendWindow(popup), 0u);
  const display::WindowSpec& floated = Spec(popup);
  EXPECT_EQ(floated.kind, display::WindowKind::kPopup);
  EXPECT_TRUE(floated.no_activate);
  EXPECT_TRUE(floated.topmost);
  EXPECT_FALSE(floated.in_taskbar);
  EXPECT_EQ(floated.owner, user::BackendWindow(owner));
  EXPECT_EQ(GetWindow(popup, GW_OWNER), owner);
  EXPECT_TRUE(Shown(popup).topmost);
  EXPECT_EQ(Shown(popup).opacity, 120);
  ASSERT_TRUE(Shown(popup).shape.has_value());
  EXPECT_EQ(*Shown(popup).shape, (std::vector<RECT>{{0, 0, 60, 60}}));
  // The topmost band keeps it above the forms.
  const std::vector<display::WindowId> order = display_.StackingOrder();
  EXPECT_EQ(order.back(), user::BackendWindow(popup));
}

// Each change after creation reaches the display: the fields a table row names are checked.
TEST_F(BackendSpec, StyleAndOwnerChangesAfterCreationReachTheDisplay) {
  struct Case {
    const char* name;
    DWORD style, ex_style;
    int index;  // GWL_STYLE, GWL_EXSTYLE or GWLP_HWNDPARENT
    LONG_PTR value;  // for GWLP_HWNDPARENT: 1 names the owner window, 0 none
    display::WindowKind kind;
    bool in_taskbar, no_activate, fixed_size, owned;
  };
  const DWORD popup = WS_POPUP | WS_VISIBLE;
  const std::vector<Case> cases = {
      {"tool window leaves the task bar", popup, 0, GWL_EXSTYLE, WS_EX_TOOLWINDOW, display::WindowKind::kPopup, false,
       false, true, false},
      {"app window joins it", popup, WS_EX_TOOLWINDOW, GWL_EXSTYLE, WS_EX_TOOLWINDOW | WS_EX_APPWINDOW,
       display::WindowKind::kPopup, true, false, true, false},
      {"no-activate", popup, 0, GWL_EXSTYLE, WS_EX_NOACTIVATE, display::WindowKind::kPopup, true, true, true, false},
      {"no-activate taken back", popup, WS_EX_NOACTIVATE, GWL_EXSTYLE, 0, display::WindowKind::kManaged, true, false,
       true, false},
      {"a sizing frame", popup, 0, GWL_STYLE, LONG_PTR(popup | WS_THICKFRAME), display::WindowKind::kManaged, true,
       false, false, false},
      {"an owner", popup, 0, GWLP_HWNDPARENT, 1, display::WindowKind::kManaged, false, false, true, true},
      {"the owner taken away", popup, 0, GWLP_HWNDPARENT, 0, display::WindowKind::kManaged, true, false, true, false},
  };
  HWND owner = TopLevel({0, 0, 300, 300}, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND w = TopLevel({10, 10, 110, 110}, c.style, c.ex_style);
    if (c.index == GWLP_HWNDPARENT && !c.value) SetWindowLongPtr(w, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
    const LONG_PTR value = c.index == GWLP_HWNDPARENT && c.value ? reinterpret_cast<LONG_PTR>(owner) : c.value;
    SetWindowLongPtr(w, c.index, value);
    const display::WindowSpec& spec = Spec(w);
    EXPECT_EQ(spec.kind, c.kind);
    EXPECT_EQ(spec.in_taskbar, c.in_taskbar);
    EXPECT_EQ(spec.no_activate, c.no_activate);
    EXPECT_EQ(spec.fixed_size, c.fixed_size);
    EXPECT_EQ(spec.owner, c.owned ? user::BackendWindow(owner) : 0u);
    DestroyWindow(w);
  }
}

TEST_F(BackendSpec, AnOwnerThatIsTheWindowItselfOrGoneCountsAsNone) {
  HWND w = TopLevel({10, 10, 110, 110});
  SetWindowLongPtr(w, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(w));
  EXPECT_EQ(GetWindow(w, GW_OWNER), nullptr);
  EXPECT_EQ(Spec(w).owner, 0u);
  HWND owner = TopLevel({0, 0, 50, 50});
  SetWindowLongPtr(w, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
  EXPECT_EQ(Spec(w).owner, user::BackendWindow(owner));
  // The display itself refuses an owner it does not know.
  display::WindowSpec spec = Spec(w);
  spec.owner = 987654;
  display_.Reconfigure(user::BackendWindow(w), spec);
  EXPECT_EQ(Spec(w).owner, 0u);
}

}  // namespace
}  // namespace usertest
