#pragma once
// display::X11Display: the Display backend over Xlib. Forms are undecorated managed top-level
// windows, pop-ups are override-redirect windows; shapes and click-through use the Shape
// extension; layered windows use a 32-bit ARGB visual under a compositing manager and are
// composed here over our own windows' pictures otherwise (see layered_fallback.cpp).
//
// Tests and benchmarks include this header for the native handles; the program uses
// OpenX11Display and the Display interface only.

#include "platform/display/x11/xlib.h"  // first: see there

#include <bitset>
#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/display/display.h"
#include "platform/display/x11/clipboard.h"
#include "platform/display/x11/window_image.h"
#include "platform/display/x11/x11_connection.h"
#include "platform/display/x11/x11_display.h"

namespace display {

class SteadyClock final : public Clock {
 public:
  std::int64_t NowMs() const override {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
};

class X11Display final : public Display {
 public:
  static std::unique_ptr<X11Display> Open(const char* display_name, const X11Options& options = {});
  ~X11Display() override;

  const Clock& clock() const override { return clock_; }
  void Sleep(std::int64_t ms) override;

  WindowId CreateWindow(const WindowSpec& spec) override;
  void DestroyWindow(WindowId id) override;
  void SetBounds(WindowId id, const RECT& screen_rect) override;
  void SetVisible(WindowId id, bool visible) override;
  void SetTitle(WindowId id, std::string_view utf8_title) override;
  void SetIcon(WindowId id, const std::vector<base::Surface32>& pictures) override;
  void Reconfigure(WindowId id, const WindowSpec& spec) override;
  void SetWindowState(WindowId id, WindowState state) override;
  void Raise(WindowId id, WindowId above) override;
  void SetTopmost(WindowId id, bool topmost) override;
  void SetShape(WindowId id, const std::optional<std::vector<RECT>>& rects) override;
  void SetInputTransparent(WindowId id, bool transparent) override;
  void SetLayered(WindowId id, bool per_pixel_alpha) override;
  void SetOpacity(WindowId id, std::uint8_t opacity) override;
  bool LayeredWindowsAvailable() const override;

  void Present(WindowId id, const base::Surface32& surface, const RECT& dirty) override;

  void Activate(WindowId id) override;
  WindowId ActiveWindow() const override { return active_; }

  void SetCursor(WindowId id, CursorShape shape) override;
  POINT PointerPosition() const override;
  bool BeginMove(WindowId id, POINT pointer) override;
  void SetPointerGrab(WindowId id, bool grab) override;

  SIZE ScreenSize() const override;
  RECT WorkArea() const override;
  std::optional<RECT> IconGeometry(WindowId id) const override;

  void SetClipboardText(std::string_view utf8) override;
  std::optional<std::string> ClipboardText() override;

  bool ActivateKeyboardLayout(std::string_view layout_id) override;

  std::optional<Event> PollEvent() override;
  bool WaitForEvent(std::optional<std::int64_t> deadline_ms) override;
  void Flush() override;

  // Native access for tests and benchmarks.
  ::Display* native_display() const { return connection_->get(); }
  ::Window NativeWindow(WindowId id) const;
  bool UsesSharedMemory() const { return use_shm_; }
  // Waits until the server has handled every request sent so far.
  void Sync();

 private:
  struct Record;

  X11Display(std::unique_ptr<x11::Connection> connection, const X11Options& options);

  Record* Find(WindowId id);
  const Record* Find(WindowId id) const;
  Record* FindNative(::Window native);
  bool CompositorRunning() const;
  // Follows a compositing manager starting or stopping (x11_compositor.cpp): layered windows
  // change their visual, and the window layer is told with kCompositionChanged.
  void WatchCompositor();
  bool TranslateCompositorEvent(const XEvent& event);
  bool WindowManagerSupports(Atom hint) const;
  // _NET_WM_MOVERESIZE for a window: `action` 8 moves with the pointer, 11 cancels.
  void SendMoveResize(::Window native, POINT pointer, long action);

  // Window creation and properties (x11_windows.cpp).
  void CreateNative(Record& window);
  void DestroyNative(Record& window);
  // A new native window in the old one's place (a visual or kind cannot change on a live one).
  void RecreateNative(Record& window);
  void ApplyManagedProperties(const Record& window);
  void ApplyTitle(const Record& window);
  void ApplySizeHints(const Record& window);
  void ApplyNetWmState(const Record& window);
  void SendNetWmState(const Record& window, bool add, Atom state);
  void ApplyShapes(const Record& window);
  void ReplaceVisualIfNeeded(Record& window);
  void Restack(Record& window, WindowId above);
  void ResetImage(Record& window);
  ::Cursor CursorFor(CursorShape shape);

  // Pictures (x11_present.cpp).
  void RenderLayered(Record& window, const RECT& rect);
  void ComposeBeneath(const Record& window, const RECT& rect);
  void RecomposeLayeredAbove(const Record& changed, const RECT& screen_rect);
  void ScheduleRecompose();
  void RunPendingRecompose();
  bool IsComposedHere(const Record& window) const;
  bool AnyComposedHere() const;
  void UpdateVisibleBands(Record& window);
  // Asks for the pictures whose kept copy is out of date (they are now needed).
  void RequestStalePictures();

  // Events (x11_events.cpp).
  void ReadNativeEvents();
  void Translate(XEvent& event);
  void TranslateKey(Record& window, XKeyEvent& key, bool press);
  void TranslateButton(Record& window, const XButtonEvent& button, bool press);
  void TranslateMotion(Record& window, const XMotionEvent& motion);
  void TranslateConfigure(Record& window, const XConfigureEvent& configure);
  void TranslateClientMessage(Record& window, const XClientMessageEvent& message);
  void TranslateFocus(Record& window, const XFocusChangeEvent& focus, bool in);
  void TranslateStateProperty(Record& window, const XPropertyEvent& property);
  // Within one batch of events, a window's state change goes before its new geometry.
  void OrderStateBeforeGeometry(std::size_t batch_start);
  unsigned VirtualKeyOf(const XKeyEvent& key) const;
  void Push(Event event);
  Event MakeEvent(EventType type, const Record& window) const;
  void NoteTime(Time time);

  SteadyClock clock_;
  std::unique_ptr<x11::Connection> connection_;
  ::Display* display_;
  bool use_shm_;
  Visual* argb_visual_ = nullptr;
  std::unique_ptr<x11::Clipboard> clipboard_;
  XIM input_method_ = nullptr;

  std::unordered_map<WindowId, std::unique_ptr<Record>> windows_;
  std::unordered_map<::Window, WindowId> by_native_;
  std::vector<WindowId> stacking_;  // bottom to top, as we asked the server to stack them
  WindowId next_id_ = 1;
  WindowId active_ = 0;
  unsigned long focus_request_serial_ = 0;  // the first request of the last Activate
  bool recompose_pending_ = false;
  int xfixes_event_base_ = -1;  // -1: no XFixes, the compositor is asked afresh each time
  bool compositor_seen_ = false;  // CompositorRunning() as last reported
  // The window whose move the window manager was asked to run, until a button comes to us: a
  // release of the left one means the manager never took the pointer, and the move is called off.
  ::Window move_offered_ = 0;

  std::deque<Event> queue_;
  std::bitset<256> keys_down_;
  Time last_time_ = CurrentTime;
  std::unordered_map<int, ::Cursor> cursors_;
};

}  // namespace display
