// The cache on its way to the screen, and the window shape of a skin border.
#include <algorithm>

#include "platform/framework/graphic_control.h"
#include "platform/gdi/gdi.h"
#include "platform/user/scoped.h"
#include "platform/user/user.h"
#include "skin/controls/common/common_data.h"
#include "skin/data/background_parent.h"
#include "skin/paint/item_background.h"
#include "skin/paint/region_border.h"

namespace skincontrols {

using namespace skindata;

namespace {

// skin is an out-parameter that is set even when null is returned; callers rely on it only when
// the mask is non-null.
const TsMaskData* BorderOf(int skin_index, const TsSkinManager* manager, const Skin*& skin) {
  skin = manager ? manager->CurrentSkin() : nullptr;
  if (!skin || !skin->IsValidSkinIndex(skin_index)) return nullptr;
  const int b = skin->gd[std::size_t(skin_index)].BorderIndex;
  return skin->IsValidImgIndex(b) ? &skin->ma[std::size_t(b)] : nullptr;
}

// The region of the picture left after the key-coloured corner pixels of the border's top and
// bottom rows are cut out.
gdi::Region ShapeOf(const TsMaskData& mask, const Skin& skin, SIZE size) {
  // Starts as the full rectangle; PaintRgnBorder trims it while drawing into a scratch surface
  // that is then thrown away.
  gdi::Region region(RECT{0, 0, size.cx, size.cy});
  // An empty size returns the rectangle unchanged, without painting.
  if (size.cx <= 0 || size.cy <= 0) return region;
  base::Surface32 scratch(size.cx, size.cy);
  paint::PaintRgnBorder(scratch, region, false, 0, mask, skin.ImageOf(mask));
  return region;
}

}  // namespace

HRGN GetRgnFromSkin(int skin_index, SIZE size, const TsSkinManager* manager) {
  const Skin* skin = nullptr;
  const TsMaskData* mask = BorderOf(skin_index, manager, skin);
  // Null means no border shape: no manager or skin, an invalid section or border image, or a zero
  // size.
  if (!mask || size.cx <= 0 || size.cy <= 0) return nullptr;
  return gdi::CreateRegionHandle(ShapeOf(*mask, *skin, size));
}

void GetTransCorners(int skin_index, base::Surface32& bmp, const TsSkinManager* manager) {
  const Skin* skin = nullptr;
  const TsMaskData* mask = BorderOf(skin_index, manager, skin);
  if (!mask || bmp.empty()) return;
  const gdi::Region shape = ShapeOf(*mask, *skin, SIZE{bmp.width(), bmp.height()});
  for (int y = 0; y < bmp.height(); ++y) {
    base::Bgra* row = bmp.row(y);
    // Pixels outside the shape become fully transparent black.
    for (int x = 0; x < bmp.width(); ++x)
      if (!shape.Contains(POINT{x, y})) row[x] = base::Bgra{0, 0, 0, 0};
  }
}

void CopyWinControlCache(TWinControl* control, TsCommonData& data, const RECT& src, int y_offset, int x_offset,
                         bool update_corners, HDC dc, const RECT& dst) {
  TBitmap* cache = data.FCacheBmp();
  if (!control || !dc || data.CacheEmpty()) return;
  const Skin* skin = data.CurrentSkin();
  // Before copying, the corners are repainted from the parent's background at the control's
  // position, so the cut-out corners show what lies behind the control.
  if (update_corners && skin && skin->IsValidImgIndex(data.BorderIndex)) {
    paint::TacBGInfo parent;
    ControlBackgroundParent asked(control->Parent());
    paint::GetBGInfo(parent, control->Parent() ? &asked : nullptr, false);
    const TsMaskData& mask = skin->ma[std::size_t(data.BorderIndex)];
    paint::UpdateCorners(cache->Surface(), mask, skin->ImageOf(mask), 0, paint::scAllCorners, parent,
                         POINT{control->Left(), control->Top()});
  }
  // The saved DC state undoes the clip changes when this scope ends.
  const user::ScopedSaveDC saved(dc);
  IntersectClipRect(dc, dst.left, dst.top, dst.right, dst.bottom);
  const TsSkinManager* manager = data.GetSkinManager();
  const bool std_transparency = manager && manager->Options.StdImgTransparency;
  for (int i = 0; i < control->ControlCount(); ++i) {
    TControl* child = control->Controls(i);
    if (!child || !child->Visible()) continue;
    const bool windowed = child->IsWindowed();
    // With standard image transparency, windowless children are see-through and the cache is
    // painted over them.
    if (!windowed && std_transparency) continue;
    // Other windowless children are excluded only when they are opaque or derive from
    // TGraphicControl.
    if (!windowed && !child->ControlStyle().Contains(csOpaque) && !dynamic_cast<TGraphicControl*>(child)) continue;
    const RECT b = child->BoundsRect();
    const RECT moved{b.left + x_offset, b.top + y_offset, b.right + x_offset, b.bottom + y_offset};
    // Children that do not overlap dst leave the clip alone.
    if (moved.right <= dst.left || moved.left >= dst.right || moved.bottom <= dst.top || moved.top >= dst.bottom)
      continue;
    ExcludeClipRect(dc, moved.left, moved.top, moved.right, moved.bottom);
  }
  // Only src.left and src.top are used from src; the size comes from dst.
  BitBlt(dc, dst.left, dst.top, dst.right - dst.left, dst.bottom - dst.top, cache->Canvas().Handle(), src.left,
         src.top, SRCCOPY);
}

}  // namespace skincontrols
