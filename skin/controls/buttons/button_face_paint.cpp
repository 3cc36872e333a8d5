// Composing a skinned button into its cache: background and border of the section in the
// paint state, the caption with its focus rectangle, the glyph, and the disabled look.
#include <algorithm>

#include "platform/user/user.h"
#include "skin/controls/buttons/button_face.h"
#include "skin/data/background_parent.h"
#include "skin/paint/colour_ops.h"
#include "skin/paint/item_paint.h"
#include "skin/paint/item_text.h"
#include "skin/paint/mask_draw.h"

namespace skinbuttons {

using namespace skindata;
using skincontrols::StateOf;

namespace {

// Maps the look's horizontal alignment to the DrawText flag; taCenter and any other value give
// DT_CENTER.
UINT AlignmentFlag(TAlignment a) {
  switch (a) {
    case taLeftJustify: return DT_LEFT;
    case taRightJustify: return DT_RIGHT;
    default: return DT_CENTER;
  }
}

// A dotted one-pixel frame, every other pixel along the edges, straight into the picture.
void DottedFrame(base::Surface32& bmp, const RECT& r, TColor colour) {
  // The colour's byte at bits 16..23 goes into the pixel's first channel and its low byte into the
  // third; the frame is always fully opaque.
  const base::Bgra c{std::uint8_t((colour >> 16) & 0xFF), std::uint8_t((colour >> 8) & 0xFF), std::uint8_t(colour & 0xFF),
                     0xFF};
  // An empty or inverted rectangle draws nothing.
  if (r.right - r.left < 1 || r.bottom - r.top < 1) return;
  // Pixels outside the picture are skipped, so a focus frame that reaches past the cache's edge is
  // cut rather than written out of bounds.
  const auto put = [&](int x, int y) {
    if (bmp.Contains(x, y)) bmp.Set(x, y, c);
  };
  // Top and bottom edges from the left corner in steps of two: for left 3 and right 9 the pixels
  // 3, 5 and 7 are set.
  for (int x = r.left; x < r.right; x += 2) {
    put(x, r.top);
    put(x, r.bottom - 1);
  }
  // Left and right edges, likewise every second row; the corner pixels are shared with the loop
  // above.
  for (int y = r.top; y < r.bottom; y += 2) {
    put(r.left, y);
    put(r.right - 1, y);
  }
}

}  // namespace

// Measures the caption wrapped into the width MaxCaptionWidth leaves: DrawText with DT_CALCRECT on
// a 1x1 scratch bitmap with the button's font only computes the rectangle and draws nothing. A
// hidden or empty caption, or one with no room, gives 0x0.
SIZE TacButtonFace::CaptionSize() {
  const std::string caption = button_.Caption();
  const SIZE glyph = GlyphSize();
  const int width =
      MaxCaptionWidth(button_.Width(), Margin(), Spacing(), glyph, Layout(), Look.ShowCaption && !caption.empty());
  if (width <= 0) return SIZE{0, 0};
  TBitmap scratch(1, 1);
  TCanvas& canvas = scratch.Canvas();
  canvas.Font().Assign(button_.Font());
  // Zero height on purpose: DT_CALCRECT fills in the height the text needs, wrapping at `width`
  // when DT_WORDBREAK is set.
  RECT r{0, 0, width, 0};
  const UINT flags =
      DT_CALCRECT | DT_EXPANDTABS | AlignmentFlag(Look.TextAlignment) | (Look.WordWrap ? DT_WORDBREAK : 0u);
  canvas.TextRect(r, caption, flags);
  return SIZE{std::max(0, int(r.right - r.left)), std::max(0, int(r.bottom - r.top))};
}

// Draws into caption_rect_, so PrepareCache must place the caption first; `shift` moves the text
// and its focus frame one pixel right and down.
void TacButtonFace::DrawCaption(TBitmap& cache, int paint_state, bool shift) {
  const std::string caption = button_.Caption();
  const TsGeneralData* g = data_.Section();
  if (!g || caption.empty()) return;
  RECT r = caption_rect_;
  if (shift) r = RECT{r.left + 1, r.top + 1, r.right + 1, r.bottom + 1};
  const UINT flags = AlignmentFlag(Look.TextAlignment) | DT_EXPANDTABS | DT_VCENTER | DT_END_ELLIPSIS | DT_NOCLIP |
                     (Look.WordWrap ? DT_WORDBREAK : 0u);
  // Colours come from the section state chosen for painting (paint_state), not from the raw button
  // state.
  const TsGenState& s = StateOf(*g, paint_state);
  TCanvas& canvas = cache.Canvas();
  canvas.Font().Assign(button_.Font());
  canvas.Brush().SetStyle(bsClear);
  const bool enabled = button_.Enabled();
  if (enabled) {
    // Contours first, then the text in the state's colour.
    const struct {
      std::int32_t colour;
      int dx, dy;
    } contours[] = {{s.FontColor.Left, -1, 0}, {s.FontColor.Top, 0, -1}, {s.FontColor.Right, 1, 0},
                    {s.FontColor.Bottom, 0, 1}};
    for (const auto& c : contours) {
      if (c.colour == -1) continue;
      canvas.Font().SetColor(TColor(c.colour & 0xFFFFFF));
      RECT moved{r.left + c.dx, r.top + c.dy, r.right + c.dx, r.bottom + c.dy};
      canvas.TextRect(moved, caption, flags);
    }
    canvas.Font().SetColor(TColor(s.FontColor.Color & 0xFFFFFF));
  } else {
    // Disabled: one pass without contours, in the normal state's font colour blended toward the
    // normal state's background by kDisabledTextBlend.
    const TsGenState& s0 = StateOf(*g, 0);
    canvas.Font().SetColor(TColor(paint::BlendColors(std::uint32_t(s0.FontColor.Color), std::uint32_t(s0.Color),
                                                     std::uint8_t(paint::kDisabledTextBlend)) &
                                  0xFFFFFF));
  }
  canvas.TextRect(r, caption, flags);

  const TsSkinManager* manager = data_.GetSkinManager();
  // The focus frame needs all of: enabled, a manager with ShowFocusRect, real keyboard focus,
  // ShowFocus and ShowCaption.
  if (enabled && manager && manager->ButtonsOptions.ShowFocusRect && Focused() && Look.ShowFocus &&
      Look.ShowCaption) {
    const int fm = Look.FocusMargin;
    // The frame surrounds the caption by FocusMargin, plus one extra pixel left and right: margin
    // 1 and a caption spanning 10..50 give 8..52 across.
    const RECT f{r.left - fm - 1, r.top - fm, r.right + fm + 1, r.bottom + fm};
    // The frame's colour comes from state 2, or from state g->States when that is lower.
    const TsGenState& fs = StateOf(*g, std::min(2, g->States));
    DottedFrame(cache.Surface(), f, TColor(fs.FontColor.Color & 0xFFFFFF));
  }
}

// Composes in a fixed order: background (with border unless drawn later), caption, glyph, the
// OnPaint hook, the late border, the disabled overlay; then records the key that PaintTo compares
// to decide whether the cache is stale.
bool TacButtonFace::PrepareCache() {
  const Skin* skin = data_.CurrentSkin();
  const TsGeneralData* g = data_.Section();
  if (!skin || !g || !Skinned()) return false;
  const int w = button_.Width(), h = button_.Height();
  if (w <= 0 || h <= 0) return false;

  paint::TacBGInfo info;
  ControlBackgroundParent parent(button_.Parent());
  paint::GetBGInfo(info, button_.Parent() ? &parent : nullptr, false);
  // The parent's background cannot be copied yet: FUpdating makes PaintTo skip painting, and
  // AC_ENDPARENTUPDATE clears it and repaints.
  if (info.BgType == paint::TacBGType::btNotReady) {
    data_.FUpdating = true;
    return false;
  }
  data_.FUpdating = false;
  data_.InitCacheBmp();
  TBitmap& cache = *data_.FCacheBmp();
  base::Surface32& bmp = cache.Surface();
  // Background info moved by the button's position, so the parent's picture behind the button
  // lines up with the cache.
  const paint::TCacheInfo ci = paint::BGInfoToCI(info).Moved(button_.Left(), button_.Top());

  // The key is taken once, so the state painted and the state recorded in cached_ agree even if
  // the pointer moves meanwhile.
  const CacheKey key = KeyNow();
  const ButtonState state = ButtonState(key.state);
  const int paint_state = PaintState(state, g->States);
  const RECT all{0, 0, w, h};

  paint::ItemLook look;
  look.TextureIndex = data_.Texture;
  look.HotTextureIndex = data_.HotTexture;
  look.ColorTone = data_.FColorTone;
  look.HueOffset = data_.FHUEOffset;
  look.Saturation = data_.FSaturation;
  const bool border = skin->IsValidImgIndex(data_.BorderIndex);
  // With DrawOverBorder or no valid border image, PaintItem draws background and border together;
  // otherwise only the background now, and the border after the content.
  if (Look.DrawOverBorder || !border) {
    paint::PaintItem(*skin, data_.SkinIndex, ci, paint_state, all, POINT{0, 0}, bmp, look, true);
  } else {
    paint::PaintItemBG(*skin, data_.SkinIndex, ci, paint_state, all, POINT{0, 0}, bmp, data_.Texture,
                       data_.HotTexture);
  }

  // Glyph and caption places.
  const TsSkinManager* manager = data_.GetSkinManager();
  // Shifting content on press is a manager option; without a manager nothing shifts.
  const bool shift = state == bsPressed && manager && manager->ButtonsOptions.ShiftContentOnClick;
  ButtonLayoutInput layout;
  layout.Client = button_.ClientRect();
  layout.Glyph = GlyphSize();
  layout.Text = Look.ShowCaption ? CaptionSize() : SIZE{0, 0};
  layout.Layout = Layout();
  layout.Alignment = Look.Alignment;
  layout.Margin = Margin();
  layout.Spacing = Spacing();
  layout.VerticalAlignment = Look.VerticalAlignment;
  const ButtonLayoutResult placed = CalcButtonLayout(layout);
  glyph_pos_ = placed.GlyphPos;
  caption_rect_ = placed.TextBounds;
  // TextOffset moves only the caption, along the layout axis: offset 3 with blGlyphLeft moves it 3
  // pixels right, with blGlyphTop 3 pixels down.
  if (Look.TextOffset != 0) {
    const bool horizontal = Layout() == blGlyphLeft || Layout() == blGlyphRight;
    const int dx = horizontal ? Look.TextOffset : 0, dy = horizontal ? 0 : Look.TextOffset;
    caption_rect_ = RECT{caption_rect_.left + dx, caption_rect_.top + dy, caption_rect_.right + dx,
                         caption_rect_.bottom + dy};
  }

  if (Look.ShowCaption) DrawCaption(cache, paint_state, shift);
  if (layout.Glyph.cx > 0 && layout.Glyph.cy > 0) {
    const bool enabled = button_.Enabled();
    GlyphPaint how;
    how.State = state;
    how.Enabled = enabled;
    const bool discoloured = manager && manager->Effects.DiscoloredGlyphs();
    // Grayed in the normal state for Look.Grayed, discoloured glyphs, or disabled with dkGrayed;
    // in any state when disabled with dgGrayed. A GlyphColorTone then forces greying with that
    // tint.
    how.Grayed = (state == bsNormal && (Look.Grayed || discoloured || (!enabled && (Look.DisabledKind & paint::dkGrayed)))) ||
                 (!enabled && (Look.DisabledGlyphKind & dgGrayed));
    if (Look.GlyphColorTone != clNone) {
      how.Grayed = true;
      how.Tone = Look.GlyphColorTone;
    }
    // Blend applies only in the normal state; disabled with dgBlended raises it to at least 50
    // percent.
    how.Blend = state == bsNormal ? Look.Blend : 0;
    if (!enabled && (Look.DisabledGlyphKind & dgBlended)) how.Blend = std::max(how.Blend, 50);
    POINT at = glyph_pos_;
    if (shift) at = POINT{at.x + 1, at.y + 1};
    // Reflected lifts the glyph by a sixth of its width: a 24-pixel glyph moves 4 pixels up.
    if (Look.Reflected) at.y -= layout.Glyph.cx / 6;
    DrawGlyph(cache, at, how);
  }
  if (OnPaint) OnPaint(cache);

  if (!Look.DrawOverBorder && border) {
    const TsMaskData& mask = skin->ma[std::size_t(data_.BorderIndex)];
    paint::DrawSkinRect(bmp, all, ci, mask, skin->ImageOf(mask), paint_state, true);
  }
  // The disabled overlay comes last, so it covers background, caption, glyph and border alike.
  if (!button_.Enabled())
    paint::BmpDisabledKind(bmp, Look.DisabledKind, ci, POINT{0, 0}, TColor(StateOf(*g, 0).Color & 0xFFFFFF));

  // With BGChanged cleared and the key stored, later paints copy the cache without recomposing
  // until the key differs.
  data_.BGChanged = false;
  cached_ = key;
  return true;
}

}  // namespace skinbuttons
