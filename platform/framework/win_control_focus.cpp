// TWinControl: keyboard focus and tab order.
#include <algorithm>

#include "platform/framework/exceptions.h"
#include "platform/framework/form.h"
#include "platform/framework/win_control.h"
#include "platform/user/user.h"

// The window that has keyboard focus is compared with this control's own handle, so a control that
// has no handle yet is never reported as focused.
bool TWinControl::Focused() const { return handle_ && GetFocus() == handle_; }

bool TWinControl::CanFocus() const {
  const TCustomForm* form = GetParentForm(this);
  // The parent form must be visible and enabled before the control's own visibility and enabled
  // state are consulted; a control outside any form can never take focus.
  if (!form || !form->Visible() || !form->Enabled()) return false;
  return IsVisibleAndEnabled();
}

void TWinControl::SetFocus() {
  TCustomForm* form = GetParentForm(this);
  // Focusing a control that cannot take focus throws instead of doing nothing.
  if (!form || !CanFocus()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
  // The form itself takes focus straight from the window API; any other control is passed to its
  // form's SetActiveControl.
  if (form == this) {
    ::SetFocus(Handle());
    return;
  }
  form->SetActiveControl(this);
}

void TWinControl::SetTabStop(bool value) {
  if (value == tab_stop_) return;
  tab_stop_ = value;
  // Without a handle only the field changes; when a window exists, its WS_TABSTOP style bit is
  // kept in step with the field.
  if (handle_) {
    const LONG style = GetWindowLong(handle_, GWL_STYLE);
    SetWindowLong(handle_, GWL_STYLE, value ? (style | LONG(WS_TABSTOP)) : (style & ~LONG(WS_TABSTOP)));
  }
  // The notification is sent whether or not a handle exists, but only when the value actually
  // changed.
  Perform(CM_TABSTOPCHANGED, 0, 0);
}

int TWinControl::TabOrder() const {
  // The result is the control's position in its parent's tab_list_, or -1 when there is no parent
  // or the control is not listed.
  if (!parent_) return -1;
  const auto& list = parent_->tab_list_;
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : int(it - list.begin());
}

void TWinControl::SetTabOrder(int order) {
  if (!parent_) return;
  auto& list = parent_->tab_list_;
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end()) return;
  list.erase(it);
  // After the erase the list is one shorter, so the clamp lets the order range up to the end.
  // Example: four entries leave three, so an order of 10 becomes 3 (append) and an order of -2
  // becomes 0.
  order = std::clamp(order, 0, int(list.size()));
  list.insert(list.begin() + order, this);
}

void TWinControl::GetTabOrderList(std::vector<TWinControl*>& list) const {
  // The result is a depth-first pre-order: each child is followed by its own descendants in their
  // tab order. The caller's list is appended to, never cleared.
  for (TWinControl* c : tab_list_) {
    list.push_back(c);
    c->GetTabOrderList(list);
  }
}

TWinControl* TWinControl::FindNextControl(TWinControl* current, bool forward, bool check_tab_stop,
                                          bool check_parent) const {
  std::vector<TWinControl*> list;
  GetTabOrderList(list);
  if (list.empty()) return nullptr;
  const int n = int(list.size());
  auto found = std::find(list.begin(), list.end(), current);
  // When current is absent, start is placed so that the first step lands on the first entry
  // (forward) or the last one (backward). Example: n = 5, forward gives start 4, and (4 + 1) % 5 =
  // 0.
  int start = found == list.end() ? (forward ? n - 1 : 0) : int(found - list.begin());
  int i = start;
  do {
    i = forward ? (i + 1) % n : (i + n - 1) % n;
    TWinControl* c = list[std::size_t(i)];
    // The loop visits every entry once, and current itself is checked last, so current is returned
    // when it is the only candidate.
    if (c->CanFocus() && (!check_tab_stop || c->tab_stop_) && (!check_parent || c->parent_ == this)) return c;
  } while (i != start);
  return nullptr;
}

void TWinControl::SelectNext(TWinControl* current, bool forward, bool check_tab_stop) {
  // check_parent is the opposite of check_tab_stop: when tab stops are ignored, only direct
  // children of this control qualify.
  TWinControl* next = FindNextControl(current, forward, check_tab_stop, !check_tab_stop);
  if (next) next->SetFocus();
}
