/*
 * Set operations on canonical y-x banded rectangle lists. Combine sweeps both operands from top to
 * bottom over row intervals in which neither operand's bands change. For each interval,
 * CombineSpans merges the spans of both operands, and BandWriter appends the result. BandWriter
 * extends the previous band instead of adding one whenever the new band touches it and has
 * identical spans, which keeps the list canonical. FromRects and the clamped path of Offset
 * rebuild regions through Union. Contains and Intersects binary-search the list by band bottom,
 * which relies on bands being sorted and not overlapping.
 */
#include "platform/gdi/region.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace gdi {
namespace {

// A row no band reaches. It stands for "no further band" in the sweep.
constexpr LONG kInfinity = INT_MAX;

// Returns one past the last rectangle of the band that begins at start. start must be a band's
// first index and lie inside rects.
std::size_t BandEnd(const std::vector<RECT>& rects, std::size_t start) {
  std::size_t end = start + 1;
  while (end < rects.size() && rects[end].top == rects[start].top) ++end;
  return end;
}

// The membership rule of each operation for a pixel in a, in b, or in both. The final return is
// reached only for a value outside the enum.
bool Keep(Region::Op op, bool in_a, bool in_b) {
  switch (op) {
    case Region::Op::kAnd: return in_a && in_b;
    case Region::Op::kOr: return in_a || in_b;
    case Region::Op::kXor: return in_a != in_b;
    case Region::Op::kDiff: return in_a && !in_b;
  }
  return false;
}

// Combines the spans of one band of each operand (either may be empty) into `spans`.
void CombineSpans(const RECT* a, std::size_t na, const RECT* b, std::size_t nb, Region::Op op,
                  std::vector<std::pair<LONG, LONG>>& spans) {
  spans.clear();
  if (nb == 0 || na == 0) {
    // Only one operand has pixels in this band: its spans pass through or vanish.
    const bool from_a = nb == 0;
    if (!Keep(op, from_a, !from_a)) return;
    const RECT* src = from_a ? a : b;
    const std::size_t n = from_a ? na : nb;
    for (std::size_t i = 0; i < n; ++i) spans.emplace_back(src[i].left, src[i].right);
    return;
  }
  std::size_t pa = 0, pb = 0;  // even: next boundary is a left edge, odd: a right edge
  // Each rectangle gives two boundaries, left then right. Because spans of a band neither overlap
  // nor touch, each operand's boundary sequence strictly increases.
  const std::size_t ea = na * 2, eb = nb * 2;
  bool in_a = false, in_b = false, inside = false;
  LONG start = 0;
  // Merges both boundary sequences in x order and toggles membership at each boundary. An output
  // span opens or closes when the operation's answer changes. Example: kXor of a [0,10) and b
  // [5,15) gives [0,5) and [10,15).
  while (pa < ea || pb < eb) {
    // An exhausted operand reports the largest value, so it never wins the minimum.
    constexpr long long kEnd = LLONG_MAX;
    const long long xa = pa < ea ? ((pa & 1) ? a[pa / 2].right : a[pa / 2].left) : kEnd;
    const long long xb = pb < eb ? ((pb & 1) ? b[pb / 2].right : b[pb / 2].left) : kEnd;
    const LONG x = LONG(std::min(xa, xb));
    if (xa == x) { in_a = !in_a; ++pa; }
    // Both operands advance at a shared x. Under kOr, a [0,5) and b [5,10) toggle together at 5
    // and give one span [0,10), not two touching spans.
    if (xb == x) { in_b = !in_b; ++pb; }
    const bool now = Keep(op, in_a, in_b);
    if (now != inside) {
      if (now) start = x;
      else spans.emplace_back(start, x);
      inside = now;
    }
  }
}

// Index of the first rectangle of the last band. rects must not be empty.
std::size_t LastBandStart(const std::vector<RECT>& rects) {
  std::size_t start = rects.size() - 1;
  while (start > 0 && rects[start - 1].top == rects.back().top) --start;
  return start;
}

// Appends bands to out_ while keeping the rule that touching bands never have identical spans.
// prev_start_ marks the last band in out_ so that each new band can be compared with it. With an
// empty out_, the default 0 leaves nothing to compare.
class BandWriter {
 public:
  // prev_start: where the last band already in `out` begins (out.size() when none).
  explicit BandWriter(std::vector<RECT>& out, std::size_t prev_start = 0) : out_(out), prev_start_(prev_start) {}

  // spans must be sorted and non-touching. An empty band is dropped. Example: a previous band
  // [0,10) over rows 0 to 5, followed by the same span for rows 5 to 8, becomes one band over rows
  // 0 to 8.
  void Append(LONG top, LONG bottom, const std::vector<std::pair<LONG, LONG>>& spans) {
    if (spans.empty()) return;
    const std::size_t prev_count = out_.size() - prev_start_;
    // All rectangles of a band share one bottom, so checking the first suffices.
    if (prev_count == spans.size() && prev_count > 0 && out_[prev_start_].bottom == top) {
      bool same = true;
      for (std::size_t i = 0; i < prev_count && same; ++i) {
        same = out_[prev_start_ + i].left == spans[i].first && out_[prev_start_ + i].right == spans[i].second;
      }
      if (same) {
        for (std::size_t i = prev_start_; i < out_.size(); ++i) out_[i].bottom = bottom;
        return;
      }
    }
    prev_start_ = out_.size();
    for (const auto& [l, r] : spans) out_.push_back(RECT{l, top, r, bottom});
  }

  // Appends the whole bands src[from, to); from starts a band. Only the first can merge
  // with what is already written; the rest are canonical among themselves and are copied.
  void AppendBands(const std::vector<RECT>& src, std::size_t from, std::size_t to) {
    if (from >= to) return;
    const std::size_t first_end = BandEnd(src, from);
    // Only the first band goes through Append, so it can merge with the band already last in out_.
    AppendBandPart(src, from, src[from].top);
    if (first_end < to) {
      out_.insert(out_.end(), src.begin() + std::ptrdiff_t(first_end), src.begin() + std::ptrdiff_t(to));
      // prev_start_ moves to the last copied band so that the next Append compares against it.
      prev_start_ = LastBandStart(out_);
    }
  }

  // Appends the band starting at src[start] from row `top` down.
  void AppendBandPart(const std::vector<RECT>& src, std::size_t start, LONG top) {
    // top may lie below src[start].top when the sweep has already consumed the band's upper rows.
    const std::size_t end = BandEnd(src, start);
    // scratch_ is reused so that building a band does not allocate each time.
    scratch_.clear();
    for (std::size_t k = start; k < end; ++k) scratch_.emplace_back(src[k].left, src[k].right);
    Append(top, src[start].bottom, scratch_);
  }

 private:
  std::vector<RECT>& out_;
  std::size_t prev_start_ = 0;
  std::vector<std::pair<LONG, LONG>> scratch_;
};

}  // namespace

// An empty rectangle leaves both the list and the bounds at their zero defaults.
Region::Region(const RECT& r) {
  if (r.IsEmpty()) return;
  rects_.push_back(r);
  bounds_ = r;
}

// Overlapping or unordered input is made canonical by Union. Splitting in halves keeps the
// recursion depth near log2 of the count.
Region Region::FromRects(std::span<const RECT> rects) {
  if (rects.empty()) return Region();
  if (rects.size() == 1) return Region(rects[0]);
  const std::size_t half = rects.size() / 2;
  return FromRects(rects.first(half)).Union(FromRects(rects.subspan(half)));
}

// Top comes from the first rectangle and bottom from the last because bands are sorted. Left and
// right need a scan, since any band may be the widest.
void Region::UpdateBounds() {
  if (rects_.empty()) {
    bounds_ = RECT{};
    return;
  }
  RECT b{rects_.front().left, rects_.front().top, rects_.front().right, rects_.back().bottom};
  for (const RECT& r : rects_) {
    b.left = std::min(b.left, r.left);
    b.right = std::max(b.right, r.right);
  }
  bounds_ = b;
}

bool Region::Contains(POINT p) const {
  if (rects_.empty() || p.y < bounds_.top || p.y >= bounds_.bottom || p.x < bounds_.left ||
      p.x >= bounds_.right) {
    return false;
  }
  // Band bottoms never decrease along the list, so this binary search finds the first band
  // reaching below p.y. If that band starts below p.y, p lies in a gap and the loop does not run.
  auto it = std::partition_point(rects_.begin(), rects_.end(),
                                 [&](const RECT& r) { return r.bottom <= p.y; });
  for (; it != rects_.end() && it->top <= p.y; ++it) {
    // Rectangles of a band are sorted by left, so once p.x is left of one, no later rectangle
    // covers it.
    if (p.x < it->left) return false;
    if (p.x < it->right) return true;
  }
  return false;
}

bool Region::Intersects(const RECT& q) const {
  if (rects_.empty() || q.IsEmpty()) return false;
  if (q.right <= bounds_.left || q.left >= bounds_.right || q.bottom <= bounds_.top ||
      q.top >= bounds_.bottom) {
    return false;
  }
  // Starts at the first band reaching below q.top and tests every rectangle until bands begin at
  // or below q.bottom.
  auto it = std::partition_point(rects_.begin(), rects_.end(),
                                 [&](const RECT& r) { return r.bottom <= q.top; });
  for (; it != rects_.end() && it->top < q.bottom; ++it) {
    if (it->right > q.left && it->left < q.right) return true;
  }
  return false;
}

void Region::Offset(int dx, int dy) {
  if (rects_.empty() || (dx == 0 && dy == 0)) return;
  bool clamped = false;
  // Each edge moves in 64 bits and is clamped to the int range, so a shift never wraps.
  auto move = [&](LONG v, int d) {
    const std::int64_t moved = std::int64_t(v) + d;
    const std::int64_t kept = std::clamp<std::int64_t>(moved, INT_MIN, INT_MAX);
    clamped |= kept != moved;
    return LONG(kept);
  };
  for (RECT& r : rects_) r = RECT{move(r.left, dx), move(r.top, dy), move(r.right, dx), move(r.bottom, dy)};
  // Clamping can flatten rectangles or make bands touch or coincide. Example: top INT_MAX - 2
  // moved by 5 clamps to INT_MAX with the bottom, and that rectangle is dropped.
  if (clamped) {
    // Pushed against the coordinate limits: rebuild so the list stays canonical.
    std::vector<RECT> kept;
    for (const RECT& r : rects_) {
      if (!r.IsEmpty()) kept.push_back(r);
    }
    *this = FromRects(kept);
    return;
  }
  UpdateBounds();
}

Region Region::Combine(const Region& a, const Region& b, Op op) {
  // Cheap answers first; they are also the common cases of clipping.
  if (a.IsEmpty()) return (op == Op::kOr || op == Op::kXor) ? b : Region();
  // An empty b gives an empty region for kAnd, and a unchanged for kOr, kXor and kDiff.
  if (b.IsEmpty()) return op == Op::kAnd ? Region() : a;
  if (op == Op::kAnd && a.rects_.size() == 1 && b.rects_.size() == 1) {
    const RECT& p = a.rects_[0];
    const RECT& q = b.rects_[0];
    // The inner edges of the two rectangles, e.g. [0,10)x[0,10) and [5,20)x[5,20) give
    // [5,10)x[5,10).
    return Region(RECT{std::max(p.left, q.left), std::max(p.top, q.top), std::min(p.right, q.right),
                       std::min(p.bottom, q.bottom)});
  }

  Region result;
  result.rects_.reserve(a.rects_.size() + b.rects_.size());
  // One operand wholly above the other: no band meets another, so the lists are joined
  // (merging the two bands that touch, if they match).
  const bool a_above = a.bounds_.bottom <= b.bounds_.top;
  const bool b_above = b.bounds_.bottom <= a.bounds_.top;
  if (a_above || b_above) {
    // With no shared rows, kAnd has nothing to keep and kDiff removes nothing from a. kOr and kXor
    // fall through to join the two lists.
    if (op == Op::kAnd) return Region();
    if (op == Op::kDiff) return a;
    const Region& upper = a_above ? a : b;
    const Region& lower = a_above ? b : a;
    result.rects_ = upper.rects_;
    // Starting at upper's last band lets lower's first band merge with it when they touch and
    // match.
    BandWriter writer(result.rects_, LastBandStart(result.rects_));
    writer.AppendBands(lower.rects_, 0, lower.rects_.size());
    result.UpdateBounds();
    return result;
  }
  BandWriter writer(result.rects_);
  std::vector<std::pair<LONG, LONG>> spans;
  const auto& ra = a.rects_;
  const auto& rb = b.rects_;
  const bool keeps_a = op != Op::kAnd;                     // pixels only in a survive
  const bool keeps_b = op == Op::kOr || op == Op::kXor;  // pixels only in b survive
  std::size_t ia = 0, ib = 0;
  // Bands of one operand lying wholly above the other pass through unchanged.
  if (keeps_a) {
    while (ia < ra.size() && ra[ia].bottom <= rb[0].top) ia = BandEnd(ra, ia);
    // a's bands that end above b's first row pass through unchanged. At most one of these two
    // prefixes is non-empty, since a's first band cannot end above b's top while b's first band
    // also ends above a's top.
    writer.AppendBands(ra, 0, ia);
  }
  if (keeps_b) {
    while (ib < rb.size() && rb[ib].bottom <= ra[0].top) ib = BandEnd(rb, ib);
    writer.AppendBands(rb, 0, ib);
  }
  // y is the top row of the first band not yet written in either operand.
  LONG y = std::min(ia < ra.size() ? ra[ia].top : kInfinity, ib < rb.size() ? rb[ib].top : kInfinity);
  while (true) {
    while (ia < ra.size() && ra[ia].bottom <= y) ia = BandEnd(ra, ia);
    while (ib < rb.size() && rb[ib].bottom <= y) ib = BandEnd(rb, ib);
    // After skipping bands that end at or above y, ia and ib point to the band covering y or to
    // the next band below it.
    if (ia >= ra.size() && ib >= rb.size()) break;
    if (op == Op::kAnd && (ia >= ra.size() || ib >= rb.size())) break;
    if (op == Op::kDiff && ia >= ra.size()) break;
    // One operand used up: the rest of the other passes through (or is dropped).
    if (ib >= rb.size() || ia >= ra.size()) {
      const bool rest_is_a = ib >= rb.size();
      // Example: kDiff with b used up keeps the rest of a, while kOr with a used up keeps the rest
      // of b.
      if (!(rest_is_a ? keeps_a : keeps_b)) break;
      const auto& rest = rest_is_a ? ra : rb;
      std::size_t i = rest_is_a ? ia : ib;
      if (rest[i].top < y) {  // the band under way continues from y
        writer.AppendBandPart(rest, i, y);
        i = BandEnd(rest, i);
      }
      writer.AppendBands(rest, i, rest.size());
      break;
    }
    const bool a_here = ia < ra.size() && ra[ia].top <= y;
    const bool b_here = ib < rb.size() && rb[ib].top <= y;
    // next is the nearest row where a band of either operand starts or ends, so both operands'
    // spans stay the same over [y, next). Example: an a band over rows 0 to 10 and a b band over
    // rows 4 to 6 give the intervals 0 to 4, 4 to 6 and 6 to 10.
    LONG next = kInfinity;
    if (ia < ra.size()) next = std::min(next, a_here ? ra[ia].bottom : ra[ia].top);
    if (ib < rb.size()) next = std::min(next, b_here ? rb[ib].bottom : rb[ib].top);
    // With neither operand present at y, nothing is written and y jumps to the next band top.
    if (a_here || b_here) {
      const std::size_t ea = a_here ? BandEnd(ra, ia) : ia;
      // An absent operand gets an empty range, which CombineSpans treats as having no spans here.
      const std::size_t eb = b_here ? BandEnd(rb, ib) : ib;
      CombineSpans(ra.data() + ia, ea - ia, rb.data() + ib, eb - ib, op, spans);
      writer.Append(y, next, spans);
    }
    y = next;
  }
  // Bounds are recomputed once the list is complete.
  result.UpdateBounds();
  return result;
}

Region Region::Union(const Region& other) const { return Combine(*this, other, Op::kOr); }
Region Region::Subtract(const Region& other) const { return Combine(*this, other, Op::kDiff); }
Region Region::Intersect(const Region& other) const { return Combine(*this, other, Op::kAnd); }
Region Region::Xor(const Region& other) const { return Combine(*this, other, Op::kXor); }
// An empty rectangle becomes an empty region, which Combine answers at once with an empty result.
Region Region::Intersect(const RECT& r) const { return Combine(*this, Region(r), Op::kAnd); }

}  // namespace gdi
