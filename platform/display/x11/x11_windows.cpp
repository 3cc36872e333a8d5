// Native windows: creation with the right kind and visual, the window-manager properties of
// forms, stacking, shapes and visibility.
#include "platform/display/x11/xlib.h"  // first: see there

#include <X11/Xatom.h>
#include <X11/extensions/shape.h>
#include <unistd.h>

#include <algorithm>
#include <climits>

#include "platform/display/x11/x11_display_impl.h"
#include "platform/display/x11/window_icon.h"
#include "platform/display/x11/x11_window_record.h"

namespace display {
namespace {

// StructureNotify brings the configure, map and unmap events, and PropertyChange brings the state
// properties read on PropertyNotify. The input method's own filter events are added per window
// when it has a context.
constexpr long kEventMask = ExposureMask | StructureNotifyMask | KeyPressMask | KeyReleaseMask | ButtonPressMask |
                            ButtonReleaseMask | PointerMotionMask | EnterWindowMask | LeaveWindowMask |
                            FocusChangeMask | PropertyChangeMask;

// XRectangle holds short offsets and unsigned short sizes, so values are clamped rather than
// wrapped. For example, 70000 becomes 32767 as an offset and 65535 as a size.
short ClampShort(long v) { return short(std::clamp<long>(v, SHRT_MIN, SHRT_MAX)); }
unsigned short ClampUShort(long v) { return static_cast<unsigned short>(std::clamp<long>(v, 0, USHRT_MAX)); }

// True when every byte is below 0x80, which includes the empty string.
bool IsLatin1(std::string_view utf8) {
  return std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

// Records live on the heap, so the reference taken before the move into windows_ stays valid. An
// owner that does not exist is dropped before the native window is made, so no transient hint
// names a missing window.
WindowId X11Display::CreateWindow(const WindowSpec& spec) {
  auto record = std::make_unique<Record>();
  record->id = next_id_++;
  record->spec = spec;
  record->bounds = spec.bounds;
  if (spec.owner != 0 && Find(spec.owner) == nullptr) record->spec.owner = 0;
  Record& window = *record;
  windows_.emplace(window.id, std::move(record));
  CreateNative(window);
  // New windows start on top of their band (topmost windows above all others).
  auto position = stacking_.end();
  // Example: with stacking_ A, B where B is topmost, a new non-topmost C goes before B, giving A,
  // C, B. A new topmost window goes to the end.
  if (!spec.topmost) {
    position = std::find_if(stacking_.begin(), stacking_.end(), [&](WindowId other) {
      const Record* o = Find(other);
      return o != nullptr && o->spec.topmost;
    });
  }
  stacking_.insert(position, window.id);
  // Puts the native window in the same place as the new stacking entry.
  Restack(window, 0);
  return window.id;
}

// Everything is taken from the record, so after DestroyNative this rebuilds the window with the
// same title, icons, shape, cursor and visibility. The argb flag must already be decided.
void X11Display::CreateNative(Record& window) {
  const ::Window root = connection_->root();
  const int screen = connection_->screen();
  window.visual = window.argb ? argb_visual_ : DefaultVisual(display_, screen);
  window.depth = window.argb ? 32 : DefaultDepth(display_, screen);
  XSetWindowAttributes attributes{};
  unsigned long mask = CWBackPixmap | CWBorderPixel | CWEventMask | CWOverrideRedirect;
  attributes.background_pixmap = None;  // nothing is drawn before our first picture
  attributes.border_pixel = 0;
  attributes.event_mask = kEventMask;
  // Popups are override-redirect, so the window manager neither frames nor moves them, and they
  // get none of the managed properties below.
  attributes.override_redirect = window.spec.kind == WindowKind::kPopup ? True : False;
  // A window whose depth differs from its parent's needs its own colormap and an explicit border
  // pixel, or creation fails. The colormap is freed in DestroyNative.
  if (window.argb) {
    window.colormap = XCreateColormap(display_, root, window.visual, AllocNone);
    attributes.colormap = window.colormap;
    mask |= CWColormap;
  }
  window.native = XCreateWindow(display_, root, window.bounds.left, window.bounds.top, unsigned(window.width()),
                                unsigned(window.height()), 0, window.depth, InputOutput, window.visual, mask,
                                &attributes);
  // This mapping lets FindNative route native events back to the record.
  by_native_[window.native] = window.id;
  window.gc = XCreateGC(display_, window.native, 0, nullptr);
  // Graphics exposures are off, so copies with this GC produce no GraphicsExpose or NoExpose
  // events.
  XSetGraphicsExposures(display_, window.gc, False);
  // Only managed windows get an input context; popups take the XLookupString path in key
  // translation. The events the input method needs are added to the mask only when the query for
  // them succeeds.
  if (input_method_ != nullptr && window.managed()) {
    window.input_context = XCreateIC(input_method_, XNInputStyle, XIMPreeditNothing | XIMStatusNothing,
                                     XNClientWindow, window.native, XNFocusWindow, window.native, nullptr);
    long filter = 0;
    if (window.input_context != nullptr && XGetICValues(window.input_context, XNFilterEvents, &filter, nullptr) == nullptr) {
      XSelectInput(display_, window.native, kEventMask | filter);
    }
  }
  if (window.managed()) ApplyManagedProperties(window);
  ApplyTitle(window);
  if (!window.icons.empty()) x11::SetNetWmIcon(display_, window.native, window.icons);
  ApplyShapes(window);
  if (window.cursor) XDefineCursor(display_, window.native, CursorFor(*window.cursor));
  ResetImage(window);
  // Maps only if the window layer had shown the window, so a recreated hidden window stays
  // unmapped.
  if (window.visible) XMapWindow(display_, window.native);
}

// Does nothing for a record without a native window, so a second call is harmless. A move offer
// naming this window is cleared, so a later button release sends nothing for a destroyed window.
void X11Display::DestroyNative(Record& window) {
  if (window.native == 0) return;
  window.image.reset();
  if (window.input_context != nullptr) XDestroyIC(window.input_context);
  window.input_context = nullptr;
  XFreeGC(display_, window.gc);
  window.gc = nullptr;
  by_native_.erase(window.native);
  if (move_offered_ == window.native) move_offered_ = 0;
  XDestroyWindow(display_, window.native);
  window.native = 0;
  window.mapped = false;
  // The colormap is freed only after the window that uses it has been destroyed.
  if (window.colormap != 0) XFreeColormap(display_, window.colormap);
  window.colormap = 0;
}

// The active window is forgotten and owned windows lose their owner before the record goes.
// Recomposition is scheduled because windows composed here may have shown this one beneath them.
void X11Display::DestroyWindow(WindowId id) {
  Record* window = Find(id);
  if (window == nullptr) return;
  if (active_ == id) active_ = 0;
  DestroyNative(*window);
  stacking_.erase(std::remove(stacking_.begin(), stacking_.end(), id), stacking_.end());
  for (auto& [other_id, other] : windows_) {
    if (other->spec.owner == id) other->spec.owner = 0;
  }
  windows_.erase(id);
  XFlush(display_);
  ScheduleRecompose();
}

// Replaces the image with one of the current size (at least 1 by 1) and visual. A layered window's
// source is kept at the same size.
void X11Display::ResetImage(Record& window) {
  window.image = x11::WindowImage::Create(display_, window.visual, window.depth, window.width(), window.height(),
                                          use_shm_);
  if (window.layered && (window.layered_source.width() != window.width() ||
                         window.layered_source.height() != window.height())) {
    window.layered_source.Resize(window.width(), window.height());
  }
}

// Tells the window manager which protocols are answered (close requests and pings, both handled in
// TranslateClientMessage), whether the window takes input, its type and the owning process.
void X11Display::ApplyManagedProperties(const Record& window) {
  const ::Window native = window.native;
  const auto atom = [&](x11::AtomName name) { return connection_->atom(name); };
  Atom protocols[] = {atom(x11::AtomName::kWmDeleteWindow), atom(x11::AtomName::kNetWmPing)};
  XSetWMProtocols(display_, native, protocols, 2);
  // No window-manager frame: the window draws its own, and its rectangle is the whole form.
  const long motif_hints[5] = {2 /* decorations field valid */, 0, 0 /* no decorations */, 0, 0};
  XChangeProperty(display_, native, atom(x11::AtomName::kMotifWmHints), atom(x11::AtomName::kMotifWmHints), 32,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(motif_hints), 5);
  XClassHint class_hint{const_cast<char*>("catalogue"), const_cast<char*>("Catalogue")};
  XSetClassHint(display_, native, &class_hint);
  XWMHints hints{};
  hints.flags = InputHint | StateHint;
  // Windows marked no_activate refuse keyboard focus through the input hint.
  hints.input = window.spec.no_activate ? False : True;
  hints.initial_state = NormalState;
  XSetWMHints(display_, native, &hints);
  const Atom normal = atom(x11::AtomName::kNetWmWindowTypeNormal);
  XChangeProperty(display_, native, atom(x11::AtomName::kNetWmWindowType), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&normal), 1);
  const long pid = long(getpid());
  XChangeProperty(display_, native, atom(x11::AtomName::kNetWmPid), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&pid), 1);
  if (window.spec.no_activate) {
    // A user time of zero asks the window manager not to focus the window when it appears.
    const long zero = 0;
    XChangeProperty(display_, native, atom(x11::AtomName::kNetWmUserTime), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&zero), 1);
  }
  // The transient hint is set only when the owner is found; Reconfigure deletes it when there is
  // none.
  if (const Record* owner = Find(window.spec.owner)) XSetTransientForHint(display_, native, owner->native);
  ApplySizeHints(window);
  ApplyNetWmState(window);
}

// When allocation fails, the hints already on the window are left as they were.
void X11Display::ApplySizeHints(const Record& window) {
  XSizeHints* hints = XAllocSizeHints();
  if (hints == nullptr) return;
  // The program places its windows itself; the window manager is asked to keep the place.
  hints->flags = USPosition | PPosition | USSize | PSize;
  hints->x = window.bounds.left;
  hints->y = window.bounds.top;
  hints->width = window.width();
  hints->height = window.height();
  // For a fixed size, minimum and maximum equal the current size, so the window manager offers no
  // resizing. SetBounds rewrites them on every change.
  if (window.spec.fixed_size) {
    hints->flags |= PMinSize | PMaxSize;
    hints->min_width = hints->max_width = window.width();
    hints->min_height = hints->max_height = window.height();
  }
  XSetWMNormalHints(display_, window.native, hints);
  XFree(hints);
}

// Writes the whole _NET_WM_STATE list directly, which the window manager honours only before
// mapping. Once the window is mapped, SetTopmost sends a client message instead.
void X11Display::ApplyNetWmState(const Record& window) {
  std::vector<Atom> states;
  if (!window.spec.in_taskbar) {
    states.push_back(connection_->atom(x11::AtomName::kNetWmStateSkipTaskbar));
    states.push_back(connection_->atom(x11::AtomName::kNetWmStateSkipPager));
  }
  if (window.spec.topmost) states.push_back(connection_->atom(x11::AtomName::kNetWmStateAbove));
  // Rewriting the list keeps a maximised window maximised (and reads back as no change).
  if (window.state == WindowState::kMaximized) {
    states.push_back(connection_->atom(x11::AtomName::kNetWmStateMaximizedVert));
    states.push_back(connection_->atom(x11::AtomName::kNetWmStateMaximizedHorz));
  }
  XChangeProperty(display_, window.native, connection_->atom(x11::AtomName::kNetWmState), XA_ATOM, 32,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(states.data()), int(states.size()));
}

// Asks the window manager to add (1) or remove (0) one state, using the client message of the
// window-manager specification.
void X11Display::SendNetWmState(const Record& window, bool add, Atom state) {
  XEvent message{};
  message.xclient.type = ClientMessage;
  message.xclient.window = window.native;
  message.xclient.message_type = connection_->atom(x11::AtomName::kNetWmState);
  message.xclient.format = 32;
  message.xclient.data.l[0] = add ? 1 : 0;
  message.xclient.data.l[1] = long(state);
  message.xclient.data.l[3] = 1;  // from an application
  XSendEvent(display_, connection_->root(), False, SubstructureRedirectMask | SubstructureNotifyMask, &message);
}

// The state is stored even for a hidden window, but native requests go out only while it is
// visible.
void X11Display::SetWindowState(WindowId id, WindowState state) {
  Record* window = Find(id);
  if (window == nullptr || !window->managed() || window->state == state) return;
  const WindowState old = window->state;
  window->state = state;
  if (!window->visible) return;
  if (state == WindowState::kMinimized) {
    XIconifyWindow(display_, window->native, connection_->screen());
  } else {
    // Mapping an iconic window is how a client brings it back.
    if (old == WindowState::kMinimized) XMapWindow(display_, window->native);
    // Both maximise directions are added or removed in one message. Example: going from minimised
    // to maximised first maps the window, then asks for both maximise states.
    if (state == WindowState::kMaximized || old == WindowState::kMaximized) {
      XEvent message{};
      message.xclient.type = ClientMessage;
      message.xclient.window = window->native;
      message.xclient.message_type = connection_->atom(x11::AtomName::kNetWmState);
      message.xclient.format = 32;
      message.xclient.data.l[0] = state == WindowState::kMaximized ? 1 : 0;
      message.xclient.data.l[1] = long(connection_->atom(x11::AtomName::kNetWmStateMaximizedVert));
      message.xclient.data.l[2] = long(connection_->atom(x11::AtomName::kNetWmStateMaximizedHorz));
      message.xclient.data.l[3] = 1;  // from an application
      XSendEvent(display_, connection_->root(), False, SubstructureRedirectMask | SubstructureNotifyMask, &message);
    }
  }
  XFlush(display_);
}

// _NET_WM_NAME always gets the UTF-8 bytes, and both properties are replaced whole each time.
void X11Display::ApplyTitle(const Record& window) {
  const std::string& title = window.spec.title;
  const Atom utf8 = connection_->atom(x11::AtomName::kUtf8String);
  const auto* bytes = reinterpret_cast<const unsigned char*>(title.data());
  XChangeProperty(display_, window.native, connection_->atom(x11::AtomName::kNetWmName), utf8, 8, PropModeReplace,
                  bytes, int(title.size()));
  // WM_NAME is STRING when the title is plain ASCII, else UTF-8 as most programs do.
  XChangeProperty(display_, window.native, XA_WM_NAME, IsLatin1(title) ? XA_STRING : utf8, 8, PropModeReplace,
                  bytes, int(title.size()));
}

// Needs the SHAPE extension; without it no shape is changed at all. Empty bounds set an empty
// bounding shape, so the 1 by 1 native window shows nothing.
void X11Display::ApplyShapes(const Record& window) {
  int event_base = 0, error_base = 0;
  if (!XShapeQueryExtension(display_, &event_base, &error_base)) return;
  const auto to_x = [&](const std::vector<RECT>& from) {
    std::vector<XRectangle> rects;
    for (const RECT& r : from) {
      const RECT c = x11::ClipToSize(r, window.width(), window.height());
      if (!c.IsEmpty()) {
        rects.push_back(XRectangle{ClampShort(c.left), ClampShort(c.top), ClampUShort(c.Width()),
                                   ClampUShort(c.Height())});
      }
    }
    return rects;
  };
  // The visible bands count only while the window is composed here.
  const bool banded = window.visible_bands && IsComposedHere(window);
  if (window.bounds.IsEmpty()) {
    XShapeCombineRectangles(display_, window.native, ShapeBounding, 0, 0, nullptr, 0, ShapeSet, Unsorted);
  } else if (window.shape || banded) {
    // The explicit shape is set if there is one, otherwise the visible bands. When both exist, the
    // bands are then intersected in.
    auto rects = to_x(window.shape ? *window.shape : *window.visible_bands);
    XShapeCombineRectangles(display_, window.native, ShapeBounding, 0, 0, rects.data(), int(rects.size()), ShapeSet,
                            Unsorted);
    if (window.shape && banded) {
      rects = to_x(*window.visible_bands);
      XShapeCombineRectangles(display_, window.native, ShapeBounding, 0, 0, rects.data(), int(rects.size()),
                              ShapeIntersect, YXBanded);
    }
  } else {
    // Passing no mask removes any bounding shape, so the window is rectangular again.
    XShapeCombineMask(display_, window.native, ShapeBounding, 0, 0, None, ShapeSet);
  }
  // An empty input shape lets every click pass through. Otherwise the input shape is reset to the
  // whole window.
  if (window.input_transparent) {
    XShapeCombineRectangles(display_, window.native, ShapeInput, 0, 0, nullptr, 0, ShapeSet, Unsorted);
  } else {
    XShapeCombineMask(display_, window.native, ShapeInput, 0, 0, None, ShapeSet);
  }
}

// Size hints are written before the move, so the window manager sees the requested place.
void X11Display::SetBounds(WindowId id, const RECT& screen_rect) {
  Record* window = Find(id);
  if (window == nullptr || window->bounds == screen_rect) return;
  const bool resized = window->bounds.Width() != screen_rect.Width() ||
                       window->bounds.Height() != screen_rect.Height();
  const bool was_empty = window->bounds.IsEmpty();
  window->bounds = screen_rect;
  if (window->managed()) ApplySizeHints(*window);
  XMoveResizeWindow(display_, window->native, screen_rect.left, screen_rect.top, unsigned(window->width()),
                    unsigned(window->height()));
  // Holds the serial of the XMoveResizeWindow just issued. TranslateConfigure drops real configure
  // events with a lower serial, since they describe places set before this one.
  window->bounds_request_serial = NextRequest(display_) - 1;
  if (resized) ResetImage(*window);
  // The empty bounding shape is set or removed when the bounds become empty or stop being empty.
  if (was_empty != window->bounds.IsEmpty()) ApplyShapes(*window);
  ScheduleRecompose();
}

// Managed windows are withdrawn so that the window manager also forgets them; popups are only
// unmapped. The mapped flag is cleared at once rather than on UnmapNotify, and any deferred focus
// is dropped.
void X11Display::SetVisible(WindowId id, bool visible) {
  Record* window = Find(id);
  if (window == nullptr || window->visible == visible) return;
  window->visible = visible;
  if (visible) {
    XMapWindow(display_, window->native);
  } else {
    if (window->managed()) {
      XWithdrawWindow(display_, window->native, connection_->screen());
    } else {
      XUnmapWindow(display_, window->native);
    }
    window->mapped = false;
    window->focus_when_mapped = false;
  }
  XFlush(display_);
  ScheduleRecompose();
}

void X11Display::SetTitle(WindowId id, std::string_view utf8_title) {
  Record* window = Find(id);
  if (window == nullptr) return;
  window->spec.title = std::string(utf8_title);
  ApplyTitle(*window);
}

// The pictures are kept so that CreateNative can set them again on a new native window.
void X11Display::SetIcon(WindowId id, const std::vector<base::Surface32>& pictures) {
  Record* window = Find(id);
  if (window == nullptr) return;
  window->icons = pictures;
  if (window->native != 0) x11::SetNetWmIcon(display_, window->native, window->icons);
}

// When above is given and known, the window goes directly above it in stacking_. Otherwise it goes
// to the top of its band, as in CreateWindow. Asking a window to go above itself does nothing.
void X11Display::Raise(WindowId id, WindowId above) {
  Record* window = Find(id);
  if (window == nullptr || id == above) return;
  stacking_.erase(std::remove(stacking_.begin(), stacking_.end(), id), stacking_.end());
  auto position = stacking_.end();
  if (above != 0 && Find(above) != nullptr) {
    position = std::find(stacking_.begin(), stacking_.end(), above) + 1;
  } else if (!window->spec.topmost) {
    position = std::find_if(stacking_.begin(), stacking_.end(), [&](WindowId other) {
      const Record* o = Find(other);
      return o != nullptr && o->spec.topmost;
    });
  }
  stacking_.insert(position, id);
  Restack(*window, above);
  ScheduleRecompose();
}

// Places the native window directly below the next window in stacking_, or raises it when it is
// last. Managed windows go through XReconfigureWMWindow so the window manager can restack its
// frame.
void X11Display::Restack(Record& window, WindowId) {
  const auto it = std::find(stacking_.begin(), stacking_.end(), window.id);
  const Record* next = it == stacking_.end() || it + 1 == stacking_.end() ? nullptr : Find(*(it + 1));
  if (next == nullptr) {
    XRaiseWindow(display_, window.native);
    return;
  }
  XWindowChanges changes{};
  changes.sibling = next->native;
  changes.stack_mode = Below;
  x11::ErrorTrap trap(display_);
  if (window.managed()) {
    XReconfigureWMWindow(display_, window.native, connection_->screen(), CWSibling | CWStackMode, &changes);
  } else {
    XConfigureWindow(display_, window.native, CWSibling | CWStackMode, &changes);
  }
  // A window manager's frame is not our sibling; raising to the top is the nearest we get.
  if (trap.Failed()) XRaiseWindow(display_, window.native);
}

// A mapped managed window asks the window manager by message; before mapping, the property is
// simply rewritten. Either way the window then moves to the top of its new band.
void X11Display::SetTopmost(WindowId id, bool topmost) {
  Record* window = Find(id);
  if (window == nullptr || window->spec.topmost == topmost) return;
  window->spec.topmost = topmost;
  if (window->managed()) {
    if (window->mapped) {
      SendNetWmState(*window, topmost, connection_->atom(x11::AtomName::kNetWmStateAbove));
    } else {
      ApplyNetWmState(*window);
    }
  }
  Raise(id, 0);
}

// Shape changes schedule recomposition, because windows composed here above this one copy only its
// shaped parts.
void X11Display::SetShape(WindowId id, const std::optional<std::vector<RECT>>& rects) {
  Record* window = Find(id);
  if (window == nullptr) return;
  window->shape = rects;
  ApplyShapes(*window);
  ScheduleRecompose();
}

// Only the input shape changes, so nothing is recomposed.
void X11Display::SetInputTransparent(WindowId id, bool transparent) {
  Record* window = Find(id);
  if (window == nullptr || window->input_transparent == transparent) return;
  window->input_transparent = transparent;
  ApplyShapes(*window);
}

// The ARGB visual is used only for layered windows while a compositor runs. When that need
// changes, the native window is recreated.
void X11Display::ReplaceVisualIfNeeded(Record& window) {
  const bool wants_argb = window.layered && CompositorRunning();
  if (wants_argb == window.argb) return;
  // A window keeps its visual for life: a new native window takes the old one's place.
  window.argb = wants_argb;
  RecreateNative(window);
}

// The transient hints of owned windows named the old native window and are pointed at the new one.
// Focus is requested again if the window was active and shown.
void X11Display::RecreateNative(Record& window) {
  const bool was_active = active_ == window.id;
  DestroyNative(window);
  CreateNative(window);
  for (auto& [other_id, other] : windows_) {
    if (other->spec.owner == window.id && other->managed()) {
      XSetTransientForHint(display_, other->native, window.native);
    }
  }
  Restack(window, 0);
  if (was_active && window.visible) Activate(window.id);
}

// The changed flag is true when the window becomes layered or switches per-pixel alpha. The source
// is sized first, so UpdateVisibleBands works on window-sized pixels.
void X11Display::SetLayered(WindowId id, bool per_pixel_alpha) {
  Record* window = Find(id);
  if (window == nullptr) return;
  const bool changed = !window->layered || window->per_pixel_alpha != per_pixel_alpha;
  window->layered = true;
  window->per_pixel_alpha = per_pixel_alpha;
  if (window->layered_source.width() != window->width() || window->layered_source.height() != window->height()) {
    window->layered_source.Resize(window->width(), window->height());
  }
  ReplaceVisualIfNeeded(*window);
  UpdateVisibleBands(*window);
  // A window composed here needs the kept pictures of the windows beneath it. Windows that were
  // presented straight from their surface are asked to present again.
  if (IsComposedHere(*window)) RequestStalePictures();
  if (changed) {
    // The picture must come again as a layered one.
    Event expose = MakeEvent(EventType::kExpose, *window);
    expose.rect = RECT{0, 0, window->bounds.Width(), window->bounds.Height()};
    Push(expose);
  }
}

// A non-255 opacity on an ordinary window makes it layered without per-pixel alpha, while 255 on
// an ordinary window changes nothing. A layered window repaints from its kept source at the new
// opacity.
void X11Display::SetOpacity(WindowId id, std::uint8_t opacity) {
  Record* window = Find(id);
  if (window == nullptr || (window->opacity == opacity && window->layered)) return;
  window->opacity = opacity;
  if (!window->layered) {
    if (opacity == 255) return;
    SetLayered(id, false);
    return;
  }
  UpdateVisibleBands(*window);
  RenderLayered(*window, RECT{0, 0, window->width(), window->height()});
}

// Takes only kind, taskbar, fixed size, no-activate and owner from spec; title, topmost and bounds
// stay as they were. An owner equal to the window itself, or not found, becomes 0.
void X11Display::Reconfigure(WindowId id, const WindowSpec& spec) {
  Record* window = Find(id);
  if (window == nullptr) return;
  WindowSpec next = window->spec;
  next.kind = spec.kind;
  next.in_taskbar = spec.in_taskbar;
  next.fixed_size = spec.fixed_size;
  next.no_activate = spec.no_activate;
  next.owner = spec.owner != id && Find(spec.owner) != nullptr ? spec.owner : 0;
  const bool kind_changed = next.kind != window->spec.kind;
  window->spec = next;
  if (kind_changed) {
    // Override-redirect is fixed while a window is mapped: a new native window replaces it.
    RecreateNative(*window);
    Event expose = MakeEvent(EventType::kExpose, *window);
    expose.rect = RECT{0, 0, window->bounds.Width(), window->bounds.Height()};
    Push(expose);
  } else if (window->managed()) {
    // ApplyManagedProperties only ever sets the transient hint, so a removed owner's hint must be
    // deleted here.
    if (next.owner == 0) XDeleteProperty(display_, window->native, XA_WM_TRANSIENT_FOR);
    ApplyManagedProperties(*window);
  }
  XFlush(display_);
}

}  // namespace display
