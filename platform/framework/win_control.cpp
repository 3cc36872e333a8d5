// TWinControl: the window's life (creation, binding, destruction), the children list,
// showing, bounds and text.
#include "platform/framework/win_control.h"

#include <algorithm>

#include "platform/framework/application.h"
#include "platform/framework/canvas.h"
#include "platform/framework/deferred_release.h"
#include "platform/framework/exceptions.h"
#include "platform/framework/form.h"
#include "platform/user/user.h"

namespace {

// The control of each window the framework made is a property of the window: kept with the
// window's other state and gone with it.
constexpr const char* kControlProp = "TWinControl";

// Puts our hook in place for one window and then puts back whatever hook was there before:
// someone else's hook meant for a later window must not be lost to ours, nor ours be left for
// a window we did not make when the platform refused to make ours.
class CreationHookScope {
 public:
  // The constructor keeps the hook it displaced and the destructor restores it, even when creation
  // throws.
  explicit CreationHookScope(user::CreationHook hook) : previous_(user::SetNextCreationHook(std::move(hook))) {}
  ~CreationHookScope() { user::SetNextCreationHook(std::move(previous_)); }
  CreationHookScope(const CreationHookScope&) = delete;
  CreationHookScope& operator=(const CreationHookScope&) = delete;

 private:
  user::CreationHook previous_;
};

// A receiver may free or move its siblings: the walk goes over the list as it was, skipping
// those that left it (freed ones among them, found by address only) or are being destroyed.
template <typename Deliver>
void ForEachChild(const std::vector<TControl*>& live, Deliver deliver) {
  // The copy fixes the order; the live list is checked again before each delivery.
  const std::vector<TControl*> snapshot = live;
  for (TControl* c : snapshot) {
    if (std::find(live.begin(), live.end(), c) == live.end()) continue;
    if (c->ComponentState().Contains(csDestroying)) continue;
    // A false return from deliver stops the walk early.
    if (!deliver(c)) return;
  }
}

}  // namespace

TWinControl* FindControl(HWND hwnd) {
  if (!hwnd) return nullptr;
  // Reads the property set in Bind; a window not bound to a control gives nullptr.
  return static_cast<TWinControl*>(GetProp(hwnd, kControlProp));
}

LRESULT FrameworkWindowProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  TWinControl* control = FindControl(hwnd);
  // An unbound window, or one already unbound, gets the default processing.
  if (!control) return DefWindowProc(hwnd, msg, wparam, lparam);
  TMessage message{msg, wparam, lparam, 0};
  TMessageScope scope(TMessageScope::kHandler, control);
  try {
    control->Perform(message);
  } catch (...) {
    // An error leaving a handler is reported here, where the platform called in, so the
    // platform's own code (a native control's click, a modal loop) runs on undisturbed.
    if (!Application) throw;
    Application->HandleException(control);
  }
  // Once WM_NCDESTROY is handled, a control still bound is unbound, so handle_ never outlives its
  // window.
  if (msg == WM_NCDESTROY) {
    if (TWinControl* still = FindControl(hwnd)) still->Unbind();
  }
  return message.Result;
}

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

TWinControl::~TWinControl() {
  // Takes the hooks down first: whoever installed them may be gone already, and everything
  // below sends messages (the children's and the parent's notices, the window's destruction).
  Destroying();
  // Owned components go first; the loop that follows relies on each detach shrinking controls_
  // until it is empty.
  DestroyComponents();
  // Children made by others stay alive, detached.
  while (!controls_.empty()) controls_.back()->SetParent(nullptr);
  if (parent_) parent_->RemoveControl(this);
  DestroyHandle();
  if (brush_) DeleteObject(brush_);
}

TControl* TWinControl::Controls(int index) const {
  // An out-of-range index gives nullptr rather than failing.
  if (index < 0 || index >= int(controls_.size())) return nullptr;
  return controls_[std::size_t(index)];
}

int TWinControl::IndexOfControl(const TControl* control) const {
  auto it = std::find(controls_.begin(), controls_.end(), control);
  return it == controls_.end() ? -1 : int(it - controls_.begin());
}

bool TWinControl::ContainsControl(const TControl* control) const {
  // Walks up the parent chain, so the control itself counts as contained and nullptr does not.
  for (const TControl* c = control; c; c = c->Parent())
    if (c == this) return true;
  return false;
}

void TWinControl::Broadcast(TMessage& message) {
  ForEachChild(controls_, [&message](TControl* c) {
    c->Perform(message);
    // Stops at the first child that leaves a nonzero result.
    return message.Result == 0;
  });
}

void TWinControl::NotifyControls(UINT msg) {
  TMessage message{msg, 0, 0, 0};
  ForEachChild(controls_, [&message](TControl* c) {
    // Reset before each child, so every child sees a fresh result and all of them receive the
    // notice.
    message.Result = 0;
    c->Perform(message);
    return true;
  });
}

// ---- Window -----------------------------------------------------------------------------

HWND TWinControl::Handle() {
  // Lazy: the first call creates the window, and it can throw as CreateWnd does.
  if (!handle_) CreateHandle();
  return handle_;
}

void TWinControl::CreateHandle() {
  if (handle_) return;
  if (parent_) {
    // Usually this makes ours too. When the parent already had a window it returns at once, and
    // ours is made below.
    parent_->CreateHandle();  // makes ours too, with every windowed child's
    if (handle_) return;
  }
  // The flag keeps UpdateBoundsFromWindow from realigning during creation; the guard clears it
  // even when creation throws.
  ControlState().Include(csCreating);
  struct ClearCreating {
    TWinControl* c;
    ~ClearCreating() { c->ControlState().Exclude(csCreating); }
  } clear{this};
  CreateWnd();
  ApplyFontToWindow();
  CreateHandleDone();
  // Indexed over the live list, since a child's creation may add to controls_.
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    TControl* c = controls_[i];
    if (c->IsWindowed()) static_cast<TWinControl*>(c)->CreateHandle();
  }
  // Creation order can differ from the list, so the windows' stacking is reset to follow it.
  PlaceWindowsInListOrder();
}

void TWinControl::CreateParams(TCreateParams& params) {
  params.Caption = text_;
  params.Style = WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
  if (Visible()) params.Style |= WS_VISIBLE;
  if (!Enabled()) params.Style |= WS_DISABLED;
  if (tab_stop_) params.Style |= WS_TABSTOP;
  params.X = Left();
  params.Y = Top();
  params.Width = Width();
  params.Height = Height();
  // With no framework parent, the window hangs under parent_window_, an outside window.
  params.WndParent = parent_ ? parent_->handle_ : parent_window_;
  params.WinClassName = "TWinControl";
}

void TWinControl::CreateWnd() {
  TCreateParams params;
  CreateParams(params);
  if ((params.Style & WS_CHILD) && !params.WndParent)
    throw EInvalidOperation("Control '" + Name() + "' has no parent window");
  WNDCLASS existing;
  // A class is registered only when none exists under the name; native classes such as the tree
  // view's keep their own procedure.
  if (!GetClassInfo(nullptr, params.WinClassName.c_str(), &existing)) {
    WNDCLASS wc;
    wc.style = params.WindowClassStyle;
    wc.lpfnWndProc = DefWindowProc;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = params.WinClassName.c_str();
    RegisterClass(&wc);
  }
  HWND hwnd = nullptr;
  {
    // Binding through the hook lets the control receive messages the new window gets before
    // CreateWindowEx returns.
    CreationHookScope hook([this](HWND h) { Bind(h); });
    hwnd = CreateWindowEx(params.ExStyle, params.WinClassName.c_str(), params.Caption.c_str(), params.Style,
                          params.X, params.Y, params.Width, params.Height, params.WndParent,
                          reinterpret_cast<HMENU>(std::intptr_t(params.Id)), nullptr, nullptr);
  }
  if (!hwnd) {
    // A hook may have bound a window that then failed, so that binding is undone before throwing.
    if (handle_) Unbind();
    throw EInvalidOperation("Cannot create a window for control '" + Name() + "'");
  }
  if (handle_ != hwnd) Bind(hwnd);  // a platform that skipped the hook
  UpdateBoundsFromWindow();
}

// Subclasses the window and keeps the previous procedure for Unbind. own_class_ is true when that
// procedure was DefWindowProc, that is, a framework-registered class.
void TWinControl::Bind(HWND hwnd) {
  handle_ = hwnd;
  SetProp(hwnd, kControlProp, this);
  default_proc_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtr(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FrameworkWindowProc)));
  own_class_ = default_proc_ == &DefWindowProc;
}

void TWinControl::Unbind() {
  if (!handle_) return;
  // The property is removed only if it names this control. The procedure is restored only while
  // the window lives and ours is still the one installed.
  if (GetProp(handle_, kControlProp) == this) RemoveProp(handle_, kControlProp);
  if (IsWindow(handle_) &&
      GetWindowLongPtr(handle_, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&FrameworkWindowProc))
    SetWindowLongPtr(handle_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(default_proc_));
  handle_ = nullptr;
  default_proc_ = nullptr;
  showing_ = false;
}

void TWinControl::DestroyHandle() {
  if (!handle_) return;
  // Children's windows go first, and the caption is saved so CreateParams gives it to the next
  // window.
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    TControl* c = controls_[i];
    if (c->IsWindowed()) static_cast<TWinControl*>(c)->DestroyHandle();
  }
  text_ = GetText();
  ControlState().Include(csDestroyingHandle);
  DestroyWnd();
  ControlState().Exclude(csDestroyingHandle);
  Unbind();
}

void TWinControl::DestroyWnd() {
  if (handle_) DestroyWindow(handle_);
}

void TWinControl::RecreateWnd() {
  // Nothing happens without a window. UpdateShowing afterwards brings the new window back to the
  // right visible state.
  if (!handle_) return;
  DestroyHandle();
  CreateHandle();
  UpdateShowing();
}

void TWinControl::ApplyFontToWindow() {
  if (handle_) SendMessage(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(Font().Handle()), 0);
}

void TWinControl::PlaceWindowsInListOrder() {
  if (!handle_) return;
  for (TControl* c : controls_) {
    if (!c->IsWindowed()) continue;
    auto* w = static_cast<TWinControl*>(c);
    if (w->handle_)
      SetWindowPos(w->handle_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
}

// ---- Children ---------------------------------------------------------------------------

void TWinControl::InsertControl(TControl* control) {
  // The list-change notice goes out before the child joins and after it leaves, so receivers see
  // the list on the matching side of the change.
  Perform(CM_CONTROLLISTCHANGE, reinterpret_cast<WPARAM>(control), 1);
  controls_.push_back(control);
  control->parent_ = this;
  if (control->IsWindowed()) tab_list_.push_back(static_cast<TWinControl*>(control));
  if (control->ParentFont()) control->ParentFontChanged();
  if (control->ParentColor()) control->ParentColorChanged();
  if (control->ParentShowHint()) control->Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
  if (control->IsWindowed()) {
    auto* w = static_cast<TWinControl*>(control);
    // With a live parent window, a child window is reparented, or created when it has none.
    if (handle_) {
      if (w->handle_)
        ::SetParent(w->handle_, handle_);
      else
        w->CreateHandle();
      PlaceWindowsInListOrder();
    }
    w->UpdateShowing();
  } else {
    control->Invalidate();
  }
  Perform(CM_CONTROLCHANGE, reinterpret_cast<WPARAM>(control), 1);
  if (control->Align() != alNone) AlignControl(control);
}

void TWinControl::RemoveControl(TControl* control) {
  auto it = std::find(controls_.begin(), controls_.end(), control);
  if (it == controls_.end()) return;
  Perform(CM_CONTROLCHANGE, reinterpret_cast<WPARAM>(control), 0);
  if (control->IsWindowed()) {
    auto* w = static_cast<TWinControl*>(control);
    if (TCustomForm* form = GetParentForm(this)) form->ControlRemoved(w);
    tab_list_.erase(std::remove(tab_list_.begin(), tab_list_.end(), w), tab_list_.end());
    w->DestroyHandle();
  } else {
    control->Invalidate();
  }
  // Searched again, because the notices and the handle destruction may already have removed the
  // control.
  it = std::find(controls_.begin(), controls_.end(), control);
  if (it != controls_.end()) controls_.erase(it);
  control->parent_ = nullptr;
  Perform(CM_CONTROLLISTCHANGE, reinterpret_cast<WPARAM>(control), 0);
  if (control->Align() != alNone) Realign();
}

void TWinControl::SetParent(TWinControl* parent) { TControl::SetParent(parent); }

// ---- Showing ----------------------------------------------------------------------------

void TWinControl::UpdateShowing() {
  // A child shows only when visible and its parent is showing. A parentless control shows when
  // visible and either top-level or hosted in an outside window.
  const bool show = Visible() && (parent_ ? parent_->showing_ : (IsTopLevel() || parent_window_ != nullptr));
  if (show && !handle_) CreateHandle();
  const bool changed = show != showing_;
  if (changed) showing_ = show;
  // Children show before their parent's window appears, so a form comes up complete, and
  // hide after it has gone.
  if (show) UpdateChildrenShowing();
  if (changed) {
    try {
      Perform(CM_SHOWINGCHANGED, 0, 0);
    } catch (...) {
      // If the showing notice throws, the flag is put back to its old value before rethrowing.
      showing_ = !show;
      throw;
    }
  }
  if (!show) UpdateChildrenShowing();
}

void TWinControl::UpdateChildrenShowing() {
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    TControl* c = controls_[i];
    if (c->IsWindowed()) static_cast<TWinControl*>(c)->UpdateShowing();
  }
}

void TWinControl::UpdateControlState() { UpdateShowing(); }

// ---- Bounds and text --------------------------------------------------------------------

void TWinControl::SetBounds(int left, int top, int width, int height) {
  // Constraints may adjust the size first, so the no-change check compares the final values.
  ApplyConstraints(width, height);
  if (left == Left() && top == Top() && width == Width() && height == Height()) return;
  if (handle_) {
    SetWindowPos(handle_, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    // WM_WINDOWPOSCHANGED has brought the new bounds back (and realigned the children).
  } else {
    const bool resized = width != Width() || height != Height();
    // Without a window the stored bounds change directly, and children realign only when the size
    // changed.
    UpdateBoundsRect(RECT{left, top, left + width, top + height});
    if (resized) {
      Realign();
      Resize();
    }
  }
  RequestAlign();
}

void TWinControl::UpdateBoundsFromWindow() {
  if (!handle_) return;
  RECT r{};
  GetWindowRect(handle_, &r);
  HWND parent = GetAncestor(handle_, GA_PARENT);
  // A child window's screen rect is converted to its parent's client coordinates, keeping the
  // size.
  if (parent && (GetWindowLong(handle_, GWL_STYLE) & WS_CHILD)) {
    POINT tl{r.left, r.top};
    ::ScreenToClient(parent, &tl);
    r = RECT{tl.x, tl.y, tl.x + r.Width(), tl.y + r.Height()};
  }
  const bool resized = r.Width() != Width() || r.Height() != Height();
  UpdateBoundsRect(r);
  // During creation the size change is recorded without realigning or raising Resize.
  if (resized && !ControlState().Contains(csCreating)) {
    Realign();
    Resize();
  }
}

std::string TWinControl::GetText() const {
  if (!handle_) return text_;
  const int length = GetWindowTextLength(handle_);
  if (length <= 0) return std::string();
  std::string text(std::size_t(length) + 1, '\0');
  const int got = GetWindowText(handle_, text.data(), length + 1);
  // Trimmed to the count actually copied, which also drops the terminator slot.
  text.resize(std::size_t(std::max(got, 0)));
  return text;
}

bool TWinControl::StoreText(const std::string& text) {
  if (!handle_) return TControl::StoreText(text);
  // Unchanged text returns false and sends nothing to the window.
  if (GetText() == text) return false;
  text_ = text;
  SetWindowText(handle_, text.c_str());
  return true;
}

void TWinControl::Loaded() {
  TControl::Loaded();
  Realign();
}

// ---- TCustomControl ---------------------------------------------------------------------

TCustomControl::TCustomControl(TComponent* owner) : TWinControl(owner), canvas_(std::make_unique<TCanvas>()) {}

TCustomControl::~TCustomControl() = default;

void TCustomControl::PaintWindow(HDC dc) {
  // The canvas is bound to the DC only while Paint runs, with the control's font and colour as a
  // solid brush.
  const TCanvasOn on(*canvas_, dc);
  canvas_->Font().Assign(Font());
  canvas_->Brush().SetColor(Color());
  canvas_->Brush().SetStyle(bsSolid);
  Paint();
}
