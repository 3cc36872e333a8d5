// Window regions cut the picture and the hit area; layered windows compose with their
// per-pixel and constant alpha on the screen.
#include "tests/user/user_test_support.h"

namespace usertest {
namespace {

constexpr COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255);

// Solid makes one class per colour, named from the COLORREF's numeric value, so every window of
// one colour shares a class and its cached brush. For example, kRed = RGB(255, 0, 0) = 255 gives
// "Solid255", and kBlue = RGB(0, 0, 255) = 16711680 gives "Solid16711680".
class Shapes : public UserTest {
 protected:
  // Window classes outlive a test, so their brushes do too.
  HWND Solid(RECT r, COLORREF colour, DWORD ex_style = 0) {
    static std::map<COLORREF, HBRUSH> brushes;
    HBRUSH& brush = brushes[colour];
    if (!brush) brush = CreateSolidBrush(colour);
    const std::string name = "Solid" + std::to_string(colour);
    HWND w = CreateWindowEx(ex_style, LoggingClass(name.c_str(), 0, brush), "", WS_POPUP | WS_VISIBLE, r.left, r.top,
                            r.Width(), r.Height(), nullptr, nullptr, nullptr, nullptr);
    // The new window has painted before the caller samples the screen.
    user::PumpMessages();
    return w;
  }
};

TEST_F(Shapes, WindowRegionCutsBothThePictureAndTheHitArea) {
  HWND below = Solid({0, 0, 200, 200}, kBlue);
  // Created second at the same rectangle, shaped lies above below, so the screen shows red before
  // any region is set.
  HWND shaped = Solid({0, 0, 200, 200}, kRed);
  EXPECT_EQ(ScreenPixel(150, 150), Bgr(kRed));
  HRGN rgn = CreateRectRgn(0, 0, 100, 100);
  HRGN corner = CreateRectRgn(0, 0, 10, 10);
  // The region is a 100 x 100 square less its 10 x 10 top-left corner: not a rectangle, hence
  // COMPLEXREGION further down. Region coordinates are window-relative, and the window sits at the
  // origin, so they equal screen coordinates here.
  CombineRgn(rgn, rgn, corner, RGN_DIFF);
  DeleteObject(corner);
  // Once set, the region belongs to the window, so rgn is not deleted here.
  ASSERT_TRUE(SetWindowRgn(shaped, rgn, TRUE));
  user::PumpMessages();
  EXPECT_EQ(ScreenPixel(50, 50), Bgr(kRed));
  EXPECT_EQ(ScreenPixel(150, 150), Bgr(kBlue));
  EXPECT_EQ(ScreenPixel(5, 5), Bgr(kBlue));  // the cut-out corner
  // The lParam is a screen point, and (150, 150) lies outside the region.
  EXPECT_EQ(SendMessage(shaped, WM_NCHITTEST, 0, MAKELPARAM(150, 150)), HTNOWHERE);
  TheLog().Clear();
  // Two clicks fall outside the shape, at (150, 150) and the cut corner, and reach below. One
  // falls inside and reaches shaped: hence counts of 2 and 1.
  display_.InjectClick({150, 150});
  display_.InjectClick({5, 5});
  display_.InjectClick({50, 50});
  user::PumpMessages();
  EXPECT_EQ(TheLog().Count(below, WM_LBUTTONDOWN), 2);
  EXPECT_EQ(TheLog().Count(shaped, WM_LBUTTONDOWN), 1);
  // GetWindowRgn copies into an existing region, so an empty one is made to receive it.
  HRGN copy = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetWindowRgn(shaped, copy), COMPLEXREGION);
  EXPECT_TRUE(PtInRegion(copy, 50, 50));
  EXPECT_FALSE(PtInRegion(copy, 5, 5));
  DeleteObject(copy);
  SetWindowRgn(shaped, nullptr, TRUE);
  user::PumpMessages();
  EXPECT_EQ(ScreenPixel(150, 150), Bgr(kRed));
  EXPECT_FALSE(display_.Window(user::BackendWindow(shaped))->shape.has_value());
}

TEST_F(Shapes, ChildRegionClipsItsPainting) {
  HWND parent = Solid({0, 0, 100, 100}, kBlue);
  // A class brush given as a system colour index plus one paints with that system colour.
  HWND child = CreateWindowEx(0, LoggingClass("SolidChild", 0, reinterpret_cast<HBRUSH>(std::intptr_t(COLOR_WINDOWTEXT + 1))),
                              "", WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, parent, nullptr, nullptr, nullptr);
  // The child sits at (10, 10), so its 20 x 20 region covers screen 10..30. (45, 45) lies inside
  // the child's rectangle but outside the region, so the parent's blue shows.
  SetWindowRgn(child, CreateRectRgn(0, 0, 20, 20), TRUE);
  user::PumpMessages();
  EXPECT_EQ(ScreenPixel(15, 15), Bgr(GetSysColor(COLOR_WINDOWTEXT)));
  EXPECT_EQ(ScreenPixel(45, 45), Bgr(kBlue));
}

TEST_F(Shapes, LayeredWindowPerPixelAlphaIsComposedOverTheScreen) {
  Solid({0, 0, 100, 100}, kBlue);
  HWND layered = CreateWindowEx(WS_EX_LAYERED | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW, LoggingClass(), "", WS_POPUP, 0, 0,
                                100, 100, nullptr, nullptr, nullptr, nullptr);
  ShowWindow(layered, SW_SHOWNOACTIVATE);
  // A premultiplied picture: left half red at alpha 128, right half fully transparent.
  HBITMAP bmp = gdi::CreateBitmap32(100, 100);
  base::Surface32* px = gdi::SurfaceOf(bmp);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 50; ++x) px->Set(x, y, base::Bgra{0, 0, 128, 128});
  HDC mem = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(mem, bmp);
  POINT dst{0, 0}, src{0, 0};
  SIZE size{100, 100};
  // SourceConstantAlpha is 255, and AC_SRC_ALPHA makes the bitmap's own alpha apply per pixel.
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  ASSERT_TRUE(UpdateLayeredWindow(layered, nullptr, &dst, &size, mem, &src, 0, &blend, ULW_ALPHA));
  base::Bgra p = ScreenPixel(20, 20);
  // Over blue with alpha 128, the remaining weight is 127. Red is 128 + 0 = 128, and blue is 255 *
  // 127 / 255 = 127.
  EXPECT_NEAR(p.r, 128, 1);
  EXPECT_NEAR(p.b, 127, 1);
  EXPECT_EQ(ScreenPixel(80, 80), Bgr(kBlue));
  // Constant alpha on top of the per-pixel one.
  blend.SourceConstantAlpha = 0;
  // With the null position and size, the window keeps where and how large it is. Constant alpha 0
  // leaves only the blue beneath.
  UpdateLayeredWindow(layered, nullptr, nullptr, nullptr, mem, &src, 0, &blend, ULW_ALPHA);
  EXPECT_EQ(ScreenPixel(20, 20), Bgr(kBlue));
  // Painting messages never overwrite a picture given this way.
  InvalidateRect(layered, nullptr, TRUE);
  TheLog().Clear();
  user::PumpMessages();
  EXPECT_EQ(TheLog().Count(layered, WM_PAINT), 0);
  // The bitmap is deselected before it is deleted.
  SelectObject(mem, old);
  DeleteObject(bmp);
  DeleteDC(mem);
  EXPECT_FALSE(UpdateLayeredWindow(Solid({0, 0, 5, 5}, kRed), nullptr, nullptr, nullptr, nullptr, nullptr, 0, &blend,
                                   ULW_ALPHA));  // not layered
}

TEST_F(Shapes, ConstantAlphaOfAPaintedLayeredWindow) {
  Solid({0, 0, 100, 100}, kBlue);
  HWND w = Solid({0, 0, 100, 100}, kRed, WS_EX_LAYERED);
  // At alpha 64 over blue, red is 255 * 64 / 255 = 64 and blue is 255 * (255 - 64) / 255 = 191.
  ASSERT_TRUE(SetLayeredWindowAttributes(w, 0, 64, LWA_ALPHA));
  user::PumpMessages();
  base::Bgra p = ScreenPixel(50, 50);
  EXPECT_NEAR(p.r, 64, 1);
  EXPECT_NEAR(p.b, 191, 1);
  BYTE alpha = 0;
  DWORD flags = 0;
  ASSERT_TRUE(GetLayeredWindowAttributes(w, nullptr, &alpha, &flags));
  EXPECT_EQ(alpha, 64);
  SetWindowLong(w, GWL_EXSTYLE, 0);  // no longer layered: opaque again
  user::PumpMessages();
  EXPECT_EQ(ScreenPixel(50, 50), Bgr(kRed));
}

}  // namespace
}  // namespace usertest
