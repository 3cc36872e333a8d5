/*
 * Keeps the native memo painting its text while the skin supplies its colours and frame. Before
 * each paint and on focus changes, TakeStateColours writes the section's state colours into Color
 * and Font.Color unless they are custom. While skinned and with a window, RefreshScrolls attaches
 * a scroll handler for the frame and scroll bars. Without one, PaintOwnFrame paints the section
 * into the cache and copies only its outer band over the native frame. Skin commands from the own
 * manager save the colours on a new skin. When the skin goes, they restore the colours, drop the
 * handler and recreate the window.
 */
#include "skin/controls/text/memo.h"

#include "platform/controls/edit.h"
#include "platform/user/user.h"
#include "skin/controls/common/common_messages.h"
#include "skin/controls/text/edit.h"
#include "skin/controls/text/window_cache.h"
#include "skin/data/engine_delivery.h"
#include "skin/paint/item_paint.h"

namespace skincontrols {

using namespace skindata;

TsMemo::TsMemo(TComponent* owner) : TMemo(owner), skin_data_(std::make_unique<TsScrollWndData>(this, true)) {
  skin_data_->COC = COC_TsMemo;
  skin_data_->HookOwner([this](TMessage& m, const TNextWindowProc& next) { OnMessage(m, next); });
}

// Destroying runs first; the scroll handler is released after it.
TsMemo::~TsMemo() {
  Destroying();
  scroll_handler_.reset();
}

// RefreshScrolls runs after the skin data has loaded, so Skinned() reflects the loaded state.
void TsMemo::Loaded() {
  TMemo::Loaded();
  SaveOwnColours(*skin_data_);
  skin_data_->Loaded();
  RefreshScrolls();
}

// Attaching needs a window handle, so each new window gets its handler here.
void TsMemo::CreateHandleDone() {
  TMemo::CreateHandleDone();
  RefreshScrolls();
}

// The handler is released before the window goes, so detaching runs while the window still exists.
void TsMemo::DestroyWnd() {
  scroll_handler_.reset();
  TMemo::DestroyWnd();
}

void TsMemo::RefreshScrolls() {
  TsScrollWndData& d = *skin_data_;
  // While unskinned, or while the owner is being destroyed, any handler is dropped, giving the
  // window back its own procedure and frame.
  if (!d.Skinned() || d.OwnerDestroying()) {
    scroll_handler_.reset();
    return;
  }
  // The one place the memo takes its skinned frame and scroll bar.
  if (!scroll_handler_ && HandleAllocated())
    scroll_handler_ = AttachScrollHandler(TScrollHandlerKind::shEdit, Handle(), &d);
}

// State 1 is used while the control is active, else 0; both colours are masked to 24 bits.
// ACS_CHANGING is held set only while the setters run. SaveOwnColours keeps only the first colours
// it sees, so calling it before each change still records the pre-skin ones.
bool TsMemo::TakeStateColours() {
  TsScrollWndData& d = *skin_data_;
  const TsGeneralData* g = d.Section();
  if (!g) return false;
  const TsGenState& s = StateOf(*g, d.ControlIsActive() ? 1 : 0);
  const TColor colour = TColor(s.Color) & 0xFFFFFF, font = TColor(s.FontColor.Color) & 0xFFFFFF;
  bool changed = false;
  d.CtrlSkinState |= ACS_CHANGING;
  if (!d.FCustomColor && Color() != colour) {
    SaveOwnColours(d);
    SetColor(colour);
    changed = true;
  }
  if (!d.FCustomFont && Font().Color() != font) {
    SaveOwnColours(d);
    Font().SetColor(font);
    changed = true;
  }
  d.CtrlSkinState &= std::uint16_t(~ACS_CHANGING);
  // The stale flag is set, and true returned, only when a colour actually changed. This lets focus
  // handling invalidate the client area only then.
  if (changed) d.BGChanged = true;
  return changed;
}

void TsMemo::PaintOwnFrame() {
  TsScrollWndData& d = *skin_data_;
  const Skin* skin = d.CurrentSkin();
  if (!skin || !d.Skinned() || !HandleAllocated()) return;
  const paint::TCacheInfo ci = d.GetParentCache();
  // The parent's background is not ready: nothing is painted, and the next WM_NCPAINT tries again.
  if (!ci.Ready && ci.FillColor == paint::clFuchsia) return;
  d.InitCacheBmp();
  base::Surface32& bmp = d.FCacheBmp()->Surface();
  if (bmp.empty()) return;
  paint::ItemLook look;
  look.TextureIndex = d.Texture;
  look.HotTextureIndex = d.HotTexture;
  paint::PaintItem(*skin, d.SkinIndex, ci, d.ControlIsActive() ? 1 : 0, RECT{0, 0, Width(), Height()}, POINT{0, 0},
                   bmp, look, true);
  if (!Enabled()) paint::BmpDisabledKind(bmp, DisabledKind, ci, POINT{0, 0}, ColorToRGB(Color()));
  d.BGChanged = false;
  // The bevel counts once per side at least, whatever its kind.
  const int band = std::max(EditBorderWidth(*this, BorderStyle() == TEditBorderStyle::bsSingle),
                            BevelKind() != TBevelKind::bkNone ? 1 : 0);
  CopyCacheBandToWindow(Handle(), *d.FCacheBmp(), band);
}

void TsMemo::RedrawFrame() {
  if (HandleAllocated()) RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
}

void TsMemo::OnAlphaCommand(TMessage& m, const TNextWindowProc& next) {
  TsScrollWndData& d = *skin_data_;
  const WORD code = AcCode(m.WParam);
  const bool own = reinterpret_cast<TsSkinManager*>(m.LParam) == d.GetSkinManager();
  switch (code) {
    case AC_GETDEFINDEX: {
      const Skin* skin = d.CurrentSkin();
      m.Result = skin ? skin->GetSkinIndex("EDIT") + 1 : 0;
      return;
    }
    case AC_GETCONTROLCOLOR:
      if (!d.Skinned(true)) {
        m.Result = LRESULT(ColorToRGB(Color()));
        return;
      }
      break;
    case AC_SETNEWSKIN:
      if (own) SaveOwnColours(d);
      break;
    default:
      break;
  }
  const bool skinned_before = d.Skinned();
  const bool done = CommonMessage(m, d);
  if (!done) next(m);
  // Commands from another manager end after the common handling.
  if (!own) return;
  switch (code) {
    case AC_SETNEWSKIN:
    case AC_REFRESH:
      if (!d.Skinned()) break;
      // The colours are taken first, then the handler is attached, then the whole window is
      // redrawn with both in place.
      TakeStateColours();
      RefreshScrolls();
      if (HandleAllocated()) RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
      break;
    case AC_REMOVESKIN:
      if (!skinned_before) break;
      RestoreOwnColours(d);
      if (scroll_handler_) {
        scroll_handler_.reset();
        // The handler changed the window's frame: a new window is the plain one again (not on
        // the way out, when the manager goes before the controls).
        if (!d.OwnerDestroying() && !ComponentState().Contains(csDestroying)) RecreateWnd();
      }
      RedrawFrame();
      break;
    default:
      break;
  }
}

void TsMemo::OnMessage(TMessage& m, const TNextWindowProc& next) {
  if (m.Msg == SM_ALPHACMD) {
    OnAlphaCommand(m, next);
    return;
  }
  TsScrollWndData& d = *skin_data_;
  if (CommonWndProc(m, d)) return;
  switch (m.Msg) {
    case WM_PAINT:
      // The colours are taken before the native paint, and the message then falls through so the
      // native memo paints with them.
      if (d.Skinned()) TakeStateColours();
      break;
    case WM_NCPAINT:
      // With a handler attached, or unskinned, the frame is left to the native procedure.
      // Otherwise the native frame is painted first and the section's band goes over it.
      if (!d.Skinned() || scroll_handler_) break;
      next(m);
      PaintOwnFrame();
      return;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      next(m);
      if (d.Skinned()) {
        // The client area is invalidated only when the colours changed; the frame is always
        // redrawn for the new state.
        if (TakeStateColours()) Invalidate();
        RedrawFrame();
      }
      return;
    case CM_FONTCHANGED:
      next(m);
      if (d.Skinned()) RedrawFrame();
      return;
    case WM_SETFONT:
    case CM_VISIBLECHANGED:
    case CM_ENABLEDCHANGED:
      next(m);
      if (d.Skinned()) {
        d.BGChanged = true;
        Invalidate();
        RedrawFrame();
      }
      return;
    case EM_SCROLLCARET:
      next(m);
      if (OnScrollCaret) OnScrollCaret(this);
      return;
    case WM_VSCROLL:
      next(m);
      if (OnVScroll) OnVScroll(this);
      return;
    case WM_KEYDOWN:
      if (m.WParam == 'A' && (GetKeyState(VK_CONTROL) & 0x8000)) {
        SelectAll();
        // Only the Ctrl+A character of this window goes: real input behind it stays.
        MSG queued{};
        if (PeekMessage(&queued, Handle(), WM_CHAR, WM_CHAR, PM_NOREMOVE) && queued.wParam == 1)
          PeekMessage(&queued, Handle(), WM_CHAR, WM_CHAR, PM_REMOVE);
        // Neither the keydown nor the removed character reaches the native memo.
        m.Result = 0;
        return;
      }
      break;
    default:
      break;
  }
  next(m);
}

}  // namespace skincontrols
