// WM_PRINTCLIENT draws each control into a bitmap exactly as it is on screen.
#include "tests/controls_text/controls_text_support.h"

namespace controlstest {
namespace {

class PrintClientTest : public ControlsTest {};

// Returns -1 for unequal sizes, so a size mismatch also fails the comparison with 0.
int DifferingPixels(const base::Surface32& a, const base::Surface32& b) {
  if (a.width() != b.width() || a.height() != b.height()) return -1;
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) n += a.At(x, y) != b.At(x, y);
  return n;
}

// Each case builds a control in a different state. Its screen pixels and its WM_PRINTCLIENT output
// must agree pixel for pixel.
TEST_F(PrintClientTest, EachControlPrintsWhatItShows) {
  struct Case {
    const char* what;
    std::function<HWND()> make;
  };
  const Case cases[] = {
      {"focused edit with a selection",
       [&] {
         HWND e = Create(WC_EDIT, "Музей истории края", ES_AUTOHSCROLL, RECT{10, 10, 200, 34}, 1, WS_EX_CLIENTEDGE);
         Focus(e);
         SendMessage(e, EM_SETSEL, 6, 13);
         return e;
       }},
      {"disabled edit",
       [&] { return Create(WC_EDIT, "недоступно", WS_DISABLED, RECT{10, 40, 200, 64}, 2, WS_EX_CLIENTEDGE); }},
      {"scrolled memo",
       [&] {
         HWND m = Create(WC_EDIT, "раз\r\nдва\r\nтри\r\nчетыре\r\nпять\r\nшесть\r\nсемь\r\nвосемь",
                         ES_MULTILINE | WS_VSCROLL, RECT{10, 70, 200, 140}, 3, WS_EX_CLIENTEDGE);
         SendMessage(m, EM_LINESCROLL, 0, 2);
         return m;
       }},
      {"pressed default button",
       [&] {
         HWND b = Create(WC_BUTTON, ">>", BS_DEFPUSHBUTTON, RECT{210, 10, 290, 36}, 4);
         SendMessage(b, BM_SETSTATE, TRUE, 0);
         return b;
       }},
      {"focused button",
       [&] {
         HWND b = Create(WC_BUTTON, "Развернуть", BS_PUSHBUTTON, RECT{210, 40, 320, 66}, 5);
         Focus(b);
         return b;
       }},
      {"status bar with panels",
       [&] {
         // WS_THICKFRAME is added to the parent before the bar with SBARS_SIZEGRIP is created.
         SetWindowLong(parent_, GWL_STYLE, GetWindowLong(parent_, GWL_STYLE) | LONG(WS_THICKFRAME));
         HWND s = Create(STATUSCLASSNAME, "", SBARS_SIZEGRIP, RECT{0, 0, 10, 10}, 6);
         // The first panel ends at 120, and -1 stretches the second to the right edge. In the
         // second panel's text, a tab before a part centres it and a second tab right-aligns what
         // follows.
         const int edges[] = {120, -1};
         SendMessage(s, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(edges));
         SendMessage(s, SB_SETTEXT, 0, reinterpret_cast<LPARAM>("Музеев: 3"));
         SendMessage(s, SB_SETTEXT, 1, reinterpret_cast<LPARAM>("\tцентр\tсправа"));
         return s;
       }},
  };
  for (const Case& c : cases) {
    HWND hwnd = c.make();
    ASSERT_TRUE(hwnd) << c.what;
    const base::Surface32 screen = ClientPixels(hwnd);
    const base::Surface32 printed = PrintedClient(hwnd);
    EXPECT_EQ(DifferingPixels(screen, printed), 0) << c.what;
    // And the print is a real picture, not an empty bitmap.
    EXPECT_EQ(printed.At(printed.width() / 2, 0).a, 255) << c.what;
  }
}

// WM_PAINT with a memory DC in wParam must draw the field into that DC, and the bitmap must match
// the screen capture. The old bitmap is selected back before the new one is deleted, because GDI
// does not delete a bitmap while it is selected into a DC.
TEST_F(PrintClientTest, PaintWithADcInWParamDrawsIntoThatDc) {
  HWND edit = Create(WC_EDIT, "текст", 0, RECT{10, 10, 200, 34}, 1, WS_EX_CLIENTEDGE);
  const base::Surface32 screen = ClientPixels(edit);
  RECT cr{};
  GetClientRect(edit, &cr);
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, cr.Width(), cr.Height());
  HGDIOBJ old = SelectObject(dc, bitmap);
  SendMessage(edit, WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
  EXPECT_EQ(DifferingPixels(screen, *gdi::SurfaceOf(bitmap)), 0);
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

}  // namespace
}  // namespace controlstest
