// ScrollWindowEx moves pixels and reports only what it exposed; WindowFromPoint and pointer
// routing share one hit-test walk that honours HTTRANSPARENT.
#include "tests/user/user_test_support.h"

namespace usertest {
namespace {

using ScrollWindowing = UserTest;
using PointWalk = UserTest;

// Row y of the window's client area painted in a colour of its own.
COLORREF RowColour(int y) { return RGB(y * 2, 255 - y * 2, (y * 7) & 0xFF); }
COLORREF ColumnColour(int x) { return RGB((x * 5) & 0xFF, x * 2, 200); }

void PaintStripes(HWND hwnd, bool rows) {
  HDC dc = GetDC(hwnd);
  for (int i = 0; i < 100; ++i) {
    HBRUSH b = CreateSolidBrush(rows ? RowColour(i) : ColumnColour(i));
    RECT r = rows ? RECT{0, i, 100, i + 1} : RECT{i, 0, i + 1, 100};
    FillRect(dc, &r, b);
    DeleteObject(b);
  }
  ReleaseDC(hwnd, dc);
}

gdi::Region UpdateRegionOf(HWND hwnd) {
  HRGN rgn = CreateRectRgn(0, 0, 0, 0);
  GetUpdateRgn(hwnd, rgn, FALSE);
  gdi::Region out = *gdi::RegionOf(rgn);
  DeleteObject(rgn);
  return out;
}

TEST_F(ScrollWindowing, OnlyTheExposedStripBecomesTheUpdateAndThePixelsMove) {
  struct Case {
    int dx, dy;
    std::vector<RECT> exposed;
    int complexity;
  };
  const Case cases[] = {
      {0, -10, {{0, 90, 100, 100}}, SIMPLEREGION},
      {0, 10, {{0, 0, 100, 10}}, SIMPLEREGION},
      {-7, 0, {{93, 0, 100, 100}}, SIMPLEREGION},
      {5, 0, {{0, 0, 5, 100}}, SIMPLEREGION},
      {3, 4, {{0, 0, 100, 4}, {0, 4, 3, 100}}, COMPLEXREGION},
      {0, 0, {}, NULLREGION},
      {0, 150, {{0, 0, 100, 100}}, SIMPLEREGION},
  };
  for (const Case& c : cases) {
    HWND w = TopLevel({0, 0, 100, 100});
    user::PumpMessages();
    PaintStripes(w, c.dy != 0);
    HRGN rgn = CreateRectRgn(0, 0, 0, 0);
    RECT rc{};
    EXPECT_EQ(ScrollWindowEx(w, c.dx, c.dy, nullptr, nullptr, rgn, &rc, SW_INVALIDATE | SW_ERASE), c.complexity);
    const gdi::Region expected = gdi::Region::FromRects(c.exposed);
    EXPECT_EQ(*gdi::RegionOf(rgn), expected) << c.dx << "," << c.dy;
    EXPECT_EQ(rc, expected.Bounds());
    EXPECT_EQ(UpdateRegionOf(w), expected);
    DeleteObject(rgn);
    // What stayed valid shows the content moved, on the screen, before any repaint.
    if (c.dy == -10) {
      EXPECT_EQ(ScreenPixel(50, 0), Bgr(RowColour(10)));
    } else if (c.dy == 10) {
      EXPECT_EQ(ScreenPixel(50, 99), Bgr(RowColour(89)));
    } else if (c.dx == -7) {
      EXPECT_EQ(ScreenPixel(0, 50), Bgr(ColumnColour(7)));
    } else if (c.dx == 5) {
      EXPECT_EQ(ScreenPixel(99, 50), Bgr(ColumnColour(94)));
    }
    DestroyWindow(w);
  }
}

TEST_F(ScrollWindowing, AScrollRectangleKeepsEverythingOutsideItAndAPendingUpdateTravels) {
  HWND w = TopLevel({0, 0, 100, 100});
  user::PumpMessages();
  PaintStripes(w, true);
  const RECT part{10, 10, 60, 60};
  RECT pending{20, 30, 40, 35};
  InvalidateRect(w, &pending, FALSE);
  RECT rc{};
  EXPECT_EQ(ScrollWindowEx(w, 0, -10, &part, &part, nullptr, &rc, SW_INVALIDATE), SIMPLEREGION);
  EXPECT_EQ(rc, (RECT{10, 50, 60, 60}));
  // The pending part moved with the content and stays pending.
  EXPECT_EQ(UpdateRegionOf(w), gdi::Region::FromRects(std::vector<RECT>{{20, 20, 40, 25}, {10, 50, 60, 60}}));
  EXPECT_EQ(ScreenPixel(30, 10), Bgr(RowColour(20)));   // moved inside
  EXPECT_EQ(ScreenPixel(5, 10), Bgr(RowColour(10)));    // left of the rectangle: untouched
  EXPECT_EQ(ScreenPixel(30, 5), Bgr(RowColour(5)));     // above it: untouched, not overwritten
  EXPECT_EQ(ScreenPixel(30, 49), Bgr(RowColour(59)));   // the last moved row
}

TEST_F(ScrollWindowing, ChildrenIntersectingTheRectangleMoveAndTheCaretFollows) {
  HWND w = TopLevel({0, 0, 100, 100});
  HWND overlapping = Child(w, {-5, 30, 20, 45});  // top-left outside, body inside
  HWND inside = Child(w, {30, 20, 40, 30});
  HWND outside = Child(w, {10, 60, 30, 80});
  user::PumpMessages();
  ASSERT_TRUE(CreateCaret(w, nullptr, 2, 8));
  SetCaretPos(50, 40);
  ShowCaret(w);
  const RECT part{0, 0, 100, 50};
  ScrollWindowEx(w, 0, -10, &part, nullptr, nullptr, nullptr, SW_INVALIDATE | SW_SCROLLCHILDREN);
  auto top_of = [](HWND h) {
    RECT r;
    GetWindowRect(h, &r);
    return r.top;
  };
  EXPECT_EQ(top_of(overlapping), 20);
  EXPECT_EQ(top_of(inside), 10);
  EXPECT_EQ(top_of(outside), 60);
  POINT caret{};
  GetCaretPos(&caret);
  EXPECT_EQ(caret, (POINT{50, 30}));
  // A caret outside the scrolled rectangle stays.
  SetCaretPos(50, 70);
  ScrollWindowEx(w, 0, -10, &part, nullptr, nullptr, nullptr, SW_INVALIDATE);
  GetCaretPos(&caret);
  EXPECT_EQ(caret, (POINT{50, 70}));
  DestroyCaret();
}

// A parent with two overlapping children; the upper one lets the pointer through.
class TransparentChild : public PointWalk {
 protected:
  TransparentChild() {
    parent_ = TopLevel({100, 100, 300, 300});
    // A later child goes below the earlier ones.
    upper_ = Child(parent_, {50, 50, 150, 150});
    lower_ = Child(parent_, {10, 10, 110, 110});
    TheLog().handler = [this](HWND hwnd, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
      if (msg == WM_NCHITTEST && hwnd == upper_) return HTTRANSPARENT;
      return std::nullopt;
    };
    user::PumpMessages();
    TheLog().Clear();
  }
  HWND parent_, lower_, upper_;
};

TEST_F(TransparentChild, WindowFromPointAsksEachCandidateAndPassesTransparentOnes) {
  EXPECT_EQ(WindowFromPoint(POINT{100 + 60, 100 + 60}), lower_);
  EXPECT_EQ(TheLog().MessagesOf(upper_, {WM_NCHITTEST}).size(), 1u);
  EXPECT_EQ(TheLog().MessagesOf(lower_, {WM_NCHITTEST}).size(), 1u);
  EXPECT_EQ(WindowFromPoint(POINT{100 + 140, 100 + 140}), parent_);  // only the transparent one is there
  EXPECT_EQ(WindowFromPoint(POINT{100 + 20, 100 + 20}), lower_);
  EXPECT_EQ(WindowFromPoint(POINT{10, 10}), nullptr);
  EnableWindow(lower_, FALSE);
  EXPECT_EQ(WindowFromPoint(POINT{100 + 20, 100 + 20}), parent_);
  ShowWindow(lower_, SW_HIDE);
  EnableWindow(lower_, TRUE);
  EXPECT_EQ(WindowFromPoint(POINT{100 + 20, 100 + 20}), parent_);
}

TEST_F(TransparentChild, PointerRoutingAgreesWithWindowFromPoint) {
  const POINT points[] = {{160, 160}, {240, 240}, {120, 120}, {290, 290}};
  for (POINT p : points) {
    const HWND expected = WindowFromPoint(p);
    TheLog().Clear();
    display_.InjectClick(p);
    user::PumpMessages();
    const std::vector<Logged> downs = TheLog().Of(WM_LBUTTONDOWN);
    ASSERT_EQ(downs.size(), 1u) << p.x;
    EXPECT_EQ(downs[0].hwnd, expected) << p.x;
  }
}

}  // namespace
}  // namespace usertest
