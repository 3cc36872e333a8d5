// The background and colours a skin data object hands to its children and its owner.
#include <algorithm>

#include "platform/framework/graphics.h"
#include "platform/user/user.h"
#include "skin/controls/common/common_data.h"
#include "skin/data/background_parent.h"
#include "skin/data/engine_delivery.h"
#include "skin/paint/bitmap_ops.h"
#include "skin/paint/colour_ops.h"
#include "skin/paint/mask_draw.h"

namespace skincontrols {

using namespace skindata;
using paint::TacBGInfo;
using paint::TacBGType;

namespace {

// Resolves system colour constants to RGB and drops the high byte, so the result compares as a
// plain 0x00BBGGRR value.
TSkinColor Resolved(TColor c) { return TSkinColor(ColorToRGB(c)) & 0xFFFFFF; }

// Cache pixel (x + offset) to target pixel (x) for x in `r`, clipped to both pictures.
void CopyCacheInto(base::Surface32& target, const RECT& r, const base::Surface32& cache, POINT offset) {
  // Each start is the largest of the rectangle edge, zero and minus the offset, so neither picture
  // is read below index 0; e.g. r.left=5 and offset.x=-8 give x0=8, and the first cache column
  // read is 0.
  const int x0 = std::max({r.left, 0, -offset.x}), y0 = std::max({r.top, 0, -offset.y});
  // The end is also capped at cache.width() - offset.x, which keeps x + offset.x inside the cache.
  const int x1 = std::min({r.right, target.width(), cache.width() - offset.x});
  const int y1 = std::min({r.bottom, target.height(), cache.height() - offset.y});
  for (int y = y0; y < y1; ++y) {
    const base::Bgra* s = cache.row(y + offset.y);
    base::Bgra* d = target.row(y);
    for (int x = x0; x < x1; ++x) d[x] = s[x + offset.x];
  }
}

// The owner's position in its parent's client area (a bare window: in its parent window's).
POINT OwnerPosition(const TsCommonData& d) {
  // Left and Top are already in the parent's client coordinates; a bare window needs its screen
  // rectangle converted instead.
  if (d.FOwnerControl) return POINT{d.FOwnerControl->Left(), d.FOwnerControl->Top()};
  HWND h = d.OwnerHandle();
  HWND parent = h ? GetParent(h) : nullptr;
  // A top-level window, or an owner with no handle, reports (0,0).
  if (!parent) return POINT{};
  RECT r{};
  GetWindowRect(h, &r);
  POINT p{r.left, r.top};
  ScreenToClient(parent, &p);
  return p;
}

// What the owner's parent answers for a colour, and whether there is a parent at all.
bool ParentColour(const TsCommonData& d, TSkinColor& colour) {
  if (TWinControl* parent = d.OwnerParent()) {
    ControlBackgroundParent asked(parent);
    // A framework parent is always answered through its background-parent adapter, so true comes
    // back whether or not that parent is skinned.
    colour = asked.FallbackColor() & 0xFFFFFF;
    return true;
  }
  HWND h = d.OwnerHandle();
  // The window path is used only for owners that have no framework control; a control without a
  // parent falls through to false.
  HWND parent = h && !d.FOwnerControl ? GetParent(h) : nullptr;
  if (!parent) return false;
  const LRESULT answer = SendAMessage(parent, AC_GETCONTROLCOLOR);
  // An answer of 0 counts as no answer and is replaced by clBtnFace.
  colour = answer != 0 ? TSkinColor(answer) & 0xFFFFFF : Resolved(clBtnFace);
  return true;
}

TSkinColor OwnColour(const TsCommonData& d) {
  return d.FOwnerControl ? Resolved(d.FOwnerControl->Color()) : Resolved(clBtnFace);
}

void FillInto(TacBGInfo& info, TSkinColor colour) {
  info.BgType = TacBGType::btFill;
  info.Color = colour;
  // Painting happens only when the caller asked for it and supplied a surface; otherwise only the
  // type and colour are reported.
  if (info.PleaseDraw && info.DrawDC) paint::FillRect32(*info.DrawDC, info.R, colour, 255);
}

}  // namespace

TSkinColor TsCommonData::GetBGColor(int state) const {
  if (!Skinned()) return OwnColour(*this);
  const TsGeneralData& g = *Section();
  // Only states 0 and 1 are read: any positive state maps to 1 when the section has more than one
  // state.
  const TsGenState& s = StateOf(g, state > 0 && g.States > 1 ? 1 : 0);
  const int T = std::clamp(int(s.Transparency), 0, 100);
  const TSkinColor colour = TSkinColor(s.Color) & 0xFFFFFF;
  // An opaque section gives its own colour, unless a custom colour is set, in which case the
  // owner's Color wins.
  if (T == 0) return FCustomColor ? OwnColour(*this) : colour;
  TSkinColor parent = 0;
  const bool has_parent = ParentColour(*this, parent);
  // A fully transparent section lets the parent's colour through, or gives the section colour when
  // there is no parent.
  if (T == 100) return has_parent ? parent : colour;
  // E.g. T=40 gives the parent a blend weight of 40*255/100 = 102.
  if (!has_parent) parent = Resolved(clBtnFace);
  // The parent weighs T, as in every other mix of a section with what lies behind it.
  return paint::BlendColors(parent, colour, std::uint8_t(T * 255 / 100)) & 0xFFFFFF;
}

TSkinColor TsCommonData::ControlColor() const {
  if (!Skinned()) return OwnColour(*this);
  const TsGenState& s = StateOf(*Section(), 0);
  const int T = std::clamp(int(s.Transparency), 0, 100);
  const TSkinColor c = TSkinColor(s.Color) & 0xFFFFFF;
  if (T == 0) return c;
  TSkinColor p = 0;
  // Without any parent, the owner's own colour is what lies behind it.
  if (!ParentColour(*this, p)) p = OwnColour(*this);
  if (T == 100) return p;
  TSkinColor out = 0;
  // Each 8-bit channel is mixed separately as cb + (pb - cb) * T / 256 and truncated; e.g. pb=200,
  // cb=100, T=50 give (100*50 + 100*256) >> 8 = 119. The sum is never negative, because cb*256 is
  // at least cb*T.
  for (int shift = 0; shift < 24; shift += 8) {
    const int pb = int(p >> shift & 0xFF), cb = int(c >> shift & 0xFF);
    out |= TSkinColor((((pb - cb) * T + cb * 256) >> 8) & 0xFF) << shift;
  }
  return out;
}

void TsCommonData::InitBGInfo(TacBGInfo& info, int state, HWND /*hwnd*/) {
  // There are two modes: with PleaseDraw and a DC, the background is drawn into info.DrawDC;
  // otherwise the method only describes where children should take their background from.
  const bool please_draw = info.PleaseDraw && info.DrawDC != nullptr;
  if (please_draw) {
    UpdateSkinState(false);
    if (IsCached()) {
      // If BGChanged is still set after the owner was asked to rebuild, or the cache is empty, the
      // flat background colour is drawn below instead.
      if (BGChanged) SendToOwner(AC_PREPARECACHE);
      if (!BGChanged && !CacheEmpty()) {
        // info.Offset is added to each target coordinate to find the matching cache pixel.
        CopyCacheInto(*info.DrawDC, info.R, cache_->Surface(), info.Offset);
        info.BgType = TacBGType::btCache;
        info.Bmp = &cache_->Surface();
        return;
      }
    }
    FillInto(info, GetBGColor(state));
    return;
  }
  // Cleared so that a pointer left over from an earlier answer is not taken for the cache.
  info.Bmp = nullptr;
  const Skin* skin = CurrentSkin();
  if (!Skinned() || FCustomColor) {
    FillInto(info, OwnColour(*this));
    return;
  }
  const TsGeneralData& g = *Section();
  // States above 2 are read as state 2.
  const TsGenState& s = StateOf(g, std::min(state, 2));
  const int T = std::clamp(int(s.Transparency), 0, 100);
  // Rebuilds when the background changed, the cache is empty, or its size no longer matches the
  // owner control; owners without a framework control skip the size check.
  const auto prepare = [this] {
    if (BGChanged || CacheEmpty() ||
        (FOwnerControl && (cache_->Width() != FOwnerControl->Width() || cache_->Height() != FOwnerControl->Height()))) {
      ClearCache();
      SendToOwner(AC_PREPARECACHE);
    }
  };
  // The offset is reset to (0,0), so the cache is described from the owner's own origin.
  const auto answer_cache = [this, &info] {
    info.BgType = TacBGType::btCache;
    info.Bmp = &cache_->Surface();
    info.Offset = POINT{0, 0};
  };

  if (T > 0 && T < 100) {
    // A semi-transparent owner without a cache bitmap reports a fuchsia fill, and nothing is
    // painted.
    if (!cache_) {
      info.Color = paint::clFuchsia;
      info.BgType = TacBGType::btFill;
      return;
    }
    prepare();
    if (CacheEmpty()) {
      // FUpdating is set while the cache cannot be built yet, so GetUpdating reports true until it
      // is reset; the caller is told btNotReady.
      FUpdating = true;
      info.BgType = TacBGType::btNotReady;
      return;
    }
    answer_cache();
    return;
  }

  if (T == 100) {
    // ACS_FAST or a missing cache means the owner keeps no picture of its own, so the parent's
    // background is passed on.
    if ((CtrlSkinState & ACS_FAST) || !cache_) {
      // Clear through: whatever lies behind the owner lies behind its children, one step
      // further from the parent's origin.
      const POINT pos = OwnerPosition(*this);
      if (TWinControl* parent = OwnerParent()) {
        ControlBackgroundParent asked(parent);
        paint::GetBGInfo(info, &asked, false);
        // Only cache and fill answers are shifted; e.g. an owner at (20,30) and a parent answer
        // with offset (0,0) yield (20,30).
        if (info.BgType == TacBGType::btCache || info.BgType == TacBGType::btFill) {
          info.Offset.x += pos.x;
          info.Offset.y += pos.y;
        }
        return;
      }
      HWND h = OwnerHandle();
      HWND parent_wnd = h && !FOwnerControl ? GetParent(h) : nullptr;
      if (parent_wnd) {
        // btUnknown marks no answer, so a parent that ignores AC_GETBG falls through to the global
        // colour.
        info.BgType = TacBGType::btUnknown;
        SendAMessage(parent_wnd, AC_GETBG, reinterpret_cast<LPARAM>(&info));
        if (info.BgType == TacBGType::btCache) {
          info.Offset.x += pos.x;
          info.Offset.y += pos.y;
        }
        // On this window path only a cache answer is shifted; a fill answer is returned with its
        // offset unchanged.
        if (info.BgType != TacBGType::btUnknown) return;
      }
      TsSkinManager* m = GetSkinManager();
      FillInto(info, m ? Resolved(m->GetGlobalColor()) : Resolved(clBtnFace));
      return;
    }
    prepare();
    if (BGChanged || CacheEmpty())
      FillInto(info, GetBGColor(0));
    else
      answer_cache();
    return;
  }

  // Any corner image makes the background non-flat, so a colour alone cannot describe it.
  const bool corners = g.ImgTL >= 0 || g.ImgTR >= 0 || g.ImgBL >= 0 || g.ImgBR >= 0;
  // Flat case: opaque, with no gradient, no image, no corners and no outer effects, so children
  // can use a plain fill.
  if (T == 0 && s.GradientPercent < 1 && s.ImagePercent < 1 && !corners && !HaveOuterEffects()) {
    FillInto(info, GetBGColor(state));
    if (cache_ && skin->IsValidImgIndex(BorderIndex)) {
      const TsMaskData& b = skin->ma[std::size_t(BorderIndex)];
      if (!(b.DrawMode & 2)) {
        // Children take the border from the picture: it must be the current one.
        if (BGChanged || CacheEmpty()) prepare();
        // FillRect carries WL, WT, WR, WB, the same values SkinBorderMaxWidth treats as border
        // widths.
        if (!CacheEmpty()) {
          info.Bmp = &cache_->Surface();
          info.FillRect = RECT{b.WL, b.WT, b.WR, b.WB};
        }
      }
    }
    return;
  }

  // The manager is non-null here because Skinned() passed above; the global colour goes along with
  // the answer in case the cache is not ready.
  info.Color = Resolved(GetSkinManager()->GetGlobalColor());
  // The cache bitmap is created on demand for owners that were built without one.
  if (!cache_) InitCacheBmp();
  prepare();
  if (CacheEmpty()) {
    info.BgType = TacBGType::btNotReady;
    return;
  }
  answer_cache();
}

paint::TCacheInfo TsCommonData::GetParentCache() {
  paint::TCacheInfo ci;
  TWinControl* parent = OwnerParent();
  // An unskinned or parentless owner gets a not-ready answer that carries only its flat background
  // colour.
  if (!Skinned() || !parent) {
    ci.FillColor = GetBGColor(0);
    ci.Ready = false;
    return ci;
  }
  TacBGInfo info;
  ControlBackgroundParent asked(parent);
  paint::GetBGInfo(info, &asked, false);
  // A parent whose cache is not ready is reported as clFuchsia.
  if (info.BgType == TacBGType::btNotReady) info.Color = paint::clFuchsia;
  const POINT pos = OwnerPosition(*this);
  // The parent's answer is moved by the owner's position within that parent.
  return paint::BGInfoToCI(info).Moved(pos.x, pos.y);
}

// ---- Colours ----

void TsCommonData::UpdateControlColors(bool no_redraw_lock) {
  if (!FOwnerControl || !Section() || OwnerDestroying()) return;
  const TsGenState& s = StateOf(*Section(), ControlIsActive() ? 1 : 0);
  // With no_redraw_lock the redraw switch is left alone and only the colours change.
  HWND h = no_redraw_lock ? nullptr : OwnerHandle();
  // The scope clears ACS_CHANGING and turns redraw back on at every exit, including an exception
  // thrown by SetColor.
  struct Scope {
    TsCommonData& d;
    HWND h;
    ~Scope() {
      d.CtrlSkinState &= std::uint16_t(~ACS_CHANGING);
      if (h && IsWindow(h)) SendMessage(h, WM_SETREDRAW, 1, 0);
    }
  } scope{*this, h};
  if (h) SendMessage(h, WM_SETREDRAW, 0, 0);
  CtrlSkinState |= ACS_CHANGING;
  // FCustomColor and FCustomFont keep the user's choices; otherwise the colours of the active or
  // inactive state are applied.
  if (!FCustomColor) FOwnerControl->SetColor(TColor(s.Color) & 0xFFFFFF);
  if (!FCustomFont) FOwnerControl->Font().SetColor(TColor(s.FontColor.Color) & 0xFFFFFF);
}

void TsCommonData::UpdateCtrlColors(bool repaint) {
  const TsGeneralData* g = Section();
  if (!g) return;
  // Edit classes are recoloured even without a window when either of their first two states is not
  // fully transparent; other owners only once they have a handle.
  const bool edit = sEditCtrls.Contains(COC) &&
                    (StateOf(*g, 0).Transparency < 100 || StateOf(*g, 1).Transparency < 100);
  if (edit || OwnerHandle()) UpdateControlColors();
  if (repaint) Invalidate();
}

void TsCommonData::SetCustomColor(bool value) {
  if (value == FCustomColor) return;
  FCustomColor = value;
  // While loading only the flag changes, and the colours are left as they are.
  if (Loading || OwnerLoading() || !FOwnerControl) return;
  // Turning the flag on restores the colour saved when it was last turned off; turning it off
  // first saves the current colour, which UpdateCtrlColors then overwrites with the skin's.
  if (value) {
    if (SavedColor != clNone) FOwnerControl->SetColor(SavedColor);
  } else {
    SavedColor = FOwnerControl->Color();
  }
  UpdateCtrlColors(true);
}

void TsCommonData::SetCustomFont(bool value) {
  if (value == FCustomFont) return;
  FCustomFont = value;
  if (Loading || OwnerLoading() || !FOwnerControl) return;
  if (value) {
    if (SavedFontColor != clNone) FOwnerControl->Font().SetColor(SavedFontColor);
  } else {
    SavedFontColor = FOwnerControl->Font().Color();
  }
  UpdateCtrlColors(true);
}

void TsCommonData::SetHUEOffset(int value) {
  if (value == FHUEOffset) return;
  FHUEOffset = value;
  // Loaded(true) resolves the indexes and colours again, and as a side effect also clears Loading.
  Loaded(true);
  Invalidate();
}

void TsCommonData::SetSaturation(int value) {
  if (value == FSaturation) return;
  FSaturation = value;
  Loaded(true);
  Invalidate();
}

void TsCommonData::SetColorTone(TColor value) {
  if (value == FColorTone) return;
  FColorTone = value;
  Loaded(true);
  Invalidate();
}

// ---- Fonts ----

bool NeedParentFont(const Skin& skin, int skin_index, int state, const TControl* control) {
  if (!control || !control->Parent() || !skin.IsValidSkinIndex(skin_index)) return false;
  const TsGeneralData& g = skin.gd[std::size_t(skin_index)];
  const int T = StateOf(g, std::min(std::max(state, 0), 2)).Transparency;
  // A transparency of 50 or less never needs the parent's font; above 50 with no valid border it
  // always does.
  if (T <= 50 || !skin.IsValidImgIndex(g.BorderIndex)) return T > 50;
  const TsMaskData& mask = skin.ma[std::size_t(g.BorderIndex)];
  const int dm = mask.DrawMode;
  // In the normal state only a border with DrawMode bit value 4 set and bit value 2 clear keeps
  // the control's own font.
  if (state <= 0) return !((dm & 4) && !(dm & 2));
  if (!(dm & 4)) return true;
  if (mask.MaskType == 0) return false;
  // The mask row lies below the pictures; its pixel at the frame's centre, when inside.
  const base::Surface32& image = skin.ImageOf(mask);
  const POINT o = paint::FrameOrigin(mask, state);
  // E.g. frame origin (0,0) and a 20x10 mask give the pixel (10,15), the middle of the row one
  // frame height below.
  const int x = o.x + mask.Width / 2, y = o.y + mask.Height + mask.Height / 2;
  if (!image.Contains(x, y)) return false;
  // A blue channel of 128 or more selects the parent's font.
  return image.row(y)[x].b >= 128;
}

int GetFontIndex(TControl* control, int skin_index, TsSkinManager* manager, int state) {
  if (!control) return skin_index;
  const Skin* skin = manager ? manager->CurrentSkin() : nullptr;
  // A non-normal state within the section's states and with transparency of 39 or less keeps the
  // control's own index without asking.
  if (state != 0 && skin && skin->IsValidSkinIndex(skin_index) &&
      state < skin->gd[std::size_t(skin_index)].States &&
      StateOf(skin->gd[std::size_t(skin_index)], state).Transparency <= 39)
    return skin_index;
  TacPaintInfo info;
  info.State = state;
  info.FontIndex = -1;
  info.R = control->BoundsRect();
  info.SkinManager = manager;
  // The control may fill FontIndex; if -1 is left in place there was no answer, and the given
  // index is kept.
  SendAMessage(control, AC_GETFONTINDEX, reinterpret_cast<LPARAM>(&info));
  return info.FontIndex >= 0 ? info.FontIndex : skin_index;
}

TSkinColor GetFontColor(TControl* control, int skin_index, TsSkinManager* manager, int state) {
  if (!control) return 0;
  const Skin* skin = manager ? manager->CurrentSkin() : nullptr;
  // With no active skin, the font's own colour is used.
  if (!skin || !manager->SkinActive()) return Resolved(control->Font().Color());
  const int index = GetFontIndex(control, skin_index, manager, state);
  TSkinColor colour = skin->IsValidSkinIndex(index)
                          ? TSkinColor(StateOf(skin->gd[std::size_t(index)], state).FontColor.Color) & 0xFFFFFF
                          : TSkinColor(skin->palette[pcLabelText]) & 0xFFFFFF;
  if (!control->Enabled()) {
    TSkinColor parent = Resolved(clBtnFace);
    if (TWinControl* p = control->Parent()) parent = ControlBackgroundParent(p).FallbackColor() & 0xFFFFFF;
    // Disabled text is blended toward the parent's background by kDefBlendDisabled.
    colour = paint::BlendColors(colour, parent, std::uint8_t(kDefBlendDisabled)) & 0xFFFFFF;
  }
  return colour;
}

bool TsCommonData::AnswerFontIndex(TacPaintInfo& info) {
  const Skin* skin = CurrentSkin();
  if (!skin || !Section()) return false;
  if (!NeedParentFont(*skin, SkinIndex, info.State, FOwnerControl)) {
    // A state outside the section's range gets -1, so callers fall back to their own index.
    info.FontIndex = info.State >= 0 && info.State < Section()->States ? SkinIndex : -1;
    return true;
  }
  TWinControl* parent = OwnerParent();
  if (!parent || parent->ComponentState().Contains(csDestroying)) return false;
  const POINT pos = OwnerPosition(*this);
  // info.R is moved into the parent's coordinates before it is forwarded, so the parent picks the
  // font for that spot.
  info.R = RECT{info.R.left + pos.x, info.R.top + pos.y, info.R.right + pos.x, info.R.bottom + pos.y};
  return SendAMessage(parent, AC_GETFONTINDEX, reinterpret_cast<LPARAM>(&info)) != 0;
}

}  // namespace skincontrols
