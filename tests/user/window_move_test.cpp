// A child moved without a size change keeps its valid pixels (Win32 copies them): only what
// was not valid or not visible before becomes its update region, its own pending update
// moves with it, and the parent repaints only what the child uncovered.
#include "tests/user/user_test_support.h"

namespace usertest {
namespace {

using WindowMoves = UserTest;

RECT UpdateRect(HWND hwnd) {
  RECT r{};
  GetUpdateRect(hwnd, &r, FALSE);
  return r;
}

TEST_F(WindowMoves, OnlyWhatWasNotShownIsPaintedAgain) {
  HWND parent = TopLevel({0, 0, 200, 200});
  HWND child = Child(parent, {-20, 10, 20, 50});  // its left half hangs outside the parent
  HWND cover = Child(parent, {100, 100, 150, 150});  // above the child in z-order once moved under it
  SetWindowPos(cover, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  user::PumpMessages();
  ASSERT_EQ(UpdateRect(child), (RECT{}));

  struct Step {
    const char* name;
    POINT to;
    RECT pending;       // invalidated in the child before the move (client coordinates)
    RECT child_update;  // its update region's bounds after the move
    RECT parent_update;
  };
  const std::vector<Step> steps = {
      // The clipped left half comes into view: only it is painted.
      {"into view", {30, 10}, {}, {0, 0, 20, 40}, {0, 10, 20, 50}},
      // A pending update travels with the window; nothing else is painted.
      {"with a pending update", {40, 20}, {5, 5, 10, 10}, {5, 5, 10, 10}, {30, 10, 70, 50}},
      // Moved under the sibling above: the covered part shows the sibling, nothing to paint;
      // moved out again, that part was never the child's and is painted.
      {"under a sibling", {120, 120}, {}, {}, {40, 20, 80, 60}},
      {"out from under it", {0, 150}, {}, {0, 0, 30, 30}, {120, 120, 160, 160}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    if (!s.pending.IsEmpty()) InvalidateRect(child, &s.pending, TRUE);
    TheLog().Clear();
    SetWindowPos(child, nullptr, s.to.x, s.to.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(UpdateRect(child), s.child_update);
    EXPECT_EQ(UpdateRect(parent), s.parent_update);
    user::PumpMessages();
    EXPECT_EQ(TheLog().Count(child, WM_PAINT), s.child_update.IsEmpty() ? 0 : 1);
    // Whatever was carried or painted, the child shows its class colour everywhere it is seen.
    const base::Bgra window = Bgr(GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(ScreenPixel(s.to.x + 2, s.to.y + 2), window);
  }
}

TEST_F(WindowMoves, AChildMovedWhereItsParentIsYetToPaintIsPaintedAfterIt) {
  HWND parent = TopLevel({0, 0, 200, 200});  // paints over its children: no WS_CLIPCHILDREN
  HWND child = Child(parent, {10, 10, 50, 50});
  user::PumpMessages();
  const RECT pending{100, 100, 200, 200};
  InvalidateRect(parent, &pending, TRUE);
  ASSERT_EQ(UpdateRect(child), (RECT{}));
  SetWindowPos(child, nullptr, 90, 90, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  // Its part inside the parent's pending area is painted again, after the parent.
  EXPECT_EQ(UpdateRect(child), (RECT{10, 10, 40, 40}));
  TheLog().Clear();
  user::PumpMessages();
  const std::vector<UINT> order = [&] {
    std::vector<UINT> o;
    for (const Logged& e : TheLog().Of(WM_PAINT)) o.push_back(e.hwnd == parent ? 1u : e.hwnd == child ? 2u : 0u);
    return o;
  }();
  EXPECT_EQ(order, (std::vector<UINT>{1, 2}));
}

}  // namespace
}  // namespace usertest
