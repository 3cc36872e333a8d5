/*
 * Shows hint text in a topmost popup that is not activated. CalcHintRect measures the wrapped text
 * with the hint font and adds margins and border; ActivateHint sets the caption and shows the
 * window at a given rectangle. Paint fills the info background and draws the text inset by
 * kMargin, and ReleaseHint hides the window.
 */
#include "platform/framework/hint_window.h"

#include "platform/framework/application.h"
#include "platform/framework/canvas.h"
#include "platform/user/user.h"

namespace {

constexpr UINT kTextFormat = DT_LEFT | DT_WORDBREAK | DT_NOPREFIX;
// Text inset from the client edge: 2 on each side.
constexpr int kMargin = 2;

}  // namespace

THintWindow::THintWindow(TComponent* owner) : TCustomControl(owner) {
  SetVisible(false);
  SetParentFont(false);
  SetColor(clInfoBk);
  Font().SetColor(clInfoText);
  ControlStyle().Include(csOpaque);
}

void THintWindow::CreateParams(TCreateParams& params) {
  TCustomControl::CreateParams(params);
  params.Style = WS_POPUP | WS_BORDER;
  // A tool window that is not activated, so showing the hint leaves the active window active.
  params.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
  params.WndParent = Application ? Application->Handle() : nullptr;
  params.WinClassName = "THintWindow";
}

void THintWindow::Dispatch(TMessage& message) {
  // HTTRANSPARENT lets mouse input pass to the windows beneath the hint.
  if (message.Msg == WM_NCHITTEST) {
    message.Result = HTTRANSPARENT;
    return;
  }
  TCustomControl::Dispatch(message);
}

RECT THintWindow::CalcHintRect(int max_width, const std::string& hint) {
  RECT r{0, 0, max_width > 0 ? max_width : 0, 0};
  HDC dc = CreateCompatibleDC(nullptr);
  if (dc) {
    HGDIOBJ old = SelectObject(dc, Font().Handle());
    // Wraps at the rect's width and sets the rect to the text's extent; if no DC is made, the text
    // counts as 0 by 0.
    DrawText(dc, hint.c_str(), int(hint.size()), &r, kTextFormat | DT_CALCRECT);
    SelectObject(dc, old);
    DeleteDC(dc);
  }
  // The margins, and the one-pixel border on each side.
  r.right += 2 * kMargin + 2;
  // E.g. text of 100×13 gives a 106×19 rectangle: 2 of margin and 1 of border on each side.
  r.bottom += 2 * kMargin + 2;
  return r;
}

void THintWindow::ActivateHint(const RECT& rect, const std::string& hint) {
  SetCaption(hint);
  HWND h = Handle();
  // The rectangle's size becomes the window's size, so a CalcHintRect result moved to the hint's
  // place fits the text.
  SetWindowPos(h, HWND_TOPMOST, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOACTIVATE);
  ShowWindow(h, SW_SHOWNA);
  // Repaints so the new caption shows.
  Invalidate();
}

void THintWindow::ReleaseHint() {
  if (HandleAllocated() && IsWindowVisible(Handle())) ShowWindow(Handle(), SW_HIDE);
}

bool THintWindow::HintShown() { return HandleAllocated() && IsWindowVisible(Handle()); }

void THintWindow::Paint() {
  TCanvas& canvas = Canvas();
  RECT r = ClientRect();
  canvas.Brush().SetColor(Color());
  canvas.FillRect(r);
  r = RECT{r.left + kMargin, r.top + kMargin, r.right - kMargin, r.bottom - kMargin};
  canvas.Brush().SetStyle(bsClear);
  canvas.TextRect(r, Caption(), kTextFormat);
}
