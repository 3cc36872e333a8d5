/*
 * Builds a static demonstration window with Win32 calls. Two window classes are registered once,
 * and a main window centred in the work area gets three child panels: tree, card and status bar.
 * Each panel paints the PanelText it received as its creation parameter. That pointer travels
 * through lpCreateParams into GWLP_USERDATA at WM_NCCREATE and is read on every paint, so the
 * texts must live as long as the panels; the ones here are static constants.
 */
#include "app/main/demo_window.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace app {
namespace {

constexpr const char* kMainClass = "CatalogueDemoMain";
constexpr const char* kPanelClass = "CatalogueDemoPanel";

// One panel's colours and text; the lines are a single string whose CRLF breaks DrawText honours.
struct PanelText {
  COLORREF background;
  COLORREF text;
  const char* lines;
};

const PanelText kTree{RGB(250, 250, 245), RGB(20, 20, 20),
                      "Все районы\r\n  Центральный район\r\n    Школа № 1 — музей истории\r\n"
                      "    Гимназия № 3 — краеведческий музей\r\n  Заречный район\r\n"
                      "    Лицей № 7 — музей боевой славы"};
const PanelText kCard{RGB(235, 240, 250), RGB(10, 30, 80),
                      "Музей истории школы\r\n\r\nАдрес: ул. Ленина, 12\r\nТип: исторический\r\n"
                      "Телефон: 22-33-44\r\nДата открытия: 15.05.1985\r\n\r\nРазделы экспозиции: "
                      "«Летопись школы», «Выпускники», «Учителя-ветераны»."};
const PanelText kStatus{RGB(212, 208, 200), RGB(0, 0, 0), "Каталог музеев образовательных организаций"};

// A negative lfHeight asks for a character height of that many pixels. The caller owns the
// returned font and must delete it.
HFONT PanelFont(int height, bool bold) {
  LOGFONT lf;
  lf.lfHeight = -height;
  lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
  lf.lfQuality = ANTIALIASED_QUALITY;
  std::strncpy(lf.lfFaceName, "Tahoma", LF_FACESIZE - 1);
  return CreateFontIndirect(&lf);
}

// A panel without a PanelText paints nothing. The brushes and the font are created for each paint
// and deleted before returning.
void PaintPanel(HWND hwnd, HDC dc) {
  const auto* text = reinterpret_cast<const PanelText*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
  if (!text) return;
  RECT client;
  GetClientRect(hwnd, &client);
  HBRUSH back = CreateSolidBrush(text->background);
  FillRect(dc, &client, back);
  DeleteObject(back);
  // A coloured band along the top edge.
  RECT band{0, 0, client.right, 4};
  HBRUSH accent = CreateSolidBrush(RGB(60, 110, 170));
  FillRect(dc, &band, accent);
  DeleteObject(accent);
  // The status panel is recognised by address, not by content, and gets a 13-pixel font and
  // single-line, vertically centred text.
  HFONT font = PanelFont(text == &kStatus ? 13 : 16, false);
  HGDIOBJ old = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, text->text);
  RECT area{8, 10, client.right - 8, client.bottom - 4};
  DrawText(dc, text->lines, -1, &area, DT_WORDBREAK | DT_NOPREFIX | (text == &kStatus ? DT_SINGLELINE | DT_VCENTER : 0));
  // The previous font is selected back before the new one is deleted, because a font still
  // selected into a DC must not be deleted.
  SelectObject(dc, old);
  DeleteObject(font);
}

LRESULT PanelProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    // WM_NCCREATE comes before any paint, so the PanelText pointer is stored before PaintPanel can
    // read it; returning TRUE lets creation continue.
    case WM_NCCREATE:
      SetWindowLongPtr(hwnd, GWLP_USERDATA,
                       reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCT*>(lparam)->lpCreateParams));
      return TRUE;
    case WM_ERASEBKGND:
      return 1;  // the paint covers everything
    case WM_PAINT: {
      // When the sender supplies a device context in wParam, the panel paints into it directly,
      // without BeginPaint and EndPaint.
      if (wparam) {
        PaintPanel(hwnd, reinterpret_cast<HDC>(wparam));
        return 0;
      }
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      PaintPanel(hwnd, dc);
      EndPaint(hwnd, &ps);
      return 0;
    }
    default:
      return DefWindowProc(hwnd, msg, wparam, lparam);
  }
}

// Destroying the main window ends the message loop with exit code 0.
LRESULT MainProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProc(hwnd, msg, wparam, lparam);
}

// An already registered class counts as success, so CreateDemoWindow can run more than once. The
// background brush is the system colour index plus one, which is the Win32 convention for system
// colour brushes.
bool Register(const char* name, WNDPROC proc, int background) {
  WNDCLASS wc;
  if (GetClassInfo(nullptr, name, &wc)) return true;
  wc = WNDCLASS{};
  wc.lpfnWndProc = proc;
  wc.hbrBackground = reinterpret_cast<HBRUSH>(std::intptr_t(background + 1));
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = name;
  return RegisterClass(&wc) != 0;
}

}  // namespace

HWND CreateDemoWindow() {
  if (!Register(kMainClass, MainProc, COLOR_BTNFACE) || !Register(kPanelClass, PanelProc, COLOR_WINDOW)) return nullptr;
  RECT work;
  SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
  // Example: for a 1920 x 1040 work area at the origin, x is (1920 - 1280) / 2 = 320 and y is
  // (1040 - 1000) / 2 = 20. A work area smaller than the window pins it to the work area's
  // top-left corner through max.
  const int width = 1280, height = 1000;
  const int x = std::max<int>(work.left, work.left + (work.Width() - width) / 2);
  const int y = std::max<int>(work.top, work.top + (work.Height() - height) / 2);
  // Without WS_VISIBLE the window starts hidden. WS_EX_APPWINDOW gives the tool-window frame a
  // taskbar button anyway.
  HWND main = CreateWindowEx(WS_EX_TOOLWINDOW | WS_EX_APPWINDOW, kMainClass, "Музеи образовательных организаций",
                             WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN, x, y, width, height, nullptr, nullptr, nullptr,
                             nullptr);
  if (!main) return nullptr;
  RECT client;
  GetClientRect(main, &client);  // 1274 x 971
  const int status_height = 32;
  const int tree_width = 380;
  // The PanelText address goes in as lpCreateParams; the const_cast only fits the void* parameter,
  // since the panel only reads it.
  auto panel = [&](const PanelText& text, RECT r, DWORD ex_style) {
    CreateWindowEx(ex_style, kPanelClass, "", WS_CHILD | WS_VISIBLE, r.left, r.top, r.Width(), r.Height(), main, nullptr,
                   nullptr, const_cast<PanelText*>(&text));
  };
  // With the 1274 x 971 client: the tree spans x 8..380 and the card x 388..1266, both y 8..931;
  // the status bar fills y 939..971.
  panel(kTree, RECT{8, 8, tree_width, client.bottom - status_height - 8}, WS_EX_CLIENTEDGE);
  panel(kCard, RECT{tree_width + 8, 8, client.right - 8, client.bottom - status_height - 8}, WS_EX_CLIENTEDGE);
  panel(kStatus, RECT{0, client.bottom - status_height, client.right, client.bottom}, 0);
  return main;
}

}  // namespace app
