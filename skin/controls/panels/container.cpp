/*
 * Helpers shared by the skinned containers, built around the cache held in TsCommonData. A paint
 * message goes through ContainerPaintMessage to PaintContainer, which refills a stale cache
 * through the caller's prepare function, copies the cache, draws the windowless children and then
 * tells waiting children the container is ready. The flags BGChanged, HalfVisible and FUpdating in
 * the skin data are shared by these steps: prepare failures set FUpdating, a successful paint
 * clears it. Background queries and engine commands are answered here too, with offsets moved from
 * window to client coordinates.
 */
#include "skin/controls/panels/container.h"

#include <algorithm>

#include "platform/user/scoped.h"
#include "platform/user/user.h"
#include "skin/controls/common/child_paint.h"
#include "skin/controls/common/child_queries.h"
#include "skin/controls/common/common_messages.h"
#include "skin/data/engine_delivery.h"

namespace skincontrols {

using namespace skindata;

namespace {

// A corner of the control outside its parent's client area: the parent's picture does not hold
// all of what lies behind it, so the cache cannot be trusted between paints.
bool OutsideParent(const TControl& self) {
  const TWinControl* parent = self.Parent();
  if (!parent) return false;
  const RECT client = parent->ClientRect();
  const RECT b = self.BoundsRect();
  // Both bounds are inclusive, so an edge lying exactly on the client edge counts as inside; only
  // the top-left and bottom-right corners are tested.
  const auto inside = [&](int x, int y) { return x >= client.left && y >= client.top && x <= client.right && y <= client.bottom; };
  return !inside(b.left, b.top) || !inside(b.right, b.bottom);
}

bool Refill(TsCommonData& data, const TControl& self, const std::function<bool()>& prepare_cache) {
  // A fresh cache is used as it is; otherwise HalfVisible is cleared before the filler runs, and
  // success needs both the filler's true and a non-empty cache.
  if (!CacheStale(data, self)) return true;
  data.HalfVisible = false;
  if (!prepare_cache()) return false;
  return !data.CacheEmpty();
}

}  // namespace

bool CacheStale(const TsCommonData& data, const TControl& self) {
  if (data.BGChanged || data.CacheEmpty() || data.HalfVisible || OutsideParent(self)) return true;
  const TBitmap* cache = data.FCacheBmp();
  // Example: a 100x50 cache for a control now 120x50 is stale by its width alone.
  return cache->Width() != self.Width() || cache->Height() != self.Height();
}

POINT ClientOriginInWindow(const TWinControl& control) {
  if (!control.HandleAllocated()) {
    // The frame a window would get is the same on opposite sides for a container (no caption).
    const RECT client = control.ClientRect();
    // Example: Width 104 and client width 100 give x = 2; max keeps a client area wider than the
    // window from giving a negative frame.
    return POINT{std::max(0, (control.Width() - client.Width()) / 2), std::max(0, (control.Height() - client.Height()) / 2)};
  }
  HWND h = const_cast<TWinControl&>(control).Handle();
  RECT window{};
  GetWindowRect(h, &window);
  POINT origin{0, 0};
  ClientToScreen(h, &origin);
  // The client origin in screen coordinates minus the window's screen top-left: window left 500
  // and client origin 504 give x = 4.
  return POINT{origin.x - window.left, origin.y - window.top};
}

void AnswerContainerBackground(paint::TacBGInfo& info, TsCommonData& d, TWinControl& self) {
  const bool cache_fits = !d.CacheEmpty() && d.FCacheBmp()->Width() == self.Width() &&
                          d.FCacheBmp()->Height() == self.Height();
  // Readiness of the parent is checked only in this case; a missing parent counts as not ready as
  // well.
  if (d.Skinned() && d.BGChanged && !cache_fits && !d.FUpdating) {
    TWinControl* parent = self.Parent();
    const bool parent_ready =
        parent && !parent->ComponentState().Contains(csLoading) && !GetBoolMsg(parent, AC_PREPARING);
    if (!parent_ready) {
      info.BgType = paint::TacBGType::btNotReady;
      return;
    }
  }
  d.InitBGInfo(info, 0);
  // Only an answer on this container's own cache surface is shifted; a colour answer or one on
  // another bitmap stays as InitBGInfo gave it.
  if (info.BgType == paint::TacBGType::btCache && d.FCacheBmp() && info.Bmp == &d.FCacheBmp()->Surface()) {
    const POINT origin = ClientOriginInWindow(self);
    info.Offset.x += origin.x;
    info.Offset.y += origin.y;
  }
}

paint::ItemLook ControlLook(const TsCommonData& d, const TControl& self) {
  paint::ItemLook look;
  look.TextureIndex = d.Texture;
  look.HotTextureIndex = d.HotTexture;
  look.ColorTone = d.FColorTone;
  look.HueOffset = d.FHUEOffset;
  look.Saturation = d.FSaturation;
  // ColorToRGB turns a system colour into its plain RGB value.
  if (d.FCustomColor) look.CustomColor = ColorToRGB(self.Color());
  return look;
}

void FillFromParent(base::Surface32& bmp, const RECT& rect, const paint::TCacheInfo& ci) {
  // The rectangle is clipped to the bitmap, so parts outside it are skipped rather than written.
  const int x0 = std::max<int>(rect.left, 0), y0 = std::max<int>(rect.top, 0);
  const int x1 = std::min<int>(rect.right, bmp.width()), y1 = std::min<int>(rect.bottom, bmp.height());
  // A fuchsia fill colour is replaced by the button face colour.
  const COLORREF c = ColorToRGB(ci.FillColor == paint::clFuchsia ? clBtnFace : ci.FillColor);
  // A COLORREF holds red in its low byte, and Bgra is built blue first: c = 0x00112233 gives blue
  // 0x11, green 0x22, red 0x33, alpha 0xFF.
  const base::Bgra fill{std::uint8_t(c >> 16 & 0xFF), std::uint8_t(c >> 8 & 0xFF), std::uint8_t(c & 0xFF), 0xFF};
  for (int y = y0; y < y1; ++y) {
    base::Bgra* row = bmp.row(y);
    for (int x = x0; x < x1; ++x) {
      // Each pixel takes the parent's pixel only when the info is ready and ParentPixel returns
      // one; otherwise the fill colour.
      const base::Bgra* p = ci.Ready ? ci.ParentPixel(x, y) : nullptr;
      row[x] = p ? *p : fill;
    }
  }
}

bool ContainerEngineCommand(TMessage& message, TsCommonData& data, TWinControl& self,
                            const ContainerCommands& commands) {
  const WORD code = AcCode(message.WParam);
  switch (code) {
    case AC_GETDEFINDEX: {
      const Skin* skin = data.CurrentSkin();
      // The +1 shift lets 0 stand for a missing section, the same answer as with no skin at all.
      message.Result = skin ? skin->GetSkinIndex(commands.DefaultSection()) + 1 : 0;
      return true;
    }
    case AC_PREPARECACHE:
      // A failed refill marks the container updating, so it waits until PaintContainer clears the
      // flag after a successful paint.
      if (data.Skinned() && !commands.PrepareCache()) data.FUpdating = true;
      return true;
    default:
      break;
  }
  // Commands from another manager still reach CommonMessage, but only those for the data's own
  // manager are broadcast and repaint.
  const bool own = reinterpret_cast<TsSkinManager*>(message.LParam) == data.GetSkinManager();
  const bool done = CommonMessage(message, data);
  if (own && (code == AC_SETNEWSKIN || code == AC_REFRESH || code == AC_REMOVESKIN)) {
    if (code == AC_SETNEWSKIN) TakeSectionColour(data, self);
    // The children get a copy with Result 0, so their answers cannot change the Result that
    // CommonMessage left in `message`.
    TMessage copy{message.Msg, message.WParam, message.LParam, 0};
    AlphaBroadCast(&self, copy);
    data.Invalidate();
    // After removal the window itself is invalidated as well, so it repaints without the skin.
    if (code == AC_REMOVESKIN) self.Invalidate();
  }
  return done;
}

bool PaintContainer(TWinControl& self, TsCommonData& data, HDC dc, POINT cache_origin,
                    const std::function<bool()>& prepare_cache) {
  if (!dc) return false;
  if (!Refill(data, self, prepare_cache)) return false;
  const RECT client = self.ClientRect();
  // The client area's place in the cache, since the cache spans the whole window including the
  // frame.
  const RECT src{cache_origin.x, cache_origin.y, cache_origin.x + client.Width(), cache_origin.y + client.Height()};
  CopyWinControlCache(&self, data, src, 0, 0, false, dc, client);
  PaintControls(dc, &self, false, POINT{0, 0});
  data.FUpdating = false;
  SetParentUpdated(&self);
  return true;
}

void ContainerShowing(TsCommonData& data, TControl& self) {
  if (!self.Visible()) return;
  data.Loaded(false);
  TakeSectionColour(data, self);
}

void TakeSectionColour(TsCommonData& data, TControl& self) {
  if (!data.Skinned() || data.FCustomColor) return;
  // The mask keeps only the three colour bytes of GetBGColor's value.
  const TColor colour = TColor(data.GetBGColor(0) & 0xFFFFFF);
  if (self.Color() != colour) self.SetColor(colour);
}

void PaintedPlace::CheckMoved(TsCommonData& data, TWinControl& self) const {
  // at_ starts at (-1, -1), so before the first Filled a control at any other place counts as
  // moved.
  if (at_.x == self.Left() && at_.y == self.Top()) return;
  data.BGChanged = true;
  // FALSE skips erasing: the next paint covers the client area from the cache.
  if (self.HandleAllocated()) InvalidateRect(self.Handle(), nullptr, FALSE);
}

bool ContainerPaintMessage(TMessage& message, TsCommonData& data, TWinControl& self,
                           const std::function<bool()>& prepare_cache) {
  if (!data.Skinned() || !self.HandleAllocated()) return false;
  const POINT origin = ClientOriginInWindow(self);
  switch (message.Msg) {
    case WM_PAINT: {
      // When WParam carries a DC, it is painted into directly and no BeginPaint is made.
      if (HDC given = reinterpret_cast<HDC>(message.WParam)) {
        PaintContainer(self, data, given, origin, prepare_cache);
      } else {
        user::ScopedPaint paint(self.Handle());
        PaintContainer(self, data, paint.dc(), origin, prepare_cache);
      }
      message.Result = 0;
      return true;
    }
    case WM_ERASEBKGND: {
      // The paint covers the whole client area from the cache: erasing first would only flicker.
      HDC dc = reinterpret_cast<HDC>(message.WParam);
      // A stale cache is not blitted, yet Result 1 still reports the background erased, so the
      // platform does not erase it either; the following paint refills the cache.
      if (dc && !CacheStale(data, self)) {
        const RECT client = self.ClientRect();
        BitBlt(dc, 0, 0, client.Width(), client.Height(), data.FCacheBmp()->Canvas().Handle(), origin.x, origin.y,
               SRCCOPY);
      }
      message.Result = 1;
      return true;
    }
    case WM_PRINT: {
      HDC dc = reinterpret_cast<HDC>(message.WParam);
      if (!dc || !Refill(data, self, prepare_cache)) {
        message.Result = 0;
        return true;
      }
      // Whole window: the frame's pixels are in the cache too.
      const RECT all{0, 0, self.Width(), self.Height()};
      CopyWinControlCache(&self, data, all, origin.y, origin.x, false, dc, all);
      // The DC is in window coordinates here, so the children are drawn shifted by the frame's
      // widths.
      PaintControls(dc, &self, false, origin);
      message.Result = 0;
      return true;
    }
    default:
      return false;
  }
}

}  // namespace skincontrols
