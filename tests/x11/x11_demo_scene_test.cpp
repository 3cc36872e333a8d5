// The same scene, drawn by the window layer, shows the same client-area pixels on the X
// server as on the headless screen.
#include "tests/x11/x11_fixture.h"  // first: gtest, then Xlib

#include <chrono>
#include <set>
#include <thread>

#include "platform/display/headless/headless_display.h"
#include "platform/user/user.h"

namespace x11test {
namespace {

// A brush is made and deleted on each call, so nothing is left over between fills.
void Fill(HDC dc, RECT r, COLORREF c) {
  HBRUSH brush = CreateSolidBrush(c);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

// Bands of colour, lines, a framed rectangle and anti-aliased Cyrillic and Latin text.
void PaintScene(HDC dc, const RECT& client) {
  for (int band = 0; band < 8; ++band) {
    // Each band is an eighth of the height by integer division: with bottom 291, band 1 runs from
    // 36 to 72, and band 7 is painted RGB(210, 60, 195).
    const RECT r{0, client.bottom * band / 8, client.right, client.bottom * (band + 1) / 8};
    Fill(dc, r, RGB(BYTE(30 * band), BYTE(200 - 20 * band), BYTE(90 + 15 * band)));
  }
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(250, 250, 250));
  HGDIOBJ old_pen = SelectObject(dc, pen);
  // Lines from (x, 0) to (right - x, bottom), every 37 px, cross the bands and one another.
  for (int x = 0; x < client.right; x += 37) {
    MoveToEx(dc, x, 0, nullptr);
    LineTo(dc, client.right - x, client.bottom);
  }
  Rectangle(dc, 20, 20, 180, 90);
  // The old pen goes back into the DC before the new one is deleted; the font below is handled the
  // same way.
  SelectObject(dc, old_pen);
  DeleteObject(pen);
  HFONT font = CreateFont(-15, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Tahoma");
  HGDIOBJ old_font = SelectObject(dc, font);
  // Transparent background mode keeps the text from painting a box over the bands.
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(255, 255, 210));
  RECT text = client;
  DrawText(dc, "Каталог музея — Museum catalogue", -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  SelectObject(dc, old_font);
  DeleteObject(font);
}

LRESULT SceneProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    PaintScene(dc, client);
    EndPaint(hwnd, &ps);
    return 0;
  }
  // Reporting the background as erased leaves it alone; the bands cover the whole client area
  // anyway.
  if (msg == WM_ERASEBKGND) return 1;
  return DefWindowProc(hwnd, msg, wparam, lparam);
}

const char* SceneClass() {
  // The class is registered once, by the first call, through a function-local static; later calls
  // return the stored name.
  static const char* name = [] {
    WNDCLASS wc{};
    wc.lpfnWndProc = SceneProc;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = "X11DemoScene";
    RegisterClass(&wc);
    return "X11DemoScene";
  }();
  return name;
}

struct ClientPixels {
  RECT screen_rect{};
  std::vector<base::Bgra> pixels;
};

// Shows the scene in a tool window with a caption and a child panel, pumps until it is
// drawn, and returns the client area as `read` sees the screen.
template <typename Read>
ClientPixels ShowScene(display::Display& display, const std::function<void()>& wait, Read read) {
  user::Session session(display);
  HWND form = CreateWindowEx(WS_EX_TOOLWINDOW, SceneClass(), "Демо", WS_CAPTION | WS_SYSMENU | WS_BORDER, 120, 90,
                             420, 320, nullptr, nullptr, nullptr, nullptr);
  HWND panel = CreateWindowEx(0, SceneClass(), "", WS_CHILD | WS_VISIBLE, 230, 150, 150, 100, form, nullptr,
                              nullptr, nullptr);
  EXPECT_NE(panel, nullptr);
  ShowWindow(form, SW_SHOWNORMAL);
  // Twenty rounds of pumping: on the headless display the wait does nothing, on X it flushes and
  // sleeps 20 ms, about 400 ms in all.
  for (int round = 0; round < 20; ++round) {
    user::PumpMessages();
    wait();
  }
  RECT client{};
  GetClientRect(form, &client);
  POINT origin{0, 0};
  ClientToScreen(form, &origin);
  ClientPixels result;
  // The client area in screen coordinates, built from the client origin and the client size.
  result.screen_rect = RECT{origin.x, origin.y, origin.x + client.right, origin.y + client.bottom};
  result.pixels = read(result.screen_rect);
  DestroyWindow(form);
  // Pumping after DestroyWindow lets the destruction be handled before the session goes out of
  // scope.
  user::PumpMessages();
  return result;
}

class X11DemoSceneTest : public X11Fixture {
 protected:
  static void SetUpTestSuite() { StartServer(false); }
  static void TearDownTestSuite() { StopServer(); }
};

TEST_F(X11DemoSceneTest, SameSceneGivesTheSameClientPixelsAsTheHeadlessScreen) {
  // Same size as the X screen, so both runs can place the form at the same screen rectangle, as
  // checked below.
  display::HeadlessDisplay headless(SIZE{1280, 1024});
  const ClientPixels expected = ShowScene(headless, [] {}, [&](const RECT& r) {
    const base::Surface32 shot = headless.Screenshot();
    std::vector<base::Bgra> pixels;
    for (int y = r.top; y < r.bottom; ++y) {
      for (int x = r.left; x < r.right; ++x) pixels.push_back(shot.At(x, y));
    }
    return pixels;
  });
  const ClientPixels actual = ShowScene(
      display(),
      [&] {
        display().Flush();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      },
      [&](const RECT& r) {
        const Screenshot shot(raw(), r);
        std::vector<base::Bgra> pixels;
        for (int y = r.top; y < r.bottom; ++y) {
          for (int x = r.left; x < r.right; ++x) {
            const Rgb c = shot.At(x, y);
            // X pixels come as Rgb; they are turned into Bgra with alpha 255 to be compared with
            // the headless screenshot.
            pixels.push_back(base::Bgra{std::uint8_t(c.b), std::uint8_t(c.g), std::uint8_t(c.r), 255});
          }
        }
        return pixels;
      });
  ASSERT_EQ(actual.screen_rect, expected.screen_rect);
  // 414 by 291: the 420 by 320 window less 6 px across and 6 + 23 px down.
  EXPECT_EQ(expected.screen_rect.Width(), 420 - 6);
  EXPECT_EQ(expected.screen_rect.Height(), 320 - 6 - 23);
  ASSERT_EQ(actual.pixels.size(), expected.pixels.size());
  // The scene is not trivially uniform: bands, lines and anti-aliased text.
  std::set<std::uint32_t> colours;
  // Colours are counted on 24 bits, with alpha left out.
  for (const base::Bgra& p : expected.pixels) colours.insert(std::uint32_t(p.b) | p.g << 8 | p.r << 16);
  EXPECT_GT(colours.size(), 30u);
  std::size_t differing = 0;
  // Starts past the end, so it stays there when nothing differs.
  std::size_t first = actual.pixels.size();
  for (std::size_t i = 0; i < actual.pixels.size(); ++i) {
    if (!(actual.pixels[i] == expected.pixels[i])) {
      ++differing;
      first = std::min(first, i);
    }
  }
  EXPECT_EQ(differing, 0u) << "first difference at pixel " << first << " of the client area";
}

}  // namespace
}  // namespace x11test
