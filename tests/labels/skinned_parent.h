#pragma once
// A skinned container for the tests of windowless skinned controls: its section is painted into
// its cache, which it copies on WM_PAINT before painting its windowless children the engine's
// way (each over the background the container describes), as the skinned panels do.
#include "platform/user/scoped.h"
#include "skin/controls/common/child_paint.h"
#include "tests/skincommon/skinned_box.h"

namespace labelstest {

class TSkinnedParent : public skincommontest::TSkinnedBox {
 public:
  TSkinnedParent(TComponent* owner, const std::string& section) : TSkinnedBox(owner, skindata::COC_TsPanel) {
    SkinData.SetSkinSection(section);
    paint_hook_ = HookWindowProc([this](TMessage& m, const TNextWindowProc& next) {
      if (m.Msg != WM_PAINT || !SkinData.Skinned() || !HandleAllocated()) {
        next(m);
        return;
      }
      if (HDC given = reinterpret_cast<HDC>(m.WParam)) {
        PaintAll(given);
      } else {
        user::ScopedPaint paint(Handle());
        PaintAll(paint.dc());
      }
      m.Result = 0;
    });
  }
  ~TSkinnedParent() override { paint_hook_.Remove(); }
  std::string_view ClassName() const override { return "TSkinnedParent"; }

 private:
  void PaintAll(HDC dc) {
    if (!dc) return;
    if (SkinData.BGChanged || SkinData.CacheEmpty()) SkinData.SendToOwner(skindata::AC_PREPARECACHE);
    if (SkinData.CacheEmpty()) return;
    const RECT all{0, 0, Width(), Height()};
    skincontrols::CopyWinControlCache(this, SkinData, all, 0, 0, false, dc, all);
    skincontrols::PaintControls(dc, this, false, POINT{0, 0});
  }
  TWindowHook paint_hook_;
};

}  // namespace labelstest
