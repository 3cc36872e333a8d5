/*
 * Builds the fixture for the text-control tests: an 800x600 headless display, a session on it, and
 * one popup parent. The parent's procedure logs the WM_COMMAND and WM_DRAWITEM messages its
 * children send into one process-wide ParentLog. The log is reset in both the constructor and the
 * destructor, so each test sees only its own notices. A test's handler runs before any logging and
 * can answer a message outright. Input helpers inject through the display in screen coordinates
 * and pump afterwards. Picture helpers read pixels back either from the window as shown or through
 * WM_PRINTCLIENT into an offscreen bitmap.
 */
#include "tests/controls_text/controls_text_support.h"

#include <cstdlib>
#include <filesystem>

#include "platform/base/utf8.h"

namespace controlstest {
namespace {

// The handler runs first; returning a value ends the message there, so it is neither logged nor
// given the default handling.
LRESULT ParentProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  ParentLog& log = TheParentLog();
  if (log.handler) {
    if (auto r = log.handler(hwnd, msg, wparam, lparam)) return *r;
  }
  // Only commands carrying a control handle are logged. The control's text is read at this moment,
  // so text_then shows the text as the notice arrived.
  if (msg == WM_COMMAND && lparam) {
    const HWND control = reinterpret_cast<HWND>(lparam);
    log.commands.push_back(Command{LOWORD(wparam), HIWORD(wparam), control, TextOf(control)});
    return 0;
  }
  if (msg == WM_DRAWITEM && lparam) {
    // The struct is copied because lparam points to it only while this message is handled.
    log.draw_items.push_back(*reinterpret_cast<const DRAWITEMSTRUCT*>(lparam));
    return TRUE;
  }
  return DefWindowProc(hwnd, msg, wparam, lparam);
}

const char* ParentClass() {
  static const char* const name = "ControlsTextParent";
  WNDCLASS wc;
  if (!GetClassInfo(nullptr, name, &wc)) {
    wc = WNDCLASS{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = ParentProc;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(std::intptr_t(COLOR_BTNFACE + 1));
    wc.lpszClassName = name;
    RegisterClass(&wc);
  }
  return name;
}

}  // namespace

// Keeps arrival order; Count builds the same list and takes its size.
std::vector<Command> ParentLog::Of(WORD code) const {
  std::vector<Command> out;
  for (const Command& c : commands)
    if (c.code == code) out.push_back(c);
  return out;
}

ParentLog& TheParentLog() {
  static ParentLog log;
  return log;
}

std::string TextOf(HWND hwnd) {
  const int length = GetWindowTextLength(hwnd);
  // One extra slot for the terminator; resizing to `got` drops it. Empty text gives length 0, a
  // one-character buffer and an empty result.
  std::string text(std::size_t(length) + 1, '\0');
  const int got = GetWindowText(hwnd, text.data(), length + 1);
  text.resize(std::size_t(got));
  return text;
}

std::pair<DWORD, DWORD> SelectionOf(HWND edit) {
  DWORD start = 0, end = 0;
  SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return {start, end};
}

SCROLLINFO VerticalInfo(HWND hwnd) {
  SCROLLINFO si;
  // GetScrollInfo fills only the parts fMask names; SIF_ALL asks for range, page, position and
  // track position.
  si.fMask = SIF_ALL;
  GetScrollInfo(hwnd, SB_VERT, &si);
  return si;
}

ControlsTest::ControlsTest() : display_(SIZE{800, 600}), session_(display_) {
  TheParentLog() = ParentLog{};
  RegisterControlClasses();
  parent_ = CreateWindowEx(0, ParentClass(), "parent", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 20, 20, 420, 320,
                           nullptr, nullptr, nullptr, nullptr);
  // Foreground and active, so injected keys reach the parent's focused child.
  SetForegroundWindow(parent_);
  SetActiveWindow(parent_);
  Pump();
}

ControlsTest::~ControlsTest() { TheParentLog() = ParentLog{}; }

HWND ControlsTest::Create(const char* cls, const char* text, DWORD style, RECT r, int id, DWORD ex_style) {
  HWND hwnd = CreateWindowEx(ex_style, cls, text, style | WS_CHILD | WS_VISIBLE, r.left, r.top, r.Width(), r.Height(),
                             parent_, reinterpret_cast<HMENU>(std::intptr_t(id)), nullptr, nullptr);
  Pump();
  return hwnd;
}

void ControlsTest::Pump() {
  // Pumps while PumpMessages reports more than zero, at most 100 rounds, so a message that keeps
  // re-posting cannot hang the test.
  for (int i = 0; i < 100 && user::PumpMessages() > 0; ++i) {
  }
}

void ControlsTest::Focus(HWND hwnd) {
  SetFocus(hwnd);
  Pump();
}

// For {VK_CONTROL, VK_SHIFT} and VK_RIGHT, the order is Ctrl down, Shift down, Right, Shift up,
// Ctrl up, then one pump.
void ControlsTest::Chord(std::vector<unsigned> modifiers, unsigned key) {
  for (unsigned m : modifiers) display_.InjectKeyDown(m);
  display_.InjectKey(key);
  for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it) display_.InjectKeyUp(*it);
  Pump();
}

void ControlsTest::Type(std::string_view utf8) {
  // One injected character per code point, each handled before the next, so Cyrillic text arrives
  // as single characters, not UTF-8 bytes.
  for (char32_t c : base::ToUtf32(utf8)) {
    display_.InjectChar(c);
    Pump();
  }
}

POINT ControlsTest::ScreenPoint(HWND hwnd, POINT client) const {
  ClientToScreen(hwnd, &client);
  return client;
}

void ControlsTest::Click(HWND hwnd, POINT client) {
  display_.InjectClick(ScreenPoint(hwnd, client));
  Pump();
}

void ControlsTest::DoubleClick(HWND hwnd, POINT client) {
  const POINT p = ScreenPoint(hwnd, client);
  display_.InjectClick(p);
  // Two clicks at the same point 50 ms apart; the double-click test relies on them pairing.
  display_.AdvanceClock(50);
  display_.InjectClick(p);
  Pump();
}

base::Surface32 ControlsTest::ClientPixels(HWND hwnd) {
  UpdateWindow(hwnd);
  Pump();
  base::Surface32 window;
  EXPECT_TRUE(user::CaptureWindow(hwnd, &window));
  RECT wr{}, cr{};
  GetWindowRect(hwnd, &wr);
  GetClientRect(hwnd, &cr);
  POINT origin{0, 0};
  ClientToScreen(hwnd, &origin);
  // The client area's offset inside the captured window, i.e. the frame's width on the left and
  // its height on top.
  const int dx = origin.x - wr.left, dy = origin.y - wr.top;
  base::Surface32 out(cr.Width(), cr.Height());
  for (int y = 0; y < cr.Height(); ++y)
    for (int x = 0; x < cr.Width(); ++x) out.row(y)[x] = window.At(x + dx, y + dy);
  return out;
}

base::Surface32 ControlsTest::PrintedClient(HWND hwnd) {
  RECT cr{};
  GetClientRect(hwnd, &cr);
  // Paints through WM_PRINTCLIENT instead of the screen, so only what the control draws for itself
  // ends up in the result.
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, cr.Width(), cr.Height());
  HGDIOBJ old = SelectObject(dc, bitmap);
  SendMessage(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  base::Surface32 out = *gdi::SurfaceOf(bitmap);
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return out;
}

void ControlsTest::WriteScreenshot(const std::string& name) {
  const char* dir = std::getenv("CONTROLS_SCREENSHOTS");
  // Writes nothing unless CONTROLS_SCREENSHOTS is set and non-empty.
  if (!dir || !*dir) return;
  std::filesystem::create_directories(dir);
  UpdateWindow(parent_);
  Pump();
  display_.WriteScreenshotPng(std::string(dir) + "/" + name + ".png");
}

}  // namespace controlstest
