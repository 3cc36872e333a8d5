#pragma once
// TGraphic, the base of every picture class, and TBitmap, a 32-bit bitmap with row access and
// a canvas.
//
// TBitmap's pixels are one base::Surface32 held by an HBITMAP of the drawing layer (B, G, R, A
// rows, top-down, straight alpha), so ScanLine rows and the canvas's DC see the same memory.
// Whatever PixelFormat says, storage is 32 bits; a format other than pf32bit only means the
// alpha is not meaningful, and the bitmap is drawn opaque.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "platform/base/surface.h"
#include "platform/framework/canvas.h"

class TStream;

class TGraphic {
 public:
  TGraphic() = default;
  TGraphic(const TGraphic&) = delete;
  TGraphic& operator=(const TGraphic&) = delete;
  virtual ~TGraphic() = default;

  virtual int Width() const = 0;
  virtual int Height() const = 0;
  bool Empty() const { return Width() <= 0 || Height() <= 0; }

  // Draws the picture scaled into rect of the canvas (nearest source pixel); a transparent
  // picture is composited with its alpha over what the canvas holds.
  virtual void Draw(TCanvas& canvas, const RECT& rect) = 0;

  // Replace the picture by the decoded stream or file; a failure throws and leaves the picture
  // as it was.
  virtual void LoadFromStream(TStream& stream) = 0;
  void LoadFromFile(const std::string& path);

  // A hint for decoders that can produce a smaller picture cheaply (JPEG): the picture needs
  // only to be at least this wide and high. {0, 0} (the default) asks for the full size.
  virtual void SetCoverSize(SIZE) {}

  bool Transparent() const { return transparent_; }
  virtual void SetTransparent(bool transparent);

  std::function<void()> OnChange;

 protected:
  // Raises OnChange; a derived picture that keeps something made from the pixels drops it first.
  virtual void Changed() {
    if (OnChange) OnChange();
  }

 private:
  bool transparent_ = false;
};

enum class TPixelFormat { pfDevice, pf8bit, pf24bit, pf32bit };
inline constexpr TPixelFormat pfDevice = TPixelFormat::pfDevice;
inline constexpr TPixelFormat pf8bit = TPixelFormat::pf8bit;
inline constexpr TPixelFormat pf24bit = TPixelFormat::pf24bit;
inline constexpr TPixelFormat pf32bit = TPixelFormat::pf32bit;

class TBitmap : public TGraphic {
 public:
  TBitmap();
  TBitmap(int width, int height);
  ~TBitmap() override;

  int Width() const override;
  int Height() const override;
  // Resizing keeps the pixels of the overlapping top-left part; new pixels are transparent
  // black. A negative or absurd size leaves the bitmap empty.
  void SetSize(int width, int height);
  void SetWidth(int width) { SetSize(width, Height()); }
  void SetHeight(int height) { SetSize(Width(), height); }

  TPixelFormat PixelFormat() const { return pixel_format_; }
  void SetPixelFormat(TPixelFormat format) { pixel_format_ = format; }

  // Row y of the pixels; EInvalidOperation("Scan line index out of range") outside 0..Height-1.
  base::Bgra* ScanLine(int y);
  const base::Bgra* ScanLine(int y) const;
  base::Surface32& Surface();
  const base::Surface32& Surface() const;
  // Replaces the pixels (and size) with a copy of / the moved picture.
  void SetSurface(base::Surface32 pixels);

  // A memory DC on the pixels, created on first use.
  TCanvas& Canvas();
  HBITMAP Handle() const { return handle_; }

  void Draw(TCanvas& canvas, const RECT& rect) override;
  // A BMP file: 8-bit palette, 24 or 32 bits (EInvalidGraphic with the decoder's message).
  void LoadFromStream(TStream& stream) override;

  // Copies size, pixels, pixel format and transparency.
  void Assign(const TBitmap& other);

 private:
  class BitmapCanvas;
  void ReleaseCanvasDC();

  HBITMAP handle_ = nullptr;
  TPixelFormat pixel_format_ = pf32bit;
  std::unique_ptr<BitmapCanvas> canvas_;
};
