#pragma once
// THintWindow: the small pop-up that shows a control's hint near the pointer.
//
// A top-level window above every other (topmost), owned by the application's window, that
// never takes the activation and lets the pointer through (HTTRANSPARENT), so the control
// under it stays the one under the pointer. It is shown and hidden directly, not through
// Visible: ActivateHint puts it on the screen, ReleaseHint takes it off. Painted as a border
// around the text on the info-background colour, in the info-text colour.
#include <string>

#include "platform/framework/win_control.h"

class THintWindow : public TCustomControl {
 public:
  explicit THintWindow(TComponent* owner);

  // The window rectangle the hint needs, at the origin: the text laid out with word breaks at
  // most max_width pixels wide, plus the margins and the border.
  virtual RECT CalcHintRect(int max_width, const std::string& hint);
  // Shows the hint in `rect` (screen) without activating.
  virtual void ActivateHint(const RECT& rect, const std::string& hint);
  void ReleaseHint();
  bool HintShown();

 protected:
  void CreateParams(TCreateParams& params) override;
  void Dispatch(TMessage& message) override;
  void Paint() override;
  bool IsTopLevel() const override { return true; }
};
