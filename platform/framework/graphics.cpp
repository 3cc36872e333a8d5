/*
 * Resolves TColor values to device colours and manages lazily made GDI brushes and pens: a setter
 * that changes a value deletes the old handle and fires Changed, and Handle rebuilds the handle on
 * its next call.
 */
#include "platform/framework/graphics.h"

COLORREF ColorToRGB(TColor color) {
  // The low byte is the system colour index, e.g. clBtnFace 0xFF00000F gives GetSysColor(15).
  if (IsSystemColor(color)) return GetSysColor(int(color & 0xFF));
  if (color == clNone || color == clDefault) return RGB(0, 0, 0);
  return color & 0x00FFFFFF;
}

TBrush::~TBrush() { ReleaseHandle(); }

void TBrush::ReleaseHandle() {
  // The setters call this before style_ changes, so style_ still tells whether the handle is the
  // stock NULL_BRUSH, which is not deleted.
  if (handle_ != nullptr && style_ != bsClear) DeleteObject(handle_);
  handle_ = nullptr;
}

void TBrush::SetColor(TColor color) {
  if (color == color_) return;
  ReleaseHandle();
  color_ = color;
  Changed();
}

void TBrush::SetStyle(TBrushStyle style) {
  if (style == style_) return;
  ReleaseHandle();
  style_ = style;
  Changed();
}

void TBrush::Assign(const TBrush& other) {
  if (other.color_ == color_ && other.style_ == style_) return;
  ReleaseHandle();
  color_ = other.color_;
  style_ = other.style_;
  Changed();
}

HBRUSH TBrush::Handle() {
  if (handle_ == nullptr) {
    handle_ = style_ == bsClear ? static_cast<HBRUSH>(GetStockObject(NULL_BRUSH))
                                : CreateSolidBrush(ColorToRGB(color_));
  }
  return handle_;
}

TPen::~TPen() { ReleaseHandle(); }

void TPen::ReleaseHandle() {
  if (handle_ != nullptr) DeleteObject(handle_);
  handle_ = nullptr;
}

void TPen::SetColor(TColor color) {
  if (color == color_) return;
  ReleaseHandle();
  color_ = color;
  Changed();
}

void TPen::SetWidth(int width) {
  // A width of 0 or less is raised to 1 before the comparison, so SetWidth(0) on a 1-wide pen
  // changes nothing.
  if (width < 1) width = 1;
  if (width == width_) return;
  ReleaseHandle();
  width_ = width;
  Changed();
}

void TPen::SetStyle(TPenStyle style) {
  if (style == style_) return;
  ReleaseHandle();
  style_ = style;
  Changed();
}

void TPen::Assign(const TPen& other) {
  if (other.color_ == color_ && other.width_ == width_ && other.style_ == style_) return;
  ReleaseHandle();
  color_ = other.color_;
  width_ = other.width_;
  style_ = other.style_;
  Changed();
}

HPEN TPen::Handle() {
  if (handle_ == nullptr) {
    // psClear maps to PS_NULL, an invisible pen; every pen is made with the current width and
    // colour.
    int style = PS_SOLID;
    switch (style_) {
      case psSolid: style = PS_SOLID; break;
      case psDash: style = PS_DASH; break;
      case psDot: style = PS_DOT; break;
      case psClear: style = PS_NULL; break;
    }
    handle_ = CreatePen(style, width_, ColorToRGB(color_));
  }
  return handle_;
}
