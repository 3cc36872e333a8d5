#pragma once
// TCanvas: drawing on a device context with a font, a brush and a pen.
//
// The canvas does not own its DC unless a derived class creates one in CreateHandle (a bitmap's
// memory DC, a control's window DC). Before each operation the canvas selects its font, brush
// and pen into the DC and sets the text colour from the font; when the DC is detached
// (SetHandle(nullptr) or destruction) the objects that were selected before are put back, so a
// DC handed in by a caller leaves exactly as it came.
//
// Text: with Brush.Style bsClear text is drawn transparently; otherwise its cell is filled with
// the brush colour (the classic behaviour the controls rely on).
#include <string_view>

#include "platform/framework/font.h"
#include "platform/framework/graphics.h"

class TGraphic;

class TCanvas {
 public:
  TCanvas();
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;
  virtual ~TCanvas();

  // The DC, created through CreateHandle when none is attached; may still be NULL.
  HDC Handle();
  // Attaches a DC the canvas does not own (NULL detaches).
  void SetHandle(HDC dc);
  bool HandleAllocated() const { return dc_ != nullptr; }

  TFont& Font() { return font_; }
  TBrush& Brush() { return brush_; }
  TPen& Pen() { return pen_; }

  // Raster operation of CopyRect, SRCCOPY by default.
  DWORD CopyMode() const { return copy_mode_; }
  void SetCopyMode(DWORD rop) { copy_mode_ = rop; }

  // Text is UTF-8; widths and heights are in pixels of the current font.
  SIZE TextExtent(std::string_view text);
  int TextWidth(std::string_view text) { return TextExtent(text).cx; }
  int TextHeight(std::string_view text) { return TextExtent(text).cy; }
  void TextOut(int x, int y, std::string_view text);
  // Text at (x, y) clipped to rect; with a solid brush the rectangle is filled first.
  void TextRect(const RECT& rect, int x, int y, std::string_view text);
  // DrawText into rect with DT_* flags; with DT_CALCRECT the rectangle is updated. Returns
  // DrawText's result.
  int TextRect(RECT& rect, std::string_view text, UINT dt_format);

  void FillRect(const RECT& rect);           // with the brush; nothing with bsClear
  void FrameRect(const RECT& rect);          // one-pixel frame in the brush colour
  void Rectangle(const RECT& rect);          // pen outline, brush inside
  void Rectangle(int left, int top, int right, int bottom) { Rectangle(RECT{left, top, right, bottom}); }
  void MoveTo(int x, int y);
  void LineTo(int x, int y);
  POINT PenPos();

  // A graphic at its own size with its top-left at (x, y); an empty graphic draws nothing.
  void Draw(int x, int y, TGraphic& graphic);
  // A graphic scaled into rect.
  void StretchDraw(const RECT& rect, TGraphic& graphic);
  // Copies source_rect of another canvas into dest_rect of this one (scaled when the sizes
  // differ) with CopyMode.
  void CopyRect(const RECT& dest_rect, TCanvas& source, const RECT& source_rect);

  // No-ops: the program draws from one thread.
  void Lock() {}
  void Unlock() {}

 protected:
  // Called by Handle() while no DC is attached; a derived canvas attaches its own DC here.
  virtual void CreateHandle() {}
  // Selects the font, brush and pen and sets the text colour; returns the DC or NULL.
  HDC Prepared();

 private:
  void Deselect();

  HDC dc_ = nullptr;
  HGDIOBJ old_font_ = nullptr;
  HGDIOBJ old_brush_ = nullptr;
  HGDIOBJ old_pen_ = nullptr;
  TFont font_;
  TBrush brush_;
  TPen pen_;
  DWORD copy_mode_ = SRCCOPY;
};

// The canvas on a DC for as long as a handler runs; detached however the handler leaves.
class TCanvasOn {
 public:
  TCanvasOn(TCanvas& canvas, HDC dc) : canvas_(canvas) { canvas_.SetHandle(dc); }
  ~TCanvasOn() { canvas_.SetHandle(nullptr); }
  TCanvasOn(const TCanvasOn&) = delete;
  TCanvasOn& operator=(const TCanvasOn&) = delete;

 private:
  TCanvas& canvas_;
};
