#pragma once
// The backend interface: what the window layer needs from a real or virtual screen.
// Only top-level windows are backend windows; child windows live inside their top-level
// window's backing surface and never reach the backend.
//
// Coordinates are screen pixels.
//
// The alpha contract of presented surfaces (B,G,R,A bytes):
// - A window with per-pixel alpha (SetLayered(id, true)) presents PREMULTIPLIED pixels: each
//   colour channel is already multiplied by the pixel's alpha, so no channel exceeds its
//   alpha. The screen shows   out = src * opacity / 255 + beneath * (255 - a * opacity / 255) / 255
//   per channel, a being the pixel's alpha, with no further division or multiplication of the
//   colours: what the program drew at alpha 1 is shown at alpha 1, unchanged.
// - Every other window presents opaque pixels; the alpha byte is ignored and the colours are
//   shown as they are, blended at the constant opacity when it is below 255.
// A backend that is handed a channel above its alpha shows min(channel, alpha) (the window
// layer never presents one).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/surface.h"
#include "platform/base/win32_types.h"

namespace display {

using WindowId = std::uint64_t;  // 0 is "no window"

enum class WindowKind {
  kManaged,  // a form: an undecorated top-level window known to the window manager
  kPopup,    // a pop-up or image window: never managed, never takes the focus
};

struct WindowSpec {
  WindowKind kind = WindowKind::kManaged;
  RECT bounds{};                 // whole window rectangle, frame included
  std::string title;             // UTF-8
  bool in_taskbar = true;        // managed windows only
  bool fixed_size = false;       // the user cannot resize it
  bool no_activate = false;      // never takes the focus when shown or clicked
  bool topmost = false;
  WindowId owner = 0;            // transient-for relation, 0 for none
};

// How the window manager shows a window: its own rectangle, as an icon, or filling the
// work area.
enum class WindowState { kNormal, kMinimized, kMaximized };

enum class CursorShape { kArrow, kHand, kIBeam, kSizeWE, kSizeNS, kSizeNWSE, kSizeNESW, kSizeAll, kWait };

enum class EventType {
  kPointerMove,   // x, y
  kButtonDown,    // x, y, button
  kButtonUp,      // x, y, button
  kWheel,         // x, y, wheel_delta (+120 per notch away from the user)
  kPointerEnter,  // x, y
  kPointerLeave,  // x, y
  kKeyDown,       // virtual_key, repeat
  kKeyUp,         // virtual_key
  kChar,          // code_point (one Unicode code point of typed text)
  kFocusIn,       // the window became the active one
  kFocusOut,      // the window stopped being the active one
  kExpose,        // rect (window coordinates) must be presented again
  kCloseRequest,  // the user asked the window manager to close the window
  kMoved,         // the window manager moved the window: rect is the new screen rectangle
  kStateChanged,  // the window manager (or the user through it) changed the window's state
  kCompositionChanged,  // LayeredWindowsAvailable() changed (a compositing manager started or stopped)
};

enum class MouseButton { kLeft = 1, kMiddle = 2, kRight = 3 };

// Modifier state carried by input events.
enum Modifiers : unsigned { kShift = 1, kControl = 2, kAlt = 4, kLeftButton = 8, kRightButton = 16, kMiddleButton = 32 };

struct Event {
  EventType type = EventType::kPointerMove;
  WindowId window = 0;      // the window the event belongs to (0: none of ours)
  POINT screen{};           // pointer position in screen coordinates
  MouseButton button = MouseButton::kLeft;
  int wheel_delta = 0;
  unsigned modifiers = 0;
  unsigned virtual_key = 0; // Win32 virtual-key code
  bool repeat = false;
  char32_t code_point = 0;
  RECT rect{};
  WindowState state = WindowState::kNormal;
  std::int64_t time_ms = 0;  // the display clock's time of the event
};

// The one clock of the program. The headless display makes it virtual.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::int64_t NowMs() const = 0;
  // True for a clock that moves only when told to (the headless display's): nothing waiting
  // on it ever sees it advance by itself.
  virtual bool IsVirtual() const { return false; }
};

class Display {
 public:
  virtual ~Display() = default;

  virtual const Clock& clock() const = 0;
  // Blocks for `ms` of the clock. A virtual clock just moves on, so what falls due meanwhile
  // is found due by the next look at the clock.
  virtual void Sleep(std::int64_t ms) = 0;

  // Windows
  virtual WindowId CreateWindow(const WindowSpec& spec) = 0;
  virtual void DestroyWindow(WindowId id) = 0;
  virtual void SetBounds(WindowId id, const RECT& screen_rect) = 0;
  virtual void SetVisible(WindowId id, bool visible) = 0;
  virtual void SetTitle(WindowId id, std::string_view utf8_title) = 0;
  // The pictures the task bar and the window switcher show for the window, in any sizes. A
  // backend without such a place ignores them.
  virtual void SetIcon(WindowId id, const std::vector<base::Surface32>& pictures) {
    (void)id;
    (void)pictures;
  }
  // Applies a changed kind, task-bar presence, fixed size, no-activate flag and owner (the
  // other fields of `spec` have calls of their own and are ignored). A kind change may put a
  // new native window in the old one's place; its picture is then asked for again with
  // kExpose. An owner that is the window itself or unknown counts as none.
  virtual void Reconfigure(WindowId id, const WindowSpec& spec) = 0;
  // Asks the window manager to minimise, maximise or restore a shown window. The window
  // layer sets the bounds of a maximised window itself; this tells the screen (task bar,
  // icon) what happened. A change the window manager makes on its own comes back as
  // kStateChanged.
  virtual void SetWindowState(WindowId id, WindowState state) = 0;
  // Stacking: place the window directly above `above` (0: on top of all our windows).
  virtual void Raise(WindowId id, WindowId above) = 0;
  virtual void SetTopmost(WindowId id, bool topmost) = 0;
  // Visible and hit shape in window coordinates; nullopt removes the shape.
  virtual void SetShape(WindowId id, const std::optional<std::vector<RECT>>& rects) = 0;
  // A click-through window lets pointer input reach what is beneath it.
  virtual void SetInputTransparent(WindowId id, bool transparent) = 0;
  // Layered windows: per-pixel alpha from the presented (premultiplied) surface, and a
  // constant opacity (255 = opaque) applied on top of it.
  virtual void SetLayered(WindowId id, bool per_pixel_alpha) = 0;
  virtual void SetOpacity(WindowId id, std::uint8_t opacity) = 0;
  // True when per-pixel and constant alpha are really composed by the screen. A change
  // (a compositing manager starting or stopping) is reported with kCompositionChanged.
  virtual bool LayeredWindowsAvailable() const = 0;

  // Shows `dirty` (window coordinates) of the window's picture. The surface is the whole
  // window, frame included, at the window's size.
  virtual void Present(WindowId id, const base::Surface32& surface, const RECT& dirty) = 0;

  // Activation and focus
  virtual void Activate(WindowId id) = 0;
  virtual WindowId ActiveWindow() const = 0;

  // Pointer
  virtual void SetCursor(WindowId id, CursorShape shape) = 0;
  virtual POINT PointerPosition() const = 0;
  // Offers the window manager the move of a form, the pointer being pressed at `pointer`.
  // True when it took it over: the window then follows the pointer under its control and the
  // new place comes back as kMoved. False (no window manager that moves windows on request,
  // not a managed window, or the left button let go already): the caller runs the move itself.
  virtual bool BeginMove(WindowId id, POINT pointer) = 0;
  // Pointer grab while a window holds the capture; false releases it.
  virtual void SetPointerGrab(WindowId id, bool grab) = 0;

  // Screen
  virtual SIZE ScreenSize() const = 0;
  virtual RECT WorkArea() const = 0;
  // Where the task bar (or whatever shows the window while minimised) has the window's entry,
  // in screen coordinates, when whoever draws it tells; nullopt otherwise.
  virtual std::optional<RECT> IconGeometry(WindowId id) const {
    (void)id;
    return std::nullopt;
  }

  // Clipboard (UTF-8 text)
  virtual void SetClipboardText(std::string_view utf8) = 0;
  virtual std::optional<std::string> ClipboardText() = 0;

  // Keyboard layout by its Win32 layout id ("00000419" is Russian). Returns false, silently,
  // when no such layout is configured.
  virtual bool ActivateKeyboardLayout(std::string_view layout_id) = 0;

  // Events. Returns the next pending event without waiting, if any.
  virtual std::optional<Event> PollEvent() = 0;
  // Waits until an event is pending or the clock reaches `deadline_ms` (nullopt: no
  // deadline). Returns false when no event can ever arrive (a headless display with nothing
  // queued and no deadline), so the caller does not hang.
  virtual bool WaitForEvent(std::optional<std::int64_t> deadline_ms) = 0;
  // Sends everything presented so far to the screen.
  virtual void Flush() = 0;

  // The window layer presents what it has drawn when its loop runs out of work. A backend
  // whose screen is read back by the program itself (the headless screen's screenshots)
  // calls `present_pending` first, so that a reading shows what has been drawn, as the screen
  // will once the loop goes idle. Empty: nothing to call.
  virtual void SetPendingPresenter(std::function<void()> present_pending) { (void)present_pending; }
};

// The display the program runs on: X11 when DISPLAY names a server that answers, the
// headless display otherwise. Tests create the headless display directly.
std::unique_ptr<Display> OpenDefaultDisplay();

}  // namespace display
