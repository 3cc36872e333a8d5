// TsSkinProvider: glued forms. When a move starts, the visible skinned forms named in
// GluedForms that touch this one edge to edge are recorded with their offsets; while it moves
// they keep them; when it ends they are let go.
#include <algorithm>

#include "platform/user/user.h"
#include "skin/data/engine_delivery.h"
#include "skin/forms/frame_snap.h"
#include "skin/forms/skin_provider.h"

namespace skinforms {

void TsSkinProvider::GlueForms() {
  glued_.clear();
  HWND h = Handle();
  if (h == nullptr || GluedForms.empty()) return;
  RECT mine{};
  GetWindowRect(h, &mine);
  std::vector<TCustomForm*> candidates;
  std::vector<RECT> rects;
  for (TCustomForm* f : skindata::SkinnedForms()) {
    if (f == form_ || !f->HandleAllocated() || !IsWindowVisible(f->Handle())) continue;
    if (std::find(GluedForms.begin(), GluedForms.end(), f->Name()) == GluedForms.end()) continue;
    RECT r{};
    GetWindowRect(f->Handle(), &r);
    candidates.push_back(f);
    rects.push_back(r);
  }
  for (int i : TouchingEdgeToEdge(mine, rects)) {
    const RECT& r = rects[std::size_t(i)];
    glued_.push_back({candidates[std::size_t(i)], POINT{r.left - mine.left, r.top - mine.top}});
  }
}

bool TsSkinProvider::IsGlued(const TCustomForm* form) const {
  return std::any_of(glued_.begin(), glued_.end(), [form](const GluedForm& g) { return g.form == form; });
}

void TsSkinProvider::MoveGluedForms() {
  HWND h = Handle();
  if (h == nullptr || glued_.empty()) return;
  RECT mine{};
  GetWindowRect(h, &mine);
  const std::vector<TCustomForm*> live = skindata::SkinnedForms();
  for (const GluedForm& g : glued_) {
    // A glued form closed during the move is not touched again.
    if (std::find(live.begin(), live.end(), g.form) == live.end() || !g.form->HandleAllocated()) continue;
    SetWindowPos(g.form->Handle(), nullptr, mine.left + g.offset.x, mine.top + g.offset.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

}  // namespace skinforms
