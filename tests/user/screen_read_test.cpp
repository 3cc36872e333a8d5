// Reading pictures back: layered pixels keep their premultiplied values all the way to the
// screen, GetDC(NULL) reads our windows as the screen composes them, and a window capture
// holds the window's complete picture.
#include <map>

#include "tests/user/user_test_support.h"

namespace usertest {
namespace {

constexpr COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255);

HBRUSH Brush(COLORREF colour) {
  static std::map<COLORREF, HBRUSH> brushes;  // classes outlive a test, so their brushes do too
  HBRUSH& b = brushes[colour];
  if (!b) b = CreateSolidBrush(colour);
  return b;
}

// (v + 127) / 255, written out here as the screen's arithmetic is stated in display.h.
unsigned Div255(unsigned v) { return (v + 127) / 255; }

class ScreenRead : public UserTest {
 protected:
  HWND Solid(RECT r, COLORREF colour, DWORD ex_style = 0) {
    const std::string name = "ScreenReadSolid" + std::to_string(colour);
    HWND w = CreateWindowEx(ex_style, LoggingClass(name.c_str(), 0, Brush(colour)), "", WS_POPUP | WS_VISIBLE,
                            r.left, r.top, r.Width(), r.Height(), nullptr, nullptr, nullptr, nullptr);
    user::PumpMessages();
    return w;
  }

  // A layered window at `r` showing `picture` (premultiplied) at constant alpha `opacity`.
  HWND Layered(RECT r, const base::Surface32& picture, BYTE opacity) {
    HWND w = CreateWindowEx(WS_EX_LAYERED | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW, LoggingClass(), "", WS_POPUP, r.left,
                            r.top, r.Width(), r.Height(), nullptr, nullptr, nullptr, nullptr);
    ShowWindow(w, SW_SHOWNOACTIVATE);
    Show(w, picture, opacity);
    return w;
  }

  void Show(HWND w, const base::Surface32& picture, BYTE opacity) {
    HBITMAP bmp = gdi::CreateBitmapFromSurface(picture);
    HDC mem = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(mem, bmp);
    POINT src{0, 0};
    BLENDFUNCTION blend{AC_SRC_OVER, 0, opacity, AC_SRC_ALPHA};
    EXPECT_TRUE(UpdateLayeredWindow(w, nullptr, nullptr, nullptr, mem, &src, 0, &blend, ULW_ALPHA));
    SelectObject(mem, old);
    DeleteObject(bmp);
    DeleteDC(mem);
  }

  const display::HeadlessWindow& Shown(HWND top) { return *display_.Window(user::BackendWindow(top)); }
};

// Premultiplied pixels at low alpha and fade opacities: the screen shows exactly
// src * opacity / 255 + beneath * (255 - a * opacity / 255) / 255, which a detour through
// straight alpha cannot give (it rounds the colour once more).
TEST_F(ScreenRead, LayeredPixelsStayPremultipliedToTheScreen) {
  const base::Bgra beneath{255, 0, 0, 255};  // blue
  Solid({0, 0, 64, 8}, kBlue);
  const std::vector<base::Bgra> pixels = {
      {0, 1, 1, 2}, {0, 2, 2, 3}, {0, 3, 3, 4},     {0, 2, 5, 5},   {0, 3, 5, 6},
      {0, 5, 6, 7}, {0, 5, 8, 8}, {0, 1, 1, 1},     {0, 60, 90, 128}, {0, 255, 255, 255},
      {0, 0, 0, 0}, {0, 7, 9, 17},
  };
  const std::vector<BYTE> opacities = {255, 200, 191, 128, 64, 17};
  base::Surface32 picture(int(pixels.size()), 1);
  for (std::size_t i = 0; i < pixels.size(); ++i) picture.Set(int(i), 0, pixels[i]);
  HWND fade = Layered({0, 0, int(pixels.size()), 1}, picture, 255);
  for (BYTE opacity : opacities) {
    Show(fade, picture, opacity);
    // What reaches the screen is what was given, unchanged.
    for (std::size_t i = 0; i < pixels.size(); ++i) EXPECT_EQ(Shown(fade).picture.At(int(i), 0), pixels[i]);
    const base::Surface32 screen = display_.Screenshot();
    for (std::size_t i = 0; i < pixels.size(); ++i) {
      const base::Bgra p = pixels[i];
      const unsigned rest = 255 - Div255(p.a * opacity);
      SCOPED_TRACE(testing::Message() << "pixel " << i << " opacity " << int(opacity));
      const base::Bgra got = screen.At(int(i), 0);
      EXPECT_EQ(got.b, Div255(p.b * opacity + beneath.b * rest));
      EXPECT_EQ(got.g, Div255(p.g * opacity + beneath.g * rest));
      EXPECT_EQ(got.r, Div255(p.r * opacity + beneath.r * rest));
    }
  }
}

TEST_F(ScreenRead, AColourAboveItsAlphaIsShownAsTheAlpha) {
  Solid({0, 0, 10, 10}, RGB(0, 0, 0));
  base::Surface32 picture(2, 1);
  picture.Set(0, 0, base::Bgra{200, 50, 100, 100});  // not premultiplied: blue above alpha
  picture.Set(1, 0, base::Bgra{40, 50, 60, 0});      // colour at alpha 0
  HWND w = Layered({0, 0, 2, 1}, picture, 255);
  EXPECT_EQ(Shown(w).picture.At(0, 0), (base::Bgra{100, 50, 100, 100}));
  EXPECT_EQ(Shown(w).picture.At(1, 0), (base::Bgra{0, 0, 0, 0}));
  EXPECT_EQ(ScreenPixel(0, 0), (base::Bgra{100, 50, 100, 255}));
  EXPECT_EQ(ScreenPixel(1, 0), (base::Bgra{0, 0, 0, 255}));
}

// The screen DC composes our windows as the display does: compared pixel by pixel with the
// headless screen (on black, for other programs' windows are unknown to us).
TEST_F(ScreenRead, ScreenDCReadsOurWindowsAsTheScreenShowsThem) {
  display_.SetBackground(base::Bgra{0, 0, 0, 255});
  Solid({20, 20, 220, 160}, kBlue);
  HWND shaped = Solid({100, 60, 260, 200}, kRed);
  HRGN rgn = CreateEllipticRgn(0, 0, 160, 140);
  SetWindowRgn(shaped, rgn, TRUE);
  HWND faded = Solid({150, 10, 300, 90}, RGB(0, 200, 0), WS_EX_LAYERED);
  SetLayeredWindowAttributes(faded, 0, 100, LWA_ALPHA);
  base::Surface32 glow(60, 60);
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 60; ++x) {
      const std::uint8_t a = std::uint8_t(x * 4);
      glow.Set(x, y, base::Bgra{a, std::uint8_t(a / 2), 0, a});
    }
  Layered({0, 120, 60, 180}, glow, 180);
  HWND hidden = Solid({0, 0, 40, 40}, RGB(255, 255, 0));
  ShowWindow(hidden, SW_HIDE);
  user::PumpMessages();

  HDC screen = GetDC(nullptr);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(GetDeviceCaps(screen, HORZRES), 800);
  EXPECT_EQ(GetDeviceCaps(screen, VERTRES), 600);
  HBITMAP bmp = gdi::CreateBitmap32(320, 240);
  HDC mem = CreateCompatibleDC(screen);
  HGDIOBJ old = SelectObject(mem, bmp);
  ASSERT_TRUE(BitBlt(mem, 0, 0, 320, 240, screen, 0, 0, SRCCOPY));
  const base::Surface32 expected = display_.Screenshot();
  const base::Surface32& got = *gdi::SurfaceOf(bmp);
  int differing = 0;
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 320; ++x) {
      const base::Bgra e = expected.At(x, y), g = got.At(x, y);
      differing += e.b != g.b || e.g != g.g || e.r != g.r;
    }
  EXPECT_EQ(differing, 0);
  EXPECT_EQ(GetPixel(screen, 30, 30), kBlue);
  EXPECT_EQ(GetPixel(screen, 5, 5), RGB(0, 0, 0));  // the hidden window is not on the screen
  SelectObject(mem, old);
  DeleteObject(bmp);
  DeleteDC(mem);
  EXPECT_EQ(ReleaseDC(nullptr, screen), 1);
}

TEST_F(ScreenRead, AScreenDCIsComposedWhenFirstReadNotWhenTaken) {
  HWND w = Solid({0, 0, 100, 100}, kBlue);
  HDC screen = GetDC(nullptr);
  // The window changes between GetDC and the first read: the read sees the change.
  HDC dc = GetDC(w);
  RECT r{0, 0, 100, 100};
  FillRect(dc, &r, Brush(kRed));
  ReleaseDC(w, dc);
  EXPECT_EQ(GetPixel(screen, 50, 50), kRed);
  // Measuring text needs no picture. Drawing into the screen DC shows on the screen, over the
  // window, whose own pixels stay as they were.
  SIZE extent{};
  EXPECT_TRUE(GetTextExtentPoint32(screen, "Wg", 2, &extent));
  EXPECT_GT(extent.cx, 0);
  FillRect(screen, &r, Brush(kBlue));
  ReleaseDC(nullptr, screen);
  user::PumpMessages();
  EXPECT_EQ(ScreenPixel(50, 50), Bgr(kBlue));
  base::Surface32 own;
  ASSERT_TRUE(user::CaptureWindow(w, &own));
  EXPECT_EQ(own.At(50, 50), Bgr(kRed));
}

TEST_F(ScreenRead, CaptureHoldsTheCompletePictureOfTheWindow) {
  HWND top = Solid({10, 10, 110, 90}, kBlue);
  HWND child = CreateWindowEx(0, LoggingClass("ScreenReadRedChild", 0, Brush(kRed)), "", WS_CHILD | WS_VISIBLE, -10,
                              50, 40, 40, top, nullptr, nullptr, nullptr);
  // Nothing painted yet: the capture paints what is pending first.
  base::Surface32 shot;
  ASSERT_TRUE(user::CaptureWindow(child, &shot));
  ASSERT_EQ(shot.width(), 40);
  ASSERT_EQ(shot.height(), 40);
  EXPECT_EQ(shot.At(15, 5), Bgr(kRed));
  EXPECT_EQ(shot.At(5, 5), (base::Bgra{0, 0, 0, 0}));    // left of the form: no pixels there
  EXPECT_EQ(shot.At(15, 35), (base::Bgra{0, 0, 0, 0}));  // below the form's bottom edge
  ASSERT_TRUE(user::CaptureWindow(top, &shot));
  EXPECT_EQ(shot.At(50, 10), Bgr(kBlue));
  EXPECT_EQ(shot.At(5, 60), Bgr(kRed));
  EXPECT_FALSE(user::CaptureWindow(nullptr, &shot));
  EXPECT_FALSE(user::CaptureWindow(top, nullptr));
}

}  // namespace
}  // namespace usertest
