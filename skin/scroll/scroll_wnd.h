#pragma once
// TacScrollWnd: takes over the window scroll bars of any window by subclassing its window
// procedure (SetWindowSubclass), and draws, hit-tests and drives skinned bars in their place.
//
// The scroll information stays in the window's standard scroll state: the object reads it
// with GetScrollInfo whenever it paints or hit-tests, and moves the window only by sending it
// the WM_HSCROLL / WM_VSCROLL messages its own bars would send, so the control and the bar
// never disagree.
//
// Non-client area. While the previous procedure computes the client rectangle
// (WM_NCCALCSIZE) the window's WS_HSCROLL / WS_VSCROLL bits are taken away (the style-change
// notifications this causes are swallowed), so it measures the border only; the object then
// takes the bars' thickness (the manager's scroll size) from the client rectangle itself:
// the horizontal bar from the bottom when the client is at least that high, then the
// vertical bar from the right (the left with WS_EX_LEFTSCROLLBAR) when it is that wide.
//
// Mouse. WM_NCHITTEST answers HTHSCROLL / HTVSCROLL over an active bar (HTNOWHERE over an
// inactive one). A press captures the pointer: an arrow or the track sends its command at
// once and again after 300 ms, then every 55 ms while the pointer stays on it (timers on the
// platform's clock; leaving the part pauses the repeat and draws it unpressed); the thumb is
// dragged with SB_THUMBTRACK on every change of position (the position is also put in the
// window's scroll state first) and the release sends SB_THUMBPOSITION then SB_ENDSCROLL; a
// Shift-press on the track jumps the thumb's centre to the pointer and finishes as a drag
// does. Losing the capture ends a press as a release would. Moving over a bar hot-tracks its
// parts on a 20 ms poll. The wheel and keys stay with the control; its bars are repainted
// when its scroll state changed. Hit testing also makes the window the manager's hot control.
//
// Painting. WM_NCPAINT lets the window paint its frame, then paints the bars over it from the
// skin (scroll_paint.h); WM_PRINT with PRF_NONCLIENT does the same into the given DC. With no
// skin, or a skin without the bar sections, the window's own bars show in the same room.
//
// Lifetime. The object is owned by its creator. Destroying it (or Detach) removes the
// subclass, takes the window property "ACSBSC" away and recalculates the frame so the
// window's own bars come back, at the scroll positions the window holds. The window being
// destroyed detaches the object first; it then stays as an empty shell until freed.
#include <array>
#include <memory>

#include "platform/user/user.h"
#include "skin/data/engine_delivery.h"
#include "skin/data/skin_manager.h"
#include "skin/paint/cache_info.h"
#include "skin/scroll/scroll_geometry.h"

namespace skinscroll {

// Timer ids on the subclassed window; others go to the window.
inline constexpr UINT_PTR kHoverTimer = 0xFFF2;
inline constexpr UINT_PTR kFirstRepeatTimer = 0xFFFD;
inline constexpr UINT_PTR kRepeatTimer = 0xFFFE;
inline constexpr UINT kHoverMs = 20;
inline constexpr UINT kFirstRepeatMs = 300;
inline constexpr UINT kRepeatMs = 55;
// Hover changes fade the bar from its old look to its new one, as the engine's control fades
// do: the first frame at once, then one every 12 ms tick; 6 frames toward the hot look, 12
// back to normal. A press stops a fade and shows at once.
inline constexpr UINT_PTR kFadeTimer = 0xFFF3;
inline constexpr UINT kFadeMs = 12;
inline constexpr int kFadeStepsToHot = 6;
inline constexpr int kFadeStepsToNormal = 12;

// One bar of a window (index SB_HORZ or SB_VERT).
struct TacScrollBar {
  bool wanted = false;   // the window's style asks for it
  bool visible = false;  // room was made for it
  int min_thumb = kMinThumbSize;
  SCROLLINFO info{};     // as last read from the window
};

class TacScrollWnd : public skindata::EngineSubclass {
 public:
  // Attaches to `hwnd`; the bars are painted from `manager`'s skin. With `repaint` the frame is
  // recalculated and repainted at once when the window is visible.
  TacScrollWnd(HWND hwnd, skindata::TsSkinManager* manager, bool repaint = true);
  ~TacScrollWnd() override;
  // Engine commands addressed to the window go through its procedure, this handler first.
  LRESULT HandleEngineMessage(UINT msg, WPARAM wparam, LPARAM lparam) override;
  TacScrollWnd(const TacScrollWnd&) = delete;
  TacScrollWnd& operator=(const TacScrollWnd&) = delete;

  HWND Handle() const { return hwnd_; }
  bool Attached() const { return attached_; }
  // Gives the window its own bars back (nothing when already detached).
  void Detach(bool repaint = true);

  const TacScrollBar& Bar(int which) const { return bars_[std::size_t(which & 1)]; }
  void SetMinThumbSize(int which, int size);  // which: SB_HORZ, SB_VERT or SB_BOTH

  // Bar thickness and arrow length in pixels.
  int Thickness() const;
  int ArrowLength() const;
  // A bar's rectangle in window coordinates (empty when not visible).
  RECT BarRect(int which) const;
  // The thumb of a bar as it stands in the window's scroll state.
  ThumbPlace Thumb(int which) const;
  // The bar is shown, enabled and its range scrolls.
  bool BarActive(int which) const;
  // The portion of a bar at a point in window coordinates (kPortionNone off the bar).
  int PortionAt(int which, POINT window_point, bool shift = false) const;

  // The square where both bars meet (window coordinates; empty unless both show), and whether
  // it is the size grip of the top-level window: the window's parent is that window and the
  // window's bottom-right corner is the parent's client corner. The grip shows the skin's grip image,
  // answers HTBOTTOMRIGHT and a press on it sizes the top-level window, never the child.
  RECT CornerRect() const;
  bool GripVisible() const;

  // A hover fade is running (the manager's Effects.AllowAnimation off: never).
  bool FadeRunning() const { return fade_.bar >= 0; }

  // Re-reads both bars' scroll information; with `repaint` paints the bars now.
  void UpdateScrolls(bool repaint);
  // Paints both bars (and the corner between them) into a window DC.
  void DrawBars(HDC window_dc);

 protected:
  // The message handler; what it does not take goes to CallPrev.
  virtual LRESULT WndProc(UINT msg, WPARAM wparam, LPARAM lparam);
  LRESULT CallPrev(UINT msg, WPARAM wparam, LPARAM lparam);
  // What lies behind a bar at `bar` (window coordinates): the window's own answer to AC_GETBG
  // when it gives one, else the skin's main colour.
  virtual paint::TCacheInfo BarBackground(const RECT& bar);
  // The colour of the control behind the bars (for the corner of inactive bars).
  virtual paint::TColor ControlColour() const;
  // Paints what the object owns of the non-client area into a DC whose origin is the window's
  // top-left (WM_NCPAINT's window DC, WM_PRINT's DC): the bars here.
  virtual void PaintNonClient(HDC dc);
  // Pixels the client rectangle grows by on every side once the border is measured (a skin
  // frame thinner than the window's own border); 0 here.
  virtual int ClientWidening(const RECT& edges) const;

  const skindata::Skin* CurrentSkin() const { return manager_ ? manager_->CurrentSkin() : nullptr; }
  skindata::TsSkinManager* Manager() const { return manager_; }
  // Border widths measured by the last WM_NCCALCSIZE (-1 before).
  RECT Edges() const { return edges_; }
  // Measures the non-client area again (a frame change), so a derived object's widening
  // counts: the base constructor's measuring cannot reach it.
  void RecalcFrame();
  // A press on a bar leaves the capture where it was on release (a drop-down list holds it).
  void KeepCapture(bool keep) { keep_capture_ = keep; }
  // Set while the object itself sends scroll messages: bar repaints wait until it returns.
  bool dont_repaint_ = false;

 private:
  static LRESULT SubclassProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam, UINT_PTR id,
                                       ULONG_PTR ref_data);
  LRESULT OnNcCalcSize(WPARAM wparam, LPARAM lparam);
  LRESULT OnNcHitTest(LPARAM lparam);
  void OnNcMouseMove(LPARAM lparam);
  void OnHoverTick();
  LRESULT OnNcLButtonDown(WPARAM wparam, LPARAM lparam);
  void Press(int which, int portion, POINT window_point);
  LRESULT OnTimer(WPARAM id, LPARAM lparam);
  bool OnMouseMove(POINT client);
  void TrackThumb(POINT window_point);
  bool OnLButtonUp();
  void EndTracking(bool release_capture);
  void CancelTracking() { EndTracking(false); }
  void RepaintBar(int which);
  void ReadStyleFlags();
  POINT ScreenToWindow(POINT screen) const;
  RECT WindowRectLocal() const;
  bool BarsChanged();
  void PaintBar(HDC dc, int which);
  // The bar's picture as its state stands now (empty when nothing is painted).
  base::Surface32 ComposeBar(int which);
  // What the screen shows of a bar now: the running fade's mix, else the composed picture.
  base::Surface32 ShownBar(int which);
  void StartHoverFade(int which, base::Surface32 from, bool to_hot);
  void StopFade();
  void OnFadeTick();
  void SendScroll(UINT msg, int command, int pos);

  HWND hwnd_ = nullptr;
  skindata::TsSkinManager* manager_ = nullptr;
  bool attached_ = false;
  bool initialized_ = false;        // a WM_NCCALCSIZE has been seen
  bool prevent_style_change_ = false;
  bool left_scrollbar_ = false;
  bool keep_capture_ = false;
  RECT edges_{-1, -1, -1, -1};      // left, top, right, bottom border widths
  std::array<TacScrollBar, 2> bars_{};
  struct HoverFade {
    int bar = -1;
    base::Surface32 from;
    int step = 0;
    int steps = 0;
  };
  HoverFade fade_;
  // Alive while the object is: a handler that outlives a call checks it before touching this.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The object attached to a window (its "ACSBSC" property), nullptr when none.
TacScrollWnd* GetScrollWnd(HWND hwnd);

// What the process-wide tracking holds now, for tests and painters.
struct ScrollTracking {
  HWND hwnd = nullptr;          // the window whose bar is pressed
  int bar = -1;                 // SB_HORZ or SB_VERT
  int pressed = kPortionNone;   // the portion pressed
  int under = kPortionNone;     // the pressed portion while the pointer stays on it
  bool dragging = false;
  int last_pos = 0;             // the last position sent while dragging
  HWND hover_hwnd = nullptr;    // the window whose bar the pointer is over
  int hover_bar = -1;
  int hover_portion = kPortionNone;
};
const ScrollTracking& CurrentTracking();

}  // namespace skinscroll
