/*
 * Implements the canvas's drawing calls on top of the device context. Each call goes through
 * Prepared, which fetches the DC through Handle (so a derived canvas can create one), selects the
 * current font, brush and pen, and sets the text and background modes. Prepared records only the
 * objects it first displaced, so Deselect can give the DC back its original selection. When no DC
 * can be had, each operation does nothing and returns an empty or zero result. SetHandle and the
 * destructor both run Deselect before the DC is let go.
 */
#include "platform/framework/canvas.h"

#include <climits>

#include "platform/framework/picture.h"

namespace {

// GDI text calls take an int count, so the length is clamped to INT_MAX; longer text is cut off
// there instead of wrapping to a negative count.
int ByteCount(std::string_view text) { return text.size() > std::size_t(INT_MAX) ? INT_MAX : int(text.size()); }

}  // namespace

TCanvas::TCanvas() = default;

TCanvas::~TCanvas() { Deselect(); }

HDC TCanvas::Handle() {
  if (dc_ == nullptr) CreateHandle();
  return dc_;
}

void TCanvas::SetHandle(HDC dc) {
  if (dc == dc_) return;
  Deselect();
  dc_ = dc;
}

void TCanvas::Deselect() {
  if (dc_ == nullptr) return;
  // The slots are cleared afterwards, so the next Prepared on another DC records that DC's own
  // originals.
  if (old_font_ != nullptr) SelectObject(dc_, old_font_);
  if (old_brush_ != nullptr) SelectObject(dc_, old_brush_);
  if (old_pen_ != nullptr) SelectObject(dc_, old_pen_);
  old_font_ = old_brush_ = old_pen_ = nullptr;
}

HDC TCanvas::Prepared() {
  HDC dc = Handle();
  if (dc == nullptr) return nullptr;
  HGDIOBJ font = SelectObject(dc, font_.Handle());
  HGDIOBJ brush = SelectObject(dc, brush_.Handle());
  HGDIOBJ pen = SelectObject(dc, pen_.Handle());
  // Only the first displaced object is kept; a later Prepared would displace the canvas's own
  // objects, and recording those would leave them selected after Deselect.
  if (old_font_ == nullptr) old_font_ = font;
  if (old_brush_ == nullptr) old_brush_ = brush;
  if (old_pen_ == nullptr) old_pen_ = pen;
  SetTextColor(dc, ColorToRGB(font_.Color()));
  if (brush_.Style() == bsClear) {
    SetBkMode(dc, TRANSPARENT);
  } else {
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, ColorToRGB(brush_.Color()));
  }
  return dc;
}

SIZE TCanvas::TextExtent(std::string_view text) {
  SIZE size{};
  if (HDC dc = Prepared()) GetTextExtentPoint32(dc, text.data(), ByteCount(text), &size);
  return size;
}

void TCanvas::TextOut(int x, int y, std::string_view text) {
  if (HDC dc = Prepared()) ::TextOut(dc, x, y, text.data(), ByteCount(text));
}

void TCanvas::TextRect(const RECT& rect, int x, int y, std::string_view text) {
  HDC dc = Prepared();
  if (dc == nullptr) return;
  UINT options = ETO_CLIPPED;
  if (brush_.Style() != bsClear) options |= ETO_OPAQUE;
  ExtTextOut(dc, x, y, options, &rect, text.data(), ByteCount(text), nullptr);
}

int TCanvas::TextRect(RECT& rect, std::string_view text, UINT dt_format) {
  HDC dc = Prepared();
  if (dc == nullptr) return 0;
  // DrawText never fills; a transparent mode keeps the cell as it is under a clear brush.
  return DrawText(dc, text.data(), ByteCount(text), &rect, dt_format);
}

void TCanvas::FillRect(const RECT& rect) {
  // A clear brush makes both FillRect and FrameRect do nothing, even though FrameRect paints only
  // a one-pixel edge.
  if (brush_.Style() == bsClear) return;
  if (HDC dc = Prepared()) ::FillRect(dc, &rect, brush_.Handle());
}

void TCanvas::FrameRect(const RECT& rect) {
  if (brush_.Style() == bsClear) return;
  if (HDC dc = Prepared()) ::FrameRect(dc, &rect, brush_.Handle());
}

void TCanvas::Rectangle(const RECT& rect) {
  if (HDC dc = Prepared()) ::Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
}

void TCanvas::MoveTo(int x, int y) {
  if (HDC dc = Prepared()) MoveToEx(dc, x, y, nullptr);
}

void TCanvas::LineTo(int x, int y) {
  if (HDC dc = Prepared()) ::LineTo(dc, x, y);
}

POINT TCanvas::PenPos() {
  POINT p{};
  // Handle rather than Prepared: reading the current position needs no objects selected.
  if (HDC dc = Handle()) GetCurrentPositionEx(dc, &p);
  return p;
}

void TCanvas::Draw(int x, int y, TGraphic& graphic) {
  if (graphic.Empty()) return;
  graphic.Draw(*this, RECT{x, y, x + graphic.Width(), y + graphic.Height()});
}

void TCanvas::StretchDraw(const RECT& rect, TGraphic& graphic) {
  if (graphic.Empty() || rect.IsEmpty()) return;
  graphic.Draw(*this, rect);
}

void TCanvas::CopyRect(const RECT& dest_rect, TCanvas& source, const RECT& source_rect) {
  HDC dc = Prepared();
  HDC src = source.Handle();
  if (dc == nullptr || src == nullptr) return;
  StretchBlt(dc, dest_rect.left, dest_rect.top, dest_rect.Width(), dest_rect.Height(), src, source_rect.left,
             source_rect.top, source_rect.Width(), source_rect.Height(), copy_mode_);
}
