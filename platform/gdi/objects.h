#pragma once
// The objects behind drawing handles, and the per-call view of a DC ("Target") that the
// drawing routines work on: the surface, the effective clip in surface coordinates and the
// logical-to-surface offset.
#include <functional>
#include <utility>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/object_table.h"

namespace gdi {

struct RegionObject : GdiObject {
  static constexpr ObjectKind kKind = ObjectKind::kRegion;
  explicit RegionObject(Region r) : GdiObject(kKind), region(std::move(r)) {}
  Region region;
};

struct BrushObject : GdiObject {
  static constexpr ObjectKind kKind = ObjectKind::kBrush;
  explicit BrushObject(const LOGBRUSH& b) : GdiObject(kKind), log(b) {}
  LOGBRUSH log;
  bool dc_brush = false;  // the stock DC_BRUSH: colour comes from the DC
};

struct PenObject : GdiObject {
  static constexpr ObjectKind kKind = ObjectKind::kPen;
  explicit PenObject(const LOGPEN& p) : GdiObject(kKind), log(p) {}
  LOGPEN log;
  bool dc_pen = false;
};

struct BitmapObject : GdiObject {
  static constexpr ObjectKind kKind = ObjectKind::kBitmap;
  explicit BitmapObject(base::Surface32 p) : GdiObject(kKind), pixels(std::move(p)) {}
  base::Surface32 pixels;
  HDC selected_into = nullptr;  // a bitmap lives in at most one DC at a time
};

class FontFace;

struct FontObject : GdiObject {
  static constexpr ObjectKind kKind = ObjectKind::kFont;
  explicit FontObject(const LOGFONT& f) : GdiObject(kKind), log(f) {}
  LOGFONT log;
  mutable FontFace* face = nullptr;  // resolved on first use; faces live as long as the program
};

// Saturates a coordinate far outside any surface, yet small enough that adding two never overflows.
int ClampCoord(long long v);

struct DcState {
  POINT window_org{};
  POINT viewport_org{};
  bool has_clip = false;
  Region clip;  // device coordinates
  HBRUSH brush = nullptr;
  HPEN pen = nullptr;
  HFONT font = nullptr;
  COLORREF text_color = RGB(0, 0, 0);
  COLORREF bk_color = RGB(255, 255, 255);
  COLORREF dc_brush_color = RGB(255, 255, 255);
  COLORREF dc_pen_color = RGB(0, 0, 0);
  int bk_mode = OPAQUE;
  UINT text_align = TA_LEFT | TA_TOP;
  int stretch_mode = BLACKONWHITE;
  int mix_mode = R2_COPYPEN;  // SetROP2: how pens and brushes of lines and shapes meet the pixels
  POINT position{};
};

struct DcObject : GdiObject {
  static constexpr ObjectKind kKind = ObjectKind::kDc;
  DcObject() : GdiObject(kKind) {}
  ~DcObject() override;

  bool memory = false;
  HDC self = nullptr;
  base::Surface32* target = nullptr;  // surface DCs
  HBITMAP bitmap = nullptr;           // memory DCs; nullptr means the empty default bitmap
  POINT device_origin{};
  bool has_base_clip = false;
  Region base_clip;  // surface coordinates
  DcState state;
  std::vector<DcState> saved;
  RECT drawn{};
  // Fills the surface before its pixels are first read (see SetBeforeFirstRead).
  std::function<void()> before_read;
  void PrepareRead() {
    if (before_read) std::exchange(before_read, nullptr)();
  }

  // Cache of base clip ∩ application clip ∩ surface, in surface coordinates.
  Region effective;
  bool effective_valid = false;
  int effective_width = -1;
  int effective_height = -1;

  base::Surface32* Surface() const;
  void InvalidateClip() { effective_valid = false; }
  const Region& EffectiveClip();
  // Logical point to surface pixel.
  int OffsetX() const {
    return ClampCoord((long long)device_origin.x + state.viewport_org.x - state.window_org.x);
  }
  int OffsetY() const {
    return ClampCoord((long long)device_origin.y + state.viewport_org.y - state.window_org.y);
  }
  void NoteDrawn(const RECT& surface_rect);
};

// Everything a drawing routine needs, resolved once per call.
struct Target {
  DcObject* dc = nullptr;
  base::Surface32* surface = nullptr;
  const Region* clip = nullptr;  // surface coordinates, inside the surface
  int ox = 0, oy = 0;            // logical -> surface
};

// False for a bad handle or a DC with nothing to draw into (or everything clipped away).
bool Resolve(HDC dc, Target& out);
DcObject* FindDc(HDC dc);

// Solid colour of a brush handle (system colour index + 1 accepted); false for a null brush.
bool BrushColor(const DcObject& dc, HBRUSH brush, COLORREF& color);
// Pen colour, width; false for a null pen.
bool PenColor(const DcObject& dc, COLORREF& color, int& width);

inline base::Bgra ToPixel(COLORREF c) {
  return base::Bgra{GetBValue(c), GetGValue(c), GetRValue(c), 255};
}

inline RECT IntersectRects(const RECT& a, const RECT& b) {
  RECT r{a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
         a.right < b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom};
  return r;
}

inline RECT UnionRects(const RECT& a, const RECT& b) {
  if (a.IsEmpty()) return b;
  if (b.IsEmpty()) return a;
  return RECT{a.left < b.left ? a.left : b.left, a.top < b.top ? a.top : b.top,
              a.right > b.right ? a.right : b.right, a.bottom > b.bottom ? a.bottom : b.bottom};
}

// Calls f(RECT) for every non-empty piece of r inside the clip.
template <class F>
void ForEachClipped(const Region& clip, const RECT& r, F&& f) {
  if (r.IsEmpty()) return;
  for (const RECT& c : clip.Rects()) {
    if (c.bottom <= r.top) continue;
    if (c.top >= r.bottom) break;
    const RECT piece = IntersectRects(c, r);
    if (!piece.IsEmpty()) f(piece);
  }
}

// Logical rectangle to surface rectangle, saturating so huge inputs cannot overflow.
RECT LogicalToSurface(const Target& t, const RECT& r);

}  // namespace gdi
