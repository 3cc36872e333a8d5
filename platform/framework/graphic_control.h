#pragma once
// TGraphicControl: a control without a window. It gets every message through Perform and is
// painted only by its parent, which performs WM_PAINT on it with a DC in wParam whose origin is
// at the control's top-left and whose clip is the control's rectangle. Paint draws on Canvas
// while that DC is attached.
#include <memory>

#include "platform/framework/control.h"

class TCanvas;

class TGraphicControl : public TControl {
 public:
  explicit TGraphicControl(TComponent* owner);
  ~TGraphicControl() override;
  std::string_view ClassName() const override { return "TGraphicControl"; }

  TCanvas& Canvas() { return *canvas_; }

 protected:
  virtual void Paint() {}
  void Dispatch(TMessage& message) override;

 private:
  std::unique_ptr<TCanvas> canvas_;
};
