#pragma once
// Icon files (.ico, and cursors .cur, which differ only in two fields the decoder ignores):
// a directory of images of several sizes and depths, each a device-independent bitmap with a
// transparency mask or a whole PNG file.
//
// An icon bitmap stores its colour rows and then a 1-bit AND mask of the same size (its header
// states the height of both together). Colour depths of 1, 4, 8 and 24 bits are made transparent
// where the mask bit is 1 and opaque elsewhere; a 32-bit image takes its alpha from its fourth
// byte, and only when that byte is 0 everywhere from the mask. PNG images are decoded by the
// caller's PNG decoder, since the platform has none of its own; without one they are skipped.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "platform/base/surface.h"

namespace codecs {

// One ICONDIRENTRY. width and height are what the directory states (a 0 byte meaning 256);
// the image's own header has the last word.
struct IconEntry {
  int width = 0;
  int height = 0;
  int bits = 0;  // bits per pixel as the directory states them, 0 when it does not
  std::size_t offset = 0;
  std::size_t size = 0;
};

// Decodes a whole PNG file (the engine's decoder, registered from above).
using PngDecoder = std::function<base::Surface32(std::span<const std::uint8_t>)>;

// The directory, in file order. Throws base::Error "Cannot load image. Invalid or unexpected
// ICO image format." when the header is not an icon's (reserved word not 0, type neither 1 nor
// 2, no image) or the file is shorter than its directory. Entries are listed as stated, even
// those whose data lies outside the file (DecodeIconImage refuses them).
std::vector<IconEntry> ReadIconDirectory(std::span<const std::uint8_t> bytes);

// The image of one entry as a top-down 32-bit picture with straight alpha. Throws base::Error
// when its data lies outside the file, is damaged, or is a PNG and png is empty.
base::Surface32 DecodeIconImage(std::span<const std::uint8_t> bytes, const IconEntry& entry,
                                const PngDecoder& png = {});

// The order in which the entries are tried for a wanted size: with want_width and want_height
// 0, largest area first; otherwise the exact size first, then the smallest larger one, then the
// largest smaller one. Ties go to more bits per pixel, then to the earlier entry. Returns
// indexes into entries.
std::vector<std::size_t> IconPreference(std::span<const IconEntry> entries, int want_width, int want_height);

// The first image in IconPreference order that decodes (damaged images and, without png, PNG
// images are passed over). At most kMaxIconAttempts images are tried, so a file naming its one
// damaged image thousands of times costs no more than a few decodes. Throws the first image's
// error when none decodes.
inline constexpr std::size_t kMaxIconAttempts = 16;
base::Surface32 DecodeIco(std::span<const std::uint8_t> bytes, int want_width = 0, int want_height = 0,
                          const PngDecoder& png = {});

}  // namespace codecs
