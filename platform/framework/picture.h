#pragma once
// Picture classes by file extension, and TPicture, which holds one graphic of any class.
//
// The registry maps an extension (stored in lower case, without the dot) to a picture class.
// Look-ups ignore letter case and search from the most recently registered entry backwards,
// so a later registration of an extension wins. Built in: "bmp" (TBitmap), "jpg" and "jpeg"
// (TJPEGImage), "ico" (TIcon). The platform decodes no PNG itself: the skin engine registers its
// class for "png" from above at start-up, before any picture is loaded.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/framework/bitmap.h"

using TGraphicFactory = std::function<std::unique_ptr<TGraphic>()>;

struct TPictureFormat {
  std::string extension;  // lower case, without the dot
  std::string description;
  TGraphicFactory create;
};

namespace picture_formats {
// Adds an entry at the end of the registry (it is then found before older entries).
void Register(std::string_view extension, std::string_view description, TGraphicFactory create);
// The most recently registered entry for the extension (dot optional, any letter case), or null.
const TPictureFormat* Find(std::string_view extension);
}  // namespace picture_formats

// A JPEG picture decoded into a bitmap. With a cover size set, it is decoded at the smallest
// libjpeg scale (1/1, 1/2, 1/4, 1/8) whose picture is still at least that wide and high. A
// picture declaring more than 100 megapixels is refused with EInvalidGraphic before anything is
// decoded.
class TJPEGImage : public TBitmap {
 public:
  static constexpr long long kMaxDeclaredPixels = 100'000'000;

  void LoadFromStream(TStream& stream) override;
  void SetCoverSize(SIZE cover) override { cover_ = cover; }
  // The scale denominator of the last load: 1, 2, 4 or 8.
  int ScaleDenominator() const { return scale_denominator_; }

  // The largest of 1, 2, 4, 8 whose scaled size (rounded up) is still at least cover (both
  // sides); 1 for an empty cover.
  static int ChooseScale(int width, int height, SIZE cover);

 private:
  SIZE cover_{};
  int scale_denominator_ = 1;
};

class TPicture {
 public:
  TPicture() = default;
  TPicture(const TPicture&) = delete;
  TPicture& operator=(const TPicture&) = delete;

  // The graphic, or null while the picture is empty.
  TGraphic* Graphic() const { return graphic_.get(); }
  void SetGraphic(std::unique_ptr<TGraphic> graphic);
  // The graphic when it is a bitmap (every raster class is), else null.
  TBitmap* Bitmap() const;
  int Width() const { return graphic_ ? graphic_->Width() : 0; }
  int Height() const { return graphic_ ? graphic_->Height() : 0; }
  bool Empty() const { return !graphic_ || graphic_->Empty(); }

  // Decodes the file with the class registered for its extension. An extension without a class
  // throws EInvalidGraphic "Unknown picture file extension (.%s)" with the extension as the
  // file name writes it; any failure leaves the previous picture in place. cover is passed to
  // the graphic's SetCoverSize.
  void LoadFromFile(const std::string& path, SIZE cover = {});
  void Clear() { SetGraphic(nullptr); }
  void Assign(const TPicture& other);

  std::function<void()> OnChange;

 private:
  void Changed() {
    if (OnChange) OnChange();
  }
  std::unique_ptr<TGraphic> graphic_;
};
