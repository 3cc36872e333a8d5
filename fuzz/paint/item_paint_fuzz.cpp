// Painting sections of a small fuzzed skin: the input is a master bitmap and an options text.
// Every section is painted at a size, state and background taken from the input, and every
// element is drawn as a frame, a glyph and a texture in each fill mode, so that untrusted
// rectangles, border widths, frame counts and mask types reach the painters.
//
// Layout: byte 0 master width (1..32), byte 1 master height (1..32), byte 2 paint width,
// byte 3 paint height, byte 4 state, byte 5 background kind, then width * height bytes of
// master pixels (low values become the key colour), then the options text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/error.h"
#include "skin/data/skin_loader.h"
#include "skin/paint/border_fast.h"
#include "skin/paint/copy_bmp32.h"
#include "skin/paint/item_background.h"
#include "skin/paint/item_control.h"
#include "skin/paint/item_paint.h"
#include "skin/paint/mask_draw.h"
#include "skin/paint/template_draw.h"
#include "skin/paint/texture_fill.h"

namespace {

// Writes the low `bytes` bytes of v, lowest first: Put(out, 54, 4) appends 0x36, 0, 0, 0.
void Put(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
}

std::vector<std::uint8_t> Bmp24(int w, int h, const std::uint8_t* pixels) {
  // A BMP row is padded to a multiple of 4 bytes: w = 5 gives 15 bytes of pixels, and (15 + 3) &
  // ~3 makes 16.
  const std::uint32_t row = (std::uint32_t(w) * 3 + 3) & ~3u;
  std::vector<std::uint8_t> out{'B', 'M'};
  // The file size is the 14-byte file header plus the 40-byte info header (54), then the padded
  // rows.
  Put(out, 54 + row * std::uint32_t(h), 4);
  Put(out, 0, 4);
  Put(out, 54, 4);
  Put(out, 40, 4);
  Put(out, std::uint32_t(w), 4);
  Put(out, std::uint32_t(h), 4);
  Put(out, 1, 2);
  Put(out, 24, 2);
  // No compression, the size of the pixel data, the resolution in pixels per metre, and no palette
  // counts.
  for (std::uint32_t v : {0u, row * std::uint32_t(h), 2835u, 2835u, 0u, 0u}) Put(out, v, 4);
  // A positive height means the rows are stored bottom-up, so the last input row is written first.
  for (int y = h - 1; y >= 0; --y) {
    for (int x = 0; x < w; ++x) {
      const std::uint8_t v = pixels[y * w + x];
      // Bytes go B, G, R, so FF 00 FF is magenta, the key colour.
      if (v < 40) {
        out.insert(out.end(), {0xFF, 0x00, 0xFF});
      } else {
        // The multiplications wrap in uint8_t: v = 100 gives B 100, G 44 (300 − 256) and R 188
        // (700 − 512).
        out.insert(out.end(), {v, std::uint8_t(v * 3), std::uint8_t(v * 7)});
      }
    }
    for (std::uint32_t pad = std::uint32_t(w) * 3; pad < row; ++pad) out.push_back(0);
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 6) return 0;
  // The master is 1..32 on a side. The painted picture is 0..47 on a side, so empty targets also
  // reach the painters.
  const int mw = data[0] % 32 + 1, mh = data[1] % 32 + 1;
  const int pw = data[2] % 48, ph = data[3] % 48;
  // The state runs from −1 to 6.
  const int state = data[4] % 8 - 1;
  const int background = data[5] % 4;
  const std::size_t pixels = std::size_t(mw) * std::size_t(mh);
  // Input too short to hold every master pixel is skipped. At most there are 32 × 32 = 1024 of
  // them.
  if (size < 6 + pixels) return 0;
  const std::vector<std::uint8_t> master = Bmp24(mw, mh, data + 6);
  const std::string_view text(reinterpret_cast<const char*>(data + 6 + pixels), size - 6 - pixels);
  // The fixed GLOBALINFO section names the master, and the fuzzed text follows it.
  const std::string options = "[GLOBALINFO]\nMASTERBITMAP=MASTER.BMP\nLO_SOURCE=0\nSH_SOURCE=0\n" + std::string(text);

  skindata::Skin skin;
  try {
    skin = skindata::LoadSkinFromOptions(
        options,
        [&](std::string_view name) -> skindata::ImageBytes {
          // The span views `master`, which lives until the run ends.
          if (name == "MASTER.BMP") return std::span<const std::uint8_t>(master);
          return std::nullopt;
        },
        {});
  } catch (const base::Error&) {
    return 0;
  }

  // An opaque 60 × 60 picture stands for the parent's background.
  base::Surface32 parent(60, 60);
  parent.Fill(base::Bgra{10, 20, 30, 255});
  paint::TCacheInfo ci = paint::EmptyCI;
  // Kind 1 caches the parent at offsets −5..64. Kind 2 gives a fill colour with a rectangle of
  // 0..8 coordinates. Kinds 0 and 3 keep EmptyCI.
  if (background == 1) ci = paint::MakeCacheInfo(parent, data[2] % 70 - 5, data[3] % 70 - 5);
  if (background == 2) {
    ci.FillColor = 0x336699;
    ci.Bmp = &parent;
    ci.FillRect = RECT{data[2] % 9, data[3] % 9, data[4] % 9, data[5] % 9};
  }

  base::Surface32 bmp(pw, ph);
  for (std::size_t i = 0; i < skin.gd.size(); ++i) {
    // Each section is painted twice: plainly, then at state + 1 and shifted by 1, 1 with a look
    // whose hue and saturation run from −128 to 127.
    paint::PaintItem(skin, int(i), ci, state, RECT{0, 0, pw, ph}, POINT{data[4] % 5, data[5] % 5}, bmp);
    paint::ItemLook look;
    look.ColorTone = 0x102030;
    look.HueOffset = data[2] - 128;
    look.Saturation = data[3] - 128;
    paint::PaintItem(skin, int(i), ci, state + 1, RECT{1, 1, pw, ph}, POINT{0, 0}, bmp, look, true);
  }
  for (std::size_t i = 0; i < skin.ma.size(); ++i) {
    const skindata::TsMaskData& m = skin.ma[i];
    const base::Surface32& image = skin.ImageOf(m);
    paint::DrawSkinRect(bmp, RECT{-2, 1, pw + 3, ph}, ci, m, image, state, true);
    paint::DrawSkinGlyph(bmp, POINT{data[2] % 9 - 4, data[3] % 9 - 4}, state, data[4] % 2, m, image, ci);
    // Each of the sixteen mode values 0..15 reaches both tilers.
    for (int mode = 0; mode < 16; ++mode) {
      RECT area{1, 2, pw, ph};
      paint::TileBitmap(bmp, area, image, m, mode);
      paint::TileMasked(bmp, RECT{0, 0, pw, ph}, ci, m, image, mode);
    }
    paint::FillTransPixels32(bmp, parent, RECT{0, 0, pw, ph}, POINT{1, 1}, m, image, 13 + data[5] % 5);
    paint::TacBGInfo answer;
    answer.BgType = background == 1 ? paint::TacBGType::btCache : paint::TacBGType::btFill;
    answer.Bmp = &parent;
    answer.Offset = POINT{data[2] % 11 - 5, data[3] % 11 - 5};
    paint::UpdateCorners(bmp, m, image, state, paint::scAllCorners, answer, POINT{3, -2});
    paint::DrawSkinRect32Ex(bmp, RECT{1, -1, pw + 2, ph - 1}, ci, m, image, state,
                            RECT{data[2] % 5, data[3] % 5, data[4] % 5, data[5] % 5}, data[5]);
    paint::PaintControlByTemplate(bmp, image, RECT{-1, 0, pw, ph + 1}, m.R, RECT{m.WL, m.WT, m.WR, m.WB},
                                  RECT{data[2] % 7 - 1, data[3] % 7, data[4] % 7, data[5] % 7},
                                  RECT{data[2] % 3, data[3] % 3, data[4] % 3, data[5] % 3}, data[4] & 1, data[5] & 1);
    paint::CopyBmp32(RECT{data[2] % 9 - 4, data[3] % 9 - 4, pw, ph}, m.R, bmp, data[4] & 1, data[5] % 120 - 10,
                     data[2] & 1 ? paint::clNone : 0x2080C0, data[3] & 1, ci, image);
  }
  // The first section is painted with section index −1 and the others with the previous index. The
  // border width runs from −2 to 6.
  for (std::size_t i = 0; i < skin.gd.size(); ++i) {
    paint::FastBorderControl control;
    control.skin_index = int(i);
    control.plain_background = data[4] & 1;
    control.position = POINT{data[2] % 13 - 6, data[3] % 13 - 6};
    paint::TacBGInfo answer;
    answer.BgType = background == 1 ? paint::TacBGType::btCache : paint::TacBGType::btFill;
    answer.Bmp = &parent;
    base::Surface32 screen(pw, ph);
    paint::PaintBorderFast(bmp, RECT{0, 0, pw, ph}, data[5] % 9 - 2, state, skin, control, answer, &screen);
    paint::PaintSection(bmp, skin, int(i) - 1, int(i), background == 1 ? &parent : nullptr, POINT{data[2] % 70 - 5, 3},
                        0x404040, state);
  }
  // Grey and blend are applied together at the end, over everything painted before.
  paint::BmpDisabledKind(bmp, paint::dkBlended | paint::dkGrayed, ci, POINT{data[4] % 7 - 3, 2}, 0x808080);
  return 0;
}
