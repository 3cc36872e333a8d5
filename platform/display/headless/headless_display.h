#pragma once
// A virtual screen for tests and for running without an X server. It keeps the last
// presented picture of every window, composes the visible ones in stacking order on demand
// (shapes honoured, per-pixel and constant alpha blended), takes injected pointer and key
// input, and runs on a virtual clock that only moves when told to.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/display.h"

namespace display {

class VirtualClock : public Clock {
 public:
  std::int64_t NowMs() const override { return now_ms_; }
  bool IsVirtual() const override { return true; }
  void Set(std::int64_t ms) { now_ms_ = ms; }
  void Advance(std::int64_t ms) { now_ms_ += ms > 0 ? ms : 0; }

 private:
  std::int64_t now_ms_ = 0;
};

// What the headless screen knows about one window; tests read it to check the backend calls.
struct HeadlessWindow {
  WindowSpec spec;
  RECT bounds{};
  bool visible = false;
  bool topmost = false;
  bool layered_per_pixel = false;
  std::uint8_t opacity = 255;
  bool input_transparent = false;
  WindowState state = WindowState::kNormal;  // a minimised window is not composed
  std::optional<std::vector<RECT>> shape;  // window coordinates
  CursorShape cursor = CursorShape::kArrow;
  std::vector<SIZE> icon_sizes;  // of the pictures last given for the task bar
  std::optional<RECT> icon_geometry;  // the window's task-bar entry, as a task bar would publish it
  int present_count = 0;
  std::int64_t presented_pixels = 0;  // the area of every Present, clipped to the picture
  base::Surface32 picture;  // the presented pixels as presented (premultiplied or opaque), window size
};

class HeadlessDisplay : public Display {
 public:
  explicit HeadlessDisplay(SIZE screen = {1920, 1080});
  ~HeadlessDisplay() override;

  // Display
  const Clock& clock() const override { return clock_; }
  void Sleep(std::int64_t ms) override { clock_.Advance(ms); }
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
  bool LayeredWindowsAvailable() const override { return layered_available_; }
  void Present(WindowId id, const base::Surface32& surface, const RECT& dirty) override;
  void Activate(WindowId id) override;
  WindowId ActiveWindow() const override { return active_; }
  void SetCursor(WindowId id, CursorShape shape) override;
  POINT PointerPosition() const override { return pointer_; }
  bool BeginMove(WindowId id, POINT pointer) override;
  void SetPointerGrab(WindowId id, bool grab) override;
  SIZE ScreenSize() const override { return screen_; }
  RECT WorkArea() const override { return work_area_; }
  std::optional<RECT> IconGeometry(WindowId id) const override;
  void SetClipboardText(std::string_view utf8) override { clipboard_ = std::string(utf8); }
  std::optional<std::string> ClipboardText() override { return clipboard_; }
  bool ActivateKeyboardLayout(std::string_view layout_id) override;
  std::optional<Event> PollEvent() override;
  bool WaitForEvent(std::optional<std::int64_t> deadline_ms) override;
  void Flush() override {}
  void SetPendingPresenter(std::function<void()> present_pending) override {
    pending_presenter_ = std::move(present_pending);
  }

  // Clock
  VirtualClock& virtual_clock() { return clock_; }
  void AdvanceClock(std::int64_t ms) { clock_.Advance(ms); }

  // Injected input, at screen points. Button and key state is tracked and reported in the
  // events' modifiers; pointer enter and leave come from the screen's own hit testing.
  void InjectPointerMove(POINT screen_point);
  void InjectButtonDown(POINT screen_point, MouseButton button = MouseButton::kLeft);
  void InjectButtonUp(POINT screen_point, MouseButton button = MouseButton::kLeft);
  void InjectClick(POINT screen_point, MouseButton button = MouseButton::kLeft);
  void InjectWheel(POINT screen_point, int delta);
  void InjectKeyDown(unsigned virtual_key, bool repeat = false);
  void InjectKeyUp(unsigned virtual_key);
  // Key down, the typed character (when given) and key up, as a keyboard produces them.
  void InjectKey(unsigned virtual_key, char32_t typed = 0);
  void InjectChar(char32_t code_point);
  void InjectText(std::string_view utf8);
  void InjectCloseRequest(WindowId id);
  // The window manager moved a window (the end of a move started by BeginMove, say).
  void InjectMoved(WindowId id, const RECT& screen_rect);
  // The user minimised, maximised or restored a window through the window manager.
  void InjectWindowState(WindowId id, WindowState state);

  // Settings
  // A change is reported with kCompositionChanged, as a compositing manager starting or
  // stopping is.
  void SetLayeredWindowsAvailable(bool available);
  // Pretends a window manager that runs moves: BeginMove of a managed window answers true
  // (the move is then recorded only, and InjectMoved plays the window manager's answer).
  void SetMovesByWindowManager(bool on) { moves_by_window_manager_ = on; }
  // The task-bar entry of a window, as a task bar publishes it (nullopt: none).
  void SetIconGeometry(WindowId id, const std::optional<RECT>& screen_rect);
  void SetWorkArea(const RECT& r) { work_area_ = r; }
  void SetBackground(base::Bgra colour) { background_ = colour; }

  // Introspection
  const HeadlessWindow* Window(WindowId id) const;
  // Our windows bottom to top, as composed.
  std::vector<WindowId> StackingOrder() const;
  // The topmost visible, input-accepting window at a screen point, or 0.
  WindowId WindowAt(POINT screen_point) const;
  const std::vector<std::string>& KeyboardLayoutsActivated() const { return layouts_; }
  const std::vector<std::pair<WindowId, POINT>>& MoveRequests() const { return moves_; }
  // Every SetWindowState request in order.
  const std::vector<std::pair<WindowId, WindowState>>& StateRequests() const { return state_requests_; }
  WindowId PointerGrab() const { return grab_; }
  std::size_t PendingEvents() const { return events_.size(); }

  // The composed screen, fully opaque, after the window layer has presented what it has drawn
  // (see SetPendingPresenter). Window pictures (Window(id)->picture) show only what was presented.
  base::Surface32 Screenshot() const;
  // Writes the composed screen as a PNG; throws base::Error when the file cannot be written.
  void WriteScreenshotPng(const std::string& path) const;

 private:
  HeadlessWindow* Find(WindowId id);
  void Restack(WindowId id, WindowId above);
  Event MakeEvent(EventType type, WindowId window) const;
  Event MakePointerEvent(EventType type, POINT p) const;
  void UpdatePointerWindow(POINT p);
  unsigned Modifiers() const;

  SIZE screen_;
  RECT work_area_;
  VirtualClock clock_;
  WindowId next_id_ = 1;
  std::map<WindowId, HeadlessWindow> windows_;
  std::vector<WindowId> stack_;  // bottom to top
  std::deque<Event> events_;
  WindowId active_ = 0;
  WindowId grab_ = 0;
  WindowId pointer_window_ = 0;
  POINT pointer_{};
  unsigned buttons_ = 0;  // Modifiers bits of pressed buttons
  bool shift_ = false, control_ = false, alt_ = false;
  bool layered_available_ = true;
  bool moves_by_window_manager_ = false;
  std::optional<std::string> clipboard_;
  std::vector<std::string> layouts_;
  std::vector<std::pair<WindowId, POINT>> moves_;
  std::vector<std::pair<WindowId, WindowState>> state_requests_;
  base::Bgra background_{0x40, 0x30, 0x20, 0xFF};
  std::function<void()> pending_presenter_;
};

std::unique_ptr<HeadlessDisplay> CreateHeadlessDisplay(SIZE screen = {1920, 1080});

}  // namespace display
