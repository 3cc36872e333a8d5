// Following the compositing manager. Whether one runs decides how layered windows are made
// (a 32-bit ARGB visual that the manager blends, or an ordinary window composed here), so a
// manager that starts or stops makes every layered window change its visual, and the window
// layer learns of it through kCompositionChanged. The manager owns the _NET_WM_CM_Sn
// selection while it runs; XFixes reports the selection's owner changing.
#include "platform/display/x11/xlib.h"  // first: see there

#include <X11/extensions/Xfixes.h>

#include "platform/display/x11/x11_display_impl.h"
#include "platform/display/x11/x11_window_record.h"

namespace display {

void X11Display::WatchCompositor() {
  compositor_seen_ = CompositorRunning();
  int error_base = 0;
  if (!XFixesQueryExtension(display_, &xfixes_event_base_, &error_base)) {
    xfixes_event_base_ = -1;
    return;
  }
  int major = 0, minor = 0;
  XFixesQueryVersion(display_, &major, &minor);
  XFixesSelectSelectionInput(display_, connection_->root(), connection_->compositor_selection(),
                             XFixesSetSelectionOwnerNotifyMask | XFixesSelectionWindowDestroyNotifyMask |
                                 XFixesSelectionClientCloseNotifyMask);
}

bool X11Display::LayeredWindowsAvailable() const { return CompositorRunning(); }

bool X11Display::TranslateCompositorEvent(const XEvent& event) {
  if (xfixes_event_base_ < 0 || event.type != xfixes_event_base_ + XFixesSelectionNotify) return false;
  const auto& notice = reinterpret_cast<const XFixesSelectionNotifyEvent&>(event);
  if (notice.selection != connection_->compositor_selection()) return true;
  const bool running = CompositorRunning();
  if (running == compositor_seen_) return true;
  compositor_seen_ = running;
  for (auto& [id, window] : windows_) {
    if (!window->layered) continue;
    const bool was_argb = window->argb;
    ReplaceVisualIfNeeded(*window);
    UpdateVisibleBands(*window);
    if (window->argb != was_argb) {
      // A new native window in the old one's place: its picture must come again.
      Event expose = MakeEvent(EventType::kExpose, *window);
      expose.rect = RECT{0, 0, window->bounds.Width(), window->bounds.Height()};
      Push(expose);
    }
  }
  if (AnyComposedHere()) RequestStalePictures();
  ScheduleRecompose();
  Event changed;
  changed.type = EventType::kCompositionChanged;
  changed.time_ms = clock_.NowMs();
  Push(changed);
  return true;
}

}  // namespace display
