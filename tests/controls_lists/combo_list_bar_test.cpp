// An open drop-down list longer than its rows has a scroll bar of its own. The list holds the
// capture, so a press on that bar reaches it as a press outside its rows: it must scroll the
// list, as the bar's own non-client press, and leave the list open and tracking.
#include "tests/controls_lists/lists_test_support.h"

namespace liststest {
namespace {

struct ListSpy {
  static inline WNDPROC next = nullptr;
  static inline std::vector<LRESULT> nc_presses;  // hit codes of WM_NCLBUTTONDOWN
  static LRESULT Proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (msg == WM_NCLBUTTONDOWN) nc_presses.push_back(LRESULT(wparam));
    return CallWindowProc(next, hwnd, msg, wparam, lparam);
  }
};

class ComboListBar : public ListsTest {
 public:
  void SetUp() override {
    combo_ = Control(kComboBoxClass, CBS_DROPDOWNLIST | WS_TABSTOP, RECT{20, 20, 220, 44});
    for (int i = 0; i < 30; ++i) {
      const std::string text = "Тип " + std::to_string(i);
      SendMessage(combo_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    SendMessage(combo_, CB_SETMINVISIBLE, 8, 0);
    SendMessage(combo_, CB_SETCURSEL, 0, 0);
    SetFocus(combo_);
    Pump();
    ListSpy::nc_presses.clear();
    ListSpy::next = reinterpret_cast<WNDPROC>(
        SetWindowLongPtr(List(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ListSpy::Proc)));
    TheForm().heard.clear();
  }
  void TearDown() override {
    if (IsWindow(List())) SetWindowLongPtr(List(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ListSpy::next));
  }
  HWND List() const {
    COMBOBOXINFO info;
    GetComboBoxInfo(combo_, &info);
    return info.hwndList;
  }
  bool Dropped() const { return SendMessage(combo_, CB_GETDROPPEDSTATE, 0, 0) != 0; }
  int Top() const { return int(SendMessage(List(), LB_GETTOPINDEX, 0, 0)); }
  void Open() {
    Click(combo_, POINT{100, 12});
    ASSERT_TRUE(Dropped());
    ASSERT_TRUE(GetWindowLong(List(), GWL_STYLE) & WS_VSCROLL);
  }
  // A screen point on the list's bar: `from_bottom` pixels above its bottom edge.
  POINT OnBar(int from_bottom) const {
    RECT wr{};
    GetWindowRect(List(), &wr);
    return POINT{wr.right - 1 - GetSystemMetrics(SM_CXVSCROLL) / 2, wr.bottom - 1 - from_bottom};
  }
  std::vector<UINT> Commands() const { return TheForm().Codes(WM_COMMAND); }

  HWND combo_ = nullptr;
};

TEST_F(ComboListBar, PressesOnTheBarScrollTheListAndKeepItOpen) {
  const int arrow = GetSystemMetrics(SM_CYVSCROLL);
  struct Case {
    const char* part;
    int from_bottom;  // where on the bar, above its bottom edge
  };
  const Case cases[] = {
      {"down arrow", arrow / 2},
      {"page below the thumb", arrow + 4},
  };
  for (const Case& c : cases) {
    Open();
    const int top_before = Top();
    const POINT p = OnBar(c.from_bottom);
    display_.InjectButtonDown(p);
    Pump();
    EXPECT_TRUE(Dropped()) << c.part << ": the press closed the list";
    EXPECT_GT(Top(), top_before) << c.part;
    display_.InjectButtonUp(p);
    Pump();
    EXPECT_TRUE(Dropped()) << c.part << ": the release closed the list";
    EXPECT_EQ(GetCapture(), List()) << c.part << ": the list tracks the pointer again";
    EXPECT_EQ(ListSpy::nc_presses, (std::vector<LRESULT>{HTVSCROLL})) << c.part;
    EXPECT_EQ(Commands(), (std::vector<UINT>{CBN_DROPDOWN})) << c.part;
    Key(VK_ESCAPE);
    ListSpy::nc_presses.clear();
    TheForm().heard.clear();
  }
}

TEST_F(ComboListBar, AfterScrollingARowStillChoosesAndAPressOutsideStillCloses) {
  Open();
  const POINT down_arrow = OnBar(GetSystemMetrics(SM_CYVSCROLL) / 2);
  for (int i = 0; i < 3; ++i) {
    display_.InjectClick(down_arrow);
    Pump();
  }
  ASSERT_TRUE(Dropped());
  const int top = Top();
  ASSERT_EQ(top, 3);
  // The highlight follows the pointer over the rows again, and a click there chooses.
  const int h = int(SendMessage(List(), LB_GETITEMHEIGHT, 0, 0));
  const POINT row2{30, 2 * h + h / 2};
  display_.InjectPointerMove(ScreenPoint(List(), row2));
  Pump();
  EXPECT_EQ(SendMessage(List(), LB_GETCURSEL, 0, 0), top + 2);
  Click(List(), row2);
  EXPECT_FALSE(Dropped());
  EXPECT_EQ(SendMessage(combo_, CB_GETCURSEL, 0, 0), top + 2);
  // Opened again, a press away from the list and its bar still closes it without a choice.
  Open();
  Click(form_, POINT{380, 250});
  EXPECT_FALSE(Dropped());
  EXPECT_EQ(SendMessage(combo_, CB_GETCURSEL, 0, 0), top + 2);
}

TEST_F(ComboListBar, ASubclassThatTakesTheBarPressLeavesTheListOpen) {
  // A painter drawing its own bar answers the non-client press itself and tracks nothing
  // through the default procedure; the list must stay open and keep the capture.
  SetWindowLongPtr(List(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ListSpy::next));
  static WNDPROC below = nullptr;
  static int taken = 0;
  taken = 0;
  below = reinterpret_cast<WNDPROC>(SetWindowLongPtr(
      List(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(+[](HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) -> LRESULT {
        if (msg == WM_NCLBUTTONDOWN && wparam == HTVSCROLL) {
          ++taken;
          return 0;
        }
        return CallWindowProc(below, hwnd, msg, wparam, lparam);
      })));
  ListSpy::next = below;
  Open();
  display_.InjectClick(OnBar(3));
  Pump();
  EXPECT_EQ(taken, 1);
  EXPECT_TRUE(Dropped());
  EXPECT_EQ(GetCapture(), List());
  Key(VK_ESCAPE);
  EXPECT_FALSE(Dropped());
}

}  // namespace
}  // namespace liststest
