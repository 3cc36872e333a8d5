#pragma once
// The parent side of the background question, over the engine's messages: a control's parent
// is asked with AC_GETBG (LParam -> TacBGInfo); asked to paint, it gets WM_ERASEBKGND and
// WM_PAINT with a DC on the child's picture; otherwise its colour stands for it (its answer to
// AC_GETCONTROLCOLOR, or its own Color when that answer is 0).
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
  // WM_ERASEBKGND, then WM_PAINT, performed on the parent with a DC on `target` whose viewport
  // origin is `origin` and whose clip is `clip` (parent coordinates). False without a parent,
  // and for a parent already painting itself for a child (its painting reaches its windowless
  // children, which may ask again): the colour stands in then.
  bool PaintBackground(base::Surface32& target, POINT origin, const RECT& clip) override;
  paint::TColor FallbackColor() override;

 private:
  LRESULT Ask(WORD code, LPARAM lparam);
  TWinControl* parent_;
};

}  // namespace skindata
