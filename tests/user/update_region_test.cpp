// Where invalidation lands: a parent's area handed to children at their own offsets, the
// frame reached by an explicit rectangle or region, and the clipping and validating choices
// of GetDCEx.
#include <functional>
#include "platform/gdi/region.h"
#include "tests/user/user_test_support.h"

namespace usertest {
namespace {

using UpdateRegions = UserTest;

gdi::Region UpdateOf(HWND hwnd) {
  HRGN rgn = CreateRectRgn(0, 0, 0, 0);
  GetUpdateRgn(hwnd, rgn, FALSE);
  gdi::Region out = *gdi::RegionOf(rgn);
  DeleteObject(rgn);
  return out;
}

TEST_F(UpdateRegions, AParentsAreaReachesEachChildAtItsOwnOffsets) {
  struct Case {
    const char* name;
    RECT child;     // in the parent's client area
    DWORD style;    // a caption makes the client's top offset differ from its left one
    RECT invalid;   // in the parent's client area
    RECT expected;  // in the parent's client area too; empty: nothing reaches the child
  };
  const Case cases[] = {
      {"left and top differ", {30, 10, 90, 50}, 0, {40, 20, 60, 30}, {40, 20, 60, 30}},
      {"top and left swapped", {10, 30, 50, 90}, 0, {20, 40, 30, 60}, {20, 40, 30, 60}},
      {"reaches past the child", {30, 10, 90, 50}, 0, {0, 0, 40, 15}, {30, 10, 40, 15}},
      {"beside the child", {30, 10, 90, 50}, 0, {0, 0, 29, 100}, {}},
      {"caption offsets", {30, 10, 130, 110}, WS_CAPTION, {40, 60, 60, 70}, {40, 60, 60, 70}},
      {"only the caption", {30, 10, 130, 110}, WS_CAPTION, {40, 12, 60, 20}, {}},
  };
  for (const Case& c : cases) {
    HWND top = TopLevel({0, 0, 200, 200});
    HWND child = Child(top, c.child, WS_CHILD | WS_VISIBLE | c.style);
    user::PumpMessages();
    POINT origin{0, 0};  // the child's client origin in the parent's client area
    MapWindowPoints(child, top, &origin, 1);
    if (c.style & WS_CAPTION) {
      ASSERT_NE(origin.x - c.child.left, origin.y - c.child.top);
    }
    InvalidateRect(top, &c.invalid, FALSE);
    gdi::Region expected = IsRectEmpty(&c.expected) ? gdi::Region() : gdi::Region(c.expected);
    expected.Offset(-origin.x, -origin.y);
    EXPECT_EQ(UpdateOf(child), expected) << c.name;
    DestroyWindow(top);
  }
}

// The desktop's area is the screen: a rectangle given for it reaches each top-level window
// where that window lies, in its own client coordinates.
TEST_F(UpdateRegions, TheDesktopsRectangleIsInScreenCoordinates) {
  HWND left = TopLevel({0, 0, 100, 100});
  HWND right = TopLevel({200, 50, 300, 150});
  HWND framed = TopLevel({400, 100, 600, 300}, WS_POPUP | WS_VISIBLE | WS_CAPTION);
  user::PumpMessages();
  POINT framed_client{0, 0};
  ClientToScreen(framed, &framed_client);
  ASSERT_NE(framed_client.y, 100);
  struct Case {
    const char* name;
    RECT screen;
  };
  const Case cases[] = {
      {"over the first only", {10, 10, 30, 30}},
      {"across the second's corner", {190, 40, 220, 70}},
      {"inside the framed one's client", {450, 200, 500, 250}},
      {"across all three", {50, 60, 550, 260}},
  };
  for (const Case& c : cases) {
    for (HWND w : {left, right, framed}) ValidateRect(w, nullptr);
    EXPECT_TRUE(RedrawWindow(nullptr, &c.screen, nullptr, RDW_INVALIDATE)) << c.name;
    for (HWND w : {left, right, framed}) {
      POINT origin{0, 0};
      ClientToScreen(w, &origin);
      RECT client;
      GetClientRect(w, &client);
      RECT expected{c.screen.left - origin.x, c.screen.top - origin.y, c.screen.right - origin.x,
                    c.screen.bottom - origin.y};
      IntersectRect(&expected, &expected, &client);
      const gdi::Region want = IsRectEmpty(&expected) ? gdi::Region() : gdi::Region(expected);
      EXPECT_EQ(UpdateOf(w), want) << c.name << " " << (w == left ? "left" : w == right ? "right" : "framed");
    }
  }
}

// With no window named, invalidating or validating by rectangle redraws every window: each
// frame and background is repainted before the call returns, the client paint follows.
TEST_F(UpdateRegions, NoWindowNamedRedrawsEveryWindowFrameAndBackgroundFirst) {
  struct Case {
    const char* name;
    std::function<BOOL()> call;
  };
  const Case cases[] = {
      {"ValidateRect", [] { return ValidateRect(nullptr, nullptr); }},
      {"InvalidateRect erasing", [] { return InvalidateRect(nullptr, nullptr, TRUE); }},
      {"InvalidateRect not erasing", [] { return InvalidateRect(nullptr, nullptr, FALSE); }},
  };
  for (const Case& c : cases) {
    HWND a = TopLevel({0, 0, 200, 150}, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND b = TopLevel({300, 0, 500, 150}, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND child = Child(b, {10, 10, 60, 60});
    user::PumpMessages();
    TheLog().Clear();
    EXPECT_TRUE(c.call()) << c.name;
    for (HWND w : {a, b}) {
      EXPECT_EQ(TheLog().MessagesOf(w, {WM_NCPAINT, WM_ERASEBKGND, WM_PAINT}),
                (std::vector<UINT>{WM_NCPAINT, WM_ERASEBKGND}))
          << c.name;
    }
    EXPECT_EQ(TheLog().MessagesOf(child, {WM_ERASEBKGND, WM_PAINT}), (std::vector<UINT>{WM_ERASEBKGND})) << c.name;
    TheLog().Clear();
    user::PumpMessages();
    for (HWND w : {a, b, child}) {
      EXPECT_EQ(TheLog().MessagesOf(w, {WM_NCPAINT, WM_ERASEBKGND, WM_PAINT}), (std::vector<UINT>{WM_PAINT}))
          << c.name;
    }
    DestroyWindow(a);
    DestroyWindow(b);
  }
}

// A captioned child window inside a plain parent; the caption is its frame.
class FrameRequests : public UserTest {
 protected:
  FrameRequests() {
    top_ = TopLevel({0, 0, 300, 300});
    w_ = Child(top_, {20, 20, 220, 220}, WS_CHILD | WS_VISIBLE | WS_CAPTION);
    user::PumpMessages();
    TheLog().Clear();
  }
  HWND top_, w_;
};

TEST_F(FrameRequests, AnExplicitRectangleOrRegionReachesTheFrameItCovers) {
  RECT client;
  GetClientRect(w_, &client);
  struct Case {
    const char* name;
    RECT area;  // client coordinates; the caption lies above the client's top
    UINT flags;
    bool ncpaint;
    RECT update;  // what the client area gets
  };
  const Case cases[] = {
      {"frame and client", {10, -10, 50, 20}, RDW_INVALIDATE | RDW_FRAME, true, {10, 0, 50, 20}},
      {"frame only", {10, -10, 50, -2}, RDW_INVALIDATE | RDW_FRAME, true, {}},
      {"client only", {10, 10, 50, 20}, RDW_INVALIDATE | RDW_FRAME, false, {10, 10, 50, 20}},
      {"no frame asked", {10, -10, 50, 20}, RDW_INVALIDATE, false, {10, 0, 50, 20}},
      {"beyond the window", {10, -100, 50, -60}, RDW_INVALIDATE | RDW_FRAME, false, {}},
  };
  for (const bool as_region : {false, true}) {
    for (const Case& c : cases) {
      const std::string name = std::string(c.name) + (as_region ? " (region)" : " (rectangle)");
      if (as_region) {
        HRGN rgn = CreateRectRgnIndirect(&c.area);
        RedrawWindow(w_, nullptr, rgn, c.flags);
        DeleteObject(rgn);
      } else {
        RedrawWindow(w_, &c.area, nullptr, c.flags);
      }
      const gdi::Region expected = IsRectEmpty(&c.update) ? gdi::Region() : gdi::Region(c.update);
      EXPECT_EQ(UpdateOf(w_), expected) << name;
      TheLog().Clear();
      user::PumpMessages();
      EXPECT_EQ(TheLog().Count(w_, WM_NCPAINT), c.ncpaint ? 1 : 0) << name;
      EXPECT_EQ(TheLog().Count(w_, WM_PAINT), (c.ncpaint || !expected.IsEmpty()) ? 1 : 0) << name;
    }
  }
}

constexpr RECT kSmall{5, 5, 10, 10};

// Validation is of the client area: a pending frame paint stays, whatever the area covers,
// until RDW_NOFRAME suppresses it (RDW_FRAME acts only with RDW_INVALIDATE).
TEST_F(FrameRequests, OnlyNoFrameValidationCancelsThePendingFramePaint) {
  const RECT caption{0, -20, 50, -2};
  const struct {
    const char* name;
    const RECT* area;
    UINT flags;
    bool ncpaint;
  } cases[] = {
      {"RDW_VALIDATE", nullptr, RDW_VALIDATE, true},
      {"RDW_VALIDATE over the caption", &caption, RDW_VALIDATE, true},
      {"RDW_VALIDATE | RDW_FRAME over the caption", &caption, RDW_VALIDATE | RDW_FRAME, true},
      {"RDW_VALIDATE | RDW_NOFRAME", nullptr, RDW_VALIDATE | RDW_NOFRAME, false},
      {"RDW_VALIDATE | RDW_NOFRAME of a client rectangle", &kSmall, RDW_VALIDATE | RDW_NOFRAME, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RedrawWindow(w_, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
    RedrawWindow(w_, c.area, nullptr, c.flags);
    ValidateRect(w_, nullptr);
    TheLog().Clear();
    user::PumpMessages();
    EXPECT_EQ(TheLog().Count(w_, WM_NCPAINT), c.ncpaint ? 1 : 0);
    EXPECT_EQ(TheLog().Count(w_, WM_PAINT), c.ncpaint ? 1 : 0);
  }
}

// A parent that clips its children, a child over a lower sibling that clips siblings, and a
// child of a class with CS_PARENTDC. Every window paints nothing of its own; fills through the
// DCs under test show where each DC may draw.
class DcChoices : public UserTest {
 protected:
  DcChoices() {
    top_ = TopLevel({0, 0, 200, 200}, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
    upper_ = Child(top_, {10, 10, 60, 60});
    lower_ = Child(top_, {40, 40, 100, 100}, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS);
    parent_dc_ = CreateWindowEx(0, LoggingClass("ParentDcWindow", CS_PARENTDC), "", WS_CHILD | WS_VISIBLE, 120, 120,
                                40, 40, top_, nullptr, nullptr, nullptr);
    user::PumpMessages();
  }

  // Paints the whole top-level window white through an unclipped window DC, then fills
  // `rect` (client coordinates of `hwnd`) black through the DC under test.
  void FillThrough(HWND hwnd, DWORD flags, RECT rect) {
    HDC all = GetDCEx(top_, nullptr, DCX_WINDOW);
    RECT everything{0, 0, 200, 200};
    FillRect(all, &everything, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ReleaseDC(top_, all);
    HDC dc = GetDCEx(hwnd, nullptr, flags);
    EXPECT_NE(dc, nullptr);
    FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    ReleaseDC(hwnd, dc);
  }
  // Read from the backing store as it is, painting nothing first.
  bool Black(int x, int y) {
    HDC dc = GetDCEx(top_, nullptr, DCX_WINDOW);
    const COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(top_, dc);
    return c == RGB(0, 0, 0);
  }

  HWND top_, upper_, lower_, parent_dc_;
};

TEST_F(DcChoices, StyleClippingOnlyWithUseStyleAndParentClipDrawsOverTheParent) {
  struct Probe {
    POINT at;  // top-level coordinates
    bool painted;
  };
  struct Case {
    const char* name;
    HWND window;
    DWORD flags;
    RECT fill;  // client coordinates of the window
    std::vector<Probe> probes;
  };
  const Case cases[] = {
      {"parent, no flags: over the children", top_, 0, {0, 0, 200, 200},
       {{{5, 5}, true}, {{20, 20}, true}, {{80, 80}, true}}},
      {"parent, style: clips its children", top_, DCX_USESTYLE, {0, 0, 200, 200},
       {{{5, 5}, true}, {{20, 20}, false}, {{80, 80}, false}}},
      {"parent, asked to clip children", top_, DCX_CLIPCHILDREN, {0, 0, 200, 200},
       {{{5, 5}, true}, {{20, 20}, false}, {{130, 130}, false}}},
      {"lower, no flags: over its upper sibling", lower_, 0, {0, 0, 60, 60},
       {{{50, 50}, true}, {{80, 80}, true}}},
      {"lower, style: clips its siblings", lower_, DCX_USESTYLE, {0, 0, 60, 60},
       {{{50, 50}, false}, {{80, 80}, true}}},
      {"upper, parent clip: beyond its own rectangle", upper_, DCX_PARENTCLIP, {-8, -8, 0, 0},
       {{{3, 3}, true}, {{11, 11}, false}}},
      {"upper, no parent clip: its own rectangle only", upper_, 0, {-8, -8, 2, 2},
       {{{3, 3}, false}, {{11, 11}, true}}},
      {"class parent DC with style", parent_dc_, DCX_USESTYLE, {-10, -10, 0, 0},
       {{{115, 115}, true}}},
      {"class parent DC without style", parent_dc_, 0, {-10, -10, 0, 0}, {{{115, 115}, false}}},
  };
  for (const Case& c : cases) {
    FillThrough(c.window, c.flags, c.fill);
    for (const Probe& p : c.probes)
      EXPECT_EQ(Black(p.at.x, p.at.y), p.painted) << c.name << " at " << p.at.x << "," << p.at.y;
  }
}

TEST_F(DcChoices, TheGetDcShorthandsUseTheWindowStyle) {
  FillThrough(top_, DCX_WINDOW, RECT{0, 0, 200, 200});  // all black
  RECT all{0, 0, 200, 200};
  HDC dc = GetDC(top_);
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  ReleaseDC(top_, dc);
  EXPECT_FALSE(Black(5, 5));
  EXPECT_TRUE(Black(20, 20)) << "the parent clips its children";

  dc = GetWindowDC(lower_);
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  ReleaseDC(lower_, dc);
  EXPECT_FALSE(Black(80, 80));
  EXPECT_TRUE(Black(50, 50)) << "the lower window clips its siblings";
}

TEST_F(DcChoices, IntersectingTheUpdateDrawsOnlyThereAndValidateTakesIt) {
  const RECT pending{150, 10, 190, 50};
  struct Case {
    const char* name;
    DWORD flags;
    bool inside_painted, outside_painted, still_pending;
  };
  const Case cases[] = {
      {"intersect", DCX_INTERSECTUPDATE, true, false, true},
      {"intersect and validate", DCX_INTERSECTUPDATE | DCX_VALIDATE, true, false, false},
      {"exclude", DCX_EXCLUDEUPDATE, false, true, true},
  };
  for (const Case& c : cases) {
    InvalidateRect(top_, &pending, FALSE);
    ASSERT_TRUE(GetUpdateRect(top_, nullptr, FALSE)) << c.name;
    FillThrough(top_, c.flags, RECT{0, 0, 200, 200});
    EXPECT_EQ(Black(170, 30), c.inside_painted) << c.name;
    EXPECT_EQ(Black(170, 70), c.outside_painted) << c.name;
    RECT update{};
    EXPECT_EQ(GetUpdateRect(top_, &update, FALSE) != FALSE, c.still_pending) << c.name;
    ValidateRect(top_, nullptr);
  }
}


// Validating a parent takes the children under the area along when it does not clip them, as
// invalidating it does (Validate* are RedrawWindow with RDW_VALIDATE); RDW_NOCHILDREN keeps
// them out, RDW_ALLCHILDREN takes them in whatever the parent's style.
TEST_F(UpdateRegions, ValidatingAParentTakesTheChildrenItDoesNotClip) {
  enum class How { kRect, kWholeRect, kRegion, kWholeRegion, kRedrawAllChildren, kRedrawNoChildren };
  struct Case {
    const char* name;
    bool clip_children;
    How how;
    RECT child_keeps;  // child client coordinates; the child was wholly invalid
  };
  const RECT all{0, 0, 100, 100}, right_part{50, 0, 100, 100}, none{};
  const Case cases[] = {
      {"ValidateRect of a rectangle", false, How::kRect, right_part},
      {"ValidateRect of the whole client", false, How::kWholeRect, none},
      {"ValidateRgn", false, How::kRegion, right_part},
      {"ValidateRgn of no region", false, How::kWholeRegion, none},
      {"RedrawWindow with RDW_NOCHILDREN", false, How::kRedrawNoChildren, all},
      {"RedrawWindow with RDW_ALLCHILDREN", false, How::kRedrawAllChildren, right_part},
      {"ValidateRect of a parent clipping its children", true, How::kWholeRect, all},
      {"ValidateRgn of a parent clipping its children", true, How::kRegion, all},
      {"RDW_ALLCHILDREN of a parent clipping its children", true, How::kRedrawAllChildren, right_part},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND top = TopLevel({0, 0, 200, 200}, WS_POPUP | WS_VISIBLE | (c.clip_children ? WS_CLIPCHILDREN : 0));
    HWND child = Child(top, {20, 20, 120, 120});
    user::PumpMessages();
    InvalidateRect(top, nullptr, TRUE);
    InvalidateRect(child, nullptr, TRUE);
    ASSERT_EQ(UpdateOf(child), gdi::Region(all));
    const RECT cover{0, 0, 70, 150};  // half of the child
    HRGN rgn = CreateRectRgnIndirect(&cover);
    switch (c.how) {
      case How::kRect: EXPECT_TRUE(ValidateRect(top, &cover)); break;
      case How::kWholeRect: EXPECT_TRUE(ValidateRect(top, nullptr)); break;
      case How::kRegion: EXPECT_TRUE(ValidateRgn(top, rgn)); break;
      case How::kWholeRegion: EXPECT_TRUE(ValidateRgn(top, nullptr)); break;
      case How::kRedrawNoChildren: RedrawWindow(top, &cover, nullptr, RDW_VALIDATE | RDW_NOCHILDREN); break;
      case How::kRedrawAllChildren: RedrawWindow(top, &cover, nullptr, RDW_VALIDATE | RDW_ALLCHILDREN); break;
    }
    DeleteObject(rgn);
    const bool whole = c.how == How::kWholeRect || c.how == How::kWholeRegion;
    EXPECT_EQ(UpdateOf(top), whole ? gdi::Region() : gdi::Region(RECT{0, 0, 200, 200}).Subtract(gdi::Region(cover)));
    EXPECT_EQ(UpdateOf(child), IsRectEmpty(&c.child_keeps) ? gdi::Region() : gdi::Region(c.child_keeps));

    // What is still pending paints, the child on its own when the parent has nothing left.
    TheLog().Clear();
    user::PumpMessages();
    EXPECT_EQ(TheLog().Count(top, WM_PAINT), whole ? 0 : 1);
    EXPECT_EQ(TheLog().Count(child, WM_PAINT), IsRectEmpty(&c.child_keeps) ? 0 : 1);
    DestroyWindow(top);
  }
}

}  // namespace
}  // namespace usertest
