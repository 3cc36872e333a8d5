/*
 * Holds a TPicture and paints it at the rectangle DestRect works out from the Stretch,
 * Proportional and Center flags and the control's size. The picture's OnChange runs
 * PictureChanged, which passes the Transparent setting on to the graphic, resizes the control
 * under AutoSize and repaints. The placement setters only repaint.
 */
#include "platform/framework/image.h"

#include "platform/framework/canvas.h"
#include "platform/framework/picture.h"

TImage::TImage(TComponent* owner) : TGraphicControl(owner), picture_(std::make_unique<TPicture>()) {
  picture_->OnChange = [this] { PictureChanged(); };
  SetBounds(0, 0, 105, 105);
}

// The picture is destroyed after this body runs, so its callback is cleared first and cannot reach
// a half-destroyed control.
TImage::~TImage() { picture_->OnChange = nullptr; }

RECT TImage::DestRect(SIZE picture, SIZE control, bool stretch, bool proportional, bool center) {
  int w = picture.cx;
  int h = picture.cy;
  const int cw = control.cx;
  const int ch = control.cy;
  // Scaling happens under Stretch, or under Proportional only when the picture is larger than the
  // control in a direction, so Proportional alone never enlarges.
  if (stretch || (proportional && (w > cw || h > ch))) {
    if (proportional && w > 0 && h > 0) {
      const double aspect = double(w) / double(h);
      // A wider picture fills the width first and falls back to the height if it overflows.
      // Example: 300x100 in 150x40 gives aspect 3, w 150, h 50 > 40, so h 40 and w 120.
      if (w > h) {
        w = cw;
        h = int(cw / aspect);
        if (h > ch) {
          h = ch;
          w = int(ch * aspect);
        }
      } else {
        // A tall or square picture fills the height first and then shrinks to the width. int()
        // truncates, so a side can end one pixel short.
        h = ch;
        w = int(ch * aspect);
        if (w > cw) {
          w = cw;
          h = int(cw / aspect);
        }
      }
    } else {
      // Stretch without Proportional, or a picture with a zero side, fills the control exactly.
      w = cw;
      h = ch;
    }
  }
  RECT r{0, 0, w, h};
  if (center) {
    // The leftover space is split evenly, and integer division drops an odd pixel. A picture
    // larger than the control gets negative offsets and overflows on both sides.
    const int dx = (cw - w) / 2;
    const int dy = (ch - h) / 2;
    r = RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
  }
  return r;
}

RECT TImage::DestRect() const {
  return DestRect(SIZE{picture_->Width(), picture_->Height()}, SIZE{Width(), Height()}, stretch_, proportional_,
                  center_);
}

void TImage::Paint() {
  TGraphic* graphic = picture_->Graphic();
  if (!graphic || graphic->Empty()) return;
  const RECT dest = DestRect();
  // At the picture's own size it is drawn plainly, without scaling.
  if (dest.Width() == graphic->Width() && dest.Height() == graphic->Height())
    Canvas().Draw(dest.left, dest.top, *graphic);
  else
    Canvas().StretchDraw(dest, *graphic);
}

void TImage::PictureChanged() {
  // changing_ blocks re-entry: setting the graphic's transparency or the bounds can raise the
  // picture's OnChange again and lead back here.
  if (changing_) return;
  changing_ = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{changing_};
  TGraphic* graphic = picture_->Graphic();
  if (graphic && graphic->Transparent() != transparent_) graphic->SetTransparent(transparent_);
  // AutoSize keeps Left and Top, and leaves the bounds alone for an empty picture.
  if (auto_size_ && !picture_->Empty()) SetBounds(Left(), Top(), picture_->Width(), picture_->Height());
  Invalidate();
}

void TImage::SetCenter(bool value) {
  if (value == center_) return;
  center_ = value;
  Invalidate();
}

void TImage::SetStretch(bool value) {
  if (value == stretch_) return;
  stretch_ = value;
  Invalidate();
}

void TImage::SetProportional(bool value) {
  if (value == proportional_) return;
  proportional_ = value;
  Invalidate();
}

void TImage::SetTransparent(bool value) {
  if (value == transparent_) return;
  transparent_ = value;
  PictureChanged();
}

void TImage::SetAutoSize(bool value) {
  // There is no equality check, so setting true again re-applies the picture's size. Turning it
  // off keeps the current size.
  auto_size_ = value;
  if (value) PictureChanged();
}
