#pragma once
// A set of pixels described as y-x banded rectangles: rectangles sorted by top then left,
// all rectangles of one band share top and bottom, rectangles of a band neither overlap nor
// touch, and two touching bands never have identical spans (they are merged). That form is
// canonical, so two regions covering the same pixels have the same rectangle list.
#include <span>
#include <vector>

#include "platform/base/win32_types.h"

namespace gdi {

class Region {
 public:
  Region() = default;
  // An empty rectangle gives an empty region.
  explicit Region(const RECT& r);
  static Region FromRects(std::span<const RECT> rects);

  bool IsEmpty() const { return rects_.empty(); }
  // True when the region is one rectangle (or empty).
  bool IsRect() const { return rects_.size() <= 1; }
  const RECT& Bounds() const { return bounds_; }
  // The band list, top to bottom and left to right within a band.
  const std::vector<RECT>& Rects() const { return rects_; }

  bool Contains(POINT p) const;
  bool Intersects(const RECT& r) const;

  void Offset(int dx, int dy);
  void Clear() { *this = Region(); }

  Region Union(const Region& other) const;
  Region Subtract(const Region& other) const;
  Region Intersect(const Region& other) const;
  Region Xor(const Region& other) const;
  Region Intersect(const RECT& r) const;

  friend bool operator==(const Region& a, const Region& b) { return a.rects_ == b.rects_; }

  enum class Op { kAnd, kOr, kXor, kDiff };
  static Region Combine(const Region& a, const Region& b, Op op);

 private:
  void UpdateBounds();
  std::vector<RECT> rects_;
  RECT bounds_{};
};

}  // namespace gdi
