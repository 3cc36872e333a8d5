// The painting protocol: erase, frame, children, redraw switch, synchronous updates,
// printing into a given DC, window DCs and their clipping.
#include "tests/user/user_test_support.h"

namespace usertest {
namespace {

constexpr COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255), kGreen = RGB(0, 160, 0);

void Fill(HDC dc, RECT r, COLORREF c) {
  HBRUSH b = CreateSolidBrush(c);
  FillRect(dc, &r, b);
  DeleteObject(b);
}

class Painting : public UserTest {
 protected:
  // Windows paint their whole client area in their colour on WM_PAINT and WM_PRINTCLIENT,
  // and also when handed a DC in WM_PAINT's wParam.
  void SetUp() override {
    TheLog().handler = [this](HWND h, UINT m, WPARAM w, LPARAM) -> std::optional<LRESULT> {
      auto it = colours_.find(h);
      if (it == colours_.end()) return std::nullopt;
      RECT c;
      GetClientRect(h, &c);
      if (m == WM_PAINT && w) {
        Fill(reinterpret_cast<HDC>(w), c, it->second);
        return 0;
      }
      if (m == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        Fill(dc, c, it->second);
        EndPaint(h, &ps);
        return 0;
      }
      if (m == WM_PRINTCLIENT) {
        Fill(reinterpret_cast<HDC>(w), c, it->second);
        return 0;
      }
      return std::nullopt;
    };
  }
  std::map<HWND, COLORREF> colours_;
};

TEST_F(Painting, BeginPaintErasesSynchronouslyWithTheClassBrushAndDrawsTheFrameFirst) {
  HWND w = TopLevel({10, 10, 110, 110}, WS_POPUP | WS_BORDER | WS_VISIBLE);
  user::PumpMessages();
  // The class brush (COLOR_WINDOW) was filled by the default erase, the frame drawn before it.
  EXPECT_EQ(ScreenPixel(60, 60), Bgr(GetSysColor(COLOR_WINDOW)));
  EXPECT_EQ(ScreenPixel(10, 10), Bgr(GetSysColor(COLOR_WINDOWFRAME)));
  const auto paint_order = TheLog().MessagesOf(w, {WM_PAINT, WM_NCPAINT, WM_ERASEBKGND});
  EXPECT_EQ(paint_order, (std::vector<UINT>{WM_PAINT, WM_NCPAINT, WM_ERASEBKGND}));
  EXPECT_EQ(TheLog().Of(WM_NCPAINT)[0].wparam, 1u);
  EXPECT_EQ(TheLog().Of(WM_ERASEBKGND)[0].lparam, 0);  // platform erases carry lParam 0

  TheLog().Clear();
  InvalidateRect(w, nullptr, FALSE);  // no erase asked: none sent, no frame either
  user::PumpMessages();
  EXPECT_EQ(TheLog().MessagesOf(w, {WM_PAINT, WM_NCPAINT, WM_ERASEBKGND}), (std::vector<UINT>{WM_PAINT}));

  TheLog().Clear();
  RECT part{0, 0, 10, 10};
  InvalidateRect(w, &part, TRUE);
  RECT update{};
  EXPECT_TRUE(GetUpdateRect(w, &update, FALSE));
  EXPECT_EQ(update, part);
  ValidateRect(w, nullptr);
  EXPECT_FALSE(GetUpdateRect(w, &update, FALSE));
  user::PumpMessages();
  EXPECT_EQ(TheLog().Count(w, WM_PAINT), 0);
}

TEST_F(Painting, ChildrenPaintAfterTheirParentAndClipChildrenKeepsThemOut) {
  HWND parent = TopLevel({0, 0, 100, 100});
  HWND child = Child(parent, {20, 20, 60, 60});
  colours_[parent] = kRed;
  colours_[child] = kBlue;
  user::PumpMessages();
  EXPECT_EQ(ScreenPixel(10, 10), Bgr(kRed));
  EXPECT_EQ(ScreenPixel(30, 30), Bgr(kBlue));
  std::vector<HWND> painted;
  for (const Logged& e : TheLog().Of(WM_PAINT)) painted.push_back(e.hwnd);
  EXPECT_EQ(painted, (std::vector<HWND>{parent, child}));

  // Without WS_CLIPCHILDREN invalidating the parent invalidates the child too; with it, not.
  TheLog().Clear();
  InvalidateRect(parent, nullptr, TRUE);
  user::PumpMessages();
  EXPECT_EQ(TheLog().Count(child, WM_PAINT), 1);
  SetWindowLong(parent, GWL_STYLE, GetWindowLong(parent, GWL_STYLE) | LONG(WS_CLIPCHILDREN));
  TheLog().Clear();
  colours_[child] = kGreen;
  InvalidateRect(parent, nullptr, TRUE);
  user::PumpMessages();
  EXPECT_EQ(TheLog().Count(child, WM_PAINT), 0);
  EXPECT_EQ(ScreenPixel(30, 30), Bgr(kBlue));  // the parent's paint stayed out of the child

  // Moving the child repaints the parent where it was; the child's pixels go with it, as
  // Win32 copies them, unless SWP_NOCOPYBITS asks for a repaint.
  TheLog().Clear();
  SetWindowPos(child, nullptr, 60, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  user::PumpMessages();
  EXPECT_EQ(ScreenPixel(30, 30), Bgr(kRed));
  EXPECT_EQ(ScreenPixel(70, 70), Bgr(kBlue));
  EXPECT_EQ(TheLog().Count(child, WM_PAINT), 0);
  SetWindowPos(child, nullptr, 50, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOCOPYBITS);
  user::PumpMessages();
  EXPECT_EQ(ScreenPixel(55, 55), Bgr(kGreen));
  EXPECT_EQ(ScreenPixel(95, 95), Bgr(kRed));
  EXPECT_EQ(TheLog().Count(child, WM_PAINT), 1);
}

TEST_F(Painting, SetRedrawFalseSuppressesPaintingAndTrueDoesNotRepaintByItself) {
  HWND w = TopLevel({0, 0, 50, 50});
  colours_[w] = kRed;
  user::PumpMessages();
  SendMessage(w, WM_SETREDRAW, FALSE, 0);
  TheLog().Clear();
  colours_[w] = kBlue;
  InvalidateRect(w, nullptr, TRUE);
  UpdateWindow(w);
  user::PumpMessages();
  EXPECT_EQ(TheLog().Count(w, WM_PAINT), 0);
  HDC dc = GetDC(w);  // drawing through a DC is suppressed as well
  Fill(dc, RECT{0, 0, 50, 50}, kGreen);
  ReleaseDC(w, dc);
  SendMessage(w, WM_SETREDRAW, TRUE, 0);
  user::PumpMessages();
  EXPECT_EQ(TheLog().Count(w, WM_PAINT), 0);
  EXPECT_EQ(ScreenPixel(25, 25), Bgr(kRed));
  RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  user::PumpMessages();
  EXPECT_EQ(ScreenPixel(25, 25), Bgr(kBlue));
}

TEST_F(Painting, UpdateNowPaintsFrameBackgroundAndChildrenBeforeReturning) {
  HWND w = TopLevel({0, 0, 100, 100}, WS_POPUP | WS_VISIBLE, WS_EX_CLIENTEDGE);
  HWND child = Child(w, {10, 10, 40, 40}, WS_CHILD | WS_VISIBLE | WS_BORDER);
  user::PumpMessages();
  colours_[w] = kRed;
  colours_[child] = kBlue;
  TheLog().Clear();
  RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  std::vector<std::pair<HWND, UINT>> seen;
  for (const Logged& e : TheLog().entries)
    if (e.msg == WM_NCPAINT || e.msg == WM_ERASEBKGND || e.msg == WM_PAINT) seen.emplace_back(e.hwnd, e.msg);
  EXPECT_EQ(seen, (std::vector<std::pair<HWND, UINT>>{{w, WM_PAINT},
                                                       {w, WM_NCPAINT},
                                                       {w, WM_ERASEBKGND},
                                                       {child, WM_PAINT},
                                                       {child, WM_NCPAINT},
                                                       {child, WM_ERASEBKGND}}));
  EXPECT_EQ(ScreenPixel(50, 50), Bgr(kRed));
  EXPECT_EQ(ScreenPixel(20, 20), Bgr(kBlue));
  EXPECT_FALSE(GetUpdateRect(w, nullptr, FALSE));
  // A frame-only change repaints only the frame.
  TheLog().Clear();
  SetWindowPos(w, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  UpdateWindow(w);
  EXPECT_EQ(TheLog().MessagesOf(w, {WM_NCCALCSIZE, WM_NCPAINT, WM_ERASEBKGND}),
            (std::vector<UINT>{WM_NCCALCSIZE, WM_NCPAINT}));
}

TEST_F(Painting, PrintRendersFrameBackgroundClientAndChildrenIntoAGivenDc) {
  HWND w = TopLevel({300, 300, 400, 400}, WS_POPUP | WS_BORDER);  // never shown
  HWND child = Child(w, {10, 10, 30, 30});
  colours_[child] = kBlue;
  HDC mem = CreateCompatibleDC(nullptr);
  HBITMAP bmp = gdi::CreateBitmap32(100, 100);
  HGDIOBJ old = SelectObject(mem, bmp);
  SendMessage(w, WM_PRINT, reinterpret_cast<WPARAM>(mem), PRF_NONCLIENT | PRF_ERASEBKGND | PRF_CLIENT | PRF_CHILDREN);
  const base::Surface32* px = gdi::SurfaceOf(bmp);
  ASSERT_TRUE(px);
  EXPECT_EQ(px->At(0, 0), Bgr(GetSysColor(COLOR_WINDOWFRAME)));  // the frame
  EXPECT_EQ(px->At(80, 80), Bgr(GetSysColor(COLOR_WINDOW)));     // erased with the class brush
  EXPECT_EQ(px->At(1 + 15, 1 + 15), Bgr(kBlue));                  // the child, at its place in the client
  EXPECT_EQ(px->At(1 + 35, 1 + 15), Bgr(GetSysColor(COLOR_WINDOW)));
  // PRF_CHECKVISIBLE leaves an invisible window out.
  Fill(mem, RECT{0, 0, 100, 100}, kGreen);
  SendMessage(w, WM_PRINT, reinterpret_cast<WPARAM>(mem), PRF_CHECKVISIBLE | PRF_CLIENT | PRF_ERASEBKGND);
  EXPECT_EQ(px->At(50, 50), Bgr(kGreen));
  // WM_PAINT with a DC paints into it and leaves the update region alone.
  ShowWindow(w, SW_SHOWNA);
  SendMessage(child, WM_PAINT, reinterpret_cast<WPARAM>(mem), 0);
  EXPECT_EQ(px->At(5, 5), Bgr(kBlue));
  EXPECT_TRUE(GetUpdateRect(child, nullptr, FALSE));
  SelectObject(mem, old);
  DeleteObject(bmp);
  DeleteDC(mem);
}

TEST_F(Painting, WindowDcsHaveTheirOriginsAndAreClippedToTheVisibleArea) {
  HWND top = TopLevel({100, 100, 200, 200}, WS_POPUP | WS_BORDER | WS_VISIBLE);
  HWND child = Child(top, {50, 50, 150, 150}, WS_CHILD | WS_VISIBLE | WS_BORDER);  // sticks out of the parent
  user::PumpMessages();
  HDC dc = GetDC(child);
  Fill(dc, RECT{-1000, -1000, 1000, 1000}, kRed);
  ReleaseDC(child, dc);
  // Client of the child starts at parent client (1,1) + (50,50) + child border 1.
  EXPECT_EQ(ScreenPixel(100 + 1 + 50 + 1, 100 + 1 + 50 + 1), Bgr(kRed));
  EXPECT_NE(ScreenPixel(100 + 1 + 50, 100 + 1 + 50), Bgr(kRed));  // the child's border is not client
  EXPECT_NE(ScreenPixel(199, 199), Bgr(kRed));                    // the parent's frame clips it
  HDC wdc = GetWindowDC(child);
  Fill(wdc, RECT{0, 0, 1, 1}, kBlue);
  ReleaseDC(child, wdc);
  EXPECT_EQ(ScreenPixel(151, 151), Bgr(kBlue));
  EXPECT_EQ(ReleaseDC(child, wdc), 0);  // released once only

  // A sibling with WS_CLIPSIBLINGS does not paint over the one above it.
  HWND upper = Child(top, {0, 0, 30, 30});
  HWND lower = Child(top, {10, 10, 40, 40}, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS);
  user::PumpMessages();
  HDC ldc = GetDC(lower);
  Fill(ldc, RECT{0, 0, 30, 30}, kGreen);
  ReleaseDC(lower, ldc);
  EXPECT_NE(ScreenPixel(101 + 15, 101 + 15), Bgr(kGreen));
  EXPECT_EQ(ScreenPixel(101 + 35, 101 + 35), Bgr(kGreen));
  (void)upper;
}

}  // namespace
}  // namespace usertest

namespace usertest {
namespace {

TEST_F(Painting, InvalidatingDuringPaintAsksForAnotherPaintButNeglectingToValidateDoesNot) {
  HWND w = TopLevel({0, 0, 50, 50});
  user::PumpMessages();
  int frames = 0;
  TheLog().handler = [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m != WM_PAINT) return std::nullopt;
    PAINTSTRUCT ps;
    BeginPaint(h, &ps);
    EndPaint(h, &ps);
    if (++frames < 3) InvalidateRect(h, nullptr, FALSE);  // an animation asking for the next frame
    return 0;
  };
  InvalidateRect(w, nullptr, FALSE);
  user::PumpMessages();
  EXPECT_EQ(frames, 3);
  TheLog().handler = [](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m == WM_PAINT) return 0;  // never validates
    return std::nullopt;
  };
  TheLog().Clear();
  InvalidateRect(w, nullptr, FALSE);
  user::PumpMessages();
  EXPECT_EQ(TheLog().Count(w, WM_PAINT), 1);
}

}  // namespace
}  // namespace usertest
