/*
 * Paints a status bar wholly from the skin. OnMessage intercepts the bar's messages, and
 * PrepareCache composes the section, each panel at the rectangle from PanelRects, and the size
 * grip into the skin data's cache; paint messages and the non-client frame copy from that cache.
 * PanelRects feeds the bar's size and panel widths to the pure layout functions, so what is
 * painted matches the rectangles reported. Messages that change texts or the simple mode set
 * BGChanged so the next paint refills the cache, and PaintBorder may refill it itself when the
 * frame is painted before the client area.
 */
#include "skin/controls/panels/status_bar.h"

#include "platform/controls/status_bar.h"
#include "platform/framework/canvas.h"
#include "platform/user/scoped.h"
#include "platform/user/user.h"
#include "skin/controls/common/common_messages.h"
#include "skin/controls/panels/container.h"
#include "skin/controls/panels/status_bar_layout.h"
#include "skin/data/background_parent.h"
#include "skin/data/engine_delivery.h"
#include "skin/paint/item_control.h"
#include "skin/paint/item_text.h"
#include "skin/paint/mask_draw.h"
#include "skin/paint/piece_ops.h"

namespace skincontrols {

using namespace skindata;

TsStatusBar::TsStatusBar(TComponent* owner)
    : TStatusBar(owner), skin_data_(std::make_unique<TsCommonData>(this, true)) {
  skin_data_->COC = COC_TsStatusBar;
  skin_data_->HookOwner([this](TMessage& m, const TNextWindowProc& next) { OnMessage(m, next); });
}

TsStatusBar::~TsStatusBar() { Destroying(); }

void TsStatusBar::Loaded() {
  TStatusBar::Loaded();
  skin_data_->Loaded(false);  // the font colour stays: see ContainerShowing
  TakeSectionColour(*skin_data_, *this);
}

std::vector<RECT> TsStatusBar::PanelRects() {
  std::vector<int> widths;
  // Widths are taken in panel order; the layout ignores the last one and stretches that panel to
  // the usable width.
  for (int i = 0; i < Panels().Count(); ++i) widths.push_back(Panels()[i].Width());
  return StatusPanelRects(Width(), Height(), widths, SimplePanel(), SizeGrip());
}

bool TsStatusBar::PrepareCache() {
  TsCommonData& d = *skin_data_;
  const Skin* skin = d.CurrentSkin();
  if (!skin || !d.Skinned()) return false;
  d.InitCacheBmp();
  // An empty cache has nothing to show but still counts as ready.
  if (d.CacheEmpty()) return true;
  ControlBackgroundParent parent(Parent());
  const paint::ItemLook look = ControlLook(d, *this);
  if (!paint::PaintSkinControl(*skin, d.SkinIndex, Parent() ? &parent : nullptr, POINT{Left(), Top()}, 0,
                               RECT{0, 0, Width(), Height()}, POINT{0, 0}, d.FCacheBmp()->Surface(), look, true)) {
    // On failure the cache is cleared and FUpdating set, so the next paint retries instead of
    // copying a partial picture.
    d.FUpdating = true;
    d.ClearCache();
    return false;
  }
  const std::vector<RECT> rects = PanelRects();
  // The count lets PaintPanel tell the last panel, which gets no divider; in simple mode there is
  // one rectangle.
  for (std::size_t i = 0; i < rects.size(); ++i) PaintPanel(int(i), rects[i], int(rects.size()));
  if (SizeGrip()) PaintGrip();
  d.BGChanged = false;
  d.FUpdating = false;
  return true;
}

void TsStatusBar::PaintPanel(int index, const RECT& rect, int count) {
  TsCommonData& d = *skin_data_;
  const Skin& skin = *d.CurrentSkin();
  base::Surface32& bmp = d.FCacheBmp()->Surface();
  // Matches the layout: with SimplePanel set or no panels there is one rectangle at index 0, and
  // Panels() is not indexed.
  const bool simple = SimplePanel() || Panels().Count() == 0;
  const int panel_mask = skin.GetMaskIndex(d.SkinIndex, "STATUSPANELMASK");
  if (skin.IsValidImgIndex(panel_mask)) {
    const TsMaskData& m = skin.ma[std::size_t(panel_mask)];
    // In simple mode the panel mask frames the whole bar, not the shrunk rectangle.
    const RECT area = simple ? RECT{0, 0, Width(), Height()} : rect;
    const base::Surface32 under = bmp;
    paint::DrawSkinRect(bmp, area, paint::MakeCacheInfo(under), m, skin.ImageOf(m), 0, true);
  } else if (index + 1 < count) {
    const int divider = skin.GetSkinIndex("DIVIDER");
    const int frame = skin.IsValidSkinIndex(divider) ? skin.GetMaskIndex(divider, "BORDERSMASK") : -1;
    if (skin.IsValidImgIndex(frame)) {
      const TsMaskData& m = skin.ma[std::size_t(frame)];
      const RECT r = StatusDividerRect(rect, Height(), m.WL, m.WR);
      // Skips an empty divider, e.g. a bar 2 high gives a divider 0 high.
      if (r.right > r.left && r.bottom > r.top) {
        base::Surface32 piece(r.right - r.left, r.bottom - r.top);
        // The divider is drawn into its own piece, with the cache at the divider's offset as its
        // background, then blitted into the cache.
        paint::PaintItem(skin, divider, paint::MakeCacheInfo(bmp, r.left, r.top), 0,
                         RECT{0, 0, piece.width(), piece.height()}, POINT{0, 0}, piece);
        paint::BlitPiece(bmp, POINT{r.left, r.top}, piece, paint::Piece{0, 0, piece.width(), piece.height()});
      }
    }
  }
  HDC dc = d.FCacheBmp()->Canvas().Handle();
  if (!dc) return;
  if (!simple && Panels()[index].Style() == psOwnerDraw) {
    // An owner-drawn panel with no OnDrawPanel shows only its skinned frame.
    if (!OnDrawPanel) return;
    // Canvas draws on the cache's DC for the handler's call, starting from the bar's font and
    // colour.
    const TCanvasOn on(Canvas(), dc);
    Canvas().Font().Assign(Font());
    Canvas().Brush().SetColor(Color());
    DrawPanel(&Panels()[index], rect);
    return;
  }
  const std::string& text = simple ? SimpleText() : Panels()[index].Text();
  if (text.empty()) return;
  // Simple text is always left-justified.
  const TAlignment alignment = simple ? taLeftJustify : Panels()[index].Alignment();
  const UINT across = alignment == taCenter ? DT_CENTER : alignment == taRightJustify ? DT_RIGHT : DT_LEFT;
  // The saved DC state undoes the font selection when the function returns.
  const user::ScopedSaveDC saved(dc);
  SelectObject(dc, Font().Handle());
  paint::WriteTextEx(dc, text, Enabled(), StatusTextRect(rect), DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | across,
                     skin, d.SkinIndex, d.ControlIsActive());
}

// Draws the skin's grip mask inside BorderWidth at the bottom-right. Example: bar 300 x 22, border
// 1, grip 12 x 12 gives (287, 9, 299, 21).
void TsStatusBar::PaintGrip() {
  TsCommonData& d = *skin_data_;
  const Skin& skin = *d.CurrentSkin();
  const int grip = skin.ConstData.GripRightBottom;
  if (!skin.IsValidImgIndex(grip)) return;
  const TsMaskData& m = skin.ma[std::size_t(grip)];
  base::Surface32& bmp = d.FCacheBmp()->Surface();
  const RECT r = StatusGripRect(Width(), Height(), BorderWidth(), m.Width, m.Height);
  const base::Surface32 under = bmp;
  paint::DrawSkinGlyph(bmp, POINT{r.left, r.top}, 0, 1, m, skin.ImageOf(m), paint::MakeCacheInfo(under));
}

void TsStatusBar::PaintBorder() {
  TsCommonData& d = *skin_data_;
  const POINT origin = ClientOriginInWindow(*this);
  // A client origin of (0, 0) means the window has no frame to paint.
  if (!d.Skinned() || !HandleAllocated() || (origin.x == 0 && origin.y == 0)) return;
  // The frame is painted before the client area: the cache may not be made yet.
  if (CacheStale(d, *this) && !PrepareCache()) return;
  // An empty cache after a successful prepare leaves the platform's frame in place.
  if (d.CacheEmpty()) return;
  const user::ScopedWindowDC dc = user::ScopedWindowDC::ForWindow(Handle());
  if (!dc) return;
  const RECT client = ClientRect();
  // Only the frame's pixels are copied; the client area is left to WM_PAINT.
  ExcludeClipRect(dc.get(), origin.x, origin.y, origin.x + client.Width(), origin.y + client.Height());
  BitBlt(dc.get(), 0, 0, Width(), Height(), d.FCacheBmp()->Canvas().Handle(), 0, 0, SRCCOPY);
}

void TsStatusBar::OnMessage(TMessage& m, const TNextWindowProc& next) {
  TsCommonData& d = *skin_data_;
  const auto prepare = [this] { return PrepareCache(); };
  if (m.Msg == SM_ALPHACMD) {
    if (AcCode(m.WParam) == AC_GETBG) {
      if (auto* info = reinterpret_cast<paint::TacBGInfo*>(m.LParam)) AnswerContainerBackground(*info, d, *this);
      return;
    }
    // The default section is always "STATUSBAR", whatever the bevels.
    const ContainerCommands commands{prepare, [] { return std::string_view("STATUSBAR"); }};
    if (!ContainerEngineCommand(m, d, *this, commands)) next(m);
    return;
  }
  switch (m.Msg) {
    case WM_PAINT:
    case WM_ERASEBKGND:
    case WM_PRINT:
      if (ContainerPaintMessage(m, d, *this, prepare)) return;
      break;
    case CM_SHOWINGCHANGED:
      ContainerShowing(d, *this);
      next(m);
      return;
    case WM_NCPAINT:
      next(m);
      // The platform's frame is drawn first, then overwritten from the cache.
      PaintBorder();
      return;
    case SB_SETTEXTA:
    case SB_SETTEXTW:
    case SB_SIMPLE:
    case SB_GETRECT:
      // Marked before the platform acts, so the paint that follows redraws every panel.
      d.BGChanged = true;
      next(m);
      return;
    default:
      break;
  }
  if (CommonWndProc(m, d)) return;
  next(m);
}

}  // namespace skincontrols
