// A window placed directly below its owner (the engine's form shadow) stays there whenever the
// owner is restacked, while the owner's other owned windows stay above it; the headless screen
// shows the owner over the shadow.
#include "tests/user/user_test_support.h"

namespace usertest {
namespace {

using OwnedOrder = UserTest;

HBRUSH Stock(int brush) { return static_cast<HBRUSH>(GetStockObject(brush)); }

HWND Owned(const char* cls, RECT r, HWND owner, DWORD ex_style = 0) {
  return CreateWindowEx(ex_style, cls, "", WS_POPUP | WS_VISIBLE, r.left, r.top, r.Width(), r.Height(), owner,
                        nullptr, nullptr, nullptr);
}

// Our windows' backend ids bottom to top, as the window layer stacks them.
std::vector<display::WindowId> Expected(std::initializer_list<HWND> bottom_to_top) {
  std::vector<display::WindowId> ids;
  for (HWND h : bottom_to_top) ids.push_back(user::BackendWindow(h));
  return ids;
}

TEST_F(OwnedOrder, AShadowPutBelowItsOwnerStaysThereThroughEveryRestack) {
  const char* black = LoggingClass("OwnedOrderBlack", 0, Stock(BLACK_BRUSH));
  const char* white = LoggingClass("OwnedOrderWhite", 0, Stock(WHITE_BRUSH));
  const char* gray = LoggingClass("OwnedOrderGray", 0, Stock(GRAY_BRUSH));
  HWND other = TopLevel({400, 100, 500, 200}, WS_POPUP | WS_VISIBLE, 0, gray);
  HWND form = TopLevel({100, 100, 300, 300}, WS_POPUP | WS_VISIBLE, 0, black);
  HWND shadow = Owned(white, {90, 90, 310, 310}, form, WS_EX_NOACTIVATE);
  HWND tool = Owned(gray, {250, 250, 350, 350}, form, WS_EX_NOACTIVATE);
  ASSERT_EQ(GetWindow(form, GW_HWNDPREV), shadow);  // new owned windows come above
  ASSERT_EQ(GetWindow(shadow, GW_HWNDPREV), tool);

  SetWindowPos(shadow, form, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  ASSERT_EQ(GetWindow(form, GW_HWNDNEXT), shadow);
  user::PumpMessages();
  EXPECT_EQ(display_.StackingOrder(), Expected({other, shadow, form, tool}));
  EXPECT_EQ(ScreenPixel(95, 95), Bgr(RGB(255, 255, 255)));  // the shadow's rim
  EXPECT_EQ(ScreenPixel(150, 150), Bgr(RGB(0, 0, 0)));      // the form over it
  EXPECT_EQ(ScreenPixel(290, 290), Bgr(RGB(128, 128, 128)));  // the tool window over the form

  struct Restack {
    const char* name;
    std::function<void()> act;
  };
  const Restack restacks[] = {
      {"another window activated", [&] { SetActiveWindow(other); }},
      {"the form clicked", [&] { display_.InjectClick({150, 150}); }},
      {"BringWindowToTop", [&] { BringWindowToTop(form); }},
      {"to the bottom", [&] { SetWindowPos(form, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE); }},
      {"to the top again", [&] { SetWindowPos(form, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }},
  };
  for (const Restack& r : restacks) {
    SCOPED_TRACE(r.name);
    r.act();
    user::PumpMessages();
    EXPECT_EQ(GetWindow(form, GW_HWNDNEXT), shadow);
    EXPECT_EQ(GetWindow(form, GW_HWNDPREV), tool);
    const std::vector<display::WindowId> order = display_.StackingOrder();
    const auto at = [&](HWND h) { return std::find(order.begin(), order.end(), user::BackendWindow(h)) - order.begin(); };
    EXPECT_EQ(at(shadow) + 1, at(form));
    EXPECT_EQ(at(form) + 1, at(tool));
    EXPECT_EQ(ScreenPixel(150, 150), Bgr(RGB(0, 0, 0)));
  }
}

}  // namespace
}  // namespace usertest
