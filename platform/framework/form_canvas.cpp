/*
 * Lends the form canvas a window DC on demand, which goes back at the end of the current framework
 * message or earlier through FreeWindowDC.
 */
#include "platform/framework/form_canvas.h"

#include "platform/framework/deferred_release.h"
#include "platform/framework/form.h"
#include "platform/user/user.h"

void TFormCanvas::FreeWindowDC() {
  if (!window_dc_) return;
  SetHandle(nullptr);
  ReleaseDC(window_, window_dc_);
  window_dc_ = nullptr;
  window_ = nullptr;
  // Expiring the lease turns the give-back queued by CreateHandle into a no-op.
  lease_.reset();
}

void TFormCanvas::CreateHandle() {
  window_ = form_.Handle();
  window_dc_ = GetDC(window_);
  if (!window_dc_) return;
  SetHandle(window_dc_);
  lease_ = std::make_shared<int>(0);
  AtMessageEnd([this, lease = std::weak_ptr<int>(lease_)] {
    if (lease.lock()) FreeWindowDC();
  });
}
