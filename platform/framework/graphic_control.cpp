/*
 * Paints a windowless control: a WM_PAINT that carries a DC in wParam attaches it to the canvas,
 * resets the font and a solid brush from the control and calls Paint; other messages go to
 * TControl.
 */
#include "platform/framework/graphic_control.h"

#include "platform/framework/canvas.h"

TGraphicControl::TGraphicControl(TComponent* owner) : TControl(owner), canvas_(std::make_unique<TCanvas>()) {}

TGraphicControl::~TGraphicControl() = default;

void TGraphicControl::Dispatch(TMessage& message) {
  if (message.Msg != WM_PAINT || message.WParam == 0) {
    TControl::Dispatch(message);
    return;
  }
  const TCanvasOn on(*canvas_, reinterpret_cast<HDC>(message.WParam));
  canvas_->Font().Assign(Font());
  canvas_->Brush().SetColor(Color());
  canvas_->Brush().SetStyle(bsSolid);
  Paint();
}
