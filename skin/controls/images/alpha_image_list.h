#pragma once
// TsAlphaImageList: an image list whose items keep their picture files as they were added (PNG,
// icon or 32-bit BMP) and are drawn with their per-pixel alpha over whatever lies behind.
//
// Items are decoded on demand at the size a caller asks for, resampled with the Mitchell filter
// when that differs from the picture's own size. With UseCache one decoded picture per item is
// kept, valid for one size; without it every request decodes again. The platform list beneath
// (the "standard list": Count, the platform's own drawing, icons) is generated from the items
// when the list is loaded and whenever items change; icon items are served from it.
//
// Item indexes outside the list give nothing and draw nothing. Decoding errors of an item's
// bytes reach the caller as base::Error.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/surface.h"
#include "platform/framework/bitmap.h"
#include "platform/framework/image_list.h"
#include "skin/controls/images/image_format.h"
#include "skin/paint/pixel.h"

namespace skincontrols {

struct TsImgListItem {
  std::string Text;
  std::string ImageName;
  TsImageFormat ImageFormat = TsImageFormat::ifPNG;
  TPixelFormat PixelFormat = pf32bit;
  int OrigWidth = 0, OrigHeight = 0;
  // The decoded picture at the last size asked for (empty: none).
  base::Surface32 CacheBmp;
  // The picture file's bytes, unchanged.
  std::vector<std::uint8_t> ImgData;
};

class TsAlphaImageList : public TImageList {
 public:
  explicit TsAlphaImageList(TComponent* owner);
  ~TsAlphaImageList() override;
  std::string_view ClassName() const override { return "TsAlphaImageList"; }

  // ---- Items ----
  int ItemCount() const { return int(items_.size()); }
  // nullptr outside the list.
  const TsImgListItem* Item(int index) const;
  // Adds a picture file's bytes as an item, its format told by DetectImageFormat (the file
  // name only matters for icons). Its own size is read by decoding it once. Throws
  // base::Error("Unknown image format") for content of no known format, and the decoder's
  // error for a damaged picture; the list is unchanged then. Returns the new index.
  int AddImage(std::span<const std::uint8_t> bytes, std::string_view name = {}, std::string_view file_name = {});
  // Reads the file and adds it as above (the file's name is the item's name when `name` is
  // empty); a file that cannot be read throws base::Error.
  int AddImageFile(const std::string& path, std::string_view name = {});
  void DeleteItem(int index);
  void ClearItems();

  // ---- Properties ----
  bool UseCache = true;
  TColor BkColor = paint::clNone;  // filled under every drawn item when not clNone
  bool AllowScale = true;          // the catalogue runs unscaled: kept, not acted on
  bool IgnoreTransparency = false;
  bool DoubleData = true;          // false: items are dropped once the standard list holds them

  // ---- Pictures ----
  // The item as 32-bit pixels at the size of `target` (which the caller sets). False for an
  // index outside the list or an empty target.
  bool GetBitmap32(int index, base::Surface32& target);
  // With UseCache: the item's cached picture at width x height (decoded into the cache first
  // when it holds another size), valid until the next request for that item or a change of the
  // list. nullptr without UseCache, outside the items or for an empty size.
  const base::Surface32* CachedBitmap32(int index, int width, int height);
  // A new 32-bit bitmap of width x height holding the item; nullptr outside the list or for a
  // size of 0 or less.
  std::unique_ptr<TBitmap> CreateBitmap32(int index, int width, int height);

  // Rebuilds the platform list from the items at the list's size (see the header comment).
  void GenerateStdList();
  void Loaded() override;

 protected:
  // PNG and BMP items: the canvas area under the item copied out, the item composited onto
  // it, copied back. Icon items and a list without items: the platform's drawing.
  void DoDraw(int index, TCanvas& canvas, int x, int y, UINT style, bool enabled) override;

 private:
  // The item decoded at its own size.
  base::Surface32 Decode(const TsImgListItem& item, int index) const;

  std::vector<TsImgListItem> items_;
  bool generating_ = false;
};

// Every alpha image list alive, in creation order.
std::span<TsAlphaImageList* const> AlphaImageLists();

// Composites item `index` of `list` into `dst` with its top-left at (x, y) and returns the
// drawn size. The item's cell is the list's width divided by max(1, sub_count) by its height;
// the source moves right by that width times min(state, sub_count - 1) (clamped to 0). BkColor
// fills the cell first; the item is composited with its alpha (CopyBmp32's arithmetic, with
// `blend` percent of transparency, `tone` unless clNone, and `reflected`), or copied opaque
// with IgnoreTransparency. A list that is not an alpha image list draws through its own
// bitmap. {0, 0} and nothing drawn for an empty destination, an index outside the list or a
// list without a platform list.
SIZE DrawAlphaImgList(TCustomImageList& list, base::Surface32& dst, int x, int y, int sub_count, int state,
                      TColor tone, int blend, bool reflected, int index);

}  // namespace skincontrols
