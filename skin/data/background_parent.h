#pragma once
// The parent side of the background question, over the engine's messages: a control's parent
// is asked with AC_GETBG (LParam -> TacBGInfo), and when it does not answer, its colour stands
// for it (a skinned parent's AC_GETCONTROLCOLOR answer, else its own Color).
//
// Asking never creates a window: a parent without one is asked by direct dispatch.
#include "platform/framework/win_control.h"
#include "skin/paint/item_background.h"

namespace skindata {

class ControlBackgroundParent : public paint::BackgroundParent {
 public:
  // `parent` may be null (then nothing answers and the colour is the button face).
  explicit ControlBackgroundParent(TWinControl* parent) : parent_(parent) {}

  void AnswerBackground(paint::TacBGInfo& info) override;
  // A parent is never asked to paint itself into a child's picture here: its painting would
  // reach the asking child again. Its colour stands in instead.
  bool PaintBackground(base::Surface32& target, POINT origin, const RECT& clip) override;
  paint::TColor FallbackColor() override;

 private:
  LRESULT Ask(WORD code, LPARAM lparam);
  TWinControl* parent_;
};

}  // namespace skindata
