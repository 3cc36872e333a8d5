/*
 * Keeps each added picture file as its original bytes beside the platform image list, and turns it
 * into 32-bit pixels on request. AddImage decodes once to learn the size and to add a resized copy
 * to the standard list. GenerateStdList rebuilds that list from all items. GetBitmap32 and
 * CachedBitmap32 decode at any requested size; with UseCache on, each item keeps one size in
 * CacheBmp. DrawAlphaImgList takes a picture from the cache, a fresh decode or a foreign list's
 * bitmap, and composites one cell of it through AlphaOver, OpaqueCopy or CopyBmp32.
 */
#include "skin/controls/images/alpha_image_list.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/base/error.h"
#include "platform/codecs/ico_decoder.h"
#include "platform/framework/canvas.h"
#include "platform/gdi/gdi.h"
#include "skin/controls/images/alpha_over.h"
#include "skin/paint/copy_bmp32.h"
#include "skin/paint/picture_decoders.h"
#include "skin/paint/stretch.h"

namespace skincontrols {
namespace {

// A function-local static, so the vector exists before the first list's constructor pushes into
// it, whatever the order of static initialisation.
std::vector<TsAlphaImageList*>& Registry() {
  static std::vector<TsAlphaImageList*> lists;
  return lists;
}

base::Surface32 DecodeIcon(std::span<const std::uint8_t> bytes, int width, int height) {
  // PNG bytes that the icon decoder hands to the callback are decoded by DecodePng, like any PNG
  // item.
  return codecs::DecodeIco(bytes, width, height, [](std::span<const std::uint8_t> png) { return paint::DecodePng(png); });
}

// `picture` at width x height: Mitchell resampling, nearest pixels where a side is too small
// for the filter.
base::Surface32 Resized(base::Surface32 picture, int width, int height) {
  // An empty picture, or one already at the requested size, is returned unchanged with no
  // resampling.
  if (picture.empty() || (picture.width() == width && picture.height() == height)) return picture;
  base::Surface32 out;
  // The Mitchell filter runs only when both pictures are at least 2 pixels on each side; a 1x16
  // source or target goes through nearest-pixel sampling instead.
  if (width > 1 && height > 1 && picture.width() > 1 && picture.height() > 1) {
    paint::Stretch(picture, out, width, paint::TFilterType::ftMitchell, height);
  } else {
    paint::StretchNearest(picture, out, width, height);
  }
  return out;
}

std::string FileNameOf(const std::string& path) {
  // Only '/' splits, so "icons/x.ico" gives "x.ico", and a path with no slash is returned whole.
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// Registration and removal pair with construction and destruction, so AlphaImageLists holds
// exactly the lists alive, in creation order.
TsAlphaImageList::TsAlphaImageList(TComponent* owner) : TImageList(owner) { Registry().push_back(this); }

TsAlphaImageList::~TsAlphaImageList() { std::erase(Registry(), this); }

std::span<TsAlphaImageList* const> AlphaImageLists() { return Registry(); }

const TsImgListItem* TsAlphaImageList::Item(int index) const {
  return index >= 0 && index < ItemCount() ? &items_[std::size_t(index)] : nullptr;
}

base::Surface32 TsAlphaImageList::Decode(const TsImgListItem& item, int index) const {
  // A format outside the three cases falls through to the empty surface below.
  switch (item.ImageFormat) {
    case TsImageFormat::ifPNG: return paint::DecodePng(item.ImgData);
    case TsImageFormat::ifBMP32: return DecodeBmpItem(item.ImgData);
    case TsImageFormat::ifICO: {
      // Icons are served by the standard list, which holds them at the list's size.
      TBitmap bitmap;
      // The platform list's copy is already at Width() x Height(); decoding the bytes at that size
      // is the fallback when it has no entry at index.
      if (GetBitmap(index, bitmap)) return bitmap.Surface();
      return DecodeIcon(item.ImgData, Width(), Height());
    }
  }
  return {};
}

int TsAlphaImageList::AddImage(std::span<const std::uint8_t> bytes, std::string_view name, std::string_view file_name) {
  const std::optional<TsImageFormat> format = DetectImageFormat(bytes, file_name);
  // Thrown before anything is built, so both lists stay unchanged.
  if (!format) throw base::Error("Unknown image format");
  TsImgListItem item;
  item.ImageName = std::string(name);
  item.ImageFormat = *format;
  item.ImgData.assign(bytes.begin(), bytes.end());
  // Decoded once here: the standard list needs the picture, and a damaged file is refused
  // before it becomes an item.
  base::Surface32 picture = *format == TsImageFormat::ifICO ? DecodeIcon(bytes, Width(), Height())
                            : *format == TsImageFormat::ifPNG ? paint::DecodePng(bytes)
                                                              : DecodeBmpItem(bytes);
  // The size recorded is the decoded one, before the copy is resized to the list's size.
  item.OrigWidth = picture.width();
  item.OrigHeight = picture.height();
  TBitmap standard;
  standard.SetSurface(Resized(std::move(picture), Width(), Height()));
  // The standard entry is added just before the item, so both lists grow together and the returned
  // index names the new entry in each.
  Add(standard);
  items_.push_back(std::move(item));
  return ItemCount() - 1;
}

int TsAlphaImageList::AddImageFile(const std::string& path, std::string_view name) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw base::Error("Cannot open file \"" + path + "\"");
  // The whole file is read into memory; an empty file reaches AddImage as empty bytes, and format
  // detection decides what happens to them.
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const std::string file_name = FileNameOf(path);
  return AddImage(bytes, name.empty() ? std::string_view(file_name) : name, file_name);
}

void TsAlphaImageList::DeleteItem(int index) {
  if (!Item(index)) return;
  items_.erase(items_.begin() + index);
  // The platform entry is deleted only when the index exists there, that is, below Count().
  if (index < Count()) Delete(index);
}

void TsAlphaImageList::ClearItems() {
  items_.clear();
  Clear();
}

void TsAlphaImageList::GenerateStdList() {
  // Without items (none added, or dropped once the standard list held them) the standard list
  // is all there is: it stays.
  if (generating_ || items_.empty()) return;
  generating_ = true;
  // Reset clears generating_ on every exit, including a decoder's base::Error, so a failed rebuild
  // does not block later ones.
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{generating_};
  Clear();
  for (std::size_t i = 0; i < items_.size(); ++i) {
    TsImgListItem& item = items_[i];
    // Icons are decoded straight from their bytes. After Clear() the standard list has only i
    // entries, so Decode's lookup at index i could not succeed.
    base::Surface32 picture = item.ImageFormat == TsImageFormat::ifICO ? DecodeIcon(item.ImgData, Width(), Height())
                                                                       : Decode(item, int(i));
    item.OrigWidth = picture.width();
    item.OrigHeight = picture.height();
    // The cache is dropped because the list's size, and so the picture's size, may have changed.
    item.CacheBmp.Clear();
    TBitmap standard;
    standard.SetSurface(Resized(std::move(picture), Width(), Height()));
    Add(standard);
  }
  // With DoubleData off, the bytes are gone after this rebuild. The standard list becomes the only
  // source, and later rebuilds stop at the guard above.
  if (!DoubleData) items_.clear();
}

void TsAlphaImageList::Loaded() {
  TImageList::Loaded();
  GenerateStdList();
}

bool TsAlphaImageList::GetBitmap32(int index, base::Surface32& target) {
  // The target's own width and height are the requested size, so an empty target cannot say what
  // to draw.
  if (target.empty() || index < 0) return false;
  const int w = target.width(), h = target.height();
  if (TsImgListItem* item = index < ItemCount() ? &items_[std::size_t(index)] : nullptr) {
    // A cache hit needs the cached size to equal the target's; a request at any other size
    // replaces the cache.
    if (UseCache && item->CacheBmp.width() == w && item->CacheBmp.height() == h) {
      target = item->CacheBmp;
      return true;
    }
    // Cleared before decoding, so a decode that comes back empty leaves no stale picture behind.
    item->CacheBmp.Clear();
    base::Surface32 picture = Resized(Decode(*item, index), w, h);
    if (picture.empty()) return false;
    if (UseCache) item->CacheBmp = picture;
    target = std::move(picture);
    return true;
  }
  // Without items (DoubleData off) the standard list is all there is.
  if (ItemCount() > 0 || index >= Count()) return false;
  TBitmap bitmap;
  if (!GetBitmap(index, bitmap)) return false;
  target = Resized(bitmap.Surface(), w, h);
  return !target.empty();
}

const base::Surface32* TsAlphaImageList::CachedBitmap32(int index, int width, int height) {
  // The returned pointer points into items_, so adding, deleting or clearing items invalidates it,
  // as does a request for this item at another size.
  if (!UseCache || width <= 0 || height <= 0 || index < 0 || index >= ItemCount()) return nullptr;
  TsImgListItem& item = items_[std::size_t(index)];
  if (item.CacheBmp.width() != width || item.CacheBmp.height() != height) {
    item.CacheBmp.Clear();
    item.CacheBmp = Resized(Decode(item, index), width, height);
  }
  return item.CacheBmp.empty() ? nullptr : &item.CacheBmp;
}

std::unique_ptr<TBitmap> TsAlphaImageList::CreateBitmap32(int index, int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  // pixels is made at the requested size because GetBitmap32 reads the size from its target.
  base::Surface32 pixels(width, height);
  if (!GetBitmap32(index, pixels)) return nullptr;
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->SetSurface(std::move(pixels));
  bitmap->SetTransparent(true);
  return bitmap;
}

void TsAlphaImageList::DoDraw(int index, TCanvas& canvas, int x, int y, UINT style, bool enabled) {
  const TsImgListItem* item = Item(index);
  if (!item || item->ImageFormat == TsImageFormat::ifICO) {
    TImageList::DoDraw(index, canvas, x, y, style, enabled);
    return;
  }
  const int w = Width(), h = Height();
  TBitmap area(w, h);
  HDC dc = canvas.Handle();
  // The canvas area is copied out first so that the item's alpha blends with what is already drawn
  // there.
  BitBlt(area.Canvas().Handle(), 0, 0, w, h, dc, x, y, SRCCOPY);
  // A disabled item is drawn grey at half strength, as the platform draws disabled images.
  DrawAlphaImgList(*this, area.Surface(), 0, 0, 1, 0, enabled ? paint::clNone : paint::TColor(0xFFFFFF),
                   enabled ? 0 : 50, false, index);
  BitBlt(dc, x, y, w, h, area.Canvas().Handle(), 0, 0, SRCCOPY);
}

SIZE DrawAlphaImgList(TCustomImageList& list, base::Surface32& dst, int x, int y, int sub_count, int state,
                      TColor tone, int blend, bool reflected, int index) {
  // HandleAllocated is checked for alpha lists too, so a list with items but no platform list
  // draws nothing.
  if (dst.empty() || index < 0 || index >= list.Count() || !list.HandleAllocated()) return SIZE{0, 0};
  const int count = std::max(1, sub_count);
  // A strip holds sub_count cells side by side. Example: Width 48 and sub_count 3 give a cell of
  // 16; state 5 is clamped to 2, so shift is 32 and src_rect spans x 32..48.
  const int cell = list.Width() / count;
  const int h = list.Height();
  if (cell <= 0 || h <= 0) return SIZE{0, 0};
  const RECT dst_rect{x, y, x + cell, y + h};
  const int shift = cell * std::clamp(state, 0, count - 1);
  const RECT src_rect{shift, 0, shift + cell, h};

  // The cached picture is drawn from where it lies; otherwise a decoded copy.
  base::Surface32 decoded;
  const base::Surface32* picture = nullptr;
  auto* alpha_list = dynamic_cast<TsAlphaImageList*>(&list);
  if (alpha_list) {
    // The whole strip is requested at Width() x h; src_rect then picks the cell out of it.
    picture = alpha_list->CachedBitmap32(index, list.Width(), h);
    if (!picture) {
      decoded.Resize(list.Width(), h);
      if (!alpha_list->GetBitmap32(index, decoded)) return SIZE{0, 0};
      picture = &decoded;
    }
  } else {
    TBitmap bitmap;
    if (!list.GetBitmap(index, bitmap)) return SIZE{0, 0};
    decoded = bitmap.Surface();
    picture = &decoded;
  }

  if (alpha_list && alpha_list->BkColor != paint::clNone) {
    const paint::TColor c = alpha_list->BkColor;
    // The colour's bytes, from high to low, fill the first three Bgra fields, with alpha always
    // 255.
    const base::Bgra fill{std::uint8_t(c >> 16), std::uint8_t(c >> 8), std::uint8_t(c), 255};
    // The fill is clipped to dst, while the size returned below is the full cell even when part of
    // it lies outside dst.
    for (int j = std::max(0, y); j < std::min(dst.height(), y + h); ++j)
      for (int i = std::max(0, x); i < std::min(dst.width(), x + cell); ++i) dst.row(j)[i] = fill;
  }
  if (alpha_list && alpha_list->IgnoreTransparency) {
    OpaqueCopy(dst, x, y, *picture, src_rect);
  } else if (tone == paint::clNone && blend <= 0 && !reflected) {
    AlphaOver(dst, x, y, *picture, src_rect);
  } else {
    paint::CopyBmp32(dst_rect, src_rect, dst, reflected, blend, tone, false, paint::EmptyCI, *picture);
  }
  return SIZE{cell, h};
}

}  // namespace skincontrols
