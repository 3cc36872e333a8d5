#include "platform/user/caret.h"

#include <algorithm>

#include "platform/user/internal.h"
#include "platform/user/message.h"
#include "platform/user/metrics.h"
#include "platform/user/paint.h"
#include "platform/user/styles.h"
#include "platform/user/session.h"

namespace user::internal {
namespace {

struct Caret {
  HWND hwnd = nullptr;
  int width = 0;
  int height = 0;
  POINT pos{};
  int hide_count = 1;
  bool blink_on = false;  // the phase of the blink while the caret is shown
  UINT_PTR timer = 0;
};

Caret& TheCaret() { return user::SessionRecord<Caret>(); }

bool CaretOn() {
  const Caret& c = TheCaret();
  return c.hwnd && c.hide_count == 0 && c.blink_on && Get(c.hwnd);
}

// The caret's pixels in its top-level window's surface: its rectangle where its window shows,
// as a client-area DC of the window would draw it.
gdi::Region CaretArea() {
  const Caret& c = TheCaret();
  Window* w = Get(c.hwnd);
  if (!w) return {};
  const POINT o = OriginInTopLevel(c.hwnd);
  const int x = o.x + w->client.left + c.pos.x, y = o.y + w->client.top + c.pos.y;
  const RECT box{x, y, x + c.width, y + c.height};
  return VisibleRegion(c.hwnd, false, (w->style & WS_CLIPCHILDREN) != 0, (w->style & WS_CLIPSIBLINGS) != 0)
      .Intersect(box);
}

// The caret area goes to the display again with the next frame, overlay included or not.
void Refresh(const gdi::Region& area) {
  if (!area.IsEmpty()) NoteDrawn(TheCaret().hwnd, area.Bounds());
}

// Runs `change` on the caret and shows the display both where it was and where it is now.
template <typename Change>
void Changing(Change change) {
  const gdi::Region before = CaretArea();
  change(TheCaret());
  Refresh(before.Union(CaretArea()));
}

void Blink(HWND, UINT, UINT_PTR, DWORD) {
  if (TheCaret().hide_count != 0) return;
  Changing([](Caret& c) { c.blink_on = !c.blink_on; });
}

void RestartBlink() {
  Caret& c = TheCaret();
  if (c.timer) KillTimer(nullptr, c.timer);
  c.timer = SetTimer(nullptr, 0, GetCaretBlinkTime(), Blink);
}

void InvertKeepingAlpha(base::Surface32& surface, const RECT& r) {
  for (int y = r.top; y < r.bottom; ++y) {
    base::Bgra* row = surface.row(y);
    for (int x = r.left; x < r.right; ++x) {
      row[x].b = std::uint8_t(~row[x].b);
      row[x].g = std::uint8_t(~row[x].g);
      row[x].r = std::uint8_t(~row[x].r);
    }
  }
}

}  // namespace

CaretOverlay::CaretOverlay(Window& top) {
  if (!CaretOn() || TopLevelWindowOf(TheCaret().hwnd) != &top) return;
  top_ = &top;
  const RECT bounds{0, 0, top.surface.width(), top.surface.height()};
  const gdi::Region area = CaretArea().Intersect(bounds);
  for (const RECT& r : area.Rects()) {
    InvertKeepingAlpha(top.surface, r);
    rects_.push_back(r);
  }
}

CaretOverlay::~CaretOverlay() {
  if (!top_) return;
  for (const RECT& r : rects_) InvertKeepingAlpha(top_->surface, r);
}

void CaretWindowGone(HWND hwnd) {
  if (TheCaret().hwnd == hwnd) DestroyCaret();
}

}  // namespace user::internal

using namespace user::internal;

BOOL CreateCaret(HWND hwnd, HBITMAP, int width, int height) {
  if (!Get(hwnd) || width < 0 || height < 0) return FALSE;
  DestroyCaret();
  Caret& c = TheCaret();
  c.hwnd = hwnd;
  c.width = width ? width : GetSystemMetrics(SM_CXBORDER);
  c.height = height ? height : GetSystemMetrics(SM_CYBORDER);
  return TRUE;
}

BOOL DestroyCaret() {
  Caret& c = TheCaret();
  if (!c.hwnd) return FALSE;
  if (c.timer) KillTimer(nullptr, c.timer);
  Changing([](Caret& caret) { caret.hide_count = 1; });
  c = Caret{};
  return TRUE;
}

BOOL ShowCaret(HWND hwnd) {
  Caret& c = TheCaret();
  if (!c.hwnd || (hwnd && hwnd != c.hwnd) || c.hide_count == 0) return FALSE;
  if (c.hide_count == 1) {
    Changing([](Caret& caret) {
      caret.hide_count = 0;
      caret.blink_on = true;
    });
    RestartBlink();
  } else {
    --c.hide_count;
  }
  return TRUE;
}

BOOL HideCaret(HWND hwnd) {
  Caret& c = TheCaret();
  if (!c.hwnd || (hwnd && hwnd != c.hwnd)) return FALSE;
  Changing([](Caret& caret) { ++caret.hide_count; });
  return TRUE;
}

BOOL SetCaretPos(int x, int y) {
  Caret& c = TheCaret();
  if (!c.hwnd) return FALSE;
  if (c.pos.x == x && c.pos.y == y) return TRUE;
  // A caret that moves shows at once where it lands, whatever the phase of its blink.
  Changing([x, y](Caret& caret) {
    caret.pos = POINT{x, y};
    caret.blink_on = true;
  });
  if (c.hide_count == 0) RestartBlink();
  return TRUE;
}

BOOL GetCaretPos(POINT* point) {
  Caret& c = TheCaret();
  if (!point || !c.hwnd) return FALSE;
  *point = c.pos;
  return TRUE;
}
