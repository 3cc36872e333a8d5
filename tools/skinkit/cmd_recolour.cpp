// skinkit recolour FILE.tsz --hue H --saturation S --brightness B OUT.png: the skin before and
// after the skin manager's colour changes, side by side (master bitmap, palette, the normal
// colour of each section), so a skin author sees what a user's hue or brightness setting does.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "skin/data/skin_loader.h"
#include "skin/data/skin_recolour.h"
#include "tools/skinkit/command.h"
#include "tools/skinkit/package_folder.h"
#include "tools/skinkit/sheet_drawing.h"

namespace skinkit {
namespace {

constexpr int kPad = 8;
constexpr int kSwatch = 14;
constexpr int kMaxPicture = 560;
constexpr base::Bgra kPaper{0xE8, 0xE8, 0xE8, 0xFF};
constexpr base::Bgra kInk{0x20, 0x20, 0x20, 0xFF};

// Same checkerboard blend as the preview sheet: transparent pixels show as 4x4 light grey and
// white squares.
base::Bgra OverChecker(base::Bgra p, int x, int y) {
  const std::uint8_t checker = ((x / 4 + y / 4) & 1) ? 0xCC : 0xFF;
  const auto mix = [&](std::uint8_t c) { return std::uint8_t((c * p.a + checker * (255 - p.a)) / 255); };
  return base::Bgra{mix(p.b), mix(p.g), mix(p.r), 0xFF};
}

// Reads red from the low byte, green from the middle byte and blue from bits 16..23; 0x0000FF, for
// example, gives pure red.
base::Bgra OfColour(std::int32_t c) {
  return base::Bgra{std::uint8_t(c >> 16), std::uint8_t(c >> 8), std::uint8_t(c), 0xFF};
}

// Draws a 14-pixel square with a one-pixel ink border. A colour of -1 fills with paper, showing no
// colour. Pixels past the sheet's right or bottom edge are skipped.
void Swatch(base::Surface32& sheet, int x, int y, std::int32_t colour) {
  for (int dy = 0; dy < kSwatch; ++dy)
    for (int dx = 0; dx < kSwatch; ++dx) {
      const bool edge = dx == 0 || dy == 0 || dx == kSwatch - 1 || dy == kSwatch - 1;
      if (x + dx < sheet.width() && y + dy < sheet.height())
        sheet.Set(x + dx, y + dy, edge ? kInk : colour == -1 ? kPaper : OfColour(colour));
    }
}

// Copies at most kMaxPicture by kMaxPicture pixels from the image's top-left corner, blended over
// the checkerboard.
void Picture(base::Surface32& sheet, const base::Surface32& image, int left, int top) {
  for (int y = 0; y < std::min(kMaxPicture, image.height()); ++y)
    for (int x = 0; x < std::min(kMaxPicture, image.width()); ++x)
      sheet.Set(left + x, top + y, OverChecker(image.At(x, y), x, y));
}

// strtol allows a sign and leading spaces; trailing characters, an empty string or a value outside
// ±100000 fail.
bool ParseInt(const char* text, int& out) {
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  if (!end || *end || end == text || v < -100000 || v > 100000) return false;
  out = int(v);
  return true;
}

int Usage() {
  std::fprintf(stderr, "usage: skinkit recolour FILE.tsz [--hue H] [--saturation S] [--brightness B] OUT.png\n");
  return 2;
}

// Loads the package twice: once as it is, and once with the brightness passed as a load option and
// the colour change then applied. It then draws both master bitmaps, both palettes, and the
// first-state colour of up to 60 sections, before beside after.
int Recolour(std::span<const char* const> args) {
  std::vector<std::string> positional;
  skindata::ColourChange change;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view a = args[i];
    // Selects the field of the change that a flag sets; any other argument is positional. A flag
    // given twice keeps its last value.
    int* target = a == "--hue" ? &change.HueOffset : a == "--saturation" ? &change.Saturation
                  : a == "--brightness"                ? &change.Brightness
                                                       : nullptr;
    if (target) {
      // A flag with no valid number after it ends with the usage line and exit 2.
      if (i + 1 >= args.size() || !ParseInt(args[i + 1], *target)) return Usage();
      ++i;
    } else {
      positional.emplace_back(a);
    }
  }
  if (positional.size() != 2) return Usage();
  // Only brightness is clamped, to -100..100, before it reaches the load options and the title;
  // hue and saturation pass through as parsed.
  change.Brightness = std::clamp(change.Brightness, -100, 100);

  skindata::Skin before, after;
  try {
    const auto bytes = ReadFileBytes(positional[0]);
    before = skindata::LoadSkinFromPackage(bytes);
    skindata::LoadOptions options;
    options.Brightness = change.Brightness;
    after = skindata::LoadSkinFromPackage(bytes, options);
    skindata::ApplyColourChange(after, change);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "skinkit recolour: %s: %s\n", positional[0].c_str(), e.what());
    return 1;
  }

  const base::Surface32& m0 = *before.MasterBitmap;
  const base::Surface32& m1 = *after.MasterBitmap;
  // Each picture slot takes the before-bitmap's width, kept between 120 pixels and kMaxPicture;
  // the after-bitmap gets an equal slot.
  const int pic_w = std::min(kMaxPicture, std::max(m0.width(), 120));
  const int pic_h = std::min(kMaxPicture, m0.height());
  // At most 60 sections are listed.
  const int sections = int(std::min<std::size_t>(before.gd.size(), 60));
  const int rows = std::max(int(skindata::kPaletteSize), sections);
  // Two picture slots, three paddings, and 260 pixels for the palette and section columns.
  const int width = kPad * 3 + pic_w * 2 + 260;
  // Tall enough for the pictures or for the longer swatch column, whichever is taller; each swatch
  // row takes kSwatch + 2 = 16 pixels.
  const int height = std::max(kPad * 3 + kTextHeight + pic_h, kPad * 2 + kTextHeight * 2 + rows * (kSwatch + 2));
  base::Surface32 sheet(width, height);
  sheet.Fill(kPaper);

  char title[96];
  std::snprintf(title, sizeof title, "AFTER: HUE %d SAT %d BRIGHT %d", change.HueOffset, change.Saturation,
                change.Brightness);
  DrawText(sheet, kPad, kPad, "BEFORE", kInk);
  DrawText(sheet, kPad * 2 + pic_w, kPad, title, kInk);
  const int top = kPad * 2 + kTextHeight;
  Picture(sheet, m0, kPad, top);
  Picture(sheet, m1, kPad * 2 + pic_w, top);

  // Palette and section colours, before and after, in two columns of swatches.
  const int cx = kPad * 3 + pic_w * 2;
  DrawText(sheet, cx, kPad, "PALETTE", kInk);
  DrawText(sheet, cx + 110, kPad, "SECTIONS", kInk);
  for (int i = 0; i < int(skindata::kPaletteSize); ++i) {
    const int y = top + i * (kSwatch + 2);
    Swatch(sheet, cx, y, before.palette[std::size_t(i)]);
    Swatch(sheet, cx + kSwatch + 2, y, after.palette[std::size_t(i)]);
  }
  for (int i = 0; i < sections; ++i) {
    const int y = top + i * (kSwatch + 2);
    // Each section's first-state colour, before and after.
    Swatch(sheet, cx + 110, y, before.gd[std::size_t(i)].Props[0].Color);
    Swatch(sheet, cx + 110 + kSwatch + 2, y, after.gd[std::size_t(i)].Props[0].Color);
    // Section names are cut to 20 characters to fit the column.
    DrawText(sheet, cx + 110 + 2 * (kSwatch + 2) + 2, y + 3, before.gd[std::size_t(i)].ClassName.substr(0, 20), kInk);
  }
  if (!WriteFileBytes(positional[1], EncodePng(sheet))) {
    std::fprintf(stderr, "skinkit recolour: cannot write %s\n", positional[1].c_str());
    return 1;
  }
  std::printf("%s: %dx%d sheet\n", positional[1].c_str(), sheet.width(), sheet.height());
  return 0;
}

const SkinkitCommand kRecolour({"recolour", "FILE.tsz [--hue H] [--saturation S] [--brightness B] OUT.png",
                                "the skin before and after the manager's hue, saturation and brightness changes",
                                Recolour});

}  // namespace
}  // namespace skinkit
