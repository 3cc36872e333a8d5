/*
 * Implements the virtual screen. Windows live in a map keyed by ids handed out from 1, a
 * bottom-to-top vector holds their stacking order, and a FIFO deque collects the events that
 * PollEvent hands out. Display calls update a window's record and sometimes queue focus or
 * composition events. Inject calls play the user's side: they update pointer, button and modifier
 * state, then queue events stamped with that state and the virtual clock's time. Pointer events go
 * to the grab window when one is set, and otherwise to the window hit-tested at the point.
 */
#include "platform/display/headless/headless_display.h"

#include <algorithm>

#include "platform/base/utf8.h"

namespace display {
namespace {

// InjectKeyDown and InjectKeyUp compare against these three groups; any code in a group sets or
// clears the same flag, so releasing either variant clears it even while the other is still down.
constexpr unsigned kVkShift = 0x10, kVkControl = 0x11, kVkMenu = 0x12;
constexpr unsigned kVkLShift = 0xA0, kVkRShift = 0xA1, kVkLControl = 0xA2, kVkRControl = 0xA3,
                   kVkLMenu = 0xA4, kVkRMenu = 0xA5;

// Half-open test: a point on the right or bottom edge is outside, so a rectangle from left 0 to
// right 100 covers x 0 to 99.
bool InRect(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

// Maps a button to its Modifiers bit; a value outside the three cases gives 0, which leaves
// buttons_ unchanged when or-ed in or masked out.
unsigned ButtonBit(MouseButton b) {
  switch (b) {
    case MouseButton::kLeft: return kLeftButton;
    case MouseButton::kRight: return kRightButton;
    case MouseButton::kMiddle: return kMiddleButton;
  }
  return 0;
}

}  // namespace

// Each side is clamped to 1..Surface32::kMaxSide, so a requested zero-size screen becomes 1 by 1;
// the work area starts as the whole clamped screen.
HeadlessDisplay::HeadlessDisplay(SIZE screen)
    : screen_{std::clamp<LONG>(screen.cx, 1, base::Surface32::kMaxSide),
              std::clamp<LONG>(screen.cy, 1, base::Surface32::kMaxSide)},
      work_area_{0, 0, screen_.cx, screen_.cy} {}

HeadlessDisplay::~HeadlessDisplay() = default;

std::unique_ptr<HeadlessDisplay> CreateHeadlessDisplay(SIZE screen) {
  return std::make_unique<HeadlessDisplay>(screen);
}

// Mutable lookup behind the setters, each of which returns quietly when the id is unknown.
HeadlessWindow* HeadlessDisplay::Find(WindowId id) {
  auto it = windows_.find(id);
  return it == windows_.end() ? nullptr : &it->second;
}

const HeadlessWindow* HeadlessDisplay::Window(WindowId id) const {
  auto it = windows_.find(id);
  return it == windows_.end() ? nullptr : &it->second;
}

// next_id_ only grows, so a destroyed id is not handed out again. The window starts hidden with
// its spec's bounds and topmost flag, and gets a picture of the bounds' size, with negative sizes
// taken as 0.
WindowId HeadlessDisplay::CreateWindow(const WindowSpec& spec) {
  const WindowId id = next_id_++;
  HeadlessWindow& w = windows_[id];
  w.spec = spec;
  w.bounds = spec.bounds;
  w.topmost = spec.topmost;
  w.picture.Resize(std::max<LONG>(0, spec.bounds.Width()), std::max<LONG>(0, spec.bounds.Height()));
  // Pushed first so that Restack has an entry to erase; Restack then puts it at the top of its
  // band.
  stack_.push_back(id);
  Restack(id, 0);
  return id;
}

// erase returns 0 for an unknown id, so a second destroy does nothing. Otherwise the id is removed
// from the stack, from focus, grab and hover state, and from queued events, so PollEvent no longer
// hands out events naming it.
void HeadlessDisplay::DestroyWindow(WindowId id) {
  if (!windows_.erase(id)) return;
  std::erase(stack_, id);
  // Focus is dropped here without a kFocusOut, unlike in Activate.
  if (active_ == id) active_ = 0;
  if (grab_ == id) grab_ = 0;
  if (pointer_window_ == id) pointer_window_ = 0;
  std::erase_if(events_, [id](const Event& e) { return e.window == id; });
}

// The picture is rebuilt only when the size changes, keeping the top-left overlap. Shrinking
// 200x100 to 150x120 keeps 150x100 of the old pixels; the new bottom 20 rows come from a fresh
// surface.
void HeadlessDisplay::SetBounds(WindowId id, const RECT& r) {
  HeadlessWindow* w = Find(id);
  if (!w) return;
  const int width = std::max<LONG>(0, r.Width()), height = std::max<LONG>(0, r.Height());
  if (width != w->picture.width() || height != w->picture.height()) {
    // Keep what fits of the old picture until the window presents its new one.
    base::Surface32 resized(width, height);
    const int cw = std::min(width, w->picture.width()), ch = std::min(height, w->picture.height());
    for (int y = 0; y < ch; ++y) std::copy_n(w->picture.row(y), cw, resized.row(y));
    w->picture = std::move(resized);
  }
  w->bounds = r;
}

// Hiding the active window drops focus without an event; showing a window does not activate it.
void HeadlessDisplay::SetVisible(WindowId id, bool visible) {
  if (HeadlessWindow* w = Find(id)) {
    w->visible = visible;
    if (!visible && active_ == id) active_ = 0;
  }
}

// Every request is recorded before it is applied, even one repeating the current state. Minimising
// the active window drops focus without an event.
void HeadlessDisplay::SetWindowState(WindowId id, WindowState state) {
  HeadlessWindow* w = Find(id);
  if (!w) return;
  state_requests_.emplace_back(id, state);
  w->state = state;
  if (state == WindowState::kMinimized && active_ == id) active_ = 0;
}

void HeadlessDisplay::SetTitle(WindowId id, std::string_view title) {
  if (HeadlessWindow* w = Find(id)) w->spec.title = std::string(title);
}

// Only the sizes are kept: a 16x16 and a 32x32 picture leave icon_sizes as {16,16} then {32,32}.
void HeadlessDisplay::SetIcon(WindowId id, const std::vector<base::Surface32>& pictures) {
  HeadlessWindow* w = Find(id);
  if (!w) return;
  w->icon_sizes.clear();
  for (const base::Surface32& picture : pictures) w->icon_sizes.push_back(SIZE{picture.width(), picture.height()});
}

// Copies only kind, taskbar, fixed-size, no-activate and owner; the new spec's title, bounds and
// topmost are not used.
void HeadlessDisplay::Reconfigure(WindowId id, const WindowSpec& spec) {
  HeadlessWindow* w = Find(id);
  if (!w) return;
  w->spec.kind = spec.kind;
  w->spec.in_taskbar = spec.in_taskbar;
  w->spec.fixed_size = spec.fixed_size;
  w->spec.no_activate = spec.no_activate;
  // An owner equal to the window itself, or one that does not exist, becomes 0.
  w->spec.owner = spec.owner != id && Find(spec.owner) ? spec.owner : 0;
}

// Topmost windows occupy the tail of stack_, starting at the first topmost entry. The window goes
// directly above an anchor found in its own band, to the band's bottom when the anchor lies below
// the band, and otherwise to the band's top. E.g. [A, B, T] with T topmost: Restack(A, 0) erases
// A, finds the band at T, and inserts before it, giving [B, A, T].
void HeadlessDisplay::Restack(WindowId id, WindowId above) {
  HeadlessWindow* w = Find(id);
  if (!w) return;
  std::erase(stack_, id);
  // Topmost windows form a band above all others; a window never leaves its band.
  auto band_end = std::find_if(stack_.begin(), stack_.end(), [this](WindowId o) { return windows_.at(o).topmost; });
  auto lo = w->topmost ? band_end : stack_.begin();
  auto hi = w->topmost ? stack_.end() : band_end;
  auto pos = hi;
  if (above != 0) {
    auto it = std::find(lo, hi, above);
    if (it != hi) pos = it + 1;
    else if (Find(above) && std::find(stack_.begin(), lo, above) != lo) pos = lo;
  }
  stack_.insert(pos, id);
}

void HeadlessDisplay::Raise(WindowId id, WindowId above) { Restack(id, above); }

// A no-op change returns early so the window keeps its place; a real change moves it to the top of
// its new band.
void HeadlessDisplay::SetTopmost(WindowId id, bool topmost) {
  HeadlessWindow* w = Find(id);
  if (!w || w->topmost == topmost) return;
  w->topmost = topmost;
  Restack(id, 0);
}

void HeadlessDisplay::SetShape(WindowId id, const std::optional<std::vector<RECT>>& rects) {
  if (HeadlessWindow* w = Find(id)) w->shape = rects;
}

void HeadlessDisplay::SetInputTransparent(WindowId id, bool transparent) {
  if (HeadlessWindow* w = Find(id)) w->input_transparent = transparent;
}

void HeadlessDisplay::SetLayered(WindowId id, bool per_pixel_alpha) {
  if (HeadlessWindow* w = Find(id)) w->layered_per_pixel = per_pixel_alpha;
}

void HeadlessDisplay::SetOpacity(WindowId id, std::uint8_t opacity) {
  if (HeadlessWindow* w = Find(id)) w->opacity = opacity;
}

// Copies only the dirty rectangle, clipped to the origin and to both surfaces. Dirty
// {-10,-10,50,40} on a 30x20 picture, with a surface at least that large, copies x 0..29 and y
// 0..19 and adds 600 to presented_pixels. present_count rises even when the clipped area is empty.
void HeadlessDisplay::Present(WindowId id, const base::Surface32& surface, const RECT& dirty) {
  HeadlessWindow* w = Find(id);
  if (!w) return;
  ++w->present_count;
  const int left = std::max<LONG>(dirty.left, 0), top = std::max<LONG>(dirty.top, 0);
  const int right = std::min({int(dirty.right), surface.width(), w->picture.width()});
  const int bottom = std::min({int(dirty.bottom), surface.height(), w->picture.height()});
  if (right <= left || bottom <= top) return;
  w->presented_pixels += std::int64_t(right - left) * (bottom - top);
  for (int y = top; y < bottom; ++y) std::copy(surface.row(y) + left, surface.row(y) + right, w->picture.row(y) + left);
}

// Passing 0 clears focus; the current id or an unknown one does nothing. kFocusOut for the old
// window is queued before kFocusIn for the new one.
void HeadlessDisplay::Activate(WindowId id) {
  if (id == active_ || (id != 0 && !Find(id))) return;
  const WindowId old = active_;
  active_ = id;
  if (old != 0) {
    events_.push_back(MakeEvent(EventType::kFocusOut, old));
  }
  if (id != 0) {
    events_.push_back(MakeEvent(EventType::kFocusIn, id));
  }
}

void HeadlessDisplay::SetCursor(WindowId id, CursorShape shape) {
  if (HeadlessWindow* w = Find(id)) w->cursor = shape;
}

// Every request is recorded. The answer is true only when window-manager moves are on and the
// window is managed.
bool HeadlessDisplay::BeginMove(WindowId id, POINT pointer) {
  const HeadlessWindow* w = Find(id);
  if (!w) return false;
  moves_.emplace_back(id, pointer);
  return moves_by_window_manager_ && w->spec.kind == WindowKind::kManaged;
}

std::optional<RECT> HeadlessDisplay::IconGeometry(WindowId id) const {
  const HeadlessWindow* w = Window(id);
  return w ? w->icon_geometry : std::nullopt;
}

void HeadlessDisplay::SetIconGeometry(WindowId id, const std::optional<RECT>& screen_rect) {
  if (HeadlessWindow* w = Find(id)) w->icon_geometry = screen_rect;
}

// Only a real change queues the event, with window 0.
void HeadlessDisplay::SetLayeredWindowsAvailable(bool available) {
  if (available == layered_available_) return;
  layered_available_ = available;
  events_.push_back(MakeEvent(EventType::kCompositionChanged, 0));
}

// Grabbing an unknown id clears any grab. Releasing with 0 or the current grab id clears it, while
// releasing any other id leaves the grab in place.
void HeadlessDisplay::SetPointerGrab(WindowId id, bool grab) {
  if (grab) grab_ = Find(id) ? id : 0;
  else if (grab_ == id || id == 0) grab_ = 0;
}

// Records the layout and always reports success.
bool HeadlessDisplay::ActivateKeyboardLayout(std::string_view layout_id) {
  layouts_.emplace_back(layout_id);
  return true;
}

std::optional<Event> HeadlessDisplay::PollEvent() {
  if (events_.empty()) return std::nullopt;
  Event e = events_.front();
  events_.pop_front();
  return e;
}

// Returns true at once when events are queued. With no deadline it returns false, since nothing
// else can produce an event. Otherwise the clock moves forward, never back, to the deadline, and
// true is returned even though the queue stays empty.
bool HeadlessDisplay::WaitForEvent(std::optional<std::int64_t> deadline_ms) {
  if (!events_.empty()) return true;
  if (!deadline_ms) return false;
  // Nothing can happen before the deadline on a virtual screen: jump to it.
  if (*deadline_ms > clock_.NowMs()) clock_.Set(*deadline_ms);
  return true;
}

std::vector<WindowId> HeadlessDisplay::StackingOrder() const { return stack_; }

// Walks from the top of the stack down, skipping hidden, minimised and input-transparent windows.
// A shaped window only catches points inside one of its shape rectangles: with bounds at left 100,
// top 50 and shape {0,0,10,10}, the point (105,55) is local (5,5) and hits.
WindowId HeadlessDisplay::WindowAt(POINT p) const {
  for (auto it = stack_.rbegin(); it != stack_.rend(); ++it) {
    const HeadlessWindow& w = windows_.at(*it);
    if (!w.visible || w.state == WindowState::kMinimized || w.input_transparent || !InRect(w.bounds, p)) continue;
    if (w.shape) {
      const POINT local{p.x - w.bounds.left, p.y - w.bounds.top};
      if (std::none_of(w.shape->begin(), w.shape->end(), [&](const RECT& r) { return InRect(r, local); })) continue;
    }
    return *it;
  }
  return 0;
}

unsigned HeadlessDisplay::Modifiers() const {
  return buttons_ | (shift_ ? kShift : 0u) | (control_ ? kControl : 0u) | (alt_ ? kAlt : 0u);
}

// Stamps the stored pointer position, not a passed point, plus the current modifiers and virtual
// time.
Event HeadlessDisplay::MakeEvent(EventType type, WindowId window) const {
  Event e;
  e.type = type;
  e.window = window;
  e.screen = pointer_;
  e.modifiers = Modifiers();
  e.time_ms = clock_.NowMs();
  return e;
}

// The grab window, when set, receives the event even for points outside it; otherwise the topmost
// window at p does.
Event HeadlessDisplay::MakePointerEvent(EventType type, POINT p) const {
  Event e;
  e.type = type;
  e.screen = p;
  e.window = grab_ != 0 ? grab_ : WindowAt(p);
  e.modifiers = Modifiers();
  e.time_ms = clock_.NowMs();
  return e;
}

// Queues kPointerLeave for the old hover window before kPointerEnter for the new one. The window
// field is overwritten because MakePointerEvent would name the grab window instead.
void HeadlessDisplay::UpdatePointerWindow(POINT p) {
  const WindowId now = WindowAt(p);
  if (now == pointer_window_) return;
  if (pointer_window_ != 0) {
    Event e = MakePointerEvent(EventType::kPointerLeave, p);
    e.window = pointer_window_;
    events_.push_back(e);
  }
  pointer_window_ = now;
  if (now != 0) {
    Event e = MakePointerEvent(EventType::kPointerEnter, p);
    e.window = now;
    events_.push_back(e);
  }
}

// pointer_ is updated first; enter and leave events precede the move event.
void HeadlessDisplay::InjectPointerMove(POINT p) {
  pointer_ = p;
  UpdatePointerWindow(p);
  events_.push_back(MakePointerEvent(EventType::kPointerMove, p));
}

// A differing point first produces a move. The button bit is set after queuing, so this
// kButtonDown's modifiers do not include its own button.
void HeadlessDisplay::InjectButtonDown(POINT p, MouseButton button) {
  if (!(p == pointer_)) InjectPointerMove(p);
  UpdatePointerWindow(p);
  Event e = MakePointerEvent(EventType::kButtonDown, p);
  e.button = button;
  events_.push_back(e);
  buttons_ |= ButtonBit(button);
}

void HeadlessDisplay::InjectButtonUp(POINT p, MouseButton button) {
  if (!(p == pointer_)) InjectPointerMove(p);
  // Cleared before queuing, so the kButtonUp's modifiers also omit the released button.
  buttons_ &= ~ButtonBit(button);
  Event e = MakePointerEvent(EventType::kButtonUp, p);
  e.button = button;
  events_.push_back(e);
}

// The up event is at the same point, so it causes no extra move.
void HeadlessDisplay::InjectClick(POINT p, MouseButton button) {
  InjectButtonDown(p, button);
  InjectButtonUp(p, button);
}

void HeadlessDisplay::InjectWheel(POINT p, int delta) {
  if (!(p == pointer_)) InjectPointerMove(p);
  Event e = MakePointerEvent(EventType::kWheel, p);
  e.wheel_delta = delta;
  events_.push_back(e);
}

// Key events go to the active window, or 0 when none is active. The flag is set before queuing, so
// a shift press already carries kShift.
void HeadlessDisplay::InjectKeyDown(unsigned vk, bool repeat) {
  if (vk == kVkShift || vk == kVkLShift || vk == kVkRShift) shift_ = true;
  if (vk == kVkControl || vk == kVkLControl || vk == kVkRControl) control_ = true;
  if (vk == kVkMenu || vk == kVkLMenu || vk == kVkRMenu) alt_ = true;
  Event e = MakeEvent(EventType::kKeyDown, active_);
  e.virtual_key = vk;
  e.repeat = repeat;
  events_.push_back(e);
}

void HeadlessDisplay::InjectKeyUp(unsigned vk) {
  // Cleared before queuing, so a shift release no longer carries kShift.
  if (vk == kVkShift || vk == kVkLShift || vk == kVkRShift) shift_ = false;
  if (vk == kVkControl || vk == kVkLControl || vk == kVkRControl) control_ = false;
  if (vk == kVkMenu || vk == kVkLMenu || vk == kVkRMenu) alt_ = false;
  Event e = MakeEvent(EventType::kKeyUp, active_);
  e.virtual_key = vk;
  events_.push_back(e);
}

// The char, when nonzero, sits between down and up, so it carries the modifier state of the
// pressed key.
void HeadlessDisplay::InjectKey(unsigned vk, char32_t typed) {
  InjectKeyDown(vk);
  if (typed != 0) InjectChar(typed);
  InjectKeyUp(vk);
}

void HeadlessDisplay::InjectChar(char32_t cp) {
  Event e = MakeEvent(EventType::kChar, active_);
  e.code_point = cp;
  events_.push_back(e);
}

// Queues one kChar per code point that ToUtf32 yields.
void HeadlessDisplay::InjectText(std::string_view utf8) {
  for (char32_t cp : base::ToUtf32(utf8)) InjectChar(cp);
}

// An unknown id queues nothing.
void HeadlessDisplay::InjectCloseRequest(WindowId id) {
  if (!Find(id)) return;
  events_.push_back(MakeEvent(EventType::kCloseRequest, id));
}

// Unlike SetWindowState, this is not added to state_requests_ and does not touch focus; it reports
// the change with kStateChanged.
void HeadlessDisplay::InjectWindowState(WindowId id, WindowState state) {
  HeadlessWindow* w = Find(id);
  if (!w) return;
  w->state = state;
  Event e = MakeEvent(EventType::kStateChanged, id);
  e.state = state;
  events_.push_back(e);
}

// SetBounds resizes the picture as needed before kMoved reports the new rectangle.
void HeadlessDisplay::InjectMoved(WindowId id, const RECT& r) {
  if (!Find(id)) return;
  SetBounds(id, r);
  Event e = MakeEvent(EventType::kMoved, id);
  e.rect = r;
  events_.push_back(e);
}

}  // namespace display
