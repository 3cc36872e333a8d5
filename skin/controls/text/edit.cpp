// TsEdit: messages. The cache is painted in edit_paint.cpp.
#include "skin/controls/text/edit.h"

#include "platform/user/scoped.h"
#include "platform/user/user.h"
#include "skin/controls/common/common_messages.h"
#include "skin/controls/text/own_colours.h"
#include "skin/controls/text/window_cache.h"
#include "skin/data/engine_delivery.h"

namespace skincontrols {

using namespace skindata;

// The skin data is created with the control, and its hook sends every window message through
// OnMessage before the edit's own procedure sees it.
TsEdit::TsEdit(TComponent* owner) : TEdit(owner), skin_data_(std::make_unique<TsCommonData>(this, true)) {
  skin_data_->COC = COC_TsEdit;
  skin_data_->HookOwner([this](TMessage& m, const TNextWindowProc& next) { OnMessage(m, next); });
}

// The hooks come down before the skin data they call into goes.
TsEdit::~TsEdit() { Destroying(); }

// The own colours are saved after the framework's load has applied the stored properties and
// before the skin data loads, so SaveOwnColours records the colours as loaded.
void TsEdit::Loaded() {
  TEdit::Loaded();
  SaveOwnColours(*skin_data_);
  skin_data_->Loaded();
}

// True when the native edit paints the client area: with no skin in force, or while focused and
// enabled. A focused but disabled edit still shows the cache.
bool TsEdit::NativePaints() { return !skin_data_->Skinned() || (Focused() && Enabled()); }

// The cache is repainted when the background is flagged stale, when it is empty, or when its size
// differs from the window's (e.g. after a resize from 100x21 to 120x21). Otherwise the bitmap is
// reused as it is. False comes from PrepareCache, e.g. while the parent's background is not ready.
bool TsEdit::CacheReady() {
  TsCommonData& d = *skin_data_;
  if (d.BGChanged || d.CacheEmpty() || d.FCacheBmp()->Width() != Width() || d.FCacheBmp()->Height() != Height())
    return PrepareCache();
  return true;
}

// A DC in WParam means a paint into a given DC: only the cache's client part goes there and no
// paint scope is opened. Otherwise the scope is taken before the cache check, so it closes on
// every path.
void TsEdit::PaintSkinned(TMessage& message) {
  HWND h = Handle();
  if (auto* given = reinterpret_cast<HDC>(message.WParam)) {
    if (CacheReady()) CopyCacheClient(h, *skin_data_->FCacheBmp(), given);
    return;
  }
  const user::ScopedPaint paint(h);
  // A half-hidden edit may show a stale picture of its parent: paint it afresh.
  if (skin_data_->HalfVisible) skin_data_->BGChanged = true;
  if (!CacheReady()) return;
  CopyCacheClient(h, *skin_data_->FCacheBmp(), paint.dc());
  // The cache holds the whole window, so the frame is copied together with the client area and
  // both show the same picture.
  CopyCacheFrameToWindow(h, *skin_data_->FCacheBmp());
}

// For WM_NCPAINT only the frame is copied. CopyCacheFrame clips out the client area.
void TsEdit::PaintFrame() {
  if (!CacheReady()) return;
  CopyCacheFrameToWindow(Handle(), *skin_data_->FCacheBmp());
}

// Nothing happens while unskinned, while this control or its owner is loading, or before a window
// exists. Otherwise the cache is flagged stale and the client area and frame are invalidated, so
// the next paint rebuilds the cache through CacheReady.
void TsEdit::Changed() {
  TsCommonData& d = *skin_data_;
  if (!d.Skinned() || d.Loading || d.OwnerLoading() || !HandleAllocated()) return;
  d.BGChanged = true;
  RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
}

// Three codes are answered here. The default index is the "EDIT" index plus one, or 0 without a
// skin. Cache preparation is done directly. The control colour is given while unskinned. Every
// other code goes to CommonMessage, and to the next procedure when that does not handle it. The
// result is always true.
bool TsEdit::OnAlphaCommand(TMessage& m, const TNextWindowProc& next) {
  TsCommonData& d = *skin_data_;
  switch (AcCode(m.WParam)) {
    case AC_GETDEFINDEX: {
      const Skin* skin = d.CurrentSkin();
      m.Result = skin ? skin->GetSkinIndex("EDIT") + 1 : 0;
      return true;
    }
    case AC_PREPARECACHE:
      PrepareCache();
      return true;
    case AC_GETCONTROLCOLOR:
      if (!d.Skinned(true)) {
        m.Result = LRESULT(ColorToRGB(Color()));
        return true;
      }
      break;
    default:
      break;
  }
  const WORD code = AcCode(m.WParam);
  const bool own = reinterpret_cast<TsSkinManager*>(m.LParam) == d.GetSkinManager();
  // Colours are saved only for a new skin from this control's own manager, and before the common
  // handling applies that skin.
  if (code == AC_SETNEWSKIN && own) SaveOwnColours(d);
  // Removing the skin changes Skinned(), so the state is read first. Colours are restored only
  // when a skin was in force before.
  const bool skinned_before = d.Skinned();
  const bool done = CommonMessage(m, d);
  if (!done) next(m);
  if (code == AC_REMOVESKIN && own && skinned_before) RestoreOwnColours(d);
  // After a skin change from this control's own manager, the cache is flagged stale and the whole
  // window, frame included, is redrawn and erased.
  if ((code == AC_SETNEWSKIN || code == AC_REFRESH || code == AC_REMOVESKIN) && HandleAllocated() && own) {
    d.BGChanged = true;
    RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
  }
  return true;
}

void TsEdit::OnMessage(TMessage& m, const TNextWindowProc& next) {
  if (m.Msg == SM_ALPHACMD) {
    OnAlphaCommand(m, next);
    return;
  }
  TsCommonData& d = *skin_data_;
  if (CommonWndProc(m, d)) return;
  switch (m.Msg) {
    case WM_PAINT:
      // Unskinned, or focused and enabled: the message falls through to the native painting.
      if (NativePaints()) break;
      PaintSkinned(m);
      return;
    case WM_NCPAINT:
      if (!d.Skinned()) break;
      PaintFrame();
      return;
    case WM_PRINT:
      // Without PRF_NONCLIENT, or without a cache that can be made, the message goes on to the
      // native procedure unchanged.
      if (!d.Skinned() || !(m.LParam & PRF_NONCLIENT) || !CacheReady()) break;
      CopyCacheFrame(Handle(), *d.FCacheBmp(), reinterpret_cast<HDC>(m.WParam));
      if (m.LParam & PRF_CLIENT) {
        // The client part goes where the window's client area lies.
        const POINT o = ClientOffset(Handle());
        HDC dc = reinterpret_cast<HDC>(m.WParam);
        const user::ScopedSaveDC saved(dc);
        POINT org{};
        GetWindowOrgEx(dc, &org);
        SetWindowOrgEx(dc, org.x - o.x, org.y - o.y, nullptr);
        TMessage paint{WM_PAINT, m.WParam, 0, 0};
        OnMessage(paint, next);
      }
      return;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      next(m);
      // The native edit takes over painting while focused, the cache when the focus goes.
      Changed();
      return;
    case WM_SETTEXT:
    case WM_SETFONT:
    case CM_VISIBLECHANGED:
    case CM_ENABLEDCHANGED:
    case CM_TEXTCHANGED:
      // The native procedure applies the change first, then the cache is flagged stale and
      // redrawn.
      next(m);
      Changed();
      return;
    case WM_SIZE:
      next(m);
      // Only an invalidation happens here; CacheReady notices the size mismatch by itself.
      if (d.Skinned() && HandleAllocated()) RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
      return;
    case CM_COLORCHANGED:
      next(m);
      // The cache is marked stale here only when FCustomColor is set.
      if (d.FCustomColor) d.BGChanged = true;
      return;
    default:
      break;
  }
  next(m);
}

}  // namespace skincontrols
