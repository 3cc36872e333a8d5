/*
 * Holds one process-wide attacher in a function-local static and forwards attach requests to it.
 * Null is returned when none is registered or the handle is no window.
 */
#include "skin/controls/text/scroll_link.h"

#include <utility>

#include "platform/user/user.h"

namespace skincontrols {

namespace {
TScrollAttacher& Attacher() {
  static TScrollAttacher attacher;
  return attacher;
}
}  // namespace

void SetScrollAttacher(TScrollAttacher attacher) { Attacher() = std::move(attacher); }

bool HaveScrollAttacher() { return static_cast<bool>(Attacher()); }

std::unique_ptr<TacScrollHandlerLink> AttachScrollHandler(TScrollHandlerKind kind, HWND hwnd, TsCommonData* data) {
  if (!Attacher() || !IsWindow(hwnd)) return nullptr;
  return Attacher()(kind, hwnd, data);
}

}  // namespace skincontrols
