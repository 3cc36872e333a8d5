// What the creation messages say: WM_NCCALCSIZE (wParam FALSE) gets the window rectangle in
// its parent's client coordinates (screen coordinates for a top-level window), WM_SIZE the
// client size, WM_MOVE the client area's origin in the same coordinates.
#include "tests/user/user_test_support.h"

namespace usertest {
namespace {

using CreationParams = UserTest;

struct Seen {
  WPARAM calc_wparam = 99;
  RECT calc_rect{};
  LPARAM size = -1, move = -1;
  WPARAM size_kind = 99;
};

TEST_F(CreationParams, NcCalcSizeSizeAndMoveSpeakInTheParentsCoordinates) {
  struct Case {
    const char* name;
    DWORD style, ex_style;
    bool child;
    RECT rect;  // as given to CreateWindowEx
  };
  const std::vector<Case> cases = {
      {"bordered child", WS_CHILD | WS_BORDER, 0, true, {7, 9, 107, 69}},
      {"plain child", WS_CHILD, 0, true, {-5, 3, 45, 33}},
      {"child with a client edge", WS_CHILD, WS_EX_CLIENTEDGE, true, {20, 20, 80, 90}},
      {"captioned window", WS_CAPTION | WS_SYSMENU, 0, false, {10, 10, 310, 210}},
      {"tool window", WS_POPUP | WS_CAPTION, WS_EX_TOOLWINDOW, false, {40, 30, 240, 130}},
      {"pop-up", WS_POPUP, 0, false, {100, 50, 150, 90}},
  };
  // The parent has a frame of its own, so its client coordinates differ from its window's.
  HWND parent = TopLevel({200, 100, 600, 400}, WS_CAPTION | WS_VISIBLE);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Seen seen;
    HWND created = nullptr;
    TheLog().handler = [&](HWND h, UINT msg, WPARAM wp, LPARAM lp) -> std::optional<LRESULT> {
      if (h == parent) return std::nullopt;
      if (msg == WM_NCCALCSIZE && seen.calc_wparam == 99) {
        seen.calc_wparam = wp;
        seen.calc_rect = *reinterpret_cast<RECT*>(lp);
      }
      if (msg == WM_SIZE && seen.size == -1) {
        seen.size = lp;
        seen.size_kind = wp;
      }
      if (msg == WM_MOVE && seen.move == -1) seen.move = lp;
      return std::nullopt;
    };
    created = CreateWindowEx(c.ex_style, LoggingClass(), "", c.style, c.rect.left, c.rect.top, c.rect.Width(),
                             c.rect.Height(), c.child ? parent : nullptr, nullptr, nullptr, nullptr);
    TheLog().handler = nullptr;
    ASSERT_NE(created, nullptr);
    RECT insets{0, 0, 0, 0};
    AdjustWindowRectEx(&insets, c.style, FALSE, c.ex_style);
    const int client_w = c.rect.Width() - (insets.right - insets.left);
    const int client_h = c.rect.Height() - (insets.bottom - insets.top);
    EXPECT_EQ(seen.calc_wparam, 0u);
    EXPECT_EQ(seen.calc_rect, c.rect);
    EXPECT_EQ(seen.size_kind, WPARAM(SIZE_RESTORED));
    EXPECT_EQ(seen.size, MAKELPARAM(client_w, client_h));
    EXPECT_EQ(seen.move, MAKELPARAM(c.rect.left - insets.left, c.rect.top - insets.top));
    RECT client{};
    GetClientRect(created, &client);
    EXPECT_EQ(client, (RECT{0, 0, client_w, client_h}));
    DestroyWindow(created);
  }
}

}  // namespace
}  // namespace usertest
