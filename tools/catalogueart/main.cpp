// catalogue-art: draws the catalogue program's own pictures with cairo.
//   catalogue-art build OUT_DIR [--embed FILE] [--large]
// writes banner.jpg, background.jpg, icon_00.png ... icon_13.png, app_icon_<size>.png and
// sheet.png into OUT_DIR; --embed also writes the set as C++ initialisers into FILE (for
// app/artwork), --large the type icons drawn three times larger for a close look.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/codecs/jpeg_decoder.h"
#include "skin/paint/picture_decoders.h"
#include "tools/catalogueart/artwork_set.h"
#include "tools/catalogueart/icon_drawing.h"
#include "tools/skinart/art_primitives.h"

namespace {

namespace fs = std::filesystem;

// Printed to stderr whenever the arguments are wrong, and to stdout only when help is asked for.
constexpr const char* kUsage =
    "Usage: catalogue-art build OUT_DIR [--embed FILE] [--large]\n"
    "Draws the program's pictures into OUT_DIR: banner.jpg (1280 x 100), background.jpg\n"
    "(1280 x 900), icon_00.png ... icon_13.png (91 x 91 RGBA), app_icon_<size>.png\n"
    "(16 ... 256 px) and sheet.png (all of them for review).\n"
    "\n"
    "Options:\n"
    "  --embed FILE  also write the set as C++ initialisers for the program\n"
    "  --large       also write icons_large.png (the type icons drawn at 273 px) and\n"
    "                the banner's halves enlarged twice, background_large.png as shipped\n";

// Written beside and renamed, so that a build never sees half a file.
void WriteFile(const fs::path& path, std::string_view bytes) {
  // Creating the parent directories lets OUT_DIR or the embed file's folder not exist yet.
  if (path.has_parent_path()) fs::create_directories(path.parent_path());
  // The temporary name is the target with ".part" appended, e.g. out/banner.jpg becomes
  // out/banner.jpg.part.
  const fs::path temporary = path.string() + ".part";
  {
    // The stream sits in its own block so that it is closed before the rename below moves the
    // file.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + temporary.string());
  }
  // std::filesystem::rename replaces an existing file at `path`, so a rebuild overwrites the
  // previous output in one step.
  fs::rename(temporary, path);
}

// Byte vectors are viewed as chars through a string_view and passed on to the overload above.
void WriteFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  WriteFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// Pads only values below 10, so 3 gives "03" and 13 gives "13"; the type icon files therefore sort
// in index order.
std::string TwoDigits(int i) { return (i < 10 ? "0" : "") + std::to_string(i); }

// "--embed" takes the next argument as its file, and only one positional OUT_DIR is accepted. Any
// other argument exits with 2, as does a trailing "--embed" with no file, because it starts with
// "--". Exceptions from drawing or writing are left for main to turn into exit code 1.
int Build(const std::vector<std::string_view>& args) {
  std::string out_dir, embed;
  bool large = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--embed" && i + 1 < args.size()) embed = args[++i];
    else if (args[i] == "--large") large = true;
    else if (out_dir.empty() && !args[i].starts_with("--")) out_dir = args[i];
    else {
      std::fputs(kUsage, stderr);
      return 2;
    }
  }
  if (out_dir.empty()) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  const fs::path out = out_dir;
  // The set is drawn once, and every file below is written from it, so the separate files always
  // agree with each other.
  const catalogueart::ArtworkSet set = catalogueart::BuildArtwork();
  WriteFile(out / "banner.jpg", set.banner_jpeg);
  WriteFile(out / "background.jpg", set.background_jpeg);
  for (std::size_t i = 0; i < set.type_icon_png.size(); ++i)
    WriteFile(out / ("icon_" + TwoDigits(int(i)) + ".png"), set.type_icon_png[i]);
  for (std::size_t i = 0; i < set.app_icon_png.size(); ++i)
    WriteFile(out / ("app_icon_" + std::to_string(artwork::kAppIconSizes[i]) + ".png"), set.app_icon_png[i]);
  WriteFile(out / "sheet.png", skinart::EncodePng(catalogueart::DrawSheet(set)));
  if (large) {
    constexpr int kLarge = 273;
    // Seven columns by two rows of 273 px cells. Icon i goes to column i % 7 and row i / 7; for
    // example, icon 9 starts at x 546, y 273.
    base::Surface32 sheet(kLarge * 7, kLarge * 2);
    for (int i = 0; i < artwork::kTypeIconCount; ++i) {
      const base::Surface32 icon = catalogueart::DrawTypeIcon(i, kLarge);
      for (int y = 0; y < kLarge; ++y)
        for (int x = 0; x < kLarge; ++x) sheet.Set((i % 7) * kLarge + x, (i / 7) * kLarge + y, icon.At(x, y));
    }
    WriteFile(out / "icons_large.png", skinart::EncodePng(sheet));
    // The shipped 91 px icons, each pixel enlarged three times, on the card's grey.
    base::Surface32 shipped(91 * 7, 91 * 2);
    // The card's grey is painted first, so that each icon can be blended over it.
    shipped.Fill({200, 204, 208, 255});
    for (int i = 0; i < artwork::kTypeIconCount; ++i) {
      // Decoding the stored PNG shows the icons exactly as they were encoded, not as freshly
      // drawn.
      const base::Surface32 icon = paint::DecodePng(set.type_icon_png[std::size_t(i)]);
      for (int y = 0; y < 91; ++y)
        for (int x = 0; x < 91; ++x) {
          const base::Bgra p = icon.At(x, y), g = shipped.At((i % 7) * 91 + x, (i / 7) * 91 + y);
          // This blends a straight-alpha channel over the grey with rounding. For example, a=200,
          // b=100 and p.a=128 give (25600 + 12700 + 127) / 255 = 150.
          auto over = [&](int a, int b) { return std::uint8_t((a * p.a + b * (255 - p.a) + 127) / 255); };
          // The channels are passed in b, g, r order with alpha 255, so the result is opaque.
          shipped.Set((i % 7) * 91 + x, (i / 7) * 91 + y, {over(p.b, g.b), over(p.g, g.g), over(p.r, g.r), 255});
        }
    }
    skinart::SavePng(shipped, (out / "icons_shipped_x3.png").string(), 3);
    // The small application icons side by side, each pixel enlarged six times.
    base::Surface32 small(16 + 24 + 32 + 48 + 40, 48);
    small.Fill({200, 204, 208, 255});
    int left = 0;
    // Only the first four application icons are laid out here.
    for (std::size_t i = 0; i < 4; ++i) {
      const base::Surface32 icon = paint::DecodePng(set.app_icon_png[i]);
      for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x) {
          const base::Bgra p = icon.At(x, y), g = small.At(left + x, y);
          auto over = [&](int a, int b) { return std::uint8_t((a * p.a + b * (255 - p.a) + 127) / 255); };
          small.Set(left + x, y, {over(p.b, g.b), over(p.g, g.g), over(p.r, g.r), 255});
        }
      // Each icon is followed by a 10 px gap before the next one.
      left += icon.width() + 10;
    }
    skinart::SavePng(small, (out / "app_icons_small_x6.png").string(), 6);
    // The background is written as PNG from its decoded JPEG, so it shows the compression exactly
    // as shipped.
    skinart::SavePng(codecs::DecodeJpeg(set.background_jpeg), (out / "background_large.png").string(), 1);
    // The banner's two halves as shipped, twice enlarged.
    const base::Surface32 banner = codecs::DecodeJpeg(set.banner_jpeg);
    // Each half is banner.width() / 2 wide; for the 1280 px banner, half 1 starts at x = 640.
    for (int half = 0; half < 2; ++half) {
      base::Surface32 part(banner.width() / 2, banner.height());
      for (int y = 0; y < part.height(); ++y)
        for (int x = 0; x < part.width(); ++x) part.Set(x, y, banner.At(half * part.width() + x, y));
      skinart::SavePng(part, (out / ("banner_" + std::to_string(half) + "_large.png")).string(), 2);
    }
  }
  // The embedded source is written last, only after every picture file has been written.
  if (!embed.empty()) WriteFile(embed, catalogueart::EmbeddedSource(set));
  return 0;
}

}  // namespace

// With no arguments the tool exits 2, and for help it exits 0. Any command other than "build"
// exits 2, and any exception from the build prints its message and exits 1.
int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  if (args.empty()) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (args[0] != "build") {
    // argv[1] holds the same text as args[0] but as a C string, which %s needs.
    std::fprintf(stderr, "catalogue-art: unknown command '%s'\n%s", argv[1], kUsage);
    return 2;
  }
  try {
    return Build({args.begin() + 1, args.end()});
  } catch (const std::exception& e) {
    std::fprintf(stderr, "catalogue-art build: %s\n", e.what());
    return 1;
  }
}
