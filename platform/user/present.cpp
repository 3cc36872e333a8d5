// Presentation of painted pixels. What is drawn into a top-level window's backing surface is
// collected as that window's dirty region and shown when the message loop runs out of work,
// before it waits: a frame reaches the screen whole (never its erased background without its
// content) and in one transfer instead of one per released device context.
#include <algorithm>

#include "platform/user/caret.h"
#include "platform/user/internal.h"
#include "platform/user/paint.h"

namespace user::internal {
namespace {

bool& BatchingSwitch() {
  static bool batching = true;
  return batching;
}

// A region of a few scattered rectangles goes as those rectangles; one that mostly fills its
// bounds, or is cut into many bands, goes as its bounds in one transfer.
std::vector<RECT> TransferRects(const gdi::Region& dirty) {
  constexpr std::size_t kMostRects = 8;
  const RECT bounds = dirty.Bounds();
  const std::vector<RECT>& rects = dirty.Rects();
  if (rects.size() <= 1 || rects.size() > kMostRects) return {bounds};
  std::int64_t area = 0;
  for (const RECT& r : rects) area += std::int64_t(r.Width()) * r.Height();
  const std::int64_t bounds_area = std::int64_t(bounds.Width()) * bounds.Height();
  if (area * 4 >= bounds_area * 3) return {bounds};
  return rects;
}

}  // namespace

void NoteDrawn(HWND hwnd, const RECT& surface_rect) {
  Window* top = TopLevelWindowOf(hwnd);
  State& s = S();
  if (!top || !top->backend || !s.display || top->layered_picture || surface_rect.IsEmpty()) return;
  if (!BatchingSwitch()) {
    const CaretOverlay caret(*top);
    s.display->Present(top->backend, top->surface, surface_rect);
    return;
  }
  top->dirty = top->dirty.Union(gdi::Region(surface_rect));
}

void PresentWindow(Window& top) {
  State& s = S();
  if (top.dirty.IsEmpty()) return;
  const gdi::Region dirty = top.dirty.Intersect(RECT{0, 0, top.surface.width(), top.surface.height()});
  top.dirty.Clear();
  // A layered window showing an UpdateLayeredWindow picture has presented it already.
  if (!top.backend || !s.display || top.layered_picture || dirty.IsEmpty()) return;
  const CaretOverlay caret(top);
  for (const RECT& r : TransferRects(dirty)) s.display->Present(top.backend, top.surface, r);
}

void PresentAllPending() {
  State& s = S();
  bool any = false;
  for (HWND h : s.top_levels) {
    Window* w = Get(h);
    if (!w || w->dirty.IsEmpty()) continue;
    PresentWindow(*w);
    any = true;
  }
  if (any && s.display) s.display->Flush();
}

}  // namespace user::internal

namespace user {

void PresentPending() { internal::PresentAllPending(); }

void SetPresentBatching(bool batching) {
  if (!batching) internal::PresentAllPending();
  internal::BatchingSwitch() = batching;
}

}  // namespace user
