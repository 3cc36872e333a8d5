// TsSkinProvider: the outline mode. SC_MOVE and SC_SIZE take the pointer themselves and drag an
// outline of the form drawn inverted on the screen (drawing it again takes it away); on release
// the form is moved or sized to the outline at once.
#include <algorithm>

#include "platform/user/user.h"
#include "skin/forms/skin_provider.h"

namespace skinforms {

bool TsSkinProvider::StartOutline(WPARAM command, LPARAM at) {
  HWND h = Handle();
  if (ResizeMode != TResizeMode::rmBorder || h == nullptr || outline_.active || form_ == nullptr) return false;
  if (form_->Parent() != nullptr || IsIconic(h) || IsZoomed(h)) return false;
  const WPARAM cmd = command & 0xFFF0;
  if (cmd != SC_MOVE && cmd != SC_SIZE) return false;
  outline_ = OutlineDrag{};
  outline_.moving = cmd == SC_MOVE;
  // Sizing from the keyboard names no border: the bottom-right corner follows the pointer.
  outline_.edge = outline_.moving ? 0 : ((command & 0x000F) != 0 ? (command & 0x000F) : WMSZ_BOTTOMRIGHT);
  // Where the press was, as the command carries it (the pointer may have moved on since); a
  // command from the keyboard or the menu starts where the pointer is.
  if ((command & 0x000F) != 0 && at != 0) outline_.start = POINT{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
  else GetCursorPos(&outline_.start);
  GetWindowRect(h, &outline_.original);
  outline_.rect = outline_.original;
  outline_.active = true;
  SetCapture(h);
  DrawOutline();
  return true;
}

void TsSkinProvider::DrawOutline() const {
  HDC dc = GetDC(nullptr);
  if (dc == nullptr) return;
  const int old_mix = SetROP2(dc, R2_NOT);
  const RECT& r = outline_.rect;
  const POINT points[5] = {{r.left, r.top}, {r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, {r.left, r.bottom - 1},
                           {r.left, r.top}};
  Polyline(dc, points, 5);
  SetROP2(dc, old_mix);
  ReleaseDC(nullptr, dc);
}

bool TsSkinProvider::OutlineMessage(TMessage& m) {
  if (!outline_.active) return false;
  switch (m.Msg) {
    case WM_MOUSEMOVE: {
      POINT p{GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)};
      ClientToScreen(Handle(), &p);
      const int dx = p.x - outline_.start.x, dy = p.y - outline_.start.y;
      RECT r = outline_.original;
      if (outline_.moving) {
        OffsetRect(&r, dx, dy);
      } else {
        const int min_w = std::max(form_->Constraints.MinWidth, 1), min_h = std::max(form_->Constraints.MinHeight, 1);
        const WPARAM e = outline_.edge;
        if (e == WMSZ_LEFT || e == WMSZ_TOPLEFT || e == WMSZ_BOTTOMLEFT) r.left = std::min(r.left + dx, r.right - min_w);
        if (e == WMSZ_RIGHT || e == WMSZ_TOPRIGHT || e == WMSZ_BOTTOMRIGHT) r.right = std::max(r.right + dx, r.left + min_w);
        if (e == WMSZ_TOP || e == WMSZ_TOPLEFT || e == WMSZ_TOPRIGHT) r.top = std::min(r.top + dy, r.bottom - min_h);
        if (e == WMSZ_BOTTOM || e == WMSZ_BOTTOMLEFT || e == WMSZ_BOTTOMRIGHT) r.bottom = std::max(r.bottom + dy, r.top + min_h);
      }
      if (r != outline_.rect) {
        DrawOutline();  // away from where it was
        outline_.rect = r;
        DrawOutline();
      }
      m.Result = 0;
      return true;
    }
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_NCLBUTTONUP:
      EndOutline(true);
      m.Result = 0;
      return true;
    case WM_KEYDOWN:
      if (m.WParam != VK_ESCAPE) return false;
      EndOutline(false);
      m.Result = 0;
      return true;
    case WM_CAPTURECHANGED:
      EndOutline(false);
      return false;
    default:
      return false;
  }
}

void TsSkinProvider::EndOutline(bool apply) {
  if (!outline_.active) return;
  outline_.active = false;
  DrawOutline();
  HWND h = Handle();
  if (h != nullptr && GetCapture() == h) ReleaseCapture();
  if (!apply || h == nullptr || outline_.rect == outline_.original) return;
  const RECT& r = outline_.rect;
  POINT at{r.left, r.top};
  if (HWND parent = GetParent(h)) ScreenToClient(parent, &at);
  MoveWindow(h, at.x, at.y, r.right - r.left, r.bottom - r.top, TRUE);
}

}  // namespace skinforms
