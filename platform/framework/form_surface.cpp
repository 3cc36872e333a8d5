// TCustomForm's surface: its canvas and OnPaint, window state, stay-on-top, constant opacity
// and the icon.
#include <algorithm>

#include "platform/framework/application.h"
#include "platform/framework/canvas.h"
#include "platform/framework/form.h"
#include "platform/framework/form_canvas.h"
#include "platform/user/user.h"

// ---- Canvas and painting -------------------------------------------------------------------

TCanvas& TCustomForm::Canvas() {
  // The canvas is made on first use with the form's font and colour; PaintWindow assigns them
  // again on each paint, so later changes still reach painting.
  if (!canvas_) {
    canvas_ = std::make_unique<TFormCanvas>(*this);
    canvas_->Font().Assign(Font());
    canvas_->Brush().SetColor(Color());
  }
  return *canvas_;
}

void TCustomForm::ReleaseCanvasDC() {
  if (canvas_) canvas_->FreeWindowDC();
}

void TCustomForm::DestroyWnd() {
  // The canvas may hold a window DC of this window, so the DC is given back before the window is
  // destroyed.
  ReleaseCanvasDC();
  TWinControl::DestroyWnd();
}

void TCustomForm::PaintWindow(HDC dc) {
  TCanvas& canvas = Canvas();
  // A window DC lent outside painting is returned first, so while TCanvasOn attaches dc the canvas
  // draws only on the paint DC.
  canvas_->FreeWindowDC();
  const TCanvasOn on(canvas, dc);
  canvas.Font().Assign(Font());
  canvas.Brush().SetColor(Color());
  canvas.Brush().SetStyle(bsSolid);
  Paint();
}

void TCustomForm::Paint() {
  if (OnPaint) OnPaint(this);
}

// ---- Window state --------------------------------------------------------------------------

TWindowState TCustomForm::WindowState() const {
  // Without a visible window the stored state is the one the form will show in; otherwise the live
  // window decides.
  if (!handle_ || !IsWindowVisible(handle_)) return window_state_;
  if (IsIconic(handle_)) return wsMinimized;
  if (IsZoomed(handle_)) return wsMaximized;
  return wsNormal;
}

void TCustomForm::SetWindowState(TWindowState state) {
  window_state_ = state;
  // ShowWindow is called only when the visible window is not already in that state; a hidden form
  // just stores the state for ShowCommand.
  if (handle_ && IsWindowVisible(handle_) && WindowState() != state) ShowWindow(handle_, ShowCommand());
}

int TCustomForm::ShowCommand() const {
  switch (window_state_) {
    case TWindowState::wsMinimized:
      return SW_SHOWMINIMIZED;
    case TWindowState::wsMaximized:
      return SW_SHOWMAXIMIZED;
    default:
      return SW_SHOWNORMAL;
  }
}

// Follows WM_SIZE's size type in window_state_ and returns true only when the main form leaves
// wsMinimized, e.g. SIZE_RESTORED on a showing main form that was minimized.
bool TCustomForm::NoteSize(WPARAM size_type) {
  const TWindowState old = window_state_;
  switch (size_type) {
    case SIZE_MINIMIZED:
      window_state_ = wsMinimized;
      break;
    case SIZE_MAXIMIZED:
      window_state_ = wsMaximized;
      break;
    case SIZE_RESTORED:
      // A hidden form keeps the state it is to show in while it is moved or sized.
      if (Showing()) window_state_ = wsNormal;
      break;
    default:
      break;
  }
  return old == wsMinimized && window_state_ != wsMinimized && Application && Application->MainForm() == this;
}

// ---- Stay on top, opacity ------------------------------------------------------------------

void TCustomForm::SetFormStyle(TFormStyle style) {
  if (style == form_style_) return;
  form_style_ = style;
  // With a window the change applies at once, without moving, sizing or activating it; without one
  // only form_style_ is stored.
  if (handle_)
    SetWindowPos(handle_, style == fsStayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TCustomForm::SetAlphaBlend(bool value) {
  if (value == alpha_blend_) return;
  alpha_blend_ = value;
  if (!handle_) return;
  if (value) {
    ApplyAlphaBlend();
    return;
  }
  // Turning blending off removes WS_EX_LAYERED, if set, and forces a full redraw, frame and all
  // children included.
  const DWORD ex = DWORD(GetWindowLong(handle_, GWL_EXSTYLE));
  if (!(ex & WS_EX_LAYERED)) return;
  SetWindowLong(handle_, GWL_EXSTYLE, LONG(ex & ~WS_EX_LAYERED));
  RedrawWindow(handle_, nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
}

void TCustomForm::SetAlphaBlendValue(BYTE value) {
  if (value == alpha_blend_value_) return;
  alpha_blend_value_ = value;
  // ApplyAlphaBlend does nothing while blending is off or there is no window, so in those cases
  // the value is only stored.
  ApplyAlphaBlend();
}

void TCustomForm::ApplyAlphaBlend() {
  // WS_EX_LAYERED is added only when missing; the constant alpha then runs from 0, fully
  // transparent, to 255, opaque.
  if (!handle_ || !alpha_blend_) return;
  const DWORD ex = DWORD(GetWindowLong(handle_, GWL_EXSTYLE));
  if (!(ex & WS_EX_LAYERED)) SetWindowLong(handle_, GWL_EXSTYLE, LONG(ex | WS_EX_LAYERED));
  SetLayeredWindowAttributes(handle_, 0, alpha_blend_value_, LWA_ALPHA);
}

// ---- Icon ----------------------------------------------------------------------------------

void TCustomForm::ApplyIcon() {
  if (!handle_) return;
  HICON icon = icon_.Handle();
  // Both icon sizes get the same handle.
  SendMessage(handle_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
  SendMessage(handle_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
  // The task bar keeps the pictures it was given last when the icon goes (the application may
  // have given it its own).
  if (!icon_.Empty()) SetWindowIconPixels(handle_, {icon_.Surface()});
}
