#pragma once
// The window layer's own state: the handle table, windows, classes, queues and
// input state. Private to platform/user.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/surface.h"
#include "platform/display/display.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/region.h"
#include "platform/user/session.h"
#include "platform/user/types.h"

namespace user::internal {

struct WindowClass {
  std::string name;
  UINT style = 0;
  WNDPROC proc = nullptr;
  HBRUSH background = nullptr;
  HCURSOR cursor = nullptr;
  HICON icon = nullptr;
  int wnd_extra = 0;
};

struct Subclass {
  SUBCLASSPROC proc = nullptr;
  UINT_PTR id = 0;
  ULONG_PTR ref_data = 0;
  std::uint64_t serial = 0;  // installation order across the window's handlers
};

// A window's object handlers form one chain, as comctl32's do: it takes the place of the
// window procedure when the first handler is installed and stays at that place whatever raw
// procedures are put over it later (see subclass_chain.cpp); `below` is the procedure it was
// installed over.
struct SubclassChain {
  WNDPROC below = nullptr;
  bool installed = false;  // the chain's entry point stands in the window's procedure chain
  int running = 0;         // messages travelling through the chain now
  std::vector<Subclass> members;  // installation order
};

struct ScrollBar {
  // A window's bar information exists once it was created with the bar's style or given
  // scroll information; it starts with the range 0..100.
  bool exists = false;
  int min = 0;
  int max = 0;
  UINT page = 0;
  int pos = 0;
  int track_pos = 0;
  UINT disabled_arrows = 0;
};

// Win32's information of a bar when it is first made.
inline ScrollBar NewScrollBar() {
  ScrollBar b;
  b.exists = true;
  b.max = 100;
  return b;
}

struct Window {
  HWND handle = nullptr;
  std::shared_ptr<const WindowClass> cls;
  WNDPROC proc = nullptr;
  DWORD style = 0;
  DWORD ex_style = 0;
  HWND parent = nullptr;  // child windows only
  HWND owner = nullptr;   // top-level windows only
  std::vector<HWND> children;  // z-order, top first
  RECT rect{};    // window rectangle: parent client coordinates (screen for top-level)
  RECT client{};  // client rectangle in window coordinates
  std::string text;
  LONG_PTR user_data = 0;
  LONG_PTR id = 0;
  std::vector<LONG_PTR> extra;
  std::vector<std::pair<std::string, HANDLE>> props;
  SubclassChain subclasses;
  std::uint64_t next_subclass_serial = 1;
  HMENU system_menu = nullptr;

  // Painting
  gdi::Region update;  // client coordinates
  bool erase_pending = false;
  bool frame_pending = false;
  bool internal_paint = false;
  bool redraw_off = false;
  bool began_paint = false;  // BeginPaint ran during the WM_PAINT being dispatched
  std::optional<gdi::Region> region;  // window coordinates

  ScrollBar scroll[2];

  // Top-level windows
  display::WindowId backend = 0;
  base::Surface32 surface;  // the whole window, frame included
  gdi::Region dirty;  // surface pixels drawn since the last presentation
  bool layered_picture = false;  // content comes from UpdateLayeredWindow
  bool layered_per_pixel = false;  // that content is premultiplied with per-pixel alpha
  BYTE layered_alpha = 255;
  DWORD layered_flags = 0;
  RECT normal_rect{};  // restore position of a minimised or maximised window
  bool restore_maximized = false;  // minimised from the maximised state: restoring maximises

  bool destroying = false;
  bool nc_created = false;
  // Created under HWND_MESSAGE: never shown, no backend window, no surface, listed apart from
  // the top-level windows (message_windows), reached by FindWindowEx(HWND_MESSAGE, ...) only.
  bool message_only = false;
};

// A focus event the backend will report because we asked it to activate a window.
struct FocusEcho {
  display::WindowId window = 0;
  bool in = false;
};

struct TrackedMouse {
  HWND hwnd = nullptr;
  bool nonclient = false;
};

// The window layer's core record (SessionRecord<State>): handles, z-order, queues, focus.
struct State {
  display::Display* display = nullptr;
  // Handles of each session start at a generation of their own, so an ended session's handle
  // never names a window of the next.
  std::uint32_t first_generation = std::uint32_t(user::session_detail::RecordsGeneration() << 12) | 1;

  std::vector<std::unique_ptr<Window>> slots;
  std::vector<std::uint32_t> generations;
  std::vector<std::uint32_t> free_slots;
  std::vector<HWND> top_levels;  // z-order, top first (topmost windows lead)
  std::vector<HWND> message_windows;  // message-only windows, newest first

  std::deque<MSG> posted;
  std::deque<MSG> input;
  std::map<DWORD, std::u32string> typed_chars;  // key message serial -> characters typed with it
  DWORD next_key_serial = 1;
  DWORD pending_key_serial = 0;     // the key down that typed characters belong to
  HWND pending_key_target = nullptr;
  bool pending_key_sys = false;
  DWORD retrieved_key_serial = 0;   // the last key down taken from the queue
  DWORD translated_key_serial = 0;  // the last key down given to TranslateMessage
  DWORD synthesized_space_serial = 0;  // an Alt+Space whose space was typed by TranslateMessage
  bool quit_posted = false;
  int quit_code = 0;
  MSG last_message{};
  int send_depth = 0;

  HWND focus = nullptr;
  HWND active = nullptr;
  HWND capture = nullptr;
  bool app_active = false;
  std::deque<FocusEcho> focus_echoes;  // oldest first

  // Pointer (key state: key_state.cpp; the press a double click pairs with: input.cpp)
  POINT pointer{};
  HWND pointer_window = nullptr;  // the window the last pointer message went to
  LRESULT pointer_hit = 0;
  TrackedMouse tracked;
  HCURSOR cursor = nullptr;
};

State& S();

// The rule of every hit test: left and top edges inside, right and bottom outside.
inline bool InRect(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }
// The window keeps a frame, caption or scroll bars around its client area.
inline bool HasNonClient(const Window& w) { return !(w.client == RECT{0, 0, w.rect.Width(), w.rect.Height()}); }

// Handle table
HWND AllocateHandle(std::unique_ptr<Window> window);
void FreeHandle(HWND hwnd);
Window* Get(HWND hwnd);  // nullptr for NULL, stale or destroyed handles
std::vector<HWND> AllWindows();

// Window tree helpers
bool IsTopLevel(const Window& w);
HWND TopLevelOf(HWND hwnd);
// True when h is root or one of root's descendants.
bool InSubtree(HWND root, HWND h);
Window* TopLevelWindowOf(HWND hwnd);
// The window's top-left in its top-level window's surface coordinates.
POINT OriginInTopLevel(HWND hwnd);
// The window's top-left in screen coordinates.
POINT ScreenOrigin(HWND hwnd);
RECT ScreenWindowRect(HWND hwnd);
bool IsShown(HWND hwnd);  // this window and every ancestor visible
void UnlinkFromZOrder(HWND hwnd);
void LinkIntoZOrder(HWND hwnd, HWND insert_after);
void SyncBackendStacking();
// Restacks a top-level window as LinkIntoZOrder does and takes the windows it owns along:
// those directly below it (a form's shadow) stay directly below, the others directly above.
// Tells the backend.
void RestackWithOwned(HWND hwnd, HWND insert_after);
std::vector<HWND>& SiblingList(const Window& w);

// Messages
LRESULT Send(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
void Post(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);

// Non-client geometry
RECT ComputeClientRect(const Window& w, const RECT& window_rect_local);
// WM_NCCALCSIZE for a window rectangle; a window being created is asked as Win32 asks it,
// with wParam FALSE and a plain RECT (no valid area to keep yet).
RECT CalcClientBySending(HWND hwnd, const RECT& window_rect_in_parent, bool creating = false);
LRESULT DefaultHitTest(HWND hwnd, POINT screen);
void DrawDefaultFrame(HWND hwnd, HDC dc);
// SC_MOVE and SC_SIZE (size_move.cpp): the modal move or size loop of a window.
void RunSizeMoveLoop(HWND hwnd, WPARAM command);

// Painting
void InvalidateInternal(HWND hwnd, const gdi::Region* client_region, UINT flags);
void InvalidateParentArea(HWND hwnd, const RECT& rect_in_parent);
bool NeedsPaint(const Window& w);
HWND FindWindowToPaint(HWND filter);
// The window pointer input at `screen` goes to: the walk of pointer routing, with
// WM_NCHITTEST asked front to back and HTTRANSPARENT passing the point on.
HWND WindowAtScreenPoint(POINT screen);
void SyncBackendVisibility(Window& w);
void PaintNow(HWND hwnd, bool children, bool erase_only);
// Held while WM_PAINT is delivered to a window. A paint that throws leaves nothing of its
// update region, erase or frame to do, as EndPaint in a handler's cleanup would: the window
// is not asked again until something new invalidates it, so the error report's own loop does
// not run into the same fault and report it once more.
class FailedPaintGuard {
 public:
  FailedPaintGuard(HWND hwnd, bool active);
  ~FailedPaintGuard();
  FailedPaintGuard(const FailedPaintGuard&) = delete;
  FailedPaintGuard& operator=(const FailedPaintGuard&) = delete;

 private:
  HWND hwnd_;
  int exceptions_;  // in flight when the paint began; -1 when inactive
};
gdi::Region VisibleRegion(HWND hwnd, bool whole_window, bool clip_children, bool clip_siblings);
void PresentDrawn(HWND hwnd, HDC dc);
// Presentation (present.cpp): drawn surface pixels of a window's top-level window join its
// dirty region, which the loop presents when it runs out of work.
void NoteDrawn(HWND hwnd, const RECT& surface_rect);
void PresentWindow(Window& top);
void PresentAllPending();
// The readable screen (screen_dc.cpp): our top-level windows composed over black.
void ComposeScreen(base::Surface32& screen);
// The same for the part of the screen from `origin` on that `out` is big enough for.
void ComposeScreenArea(base::Surface32& out, POINT origin);
HDC CreateScreenDC();
// What is drawn on the screen (screen_overlay.cpp): a released screen DC leaves the pixels it
// changed on the screen, above every window, until they are drawn back; readers of the screen
// see them composed over the windows.
void ScreenDCReleased(HDC dc);
void ApplyScreenOverlay(base::Surface32& screen);
void ResetScreenOverlay();
// The DCs given out for windows (window_dcs.cpp): registered when made, unregistered on
// release (false for a DC not given out), taken back from a window being destroyed.
void RegisterWindowDC(HDC dc, HWND hwnd);
bool UnregisterWindowDC(HDC dc, HWND* owner);
void ReleaseWindowDCsOf(HWND hwnd);
void ResizeSurface(Window& top);
// What the backend is told of a top-level window at creation, from its styles and owner.
display::WindowSpec BackendSpec(const Window& top);
// Shape, layering, opacity and click-through of a top-level window, sent to a new backend window.
void SyncBackendAttributes(Window& top);
// Kind, task-bar presence, no-activate and owner again, after a style or owner change.
void ReconfigureBackend(Window& top);
void UpdateBackendShape(Window& top);

// Activation and focus
void ActivateWindow(HWND hwnd, bool by_click, bool from_backend);
void DeactivateFromBackend(HWND hwnd);
void WindowGone(HWND hwnd);
// A focus change the backend reported for one of its windows (hwnd NULL when it is no longer
// ours); the echoes of our own activation requests are dropped.
void BackendFocusChanged(display::WindowId window, HWND hwnd, bool in);

// Key and button state (key_state.cpp): a key message taken from the queue, a key or a
// button as the display delivered it, and the delivered state of one key.
void KeyMessageRetrieved(unsigned vk, bool down);
void KeyDelivered(unsigned vk, bool down);
void ButtonDelivered(unsigned vk, bool down);
bool AsyncKeyDown(unsigned vk);

// Input
void ProcessDisplayEvent(const display::Event& e);
void SetBackendCursorForHit(HWND hwnd, LRESULT hit);

// Timers
std::optional<std::int64_t> NextTimerDue();
// The timer due longest ago among those of `filter` and its descendants (all when NULL), as
// its WM_TIMER; `remove` sets it due again one interval from now.
bool TakeDueTimer(HWND filter, bool remove, MSG* msg);
// True when a timer of hwnd with this id was set with this procedure.
bool IsTimerProcOf(HWND hwnd, WPARAM id, LPARAM proc);
void RemoveTimersOf(HWND hwnd);

std::int64_t NowMs();
// Ends what a session holds: the windows left, then every session record.
void ResetState();

}  // namespace user::internal
