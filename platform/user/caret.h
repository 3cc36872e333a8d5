#pragma once
// The caret: one per program, owned by a window, drawn by inverting its rectangle and
// blinking on a timer of the loop. BeginPaint takes it off the window and EndPaint puts it
// back, so painting never leaves a stale caret behind.
#include "platform/user/types.h"

BOOL CreateCaret(HWND hwnd, HBITMAP bitmap, int width, int height);  // bitmap is ignored: a solid caret
BOOL DestroyCaret();
BOOL ShowCaret(HWND hwnd);  // a caret starts hidden; ShowCaret undoes one HideCaret
BOOL HideCaret(HWND hwnd);
BOOL SetCaretPos(int x, int y);  // client coordinates of the owner
BOOL GetCaretPos(POINT* point);

namespace user::internal {
// The painting protocol's side of the caret.
void HideCaretForPaint(HWND hwnd);
void RestoreCaretAfterPaint(HWND hwnd);
void CaretWindowGone(HWND hwnd);
void ResetCaret();
}  // namespace user::internal
