#pragma once
// The canvas of a form: the paint DC while the form paints (attached by the form); used outside
// painting, a window DC of the form, given back when the framework message being handled ends
// (AtMessageEnd), or by FreeWindowDC.
#include <memory>

#include "platform/framework/canvas.h"
#include "platform/user/types.h"

class TCustomForm;

class TFormCanvas : public TCanvas {
 public:
  explicit TFormCanvas(TCustomForm& form) : form_(form) {}
  ~TFormCanvas() override { FreeWindowDC(); }

  void FreeWindowDC();

 protected:
  void CreateHandle() override;

 private:
  TCustomForm& form_;
  HWND window_ = nullptr;
  HDC window_dc_ = nullptr;
  // Alive while window_dc_ is held: the give-back at the message's end finds it gone when the
  // DC went earlier (or the canvas did).
  std::shared_ptr<int> lease_;
};
