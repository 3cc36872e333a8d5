// skinkit preview FILE.tsz OUT.png: the catalogue's sections painted by the engine in every state
// (painted_sheet.h);
//   --elements                        instead a sheet of every image element of the skin, each
//                                     state image side by side under its section and key;
//   --section NAME --size WxH --state N  one section painted at that size in that state.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "skin/data/skin_loader.h"
#include "tools/skinkit/command.h"
#include "tools/skinkit/package_folder.h"
#include "tools/skinkit/painted_sheet.h"
#include "tools/skinkit/sheet_drawing.h"

namespace skinkit {
namespace {

// Sheet layout in pixels: padding around items and columns, the gap between an element's state
// images, the height after which a new column starts, and the limits each element's picture is
// cropped to.
constexpr int kPad = 8;
constexpr int kStateGap = 3;
constexpr int kMaxColumnHeight = 1400;
constexpr int kMaxPieceWidth = 480, kMaxPieceHeight = 320;
constexpr base::Bgra kPaper{0xE8, 0xE8, 0xE8, 0xFF};
constexpr base::Bgra kInk{0x20, 0x20, 0x20, 0xFF};
constexpr base::Bgra kFaint{0x90, 0x90, 0x90, 0xFF};

// One image element on the sheet: its label, the bitmap it is cut from, the rectangle that holds
// all its state images side by side, and its state count.
struct Item {
  std::string label;
  const base::Surface32* image = nullptr;
  RECT r{};
  int states = 1;
  int width = 0, height = 0;  // on the sheet, label included
};

// The rectangle holds `states` images of equal width; a 90-pixel-wide rectangle with 3 states
// gives 30. max keeps a zero state count from dividing by zero.
int StateWidth(const Item& item) { return item.r.Width() / std::max(1, item.states); }

// All states with gaps between them, capped at kMaxPieceWidth; 3 states of 30 pixels give 3*30 +
// 2*3 = 96.
int PieceWidth(const Item& item) {
  return std::min(kMaxPieceWidth, item.states * StateWidth(item) + (item.states - 1) * kStateGap);
}

// Transparent pixels show a checkerboard, partly transparent ones are mixed over it.
base::Bgra OverChecker(base::Bgra p, int x, int y) {
  // 4x4 squares alternate between light grey and white; an odd x/4 + y/4 picks grey.
  const std::uint8_t checker = ((x / 4 + y / 4) & 1) ? 0xCC : 0xFF;
  // Linear blend by alpha: a=255 keeps the pixel and a=0 shows the checker. For example, c=0 with
  // a=128 over 0xFF gives (0 + 255*127)/255 = 127.
  const auto mix = [&](std::uint8_t c) { return std::uint8_t((c * p.a + checker * (255 - p.a)) / 255); };
  return base::Bgra{mix(p.b), mix(p.g), mix(p.r), 0xFF};
}

// Copies each state image into its own slot, left to right with kStateGap between them. The height
// is cropped to kMaxPieceHeight, and copying stops once the piece reaches kMaxPieceWidth from
// `left`. Source pixels outside the image are skipped and leave the paper showing. Checker
// coordinates are local to each state, so every state starts on the same pattern.
void DrawPiece(base::Surface32& sheet, const Item& item, int left, int top) {
  const int state_width = StateWidth(item);
  const int height = std::min(kMaxPieceHeight, int(item.r.Height()));
  for (int s = 0; s < item.states; ++s) {
    const int x0 = left + s * (state_width + kStateGap);
    for (int y = 0; y < height; ++y) {
      const int sy = item.r.top + y;
      if (sy < 0 || sy >= item.image->height()) continue;
      const base::Bgra* src = item.image->row(sy);
      for (int x = 0; x < state_width && x0 + x < left + kMaxPieceWidth; ++x) {
        const int sx = item.r.left + s * state_width + x;
        if (sx >= 0 && sx < item.image->width()) sheet.Set(x0 + x, top + y, OverChecker(src[sx], x, y));
      }
    }
  }
}

constexpr const char* kUsage =
    "usage: skinkit preview FILE.tsz OUT.png [--elements | --section NAME --size WxH --state N]\n";

bool WriteSheet(const char* path, const base::Surface32& sheet) {
  if (WriteFileBytes(path, EncodePng(sheet))) return true;
  std::fprintf(stderr, "skinkit preview: cannot write %s\n", path);
  return false;
}

// Accepts only 1 to 5 decimal digits, so the value stays within 0..99999 and cannot overflow an
// int; signs and spaces are refused.
bool ParseInt(std::string_view text, int& out) {
  if (text.empty() || text.size() > 5) return false;
  int v = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  out = v;
  return true;
}

int ElementSheet(const skindata::Skin& skin, const char* out);

// Options may come before or after the two paths. A value-taking flag given as the last argument
// fails its has_value test and falls to the unknown-option branch, which prints the usage.
int Preview(std::span<const char* const> args) {
  std::vector<const char*> positional;
  bool elements = false;
  std::string section;
  int width = 0, height = 0, state = 0;
  bool one = false, sized = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view a = args[i];
    const bool has_value = i + 1 < args.size();
    if (a == "--elements") {
      elements = true;
    } else if (a == "--section" && has_value) {
      section = args[++i];
      one = true;
    } else if (a == "--size" && has_value) {
      const std::string_view v = args[++i];
      sized = true;
      const auto x = v.find('x');
      if (x == std::string_view::npos || !ParseInt(v.substr(0, x), width) || !ParseInt(v.substr(x + 1), height)) {
        std::fprintf(stderr, "skinkit preview: --size wants WxH, got %s\n", args[i]);
        return 2;
      }
    } else if (a == "--state" && has_value) {
      if (!ParseInt(args[++i], state)) {
        std::fprintf(stderr, "skinkit preview: --state wants a number, got %s\n", args[i]);
        return 2;
      }
    } else if (a.starts_with("--")) {
      std::fprintf(stderr, "%s", kUsage);
      return 2;
    } else {
      positional.push_back(args[i]);
    }
  }
  // --elements and --section exclude each other; --size or --state without --section are accepted
  // and not used.
  if (positional.size() != 2 || (one && elements)) {
    std::fprintf(stderr, "%s", kUsage);
    return 2;
  }
  skindata::Skin skin;
  try {
    skin = skindata::LoadSkinFromPackage(ReadFileBytes(positional[0]));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "skinkit preview: %s: %s\n", positional[0], e.what());
    return 1;
  }
  if (elements) return ElementSheet(skin, positional[1]);
  if (one) {
    // The state stays 0 when --state is not given.
    if (!sized) {
      std::fprintf(stderr, "skinkit preview: --section needs --size WxH\n");
      return 2;
    }
    // An empty result is reported as an unknown section or an unsupported size, and the command
    // exits 1.
    const auto item = DrawPaintedItem(skin, section, width, height, state);
    if (!item) {
      std::fprintf(stderr, "skinkit preview: no section [%s] in the skin, or a size outside 1..4096\n",
                   section.c_str());
      return 1;
    }
    if (!WriteSheet(positional[1], *item)) return 1;
    std::printf("%s: [%s] %dx%d state %d\n", positional[1], section.c_str(), width, height, state);
    return 0;
  }
  const base::Surface32 sheet = DrawPaintedSheet(skin);
  if (!WriteSheet(positional[1], sheet)) return 1;
  std::printf("%s: painted sections on a %dx%d sheet\n", positional[1], sheet.width(), sheet.height());
  return 0;
}

// Shows every mask of the skin as one labelled piece. The label gives the index, class, property,
// image type, state count and size, plus MASK when the mask has one and (EMPTY) for an empty
// rectangle. Pieces are first laid out down columns, then the sheet is sized to fit and drawn.
int ElementSheet(const skindata::Skin& skin, const char* out) {

  std::vector<Item> items;
  for (std::size_t i = 0; i < skin.ma.size(); ++i) {
    const skindata::TsMaskData& m = skin.ma[i];
    Item item;
    item.image = &skin.ImageOf(m);
    item.r = m.R;
    // A mask whose ImageCount is 0 is still shown as one state.
    item.states = std::max<int>(1, m.ImageCount);
    static const char* const kTypes[] = {"FRAME", "TEXTURE", "GLYPH", "GLOW", "PNG GLYPH"};
    item.label = std::to_string(i) + " [" + m.ClassName + "] " + m.PropertyName + "  " + kTypes[m.ImgType] + " " +
                 std::to_string(m.ImageCount) + "X" + std::to_string(m.Width) + "X" + std::to_string(m.Height) +
                 (m.MaskType > 0 ? " MASK" : "") + (m.R.IsEmpty() ? " (EMPTY)" : "");
    item.width = std::max(TextWidth(item.label), PieceWidth(item));
    // The label row, a 3-pixel gap, the cropped picture height and padding below.
    item.height = kTextHeight + 3 + std::min(kMaxPieceHeight, int(m.R.Height())) + kPad;
    items.push_back(std::move(item));
  }

  // Items flow down columns of bounded height.
  struct Placed {
    const Item* item;
    int x, y;
  };
  std::vector<Placed> placed;
  int x = kPad, y = kPad, column_width = 0, sheet_width = kPad, sheet_height = kPad;
  for (const Item& item : items) {
    // A new column starts only when the current column already holds an item, so an item taller
    // than kMaxColumnHeight still goes at the top of a column. The next column begins past the
    // widest item of the current one, plus two paddings.
    if (y > kPad && y + item.height > kMaxColumnHeight) {
      x += column_width + 2 * kPad;
      y = kPad;
      column_width = 0;
    }
    placed.push_back({&item, x, y});
    y += item.height;
    column_width = std::max(column_width, item.width);
    // Both extents grow with each placement, so they end as the span of all columns plus padding.
    sheet_width = std::max(sheet_width, x + column_width + kPad);
    sheet_height = std::max(sheet_height, y + kPad);
  }
  // The minimum height leaves room for the "NO IMAGE ELEMENTS" line when the skin has no masks.
  base::Surface32 sheet(sheet_width, std::max(sheet_height, 2 * kPad + kTextHeight));
  sheet.Fill(kPaper);
  if (items.empty()) DrawText(sheet, kPad, kPad, "NO IMAGE ELEMENTS", kInk);
  for (const Placed& p : placed) {
    // Elements with an empty rectangle get a faint label and no picture.
    DrawText(sheet, p.x, p.y, p.item->label, p.item->r.IsEmpty() ? kFaint : kInk);
    if (!p.item->r.IsEmpty()) DrawPiece(sheet, *p.item, p.x, p.y + kTextHeight + 3);
  }
  if (!WriteSheet(out, sheet)) return 1;
  std::printf("%s: %zu elements on a %dx%d sheet\n", out, items.size(), sheet.width(), sheet.height());
  return 0;
}

const SkinkitCommand kPreview({"preview", "FILE.tsz OUT.png [--elements | --section NAME --size WxH --state N]",
                               "paint the catalogue's sections of a skin in their states (or its image elements)",
                               Preview});

}  // namespace
}  // namespace skinkit
