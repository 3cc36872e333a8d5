#pragma once
// Places the elements of a master bitmap in shelves: left to right, a new shelf when the row is
// full, a gap of key colour between neighbours so that no element touches another. Placement
// depends only on the order and sizes of the requests, so the master is the same every build.
#include "platform/base/win32_types.h"

namespace skinart {

class Atlas {
 public:
  explicit Atlas(int row_width, int gap = 2) : row_width_(row_width), gap_(gap) {}

  // The rectangle for a block of width x height (right and bottom exclusive).
  RECT Place(int width, int height);

  int width() const { return row_width_; }
  int height() const { return shelf_top_ + shelf_height_ + gap_; }

 private:
  int row_width_;
  int gap_;
  int cursor_x_ = 2;
  int shelf_top_ = 2;
  int shelf_height_ = 0;
};

}  // namespace skinart
