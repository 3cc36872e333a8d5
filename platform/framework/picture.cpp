/*
 * Maps file extensions to graphic classes and loads pictures through them. The registry starts
 * with bitmap, JPEG and icon entries and grows through Register. Find lowers the extension, drops
 * a leading dot and searches from the newest entry, so a later registration wins over a built-in
 * one. LoadFromFile creates the graphic, passes it the cover size, loads it, and only then
 * replaces the held graphic. A JPEG reads its size from the header, refuses oversized pictures and
 * decodes at the largest downscale that still covers the requested size.
 */
#include "platform/framework/picture.h"

#include <vector>

#include "platform/base/case_fold.h"
#include "platform/base/error.h"
#include "platform/codecs/jpeg_decoder.h"
#include "platform/framework/exceptions.h"
#include "platform/framework/icon.h"
#include "platform/framework/streams.h"

namespace {

// ".JPG" becomes "JPG", which callers then lower to "jpg".
std::string_view WithoutDot(std::string_view extension) {
  if (!extension.empty() && extension.front() == '.') extension.remove_prefix(1);
  return extension;
}

std::vector<TPictureFormat>& Registry() {
  // The lambda runs once, on first use, to fill the static list.
  static std::vector<TPictureFormat> formats = [] {
    std::vector<TPictureFormat> built_in;
    built_in.push_back({"bmp", "Bitmaps", [] { return std::make_unique<TBitmap>(); }});
    built_in.push_back({"jpeg", "JPEG Image File", [] { return std::make_unique<TJPEGImage>(); }});
    built_in.push_back({"jpg", "JPEG Image File", [] { return std::make_unique<TJPEGImage>(); }});
    built_in.push_back({"ico", "Icon", [] { return std::make_unique<TIcon>(); }});
    return built_in;
  }();
  return formats;
}

// The extension of a file name: what follows the last dot of its last component, or "".
std::string_view FileExtension(std::string_view path) {
  // Only '/' separates components. "dir.v2/file" gives "" because its last dot lies before the
  // slash, and "a.tar.gz" gives "gz".
  const auto slash = path.find_last_of('/');
  const auto dot = path.find_last_of('.');
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
  return path.substr(dot + 1);
}

}  // namespace

namespace picture_formats {

void Register(std::string_view extension, std::string_view description, TGraphicFactory create) {
  Registry().push_back({base::AsciiLower(WithoutDot(extension)), std::string(description), std::move(create)});
}

const TPictureFormat* Find(std::string_view extension) {
  const std::string key = base::AsciiLower(WithoutDot(extension));
  const auto& formats = Registry();
  for (auto it = formats.rbegin(); it != formats.rend(); ++it)
    if (it->extension == key) return &*it;
  return nullptr;
}

}  // namespace picture_formats

// The denominator grows while the rounded-up result still covers cover. For 4000 x 3000 with cover
// 600 x 400, /2 and /4 fit, /8 gives 500 x 375, which is too narrow, so 4 is chosen. A cover of
// zero or less on both sides keeps full size.
int TJPEGImage::ChooseScale(int width, int height, SIZE cover) {
  if (cover.cx <= 0 && cover.cy <= 0) return 1;
  int chosen = 1;
  for (int denominator : {2, 4, 8}) {
    const long long w = (static_cast<long long>(width) + denominator - 1) / denominator;
    const long long h = (static_cast<long long>(height) + denominator - 1) / denominator;
    if (w < cover.cx || h < cover.cy) break;
    chosen = denominator;
  }
  return chosen;
}

void TJPEGImage::LoadFromStream(TStream& stream) {
  const std::vector<std::uint8_t> bytes = stream.ReadAll();
  try {
    const codecs::PictureSize size = codecs::ReadJpegSize(bytes);
    // The product is taken in 64 bits, so large dimensions cannot overflow int.
    const long long pixels = static_cast<long long>(size.width) * size.height;
    if (pixels > kMaxDeclaredPixels) {
      throw EInvalidGraphic("JPEG picture too large: " + std::to_string(size.width) + " x " +
                            std::to_string(size.height) + " pixels (at most 100 megapixels are accepted)");
    }
    const int denominator = ChooseScale(size.width, size.height, cover_);
    SetSurface(codecs::DecodeJpeg(bytes, denominator));
    // The scale is stored only after decoding succeeds.
    scale_denominator_ = denominator;
  } catch (const EInvalidGraphic&) {
    throw;
  } catch (const base::Error& e) {
    throw EInvalidGraphic(e.what());
  }
  SetPixelFormat(pf24bit);
}

void TPicture::SetGraphic(std::unique_ptr<TGraphic> graphic) {
  graphic_ = std::move(graphic);
  Changed();
}

TBitmap* TPicture::Bitmap() const { return dynamic_cast<TBitmap*>(graphic_.get()); }

void TPicture::LoadFromFile(const std::string& path, SIZE cover) {
  const std::string_view extension = FileExtension(path);
  const TPictureFormat* format = picture_formats::Find(extension);
  // A path with no extension gives the message "(.)".
  if (format == nullptr) throw EInvalidGraphic("Unknown picture file extension (." + std::string(extension) + ")");
  // The held graphic is replaced only after loading succeeds; if loading throws, the picture keeps
  // its old graphic.
  std::unique_ptr<TGraphic> graphic = format->create();
  graphic->SetCoverSize(cover);
  graphic->LoadFromFile(path);
  SetGraphic(std::move(graphic));
}

void TPicture::Assign(const TPicture& other) {
  if (&other == this) return;
  // Only a TBitmap is copied. For a JPEG or icon source, Bitmap() returns nullptr, so this picture
  // is left empty.
  const TBitmap* source = other.Bitmap();
  if (source == nullptr) {
    SetGraphic(nullptr);
    return;
  }
  auto copy = std::make_unique<TBitmap>();
  copy->Assign(*source);
  SetGraphic(std::move(copy));
}
