#pragma once
// Painting a skinned frame into the frame cache, a 32-bit picture of the whole window: the
// FORM section over everything (background, border mask, corner images), the title section
// over the band, the icon, the caption text, the size grip and the caption buttons in their
// resting looks (hot and pressed looks of faded buttons live in their overlays).
#include <string>
#include <string_view>

#include "platform/base/surface.h"
#include "platform/gdi/gdi.h"
#include "skin/data/skin.h"
#include "skin/forms/frame_metrics.h"
#include "skin/forms/title_buttons.h"
#include "skin/paint/item_text.h"

namespace skinforms {

enum class CaptionAlign { Left, Right, Centre };

struct FrameLook {
  const skindata::Skin* skin = nullptr;
  int form_index = -1;     // the FORM section
  int title_index = -1;    // FORMTITLE (or the provider's TitleSkin), -1 none
  int caption_index = -1;  // CAPTION: a plate behind the text, -1 none
  int active = 1;          // 0 inactive, 1 active: the state index of every section
  bool enabled = true;     // the form is enabled
  std::string caption;
  CaptionAlign align = CaptionAlign::Left;
  int bi_left = 0;
  RECT icon_rect{};        // empty: no icon
  HICON icon = nullptr;
  RECT grip_rect{};        // empty: no grip
  int grip_glyph = -1;
  const TitleLayout* buttons = nullptr;
  int buttons_width = 0;   // TitleButtonsWidth
};

// The rectangle of the caption text (window coordinates) for a text `text_width` wide. Left
// and right aligned text lives between the icon and the buttons; centred text is centred in the
// whole band but kept off the frame and the buttons. Wider text ends at the room's edge (the
// painter puts an ellipsis there).
RECT CaptionTextRect(const FrameMetrics& m, const FrameLook& look, int text_width, int text_height);

// The section whose colours the caption text takes: CAPTION, else the title, else FORM (a skin
// without either title section still gets a readable caption).
int CaptionColourIndex(const FrameLook& look);

// The caption font: the system caption font (SPI_GETNONCLIENTMETRICS); the caller deletes it.
HFONT CreateCaptionFont();

// Paints the whole cache (already sized to the window). `dc` is a memory DC on the cache's
// pixels, used for the text and the icon; `glow` keeps the caption glow between paints.
void PaintFrame(base::Surface32& cache, HDC dc, const FrameMetrics& m, const FrameLook& look, HFONT font,
                paint::GlowMaskCache& glow);

// A button's glyph at full strength (opacity mode 1), or at half strength (2) when it rests in
// state 0 while it, the form or the form's activation is off.
void PaintButton(base::Surface32& cache, const skindata::Skin& skin, const TitleButton& button, int state,
                 bool dimmed);

}  // namespace skinforms
