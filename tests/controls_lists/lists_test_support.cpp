/*
 * Gives each test a headless 800 by 600 display, a session on it and a visible popup form at the
 * origin. The form's procedure logs every WM_COMMAND and WM_NOTIFY from its children into one
 * process-wide FormLog, then offers the message to the test's handler. Input helpers inject
 * through the display and pump, so a click or key has been handled when they return.
 * ClientOnScreen and Printed render the same client area from a screenshot and from
 * WM_PRINTCLIENT, and SamePixels compares their colour channels.
 */
#include "tests/controls_lists/lists_test_support.h"

#include <cstring>

#include "platform/controls/controls.h"

namespace liststest {

std::vector<UINT> FormLog::Codes(UINT msg) const {
  std::vector<UINT> out;
  for (const Heard& h : heard)
    if (h.msg == msg) out.push_back(h.code);
  return out;
}

int FormLog::Count(UINT msg, UINT code) const {
  int n = 0;
  // The comparison adds 1 for each entry matching both message and code.
  for (const Heard& h : heard) n += h.msg == msg && h.code == code;
  return n;
}

FormLog& TheForm() {
  // One static log serves FormProc, which has no per-window state; the fixture resets it on entry
  // and exit so nothing carries over between tests.
  static FormLog log;
  return log;
}

namespace {

LRESULT FormProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  FormLog& log = TheForm();
  // The notice code is the high word of wParam and the sender is lParam.
  if (msg == WM_COMMAND) log.heard.push_back(Heard{msg, reinterpret_cast<HWND>(lparam), HIWORD(wparam)});
  if (msg == WM_NOTIFY) {
    const auto* h = reinterpret_cast<const NMHDR*>(lparam);
    if (h) log.heard.push_back(Heard{msg, h->hwndFrom, h->code});
  }
  if (log.handler) {
    // Returning nullopt falls through to DefWindowProc.
    if (const auto answer = log.handler(hwnd, msg, wparam, lparam)) return *answer;
  }
  return DefWindowProc(hwnd, msg, wparam, lparam);
}

const char* FormClass() {
  // The class is registered once per process; CS_DBLCLKS lets the form receive double clicks.
  static const bool registered = [] {
    WNDCLASS wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = FormProc;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(std::intptr_t(COLOR_BTNFACE + 1));
    wc.lpszClassName = "ListsTestForm";
    return RegisterClass(&wc) != 0;
  }();
  (void)registered;
  return "ListsTestForm";
}

}  // namespace

ListsTest::ListsTest() : display_(SIZE{800, 600}), session_(display_) {
  TheForm() = FormLog{};
  RegisterControlClasses();
  form_ = CreateWindowEx(0, FormClass(), "form", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, nullptr, nullptr, nullptr,
                         nullptr);
  SetActiveWindow(form_);
  Pump();
}

ListsTest::~ListsTest() { TheForm() = FormLog{}; }

HWND ListsTest::Control(const char* cls, DWORD style, RECT r, DWORD ex_style, int id) {
  HWND h = CreateWindowEx(ex_style, cls, "", WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.Width(), r.Height(), form_,
                          reinterpret_cast<HMENU>(std::intptr_t(id)), nullptr, nullptr);
  Pump();
  return h;
}

POINT ListsTest::ScreenPoint(HWND hwnd, POINT client) const {
  ClientToScreen(hwnd, &client);
  return client;
}

void ListsTest::Click(HWND hwnd, POINT client) {
  display_.InjectClick(ScreenPoint(hwnd, client));
  Pump();
}

void ListsTest::Key(UINT vk) {
  display_.InjectKey(vk);
  Pump();
}

void ListsTest::Pump() { user::PumpMessages(); }

// The pumps and UpdateWindow make pending paints land before the screenshot. Rows are copied from
// the client's screen origin at 4 bytes a pixel, so the client must lie within the screen.
base::Surface32 ListsTest::ClientOnScreen(HWND hwnd) {
  Pump();
  UpdateWindow(hwnd);
  Pump();
  const base::Surface32 screen = display_.Screenshot();
  RECT client{};
  GetClientRect(hwnd, &client);
  const POINT origin = ScreenPoint(hwnd, POINT{0, 0});
  base::Surface32 out(client.right, client.bottom);
  for (int y = 0; y < client.bottom; ++y)
    std::memcpy(out.row(y), screen.row(origin.y + y) + origin.x, std::size_t(client.right) * 4);
  return out;
}

base::Surface32 ListsTest::Printed(HWND hwnd) {
  RECT client{};
  GetClientRect(hwnd, &client);
  HBITMAP bitmap = gdi::CreateBitmap32(client.right, client.bottom);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  SendMessage(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  base::Surface32 out(client.right, client.bottom);
  const base::Surface32* pixels = gdi::SurfaceOf(bitmap);
  // A bitmap with no surface yields the blank Surface32.
  for (int y = 0; pixels && y < client.bottom; ++y)
    for (int x = 0; x < client.right; ++x) {
      base::Bgra p = pixels->row(y)[x];
      p.a = 255;  // the screen is composed opaque
      out.row(y)[x] = p;
    }
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(bitmap);
  return out;
}

bool SamePixels(const base::Surface32& a, const base::Surface32& b) {
  if (a.width() != b.width() || a.height() != b.height()) return false;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const base::Bgra p = a.row(y)[x];
      const base::Bgra q = b.row(y)[x];
      // Alpha is skipped; only the first difference is reported, then the comparison stops.
      if (p.b != q.b || p.g != q.g || p.r != q.r) {
        ADD_FAILURE() << "first difference at " << x << "," << y;
        return false;
      }
    }
  return true;
}

std::string Text(HWND hwnd) {
  char buffer[256] = {};
  // Text longer than the zeroed 256-byte buffer is cut short.
  SendMessage(hwnd, WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer));
  return buffer;
}

}  // namespace liststest
