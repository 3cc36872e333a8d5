// The handle table: a handle is (generation << 32) | (slot + 1). A slot's generation moves
// on when its window is destroyed, so an old handle never names the slot's next window.
#include <algorithm>

#include "platform/user/caret.h"
#include "platform/user/internal.h"
#include "platform/user/session.h"
#include "platform/user/window.h"

namespace user::internal {
namespace {

// The low 32 bits of a handle hold slot + 1, so a handle whose low half is zero is never issued
// and decodes to no window.
constexpr std::uint64_t kSlotMask = 0xFFFFFFFFull;

// Example: slot 2 in generation 5 gives (5 << 32) | 3, that is 0x0000000500000003; slot 0 in
// generation 1 gives 0x0000000100000001.
HWND MakeHandle(std::uint32_t slot, std::uint32_t generation) {
  return reinterpret_cast<HWND>(std::uintptr_t((std::uint64_t(generation) << 32) | (std::uint64_t(slot) + 1)));
}

}  // namespace

// All window state hangs off the current session's record, so every function here reads it through
// this call rather than holding a reference across sessions.
State& S() { return user::SessionRecord<State>(); }

// Takes ownership of the window, reusing the most recently freed slot first; a new slot starts at
// s.first_generation. The window learns its handle before it is stored, and slots and generations
// always grow together, so their sizes stay equal.
HWND AllocateHandle(std::unique_ptr<Window> window) {
  State& s = S();
  std::uint32_t slot;
  if (!s.free_slots.empty()) {
    slot = s.free_slots.back();
    s.free_slots.pop_back();
  } else {
    slot = std::uint32_t(s.slots.size());
    s.slots.emplace_back();
    s.generations.push_back(s.first_generation);
  }
  HWND h = MakeHandle(slot, s.generations[slot]);
  window->handle = h;
  s.slots[slot] = std::move(window);
  return h;
}

// Yields null for a null handle, a zero low half, a slot past the table's end, or a generation
// that no longer matches, which is how the handle of a destroyed window stops resolving after its
// slot moves on.
Window* Get(HWND hwnd) {
  if (!hwnd) return nullptr;
  const std::uint64_t v = reinterpret_cast<std::uintptr_t>(hwnd);
  const std::uint64_t slot_plus_one = v & kSlotMask;
  if (slot_plus_one == 0) return nullptr;
  const std::uint64_t slot = slot_plus_one - 1;
  State& s = S();
  if (slot >= s.slots.size() || s.generations[slot] != std::uint32_t(v >> 32)) return nullptr;
  return s.slots[slot].get();
}

// The liveness check comes first, so a stale handle never bumps the generation of a slot that
// another window now holds.
void FreeHandle(HWND hwnd) {
  if (!Get(hwnd)) return;
  State& s = S();
  const std::uint32_t slot = std::uint32_t((reinterpret_cast<std::uintptr_t>(hwnd) & kSlotMask) - 1);
  // Resetting the slot destroys the Window record itself; its handle dies with the generation step
  // below.
  s.slots[slot].reset();
  // Generation 0 never appears in a handle; skip it on wrap-around.
  if (++s.generations[slot] == 0) s.generations[slot] = 1;
  // The freed slot goes to the back, so the next AllocateHandle takes it first.
  s.free_slots.push_back(slot);
}

// Lists live windows in slot order, which is not z-order.
std::vector<HWND> AllWindows() {
  std::vector<HWND> out;
  for (const auto& w : S().slots)
    if (w) out.push_back(w->handle);
  return out;
}

bool IsTopLevel(const Window& w) { return w.parent == nullptr; }

// True when h is root itself or root is any ancestor of h; the climb stops at the first parent
// handle that no longer resolves.
bool InSubtree(HWND root, HWND h) {
  for (Window* w = Get(h); w; w = Get(w->parent))
    if (w->handle == root) return true;
  return false;
}

// Returns null when any parent on the way up no longer resolves.
HWND TopLevelOf(HWND hwnd) {
  Window* w = Get(hwnd);
  while (w && w->parent) w = Get(w->parent);
  return w ? w->handle : nullptr;
}

Window* TopLevelWindowOf(HWND hwnd) { return Get(TopLevelOf(hwnd)); }

// Each step adds the window's offset inside its parent's client area plus that client area's
// offset inside the parent. Example: a child at rect.left 10 in a top-level whose client.left is 4
// lands at x 14.
POINT OriginInTopLevel(HWND hwnd) {
  POINT p{};
  Window* w = Get(hwnd);
  while (w && w->parent) {
    Window* parent = Get(w->parent);
    if (!parent) break;
    p.x += w->rect.left + parent->client.left;
    p.y += w->rect.top + parent->client.top;
    w = parent;
  }
  return p;
}

// A top-level window's rect is already in screen coordinates, so adding it turns the
// top-level-relative origin into a screen one.
POINT ScreenOrigin(HWND hwnd) {
  POINT p = OriginInTopLevel(hwnd);
  if (Window* top = TopLevelWindowOf(hwnd)) {
    p.x += top->rect.left;
    p.y += top->rect.top;
  }
  return p;
}

RECT ScreenWindowRect(HWND hwnd) {
  Window* w = Get(hwnd);
  if (!w) return {};
  const POINT o = ScreenOrigin(hwnd);
  return RECT{o.x, o.y, o.x + w->rect.Width(), o.y + w->rect.Height()};
}

// Every window up the chain must carry WS_VISIBLE, and the top-level window must not be
// message-only; a chain broken by a stale parent counts as not shown.
bool IsShown(HWND hwnd) {
  for (Window* w = Get(hwnd); w; w = Get(w->parent)) {
    if (!(w->style & WS_VISIBLE)) return false;
    if (!w->parent) return !w->message_only;
  }
  return false;
}

// A child whose parent no longer resolves falls through to the top-level lists. In each list the
// front is the top of the z-order.
std::vector<HWND>& SiblingList(const Window& w) {
  if (w.parent) {
    if (Window* p = Get(w.parent)) return p->children;
  }
  return w.message_only ? S().message_windows : S().top_levels;
}

void UnlinkFromZOrder(HWND hwnd) {
  Window* w = Get(hwnd);
  if (!w) return;
  std::erase(SiblingList(*w), hwnd);
}

// The window is erased first, so relinking moves it rather than adding a second entry.
void LinkIntoZOrder(HWND hwnd, HWND insert_after) {
  Window* w = Get(hwnd);
  if (!w) return;
  std::vector<HWND>& list = SiblingList(*w);
  std::erase(list, hwnd);
  const bool topmost = !w->parent && (w->ex_style & WS_EX_TOPMOST);
  auto is_topmost = [](HWND h) {
    Window* o = Get(h);
    return o && !o->parent && (o->ex_style & WS_EX_TOPMOST);
  };
  // Top-level windows keep the topmost ones in a band at the top.
  auto band_begin = list.begin();
  // Children share one band, the whole list. Top-level windows split into the leading run of
  // topmost windows and everything after it; a non-topmost window is confined to the second part.
  auto band_end = w->parent ? list.end() : std::find_if_not(list.begin(), list.end(), is_topmost);
  if (!w->parent && !topmost) {
    band_begin = band_end;
    band_end = list.end();
  }
  // Example: in [T1, T2, N1, N2] with T topmost, a non-topmost window inserted with HWND_TOP lands
  // at index 2, below T2 and above N1.
  auto pos = band_begin;
  if (insert_after == HWND_BOTTOM) {
    pos = band_end;
  } else if (insert_after == HWND_TOP || insert_after == HWND_TOPMOST || insert_after == HWND_NOTOPMOST) {
    pos = band_begin;
  } else {
    // A handle inside the band puts the window just after it, a handle above the band puts it at
    // the band's start, and one below puts it at the band's end. A handle found nowhere leaves it
    // at the band's start.
    auto it = std::find(band_begin, band_end, insert_after);
    if (it != band_end) pos = it + 1;
    else if (std::find(list.begin(), band_begin, insert_after) != band_begin) pos = band_begin;
    else if (std::find(band_end, list.end(), insert_after) != list.end()) pos = band_end;
  }
  list.insert(pos, hwnd);
}

// The loop walks from the back (the bottom) up, passing each backend window the one raised just
// before it. Windows without a backend window are skipped and do not break the chain.
void SyncBackendStacking() {
  State& s = S();
  if (!s.display) return;
  // Raise bottom to top so that each window ends up directly above the one below it.
  display::WindowId below = 0;
  for (auto it = s.top_levels.rbegin(); it != s.top_levels.rend(); ++it) {
    Window* w = Get(*it);
    if (!w || !w->backend) continue;
    s.display->Raise(w->backend, below);
    below = w->backend;
  }
}

// Yields 0 while no display is attached.
std::int64_t NowMs() {
  State& s = S();
  return s.display ? s.display->clock().NowMs() : 0;
}

// The loops rely on a successful DestroyWindow taking the handle out of its list; a refused
// destroy is erased by hand so each loop still ends.
void ResetState() {
  State& s = S();
  // Destroy what is left, top-level windows first in z-order; each takes its children. Their
  // last messages still find every record.
  while (!s.top_levels.empty()) {
    HWND h = s.top_levels.front();
    if (!DestroyWindow(h)) std::erase(s.top_levels, h);
  }
  while (!s.message_windows.empty()) {
    HWND h = s.message_windows.front();
    if (!DestroyWindow(h)) std::erase(s.message_windows, h);
  }
  // The overlay's backend window goes while the display is still connected.
  ResetScreenOverlay();
  // Session records are dropped only after every window has received its last messages.
  DropSessionRecords();
}

}  // namespace user::internal

namespace user {

// State left by any earlier session is cleared before this display is attached, and only then is
// the pending presenter hooked to it.
Session::Session(display::Display& display) {
  internal::ResetState();
  internal::S().display = &display;
  display.SetPendingPresenter([] { internal::PresentAllPending(); });
}

// The presenter is unhooked before teardown, so the display holds no callback into this state
// while its windows are destroyed.
Session::~Session() {
  if (internal::S().display) internal::S().display->SetPendingPresenter(nullptr);
  internal::ResetState();
}

display::Display* CurrentDisplay() { return internal::S().display; }

// Yields 0 for child windows and for handles that no longer resolve; only top-level windows own a
// backend window.
display::WindowId BackendWindow(HWND hwnd) {
  internal::Window* w = internal::Get(hwnd);
  return w && !w->parent ? w->backend : 0;
}

}  // namespace user
