#pragma once
// TControl: the base of windowed and windowless controls.
//
// Every message reaches a control through Perform: first its hooks, newest first, then
// WindowProc, which starts as a call of the virtual WndProc (the class's pre-handling: mouse,
// clicks), which ends in Dispatch: a switch by message number in each class, passing what it
// does not handle to its base class's Dispatch ("inherited"); TControl's Dispatch ends in
// DefaultHandler. SendMessage to a windowed control's handle runs this same chain: the window
// procedure calls Perform.
//
// Hooks (window_hooks.h) are how anything other than the control's maker takes over its
// messages. The hook belongs to whoever installed it, through the TWindowHook it got back; it
// forwards what it does not handle to `next` and is removed by identity, in any order:
//   hook_ = control->HookWindowProc([this](TMessage& m, const TNextWindowProc& next) {
//     if (!Mine(m)) next(m);
//   });
//   ...
//   hook_.Remove();  // or let hook_ go out of scope
// Whatever a hook captures must outlive the hook or remove it first. The control guarantees
// the converse: when its destruction begins (Destroying, its own or an owner's) every hook comes
// down and WindowProc is put back to the class's handler, before any window is destroyed or a
// parent told, so its last messages (WM_DESTROY, WM_NCDESTROY) reach only its class.
//
// WindowProc itself is the base under the hooks, for the control's maker (a form adjusting its
// own controls): it may be replaced by plain assignment, calling the saved handler for the rest.
// Calling WindowProc directly skips the hooks; Perform runs them.
//
// ClassName() names the most derived framework class ("TButton"); every class overrides it, a
// layout's own classes too ("TForm1"), since it chooses default skin sections.
//
// Coordinates: Left, Top, Width, Height and BoundsRect are in the parent's client area (for a
// form: on the screen).
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/framework/component.h"
#include "platform/framework/font.h"
#include "platform/framework/framework_messages.h"
#include "platform/framework/graphics.h"
#include "platform/framework/popup_menu_link.h"
#include "platform/framework/window_hooks.h"

class TWinControl;
class TCustomForm;
class TCanvas;

using TWndMethod = std::function<void(TMessage&)>;

enum class TAlign : std::uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
inline constexpr TAlign alNone = TAlign::alNone;
inline constexpr TAlign alTop = TAlign::alTop;
inline constexpr TAlign alBottom = TAlign::alBottom;
inline constexpr TAlign alLeft = TAlign::alLeft;
inline constexpr TAlign alRight = TAlign::alRight;
inline constexpr TAlign alClient = TAlign::alClient;
inline constexpr TAlign alCustom = TAlign::alCustom;

enum class TAlignment : std::uint8_t { taLeftJustify, taRightJustify, taCenter };
inline constexpr TAlignment taLeftJustify = TAlignment::taLeftJustify;
inline constexpr TAlignment taRightJustify = TAlignment::taRightJustify;
inline constexpr TAlignment taCenter = TAlignment::taCenter;

enum class TTextLayout : std::uint8_t { tlTop, tlCenter, tlBottom };
inline constexpr TTextLayout tlTop = TTextLayout::tlTop;
inline constexpr TTextLayout tlCenter = TTextLayout::tlCenter;
inline constexpr TTextLayout tlBottom = TTextLayout::tlBottom;

enum class TControlStyleFlag : std::uint8_t {
  csAcceptsControls,  // may be a parent at design time; the status bar carries it
  csCaptureMouse,     // captures the pointer while the left button is down on it
  csClickEvents,      // a left press and release over it is a Click
  csFramed,
  csSetCaption,
  csOpaque,           // paints every pixel of its rectangle: no erase, siblings need not repaint
  csDoubleClicks,     // double clicks arrive as WM_LBUTTONDBLCLK (else as a second press)
  csFixedWidth,
  csFixedHeight,
  csNoDesignVisible,
  csReplicatable,
  csNoStdEvents,      // no OnMouseDown / OnMouseUp / OnMouseMove / OnClick
  csParentBackground,
};
inline constexpr TControlStyleFlag csAcceptsControls = TControlStyleFlag::csAcceptsControls;
inline constexpr TControlStyleFlag csCaptureMouse = TControlStyleFlag::csCaptureMouse;
inline constexpr TControlStyleFlag csClickEvents = TControlStyleFlag::csClickEvents;
inline constexpr TControlStyleFlag csFramed = TControlStyleFlag::csFramed;
inline constexpr TControlStyleFlag csSetCaption = TControlStyleFlag::csSetCaption;
inline constexpr TControlStyleFlag csOpaque = TControlStyleFlag::csOpaque;
inline constexpr TControlStyleFlag csDoubleClicks = TControlStyleFlag::csDoubleClicks;
inline constexpr TControlStyleFlag csFixedWidth = TControlStyleFlag::csFixedWidth;
inline constexpr TControlStyleFlag csFixedHeight = TControlStyleFlag::csFixedHeight;
inline constexpr TControlStyleFlag csNoDesignVisible = TControlStyleFlag::csNoDesignVisible;
inline constexpr TControlStyleFlag csReplicatable = TControlStyleFlag::csReplicatable;
inline constexpr TControlStyleFlag csNoStdEvents = TControlStyleFlag::csNoStdEvents;
inline constexpr TControlStyleFlag csParentBackground = TControlStyleFlag::csParentBackground;
using TControlStyle = TFlagSet<TControlStyleFlag>;

enum class TControlStateFlag : std::uint8_t {
  csLButtonDown,
  csClicked,
  csPalette,
  csReadingState,     // built by a layout that has not finished loading
  csAlignmentNeeded,  // aligning was asked for while it was disabled
  csFocusing,
  csCreating,         // its window is being created
  csPaintCopy,        // painted into another DC by PaintTo
  csCustomPaint,
  csDestroyingHandle,
};
inline constexpr TControlStateFlag csLButtonDown = TControlStateFlag::csLButtonDown;
inline constexpr TControlStateFlag csClicked = TControlStateFlag::csClicked;
inline constexpr TControlStateFlag csPalette = TControlStateFlag::csPalette;
inline constexpr TControlStateFlag csReadingState = TControlStateFlag::csReadingState;
inline constexpr TControlStateFlag csAlignmentNeeded = TControlStateFlag::csAlignmentNeeded;
inline constexpr TControlStateFlag csFocusing = TControlStateFlag::csFocusing;
inline constexpr TControlStateFlag csCreating = TControlStateFlag::csCreating;
inline constexpr TControlStateFlag csPaintCopy = TControlStateFlag::csPaintCopy;
inline constexpr TControlStateFlag csCustomPaint = TControlStateFlag::csCustomPaint;
inline constexpr TControlStateFlag csDestroyingHandle = TControlStateFlag::csDestroyingHandle;
using TControlState = TFlagSet<TControlStateFlag>;

// Cursor identifiers; crDefault leaves the choice to the window under the pointer.
using TCursor = int;
inline constexpr TCursor crDefault = 0;
inline constexpr TCursor crNone = -1;
inline constexpr TCursor crArrow = -2;
inline constexpr TCursor crCross = -3;
inline constexpr TCursor crIBeam = -4;
inline constexpr TCursor crSizeNESW = -6;
inline constexpr TCursor crSizeNS = -7;
inline constexpr TCursor crSizeNWSE = -8;
inline constexpr TCursor crSizeWE = -9;
inline constexpr TCursor crHourGlass = -11;
inline constexpr TCursor crHandPoint = -21;
inline constexpr TCursor crSizeAll = -22;

enum class TMouseButton : std::uint8_t { mbLeft, mbRight, mbMiddle };
inline constexpr TMouseButton mbLeft = TMouseButton::mbLeft;
inline constexpr TMouseButton mbRight = TMouseButton::mbRight;
inline constexpr TMouseButton mbMiddle = TMouseButton::mbMiddle;

enum class TShiftStateFlag : std::uint8_t { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
inline constexpr TShiftStateFlag ssShift = TShiftStateFlag::ssShift;
inline constexpr TShiftStateFlag ssAlt = TShiftStateFlag::ssAlt;
inline constexpr TShiftStateFlag ssCtrl = TShiftStateFlag::ssCtrl;
inline constexpr TShiftStateFlag ssLeft = TShiftStateFlag::ssLeft;
inline constexpr TShiftStateFlag ssRight = TShiftStateFlag::ssRight;
inline constexpr TShiftStateFlag ssMiddle = TShiftStateFlag::ssMiddle;
inline constexpr TShiftStateFlag ssDouble = TShiftStateFlag::ssDouble;
using TShiftState = TFlagSet<TShiftStateFlag>;
// The shift state of a mouse message's key flags, or of the keyboard now (for key messages).
TShiftState ShiftStateFromMouseKeys(WPARAM mk_flags);
TShiftState KeyboardShiftState();

using TNotifyEvent = std::function<void(TObject* sender)>;
using TMouseEvent = std::function<void(TObject* sender, TMouseButton button, TShiftState shift, int x, int y)>;
using TMouseMoveEvent = std::function<void(TObject* sender, TShiftState shift, int x, int y)>;
using TKeyEvent = std::function<void(TObject* sender, WORD& key, TShiftState shift)>;  // key 0: eaten
using TKeyPressEvent = std::function<void(TObject* sender, char32_t& key)>;            // key 0: eaten

// Size limits; 0 means no limit. Applied by SetBounds.
struct TSizeConstraints {
  int MinWidth = 0;
  int MinHeight = 0;
  int MaxWidth = 0;
  int MaxHeight = 0;
};

class TControl : public TComponent {
 public:
  explicit TControl(TComponent* owner);
  ~TControl() override;
  std::string_view ClassName() const override { return "TControl"; }

  // ---- Messages ----
  // The base handler under the hooks (see above).
  TWndMethod WindowProc;
  // Runs the hooks and WindowProc synchronously on a message record.
  void Perform(TMessage& message);
  // The same on a new record; returns its Result.
  LRESULT Perform(UINT msg, WPARAM wparam, LPARAM lparam);
  // Puts a hook on top of the control's stack. The hook is removed when the returned identity
  // goes or is told to; on a control whose destruction has begun it is never installed.
  [[nodiscard]] TWindowHook HookWindowProc(TWindowHookProc hook);
  bool HasWindowHooks() const;
  // The last step of the chain: a windowless control answers 0 (WM_GETTEXT and
  // WM_GETTEXTLENGTH from its caption); a windowed one calls its window class's procedure.
  virtual void DefaultHandler(TMessage& message);

  // ---- Tree ----
  TWinControl* Parent() const { return parent_; }
  // Leaves the old parent's list and joins the end of the new one's; CM_CONTROLLISTCHANGE
  // goes to both parents. A control with ParentFont / ParentColor takes the new parent's.
  virtual void SetParent(TWinControl* parent);
  virtual bool IsWindowed() const { return false; }

  // ---- Bounds ----
  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  RECT BoundsRect() const { return RECT{left_, top_, left_ + width_, top_ + height_}; }
  void SetLeft(int left) { SetBounds(left, top_, width_, height_); }
  void SetTop(int top) { SetBounds(left_, top, width_, height_); }
  void SetWidth(int width) { SetBounds(left_, top_, width, height_); }
  void SetHeight(int height) { SetBounds(left_, top_, width_, height); }
  void SetBoundsRect(const RECT& r) { SetBounds(r.left, r.top, r.Width(), r.Height()); }
  // Applies Constraints; moves the window of a windowed control; a windowless one has its old
  // and new areas invalidated and is told by WM_WINDOWPOSCHANGED (lParam WINDOWPOS*). An
  // aligned control, or one inside an aligning parent, makes the parent realign.
  virtual void SetBounds(int left, int top, int width, int height);
  TSizeConstraints Constraints;

  // (0, 0, ClientWidth, ClientHeight); the whole control unless a frame takes a part.
  virtual RECT ClientRect() const;
  int ClientWidth() const { return ClientRect().right; }
  int ClientHeight() const { return ClientRect().bottom; }
  // Resizes the control so that its client area gets this size.
  void SetClientWidth(int width);
  void SetClientHeight(int height);
  // Screen position of the client area's top-left.
  virtual POINT ClientOrigin() const;
  POINT ClientToScreen(POINT point) const;
  POINT ScreenToClient(POINT point) const;

  TAlign Align() const { return align_; }
  void SetAlign(TAlign align);

  // ---- State ----
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);  // performs CM_VISIBLECHANGED
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  bool Enabled() const { return enabled_; }
  virtual void SetEnabled(bool enabled);  // performs CM_ENABLEDCHANGED
  // Visible and enabled here and in every parent.
  bool IsVisibleAndEnabled() const;

  TColor Color() const { return color_; }
  void SetColor(TColor color);  // clears ParentColor, performs CM_COLORCHANGED
  bool ParentColor() const { return parent_color_; }
  void SetParentColor(bool value);

  // The control's own font; with ParentFont set it is a copy of the parent's, kept in step.
  // Changing it clears ParentFont and performs CM_FONTCHANGED.
  TFont& Font() { return font_; }
  const TFont& Font() const { return font_; }
  bool ParentFont() const { return parent_font_; }
  void SetParentFont(bool value);

  // Caption and Text are one string; a windowed control keeps it in its window.
  std::string Caption() const { return GetText(); }
  void SetCaption(const std::string& text) { SetText(text); }
  std::string Text() const { return GetText(); }
  void SetText(const std::string& text);  // performs CM_TEXTCHANGED when it changed

  const std::string& Hint() const { return hint_; }
  void SetHint(const std::string& hint) { hint_ = hint; }
  bool ShowHint() const { return show_hint_; }
  void SetShowHint(bool value);
  bool ParentShowHint() const { return parent_show_hint_; }
  void SetParentShowHint(bool value);

  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor cursor);

  TControlStyle& ControlStyle() { return control_style_; }
  const TControlStyle& ControlStyle() const { return control_style_; }
  TControlState& ControlState() { return control_state_; }
  const TControlState& ControlState() const { return control_state_; }

  bool MouseCapture() const;
  void SetMouseCapture(bool capture);

  // ---- Painting ----
  // Windowed: the whole window, erased unless csOpaque. Windowless: its rectangle in the
  // parent, only when visible and the parent has a window.
  virtual void Invalidate();
  // Paints what is invalid now.
  virtual void Update();
  // Invalidate and Update; an opaque windowless control paints at once into its parent's DC.
  virtual void Repaint();
  void Refresh() { Repaint(); }

  // Moves to the end (top) or start (bottom) of the parent's list, repainting.
  void BringToFront();
  void SendToBack();

  // Raises OnClick.
  virtual void Click();
  TPopupMenuLink PopupMenu;  // opened on WM_CONTEXTMENU (menus.h)
  void Loaded() override;

  // ---- Events ----
  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TNotifyEvent OnMouseEnter;
  TNotifyEvent OnMouseLeave;
  TNotifyEvent OnResize;
  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseUp;
  TMouseMoveEvent OnMouseMove;

 protected:
  // Takes the hooks down and puts WindowProc back to the class's handler.
  void BeginDestruction() override;
  // The class's pre-handling of every message; ends by calling Dispatch.
  virtual void WndProc(TMessage& message);
  // Handlers by message number; unhandled messages go to DefaultHandler.
  virtual void Dispatch(TMessage& message);

  virtual std::string GetText() const { return text_; }
  // Stores the text (a windowed control: in its window). Returns false when nothing changed.
  virtual bool StoreText(const std::string& text);

  virtual void Resize();  // after a size change: raises OnResize
  virtual void VisibleChanging() {}
  // The font or colour a ParentFont / ParentColor control takes from its parent changed.
  virtual void ParentFontChanged();
  virtual void ParentColorChanged();
  // A change that alters the control's natural size (text, font): auto-sized controls resize.
  virtual void AdjustSize() {}

  virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
  virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
  virtual void MouseMove(TShiftState shift, int x, int y);
  virtual void DblClick();

  // Sets the bounds without asking the parent to realign or moving a window (for aligning
  // and for bounds read back from a window).
  void UpdateBoundsRect(const RECT& rect);
  void ApplyConstraints(int& width, int& height) const;
  // The realign request after a bounds or visibility change.
  void RequestAlign();

  std::string text_;
  TWinControl* parent_ = nullptr;

 private:
  friend class TWinControl;
  friend class TWindowHookChain;
  // WindowProc's default: a call of WndProc on `control`.
  struct ClassWindowProc {
    TControl* control;
    void operator()(TMessage& message) const { control->WndProc(message); }
  };
  // Runs WindowProc, through a copy when it was replaced.
  void BaseWindowProc(TMessage& message);
  void FontChanged();
  void HandleMouseMessage(TMessage& message);

  int left_ = 0;
  int top_ = 0;
  int width_ = 0;
  int height_ = 0;
  TAlign align_ = alNone;
  bool visible_ = true;
  bool enabled_ = true;
  TColor color_ = clWindow;
  bool parent_color_ = false;
  TFont font_;
  bool parent_font_ = true;
  bool updating_parent_font_ = false;
  std::string hint_;
  bool show_hint_ = false;
  bool parent_show_hint_ = true;
  TCursor cursor_ = crDefault;
  TControlStyle control_style_{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
  TControlState control_state_;
  std::shared_ptr<TWindowHookChain> hooks_;  // made with the first hook
  bool hooks_closed_ = false;                // destruction began: no more hooks
};

// The form a control lies on (the control itself when it is a form), or nullptr.
TCustomForm* GetParentForm(const TControl* control);
// The framework control bound to a window, or nullptr.
TWinControl* FindControl(HWND hwnd);
// The text after the first '|' of a hint, or the whole hint when it has none.
std::string GetLongHint(const std::string& hint);
std::string GetShortHint(const std::string& hint);
// The windowless child of `parent` that holds the pointer capture, or nullptr.
TControl* CaptureControlOf(const TWinControl* parent);
// True when `key` is the accelerator of a caption: the character after a single '&', letter
// case ignored.
bool IsAccel(char32_t key, std::string_view caption);
