// TCustomForm's modal showing and its release.
#include <vector>

#include "platform/framework/application.h"
#include "platform/framework/deferred_release.h"
#include "platform/framework/exceptions.h"
#include "platform/framework/form.h"
#include "platform/user/user.h"

namespace {

// Disables every visible, enabled top-level window but the modal one for its scope, and enables
// again those it disabled (the ones still there) however the scope ends.
class TaskWindowsDisabled {
 public:
  explicit TaskWindowsDisabled(HWND modal) : modal_(modal) {
    // Collects the matching windows during the walk and disables them only after it; the modal
    // form is left out so it can still take input.
    EnumWindows(
        [](HWND hwnd, LPARAM self) -> BOOL {
          auto* me = reinterpret_cast<TaskWindowsDisabled*>(self);
          if (hwnd != me->modal_ && IsWindowVisible(hwnd) && IsWindowEnabled(hwnd)) me->windows_.push_back(hwnd);
          return TRUE;
        },
        reinterpret_cast<LPARAM>(this));
    for (HWND hwnd : windows_) EnableWindow(hwnd, FALSE);
  }
  ~TaskWindowsDisabled() {
    // Only windows that still exist are enabled again; any destroyed during the modal run are
    // skipped.
    for (HWND hwnd : windows_)
      if (IsWindow(hwnd)) EnableWindow(hwnd, TRUE);
  }
  TaskWindowsDisabled(const TaskWindowsDisabled&) = delete;
  TaskWindowsDisabled& operator=(const TaskWindowsDisabled&) = delete;

 private:
  HWND modal_;
  std::vector<HWND> windows_;
};

}  // namespace

TModalResult TCustomForm::ShowModal() {
  // A visible, disabled or already modal form is refused, as is any form when there is no
  // Application object.
  if (Visible() || !Enabled() || form_state_.Contains(fsModal) || !Application)
    throw EInvalidOperation("Cannot make a visible window modal");
  if (GetCapture()) ReleaseCapture();
  Application->CancelHint();
  HWND modal = Handle();
  const HWND previously_active = GetActiveWindow();
  modal_result_ = mrNone;
  // Both start clear for this run; CloseModal and ReleaseRequested set them while the loop runs.
  release_after_modal_ = false;
  {
    // The guards below are destroyed in reverse order, also on an exception: the form is hidden
    // first, then the other windows are enabled again, then fsModal is cleared and the earlier
    // active window is reactivated.
    form_state_.Include(fsModal);
    struct EndModal {
      TCustomForm& form;
      HWND previously_active;
      ~EndModal() {
        form.form_state_.Exclude(fsModal);
        if (previously_active && IsWindow(previously_active) && IsWindowVisible(previously_active))
          SetActiveWindow(previously_active);
      }
    } end_modal{*this, previously_active};
    TaskWindowsDisabled disabled(modal);
    struct HideForm {
      TCustomForm& form;
      ~HideForm() { form.Hide(); }
    } hide{*this};
    Show();
    for (;;) {
      // Termination or a false return from HandleMessageOrWait ends the run as mrCancel; otherwise
      // a result set by a handler goes through CloseModal, which can veto it by resetting mrNone.
      const bool more = Application->HandleMessageOrWait();
      if (Application->Terminated() || !more)
        modal_result_ = mrCancel;
      else if (modal_result_ != mrNone)
        CloseModal();
      if (modal_result_ != mrNone) break;
    }
  }
  const TModalResult result = modal_result_;
  // The release is queued only after the guards have hidden the form and restored the other
  // windows, so ShowModal is done with the form by then.
  if (release_after_modal_) {
    release_after_modal_ = false;
    ReleaseLater(this);
  }
  return result;
}

// Asks CloseQuery and OnClose how to close: caNone, from a refusal or from OnClose, clears
// modal_result_ so the loop keeps running; caFree also marks the form for release once ShowModal
// returns; caHide and any other action let the loop end.
void TCustomForm::CloseModal() {
  TCloseAction action = caNone;
  if (CloseQuery()) {
    action = caHide;
    if (OnClose) OnClose(this, action);
  }
  switch (action) {
    case TCloseAction::caNone:
      modal_result_ = mrNone;
      break;
    case TCloseAction::caFree:
      release_after_modal_ = true;
      break;
    default:
      break;
  }
}

void TCustomForm::Release() {
  ReleaseRequested();
  if (HandleAllocated()) PostMessage(Handle(), CM_RELEASE, 0, 0);
}

void TCustomForm::ReleaseRequested() {
  if (form_state_.Contains(fsModal)) {
    // Not under ShowModal's feet: the loop ends, and the form goes once it has returned.
    release_after_modal_ = true;
    // A result the form already set is kept; otherwise the modal run ends as cancelled.
    if (modal_result_ == mrNone) modal_result_ = mrCancel;
    return;
  }
  // Outside a modal run the release is deferred through ReleaseLater instead of happening here.
  ReleaseLater(this);
}
