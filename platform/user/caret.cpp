#include "platform/user/caret.h"

#include "platform/user/internal.h"
#include "platform/user/message.h"
#include "platform/user/metrics.h"
#include "platform/user/paint.h"

namespace user::internal {
namespace {

struct Caret {
  HWND hwnd = nullptr;
  int width = 0;
  int height = 0;
  POINT pos{};
  int hide_count = 1;
  bool drawn = false;
  bool hidden_for_paint = false;
  UINT_PTR timer = 0;
};

Caret& TheCaret() {
  static Caret caret;
  return caret;
}

void Invert() {
  Caret& c = TheCaret();
  if (!Get(c.hwnd)) return;
  HDC dc = GetDC(c.hwnd);
  PatBlt(dc, c.pos.x, c.pos.y, c.width, c.height, DSTINVERT);
  ReleaseDC(c.hwnd, dc);
  c.drawn = !c.drawn;
}

void Erase() {
  if (TheCaret().drawn) Invert();
}

void Blink(HWND, UINT, UINT_PTR, DWORD) {
  Caret& c = TheCaret();
  if (c.hwnd && c.hide_count == 0 && !c.hidden_for_paint) Invert();
}

void RestartBlink() {
  Caret& c = TheCaret();
  if (c.timer) KillTimer(nullptr, c.timer);
  c.timer = SetTimer(nullptr, 0, GetCaretBlinkTime(), Blink);
}

}  // namespace

void HideCaretForPaint(HWND hwnd) {
  Caret& c = TheCaret();
  if (c.hwnd != hwnd || c.hidden_for_paint) return;
  Erase();
  c.hidden_for_paint = true;
}

void RestoreCaretAfterPaint(HWND hwnd) {
  Caret& c = TheCaret();
  if (c.hwnd != hwnd || !c.hidden_for_paint) return;
  c.hidden_for_paint = false;
  if (c.hide_count == 0) Invert();
}

void CaretWindowGone(HWND hwnd) {
  if (TheCaret().hwnd == hwnd) DestroyCaret();
}

void ResetCaret() { TheCaret() = Caret{}; }

}  // namespace user::internal

using namespace user::internal;

BOOL CreateCaret(HWND hwnd, HBITMAP, int width, int height) {
  if (!Get(hwnd) || width < 0 || height < 0) return FALSE;
  DestroyCaret();
  Caret& c = TheCaret();
  c.hwnd = hwnd;
  c.width = width ? width : GetSystemMetrics(SM_CXBORDER);
  c.height = height ? height : GetSystemMetrics(SM_CYBORDER);
  return TRUE;
}

BOOL DestroyCaret() {
  Caret& c = TheCaret();
  if (!c.hwnd) return FALSE;
  Erase();
  if (c.timer) KillTimer(nullptr, c.timer);
  c = Caret{};
  return TRUE;
}

BOOL ShowCaret(HWND hwnd) {
  Caret& c = TheCaret();
  if (!c.hwnd || (hwnd && hwnd != c.hwnd) || c.hide_count == 0) return FALSE;
  if (--c.hide_count == 0) {
    if (!c.hidden_for_paint) Invert();
    RestartBlink();
  }
  return TRUE;
}

BOOL HideCaret(HWND hwnd) {
  Caret& c = TheCaret();
  if (!c.hwnd || (hwnd && hwnd != c.hwnd)) return FALSE;
  if (c.hide_count++ == 0) Erase();
  return TRUE;
}

BOOL SetCaretPos(int x, int y) {
  Caret& c = TheCaret();
  if (!c.hwnd) return FALSE;
  if (c.pos.x == x && c.pos.y == y) return TRUE;
  Erase();
  c.pos = POINT{x, y};
  if (c.hide_count == 0 && !c.hidden_for_paint) {
    Invert();
    RestartBlink();
  }
  return TRUE;
}

BOOL GetCaretPos(POINT* point) {
  Caret& c = TheCaret();
  if (!point || !c.hwnd) return FALSE;
  *point = c.pos;
  return TRUE;
}
