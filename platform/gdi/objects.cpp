// Object handles: stock objects, creation, deletion, selection and description; regions.
#include <algorithm>
#include <utility>
#include <array>
#include <cstring>

#include "platform/gdi/objects.h"
#include "platform/gdi/stock.h"
#include "platform/gdi/sys_colour_override.h"

namespace gdi {
namespace {

ObjectTable& Table() { return ObjectTable::Instance(); }

// Builds a T and marks it stock before adding it, so the table leaves it out of the live count and
// refuses to remove it.
template <class T, class... Args>
void* AddStock(Args&&... args) {
  auto o = std::make_unique<T>(std::forward<Args>(args)...);
  o->stock = true;
  return Table().Add(std::move(o));
}

// Face names longer than LF_FACESIZE - 1 characters are cut off; only the height and face are set
// here.
LOGFONT MakeLogFont(LONG height, const char* face) {
  LOGFONT f;
  f.lfHeight = height;
  std::strncpy(f.lfFaceName, face, LF_FACESIZE - 1);
  return f;
}

// Holds the stock handles, indexed by the stock-object constants. Indices never assigned stay
// nullptr, so GetStockObject returns nullptr for them.
struct StockObjects {
  std::array<void*, 20> by_index{};
  HBITMAP default_bitmap = nullptr;

  StockObjects() {
    auto brush = [](COLORREF c) { return AddStock<BrushObject>(LOGBRUSH{BS_SOLID, c, 0}); };
    auto pen = [](UINT style, COLORREF c) { return AddStock<PenObject>(LOGPEN{style, POINT{1, 0}, c}); };
    by_index[WHITE_BRUSH] = brush(RGB(255, 255, 255));
    by_index[LTGRAY_BRUSH] = brush(RGB(192, 192, 192));
    by_index[GRAY_BRUSH] = brush(RGB(128, 128, 128));
    by_index[DKGRAY_BRUSH] = brush(RGB(64, 64, 64));
    by_index[BLACK_BRUSH] = brush(RGB(0, 0, 0));
    by_index[NULL_BRUSH] = AddStock<BrushObject>(LOGBRUSH{BS_NULL, 0, 0});
    by_index[WHITE_PEN] = pen(PS_SOLID, RGB(255, 255, 255));
    by_index[BLACK_PEN] = pen(PS_SOLID, RGB(0, 0, 0));
    by_index[NULL_PEN] = pen(PS_NULL, 0);
    // Only two font objects serve seven indices. For example, GetStockObject(OEM_FIXED_FONT) and
    // GetStockObject(ANSI_FIXED_FONT) return the same handle.
    void* gui = AddStock<FontObject>(MakeLogFont(-11, "Tahoma"));
    void* fixed = AddStock<FontObject>(MakeLogFont(-13, "Courier New"));
    by_index[OEM_FIXED_FONT] = fixed;
    by_index[ANSI_FIXED_FONT] = fixed;
    by_index[SYSTEM_FIXED_FONT] = fixed;
    by_index[ANSI_VAR_FONT] = gui;
    by_index[SYSTEM_FONT] = gui;
    by_index[DEVICE_DEFAULT_FONT] = gui;
    by_index[DEFAULT_GUI_FONT] = gui;
    {
      // DC_BRUSH and DC_PEN are flagged so that BrushColor and PenColor take their colour from the
      // DC's state. The colour stored in their LOGBRUSH and LOGPEN is then ignored.
      auto b = std::make_unique<BrushObject>(LOGBRUSH{BS_SOLID, RGB(255, 255, 255), 0});
      b->stock = true;
      b->dc_brush = true;
      by_index[DC_BRUSH] = Table().Add(std::move(b));
      auto p = std::make_unique<PenObject>(LOGPEN{PS_SOLID, POINT{1, 0}, 0});
      p->stock = true;
      p->dc_pen = true;
      by_index[DC_PEN] = Table().Add(std::move(p));
    }
    // The default bitmap wraps an empty surface. Because it is stock, SurfaceOf refuses it and
    // DeleteObject never frees it.
    default_bitmap = static_cast<HBITMAP>(AddStock<BitmapObject>(base::Surface32()));
  }
};

// Built on first use. The constructor calls AddStock, which reaches ObjectTable::Instance, so the
// table always exists before any stock handle does.
StockObjects& Stock() {
  static StockObjects stock;
  return stock;
}

}  // namespace

HBITMAP DefaultBitmap() { return Stock().default_bitmap; }

// Handle values 1 to 31 mean a system colour index plus one; handle 6 reads GetSysColor(5). They
// cannot clash with table handles, because Decode refuses any value whose low 32 bits are below
// kSlotBase.
bool BrushColor(const DcObject& dc, HBRUSH brush, COLORREF& color) {
  const auto value = reinterpret_cast<std::uintptr_t>(brush);
  if (value >= 1 && value <= 31) {  // system colour index + 1
    color = GetSysColor(int(value) - 1);
    return true;
  }
  const BrushObject* b = Table().Find<BrushObject>(brush);
  if (b == nullptr) return false;
  // A null-style brush reports false, so callers skip the fill.
  if (b->log.lbStyle == BS_NULL) return false;
  color = b->dc_brush ? dc.state.dc_brush_color : b->log.lbColor;
  return true;
}

// Uses the DC's selected pen and falls back to the stock black pen when that handle is stale or
// unset. The width is clamped to 1 to 256, so a stored width of 0 draws 1 pixel wide.
bool PenColor(const DcObject& dc, COLORREF& color, int& width) {
  const PenObject* p = Table().Find<PenObject>(dc.state.pen);
  if (p == nullptr) p = Table().Find<PenObject>(GetStockObject(BLACK_PEN));
  if (p == nullptr || p->log.lopnStyle == PS_NULL) return false;
  color = p->dc_pen ? dc.state.dc_pen_color : p->log.lopnColor;
  width = std::clamp<int>(p->log.lopnWidth.x, 1, 256);
  return true;
}

// The pixel product is computed in size_t, so two large int sides cannot overflow before being
// compared with kMaxPixels. Zero sides pass this check and are left to Resize.
HBITMAP CreateBitmap32(int width, int height) {
  if (width < 0 || height < 0 || width > base::Surface32::kMaxSide || height > base::Surface32::kMaxSide ||
      std::size_t(width) * std::size_t(height) > base::Surface32::kMaxPixels) {
    return nullptr;
  }
  base::Surface32 s;
  if (!s.Resize(width, height)) return nullptr;
  return CreateBitmapFromSurface(std::move(s));
}

HBITMAP CreateBitmapFromSurface(base::Surface32 pixels) {
  return static_cast<HBITMAP>(Table().Add(std::make_unique<BitmapObject>(std::move(pixels))));
}

// Returns nullptr for the stock default bitmap, so nothing draws into the shared empty surface.
base::Surface32* SurfaceOf(HBITMAP bitmap) {
  BitmapObject* b = Table().Find<BitmapObject>(bitmap);
  if (b == nullptr || b->stock) return nullptr;
  return &b->pixels;
}

HRGN CreateRegionHandle(Region region) {
  return static_cast<HRGN>(Table().Add(std::make_unique<RegionObject>(std::move(region))));
}

// The pointer stays valid only until the region handle is deleted.
const Region* RegionOf(HRGN rgn) {
  const RegionObject* r = Table().Find<RegionObject>(rgn);
  return r != nullptr ? &r->region : nullptr;
}

// Stock objects are not counted, so this is the number of created objects not yet freed.
std::size_t LiveObjectCount() { return Table().LiveCount(); }

}  // namespace gdi

using gdi::ObjectTable;

// Out-of-range indices and unassigned slots both give nullptr.
HGDIOBJ GetStockObject(int index) {
  if (index < 0 || index >= int(gdi::Stock().by_index.size())) return nullptr;
  return gdi::Stock().by_index[std::size_t(index)];
}

// The checks run in order. A stale handle gives FALSE, and a stock object gives TRUE without being
// freed. DCs are refused. A bitmap is kept only if its recorded DC still exists and still holds
// this very bitmap, so a stale selected_into does not block deletion.
BOOL DeleteObject(HGDIOBJ object) {
  ObjectTable& table = ObjectTable::Instance();
  gdi::GdiObject* o = table.Find(object);
  if (o == nullptr) return FALSE;
  if (o->stock) return TRUE;  // harmless, as callers expect
  if (o->kind == gdi::ObjectKind::kDc) return FALSE;
  if (o->kind == gdi::ObjectKind::kBitmap) {
    // A bitmap still selected into a DC stays: the DC draws into it.
    const auto* b = static_cast<gdi::BitmapObject*>(o);
    const gdi::DcObject* dc = gdi::FindDc(b->selected_into);
    if (dc != nullptr && dc->bitmap == object) return FALSE;
  }
  return table.Remove(object) ? TRUE : FALSE;
}

// Returns the previously selected handle of the same kind, or nullptr when either handle is bad.
// Regions go through SelectClipRgn, and its int result is returned cast to a handle.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  gdi::DcObject* d = gdi::FindDc(dc);
  gdi::GdiObject* o = ObjectTable::Instance().Find(object);
  if (d == nullptr || o == nullptr) return nullptr;
  switch (o->kind) {
    case gdi::ObjectKind::kRegion:
      return reinterpret_cast<HGDIOBJ>(std::intptr_t(SelectClipRgn(dc, static_cast<HRGN>(object))));
    case gdi::ObjectKind::kBrush:
      return std::exchange(d->state.brush, static_cast<HBRUSH>(object));
    case gdi::ObjectKind::kPen:
      return std::exchange(d->state.pen, static_cast<HPEN>(object));
    case gdi::ObjectKind::kFont:
      return std::exchange(d->state.font, static_cast<HFONT>(object));
    // Only memory DCs accept bitmaps. A non-stock bitmap still held by another live DC is refused.
    // The old bitmap is detached only if it still names this DC.
    case gdi::ObjectKind::kBitmap: {
      if (!d->memory) return nullptr;
      auto* b = static_cast<gdi::BitmapObject*>(o);
      if (!b->stock && b->selected_into != nullptr && b->selected_into != dc) {
        const gdi::DcObject* other = gdi::FindDc(b->selected_into);
        if (other != nullptr && other->bitmap == object) return nullptr;  // lives in another DC
      }
      // When nothing was selected, the default bitmap is returned so the caller can select it
      // back.
      HBITMAP old = d->bitmap != nullptr ? d->bitmap : gdi::DefaultBitmap();
      if (auto* prev = ObjectTable::Instance().Find<gdi::BitmapObject>(d->bitmap)) {
        if (prev->selected_into == dc) prev->selected_into = nullptr;
      }
      d->bitmap = static_cast<HBITMAP>(object);
      if (!b->stock) b->selected_into = dc;
      // The cached effective clip is intersected with the surface, so a new bitmap of another size
      // makes it stale.
      d->InvalidateClip();
      return old;
    }
    default:
      return nullptr;
  }
}

// Returns 0 for an unknown or stale handle; memory DCs report OBJ_MEMDC.
DWORD GetObjectType(HGDIOBJ object) {
  const gdi::GdiObject* o = ObjectTable::Instance().Find(object);
  if (o == nullptr) return 0;
  switch (o->kind) {
    case gdi::ObjectKind::kDc: return static_cast<const gdi::DcObject*>(o)->memory ? OBJ_MEMDC : OBJ_DC;
    case gdi::ObjectKind::kRegion: return OBJ_REGION;
    case gdi::ObjectKind::kBrush: return OBJ_BRUSH;
    case gdi::ObjectKind::kPen: return OBJ_PEN;
    case gdi::ObjectKind::kBitmap: return OBJ_BITMAP;
    case gdi::ObjectKind::kFont: return OBJ_FONT;
    default: return 0;
  }
}

HGDIOBJ GetCurrentObject(HDC dc, UINT type) {
  const gdi::DcObject* d = gdi::FindDc(dc);
  if (d == nullptr) return nullptr;
  switch (type) {
    case OBJ_BRUSH: return d->state.brush;
    case OBJ_PEN: return d->state.pen;
    case OBJ_FONT: return d->state.font;
    // Only memory DCs report a bitmap, and the default bitmap stands in when none is selected.
    case OBJ_BITMAP: return d->memory ? (d->bitmap != nullptr ? d->bitmap : gdi::DefaultBitmap()) : nullptr;
    default: return nullptr;
  }
}

namespace {

// With no buffer, returns the size needed. A buffer that is too small gets nothing and 0 is
// returned. Otherwise exactly sizeof(T) bytes are copied, even if the buffer is larger.
template <class T>
int CopyOut(const T& value, int size, void* buffer) {
  if (buffer == nullptr) return int(sizeof(T));
  if (size < int(sizeof(T))) return 0;
  std::memcpy(buffer, &value, sizeof(T));
  return int(sizeof(T));
}

}  // namespace

// Regions and DCs give 0. For bitmaps, bmBits is nullptr for an empty surface, and bmWidthBytes is
// the surface stride.
int GetObject(HGDIOBJ object, int size, void* buffer) {
  gdi::GdiObject* o = ObjectTable::Instance().Find(object);
  if (o == nullptr) return 0;
  switch (o->kind) {
    case gdi::ObjectKind::kFont: return CopyOut(static_cast<gdi::FontObject*>(o)->log, size, buffer);
    case gdi::ObjectKind::kBrush: return CopyOut(static_cast<gdi::BrushObject*>(o)->log, size, buffer);
    case gdi::ObjectKind::kPen: return CopyOut(static_cast<gdi::PenObject*>(o)->log, size, buffer);
    case gdi::ObjectKind::kBitmap: {
      auto* b = static_cast<gdi::BitmapObject*>(o);
      BITMAP bm;
      bm.bmWidth = b->pixels.width();
      bm.bmHeight = b->pixels.height();
      bm.bmWidthBytes = LONG(b->pixels.stride());
      bm.bmBits = b->pixels.empty() ? nullptr : static_cast<void*>(b->pixels.data());
      return CopyOut(bm, size, buffer);
    }
    default: return 0;
  }
}

// The top byte of the colour is dropped, so 0x02123456 is stored as 0x123456.
HBRUSH CreateSolidBrush(COLORREF color) {
  return static_cast<HBRUSH>(
      ObjectTable::Instance().Add(std::make_unique<gdi::BrushObject>(LOGBRUSH{BS_SOLID, color & 0xFFFFFF, 0})));
}

// Only solid and null styles are accepted; any other style, or a null pointer, gives nullptr.
HBRUSH CreateBrushIndirect(const LOGBRUSH* brush) {
  if (brush == nullptr || (brush->lbStyle != BS_SOLID && brush->lbStyle != BS_NULL)) return nullptr;
  return static_cast<HBRUSH>(ObjectTable::Instance().Add(std::make_unique<gdi::BrushObject>(*brush)));
}

// The width is clamped, so 0 becomes 1 and 1000 becomes 256. The masked colour goes through
// PenColour and is masked again.
HPEN CreatePen(int style, int width, COLORREF color) {
  if (style < PS_SOLID || style > PS_NULL) return nullptr;
  LOGPEN p{UINT(style), POINT{std::clamp(width, 1, 256), 0}, gdi::PenColour(color & 0xFFFFFF) & 0xFFFFFF};
  return static_cast<HPEN>(ObjectTable::Instance().Add(std::make_unique<gdi::PenObject>(p)));
}

// Returns the previous colour, or CLR_INVALID for a bad DC. The new colour is stored without its
// top byte.
COLORREF SetDCBrushColor(HDC dc, COLORREF color) {
  gdi::DcObject* d = gdi::FindDc(dc);
  if (d == nullptr) return CLR_INVALID;
  return std::exchange(d->state.dc_brush_color, color & 0xFFFFFF);
}

COLORREF SetDCPenColor(HDC dc, COLORREF color) {
  gdi::DcObject* d = gdi::FindDc(dc);
  if (d == nullptr) return CLR_INVALID;
  return std::exchange(d->state.dc_pen_color, color & 0xFFFFFF);
}

// The DC only has to exist; the bitmap is always a 32-bit surface, whatever the DC draws into.
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
  if (gdi::FindDc(dc) == nullptr) return nullptr;
  return gdi::CreateBitmap32(width, height);
}

// The last face byte is forced to a terminator, so a caller's unterminated face name is never read
// past the array.
HFONT CreateFontIndirect(const LOGFONT* font) {
  if (font == nullptr) return nullptr;
  LOGFONT f = *font;
  f.lfFaceName[LF_FACESIZE - 1] = '\0';
  return static_cast<HFONT>(ObjectTable::Instance().Add(std::make_unique<gdi::FontObject>(f)));
}

// The flags become 0 or 1. The other DWORD fields are truncated to a byte, and the face is cut to
// LF_FACESIZE - 1 characters.
HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                 DWORD underline, DWORD strike_out, DWORD charset, DWORD out_precision,
                 DWORD clip_precision, DWORD quality, DWORD pitch_and_family, const char* face) {
  LOGFONT f;
  f.lfHeight = height;
  f.lfWidth = width;
  f.lfEscapement = escapement;
  f.lfOrientation = orientation;
  f.lfWeight = weight;
  f.lfItalic = BYTE(italic != 0);
  f.lfUnderline = BYTE(underline != 0);
  f.lfStrikeOut = BYTE(strike_out != 0);
  f.lfCharSet = BYTE(charset);
  f.lfOutPrecision = BYTE(out_precision);
  f.lfClipPrecision = BYTE(clip_precision);
  f.lfQuality = BYTE(quality);
  f.lfPitchAndFamily = BYTE(pitch_and_family);
  if (face != nullptr) std::strncpy(f.lfFaceName, face, LF_FACESIZE - 1);
  return CreateFontIndirect(&f);
}
