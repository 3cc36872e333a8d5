/*
 * Draws a border mask across a picture and reshapes a window region to match. After drawing, the
 * four corner pieces of the mask image are scanned row by row for key pixels, those with red and
 * blue 0xFF and green 0. Each horizontal run of key pixels becomes a one-row rectangle in picture
 * coordinates. All runs are subtracted from the region in one call.
 */
#include "skin/paint/region_border.h"

#include <vector>

#include "skin/paint/mask_draw.h"

namespace paint {

void PaintRgnBorder(base::Surface32& bmp, gdi::Region& region, bool draw_centre, int state,
                    const skindata::TsMaskData& mask, const base::Surface32& image) {
  if (bmp.empty() || image.empty()) return;
  skindata::TsMaskData drawn = mask;
  if (!draw_centre) drawn.DrawMode = std::int16_t(drawn.DrawMode & ~kDrawCentre);
  const RECT whole{0, 0, bmp.width(), bmp.height()};
  DrawSkinRect(bmp, whole, EmptyCI, drawn, image, state, false);
  // A mask marked to skip state 0 keeps the region unchanged in that state, though the picture is
  // still drawn.
  if (state == 0 && (mask.DrawMode & kDrawNoState0)) return;
  if (bmp.width() < 2 || bmp.height() < 2) return;

  const RECT w = FrameBorders(mask, bmp.width(), bmp.height());
  const POINT o = FrameOrigin(mask, state);
  const int W = bmp.width(), H = bmp.height();
  std::vector<RECT> holes;
  const auto cut = [&](int sx, int sy, int dx, int dy, int width, int height) {
    for (int j = 0; j < height; ++j) {
      const int my = sy + j;
      if (my < 0 || my >= image.height()) continue;
      const base::Bgra* row = image.row(my);
      int run = -1;
      // The loop goes to width inclusive, so a run touching the corner's right edge is closed and
      // pushed on that extra step.
      for (int i = 0; i <= width; ++i) {
        const int mx = sx + i;
        const bool key = i < width && mx >= 0 && mx < image.width() && row[mx].r == 0xFF && row[mx].g == 0 &&
                         row[mx].b == 0xFF;
        if (key && run < 0) run = i;
        if (!key && run >= 0) {
          holes.push_back(RECT{dx + run, dy + j, dx + i, dy + j + 1});
          run = -1;
        }
      }
    }
  };
  // Source positions of the right and bottom corner pieces inside this state's frame of the mask
  // image.
  const int right_x = o.x + mask.Width - w.right, bottom_y = o.y + mask.Height - w.bottom;
  cut(o.x, o.y, 0, 0, w.left, w.top);
  cut(o.x, bottom_y, 0, H - w.bottom, w.left, w.bottom);
  cut(right_x, bottom_y, W - w.right, H - w.bottom, w.right, w.bottom);
  cut(right_x, o.y, W - w.right, 0, w.right, w.top);
  if (!holes.empty()) region = region.Subtract(gdi::Region::FromRects(holes));
}

}  // namespace paint
