#pragma once
// What X11Display keeps per window: the requested state, so that it can be applied again
// when the native window has to be replaced (a window that becomes layered needs another
// visual), and the picture it shows.
#include <optional>
#include <vector>

#include "platform/display/x11/x11_display_impl.h"

namespace display {

struct X11Display::Record {
  WindowId id = 0;
  WindowSpec spec;  // kind, title, flags and owner as last set; bounds are in `bounds`
  RECT bounds{};
  ::Window native = 0;
  Visual* visual = nullptr;
  int depth = 0;
  Colormap colormap = 0;  // owned when the window has the ARGB visual
  GC gc = nullptr;
  XIC input_context = nullptr;
  bool visible = false;            // shown, as far as the window layer is concerned
  bool mapped = false;             // the server has mapped it
  bool focus_when_mapped = false;  // Activate came before the window was viewable
  // Last state asked for or reported; a report equal to it is the echo of our own request.
  WindowState state = WindowState::kNormal;
  bool layered = false;
  bool per_pixel_alpha = false;
  std::uint8_t opacity = 255;
  bool argb = false;  // has the 32-bit ARGB visual
  std::vector<base::Surface32> icons;  // set again whenever the native window is made anew
  std::optional<std::vector<RECT>> shape;
  bool input_transparent = false;
  std::optional<CursorShape> cursor;
  std::unique_ptr<x11::WindowImage> image;
  base::Surface32 layered_source;  // presented pixels of a layered window (premultiplied), window-sized
  unsigned long bounds_request_serial = 0;
  // The kept pixels are older than the screen (presented straight from the surface while
  // nobody needed them).
  bool image_stale = false;
  // Composed here: only the pixels that show at all are part of the window, so that fully
  // transparent ones reveal (and pass clicks to) whatever the screen has beneath.
  std::optional<std::vector<RECT>> visible_bands;

  bool managed() const { return spec.kind == WindowKind::kManaged; }
  int width() const { return std::max<LONG>(bounds.Width(), 1); }
  int height() const { return std::max<LONG>(bounds.Height(), 1); }
};

}  // namespace display
