// Locking the skinned forms while a skin change is announced and repainted, so no form shows a
// half-changed picture, and redrawing them once at the end.
#include "skin/data/form_lock.h"

#include <utility>

#include "platform/user/user.h"
#include "skin/data/engine_delivery.h"
#include "skin/data/skin_manager.h"

namespace skindata {

bool SkinAnimating = false;

FormProviderState* ProviderOf(TCustomForm* form) {
  if (!form) return nullptr;
  return reinterpret_cast<FormProviderState*>(TrySendMessage(form, SM_ALPHACMD, AC_GETPROVIDER_HI, 0));
}

namespace {

// The form is still alive and still has the window it was locked with.
bool StillThere(TCustomForm* form, HWND hwnd) {
  return IsWindow(hwnd) && IsFormSkinned(form) && form->HandleAllocated() && form->Handle() == hwnd;
}

}  // namespace

std::vector<TCustomForm*> TsSkinManager::LockableForms() const {
  std::vector<TCustomForm*> out;
  for (TCustomForm* form : SkinnedForms()) {
    if (!form->Visible() || !form->HandleAllocated() || form->Parent() != nullptr) continue;
    if (form->ComponentState().Contains(csDestroying) || IsIconic(form->Handle())) continue;
    const FormProviderState* provider = ProviderOf(form);
    if (provider && provider->manager == this) out.push_back(form);
  }
  return out;
}

void TsSkinManager::LockForms() {
  if (lock_depth_++ > 0) return;
  unlock_repaint_ = false;
  if (IsDefault() && AnimEffects.SkinChanging.Active) SkinAnimating = true;
  for (TCustomForm* form : LockableForms()) {
    FormProviderState* provider = ProviderOf(form);
    provider->animating = true;
    provider->locked = true;
    const HWND hwnd = form->Handle();
    locked_forms_.push_back({form, hwnd});
    SendMessage(hwnd, WM_SETREDRAW, FALSE, 0);
  }
}

void TsSkinManager::UnLockForms(bool repaint) {
  if (lock_depth_ == 0) return;  // an unpaired unlock changes nothing
  unlock_repaint_ = unlock_repaint_ || repaint;
  if (--lock_depth_ > 0) return;
  if (IsDefault()) SkinAnimating = false;
  // Taken first: a form destroyed by a repaint below must not be reached through the list.
  const std::vector<LockedForm> forms = std::exchange(locked_forms_, {});
  for (const LockedForm& f : forms)
    if (StillThere(f.form, f.hwnd)) SendMessage(f.hwnd, WM_SETREDRAW, TRUE, 0);
  for (const LockedForm& f : forms) {
    if (!StillThere(f.form, f.hwnd)) continue;
    if (unlock_repaint_ && !IsIconic(f.hwnd)) {
      if (FormProviderState* provider = ProviderOf(f.form)) {
        provider->animating = false;
        provider->region_changed = true;
      }
      SetWindowPos(f.hwnd, nullptr, 0, 0, 0, 0,
                   SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      if (StillThere(f.form, f.hwnd))
        RedrawWindow(f.hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    }
    if (!StillThere(f.form, f.hwnd)) continue;
    if (FormProviderState* provider = ProviderOf(f.form)) {
      provider->animating = false;
      provider->locked = false;
    }
  }
  unlock_repaint_ = false;
}

void TsSkinManager::RepaintForms(bool lock) {
  const bool loading = ComponentState().Contains(csLoading);
  if (!loading) {
    TMessage stop{SM_ALPHACMD, AC_STOPFADING_HI, reinterpret_cast<LPARAM>(this), 0};
    AppBroadCastS(stop);
  }
  TMessage refresh{SM_ALPHACMD, AC_REFRESH_HI, reinterpret_cast<LPARAM>(this), 0};
  if (loading || !lock) {
    AppBroadCastS(refresh);
    return;
  }
  LockForms();
  try {
    AppBroadCastS(refresh);
  } catch (...) {
    // The forms must not stay frozen because a receiver threw.
    UnLockForms(false);
    throw;
  }
  UnLockForms(!no_auto_update_);
}

}  // namespace skindata
