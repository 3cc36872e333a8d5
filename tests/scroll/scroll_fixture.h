#pragma once
// A headless screen with a form, a skin manager on one of the program's skins, and trees of
// organisation-like rows: one to skin, one left plain for comparison. A spy under the skinned
// bars records every WM_HSCROLL / WM_VSCROLL the tree receives.
#include <string>
#include <vector>

#include "platform/controls/tree_view.h"
#include "skin/data/skin_manager.h"
#include "skin/scroll/scroll_wnd.h"
#include "tests/skinmanager/manager_fixture.h"

namespace scrolltest {

struct Sent {
  UINT msg = 0;
  int command = 0;
  int pos = 0;  // high word of wParam
};

class ScrollTest : public mgrtest::ManagerTest {
 public:
  ScrollTest();
  ~ScrollTest() override;

  // A tree at client rectangle r of the form, filled with `districts` districts of `orgs`
  // organisations, all expanded.
  HWND Tree(RECT r, int districts = 20, int orgs = 15);
  // Puts a spy on the window that records the scroll messages reaching it.
  void Spy(HWND hwnd);
  std::vector<Sent> Commands(UINT msg = WM_VSCROLL) const;
  void Pump();
  void Advance(int ms);
  POINT ScreenOf(HWND hwnd, POINT window_point) const;  // window coordinates to screen
  // The window's pixels (whole window, or its client area) as the screen shows them.
  base::Surface32 WindowOnScreen(HWND hwnd);
  base::Surface32 ClientOnScreen(HWND hwnd);
  int VPos(HWND hwnd) const { return GetScrollPos(hwnd, SB_VERT); }
  // Scrolls a plain tree as its own bar's thumb would.
  void ScrollPlainTo(HWND tree, int bar, int pos);

  TForm* form_ = nullptr;
  skindata::TsSkinManager* manager_ = nullptr;
  std::vector<Sent> sent_;
};

bool SamePixels(const base::Surface32& a, const base::Surface32& b);

}  // namespace scrolltest
