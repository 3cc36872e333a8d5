/*
 * Implements TControl, the windowless base of all controls. Perform passes every message through
 * the hook chain, then WindowProc, then WndProc, Dispatch and DefaultHandler. Mouse messages
 * become capture, click and mouse events in HandleMouseMessage. The one windowless control holding
 * the pointer is kept in a per-session record and cleared when it releases capture or is
 * destroyed. Bounds, visibility and painting all act through the parent's window, because a
 * windowless control has none. Font, colour and ShowHint can follow the parent until set directly.
 */
#include "platform/framework/control.h"

#include <algorithm>

#include "platform/base/case_fold.h"
#include "platform/base/utf8.h"
#include "platform/framework/application.h"
#include "platform/framework/form.h"
#include "platform/framework/menus.h"
#include "platform/framework/win_control.h"
#include "platform/user/scoped.h"
#include "platform/user/session.h"
#include "platform/user/user.h"

namespace {

// The windowless control holding the pointer while its button is down (its parent's window
// has the platform capture); a record of the session, as the capture is.
struct CaptureRecord {
  // Cleared by the control's destructor and by SetMouseCapture(false), so it never names a
  // destroyed control.
  TControl* control = nullptr;
};
// Returns a reference, so assigning through it changes the session's record.
TControl*& CapturedControl() { return user::SessionRecord<CaptureRecord>().control; }

// GET_X_LPARAM and GET_Y_LPARAM keep the sign, so a captured pointer left of or above the client
// area gives negative coordinates.
POINT PointOf(LPARAM lparam) { return POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)}; }

}  // namespace

// Mouse key flags carry no Alt bit, so Alt is read from the keyboard; GetKeyState is negative
// while the key is down.
TShiftState ShiftStateFromMouseKeys(WPARAM mk) {
  TShiftState s;
  if (mk & MK_SHIFT) s.Include(ssShift);
  if (mk & MK_CONTROL) s.Include(ssCtrl);
  if (mk & MK_LBUTTON) s.Include(ssLeft);
  if (mk & MK_RBUTTON) s.Include(ssRight);
  if (mk & MK_MBUTTON) s.Include(ssMiddle);
  if (GetKeyState(int(VK_MENU)) < 0) s.Include(ssAlt);
  return s;
}

TShiftState KeyboardShiftState() {
  TShiftState s;
  if (GetKeyState(int(VK_SHIFT)) < 0) s.Include(ssShift);
  if (GetKeyState(int(VK_CONTROL)) < 0) s.Include(ssCtrl);
  if (GetKeyState(int(VK_MENU)) < 0) s.Include(ssAlt);
  return s;
}

// WindowProc starts as this control's own ClassWindowProc, which is what BaseWindowProc checks
// for. A control made with a loading owner is loading from the start and keeps csReadingState
// until Loaded.
TControl::TControl(TComponent* owner) : TComponent(owner) {
  WindowProc = ClassWindowProc{this};
  font_.OnChange = [this] { FontChanged(); };
  if (ComponentState().Contains(csLoading)) control_state_.Include(csReadingState);
}

// Destroying comes first so the hooks are down before anything else happens. Owned components go
// next. Font callbacks stop before the font itself is torn down. The capture record, the
// application and the parent's list then drop this control.
TControl::~TControl() {
  Destroying();
  DestroyComponents();
  font_.OnChange = nullptr;
  if (CapturedControl() == this) CapturedControl() = nullptr;
  if (Application) Application->ControlDestroyed(this);
  if (parent_) parent_->RemoveControl(this);
  // A `next` some hook still holds reaches nothing from now on.
  if (hooks_) hooks_->Detach();
}

// Once hooks_closed_ is set, HookWindowProc refuses new hooks, so a hook installed during teardown
// cannot outlive the Clear below.
void TControl::BeginDestruction() {
  TComponent::BeginDestruction();
  hooks_closed_ = true;
  // The old base may be running (it can be what destroys the control): it runs from a copy.
  WindowProc = ClassWindowProc{this};
  if (hooks_) hooks_->Clear();
}

// An empty hook, a closed control or an id of 0 from Add all give an empty TWindowHook. The chain
// is made only with the first accepted hook.
TWindowHook TControl::HookWindowProc(TWindowHookProc hook) {
  if (hooks_closed_ || !hook) return TWindowHook();
  if (!hooks_) hooks_ = std::make_shared<TWindowHookChain>(this);
  const std::uint64_t id = hooks_->Add(std::move(hook));
  return id != 0 ? TWindowHook(hooks_, id) : TWindowHook();
}

bool TControl::HasWindowHooks() const { return hooks_ && !hooks_->Empty(); }

// The local shared_ptr keeps the chain alive even if a hook destroys the control and releases
// hooks_ mid-message.
void TControl::Perform(TMessage& message) {
  if (hooks_ && !hooks_->Empty()) {
    // Held for the message's journey: the control may go while a hook runs.
    const std::shared_ptr<TWindowHookChain> chain = hooks_;
    TWindowHookChain::Run(chain, TWindowHookChain::kTop, message);
    return;
  }
  BaseWindowProc(message);
}

LRESULT TControl::Perform(UINT msg, WPARAM wparam, LPARAM lparam) {
  TMessage message{msg, wparam, lparam, 0};
  Perform(message);
  return message.Result;
}

// An empty WindowProc, or one still bound to this control, calls WndProc directly. A replaced one
// is copied first, so an assignment to WindowProc during the call does not destroy the function
// object that is running.
void TControl::BaseWindowProc(TMessage& message) {
  const ClassWindowProc* own = WindowProc.target<ClassWindowProc>();
  if (!WindowProc || (own && own->control == this)) {
    WndProc(message);
    return;
  }
  // A replaced base may replace itself while it runs.
  const TWndMethod base = WindowProc;
  base(message);
}

void TControl::WndProc(TMessage& message) { Dispatch(message); }

// Only WM_GETTEXTLENGTH, WM_GETTEXT, WM_RBUTTONUP and WM_CONTEXTMENU get an answer here; every
// other message keeps Result as it arrived.
void TControl::DefaultHandler(TMessage& message) {
  switch (message.Msg) {
    case WM_GETTEXTLENGTH:
      message.Result = LRESULT(text_.size());
      break;
    case WM_RBUTTONUP: {
      // What the default window procedure does for a windowed control.
      const POINT at = ClientToScreen(PointOf(message.LParam));
      const HWND window = parent_ && parent_->HandleAllocated() ? parent_->Handle() : nullptr;
      // wParam carries the parent's window, or nullptr when it has none; lParam carries screen
      // coordinates.
      Perform(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window), MAKELPARAM(at.x, at.y));
      break;
    }
    case WM_CONTEXTMENU:
      // An unhandled context menu bubbles up to the parent, whose answer becomes this message's
      // Result.
      if (parent_) message.Result = parent_->Perform(WM_CONTEXTMENU, message.WParam, message.LParam);
      break;
    case WM_GETTEXT: {
      auto* buffer = reinterpret_cast<char*>(message.LParam);
      const std::size_t size = message.WParam;
      if (!buffer || size == 0) break;
      // Copies at most size - 1 bytes to leave room for the terminator. A cut inside a UTF-8
      // sequence backs up to the start of that character. Example: "aé" (bytes 61 C3 A9) with size
      // 3 gives n = 2, but byte 2 is a continuation, so n = 1 and "a" is copied with Result 1.
      std::size_t n = std::min(text_.size(), size - 1);
      while (n > 0 && n < text_.size() && (static_cast<unsigned char>(text_[n]) & 0xC0) == 0x80) --n;
      std::copy_n(text_.data(), n, buffer);
      buffer[n] = 0;
      message.Result = LRESULT(n);
      break;
    }
    default:
      break;
  }
}

void TControl::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
    case WM_MOUSEMOVE:
      HandleMouseMessage(message);
      return;
    case WM_CONTEXTMENU:
      // OpenControlPopupMenu returning false passes the message to DefaultHandler, which forwards
      // it to the parent.
      if (!OpenControlPopupMenu(this, message)) DefaultHandler(message);
      return;
    case CM_MOUSEENTER:
      if (OnMouseEnter) OnMouseEnter(this);
      return;
    case CM_MOUSELEAVE:
      if (OnMouseLeave) OnMouseLeave(this);
      return;
    // wParam is 1 when the control became visible and 0 when it became hidden; the handler does
    // not read it.
    case CM_VISIBLECHANGED:
      // Windowless: the area it covers (or now uncovers) in the parent repaints.
      if (parent_ && parent_->HandleAllocated()) {
        const RECT r = BoundsRect();
        InvalidateRect(parent_->Handle(), &r, TRUE);
      }
      return;
    case CM_ENABLEDCHANGED:
    case CM_COLORCHANGED:
      Invalidate();
      return;
    case CM_FONTCHANGED:
    case CM_TEXTCHANGED:
      AdjustSize();
      Invalidate();
      return;
    case CM_PARENTFONTCHANGED:
      ParentFontChanged();
      return;
    case CM_PARENTCOLORCHANGED:
      ParentColorChanged();
      return;
    case CM_PARENTSHOWHINTCHANGED:
      // Only a control that still follows its parent takes the parent's ShowHint.
      if (parent_show_hint_ && parent_) show_hint_ = parent_->ShowHint();
      return;
    case CM_HITTEST:
      // A windowless control always reports its whole rectangle as client area.
      message.Result = HTCLIENT;
      return;
    case CM_MOUSEWHEEL:
      // Windowless controls do not consume the wheel; the parent's answer is returned.
      if (parent_) message.Result = parent_->Perform(CM_MOUSEWHEEL, message.WParam, message.LParam);
      return;
    default:
      DefaultHandler(message);
  }
}

// DefaultHandler runs first, so for WM_RBUTTONUP the context menu is raised before OnMouseUp.
void TControl::HandleMouseMessage(TMessage& message) {
  // The class's own handling first (a native control sees the press before the framework).
  DefaultHandler(message);
  const POINT p = PointOf(message.LParam);
  TShiftState shift = ShiftStateFromMouseKeys(message.WParam);
  const bool std_events = !control_style_.Contains(csNoStdEvents);
  switch (message.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // On a double click, DblClick fires before MouseDown, and MouseDown gets ssDouble in its
      // shift state.
      if (control_style_.Contains(csCaptureMouse)) SetMouseCapture(true);
      if (control_style_.Contains(csClickEvents)) control_state_.Include(csClicked);
      if (message.Msg == WM_LBUTTONDBLCLK) {
        shift.Include(ssDouble);
        if (control_style_.Contains(csClickEvents)) DblClick();
      }
      if (std_events) MouseDown(mbLeft, shift, p.x, p.y);
      break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
      if (message.Msg == WM_RBUTTONDBLCLK) shift.Include(ssDouble);
      if (std_events) MouseDown(mbRight, shift, p.x, p.y);
      break;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
      if (message.Msg == WM_MBUTTONDBLCLK) shift.Include(ssDouble);
      if (std_events) MouseDown(mbMiddle, shift, p.x, p.y);
      break;
    case WM_LBUTTONUP: {
      if (control_style_.Contains(csCaptureMouse)) SetMouseCapture(false);
      // csClicked is cleared on every left release. Click fires only when the press started on
      // this control and the release point lies inside ClientRect; a release at (-3, 5) gives no
      // Click.
      const bool clicked = control_state_.Contains(csClicked);
      control_state_.Exclude(csClicked);
      const RECT client = ClientRect();
      if (clicked && PtInRect(&client, p)) Click();
      if (std_events) MouseUp(mbLeft, shift, p.x, p.y);
      break;
    }
    case WM_RBUTTONUP:
      if (std_events) MouseUp(mbRight, shift, p.x, p.y);
      break;
    case WM_MBUTTONUP:
      if (std_events) MouseUp(mbMiddle, shift, p.x, p.y);
      break;
    case WM_MOUSEMOVE:
      if (std_events) MouseMove(shift, p.x, p.y);
      break;
    default:
      break;
  }
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}
void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
}
void TControl::MouseMove(TShiftState shift, int x, int y) {
  if (OnMouseMove) OnMouseMove(this, shift, x, y);
}
void TControl::DblClick() {
  if (OnDblClick) OnDblClick(this);
}
void TControl::Click() {
  if (OnClick) OnClick(this);
}
void TControl::Resize() {
  if (OnResize) OnResize(this);
}

// Setting the current parent, or the control itself, does nothing. RemoveControl and InsertControl
// on the parents do the actual move.
void TControl::SetParent(TWinControl* parent) {
  if (parent == parent_) return;
  if (parent == this) return;
  if (parent_) parent_->RemoveControl(this);
  if (parent) parent->InsertControl(this);
}

// Maximums are applied after minimums, so a maximum wins when the two conflict: with Min 100 and
// Max 80, width 50 becomes 100, then 80. Sizes never go below 0.
void TControl::ApplyConstraints(int& width, int& height) const {
  if (Constraints.MinWidth > 0) width = std::max(width, Constraints.MinWidth);
  if (Constraints.MaxWidth > 0) width = std::min(width, Constraints.MaxWidth);
  if (Constraints.MinHeight > 0) height = std::max(height, Constraints.MinHeight);
  if (Constraints.MaxHeight > 0) height = std::min(height, Constraints.MaxHeight);
  width = std::max(width, 0);
  height = std::max(height, 0);
}

void TControl::SetBounds(int left, int top, int width, int height) {
  ApplyConstraints(width, height);
  // The comparison uses the constrained size, so a request that clamps to the current bounds does
  // nothing.
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  const RECT old_rect = BoundsRect();
  const bool resized = width != width_ || height != height_;
  if (parent_ && parent_->HandleAllocated() && visible_) {
    // The old area is erased, because whatever was behind the control shows through there.
    InvalidateRect(parent_->Handle(), &old_rect, TRUE);
  }
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  if (parent_ && parent_->HandleAllocated() && visible_) {
    const RECT new_rect = BoundsRect();
    InvalidateRect(parent_->Handle(), &new_rect, !control_style_.Contains(csOpaque));
  }
  // A windowless control learns of its new place as a windowed one would.
  WINDOWPOS pos{nullptr, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE};
  Perform(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
  // Resize fires only when the size changes; a pure move still sends WM_WINDOWPOSCHANGED and
  // RequestAlign.
  if (resized) Resize();
  RequestAlign();
}

// Sets the fields alone: no constraints, invalidation, messages or realign.
void TControl::UpdateBoundsRect(const RECT& rect) {
  left_ = rect.left;
  top_ = rect.top;
  width_ = rect.Width();
  height_ = rect.Height();
}

void TControl::RequestAlign() {
  if (parent_ && align_ != alNone) parent_->AlignControl(this);
}

RECT TControl::ClientRect() const { return RECT{0, 0, width_, height_}; }

// Keeps the frame's share of the size: with Width 100 and ClientWidth 96, SetClientWidth(200)
// calls SetWidth(204).
void TControl::SetClientWidth(int width) { SetWidth(width + (width_ - ClientWidth())); }
void TControl::SetClientHeight(int height) { SetHeight(height + (height_ - ClientHeight())); }

// Adds each parent's offset up to the root, whose Left and Top are taken as screen coordinates.
// Example: a control at (10, 5) in a parent whose origin is (300, 200) gives (310, 205).
POINT TControl::ClientOrigin() const {
  if (!parent_) return POINT{left_, top_};
  const POINT p = parent_->ClientOrigin();
  return POINT{p.x + left_, p.y + top_};
}

POINT TControl::ClientToScreen(POINT point) const {
  const POINT o = ClientOrigin();
  return POINT{point.x + o.x, point.y + o.y};
}

POINT TControl::ScreenToClient(POINT point) const {
  const POINT o = ClientOrigin();
  return POINT{point.x - o.x, point.y - o.y};
}

void TControl::SetAlign(TAlign align) {
  if (align == align_) return;
  align_ = align;
  if (parent_) parent_->AlignControl(this);
}

void TControl::SetVisible(bool visible) {
  if (visible == visible_) return;
  // VisibleChanging runs while Visible still holds the old value.
  VisibleChanging();
  visible_ = visible;
  Perform(CM_VISIBLECHANGED, visible ? 1 : 0, 0);
  RequestAlign();
}

void TControl::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Perform(CM_ENABLEDCHANGED, 0, 0);
}

// One hidden or disabled ancestor makes this false.
bool TControl::IsVisibleAndEnabled() const {
  for (const TControl* c = this; c; c = c->parent_)
    if (!c->visible_ || !c->enabled_) return false;
  return true;
}

// Setting the same colour still ends ParentColor but sends no CM_COLORCHANGED.
void TControl::SetColor(TColor color) {
  if (color == color_ && !parent_color_) return;
  parent_color_ = false;
  if (color == color_) return;
  color_ = color;
  Perform(CM_COLORCHANGED, 0, 0);
}

void TControl::SetParentColor(bool value) {
  if (value == parent_color_) return;
  parent_color_ = value;
  if (value) ParentColorChanged();
}

void TControl::ParentColorChanged() {
  if (!parent_color_ || !parent_) return;
  if (color_ == parent_->Color()) return;
  color_ = parent_->Color();
  Perform(CM_COLORCHANGED, 0, 0);
}

void TControl::SetParentFont(bool value) {
  if (value == parent_font_) return;
  parent_font_ = value;
  if (value) ParentFontChanged();
}

// The flag tells FontChanged that this change came from the parent, so ParentFont stays set; any
// other font change clears it.
void TControl::ParentFontChanged() {
  if (!parent_font_ || !parent_) return;
  updating_parent_font_ = true;
  font_.Assign(parent_->Font());  // fires FontChanged when something differs
  updating_parent_font_ = false;
}

void TControl::FontChanged() {
  if (!updating_parent_font_) parent_font_ = false;
  Perform(CM_FONTCHANGED, 0, 0);
}

void TControl::SetText(const std::string& text) {
  if (StoreText(text)) Perform(CM_TEXTCHANGED, 0, 0);
}

bool TControl::StoreText(const std::string& text) {
  if (text == text_) return false;
  text_ = text;
  return true;
}

// An explicit value stops following the parent.
void TControl::SetShowHint(bool value) {
  parent_show_hint_ = false;
  show_hint_ = value;
}

void TControl::SetParentShowHint(bool value) {
  parent_show_hint_ = value;
  if (value && parent_) show_hint_ = parent_->ShowHint();
}

void TControl::SetCursor(TCursor cursor) {
  if (cursor == cursor_) return;
  cursor_ = cursor;
  Perform(CM_CURSORCHANGED, 0, 0);
}

// A windowed control compares the platform capture with its own window. A windowless one looks
// only at the session record.
bool TControl::MouseCapture() const {
  if (IsWindowed()) {
    const auto* w = static_cast<const TWinControl*>(this);
    return w->HandleAllocated() && GetCapture() == const_cast<TWinControl*>(w)->Handle();
  }
  return CapturedControl() == this;
}

void TControl::SetMouseCapture(bool capture) {
  if (capture == MouseCapture()) return;
  if (IsWindowed()) {
    auto* w = static_cast<TWinControl*>(this);
    if (capture)
      SetCapture(w->Handle());
    else
      ReleaseCapture();
    return;
  }
  // A windowless control takes the capture through its parent's window; without a parent window
  // the request is silently dropped.
  if (capture) {
    if (!parent_ || !parent_->HandleAllocated()) return;
    CapturedControl() = this;
    SetCapture(parent_->Handle());
  } else {
    CapturedControl() = nullptr;
    ReleaseCapture();
  }
}

// Gives nullptr when the capture belongs to a windowless child of another parent.
TControl* CaptureControlOf(const TWinControl* parent) {
  return CapturedControl() && CapturedControl()->Parent() == parent ? CapturedControl() : nullptr;
}

// Non-opaque controls have their background erased so that the parent's painting shows through.
void TControl::Invalidate() {
  if (!visible_ || !parent_ || !parent_->HandleAllocated()) return;
  const RECT r = BoundsRect();
  InvalidateRect(parent_->Handle(), &r, !control_style_.Contains(csOpaque));
}

void TControl::Update() {
  if (parent_) parent_->Update();
}

// A non-opaque control is invalidated and the parent painted at once. An opaque one is drawn
// directly, clipped to its rectangle; ScopedSaveDC restores the DC's clipping on exit.
void TControl::Repaint() {
  if (!visible_ || !parent_ || !parent_->HandleAllocated()) return;
  if (!control_style_.Contains(csOpaque)) {
    Invalidate();
    parent_->Update();
    return;
  }
  // Opaque: paint now, this control and those above it, inside its own rectangle.
  const user::ScopedWindowDC dc = user::ScopedWindowDC::ForClient(parent_->Handle());
  if (!dc) return;
  const user::ScopedSaveDC saved(dc.get());
  IntersectClipRect(dc.get(), left_, top_, left_ + width_, top_ + height_);
  parent_->PaintControls(dc.get(), this);
}

// The order of the parent's list is the stacking order. Windowed children have their windows
// reordered to match; a windowless child only repaints its own area.
void TControl::BringToFront() {
  if (!parent_) return;
  auto& list = parent_->controls_;
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end()) return;
  list.erase(it);
  list.push_back(this);
  if (IsWindowed())
    parent_->PlaceWindowsInListOrder();
  else
    Invalidate();
}

void TControl::SendToBack() {
  if (!parent_) return;
  auto& list = parent_->controls_;
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end()) return;
  list.erase(it);
  list.insert(list.begin(), this);
  if (IsWindowed())
    parent_->PlaceWindowsInListOrder();
  else
    Invalidate();
}

// Runs after the layout finishes, so the size adjustment sees the loaded text and font.
void TControl::Loaded() {
  TComponent::Loaded();
  control_state_.Exclude(csReadingState);
  AdjustSize();
}

// Climbs to the topmost parent; the result is nullptr when that parent is not a form.
TCustomForm* GetParentForm(const TControl* control) {
  const TControl* c = control;
  while (c && c->Parent()) c = c->Parent();
  return const_cast<TCustomForm*>(dynamic_cast<const TCustomForm*>(c));
}

// "Save|Saves the file" gives the long hint "Saves the file" and the short hint "Save".
std::string GetLongHint(const std::string& hint) {
  const std::size_t bar = hint.find('|');
  return bar == std::string::npos ? hint : hint.substr(bar + 1);
}

std::string GetShortHint(const std::string& hint) {
  const std::size_t bar = hint.find('|');
  return bar == std::string::npos ? hint : hint.substr(0, bar);
}

// The first single '&' decides the result; a trailing '&' or a "&&" pair is skipped. In "Save &&
// E&xit" only 'x' is compared, so 'X' matches after case folding.
bool IsAccel(char32_t key, std::string_view caption) {
  std::size_t pos = 0;
  while (pos < caption.size()) {
    const char32_t c = base::DecodeUtf8(caption, pos);
    if (c != '&' || pos >= caption.size()) continue;
    const char32_t next = base::DecodeUtf8(caption, pos);
    if (next == '&') continue;  // "&&" shows one '&'
    return base::FoldCase(next) == base::FoldCase(key);
  }
  return false;
}
