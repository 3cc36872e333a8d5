#pragma once
// Delivering engine messages: to one window or control, down a control tree, and to every
// form of the program. All return the receiver's Result, 0 when nothing was sent.
//
// No delivery here ever creates a window: a windowed control that has none yet gets nothing
// from TrySendMessage, and a broadcast reaches it by direct dispatch (Perform) instead.
#include <functional>
#include <vector>

#include "platform/framework/control.h"
#include "platform/framework/form.h"
#include "platform/framework/win_control.h"
#include "skin/data/engine_messages.h"

namespace skindata {

// A window the engine has subclassed (a scroll handler, an adapter of a foreign control). It is
// found through the window property kSubclassProp and gets engine messages directly, not
// through the window's procedure chain.
class EngineSubclass {
 public:
  virtual ~EngineSubclass() = default;
  virtual LRESULT HandleEngineMessage(UINT msg, WPARAM wparam, LPARAM lparam) = 0;
};
inline constexpr const char* kSubclassProp = "ACSBSC";
// Set on the window of a control that carries engine skin data.
inline constexpr const char* kSkinDataProp = "ACSDATA";

// Registers / forgets the subclass object of a window (the property above).
void AttachSubclass(HWND hwnd, EngineSubclass* object);
void DetachSubclass(HWND hwnd);
// nullptr for a stale handle or a window without one.
EngineSubclass* SubclassOf(HWND hwnd);

// Windowless control: Perform. Windowed control being destroyed or without a window: 0.
// A window with a subclass object: that object. Anything else: SendMessage.
LRESULT TrySendMessage(TControl* control, UINT msg, WPARAM wparam, LPARAM lparam);
LRESULT TrySendMessage(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);

// SM_ALPHACMD with WParam = code << 16 (low word 0).
LRESULT SendAMessage(HWND hwnd, WORD code, LPARAM lparam = 0);
LRESULT SendAMessage(TControl* control, WORD code, LPARAM lparam = 0);

// The two truth tests really differ: the handle form wants an answer of exactly 1, the
// control form any answer whose low byte is not 0 (so 2 is true there, 0x100 false).
bool GetBoolMsg(HWND hwnd, WORD code);
bool GetBoolMsg(TWinControl* control, WORD code);

// A window the broadcast must not recurse into: it carries engine skin data or a subclass
// object, or answers 1 to AC_CTRLHANDLED. Such windows pass broadcasts on themselves.
bool WndIsSkinned(HWND hwnd);
// The same for a control: by its window when it has one, else by asking the control directly
// (AC_CTRLHANDLED through Perform), so a skinned control without a window is not entered twice.
bool ControlIsSkinned(TControl* control);

// Rejects a child from the recursion of AlphaBroadCast (it still gets the message). Empty = none.
using BroadcastFilter = std::function<bool(TControl* child)>;
void SetBroadcastFilter(BroadcastFilter filter);

// Walks the control's children in order. A windowless child or one without a window gets the
// message through Perform, a windowed child through TrySendMessage; then the walk recurses
// into the child unless it is skinned or the filter rejects it. Children being destroyed are
// skipped and the walk goes on; a child destroyed or taken away by an earlier receiver is not
// touched; children added during the walk are not visited (they are made after the change and
// see it). The walk ends quietly when `control` itself is destroyed by a receiver.
void AlphaBroadCast(TWinControl* control, TMessage& message);
// The direct child windows of `hwnd` only, no recursion.
void AlphaBroadCast(HWND hwnd, TMessage& message);
// The control form when a control is given, else the handle form.
void AlphaBroadCastCheck(TControl* control, HWND hwnd, TMessage& message);

// Every form of the application, last to first, skipping forms that are loading, being
// destroyed or whose window has a subclass object: TrySendMessage to the form, then
// AlphaBroadCast to its children. Then SendToHooked, which skips the forms reached here.
void AppBroadCastS(TMessage& message);
// Every registered skinned form (loading ones included, forms being destroyed skipped), the
// same way, then every visible registered skinned dialog window.
void SendToHooked(TMessage& message);

// The registry of skinned forms. A registered form that is destroyed drops out by itself.
void IntSkinForm(TCustomForm* form);
void IntUnSkinForm(TCustomForm* form);
bool IsFormSkinned(const TCustomForm* form);
// The registered skinned forms, in order of registration.
std::vector<TCustomForm*> SkinnedForms();
// Standard-dialog windows skinned by the engine; stale handles are ignored.
void IntSkinDialog(HWND hwnd);
void IntUnSkinDialog(HWND hwnd);

}  // namespace skindata
