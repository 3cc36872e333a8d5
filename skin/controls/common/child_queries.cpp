/*
 * Answers small questions about controls and raw windows for the skin painting code: whether a
 * control may be painted, which colour it reports, which child lies under the pointer, and whether
 * one window contains another. A file-local flag marks a running show or hide animation, and both
 * SetParentUpdated overloads send nothing while it is set. The queries either read the framework's
 * control tree or walk native windows. The colour and notification helpers reach skinned receivers
 * through skindata::SendAMessage.
 */
#include "skin/controls/common/child_queries.h"

#include <vector>

#include "platform/framework/form.h"
#include "platform/user/user.h"
#include "skin/data/engine_delivery.h"
#include "skin/data/skin_manager.h"

namespace skincontrols {
namespace {

// Written only through SetInAnimationProcess; the scope class in the header saves and restores it
// so that nested animations leave the outer value in place.
bool animation_running = false;

bool Destroying(const TControl* control) { return control->ComponentState().Contains(csDestroying); }

}  // namespace

bool InAnimationProcess() { return animation_running; }
void SetInAnimationProcess(bool running) { animation_running = running; }

bool ControlIsReady(const TControl* control) {
  if (!control || !control->Parent()) return false;
  // A windowed control counts as ready only once its native handle exists; windowless controls
  // skip this check.
  if (auto* w = dynamic_cast<const TWinControl*>(control); w && !w->HandleAllocated()) return false;
  const auto& state = control->ComponentState();
  if (state.Contains(csLoading) || state.Contains(csDestroying)) return false;
  const auto& cstate = control->ControlState();
  return !cstate.Contains(csReadingState) && !cstate.Contains(csCreating);
}

COLORREF GetControlColor(TControl* control) {
  if (!control) return clFuchsia;
  if (skindata::ControlIsSkinned(control))
    return ColorToRGB(TColor(skindata::SendAMessage(control, skindata::AC_GETCONTROLCOLOR, clFuchsia)));
  return ColorToRGB(control->Color());
}

COLORREF GetControlColor(HWND hwnd) {
  if (!hwnd) return clFuchsia;
  return ColorToRGB(TColor(skindata::SendAMessage(hwnd, skindata::AC_GETCONTROLCOLOR, clFuchsia)));
}

void SetParentUpdated(TWinControl* control) {
  if (!control || InAnimationProcess() || Destroying(control)) return;
  // A receiver may change the list; the walk goes over the children there were at the start
  // and skips those that left or are on their way out.
  std::vector<TControl*> children;
  for (int i = 0; i < control->ControlCount(); ++i) children.push_back(control->Controls(i));
  for (TControl* child : children) {
    // A negative index means an earlier receiver removed this child from the container.
    if (control->IndexOfControl(child) < 0 || Destroying(child)) continue;
    // Windowed children without a handle, or not showing, are skipped; windowless children get the
    // message whatever their visibility.
    if (auto* w = dynamic_cast<TWinControl*>(child); w && (!w->HandleAllocated() || !w->Showing())) continue;
    skindata::SendAMessage(child, skindata::AC_ENDPARENTUPDATE);
  }
}

void SetParentUpdated(HWND hwnd) {
  if (!hwnd || !IsWindow(hwnd) || InAnimationProcess()) return;
  std::vector<HWND> children;
  // GW_CHILD followed by GW_HWNDNEXT visits only direct children, in z-order, and the whole list
  // is taken before any message goes out.
  for (HWND c = GetWindow(hwnd, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) children.push_back(c);
  for (HWND c : children) {
    // IsWindow is checked again because an earlier receiver may have destroyed this sibling;
    // windows without the WS_CHILD style are skipped.
    if (IsWindow(c) && (GetWindowLong(c, GWL_STYLE) & WS_CHILD) != 0)
      skindata::SendAMessage(c, skindata::AC_ENDPARENTUPDATE);
  }
}

void ExcludeControls(HDC dc, const TWinControl* container, int x, int y) {
  if (!dc || !container) return;
  const skindata::TsSkinManager* manager = skindata::TsSkinManager::DefaultManager();
  // With no default manager, or with StdImgTransparency on, windowless children stay in the clip
  // so the container paints beneath them.
  const bool graphic_too = manager && !manager->Options.StdImgTransparency;
  for (int i = 0; i < container->ControlCount(); ++i) {
    const TControl* c = container->Controls(i);
    if (!c || !c->Visible() || (!c->IsWindowed() && !graphic_too)) continue;
    const RECT r = c->BoundsRect();
    // Child bounds are in the container's client coordinates and (x, y) moves them into the DC's
    // space, e.g. bounds (10,10,50,30) with x=5, y=0 exclude (15,10,55,30).
    ExcludeClipRect(dc, r.left + x, r.top + y, r.right + x, r.bottom + y);
  }
}

POINT acMousePos() {
  POINT p{};
  // On failure the origin is returned explicitly, whatever GetCursorPos left in p.
  if (!GetCursorPos(&p)) return POINT{0, 0};
  return p;
}

TControl* CtrlUnderMouse() {
  if (const skindata::TsSkinManager* manager = skindata::TsSkinManager::DefaultManager()) {
    // The manager's active window takes precedence over the pointer, but only while it is still
    // alive and belongs to a framework control.
    if (HWND active = manager->ActiveControl(); active && IsWindow(active)) {
      if (TWinControl* c = FindControl(active)) return c;
    }
  }
  const POINT p = acMousePos();
  TWinControl* window = FindControl(WindowFromPoint(p));
  if (!window) return nullptr;
  const POINT client = window->ScreenToClient(p);
  TControl* found = window;
  for (int i = 0; i < window->ControlCount(); ++i) {
    TControl* c = window->Controls(i);
    if (!c || !c->Visible()) continue;
    const RECT r = c->BoundsRect();
    // There is no break, so later children overwrite earlier hits and the last overlapping child
    // wins; only direct children are tested, not their own children.
    if (PtInRect(&r, client)) found = c;
  }
  return found;
}

bool ContainsWnd(HWND wnd, HWND other) {
  // GA_PARENT climbs parent windows, never owners, and the loop ends when GetAncestor yields null.
  for (HWND w = wnd; w; w = GetAncestor(w, GA_PARENT)) {
    if (w == other) return true;
  }
  return false;
}

void AddToAdapter(TControl* control) {
  if (!control || !control->IsWindowed() || control->ComponentState().Contains(csLoading)) return;
  TCustomForm* form = GetParentForm(control);
  // A form is not announced to itself.
  if (!form || form == control) return;
  skindata::SendAMessage(form, skindata::AC_CONTROLLOADED, reinterpret_cast<LPARAM>(control));
}

}  // namespace skincontrols
