/*
 * Lays out a headless screen as a grid of captioned cells, puts controls in them, and turns the
 * screen into PNG files or cropped pixel surfaces. The captions and an optional extra painter are
 * function-local statics, because the sheet's window procedure has no object to reach. That
 * procedure reads them on every WM_PAINT, and the constructor and destructor clear them so one
 * test's captions stay out of the next. Place and Caption append a caption and invalidate the
 * sheet. OnScreen and Write pump and update the sheet first, so pending paints land before the
 * screen is read.
 */
#include "tests/controls_screenshots/screenshot_sheet.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace shots {
namespace {

// A caption's strip in sheet client coordinates: 18 pixels tall, ending at the cell's origin, 10
// pixels narrower than the cell.
struct Caption {
  RECT rect;
  std::string text;
};

// Grows by one entry on each Place or Caption call and is emptied only by the Sheet's constructor
// and destructor.
std::vector<Caption>& Captions() {
  static std::vector<Caption> captions;
  return captions;
}

// Empty until PaintAlso sets it; SheetProc tests it before calling.
std::function<void(HDC)>& Painter() {
  static std::function<void(HDC)> painter;
  return painter;
}

LRESULT SheetProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    // Transparent text lets the class's button-face background show behind captions; the old font
    // is put back before the extra painter runs.
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(40, 40, 90));
    HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    for (Caption& c : Captions()) DrawText(dc, c.text.c_str(), -1, &c.rect, DT_SINGLELINE | DT_LEFT | DT_TOP);
    SelectObject(dc, old);
    if (Painter()) Painter()(dc);
    EndPaint(hwnd, &ps);
    return 0;
  }
  // The sheet answers every notice with the default and keeps nothing.
  if (msg == WM_COMMAND || msg == WM_NOTIFY) return 0;
  return DefWindowProc(hwnd, msg, wparam, lparam);
}

// Holders end their children's WM_COMMAND and WM_NOTIFY here with 0; every other message gets the
// default handling.
LRESULT HolderProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_COMMAND || msg == WM_NOTIFY) return 0;
  return DefWindowProc(hwnd, msg, wparam, lparam);
}

// Registers the class once per process: if GetClassInfo already finds the name, the first
// registration stays, along with its procedure.
void RegisterOnce(const char* name, WNDPROC proc) {
  WNDCLASS wc;
  if (GetClassInfo(nullptr, name, &wc)) return;
  wc = WNDCLASS{};
  wc.lpfnWndProc = proc;
  // Adding 1 to a system colour index is the Win32 way to pass that colour as a class background
  // brush.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(std::intptr_t(COLOR_BTNFACE + 1));
  wc.lpszClassName = name;
  RegisterClass(&wc);
}

}  // namespace

std::string OutputDirectory() {
  const char* dir = std::getenv("CONTROL_SCREENSHOTS");
  // An empty variable counts as unset and falls back to the build-time folder.
  return dir && *dir ? std::string(dir) : std::string(CONTROL_SCREENSHOTS_DIR);
}

// Display is 4*230+20 = 940 by 2*250+20 = 520. Members initialise in declaration order, so
// display_ exists before session_ is built on it.
Sheet::Sheet()
    : display_(SIZE{kColumns * kCell.cx + 20, 2 * kCell.cy + 20}), session_(display_) {
  Captions().clear();
  RegisterControlClasses();
  RegisterOnce("ShotSheet", SheetProc);
  RegisterOnce("ShotHolder", HolderProc);
  const SIZE screen = display_.ScreenSize();
  // The border-less popup covers the screen at 0,0, so sheet client coordinates equal screen
  // coordinates, which OnScreen(RECT) depends on.
  sheet_ = CreateWindowEx(0, "ShotSheet", "", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, screen.cx, screen.cy,
                          nullptr, nullptr, nullptr, nullptr);
  SetActiveWindow(sheet_);
  Pump();
}

Sheet::~Sheet() {
  Captions().clear();
  Painter() = nullptr;
}

void Sheet::PaintAlso(std::function<void(HDC)> painter) {
  Painter() = std::move(painter);
  InvalidateRect(sheet_, nullptr, TRUE);
}

void Sheet::Caption(int index, const char* caption) {
  const POINT o = CellOrigin(index);
  // Index 5 gives origin (240, 280) and caption strip {240, 262, 460, 280}.
  Captions().push_back(shots::Caption{RECT{o.x, o.y - 18, o.x + kCell.cx - 10, o.y}, caption});
  InvalidateRect(sheet_, nullptr, TRUE);
}

POINT Sheet::CellOrigin(int index) const {
  // Column is index % 4 and row is index / 4; row 0 starts at y = 30, leaving room for its
  // caption. Index 5: x = 10+1*230 = 240, y = 10+1*250+20 = 280.
  return POINT{10 + (index % kColumns) * kCell.cx, 10 + (index / kColumns) * kCell.cy + 20};
}

HWND Sheet::Place(int index, const char* caption, const char* cls, const char* text, DWORD style, SIZE size,
                  DWORD ex_style) {
  const POINT o = CellOrigin(index);
  Captions().push_back(shots::Caption{RECT{o.x, o.y - 18, o.x + kCell.cx - 10, o.y}, caption});
  // The child's control ID is 100 plus the cell index, so cell 3 sends notices with ID 103.
  HWND h = CreateWindowEx(ex_style, cls, text, WS_CHILD | WS_VISIBLE | style, o.x, o.y, size.cx, size.cy, sheet_,
                          reinterpret_cast<HMENU>(std::intptr_t(100 + index)), nullptr, nullptr);
  InvalidateRect(sheet_, nullptr, TRUE);
  Pump();
  return h;
}

HWND Sheet::Holder(int index, const char* caption, SIZE size) {
  return Place(index, caption, "ShotHolder", "", WS_CLIPCHILDREN, size, WS_EX_CLIENTEDGE);
}

void Sheet::Pump() { user::PumpMessages(); }

void Sheet::Hover(HWND hwnd, POINT client) {
  ClientToScreen(hwnd, &client);
  display_.InjectPointerMove(client);
  Pump();
}

base::Surface32 Sheet::OnScreen(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  return OnScreen(r);
}

base::Surface32 Sheet::OnScreen(const RECT& r) {
  // Pump, paint, pump again: queued invalidations become paints, and messages raised while
  // painting are handled before the capture.
  Pump();
  UpdateWindow(sheet_);
  Pump();
  const base::Surface32 screen = display_.Screenshot();
  // The rectangle is clipped to the screen; e.g. {-5, 10, 30, 40} copies columns 0..29. A
  // rectangle wholly off-screen gives a 0x0 surface.
  const int left = std::max(0, int(r.left)), top = std::max(0, int(r.top));
  const int right = std::min(screen.width(), int(r.right)), bottom = std::min(screen.height(), int(r.bottom));
  if (right <= left || bottom <= top) return base::Surface32(0, 0);
  base::Surface32 out(right - left, bottom - top);
  for (int y = top; y < bottom; ++y)
    std::memcpy(out.row(y - top), screen.row(y) + left, std::size_t(right - left) * sizeof(base::Bgra));
  return out;
}

void Sheet::Write(const std::string& name) {
  const std::string dir = OutputDirectory();
  // Succeeds without change when the folder already exists.
  std::filesystem::create_directories(dir);
  Pump();
  UpdateWindow(sheet_);
  Pump();
  display_.WriteScreenshotPng(dir + "/" + name + ".png");
}

// Sizes first, then each row byte by byte; two 0x0 surfaces compare equal.
bool Same(const base::Surface32& a, const base::Surface32& b) {
  if (a.width() != b.width() || a.height() != b.height()) return false;
  for (int y = 0; y < a.height(); ++y)
    if (std::memcmp(a.row(y), b.row(y), std::size_t(a.width()) * sizeof(base::Bgra)) != 0) return false;
  return true;
}

}  // namespace shots
