// Drawing reaches the screen once per pass of the loop, as whole frames: never an erased
// background without its content, and not one transfer per device context.
#include <map>

#include "tests/user/user_test_support.h"

namespace usertest {
namespace {

constexpr COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255), kGreen = RGB(0, 160, 0);

HBRUSH Brush(COLORREF colour) {
  static std::map<COLORREF, HBRUSH> brushes;  // classes outlive a test, so their brushes do too
  HBRUSH& b = brushes[colour];
  if (!b) b = CreateSolidBrush(colour);
  return b;
}

class Presenting : public UserTest {
 protected:
  const display::HeadlessWindow& Shown(HWND top) { return *display_.Window(user::BackendWindow(top)); }
  int Presents(HWND top) { return Shown(top).present_count; }
  std::int64_t PresentedPixels(HWND top) { return Shown(top).presented_pixels; }
  base::Bgra ShownPixel(HWND top, int x, int y) { return Shown(top).picture.At(x, y); }

  // A 400 x 300 form with 30 children (40 x 30, a 10 px gap) painted red by their class.
  HWND FormWithChildren(std::vector<HWND>* children) {
    HWND top = TopLevel({0, 0, 400, 300});
    const char* red = LoggingClass("PresentRedChild", 0, Brush(kRed));
    for (int i = 0; i < 30; ++i) {
      const int x = 10 + (i % 6) * 60, y = 10 + (i / 6) * 50;
      children->push_back(CreateWindowEx(0, red, "", WS_CHILD | WS_VISIBLE, x, y, 40, 30, top, nullptr, nullptr,
                                         nullptr));
    }
    user::PumpMessages();
    return top;
  }

  void Fill(HWND hwnd, RECT r, COLORREF colour) {
    HDC dc = GetDC(hwnd);
    FillRect(dc, &r, Brush(colour));
    ReleaseDC(hwnd, dc);
  }
};

TEST_F(Presenting, AFullRepaintOfAFormWithChildrenIsPresentedOnce) {
  std::vector<HWND> children;
  HWND top = FormWithChildren(&children);
  const int before = Presents(top);
  const std::int64_t pixels_before = PresentedPixels(top);
  RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  TheLog().Clear();
  user::PumpMessages();
  ASSERT_EQ(TheLog().Count(children.back(), WM_PAINT), 1);  // everything was painted again
  EXPECT_EQ(Presents(top) - before, 1);
  EXPECT_EQ(PresentedPixels(top) - pixels_before, 400 * 300);
  EXPECT_EQ(ShownPixel(top, 15, 15), Bgr(kRed));
  EXPECT_EQ(ShownPixel(top, 5, 5), Bgr(GetSysColor(COLOR_WINDOW)));
}

TEST_F(Presenting, NoFrameShowsTheParentsBackgroundWithoutTheChildren) {
  std::vector<HWND> children;
  HWND top = FormWithChildren(&children);
  ASSERT_EQ(ShownPixel(top, 15, 15), Bgr(kRed));
  // While the last child paints, the parent has erased its whole client area (it does not
  // clip its children): the screen must still show the previous, complete frame.
  std::vector<base::Bgra> seen;
  TheLog().handler = [&](HWND h, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (msg == WM_PAINT) seen.push_back(ShownPixel(top, 15, 15));
    (void)h;
    return std::nullopt;
  };
  RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  user::PumpMessages();
  ASSERT_EQ(seen.size(), 31u);
  for (const base::Bgra& p : seen) EXPECT_EQ(p, Bgr(kRed));
  EXPECT_EQ(ShownPixel(top, 15, 15), Bgr(kRed));
}

// Each way the loop runs out of work presents what was drawn meanwhile; a look for some
// messages only (a modal loop watching the mouse) may be mid-frame and presents nothing.
TEST_F(Presenting, DrawingIsPresentedWhenTheLoopRunsOutOfWork) {
  struct Case {
    const char* name;
    std::function<void(HWND)> idle;
    bool presents;
  };
  const std::vector<Case> cases = {
      {"PumpMessages", [](HWND) { user::PumpMessages(); }, true},
      {"PeekMessage finding nothing", [](HWND) { MSG m; PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); }, true},
      {"PeekMessage for mouse messages only",
       [](HWND) { MSG m; PeekMessage(&m, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_NOREMOVE); }, false},
      {"GetMessage waiting for a timer",
       [](HWND h) {
         SetTimer(h, 7, 100, nullptr);
         MSG m;
         ASSERT_TRUE(GetMessage(&m, nullptr, 0, 0));
         EXPECT_EQ(m.message, UINT(WM_TIMER));
         KillTimer(h, 7);
       },
       true},
      {"Sleep between frames drawn without the loop", [](HWND) { Sleep(10); }, true},
      {"WaitMessage",
       [](HWND h) {
         SetTimer(h, 7, 100, nullptr);
         WaitMessage();
         KillTimer(h, 7);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND top = TopLevel({0, 0, 200, 100});
    user::PumpMessages();
    const int before = Presents(top);
    Fill(top, {10, 10, 30, 30}, kBlue);
    Fill(top, {20, 20, 40, 40}, kGreen);
    EXPECT_EQ(Presents(top), before);  // a released DC alone shows nothing yet
    EXPECT_NE(ShownPixel(top, 12, 12), Bgr(kBlue));
    c.idle(top);
    EXPECT_EQ(Presents(top) - before, c.presents ? 1 : 0);
    EXPECT_EQ(ShownPixel(top, 12, 12) == Bgr(kBlue), c.presents);
    EXPECT_EQ(ShownPixel(top, 35, 35) == Bgr(kGreen), c.presents);
    DestroyWindow(top);
  }
}

TEST_F(Presenting, ScatteredDrawingIsPresentedAsItsPiecesAndDenseDrawingAsOneRectangle) {
  HWND top = TopLevel({0, 0, 400, 300});
  user::PumpMessages();
  int presents = Presents(top);
  std::int64_t pixels = PresentedPixels(top);
  Fill(top, {0, 0, 10, 10}, kBlue);
  Fill(top, {390, 290, 400, 300}, kBlue);
  user::PresentPending();
  EXPECT_EQ(Presents(top) - presents, 2);
  EXPECT_EQ(PresentedPixels(top) - pixels, 200);  // not the 400 x 300 between them
  presents = Presents(top);
  pixels = PresentedPixels(top);
  // Two overlapping strips filling most of their bounds go as those bounds, once.
  Fill(top, {0, 0, 100, 60}, kGreen);
  Fill(top, {0, 40, 100, 100}, kGreen);
  Fill(top, {0, 0, 90, 100}, kGreen);
  user::PresentPending();
  EXPECT_EQ(Presents(top) - presents, 1);
  EXPECT_EQ(PresentedPixels(top) - pixels, 100 * 100);
  EXPECT_EQ(ShownPixel(top, 95, 50), Bgr(kGreen));
}

TEST_F(Presenting, HiddenDestroyedAndResizedWindowsPresentNothingStale) {
  HWND top = TopLevel({0, 0, 200, 100});
  HWND gone = TopLevel({0, 0, 200, 100});
  user::PumpMessages();
  Fill(gone, {0, 0, 50, 50}, kBlue);
  const display::WindowId gone_backend = user::BackendWindow(gone);
  DestroyWindow(gone);
  // The drawing is pending; the window shrinks before it is presented.
  Fill(top, {0, 0, 200, 100}, kBlue);
  SetWindowPos(top, nullptr, 0, 0, 50, 40, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
  const std::int64_t pixels = PresentedPixels(top);
  user::PresentPending();
  EXPECT_EQ(display_.Window(gone_backend), nullptr);
  EXPECT_LE(PresentedPixels(top) - pixels, 50 * 40);
}

TEST_F(Presenting, WithoutBatchingEveryReleasedDCIsPresentedAtOnce) {
  struct Restore {
    ~Restore() { user::SetPresentBatching(true); }
  } restore;
  HWND top = TopLevel({0, 0, 200, 100});
  user::PumpMessages();
  user::SetPresentBatching(false);
  const int before = Presents(top);
  Fill(top, {10, 10, 30, 30}, kBlue);
  EXPECT_EQ(Presents(top) - before, 1);
  EXPECT_EQ(ShownPixel(top, 12, 12), Bgr(kBlue));
  Fill(top, {50, 10, 70, 30}, kBlue);
  EXPECT_EQ(Presents(top) - before, 2);
}

}  // namespace
}  // namespace usertest
