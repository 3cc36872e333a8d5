/*
 * Implements the skinned picture control: setters mark the image changed and re-size an auto-sized
 * control, Paint rebuilds a 32-bit cache when needed and copies it to the window, and OnMessage
 * answers the engine's commands. PrepareCache builds the cache in a fixed order: clear,
 * background, skin section, then DrawImage composites the picture on top. image_changed_,
 * SkinData.BGChanged and painted_bounds_ decide whether a paint rebuilds; FUpdating hands painting
 * to the platform until AC_ENDPARENTUPDATE clears it.
 */
#include "skin/controls/images/s_image.h"

#include <algorithm>

#include "platform/framework/canvas.h"
#include "platform/framework/picture.h"
#include "platform/gdi/gdi.h"
#include "skin/controls/common/common_messages.h"
#include "skin/controls/images/alpha_image_list.h"
#include "skin/controls/images/alpha_over.h"
#include "skin/controls/images/image_geometry.h"
#include "skin/data/background_parent.h"
#include "skin/data/engine_delivery.h"
#include "skin/paint/copy_bmp32.h"
#include "skin/paint/item_paint.h"
#include "skin/paint/stretch.h"

namespace skincontrols {
namespace {

constexpr const char* kDefaultSection = "CHECKBOX";
// The tone of a greyed picture: white lifts nothing, so the grey stays grey.
constexpr paint::TColor kGreyTone = 0xFFFFFF;

// A copy of a bitmap picture as 32-bit pixels with meaningful alpha.
base::Surface32 BitmapPixels(const TBitmap& bitmap, bool transparent) {
  base::Surface32 pixels = bitmap.Surface();
  // A 32-bit bitmap marked Transparent keeps its own alpha; every other bitmap gets alpha 255, or
  // 0 for pixels of the key colour when `transparent` is set.
  if (bitmap.PixelFormat() == pf32bit && bitmap.Transparent()) return pixels;
  if (pixels.empty()) return pixels;
  // The key is the first pixel of the last row; an empty picture has already been returned above.
  const base::Bgra key = pixels.row(pixels.height() - 1)[0];
  for (base::Bgra& p : pixels.pixels()) {
    const bool keyed = transparent && p.b == key.b && p.g == key.g && p.r == key.r;
    p.a = keyed ? 0 : 255;
  }
  return pixels;
}

}  // namespace

TsImage::TsImage(TComponent* owner) : TImage(owner), SkinData(this, true) {
  SkinData.COC = skindata::COC_TsImage;
  SkinData.HookOwner([this](TMessage& m, const TNextWindowProc& next) { OnMessage(m, next); });
  // The platform's own change handler is kept and called first, then the size and cache follow the
  // new picture.
  auto platform_change = std::move(Picture().OnChange);
  Picture().OnChange = [this, platform_change] {
    if (platform_change) platform_change();
    AdjustToSource();
    Changed();
  };
}

TsImage::~TsImage() {
  RelinkImageList(*this, images_, nullptr, {});  // the list forgets this control
  Destroying();
}

void TsImage::Loaded() {
  TImage::Loaded();
  SkinData.Loaded(false);
  AdjustToSource();
}

void TsImage::Notification(TComponent* component, TOperation operation) {
  TImage::Notification(component, operation);
  if (operation == opRemove && component == images_) {
    images_ = nullptr;
    Changed();
  }
}

void TsImage::SetImages(TCustomImageList* list) {
  // When RelinkImageList returns false nothing more happens; the callback handed to it does the
  // same two steps as the lines after it.
  if (!RelinkImageList(*this, images_, list, [this] {
        AdjustToSource();
        Changed();
      }))
    return;
  AdjustToSource();
  Changed();
}

void TsImage::SetImageIndex(int index) {
  if (index == image_index_) return;
  image_index_ = index;
  AdjustToSource();
  Changed();
}

void TsImage::AdjustToSource() {
  // adjusting_ stops re-entry through SetBounds; nothing runs while loading, since Loaded calls
  // this once the properties are in.
  if (!AutoSize() || adjusting_ || ComponentState().Contains(csLoading)) return;
  SIZE source = SourceSize();
  if (source.cx <= 0 || source.cy <= 0) return;
  if (use_full_size_ && reflected_) source.cy = source.cy * 3 / 2;
  const TAlign align = Align();
  const bool width = align == alNone || align == alLeft || align == alRight;
  const bool height = align == alNone || align == alTop || align == alBottom;
  adjusting_ = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{adjusting_};
  SetBounds(Left(), Top(), width ? source.cx : Width(), height ? source.cy : Height());
}

void TsImage::SetBlend(int percent) {
  percent = std::clamp(percent, 0, 100);
  if (percent == blend_) return;
  blend_ = percent;
  Changed();
}

void TsImage::SetGrayed(bool value) {
  if (value == grayed_) return;
  grayed_ = value;
  Changed();
}

void TsImage::SetReflected(bool value) {
  if (value == reflected_) return;
  reflected_ = value;
  AdjustToSource();
  Changed();
}

void TsImage::SetUseFullSize(bool value) {
  if (value == use_full_size_) return;
  use_full_size_ = value;
  AdjustToSource();
  Changed();
}

bool TsImage::ListItemShown() const { return images_ && image_index_ >= 0 && image_index_ < images_->Count(); }

bool TsImage::Empty() const {
  if (ListItemShown()) return false;
  return const_cast<TsImage*>(this)->Picture().Empty();
}

SIZE TsImage::SourceSize() const {
  if (ListItemShown()) return SIZE{images_->Width(), images_->Height()};
  TPicture& picture = const_cast<TsImage*>(this)->Picture();
  return SIZE{picture.Width(), picture.Height()};
}

void TsImage::Changed() {
  image_changed_ = true;
  if (!ComponentState().Contains(csLoading) && !ComponentState().Contains(csDestroying)) Invalidate();
}

bool TsImage::PrepareCache() {
  SkinData.InitCacheBmp();
  TBitmap* cache = SkinData.FCacheBmp();
  if (!cache || cache->Width() <= 0 || cache->Height() <= 0) return true;
  base::Surface32& pixels = cache->Surface();
  pixels.Fill(base::Bgra{});

  paint::TCacheInfo ci = paint::EmptyCI;
  TsSkinManager* manager = SkinData.GetSkinManager();
  if (!manager || !manager->Options.StdImgTransparency) {
    paint::TacBGInfo info;
    skindata::ControlBackgroundParent parent(Parent());
    paint::GetBGInfo(info, Parent() ? &parent : nullptr, false);
    // Not ready: the control waits (FUpdating) and Paint returns without copying;
    // AC_ENDPARENTUPDATE clears the wait, marks the background changed and repaints.
    if (info.BgType == paint::TacBGType::btNotReady) {
      SkinData.FUpdating = true;
      return false;
    }
    // Moved by the control's position, so cache pixel (0, 0) reads the parent at (Left, Top).
    ci = paint::BGInfoToCI(info).Moved(Left(), Top());
  } else if (Canvas().HandleAllocated()) {
    // The parent has already painted under the control: what the paint's DC holds there is
    // the background.
    BitBlt(cache->Canvas().Handle(), 0, 0, pixels.width(), pixels.height(), Canvas().Handle(), 0, 0, SRCCOPY);
    ci = paint::MakeCacheInfo(pixels);
  }
  // True only when the DC copy above became the cache info; with neither branch taken ci stays
  // EmptyCI.
  const bool from_dc = ci.Ready && ci.Bmp == &pixels;
  if (Transparent() && !from_dc) {
    const base::Bgra fill{std::uint8_t(ci.FillColor >> 16), std::uint8_t(ci.FillColor >> 8), std::uint8_t(ci.FillColor), 255};
    for (int y = 0; y < pixels.height(); ++y) {
      base::Bgra* row = pixels.row(y);
      for (int x = 0; x < pixels.width(); ++x) {
        // A ready info supplies the parent's pixel where it has one; a not-ready info paints
        // FillColor opaque (bits 16-23 as blue) unless it is clFuchsia, which leaves the cleared
        // pixel.
        if (const base::Bgra* p = ci.Ready ? ci.ParentPixel(x, y) : nullptr) {
          row[x] = *p;
        } else if (!ci.Ready && ci.FillColor != paint::clFuchsia) {
          row[x] = fill;
        }
      }
    }
  }
  if (const skindata::Skin* skin = SkinData.CurrentSkin(); skin && SkinData.Section()) {
    paint::ItemLook look;
    look.TextureIndex = SkinData.Texture;
    look.HotTextureIndex = SkinData.HotTexture;
    // The section goes after the background and before the picture, so the picture lies on top.
    paint::PaintItem(*skin, SkinData.SkinIndex, ci, 0, RECT{0, 0, pixels.width(), pixels.height()}, POINT{0, 0}, pixels,
                     look, true);
  }
  DrawImage(pixels);
  // Taken from the paint's DC, the background is only good for this paint.
  SkinData.BGChanged = from_dc;
  image_changed_ = false;
  painted_bounds_ = BoundsRect();
  return true;
}

void TsImage::DrawImage(base::Surface32& cache) {
  const SIZE control{Width(), Height()};
  const SIZE source = SourceSize();
  const SIZE display = ImageDisplaySize(source, control, Stretch(), Proportional(), reflected_);
  if (display.cx <= 0 || display.cy <= 0) return;
  const POINT at = ImageDrawPos(display, control, Center(), Stretch(), Proportional(), use_full_size_);

  base::Surface32 picture;
  TGraphic* graphic = Picture().Graphic();
  if (ListItemShown()) {
    if (auto* alpha_list = dynamic_cast<TsAlphaImageList*>(images_)) {
      // The list resamples its own item when asked for another size.
      picture.Resize(display.cx, display.cy);
      if (!alpha_list->GetBitmap32(image_index_, picture)) return;
    } else {
      TBitmap bitmap;
      if (!images_->GetBitmap(image_index_, bitmap)) return;
      picture = bitmap.Surface();
    }
  } else if (auto* bitmap = dynamic_cast<TBitmap*>(graphic)) {
    picture = BitmapPixels(*bitmap, Transparent());
  } else if (graphic && !graphic->Empty()) {
    // Drawn by the platform over what the cache holds there, then copied opaque.
    TBitmap area(display.cx, display.cy);
    // The area starts as the cache's pixels at the drawing position, so what the platform leaves
    // undrawn keeps the background; this path returns before grey, blend and reflection apply.
    BitBlt(area.Canvas().Handle(), 0, 0, display.cx, display.cy, SkinData.FCacheBmp()->Canvas().Handle(), at.x, at.y,
           SRCCOPY);
    area.Canvas().StretchDraw(RECT{0, 0, display.cx, display.cy}, *graphic);
    OpaqueCopy(cache, at.x, at.y, area.Surface(), RECT{0, 0, display.cx, display.cy});
    return;
  } else {
    return;
  }
  if (picture.empty()) return;
  if (picture.width() != display.cx || picture.height() != display.cy) {
    base::Surface32 scaled;
    // Mitchell filtering needs more than one pixel on each side of both sizes; a 1-pixel-wide
    // picture or target goes through nearest-neighbour.
    if (display.cx > 1 && display.cy > 1 && picture.width() > 1 && picture.height() > 1)
      paint::Stretch(picture, scaled, display.cx, paint::TFilterType::ftMitchell, display.cy);
    else
      paint::StretchNearest(picture, scaled, display.cx, display.cy);
    picture = std::move(scaled);
  }
  const RECT src{0, 0, picture.width(), picture.height()};
  // Only the plain case uses AlphaOver; grey, blend or reflection need CopyBmp32, given EmptyCI as
  // that equivalence assumes, with the white tone for grey.
  if (!grayed_ && blend_ == 0 && !reflected_) {
    AlphaOver(cache, at.x, at.y, picture, src);
  } else {
    const RECT dst{at.x, at.y, at.x + picture.width(), at.y + picture.height()};
    paint::CopyBmp32(dst, src, cache, reflected_, blend_, grayed_ ? kGreyTone : paint::clNone, false, paint::EmptyCI,
                     picture);
  }
}

void TsImage::Paint() {
  const bool skinned = SkinData.Skinned();
  if (SkinData.FUpdating || (Empty() && !SkinData.Section()) || !skinned) {
    TImage::Paint();
    return;
  }
  // Rebuilt when the background is marked changed, the picture or list changed, the cache is
  // empty, or the control moved or resized since the last build.
  if (SkinData.BGChanged || image_changed_ || SkinData.CacheEmpty() || painted_bounds_ != BoundsRect()) {
    SkinData.UpdateIndexes();
    // A waiting parent leaves the window unpainted this time; the next Paint sees FUpdating and
    // falls to the platform.
    if (!PrepareCache()) return;
  }
  TBitmap* cache = SkinData.FCacheBmp();
  if (!cache || cache->Width() <= 0 || cache->Height() <= 0) return;
  BitBlt(Canvas().Handle(), 0, 0, cache->Width(), cache->Height(), cache->Canvas().Handle(), 0, 0, SRCCOPY);
}

void TsImage::OnMessage(TMessage& m, const TNextWindowProc& next) {
  using namespace skindata;
  if (m.Msg == SM_ALPHACMD) {
    const WORD code = AcCode(m.WParam);
    switch (code) {
      case AC_GETDEFINDEX: {
        const Skin* skin = SkinData.CurrentSkin();
        // The index is returned plus one, so a Result of 0 means no skin.
        m.Result = skin ? skin->GetSkinIndex(kDefaultSection) + 1 : 0;
        return;
      }
      case AC_PREPARECACHE:
        PrepareCache();
        return;
      case AC_ENDPARENTUPDATE:
        if (SkinData.FUpdating) {
          SkinData.FUpdating = false;
          SkinData.BGChanged = true;
          Invalidate();
        }
        return;
      case AC_CTRLHANDLED:
        m.Result = 1;
        return;
      default: break;
    }
    const bool done = CommonMessage(m, SkinData);
    // Skin set, refreshed or removed: background and picture are both rebuilt at the next paint,
    // after CommonMessage has run.
    if (code == AC_SETNEWSKIN || code == AC_REFRESH || code == AC_REMOVESKIN) {
      SkinData.BGChanged = true;
      image_changed_ = true;
      if (!ComponentState().Contains(csDestroying)) Invalidate();
    }
    // Passed on only when CommonMessage did not handle it; the four codes handled above never
    // reach it.
    if (!done) next(m);
    return;
  }
  if (m.Msg == WM_PRINT && m.WParam != 0) {
    Perform(WM_PAINT, m.WParam, 0);
    return;
  }
  if (CommonWndProc(m, SkinData)) return;
  next(m);
}

}  // namespace skincontrols
