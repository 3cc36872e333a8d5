/*
 * Implements TBitmap on one drawing-layer HBITMAP whose Surface32 holds the pixels: ScanLine,
 * SetSize and Assign all go through Surface(), and SetSurface swaps the pixels in place.
 * BitmapCanvas lazily selects that bitmap into a memory DC, and SetSurface releases this DC before
 * each swap; Canvas() selects the bitmap again on its next use. Draw either blits from that DC or,
 * for a transparent 32-bit bitmap, blends the pixels over a copy of the destination area. TGraphic
 * supplies file loading and the transparency flag, and each change of either goes out through
 * Changed().
 */
#include "platform/framework/bitmap.h"

#include <algorithm>
#include <cstring>

#include "platform/base/error.h"
#include "platform/codecs/bmp_decoder.h"
#include "platform/framework/exceptions.h"
#include "platform/framework/streams.h"
#include "platform/gdi/picture_blend.h"
#include "platform/user/scoped.h"

void TGraphic::LoadFromFile(const std::string& path) {
  TFileStream file(path, fmOpenRead);
  LoadFromStream(file);
}

void TGraphic::SetTransparent(bool transparent) {
  if (transparent == transparent_) return;
  transparent_ = transparent;
  Changed();
}

// The bitmap's memory DC: created on first use, deleted (after the canvas has put back what it
// selected) whenever the bitmap handle changes and with the bitmap.
class TBitmap::BitmapCanvas : public TCanvas {
 public:
  explicit BitmapCanvas(TBitmap& owner) : owner_(owner) {}
  ~BitmapCanvas() override { ReleaseDC(); }

  void ReleaseDC() {
    // Safe to call repeatedly: without a DC there is nothing to undo.
    if (dc_ == nullptr) return;
    // The canvas forgets the DC before it is deleted, and the bitmap first selected into it is put
    // back, so the bitmap is no longer selected in any DC.
    SetHandle(nullptr);
    SelectObject(dc_, old_bitmap_);
    DeleteDC(dc_);
    dc_ = nullptr;
    old_bitmap_ = nullptr;
  }

 protected:
  void CreateHandle() override {
    // With no bitmap handle no DC is made and the canvas keeps no handle.
    if (owner_.handle_ == nullptr) return;
    dc_ = CreateCompatibleDC(nullptr);
    if (dc_ == nullptr) return;
    old_bitmap_ = SelectObject(dc_, owner_.handle_);
    SetHandle(dc_);
  }

 private:
  TBitmap& owner_;
  HDC dc_ = nullptr;
  HGDIOBJ old_bitmap_ = nullptr;
};

TBitmap::TBitmap() : handle_(gdi::CreateBitmap32(0, 0)) {}

TBitmap::TBitmap(int width, int height) : TBitmap() { SetSize(width, height); }

TBitmap::~TBitmap() {
  // The canvas goes first, so its DC gives the bitmap back before DeleteObject frees it.
  canvas_.reset();
  if (handle_ != nullptr) DeleteObject(handle_);
}

void TBitmap::ReleaseCanvasDC() {
  if (canvas_) canvas_->ReleaseDC();
}

base::Surface32& TBitmap::Surface() {
  base::Surface32* s = gdi::SurfaceOf(handle_);
  // Every member that reads pixels comes through here, so a handle without a surface throws
  // EInvalidOperation instead of being dereferenced.
  if (s == nullptr) throw EInvalidOperation("Bitmap has no pixels");
  return *s;
}

const base::Surface32& TBitmap::Surface() const { return const_cast<TBitmap*>(this)->Surface(); }

int TBitmap::Width() const { return Surface().width(); }
int TBitmap::Height() const { return Surface().height(); }

void TBitmap::SetSize(int width, int height) {
  base::Surface32& current = Surface();
  if (width == current.width() && height == current.height()) return;
  base::Surface32 resized;
  // A failed Resize leaves an empty surface. The copy below then runs zero rows and zero columns.
  if (!resized.Resize(width, height)) resized.Clear();
  const int rows = std::min(resized.height(), current.height());
  const int columns = std::min(resized.width(), current.width());
  // Only the overlap is copied. For example, going from 10x4 to 6x8 copies 6 columns of the first
  // 4 rows, and rows 4 to 7 keep what the new surface was given.
  for (int y = 0; y < rows; ++y)
    std::memcpy(resized.row(y), current.row(y), std::size_t(columns) * sizeof(base::Bgra));
  SetSurface(std::move(resized));
}

void TBitmap::SetSurface(base::Surface32 pixels) {
  // The canvas's DC is released before the swap and is made again on the next use of Canvas().
  ReleaseCanvasDC();
  // The surface is swapped inside the same bitmap object so the handle stays valid for
  // anyone holding it.
  Surface() = std::move(pixels);
  Changed();
}

base::Bgra* TBitmap::ScanLine(int y) {
  base::Surface32& s = Surface();
  if (y < 0 || y >= s.height()) throw EInvalidOperation("Scan line index out of range");
  return s.row(y);
}

const base::Bgra* TBitmap::ScanLine(int y) const { return const_cast<TBitmap*>(this)->ScanLine(y); }

TCanvas& TBitmap::Canvas() {
  if (!canvas_) canvas_ = std::make_unique<BitmapCanvas>(*this);
  return *canvas_;
}

void TBitmap::Draw(TCanvas& canvas, const RECT& rect) {
  HDC dest = canvas.Handle();
  const base::Surface32& pixels = Surface();
  // A canvas without a DC, an empty bitmap or an empty target rectangle draws nothing.
  if (dest == nullptr || pixels.empty() || rect.IsEmpty()) return;
  if (Transparent() && pixel_format_ == pf32bit) {
    // Composite over what the canvas shows: take the area out, blend, put it back. The drawing
    // layer's blits honour the destination's origin and clip on both trips.
    const int w = rect.Width();
    const int h = rect.Height();
    const user::ScopedBitmap area(gdi::CreateBitmap32(w, h));
    // If the scratch bitmap cannot be made or selected, nothing is drawn.
    if (!area) return;
    const user::ScopedMemoryDC area_dc(nullptr);
    const user::ScopedSelectObject select(area_dc.get(), area.get());
    if (!select) return;
    BitBlt(area_dc.get(), 0, 0, w, h, dest, rect.left, rect.top, SRCCOPY);
    gdi::BlendPicture(*gdi::SurfaceOf(area.get()), RECT{0, 0, w, h}, pixels);
    BitBlt(dest, rect.left, rect.top, w, h, area_dc.get(), 0, 0, SRCCOPY);
    return;
  }
  HDC source = Canvas().Handle();
  if (source == nullptr) return;
  // Opaque path: the whole picture is stretched into rect through the bitmap's own memory DC.
  StretchBlt(dest, rect.left, rect.top, rect.Width(), rect.Height(), source, 0, 0, pixels.width(), pixels.height(),
             SRCCOPY);
}

void TBitmap::LoadFromStream(TStream& stream) {
  const std::vector<std::uint8_t> bytes = stream.ReadAll();
  try {
    // DecodeBmp finishes before SetSurface runs, so a decoding error throws before the pixels or
    // the format change.
    SetSurface(codecs::DecodeBmp(bytes));
  } catch (const base::Error& e) {
    throw EInvalidGraphic(e.what());
  }
  pixel_format_ = pf32bit;
}

void TBitmap::Assign(const TBitmap& other) {
  if (&other == this) return;
  pixel_format_ = other.pixel_format_;
  // The transparency is copied before the pixels, so the flag is already right when SetSurface
  // raises OnChange.
  if (other.Transparent() != Transparent()) SetTransparent(other.Transparent());
  // Passing the const surface to the by-value parameter makes a copy; other keeps its pixels.
  SetSurface(other.Surface());
}
