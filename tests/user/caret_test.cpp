// The caret shows on the screen only: the backing store a program reads back through its
// window DCs never holds it, so a cached picture blitted back leaves no caret ghost, and the
// caret keeps showing over whatever is drawn under it.
#include "tests/user/user_test_support.h"

namespace usertest {
namespace {

constexpr base::Bgra kBlack{0, 0, 0, 255};

class CaretOnScreen : public UserTest {
 protected:
  CaretOnScreen() {
    w_ = TopLevel({0, 0, 100, 100});
    user::PumpMessages();
    white_ = Bgr(GetSysColor(COLOR_WINDOW));
  }
  // What the window's own DC reads at a client point.
  COLORREF Stored(HWND hwnd, int x, int y) {
    HDC dc = GetDC(hwnd);
    const COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(hwnd, dc);
    return c;
  }
  base::Bgra Shown(int x, int y) {
    user::PumpMessages();
    return ScreenPixel(x, y);
  }
  void Blink() {
    display_.AdvanceClock(GetCaretBlinkTime());
    user::PumpMessages();
  }
  HWND w_;
  base::Bgra white_;
};

TEST_F(CaretOnScreen, TheBackingStoreNeverHoldsTheCaret) {
  ASSERT_TRUE(CreateCaret(w_, nullptr, 2, 16));
  SetCaretPos(10, 10);
  ShowCaret(w_);
  EXPECT_EQ(Shown(10, 10), kBlack);
  EXPECT_EQ(Shown(11, 25), kBlack);
  EXPECT_EQ(Shown(12, 10), white_);
  EXPECT_EQ(Stored(w_, 10, 10), GetSysColor(COLOR_WINDOW));
  HDC window_dc = GetWindowDC(w_);
  EXPECT_EQ(GetPixel(window_dc, 11, 25), GetSysColor(COLOR_WINDOW));
  ReleaseDC(w_, window_dc);
  base::Surface32 picture;
  ASSERT_TRUE(user::CaptureWindow(w_, &picture));
  EXPECT_EQ(picture.At(10, 10), white_);
  DestroyCaret();
}

TEST_F(CaretOnScreen, ACachedPictureBlittedBackLeavesNoGhost) {
  ASSERT_TRUE(CreateCaret(w_, nullptr, 2, 16));
  SetCaretPos(10, 10);
  ShowCaret(w_);
  ASSERT_EQ(Shown(10, 10), kBlack);
  // The engine's way to paint: copy the window into a cache, later copy the cache back.
  HDC dc = GetDC(w_);
  HDC cache = CreateCompatibleDC(dc);
  HBITMAP bits = CreateCompatibleBitmap(dc, 100, 100);
  HGDIOBJ old = SelectObject(cache, bits);
  BitBlt(cache, 0, 0, 100, 100, dc, 0, 0, SRCCOPY);
  ReleaseDC(w_, dc);

  // Each step blinks once, then blits the cache back so many times.
  struct Step {
    const char* name;
    int blits;
    base::Bgra expected;
  };
  const Step steps[] = {
      {"blinked off, cache back", 1, white_},
      {"blinked on, cache back", 1, kBlack},
      {"blinked off again, cache back twice", 2, white_},
      {"on, cache back twice", 2, kBlack},
  };
  for (const Step& s : steps) {
    Blink();
    HDC target = GetDC(w_);
    for (int i = 0; i < s.blits; ++i) BitBlt(target, 0, 0, 100, 100, cache, 0, 0, SRCCOPY);
    ReleaseDC(w_, target);
    EXPECT_EQ(Shown(10, 10), s.expected) << s.name;
    EXPECT_EQ(Shown(11, 25), s.expected) << s.name;
    EXPECT_EQ(Stored(w_, 10, 10), GetSysColor(COLOR_WINDOW)) << s.name;
  }
  SelectObject(cache, old);
  DeleteObject(bits);
  DeleteDC(cache);
  DestroyCaret();
  EXPECT_EQ(Shown(10, 10), white_);
}

TEST_F(CaretOnScreen, DrawingUnderTheCaretKeepsItShowingOverTheNewPixels) {
  ASSERT_TRUE(CreateCaret(w_, nullptr, 2, 16));
  SetCaretPos(10, 10);
  ShowCaret(w_);
  struct Case {
    const char* name;
    COLORREF fill;
    base::Bgra shown;  // the caret inverts what lies under it
  };
  const Case cases[] = {
      {"black under it", RGB(0, 0, 0), base::Bgra{255, 255, 255, 255}},
      {"blue under it", RGB(0, 0, 255), base::Bgra{0, 255, 255, 255}},
      {"white again", RGB(255, 255, 255), kBlack},
  };
  for (const Case& c : cases) {
    HDC dc = GetWindowDC(w_);
    HBRUSH b = CreateSolidBrush(c.fill);
    RECT all{0, 0, 100, 100};
    FillRect(dc, &all, b);
    DeleteObject(b);
    ReleaseDC(w_, dc);
    EXPECT_EQ(Shown(10, 10), c.shown) << c.name;
    EXPECT_EQ(Shown(30, 30), Bgr(c.fill)) << c.name;
    EXPECT_EQ(Stored(w_, 10, 10), c.fill) << c.name;
  }
  // Moved, hidden, shown again, destroyed: the screen follows, the store stays.
  SetCaretPos(40, 40);
  EXPECT_EQ(Shown(10, 10), white_);
  EXPECT_EQ(Shown(40, 40), kBlack);
  HideCaret(w_);
  EXPECT_EQ(Shown(40, 40), white_);
  ShowCaret(w_);
  EXPECT_EQ(Shown(40, 40), kBlack);
  DestroyCaret();
  EXPECT_EQ(Shown(40, 40), white_);
  EXPECT_EQ(Stored(w_, 40, 40), RGB(255, 255, 255));
}

TEST_F(CaretOnScreen, ACaretInAChildShowsOnlyWhereTheChildShows) {
  HWND child = Child(w_, {20, 20, 60, 60});
  HWND above = CreateWindowEx(0, LoggingClass(), "", WS_CHILD | WS_VISIBLE, 0, 0, 30, 30, w_, nullptr, nullptr,
                              nullptr);
  SetWindowPos(above, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  SetWindowLong(child, GWL_STYLE, GetWindowLong(child, GWL_STYLE) | WS_CLIPSIBLINGS);
  user::PumpMessages();
  ASSERT_TRUE(CreateCaret(child, nullptr, 4, 20));
  SetCaretPos(5, 0);  // parent coordinates 25..29 across, 20..39 down; the sibling covers up to 29, 29
  ShowCaret(child);
  EXPECT_EQ(Shown(26, 25), white_) << "under the sibling above";
  EXPECT_EQ(Shown(26, 35), kBlack);
  EXPECT_EQ(Shown(30, 35), white_) << "right of the caret";
  DestroyCaret();
}

}  // namespace
}  // namespace usertest
