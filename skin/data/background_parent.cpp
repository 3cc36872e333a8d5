#include "skin/data/background_parent.h"

#include "platform/framework/graphics.h"
#include "skin/data/engine_delivery.h"

namespace skindata {

LRESULT ControlBackgroundParent::Ask(WORD code, LPARAM lparam) {
  if (!parent_ || parent_->ComponentState().Contains(csDestroying)) return 0;
  if (parent_->HandleAllocated()) return SendAMessage(parent_, code, lparam);
  return parent_->Perform(SM_ALPHACMD, AcHi(code), lparam);
}

void ControlBackgroundParent::AnswerBackground(paint::TacBGInfo& info) { Ask(AC_GETBG, reinterpret_cast<LPARAM>(&info)); }

bool ControlBackgroundParent::PaintBackground(base::Surface32&, POINT, const RECT&) { return false; }

paint::TColor ControlBackgroundParent::FallbackColor() {
  if (!parent_) return paint::kNoParentColor;
  if (Ask(AC_CTRLHANDLED, 0) == 1) return paint::TColor(Ask(AC_GETCONTROLCOLOR, 0)) & 0xFFFFFF;
  return paint::TColor(ColorToRGB(parent_->Color())) & 0xFFFFFF;
}

}  // namespace skindata
