#pragma once
// TWinControl: a control with a window; TCustomControl: one that paints itself on a Canvas.
//
// The window is made on first use of Handle() (the parent's first), never by HandleAllocated.
// Once a control has a window, each windowed child gets one as well. Every window is bound
// to its control before its first message: the control's window procedure takes the place of
// the class's, which stays reachable as DefaultHandler. A framework window class is registered
// on first use with DefWindowProc as its procedure; a native class ("Button", "Edit" ...) keeps
// its own behind DefaultHandler.
//
// Children: ONE list, in order, of windowed and windowless children. Windowless children are
// painted by the parent in list order; windowed children always lie above them, in list
// order among themselves (the last on top).
//
// Reflection: WM_COMMAND, WM_NOTIFY, WM_DRAWITEM, WM_MEASUREITEM, WM_HSCROLL, WM_VSCROLL and
// WM_CTLCOLOR* arriving from a child window are performed on that child's control as CN_BASE +
// the message; the Result travels back.
//
// Keys: the application offers each key message to the focused control as CN_KEYDOWN,
// CN_KEYUP, CN_CHAR, CN_SYSKEYDOWN or CN_SYSCHAR first (Result 1: consumed). A control that
// does not want Tab, Enter, Escape or the arrows (WM_GETDLGCODE) passes them to its form as
// CM_DIALOGKEY; characters it does not want go to the form as CM_DIALOGCHAR (accelerators).
#include <memory>
#include <string>
#include <vector>

#include "platform/framework/control.h"
#include "platform/user/styles.h"
#include "platform/user/types.h"

class TCanvas;

// ---- Borders of a windowed control --------------------------------------------------------
enum class TBevelCut : std::uint8_t { bvNone, bvLowered, bvRaised, bvSpace };
inline constexpr TBevelCut bvNone = TBevelCut::bvNone;
inline constexpr TBevelCut bvLowered = TBevelCut::bvLowered;
inline constexpr TBevelCut bvRaised = TBevelCut::bvRaised;
inline constexpr TBevelCut bvSpace = TBevelCut::bvSpace;
// How the bevels look: none (no bevel at all, whatever BevelInner/BevelOuter say), two-colour
// tiles, soft tiles (the inner light edge in the face colour), or flat one-colour lines.
enum class TBevelKind : std::uint8_t { bkNone, bkTile, bkSoft, bkFlat };
inline constexpr TBevelKind bkNone = TBevelKind::bkNone;
inline constexpr TBevelKind bkTile = TBevelKind::bkTile;
inline constexpr TBevelKind bkSoft = TBevelKind::bkSoft;
inline constexpr TBevelKind bkFlat = TBevelKind::bkFlat;
enum class TBevelEdge : std::uint8_t { beLeft, beTop, beRight, beBottom };
inline constexpr TBevelEdge beLeft = TBevelEdge::beLeft;
inline constexpr TBevelEdge beTop = TBevelEdge::beTop;
inline constexpr TBevelEdge beRight = TBevelEdge::beRight;
inline constexpr TBevelEdge beBottom = TBevelEdge::beBottom;
using TBevelEdges = TFlagSet<TBevelEdge>;

// What a control's window is made from; CreateParams fills it, derived classes amend it.
struct TCreateParams {
  std::string Caption;
  DWORD Style = 0;
  DWORD ExStyle = 0;
  int X = 0;
  int Y = 0;
  int Width = 0;
  int Height = 0;
  HWND WndParent = nullptr;
  std::string WinClassName;  // a framework class (registered on demand) or a native class
  UINT WindowClassStyle = CS_DBLCLKS;  // for a framework class
  int Id = 0;                          // child id (GWLP_ID)
};

class TWinControl : public TControl {
 public:
  explicit TWinControl(TComponent* owner);
  ~TWinControl() override;
  std::string_view ClassName() const override { return "TWinControl"; }

  bool IsWindowed() const override { return true; }

  // ---- Window ----
  // The window, made now if it does not exist. Throws EInvalidOperation when it cannot be
  // made (no parent window for a child control, the platform refusing).
  HWND Handle();
  bool HandleAllocated() const { return handle_ != nullptr; }
  void HandleNeeded() { (void)Handle(); }
  // Destroys the window (children's too); the next Handle() makes a new one.
  void DestroyHandle();
  void RecreateWnd();
  // The window of a top-level control without a parent control (for instance a dialog's owner).
  HWND ParentWindow() const { return parent_window_; }
  void SetParentWindow(HWND window) { parent_window_ = window; }

  // Visible here and in every parent (for a form: visible).
  bool Showing() const { return showing_; }

  // ---- Children ----
  int ControlCount() const { return int(controls_.size()); }
  TControl* Controls(int index) const;  // nullptr out of range
  int IndexOfControl(const TControl* control) const;  // -1 when not a child
  bool ContainsControl(const TControl* control) const;  // a child or a deeper descendant
  // The topmost visible child under a client point: windowed children first (top first),
  // then windowless ones (last painted first). Disabled children only when allowed.
  TControl* ControlAtPos(POINT client_point, bool allow_disabled, bool allow_windowed = true) const;
  // Performs the message on every child, in list order, until one sets a non-zero Result. The
  // children are those of the moment of the call; one that leaves the list or begins being
  // destroyed before its turn is skipped (a receiver may free a sibling).
  void Broadcast(TMessage& message);
  // Performs `msg` (wParam and lParam 0) on every child so, whatever each answers.
  void NotifyControls(UINT msg);

  // ---- Focus and tab order ----
  bool Focused() const;
  // Showing, enabled here and in every parent, and on a form that is visible.
  virtual bool CanFocus() const;
  // Makes this the active control of its form and gives it the keyboard focus.
  virtual void SetFocus();
  bool TabStop() const { return tab_stop_; }
  void SetTabStop(bool value);
  // Position among the parent's windowed children in tab order; setting moves it there
  // (clamped), shifting the others.
  int TabOrder() const;
  void SetTabOrder(int order);
  // Every windowed descendant in tab order, depth first.
  void GetTabOrderList(std::vector<TWinControl*>& list) const;
  // The next (or previous) focusable control after `current` in tab order, wrapping round;
  // with check_tab_stop only controls with TabStop; with check_parent only direct children.
  TWinControl* FindNextControl(TWinControl* current, bool forward, bool check_tab_stop, bool check_parent) const;
  void SelectNext(TWinControl* current, bool forward, bool check_tab_stop);

  // ---- Client area and aligning ----
  RECT ClientRect() const override;
  POINT ClientOrigin() const override;
  // The part of the client area that aligned children share; panels and group boxes take
  // their borders off.
  virtual void AdjustClientRect(RECT& rect) const;
  // Lays out the aligned children: alTop, then alBottom, alLeft, alRight and alClient, each
  // kind in order of position from its edge; hidden children take no room. Deferred while
  // loading or between DisableAlign and EnableAlign.
  void Realign() { AlignControl(nullptr); }
  // The same, started by a change of `control` (moved, resized, aligned, inserted): on a tie
  // of position it goes first, the others keep list order. So a control placed at the top
  // edge goes above one already aligned there.
  void AlignControl(TControl* control);
  void DisableAlign();
  void EnableAlign();
  bool AlignDisabled() const { return align_level_ > 0 || ComponentState().Contains(csLoading); }

  // ---- Painting ----
  // WM_PRINTCLIENT (the DC in wParam) paints as WM_PAINT with that DC does: the control, then
  // its windowless children; with PRF_CHECKVISIBLE a hidden control paints nothing.
  //
  // With the DC's state saved and its origin moved to (x, y): WM_ERASEBKGND and WM_PAINT with
  // the DC (the windowless children included), then each visible windowed child the same way.
  void PaintTo(HDC dc, int x, int y);
  // Paints the visible windowless children, from `first` (nullptr: all) onwards in list
  // order, each with the DC's origin at its top-left and its clip cut to its rectangle,
  // by performing WM_PAINT with the DC.
  void PaintControls(HDC dc, TControl* first);

  void Invalidate() override;
  void Update() override;
  void Repaint() override;
  void SetBounds(int left, int top, int width, int height) override;
  void SetParent(TWinControl* parent) override;
  void Loaded() override;

  // A solid brush of Color for erasing and for the CN_CTLCOLOR* answers; owned by the control.
  HBRUSH BrushHandle();

  // ---- Borders ----
  // Non-client, inside the window's own frame (WS_BORDER, client edge) and outside the client
  // area: BorderWidth pixels of Color on every side, then, with BevelKind other than bkNone,
  // the bevels on BevelEdges around the client area and its scroll bars: BevelWidth pixels
  // for each of BevelOuter and BevelInner that is not bvNone. Controls that draw their borders
  // inside the client area (panels) keep them out of the frame (BordersInFrame).
  int BorderWidth() const { return border_width_; }
  void SetBorderWidth(int width);  // negative: 0
  TBevelKind BevelKind() const { return bevel_kind_; }
  void SetBevelKind(TBevelKind kind);
  TBevelCut BevelInner() const { return bevel_inner_; }
  void SetBevelInner(TBevelCut cut);
  TBevelCut BevelOuter() const { return bevel_outer_; }
  void SetBevelOuter(TBevelCut cut);
  int BevelWidth() const { return bevel_width_; }
  void SetBevelWidth(int width);  // at least 1
  TBevelEdges BevelEdges() const { return bevel_edges_; }
  void SetBevelEdges(TBevelEdges edges);
  // The pixels the bevels take on one edge (0 when bkNone or the edge is not in BevelEdges).
  int BevelSize(TBevelEdge edge) const;
  // A sunken three-dimensional border (the default) or a flat one: bordered controls take a
  // client edge or a one-pixel WS_BORDER from it when their window is made.
  bool Ctl3D() const { return ctl3d_; }
  void SetCtl3D(bool value);

  // ---- Events ----
  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;
  TKeyEvent OnKeyDown;
  TKeyEvent OnKeyUp;
  TKeyPressEvent OnKeyPress;

 protected:
  virtual void CreateParams(TCreateParams& params);
  // Makes the window from CreateParams and binds it.
  virtual void CreateWnd();
  // Called once the window exists and is bound (sizes, fonts, texts pushed to it).
  virtual void CreateHandleDone() {}
  virtual void DestroyWnd();

  // Paints the client area into a DC: the class's own painting (DefaultHandler's WM_PAINT for a
  // native control, Paint for a TCustomControl).
  virtual void PaintWindow(HDC dc);
  // WM_PAINT's work on a DC: the control itself, then its windowless children.
  void PaintHandler(HDC dc);

  void WndProc(TMessage& message) override;
  void Dispatch(TMessage& message) override;
  void DefaultHandler(TMessage& message) override;

  std::string GetText() const override;
  bool StoreText(const std::string& text) override;

  // Lays out the aligned children within rect; override for a different layout.
  virtual void AlignControls(TControl* control, RECT& rect);
  // Keys: return true when the control consumed the key (CN_KEYDOWN / CN_CHAR handling).
  virtual bool DoKeyDown(WORD& key, TShiftState shift);
  virtual bool DoKeyUp(WORD& key, TShiftState shift);
  virtual bool DoKeyPress(char32_t& key);
  virtual void DoEnter();
  virtual void DoExit();

  // Showing follows Visible and the parent's Showing. When it changes, CM_SHOWINGCHANGED is
  // performed with Showing() already telling the new state, and its handler shows or hides the
  // window (so a hook can wrap the show); the children are updated before a
  // parent shows and after it hides.
  void UpdateShowing();
  void UpdateControlState();
  // Called by CM_SHOWINGCHANGED's handler just before it shows or hides the window.
  virtual void WindowShowing(bool /*show*/) {}
  // A control whose window has no parent window (a form): it shows when Visible alone.
  virtual bool IsTopLevel() const { return false; }
  // True for a window of a framework class (painted and erased by the framework).
  bool OwnClass() const { return own_class_; }
  // Whether BorderWidth and the bevels are taken out of the window's frame (true) or left to
  // the control's own painting inside its client area (false).
  virtual bool BordersInFrame() const { return true; }
  // WM_NCCALCSIZE and WM_NCPAINT (WM_PRINT with PRF_NONCLIENT): the default frame, then the
  // borders above; PaintBordersInto draws them into a DC in window coordinates.
  void CalcBorders(TMessage& message);
  void PaintBorders(TMessage& message);
  void PaintBordersInto(HDC dc);

 private:
  friend class TControl;
  friend class TCustomForm;
  friend LRESULT FrameworkWindowProc(HWND, UINT, WPARAM, LPARAM);
  void InsertControl(TControl* control);
  void RemoveControl(TControl* control);
  void UpdateChildrenShowing();
  void CreateHandle();
  void Bind(HWND hwnd);
  void Unbind();
  void UpdateBoundsFromWindow();
  void ReflectToChild(TMessage& message, HWND child);
  void PlaceWindowsInListOrder();
  void ApplyFontToWindow();
  void EraseBackground(HDC dc);
  bool IsControlMouseMsg(TMessage& message);
  void HandleKeyMessage(TMessage& message);
  bool HandleSetCursor(TMessage& message);

  HWND handle_ = nullptr;
  WNDPROC default_proc_ = nullptr;
  bool own_class_ = false;
  HWND parent_window_ = nullptr;
  bool showing_ = false;
  std::vector<TControl*> controls_;
  std::vector<TWinControl*> tab_list_;
  bool tab_stop_ = false;
  int align_level_ = 0;
  HBRUSH brush_ = nullptr;
  TColor brush_color_ = clNone;
  int border_width_ = 0;
  TBevelKind bevel_kind_ = bkNone;
  TBevelCut bevel_inner_ = bvLowered;
  TBevelCut bevel_outer_ = bvRaised;
  int bevel_width_ = 1;
  TBevelEdges bevel_edges_{beLeft, beTop, beRight, beBottom};
  bool ctl3d_ = true;
};

// A windowed control that paints itself: override Paint and draw on Canvas (whose DC is the
// paint DC while Paint runs).
class TCustomControl : public TWinControl {
 public:
  explicit TCustomControl(TComponent* owner);
  ~TCustomControl() override;
  std::string_view ClassName() const override { return "TCustomControl"; }

  TCanvas& Canvas() { return *canvas_; }

 protected:
  virtual void Paint() {}
  void PaintWindow(HDC dc) override;

 private:
  std::unique_ptr<TCanvas> canvas_;
};
