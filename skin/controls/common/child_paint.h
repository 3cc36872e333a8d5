#pragma once
// Painting the windowless children of a skinned container over its look, and rendering a whole
// control tree into a bitmap. Skinned controls are reached only through engine messages
// (AC_GETBG, AC_PRINTING, AC_SETHALFVISIBLE ...) and WM_PAINT / WM_PRINT with a DC.
#include "platform/base/surface.h"
#include "platform/framework/control.h"
#include "platform/framework/win_control.h"

namespace skincontrols {

// Paints the container's ready windowless children onto `dc`, child (x, y) client pixel at
// `offset` + (x, y). Ready: windowless, visible, wider and higher than 0, not
// csNoDesignVisible, not being destroyed, its rectangle visible in `dc`.
//  - Nothing while another call runs (a child's painting may start one), without children,
//    or with only_if_visible and a hidden container.
//  - An empty clip box of `dc`: AC_SETHALFVISIBLE to the container, nothing painted.
//  - One buffer of the container's size for the call. Every ready child's background first:
//    an opaque child its own colour (GetControlColor); else the container's answer to AC_GETBG:
//    its cache pixels at the child's place + Offset, or its colour with the cache's border
//    margins (FillRect) copied from the cache, or its colour alone.
//  - Then each child in child order gets WM_PAINT with the buffer's DC, origin at its top-left
//    and clip cut to its size (AC_SETHALFVISIBLE first when it is not wholly inside the clip
//    box; csPaintCopy while the container has it). Then each rectangle is copied to `dc` in
//    child order, except a child whose top-left buffer pixel is still clFuchsia.
// The buffer, DC states and the busy flag are released however a child's painting ends.
void PaintControls(HDC dc, TWinControl* container, bool only_if_visible, POINT offset);

// True while a PaintControls call runs.
bool PaintControlsBusy();

// What SkinPaintTo needs of a form's skin provider.
struct PrintProvider {
  TWinControl* Form = nullptr;  // receives AC_PAINTFLOATITEMS (LParam -> the bitmap) at the end
  bool BorderWindow = false;    // the frame lies in a separate window: no clip, client made opaque
};

// Renders `control` and its windowed children into `bmp`, the control's top-left (frame
// included) at (x, y); nothing outside the control's rectangle is touched (unless a provider
// has a border window). Per control:
//  - hidden with a parent and no provider: only the parent's background (its cache pixels at the
//    control's place + Offset, else its colour);
//  - skinned window (WndIsSkinned): AC_PRINTING(dc), WM_PRINT(dc, PRF_NONCLIENT | PRF_CLIENT |
//    PRF_ERASEBKGND), AC_PRINTING(0); a WM_PRINT answer of -2 means its children are painted;
//  - unskinned window: its colour, then the platform's PaintTo;
//  - windowless: AC_PRINTING, WM_PRINT, AC_PRINTING performed on it;
//  - then, unless -2, PaintChildCtrls; with a provider, the border window's client area made
//    opaque and AC_PAINTFLOATITEMS to its form.
void SkinPaintTo(base::Surface32& bmp, TControl* control, int x, int y, const PrintProvider* provider = nullptr);

// The same into a DC whose origin is at the control's top-left.
void SkinPaintTo(HDC dc, TControl* control, const PrintProvider* provider = nullptr);

// Renders each visible windowed child that has a window with SkinPaintTo at its place: the
// child's top-left at (client offset of the container's window + Left, + Top), the DC's state
// saved around each. `dc`'s origin is at the container's top-left.
void PaintChildCtrls(TWinControl* container, HDC dc);
// Takes the rectangles of the container's visible windowed children out of `dc`'s clip (its
// origin at the container's top-left), as a window that clips its children has them taken out:
// painting into a picture that the children are rendered over afterwards, the container need not
// paint what they cover. A child with a window region may show the container at its corners and
// stays in.
void ExcludeWindowedChildren(TWinControl* container, HDC dc);

}  // namespace skincontrols
