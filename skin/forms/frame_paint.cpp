/*
 * Turns a FrameLook and FrameMetrics into pixels. PaintFrame lays the FORM section over the whole
 * cache; then, only when there is a caption band, it adds the title section, the icon, the caption
 * text with its optional plate and glow, the size grip and the title buttons. Later layers cover
 * earlier ones. Sections, glow and glyphs are written to the surface directly, while the icon and
 * the text go through the DC on the cache's pixels. CaptionTextRect and CaptionColourIndex supply
 * the text's place and its colour section, and PaintButton centres one button glyph.
 */
#include "skin/forms/frame_paint.h"

#include <algorithm>

#include "platform/user/icons.h"
#include "platform/user/user.h"
#include "skin/paint/item_paint.h"
#include "skin/paint/mask_draw.h"

namespace skinforms {

namespace {

// One line, vertically centred, '&' drawn literally, and an ellipsis where the text overruns the
// rectangle.
constexpr UINT kTextFlags = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;

bool Valid(const skindata::Skin& skin, int index) { return skin.IsValidSkinIndex(index); }

}  // namespace

int CaptionColourIndex(const FrameLook& look) {
  if (!look.skin) return -1;
  if (Valid(*look.skin, look.caption_index)) return look.caption_index;
  if (Valid(*look.skin, look.title_index)) return look.title_index;
  return Valid(*look.skin, look.form_index) ? look.form_index : -1;
}

RECT CaptionTextRect(const FrameMetrics& m, const FrameLook& look, int text_width, int text_height) {
  const int icon_width = look.icon_rect.right > look.icon_rect.left ? look.icon_rect.Width() : 0;
  const bool plate = look.skin && Valid(*look.skin, look.caption_index);
  // For example, border 4, a 16-pixel icon, bi_left 0 and a plate give 4+16+0+2+4 = 26.
  const int room_left = m.border + icon_width + look.bi_left + (plate ? 2 : 0) + 4;
  // With a 400-pixel window and 90 pixels of buttons, room_right is 298; it never drops below
  // room_left, so the rectangle is never inverted.
  const int room_right = std::max(room_left, m.window.cx - look.buttons_width - 12);
  const int top = m.VCenter() - text_height / 2;
  RECT r{room_left, top, room_right, top + text_height};
  const int w = text_width;
  switch (look.align) {
    case CaptionAlign::Left:
      r.right = std::min(room_left + w, room_right);
      break;
    case CaptionAlign::Right:
      r.left = std::max(room_left, room_right - w);
      break;
    case CaptionAlign::Centre: {
      // Centred on the whole band, as a caption is expected to sit, then pushed back into the
      // room: a long caption never runs under the buttons or over the icon.
      const int band = m.window.cx - 2 * m.border;
      // With window 400, border 4 and text 100 wide: band 392, left 4+146 = 150; clamped to [26,
      // 198] it stays 150, and right is 250.
      int left = m.border + (band - w) / 2;
      left = std::clamp(left, room_left, std::max(room_left, room_right - w));
      r.left = left;
      r.right = std::min(left + w, room_right);
      break;
    }
  }
  return r;
}

HFONT CreateCaptionFont() {
  NONCLIENTMETRICS ncm{};
  ncm.cbSize = sizeof(ncm);
  SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0);
  return CreateFontIndirect(&ncm.lfCaptionFont);
}

void PaintButton(base::Surface32& cache, const skindata::Skin& skin, const TitleButton& button, int state,
                 bool dimmed) {
  if (!button.Shown() || !skin.IsValidImgIndex(button.glyph)) return;
  const skindata::TsMaskData& mask = skin.ma[std::size_t(button.glyph)];
  // Half strength applies only in the resting state 0; hot or pressed states stay at full strength
  // even when dimmed.
  const int mode = state == 0 && dimmed ? 2 : 1;
  // Centred in the button: a 20-pixel button with a 16-pixel glyph puts the glyph 2 pixels in.
  const POINT at{button.rect.left + (button.rect.Width() - mask.Width) / 2,
                 button.rect.top + (button.rect.Height() - mask.Height) / 2};
  paint::DrawSkinGlyph(cache, at, state, mode, mask, skin.ImageOf(mask), paint::MakeCacheInfo(cache));
}

void PaintFrame(base::Surface32& cache, HDC dc, const FrameMetrics& m, const FrameLook& look, HFONT font,
                paint::GlowMaskCache& glow) {
  // Without a skin, a valid FORM section or any pixels, nothing is painted at all.
  if (!look.skin || !Valid(*look.skin, look.form_index) || cache.empty()) return;
  const skindata::Skin& skin = *look.skin;
  const RECT all{0, 0, cache.width(), cache.height()};
  paint::PaintItem(skin, look.form_index, paint::EmptyCI, look.active, all, POINT{0, 0}, cache);
  // A frame without a caption band stops after FORM, so the grip and the buttons are not painted
  // either.
  if (m.caption <= 0) return;

  // The band is cut to the cache's height in case the header is taller than the window.
  const RECT band{0, 0, cache.width(), std::min(cache.height(), m.HeaderBottom())};
  if (Valid(skin, look.title_index))
    paint::PaintItem(skin, look.title_index, paint::MakeCacheInfo(cache), look.active, band, POINT{0, 0}, cache);

  if (look.icon && look.icon_rect.right > look.icon_rect.left && dc) {
    DrawIconEx(dc, look.icon_rect.left, look.icon_rect.top, look.icon, look.icon_rect.Width(),
               look.icon_rect.Height(), 0, nullptr, DI_NORMAL);
  }

  const int colour_index = CaptionColourIndex(look);
  if (!look.caption.empty() && dc && colour_index >= 0) {
    // The font is selected only when one is given, and the old one is put back after the text.
    HGDIOBJ old_font = font ? SelectObject(dc, font) : nullptr;
    SIZE extent = paint::acGetTextExtent(dc, look.caption, nullptr);
    RECT text = CaptionTextRect(m, look, extent.cx, extent.cy);
    // A room squeezed to nothing (room_right equal to room_left) leaves an empty rectangle, and
    // then no plate or text is drawn.
    if (text.right > text.left) {
      if (Valid(skin, look.caption_index)) {
        // The plate reaches 4 pixels beyond the text on each side and 2 above and below; only its
        // left edge is held inside the window.
        RECT plate{text.left - 4, text.top - 2, text.right + 4, text.bottom + 2};
        plate.left = std::max(0, plate.left);
        paint::PaintItem(skin, look.caption_index, paint::MakeCacheInfo(cache), look.active, plate, POINT{0, 0},
                         cache);
      }
      const skindata::TsGeneralData& colours = skin.gd[std::size_t(colour_index)];
      const int glow_size = colours.State(look.active).GlowSize;
      // The glow goes into the cache before the text is written, so the text sits on top; a glow
      // size of 0 skips it.
      if (glow_size > 0) {
        const TColor glow_colour = TColor(colours.State(look.active ? 1 : 0).GlowColor);
        paint::acDrawGlowForText(cache, look.caption, text, glow, glow_colour, glow_size, 15, kTextFlags, font);
      }
      paint::WriteTextEx(dc, look.caption, look.enabled, text, kTextFlags, skin, colour_index, look.active != 0);
    }
    if (old_font) SelectObject(dc, old_font);
  }

  if (look.grip_rect.right > look.grip_rect.left && skin.IsValidImgIndex(look.grip_glyph)) {
    const skindata::TsMaskData& g = skin.ma[std::size_t(look.grip_glyph)];
    paint::DrawSkinGlyph(cache, POINT{look.grip_rect.left, look.grip_rect.top}, 0, 1, g, skin.ImageOf(g),
                         paint::MakeCacheInfo(cache));
  }

  if (look.buttons) {
    // Buttons rest dimmed on an inactive or disabled form and when they are disabled themselves;
    // PaintButton applies this only in state 0.
    const bool dimmed_form = look.active == 0 || !look.enabled;
    for (const TitleButton* b : look.buttons->All()) PaintButton(cache, skin, *b, b->state, dimmed_form || !b->enabled);
  }
}

}  // namespace skinforms
