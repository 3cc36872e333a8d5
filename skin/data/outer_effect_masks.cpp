/*
 * Builds the mask element of one outer effect (light or shadow) and appends it to the skin's
 * elements. Source 1 parses a frame value read from GLOBALINFO. Source 2 draws a picture from the
 * effect's four colours and the built-in blur ramp. Any other source appends nothing and gives -1.
 */
#include "skin/data/outer_effect_masks.h"

#include <algorithm>
#include <memory>

#include "platform/base/case_fold.h"
#include "platform/base/error.h"
#include "skin/data/mask_loader.h"
#include "skin/data/mask_values.h"

namespace skindata {
namespace {

constexpr int kBlurSide = 10;

base::Bgra Pixel(std::int32_t colour) {
  // The colour is read as 0x00BBGGRR: bits 16–23 go to blue, 8–15 to green and 0–7 to red, with
  // alpha always opaque.
  return base::Bgra{std::uint8_t(colour >> 16), std::uint8_t(colour >> 8), std::uint8_t(colour), 0xFF};
}

base::Surface32 MakeBlur5() {
  base::Surface32 blur(kBlurSide, kBlurSide);
  const int half = kBlurSide / 2;
  for (int y = 0; y < kBlurSide; ++y) {
    base::Bgra* row = blur.row(y);
    for (int x = 0; x < kBlurSide; ++x) {
      // This is the distance to the nearest edge, 0 at the border and 4 for the two middle rows
      // and columns of a side of 10.
      const int edge = std::min({x, y, kBlurSide - 1 - x, kBlurSide - 1 - y});
      // 255 at the border (all of what lies under shows), 0 from the middle on.
      const auto grey = std::uint8_t(255 - std::min(edge, half - 1) * 255 / (half - 1));
      row[x] = base::Bgra{grey, grey, grey, 0xFF};
    }
  }
  return blur;
}

}  // namespace

const base::Surface32& Blur5() {
  // The picture is built on the first call and the same surface is returned afterwards.
  static const base::Surface32 blur = MakeBlur5();
  return blur;
}

int MakeOuterEffectMask(const OptionsLookup& options, std::string_view key, int global_index,
                        TacOutEffData& e, Skin& skin) {
  if (e.Source == 1) {
    const std::string value = base::AsciiUpper(options.ReadString("GLOBALINFO", key, ""));
    if (value.empty()) return -1;
    ImageValue v;
    try {
      v = ParseFrameValue(value);
    } catch (const base::Error& error) {
      // The parser's message is kept and the section, key and upper-cased value are appended, so
      // the author can find the line.
      throw base::Error(std::string(error.what()) + " ([GLOBALINFO] " + std::string(key) + "=" + value + ")");
    }
    const int index = AppendElement(skin, global_index, "GLOBALINFO", key, v, nullptr);
    skin.ma[std::size_t(index)].CornerType = 0;
    return index;
  }
  if (e.Source != 2) return -1;

  const base::Surface32& blur = Blur5();
  const int w = blur.width();
  const int h = w / 2;
  for (std::int32_t* width : {&e.WidthL, &e.WidthT, &e.WidthR, &e.WidthB})
    if (*width == -1) *width = h;
  // The picture is 10 wide and 20 tall. The upper square holds the colours and the lower square
  // the blur ramp, and R spans both halves.
  base::Surface32 image(w, 2 * w);
  for (int y = 0; y < w; ++y) std::fill_n(image.row(y), w, Pixel(y < h ? e.ColorT : e.ColorB));
  for (int y = 0; y < w; ++y) {
    // The side columns are written after the rows, so the left and right colours overwrite the
    // corners of the top and bottom rows.
    image.row(y)[0] = Pixel(e.ColorL);
    image.row(y)[w - 1] = Pixel(e.ColorR);
  }
  for (int y = 0; y < w; ++y) std::copy_n(blur.row(y), w, image.row(w + y));

  ImageValue v;
  v.ImgType = itisaBorder;
  v.R = RECT{0, 0, w, 2 * w};
  v.ImageCount = 1;
  v.DrawMode = 1;
  v.MaskType = 1;
  v.BorderWidth = v.WL = v.WT = v.WR = v.WB = h;
  return AppendElement(skin, global_index, "GLOBALINFO", key,
                       v, std::make_shared<const base::Surface32>(std::move(image)));
}

}  // namespace skindata
