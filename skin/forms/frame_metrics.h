#pragma once
// The measures of a skinned frame: how wide the border is, how high the caption band, where
// the title's centre line lies and where the client area sits in the window. The frame keeps
// the geometry the window layer gives the style (the provider paints into exactly that area),
// so the client rectangle is read from the window, never recomputed here.
#include "platform/base/win32_types.h"
#include "platform/framework/form.h"

namespace skinforms {

// Frame width of a style: SM_CXFRAME with a sizing frame, SM_CXDLGFRAME with a border, else 0.
int SysBorderWidth(DWORD style);
// SM_CYSMCAPTION for the tool-window border styles (not minimised), else SM_CYCAPTION.
int SysCaptHeight(TFormBorderStyle border_style, bool minimised);
// 0 for a borderless top-level form or a style without caption bits (unless minimised), else
// SysCaptHeight. Either caption bit counts, as the window layer's caption needs both: styles
// with just one of them draw a caption band the window layer does not keep, so callers keep to
// the caption styles of the border styles.
int CaptionHeight(DWORD style, TFormBorderStyle border_style, bool minimised);

// The nearest title icon size for a caption height h: h <= 8 -> 1; 9..16 -> 8; 17..47 -> 16;
// 48..64 -> 24; above -> 32.
int NearestIconSize(int h);

struct FrameMetrics {
  SIZE window{};       // the window's size
  RECT client{};       // the client rectangle in window coordinates
  int border = 0;      // SysBorderWidth
  int caption = 0;     // CaptionHeight
  bool maximised = false;

  // y of the title's centre line: caption div 2 + border div 2, 2 lower when maximised.
  int VCenter() const { return caption / 2 + border / 2 + (maximised ? 2 : 0); }
  // Bottom of the title band: border + caption.
  int HeaderBottom() const { return border + caption; }
  int OffsetX() const { return client.left; }
  int OffsetY() const { return client.top; }
};

// The metrics of a form's window as it is now (zeros without a window).
FrameMetrics MeasureFrame(TCustomForm& form);

}  // namespace skinforms
