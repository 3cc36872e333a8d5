/*
 * Engine messages are delivered to single windows or controls, down control trees and across every
 * form, and a process-wide registry of skinned forms and dialog handles is kept. TrySendMessage is
 * the single point of delivery: it prefers a subclass object found through a window property, else
 * Perform or SendMessage. Every walk copies its list of children or forms first and watches them
 * with a Liveness object, because any receiver may free or move controls mid-walk. AppBroadCastS
 * serves the application's forms, then SendToHookedExcept serves registered forms it did not reach
 * and the registered dialogs.
 */
#include "skin/data/engine_delivery.h"

#include <algorithm>
#include <vector>

#include "platform/framework/application.h"
#include "platform/user/user.h"

namespace skindata {
namespace {

// Watches components for the length of one walk: a receiver may destroy any of them.
class Liveness : public TComponent {
 public:
  // Has no owner; it lives exactly as long as the stack object declared in each walk.
  Liveness() : TComponent(nullptr) {}
  // Unwatches what is still alive so no notification reaches this object after it is gone; freed
  // components were already dropped from watched_ by Notification.
  ~Liveness() override {
    for (TComponent* c : watched_) RemoveFreeNotification(c);
  }
  void Watch(TComponent* c) {
    FreeNotification(c);
    watched_.push_back(c);
  }
  // Alive means not reported removed, so a component that was never watched also counts as alive.
  bool Alive(const TComponent* c) const { return std::find(dead_.begin(), dead_.end(), c) == dead_.end(); }
  // A freed component's address goes to dead_ and leaves watched_, so the destructor never calls
  // RemoveFreeNotification on freed memory.
  void Notification(TComponent* component, TOperation operation) override {
    if (operation != opRemove) return;
    dead_.push_back(component);
    watched_.erase(std::remove(watched_.begin(), watched_.end(), component), watched_.end());
  }

 private:
  std::vector<TComponent*> watched_;
  // Used only for address comparison and never dereferenced.
  std::vector<const TComponent*> dead_;
};

// The registered skinned forms; a form that goes away is forgotten through free notification.
class FormRegistry : public TComponent {
 public:
  FormRegistry() : TComponent(nullptr) {}
  // Null and duplicate adds are ignored, so each form is listed once with one free notification.
  void Add(TCustomForm* form) {
    if (!form || Contains(form)) return;
    forms_.push_back(form);
    FreeNotification(form);
  }
  // Removing a form that is not listed does nothing.
  void Remove(TCustomForm* form) {
    auto it = std::find(forms_.begin(), forms_.end(), form);
    if (it == forms_.end()) return;
    forms_.erase(it);
    RemoveFreeNotification(form);
  }
  bool Contains(const TCustomForm* form) const { return std::find(forms_.begin(), forms_.end(), form) != forms_.end(); }
  const std::vector<TCustomForm*>& forms() const { return forms_; }
  // Only forms_ is cleaned; dialog handles stay until IntUnSkinDialog, and stale ones are filtered
  // by IsWindow when sent to.
  void Notification(TComponent* component, TOperation operation) override {
    if (operation == opRemove) forms_.erase(std::remove(forms_.begin(), forms_.end(), component), forms_.end());
  }
  std::vector<HWND> dialogs;

 private:
  std::vector<TCustomForm*> forms_;
};

// Function-local statics: each is built on first use, one per process.
FormRegistry& Registry() {
  static FormRegistry registry;
  return registry;
}

BroadcastFilter& Filter() {
  static BroadcastFilter filter;
  return filter;
}

bool Destroying(const TComponent* c) { return c->ComponentState().Contains(csDestroying); }

// A form (or registered form) whose own window is served by a subclass object is reached by
// that object, not by the broadcast.
bool FormSubclassed(TCustomForm* form) { return form->HandleAllocated() && SubclassOf(form->Handle()) != nullptr; }

// The form is sent the message first, then its children get the same message, so a child's answer
// overwrites the form's Result; the child walk is skipped if the form's own handler freed it or
// began destroying it.
void SendToForm(TCustomForm* form, TMessage& message) {
  Liveness live;
  live.Watch(form);
  message.Result = TrySendMessage(form, message.Msg, message.WParam, message.LParam);
  if (live.Alive(form) && !Destroying(form)) AlphaBroadCast(form, message);
}

void SendToHookedExcept(TMessage& message, const std::vector<TCustomForm*>& reached) {
  // A snapshot: receivers may register or unregister forms while the walk runs.
  const std::vector<TCustomForm*> forms = Registry().forms();
  for (TCustomForm* form : forms) {
    // Checked against the live registry, not the snapshot, because an earlier receiver may have
    // unregistered or freed this form.
    if (!Registry().Contains(form) || Destroying(form)) continue;
    if (std::find(reached.begin(), reached.end(), form) != reached.end()) continue;
    SendToForm(form, message);
  }
  // Dialogs get only the message itself, with no child walk, and their answers are not stored in
  // Result.
  const std::vector<HWND> dialogs = Registry().dialogs;
  for (HWND dialog : dialogs)
    if (IsWindow(dialog) && IsWindowVisible(dialog)) TrySendMessage(dialog, message.Msg, message.WParam, message.LParam);
}

}  // namespace

// Stores the object pointer as a window property, without taking ownership; a stale handle is
// ignored.
void AttachSubclass(HWND hwnd, EngineSubclass* object) {
  if (IsWindow(hwnd)) SetProp(hwnd, kSubclassProp, reinterpret_cast<HANDLE>(object));
}

void DetachSubclass(HWND hwnd) {
  if (IsWindow(hwnd)) RemoveProp(hwnd, kSubclassProp);
}

EngineSubclass* SubclassOf(HWND hwnd) {
  if (!hwnd || !IsWindow(hwnd)) return nullptr;
  return reinterpret_cast<EngineSubclass*>(GetProp(hwnd, kSubclassProp));
}

// A subclass object takes the message instead of the window procedure, so SendMessage is never
// called for that window.
LRESULT TrySendMessage(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (!hwnd || !IsWindow(hwnd)) return 0;
  if (EngineSubclass* object = SubclassOf(hwnd)) return object->HandleEngineMessage(msg, wparam, lparam);
  return SendMessage(hwnd, msg, wparam, lparam);
}

LRESULT TrySendMessage(TControl* control, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (!control) return 0;
  auto* windowed = dynamic_cast<TWinControl*>(control);
  if (!windowed) return control->Perform(msg, wparam, lparam);
  // Destroying is tested before HandleAllocated, so a control in teardown gets nothing even while
  // its window still exists.
  if (Destroying(windowed) || !windowed->HandleAllocated()) return 0;
  return TrySendMessage(windowed->Handle(), msg, wparam, lparam);
}

// AcHi leaves the low word 0; to pass a low-word argument, build WParam with MakeAcWParam and call
// TrySendMessage.
LRESULT SendAMessage(HWND hwnd, WORD code, LPARAM lparam) { return TrySendMessage(hwnd, SM_ALPHACMD, AcHi(code), lparam); }

LRESULT SendAMessage(TControl* control, WORD code, LPARAM lparam) {
  return TrySendMessage(control, SM_ALPHACMD, AcHi(code), lparam);
}

bool GetBoolMsg(HWND hwnd, WORD code) { return SendAMessage(hwnd, code) == 1; }

bool GetBoolMsg(TWinControl* control, WORD code) { return (SendAMessage(control, code) & 0xFF) != 0; }

bool WndIsSkinned(HWND hwnd) {
  if (!hwnd || !IsWindow(hwnd)) return false;
  // Both property tests need no message; only a window with neither property is asked, and then an
  // answer of 1 counts while 2 does not.
  if (GetProp(hwnd, kSkinDataProp) || GetProp(hwnd, kSubclassProp)) return true;
  return GetBoolMsg(hwnd, AC_CTRLHANDLED);
}

bool ControlIsSkinned(TControl* control) {
  auto* windowed = dynamic_cast<TWinControl*>(control);
  // A windowless control is never counted as skinned.
  if (!windowed) return false;
  if (windowed->HandleAllocated()) return WndIsSkinned(windowed->Handle());
  return windowed->Perform(SM_ALPHACMD, AC_CTRLHANDLED_HI, 0) == 1;
}

void SetBroadcastFilter(BroadcastFilter filter) { Filter() = std::move(filter); }

void AlphaBroadCast(TWinControl* control, TMessage& message) {
  if (!control || Destroying(control)) return;
  std::vector<TControl*> children;
  children.reserve(std::size_t(control->ControlCount()));
  for (int i = 0; i < control->ControlCount(); ++i) children.push_back(control->Controls(i));

  // The children and the parent are all watched before the first send, so a child freed by an
  // earlier receiver is recognised and skipped instead of being dereferenced.
  Liveness live;
  live.Watch(control);
  for (TControl* child : children) live.Watch(child);

  for (TControl* child : children) {
    if (!live.Alive(control)) return;
    // Gone, or moved elsewhere by an earlier receiver.
    if (!live.Alive(child) || child->Parent() != control || Destroying(child)) continue;
    auto* windowed = dynamic_cast<TWinControl*>(child);
    // Each child overwrites Result, so after the walk Result holds the last answer given, answers
    // from deeper levels included.
    if (!windowed || !windowed->HandleAllocated())
      message.Result = child->Perform(message.Msg, message.WParam, message.LParam);
    else
      message.Result = TrySendMessage(child, message.Msg, message.WParam, message.LParam);
    // The filter vetoes only the descent, since the child has already been sent the message; a
    // skinned child is left to pass the message on itself.
    if (!windowed || !live.Alive(child) || Destroying(child)) continue;
    if (ControlIsSkinned(windowed)) continue;
    if (Filter() && !Filter()(windowed)) continue;
    AlphaBroadCast(windowed, message);
  }
}

void AlphaBroadCast(HWND hwnd, TMessage& message) {
  if (!hwnd || !IsWindow(hwnd)) return;
  std::vector<HWND> children;
  for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) children.push_back(child);
  // Rechecked because a receiver may destroy a later sibling.
  for (HWND child : children)
    if (IsWindow(child)) message.Result = TrySendMessage(child, message.Msg, message.WParam, message.LParam);
}

// A control that is not windowed gets nothing, and hwnd is then ignored.
void AlphaBroadCastCheck(TControl* control, HWND hwnd, TMessage& message) {
  if (control) {
    if (auto* windowed = dynamic_cast<TWinControl*>(control)) AlphaBroadCast(windowed, message);
    return;
  }
  AlphaBroadCast(hwnd, message);
}

void AppBroadCastS(TMessage& message) {
  std::vector<TCustomForm*> reached;
  if (Application) {
    std::vector<TCustomForm*> forms;
    // Gathered from last to first. A loading form skipped here is still reached later through
    // SendToHookedExcept when it is registered, because that walk does not skip loading forms.
    for (int i = Application->ComponentCount() - 1; i >= 0; --i)
      if (auto* form = dynamic_cast<TCustomForm*>(Application->Components(i))) forms.push_back(form);
    Liveness live;
    for (TCustomForm* form : forms) live.Watch(form);
    for (TCustomForm* form : forms) {
      if (!live.Alive(form) || Destroying(form) || form->ComponentState().Contains(csLoading)) continue;
      // A form whose window has a subclass object is not sent anything here and is reached only if
      // it is registered.
      if (FormSubclassed(form)) continue;
      SendToForm(form, message);
      // Recorded only if it survived its own delivery, so reached holds no freed pointer.
      if (live.Alive(form)) reached.push_back(form);
    }
  }
  SendToHookedExcept(message, reached);
}

// With an empty reached list, every registered form is served.
void SendToHooked(TMessage& message) { SendToHookedExcept(message, {}); }

void IntSkinForm(TCustomForm* form) { Registry().Add(form); }
void IntUnSkinForm(TCustomForm* form) { Registry().Remove(form); }
bool IsFormSkinned(const TCustomForm* form) { return Registry().Contains(form); }
std::vector<TCustomForm*> SkinnedForms() { return Registry().forms(); }

void IntSkinDialog(HWND hwnd) {
  auto& d = Registry().dialogs;
  // Null and duplicate handles are ignored.
  if (hwnd && std::find(d.begin(), d.end(), hwnd) == d.end()) d.push_back(hwnd);
}

void IntUnSkinDialog(HWND hwnd) {
  auto& d = Registry().dialogs;
  // Removing a handle that is not listed does nothing.
  d.erase(std::remove(d.begin(), d.end(), hwnd), d.end());
}

}  // namespace skindata
