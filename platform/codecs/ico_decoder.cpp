// Icon files: the directory, then one image per entry, read only inside the bytes the entry
// names.
#include "platform/codecs/ico_decoder.h"

#include <algorithm>
#include <optional>
#include <string>
#include <tuple>

#include "platform/base/error.h"
#include "platform/codecs/byte_reader.h"
#include "platform/codecs/dib.h"
#include "platform/codecs/signatures.h"

namespace codecs {
namespace {

constexpr char kInvalidIco[] = "Cannot load image. Invalid or unexpected ICO image format.";
constexpr char kUnsupportedIco[] = "Cannot load image. This kind of ICO image is not supported.";
constexpr char kNoPngDecoder[] = "Cannot load image. No decoder for the PNG image inside the icon.";
// Bytes per directory entry: 1+1+1+1+2+2+4+4, matching the reads in ReadIconDirectory.
constexpr std::size_t kEntrySize = 16;

// Clears alpha where the AND mask's bit is 1 and makes the rest opaque. The mask is bottom-up,
// one bit per pixel, rows padded to 4 bytes.
void ApplyAndMask(base::Surface32& picture, std::span<const std::uint8_t> mask) {
  const int width = picture.width(), rows = picture.height();
  // A mask shorter than its rows is refused rather than read past. A 16-pixel-wide mask needs 4
  // bytes per row because rows are padded to 4 bytes.
  if (mask.size() < dib::RowsSize(width, 1, rows)) throw base::Error(kInvalidIco);
  const std::size_t stride = dib::Stride(width, 1);
  for (int y = 0; y < rows; ++y) {
    const std::uint8_t* bits = mask.data() + stride * std::size_t(rows - 1 - y);
    base::Bgra* row = picture.row(y);
    for (int x = 0; x < width; ++x) row[x].a = (bits[x / 8] >> (7 - x % 8)) & 1u ? 0 : 255;
  }
}

base::Surface32 DecodeIconBitmap(std::span<const std::uint8_t> data) {
  ByteReader in(data, kInvalidIco);
  const dib::Layout layout = dib::ReadHeader(in, kUnsupportedIco);
  // The stated height covers the colour rows and the mask rows; icons are stored bottom-up.
  const int rows = layout.height / 2;
  // A top-down icon, or one stated 1 row high (giving 0 rows), is refused. A 32x32 icon states
  // height 64, which gives 32 colour rows.
  if (layout.top_down || rows <= 0) in.Fail();
  const std::span<const std::uint8_t> colour = data.subspan(in.position());
  base::Surface32 picture = dib::DecodeRows(layout, rows, colour, kInvalidIco, kUnsupportedIco);
  // A 32-bit image with any nonzero alpha keeps it and ignores the mask; otherwise the mask sets
  // every alpha.
  if (layout.bits == 32 && !dib::AlphaAllZero(picture)) return picture;
  const std::size_t colour_size = dib::Stride(layout.width, layout.bits) * std::size_t(rows);
  // The mask starts after the padded colour rows. min keeps subspan inside colour, and
  // ApplyAndMask throws if too few bytes are left.
  ApplyAndMask(picture, colour.subspan(std::min(colour_size, colour.size())));
  return picture;
}

}  // namespace

std::vector<IconEntry> ReadIconDirectory(std::span<const std::uint8_t> bytes) {
  ByteReader in(bytes, kInvalidIco);
  if (in.U16le() != 0) in.Fail();
  const std::uint16_t type = in.U16le();
  if (type != 1 && type != 2) in.Fail();
  const std::uint16_t count = in.U16le();
  // Dividing instead of multiplying keeps the check free of overflow. For example, 3 entries need
  // 48 bytes after the 6-byte header.
  if (count == 0 || in.remaining() / kEntrySize < count) in.Fail();
  std::vector<IconEntry> entries;
  entries.reserve(count);
  for (std::uint16_t i = 0; i < count; ++i) {
    IconEntry e;
    const std::uint8_t w = in.U8(), h = in.U8();
    e.width = w == 0 ? 256 : w;
    e.height = h == 0 ? 256 : h;
    in.Skip(2);                       // colour count, reserved
    in.Skip(2);                       // planes (a cursor's hot spot x)
    const std::uint16_t bits = in.U16le();  // (a cursor's hot spot y)
    // In a cursor (type 2) this word is a hot spot, so bits is recorded as 0.
    e.bits = type == 1 ? bits : 0;
    e.size = in.U32le();
    e.offset = in.U32le();
    entries.push_back(e);
  }
  return entries;
}

base::Surface32 DecodeIconImage(std::span<const std::uint8_t> bytes, const IconEntry& entry, const PngDecoder& png) {
  // Size is compared with what is left after offset rather than added to it, so a huge offset plus
  // size cannot wrap around.
  if (entry.size == 0 || entry.offset > bytes.size() || entry.size > bytes.size() - entry.offset)
    throw base::Error(kInvalidIco);
  const std::span<const std::uint8_t> data = bytes.subspan(entry.offset, entry.size);
  if (HasPngSignature(data)) {
    if (!png) throw base::Error(kNoPngDecoder);
    return png(data);
  }
  return DecodeIconBitmap(data);
}

std::vector<std::size_t> IconPreference(std::span<const IconEntry> entries, int want_width, int want_height) {
  // (class, size key, fewer bits last, file order): the smallest tuple is tried first.
  using Key = std::tuple<int, long long, int, std::size_t>;
  std::vector<Key> keys;
  keys.reserve(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const IconEntry& e = entries[i];
    const long long area = static_cast<long long>(e.width) * e.height;
    // With no wanted size, every entry is kind 0 keyed by negative area, so the largest comes
    // first. Example: entries 16x16 at 32 bits, 32x32 at 8 bits and 48x48 at 32 bits, with 24x24
    // wanted, get kinds 2, 1, 1. Areas 1024 then 2304 order the two larger ones, giving the order
    // 1, 2, 0.
    int kind = 0;
    long long size_key = -area;
    if (want_width > 0 || want_height > 0) {
      if (e.width == want_width && e.height == want_height) {
        kind = 0;
      } else if (e.width >= want_width && e.height >= want_height) {
        kind = 1;
        size_key = area;
      } else {
        kind = 2;
      }
    }
    // Negating bits puts deeper images first among equal sizes; the index settles remaining ties
    // and is what the function returns.
    keys.emplace_back(kind, size_key, -e.bits, i);
  }
  std::sort(keys.begin(), keys.end());
  std::vector<std::size_t> order;
  order.reserve(keys.size());
  for (const Key& k : keys) order.push_back(std::get<3>(k));
  return order;
}

base::Surface32 DecodeIco(std::span<const std::uint8_t> bytes, int want_width, int want_height, const PngDecoder& png) {
  const std::vector<IconEntry> entries = ReadIconDirectory(bytes);
  std::optional<std::string> first_error;
  std::vector<std::size_t> order = IconPreference(entries, want_width, want_height);
  if (order.size() > kMaxIconAttempts) order.resize(kMaxIconAttempts);
  for (const std::size_t i : order) {
    try {
      return DecodeIconImage(bytes, entries[i], png);
    } catch (const base::Error& e) {
      // Only base::Error is caught; other exceptions, such as any from png, pass through. Later
      // failures never replace the first message.
      if (!first_error) first_error = e.what();
    }
  }
  throw base::Error(first_error.value_or(kInvalidIco));
}

}  // namespace codecs
