/*
 * Finds the key-coloured pixels in the corner areas of the skin's border mask images, turns each
 * horizontal run into a one-row rectangle in window coordinates and subtracts those rectangles
 * from the window's rectangle. FrameCutOuts gathers the FORM mask's top and bottom corners, then
 * the title mask's top corners, and RegionFromCutOuts makes a region from that list. Nothing here
 * keeps state between calls.
 */
#include "skin/forms/frame_region.h"

#include <algorithm>

#include "platform/gdi/gdi.h"

namespace skinforms {

namespace {

bool IsCutPixel(const base::Bgra& p) { return p.b == 0xFF && p.g == 0x00 && p.r == 0xFF && p.a == 0x00; }

// Runs of cut pixels of image row `row`, columns [from, to) of the image, written at window
// row `y` with the columns moved by `dx`.
void ScanRow(std::vector<RECT>& out, const base::Surface32& picture, const RECT& image, int row, int from, int to,
             int y, int dx) {
  const int py = image.top + row;
  if (py < 0 || py >= picture.height()) return;
  // -1 means no run is open.
  int run_start = -1;
  // x also reaches `to`, where cut is forced false, so a run touching the range's end is still
  // closed; cut columns 2 to 4 in [0,6) give {2+dx, y, 5+dx, y+1}.
  for (int x = from; x <= to; ++x) {
    const int px = image.left + x;
    // Pixels outside the picture count as not cut.
    const bool cut = x < to && px >= 0 && px < picture.width() && IsCutPixel(picture.At(px, py));
    if (cut && run_start < 0) run_start = x;
    if (!cut && run_start >= 0) {
      out.push_back(RECT{run_start + dx, y, x + dx, y + 1});
      run_start = -1;
    }
  }
}

}  // namespace

void AddCornerCutOuts(std::vector<RECT>& cut_outs, const skindata::Skin& skin, int mask_index, SIZE window,
                      bool top, bool bottom) {
  if (!skin.IsValidImgIndex(mask_index)) return;
  const skindata::TsMaskData& mask = skin.ma[std::size_t(mask_index)];
  const base::Surface32& picture = skin.ImageOf(mask);
  const int w = mask.Width, h = mask.Height;
  if (w <= 0 || h <= 0 || picture.empty()) return;
  const RECT image{mask.R.left, mask.R.top, mask.R.left + w, mask.R.top + h};
  const int wl = std::clamp<int>(mask.WL, 0, w), wr = std::clamp<int>(mask.WR, 0, w);
  const int wt = std::clamp<int>(mask.WT, 0, h), wb = std::clamp<int>(mask.WB, 0, h);
  // dx carries the right corner's columns to the window's right edge: with a 40-pixel mask and a
  // 500-pixel window, column 35 lands at 495.
  const int dx = window.cx - w;
  if (top) {
    for (int row = 0; row < wt; ++row) {
      ScanRow(cut_outs, picture, image, row, 0, wl, row, 0);
      ScanRow(cut_outs, picture, image, row, w - wr, w, row, dx);
    }
  }
  if (bottom) {
    for (int i = 0; i < wb; ++i) {
      const int row = h - wb + i;
      // The last WB image rows map onto the last WB window rows: with h 40, WB 6 and a 300-pixel
      // window, image row 34 lands at y 294.
      ScanRow(cut_outs, picture, image, row, 0, wl, window.cy - wb + i, 0);
      ScanRow(cut_outs, picture, image, row, w - wr, w, window.cy - wb + i, dx);
    }
  }
}

std::vector<RECT> FrameCutOuts(const skindata::Skin& skin, int form_index, int title_index, SIZE window) {
  std::vector<RECT> out;
  if (skin.IsValidSkinIndex(form_index))
    AddCornerCutOuts(out, skin, skin.gd[std::size_t(form_index)].BorderIndex, window, true, true);
  if (skin.IsValidSkinIndex(title_index))
    AddCornerCutOuts(out, skin, skin.gd[std::size_t(title_index)].BorderIndex, window, true, false);
  return out;
}

HRGN RegionFromCutOuts(const std::vector<RECT>& cut_outs, SIZE window, POINT at) {
  HRGN region = CreateRectRgn(at.x, at.y, at.x + window.cx, at.y + window.cy);
  if (region == nullptr) return nullptr;
  for (const RECT& r : cut_outs) {
    HRGN hole = CreateRectRgn(r.left + at.x, r.top + at.y, r.right + at.x, r.bottom + at.y);
    if (hole == nullptr) continue;
    // Each hole is subtracted into `region` and then deleted; a hole that could not be made is
    // skipped, and its pixels stay in the region.
    CombineRgn(region, region, hole, RGN_DIFF);
    DeleteObject(hole);
  }
  return region;
}

}  // namespace skinforms
