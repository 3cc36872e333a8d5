#include "skin/data/background_parent.h"

#include <algorithm>
#include <vector>

#include "platform/framework/graphics.h"
#include "platform/gdi/gdi.h"
#include "skin/data/engine_delivery.h"

namespace skindata {
namespace {

// Parents painting themselves into a child's picture right now. Their painting reaches their
// windowless children again; a child that asks the same parent once more gets its colour
// instead of an endless descent.
std::vector<const TWinControl*>& SelfPainting() {
  static std::vector<const TWinControl*> parents;
  return parents;
}

}  // namespace

LRESULT ControlBackgroundParent::Ask(WORD code, LPARAM lparam) {
  if (!parent_ || parent_->ComponentState().Contains(csDestroying)) return 0;
  if (parent_->HandleAllocated()) return SendAMessage(parent_, code, lparam);
  return parent_->Perform(SM_ALPHACMD, AcHi(code), lparam);
}

void ControlBackgroundParent::AnswerBackground(paint::TacBGInfo& info) { Ask(AC_GETBG, reinterpret_cast<LPARAM>(&info)); }

bool ControlBackgroundParent::PaintBackground(base::Surface32& target, POINT origin, const RECT& clip) {
  if (!parent_ || parent_->ComponentState().Contains(csDestroying) || target.empty()) return false;
  auto& painting = SelfPainting();
  if (std::find(painting.begin(), painting.end(), parent_) != painting.end()) return false;
  HDC dc = gdi::CreateSurfaceDC(&target, POINT{0, 0}, gdi::Region(RECT{0, 0, target.width(), target.height()}));
  if (!dc) return false;
  // Released, and the parent taken off the list, however its painting ends.
  struct Scope {
    HDC dc;
    std::vector<const TWinControl*>& painting;
    ~Scope() {
      gdi::ReleaseSurfaceDC(dc);
      painting.pop_back();
    }
  } scope{dc, painting};
  painting.push_back(parent_);
  SetViewportOrgEx(dc, origin.x, origin.y, nullptr);
  IntersectClipRect(dc, clip.left, clip.top, clip.right, clip.bottom);
  // Performed, so that a parent without a window paints without getting one.
  parent_->Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  parent_->Perform(WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
  return true;
}

paint::TColor ControlBackgroundParent::FallbackColor() {
  if (!parent_) return paint::kNoParentColor;
  // A skinned parent answers with the colour its children see; 0 is no answer (an unskinned
  // parent does not handle the question), and then the parent's own colour stands.
  if (const LRESULT answer = Ask(AC_GETCONTROLCOLOR, 0); answer != 0) return paint::TColor(answer) & 0xFFFFFF;
  return paint::TColor(ColorToRGB(parent_->Color())) & 0xFFFFFF;
}

}  // namespace skindata
