// The platform's own modal message box: icon, wrapped text and an OK button, drawn with the
// drawing layer, dismissed by a click on OK or by Enter, Escape or Space.
#include <algorithm>
#include <cstring>

#include "platform/user/input.h"
#include "platform/user/internal.h"
#include "platform/user/message.h"
#include "platform/user/message_box.h"
#include "platform/user/metrics.h"
#include "platform/user/paint.h"
#include "platform/user/session.h"
#include "platform/user/window.h"

namespace {

// Sizes in pixels of the box's client area; kMaxTextWidth is the width the text is wrapped to in
// Layout.
constexpr int kMargin = 12;
constexpr int kIconSize = 32;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kMaxTextWidth = 420;

// State of one box, living on the stack of ShowMessageBoxWindow and reached by BoxProc through
// GWLP_USERDATA; `request` must outlive the box, and `done` and `result` are how the window
// procedure ends the modal loop.
struct Box {
  const user::MessageBoxRequest* request = nullptr;
  RECT icon{};
  RECT text{};
  RECT button{};
  bool pressed = false;
  bool done = false;
  // Stays IDOK when the loop ends any other way (window gone, WM_QUIT, WaitMessage failing), so
  // every way out reports IDOK.
  int result = IDOK;
  HFONT font = nullptr;
};

// Created on first use holding ShowMessageBoxWindow; SetMessageBoxReporter swaps it, and
// MessageBox calls whatever it holds.
user::MessageBoxReporter& Reporter() {
  static user::MessageBoxReporter reporter = user::ShowMessageBoxWindow;
  return reporter;
}

// Null before WM_NCCREATE stores the pointer and after Cleanup clears it, so every caller checks
// it.
Box* BoxOf(HWND hwnd) { return reinterpret_cast<Box*>(GetWindowLongPtr(hwnd, GWLP_USERDATA)); }

// A one-pixel-high row covering x0 up to, but not including, x1.
void FillRow(HDC dc, int x0, int x1, int y, HBRUSH brush) {
  RECT r{x0, y, x1, y + 1};
  FillRect(dc, &r, brush);
}

// A filled disc of the icon's size, drawn row by row.
void Disc(HDC dc, const RECT& r, COLORREF colour) {
  // Each row is sampled at its centre; `half` is the squared half-width there, and w grows while
  // (w+0.5)² still fits. For d = 32, row 0 has dy = -15.5 and half = 15.75; w stops at 4, since
  // 4.5² = 20.25, so the row spans cx-4 to cx+4.
  HBRUSH brush = CreateSolidBrush(colour);
  const int d = r.Width();
  const double radius = d / 2.0;
  for (int y = 0; y < d; ++y) {
    const double dy = y + 0.5 - radius;
    const double half = radius * radius - dy * dy;
    if (half <= 0) continue;
    int w = 0;
    while ((w + 0.5) * (w + 0.5) <= half) ++w;
    const int cx = r.left + d / 2;
    FillRow(dc, cx - w, cx + w, r.top + y, brush);
  }
  DeleteObject(brush);
}

void DrawIcon(HDC dc, const RECT& r, UINT type) {
  // Only the icon bits are compared; any other value draws no icon.
  const UINT icon = type & MB_ICONMASK;
  HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
  if (icon == MB_ICONERROR) {
    Disc(dc, r, RGB(200, 30, 30));
    // A white cross, three pixels thick.
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    HGDIOBJ old = SelectObject(dc, pen);
    // Each diagonal is drawn three times, shifted one pixel left and right, to make the
    // three-pixel thickness.
    for (int t = -1; t <= 1; ++t) {
      MoveToEx(dc, r.left + 10 + t, r.top + 10, nullptr);
      LineTo(dc, r.right - 10 + t, r.bottom - 10);
      MoveToEx(dc, r.right - 11 + t, r.top + 10, nullptr);
      LineTo(dc, r.left + 9 + t, r.bottom - 10);
    }
    SelectObject(dc, old);
    DeleteObject(pen);
  } else if (icon == MB_ICONWARNING) {
    HBRUSH yellow = CreateSolidBrush(RGB(245, 200, 20));
    // Row y reaches y/2 pixels either side of the centre column, so the triangle widens by two
    // pixels every second row. At y = 30 of a 32-pixel icon it spans left+1 to left+32.
    for (int y = 2; y < r.Height() - 1; ++y) {
      const int half = y / 2;
      FillRow(dc, r.left + r.Width() / 2 - half, r.left + r.Width() / 2 + half + 1, r.top + y, yellow);
    }
    DeleteObject(yellow);
    HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
    RECT bar{r.left + 15, r.top + 11, r.left + 18, r.top + 23};
    FillRect(dc, &bar, black);
    RECT dot{r.left + 15, r.top + 25, r.left + 18, r.top + 28};
    FillRect(dc, &dot, black);
    DeleteObject(black);
  } else if (icon == MB_ICONINFORMATION || icon == MB_ICONQUESTION) {
    Disc(dc, r, RGB(30, 90, 200));
    if (icon == MB_ICONINFORMATION) {
      RECT dot{r.left + 14, r.top + 7, r.left + 18, r.top + 11};
      FillRect(dc, &dot, white);
      RECT bar{r.left + 14, r.top + 13, r.left + 18, r.top + 25};
      FillRect(dc, &bar, white);
    } else {
      RECT text = r;
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, RGB(255, 255, 255));
      DrawText(dc, "?", 1, &text, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
    }
  }
  DeleteObject(white);
}

void Paint(HWND hwnd, HDC dc) {
  Box* box = BoxOf(hwnd);
  if (!box) return;
  // The font is selected only if it was created, and the old one is restored only when a previous
  // object came back.
  HGDIOBJ old_font = box->font ? SelectObject(dc, box->font) : nullptr;
  DrawIcon(dc, box->icon, box->request->type);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  RECT text = box->text;
  // Uses the same flags and font as Layout's measurement, so the text wraps exactly as it was
  // measured.
  DrawText(dc, box->request->text.c_str(), -1, &text, DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
  RECT b = box->button;
  FillRect(dc, &b, GetSysColorBrush(COLOR_BTNFACE));
  FrameRect(dc, &b, GetSysColorBrush(COLOR_3DDKSHADOW));
  RECT inner{b.left + 1, b.top + 1, b.right - 1, b.bottom - 1};
  // Pressed swaps the highlight edge for a shadow and nudges the caption by one pixel, so the
  // button looks pushed in.
  FrameRect(dc, &inner, GetSysColorBrush(box->pressed ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT));
  RECT caption = b;
  if (box->pressed) OffsetRect(&caption, 1, 1);
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  DrawText(dc, "OK", 2, &caption, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
  if (old_font) SelectObject(dc, old_font);
}

// Only marks the box finished; the loop in ShowMessageBoxWindow sees `done` and exits, and Cleanup
// destroys the window.
void Finish(HWND hwnd, int result) {
  if (Box* box = BoxOf(hwnd)) {
    box->done = true;
    box->result = result;
  }
}

LRESULT BoxProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  // Still null at WM_NCCREATE, which is the message that stores it.
  Box* box = BoxOf(hwnd);
  switch (msg) {
    case WM_NCCREATE: {
      auto* cs = reinterpret_cast<CREATESTRUCT*>(lparam);
      // lpCreateParams is the &box handed to CreateWindowEx.
      SetWindowLongPtr(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
      return TRUE;
    }
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      if (dc) Paint(hwnd, dc);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_LBUTTONDOWN:
      if (box) {
        const POINT p{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
        // Only a press on the button counts; the capture makes its release reach this window even
        // off the button.
        if (PtInRect(&box->button, p)) {
          box->pressed = true;
          SetCapture(hwnd);
          InvalidateRect(hwnd, &box->button, FALSE);
        }
      }
      return 0;
    case WM_LBUTTONUP:
      // Finishes only when the press began on the button and the release is still on it; releasing
      // elsewhere just unpresses it.
      if (box && box->pressed) {
        box->pressed = false;
        ReleaseCapture();
        InvalidateRect(hwnd, &box->button, FALSE);
        const POINT p{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
        if (PtInRect(&box->button, p)) Finish(hwnd, IDOK);
      }
      return 0;
    case WM_KEYDOWN:
      // With a single button, all three keys give IDOK.
      if (wparam == VK_RETURN || wparam == VK_ESCAPE || wparam == VK_SPACE) Finish(hwnd, IDOK);
      return 0;
    case WM_CLOSE:
      // Handled here so the default handling does not destroy the window; the box ends through the
      // loop instead, with IDOK.
      Finish(hwnd, IDOK);
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wparam, lparam);
  }
}

bool RegisterBoxClass() {
  WNDCLASS wc;
  // A class already registered is reused, so repeated boxes register it once.
  if (GetClassInfo(nullptr, user::kMessageBoxClass, &wc)) return true;
  wc = WNDCLASS{};
  wc.lpfnWndProc = BoxProc;
  wc.hbrBackground = reinterpret_cast<HBRUSH>(std::intptr_t(COLOR_BTNFACE + 1));
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = user::kMessageBoxClass;
  return RegisterClass(&wc) != 0;
}

void Layout(Box& box, SIZE* client) {
  // A screen DC is used only for measuring: with DT_CALCRECT, DrawText fills `measure` and draws
  // nothing.
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = box.font ? SelectObject(dc, box.font) : nullptr;
  RECT measure{0, 0, kMaxTextWidth, 0};
  const std::string& text = box.request->text;
  // Empty text is measured as a space, so the text rectangle still gets one line's height.
  DrawText(dc, text.empty() ? " " : text.c_str(), -1, &measure, DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS | DT_CALCRECT);
  if (old) SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  const bool has_icon = (box.request->type & MB_ICONMASK) != 0;
  const int text_left = kMargin + (has_icon ? kIconSize + kMargin : 0);
  // The body is as tall as the taller of icon and text.
  const int body = std::max(has_icon ? kIconSize : 0, int(measure.Height()));
  // Example: with an icon and 300-pixel text, text_left = 12+32+12 = 56 and width = 56+300+12 =
  // 368. The width is never below 200 or the button plus margins.
  const int width = std::max({text_left + int(measure.Width()) + kMargin, kButtonWidth + 2 * kMargin, 200});
  box.icon = RECT{kMargin, kMargin, kMargin + kIconSize, kMargin + kIconSize};
  // Text shorter than the icon is centred against it: 16-pixel text beside a 32-pixel body starts
  // at 12+8 = 20.
  const int text_top = kMargin + std::max(0, (body - int(measure.Height())) / 2);
  box.text = RECT{text_left, text_top, text_left + measure.Width(), text_top + measure.Height()};
  const int button_top = kMargin + body + kMargin;
  box.button = RECT{(width - kButtonWidth) / 2, button_top, (width + kButtonWidth) / 2, button_top + kButtonHeight};
  *client = SIZE{width, button_top + kButtonHeight + kMargin};
}

}  // namespace

namespace user {

MessageBoxReporter SetMessageBoxReporter(MessageBoxReporter reporter) {
  // Returns the reporter in use; a null one puts back ShowMessageBoxWindow.
  MessageBoxReporter old = std::move(Reporter());
  Reporter() = reporter ? std::move(reporter) : MessageBoxReporter(ShowMessageBoxWindow);
  return old;
}

int ShowMessageBoxWindow(const MessageBoxRequest& request) {
  display::Display* display = CurrentDisplay();
  // Returns 0, which is not IDOK, when there is no display or the class cannot be registered.
  if (!display || !RegisterBoxClass()) return 0;
  Box box;
  box.request = &request;
  NONCLIENTMETRICS ncm;
  // The system message font; it may fail to be created, and every use checks for null.
  SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0);
  box.font = CreateFontIndirect(&ncm.lfMessageFont);
  SIZE client;
  Layout(box, &client);

  const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  const DWORD ex_style = WS_EX_DLGMODALFRAME | WS_EX_TOPMOST;
  RECT frame{0, 0, client.cx, client.cy};
  // Grows the client rectangle into the frame, so the client area keeps the laid-out size.
  AdjustWindowRectEx(&frame, style, FALSE, ex_style);
  // The box is centred on the owner's top-level window, or on the work area when there is none.
  const HWND owner = request.owner ? GetAncestor(request.owner, GA_ROOT) : nullptr;
  RECT area;
  if (!owner || !GetWindowRect(owner, &area)) SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0);
  const int x = area.left + (area.Width() - frame.Width()) / 2, y = area.top + (area.Height() - frame.Height()) / 2;
  HWND hwnd = CreateWindowEx(ex_style, kMessageBoxClass, request.caption.c_str(), style, x, y, frame.Width(),
                             frame.Height(), owner, nullptr, nullptr, &box);
  if (!hwnd) {
    if (box.font) DeleteObject(box.font);
    return 0;
  }
  // The box goes, and its owner is enabled again, however the loop ends: a message dispatched
  // in it may throw, and the error passes on to whoever dispatched the message being reported.
  struct Cleanup {
    HWND hwnd;
    HWND owner;
    bool owner_was_enabled;
    HFONT font;
    // Runs on a normal return and when a dispatched message throws.
    ~Cleanup() {
      if (owner_was_enabled) EnableWindow(owner, TRUE);
      if (IsWindow(hwnd)) {
        // Clears the pointer first, so messages sent while the window is destroyed find no Box.
        SetWindowLongPtr(hwnd, GWLP_USERDATA, 0);
        DestroyWindow(hwnd);
      }
      if (owner && IsWindow(owner)) SetActiveWindow(owner);
      if (font) DeleteObject(font);
    }
  } cleanup{hwnd, owner, owner && IsWindowEnabled(owner), box.font};
  // An owner already disabled is left disabled and is not re-enabled afterwards.
  if (cleanup.owner_was_enabled) EnableWindow(owner, FALSE);
  ShowWindow(hwnd, SW_SHOW);
  SetFocus(hwnd);
  UpdateWindow(hwnd);

  MSG msg;
  bool quit = false;
  int quit_code = 0;
  while (!box.done && IsWindow(hwnd)) {
    if (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      // WM_QUIT ends the box; it is posted again after the loop so the caller's loop still sees
      // it.
      if (msg.message == WM_QUIT) {
        quit = true;
        quit_code = int(msg.wParam);
        break;
      }
      TranslateMessage(&msg);
      DispatchMessage(&msg);
      continue;
    }
    // Nothing can ever arrive (a headless screen with nothing injected): the box would
    // wait for ever, so it is taken as dismissed.
    if (!WaitMessage()) break;
  }
  if (quit) PostQuitMessage(quit_code);
  return box.result;
}

}  // namespace user

// A null text becomes empty and a null caption becomes "Error".
int MessageBox(HWND owner, const char* text, const char* caption, UINT type) {
  user::MessageBoxRequest request;
  request.owner = owner;
  request.text = text ? text : "";
  request.caption = caption ? caption : "Error";
  request.type = type;
  // Called through a copy, so a reporter that calls SetMessageBoxReporter while it runs keeps
  // running.
  user::MessageBoxReporter reporter = Reporter();
  return reporter ? reporter(request) : 0;
}

// Plays nothing and always reports success.
BOOL MessageBeep(UINT) { return TRUE; }
