/*
 * Gives native edit, tree view and drop-down list windows a skinned frame on top of the scroll-bar
 * subclass. A TacEditWnd paints the skin section over the parent's background into a cache bitmap
 * the size of the window. On WM_NCPAINT it copies the cache's four border bands, then lets the
 * base paint the bars, which use the same cache as their background. Size, focus, enable and skin
 * messages mark the cache stale, and PrepareCache rebuilds it on the next paint. The tree handler
 * also applies the section's colours and restores the saved ones on destruction, and the list
 * handler fills its cache itself.
 */
#include "skin/scroll/window_handlers.h"

#include <algorithm>
#include <utility>

#include "platform/controls/tree_view.h"
#include "platform/framework/control.h"
#include "platform/gdi/gdi.h"
#include "platform/user/scoped.h"
#include "skin/data/background_parent.h"
#include "skin/data/engine_messages.h"
#include "skin/paint/item_paint.h"

namespace skinscroll {
namespace {

// What the parent shows behind the window: a skinned parent's answer, else its colour, else
// the skin's main colour.
paint::TCacheInfo ParentBackground(HWND hwnd, const skindata::Skin& skin) {
  paint::TacBGInfo info;
  const HWND parent = GetParent(hwnd);
  // A parent backed by a framework control is asked through that control; a native parent fills
  // `info` in place from the AC_GETBG_HI command; with no parent, `info` stays unknown.
  if (TWinControl* control = parent ? FindControl(parent) : nullptr) {
    skindata::ControlBackgroundParent asked(control);
    paint::GetBGInfo(info, &asked, false);
  } else if (parent) {
    SendMessage(parent, skindata::SM_ALPHACMD, skindata::AC_GETBG_HI, reinterpret_cast<LPARAM>(&info));
  }
  // An unknown answer or a fuchsia colour falls back to the skin's main colour with the top byte
  // masked off; an unknown type then becomes a plain fill.
  if (info.BgType == paint::TacBGType::btUnknown || info.Color == paint::clFuchsia)
    info.Color = paint::TColor(skin.palette[skindata::pcMainColor]) & 0xFFFFFF;
  if (info.BgType == paint::TacBGType::btUnknown) info.BgType = paint::TacBGType::btFill;
  RECT wr{};
  GetWindowRect(hwnd, &wr);
  // The answer is offset by the window's top-left in the parent's client coordinates, so the
  // cache's pixel (0,0) matches what the parent shows under the window's corner.
  POINT at{wr.left, wr.top};
  if (parent) ScreenToClient(parent, &at);
  return paint::BGInfoToCI(info).Moved(at.x, at.y);
}

void BlitBand(HDC dc, HDC source, const RECT& r) {
  // A zero border width gives an empty band, which is skipped; source and destination share
  // coordinates.
  if (r.right > r.left && r.bottom > r.top)
    BitBlt(dc, r.left, r.top, r.Width(), r.Height(), source, r.left, r.top, SRCCOPY);
}

}  // namespace

HandlerParams ResolveParams(const HandlerParams& params) {
  HandlerParams p = params;
  // Explicit values win: the manager and section come from the skin data only when unset, and
  // custom colour or font can only turn skin colours off.
  if (const skincontrols::TsCommonData* data = p.skin_data) {
    if (!p.manager) p.manager = data->GetSkinManager();
    if (p.section.empty()) p.section = data->SkinSection();
    if (data->CustomColor()) p.use_skin_color = false;
    if (data->CustomFont()) p.use_skin_font_color = false;
  }
  if (p.section.empty()) p.section = "EDIT";
  return p;
}

// ---- TacEditWnd ----------------------------------------------------------------------------

TacEditWnd::TacEditWnd(HWND hwnd, const HandlerParams& params, bool repaint)
    : TacScrollWnd(hwnd, ResolveParams(params).manager, false), params_(ResolveParams(params)) {
  // The base was built without repainting and measured the frame before this class's
  // ClientWidening override could take effect; measuring again makes the widening count, and only
  // then is the frame repainted.
  RecalcFrame();
  if (repaint && Attached() && IsWindowVisible(hwnd)) RedrawWindow(hwnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

TacEditWnd::~TacEditWnd() {
  // The cache bitmap is owned here; the base destructor detaches afterwards.
  if (cache_bitmap_) DeleteObject(cache_bitmap_);
}

const base::Surface32& TacEditWnd::FrameCache() const {
  static const base::Surface32 empty;
  // With no bitmap, or no surface for it, a shared empty surface is returned, so callers can
  // compare sizes without null checks.
  const base::Surface32* s = cache_bitmap_ ? gdi::SurfaceOf(cache_bitmap_) : nullptr;
  return s ? *s : empty;
}

// Callers size the cache first, so the writable surface belongs to the owned bitmap rather than
// the shared empty one.
base::Surface32& TacEditWnd::Cache() { return const_cast<base::Surface32&>(FrameCache()); }

bool TacEditWnd::SizeCache(int width, int height) {
  if (cache_bitmap_) {
    base::Surface32* s = gdi::SurfaceOf(cache_bitmap_);
    // A cache of the requested size is kept with its pixels; any other size frees the old bitmap
    // first, so a zero size or a failed creation leaves no cache.
    if (s && s->width() == width && s->height() == height) return true;
    DeleteObject(cache_bitmap_);
    cache_bitmap_ = nullptr;
  }
  if (width <= 0 || height <= 0) return false;
  cache_bitmap_ = gdi::CreateBitmap32(width, height);
  return cache_bitmap_ != nullptr && gdi::SurfaceOf(cache_bitmap_) != nullptr;
}

int TacEditWnd::SkinIndex() const {
  const skindata::Skin* skin = CurrentSkin();
  // -1 when there is no skin or the skin lacks the section.
  return skin ? skin->GetSkinIndex(params_.section) : -1;
}

int TacEditWnd::FrameState() const {
  const skindata::Skin* skin = CurrentSkin();
  const int index = SkinIndex();
  if (!skin || index < 0) return 0;
  // A section with a single state paints state 0 even while focused.
  return GetFocus() == Handle() && skin->gd[std::size_t(index)].States > 1 ? 1 : 0;
}

bool TacEditWnd::PrepareCache() {
  const skindata::Skin* skin = CurrentSkin();
  const int index = SkinIndex();
  if (!skin || index < 0) return false;
  RECT wr{};
  GetWindowRect(Handle(), &wr);
  const base::Surface32& now = FrameCache();
  // The cache is rebuilt only when it is marked stale or its size differs from the window's.
  if (!cache_stale_ && now.width() == wr.Width() && now.height() == wr.Height()) return true;
  if (!SizeCache(wr.Width(), wr.Height())) return false;
  const paint::TCacheInfo behind = ParentBackground(Handle(), *skin);
  // The whole window, client area included, is painted, because the bars later use any part of it
  // as their background.
  paint::PaintItem(*skin, index, behind, FrameState(), RECT{0, 0, wr.Width(), wr.Height()}, POINT{0, 0}, Cache());
  cache_stale_ = false;
  return true;
}

void TacEditWnd::PaintNonClient(HDC dc) {
  const RECT e = Edges();
  // Edges stay negative until the first WM_NCCALCSIZE, so nothing is copied before the border is
  // measured.
  if (!dc || e.left < 0 || !PrepareCache()) return;
  {
    user::ScopedMemoryDC source(nullptr);
    if (source) {
      HGDIOBJ old = SelectObject(source.get(), cache_bitmap_);
      const int w = FrameCache().width(), h = FrameCache().height();
      // The top and bottom bands span the full width and the side bands only the rows between
      // them, so each corner is copied once; for a 100x30 window with 2-pixel edges the sides
      // cover rows 2 to 28.
      BlitBand(dc, source.get(), RECT{0, 0, w, e.top});
      BlitBand(dc, source.get(), RECT{0, h - e.bottom, w, h});
      BlitBand(dc, source.get(), RECT{0, e.top, e.left, h - e.bottom});
      BlitBand(dc, source.get(), RECT{w - e.right, e.top, w, h - e.bottom});
      SelectObject(source.get(), old);
    }
  }
  // The bars are painted after the frame so they lie over it.
  TacScrollWnd::PaintNonClient(dc);
}

int TacEditWnd::ClientWidening(const RECT& edges) const {
  const skindata::Skin* skin = CurrentSkin();
  const int index = SkinIndex();
  // A border of one pixel or less is never widened; otherwise a negative ScrollBorderOffset of -2
  // widens by 2, and zero or positive widens by nothing.
  if (!skin || index < 0 || edges.left <= 1) return 0;
  const int offset = skin->gd[std::size_t(index)].ScrollBorderOffset;
  return offset < 0 ? -offset : 0;
}

void TacEditWnd::PaintFrame() {
  if (!Attached() || !IsWindowVisible(Handle())) return;
  // Painting goes straight into a window DC, outside WM_NCPAINT, so a focus or skin change shows
  // at once.
  user::ScopedWindowDC dc = user::ScopedWindowDC::ForWindow(Handle());
  if (dc) PaintNonClient(dc.get());
}

void TacEditWnd::Refresh() {
  cache_stale_ = true;
  PaintFrame();
}

paint::TCacheInfo TacEditWnd::BarBackground(const RECT& bar) {
  // Each bar gets the cache offset to its own corner as its background, so it blends with the
  // painted frame.
  if (PrepareCache()) return paint::MakeCacheInfo(FrameCache(), bar.left, bar.top);
  return TacScrollWnd::BarBackground(bar);
}

paint::TColor TacEditWnd::ControlColour() const {
  const skindata::Skin* skin = CurrentSkin();
  const int index = SkinIndex();
  if (!skin || index < 0) return TacScrollWnd::ControlColour();
  // The corner between inactive bars takes the colour of the section's current state.
  return paint::TColor(skin->gd[std::size_t(index)].State(FrameState()).Color) & 0xFFFFFF;
}

LRESULT TacEditWnd::WndProc(UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_NCPAINT:
      // Without a skin section the base handles the message; with one, PaintFrame takes over the
      // whole frame and the window's own frame painting is skipped.
      if (!CurrentSkin() || SkinIndex() < 0) break;
      PaintFrame();
      return 0;
    case skindata::SM_ALPHACMD:
      if (skindata::AcCode(wparam) == skindata::AC_REFRESH || skindata::AcCode(wparam) == skindata::AC_SETNEWSKIN) {
        // The base takes the skin command first; the frame is then recomposed under the current
        // skin and repainted.
        const LRESULT r = TacScrollWnd::WndProc(msg, wparam, lparam);
        Refresh();
        return r;
      }
      break;
    case WM_SIZE:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE: {
      // The cache is marked stale before forwarding, so any frame painting the message causes uses
      // a fresh composition.
      cache_stale_ = true;
      const HWND hwnd = Handle();
      const LRESULT r = TacScrollWnd::WndProc(msg, wparam, lparam);
      // The look of the frame changes with the focus only when the section has a second state.
      if (GetScrollWnd(hwnd) == this && msg != WM_SIZE) PaintFrame();
      return r;
    }
    default: break;
  }
  return TacScrollWnd::WndProc(msg, wparam, lparam);
}

// ---- TacTreeViewWnd ------------------------------------------------------------------------

TacTreeViewWnd::TacTreeViewWnd(HWND hwnd, const HandlerParams& params, bool repaint)
    : TacEditWnd(hwnd, params, false) {
  // If the base failed to attach, the tree's colours are neither saved nor changed.
  if (!Attached()) return;
  saved_bk_ = SendMessage(hwnd, TVM_GETBKCOLOR, 0, 0);
  saved_text_ = SendMessage(hwnd, TVM_GETTEXTCOLOR, 0, 0);
  SetSkinColours();
  if (repaint && IsWindowVisible(hwnd)) RedrawWindow(hwnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

TacTreeViewWnd::~TacTreeViewWnd() {
  const HWND hwnd = Handle();
  const bool had = Attached();
  // Detaching here, before the base destructors run, lets the saved colours be restored after the
  // subclass is gone, and only when this object had attached and the window still exists.
  Detach(true);
  if (had && IsWindow(hwnd)) {
    SendMessage(hwnd, TVM_SETBKCOLOR, 0, saved_bk_);
    SendMessage(hwnd, TVM_SETTEXTCOLOR, 0, saved_text_);
  }
}

void TacTreeViewWnd::SetSkinColours() {
  const skindata::Skin* skin = CurrentSkin();
  const int index = SkinIndex();
  if (!skin || index < 0) return;
  const int state = GetFocus() == Handle() ? 1 : 0;
  const skindata::TsGenState& look = skin->gd[std::size_t(index)].State(state);
  const HWND hwnd = Handle();
  // With skin colours off, the colours saved at attach are applied, so turning them off gives the
  // tree its own colours back.
  const LRESULT bk = Params().use_skin_color ? LRESULT(look.Color & 0xFFFFFF) : saved_bk_;
  const LRESULT text = Params().use_skin_font_color ? LRESULT(look.FontColor.Color & 0xFFFFFF) : saved_text_;
  // Only a change is applied: the same colours again must not repaint the tree.
  if (SendMessage(hwnd, TVM_GETBKCOLOR, 0, 0) != bk) SendMessage(hwnd, TVM_SETBKCOLOR, 0, bk);
  if (SendMessage(hwnd, TVM_GETTEXTCOLOR, 0, 0) != text) SendMessage(hwnd, TVM_SETTEXTCOLOR, 0, text);
}

LRESULT TacTreeViewWnd::WndProc(UINT msg, WPARAM wparam, LPARAM lparam) {
  const HWND hwnd = Handle();
  // The edit layer handles the message first, so the colours follow the new focus state; nothing
  // more is done if the object detached meanwhile.
  const LRESULT r = TacEditWnd::WndProc(msg, wparam, lparam);
  if (GetScrollWnd(hwnd) != this) return r;
  if (msg == WM_SETFOCUS || msg == WM_KILLFOCUS) SetSkinColours();
  if (msg == skindata::SM_ALPHACMD &&
      (skindata::AcCode(wparam) == skindata::AC_REFRESH || skindata::AcCode(wparam) == skindata::AC_SETNEWSKIN))
    SetSkinColours();
  return r;
}

// ---- TacComboListWnd -----------------------------------------------------------------------

TacComboListWnd::TacComboListWnd(HWND hwnd, const HandlerParams& params, bool repaint)
    : TacEditWnd(hwnd, params, repaint) {
  // A press on the list's bar leaves the mouse capture with the list, which still needs it while
  // open.
  KeepCapture(true);
}

bool TacComboListWnd::PrepareCache() {
  const skindata::Skin* skin = CurrentSkin();
  const int index = SkinIndex();
  if (!skin || index < 0) return false;
  RECT wr{};
  GetWindowRect(Handle(), &wr);
  const base::Surface32& now = FrameCache();
  if (!cache_stale_ && now.width() == wr.Width() && now.height() == wr.Height()) return true;
  if (!SizeCache(wr.Width(), wr.Height())) return false;
  base::Surface32& cache = Cache();
  const skindata::TsGeneralData& section = skin->gd[std::size_t(index)];
  // The fill uses the section's second state whenever it has one, whatever the focus.
  const paint::TColor fill = paint::TColor(section.State(section.States > 1 ? 1 : 0).Color) & 0xFFFFFF;
  const paint::TColor frame = paint::TColor(skin->palette[skindata::pcBorder]) & 0xFFFFFF;
  const base::Bgra f{std::uint8_t(fill >> 16), std::uint8_t(fill >> 8), std::uint8_t(fill), 255};
  const base::Bgra b{std::uint8_t(frame >> 16), std::uint8_t(frame >> 8), std::uint8_t(frame), 255};
  for (int y = 0; y < cache.height(); ++y)
    for (int x = 0; x < cache.width(); ++x) {
      // Only the outermost one-pixel ring takes the border colour; for a 50x10 list that is rows 0
      // and 9 and columns 0 and 49.
      const bool edge = x == 0 || y == 0 || x == cache.width() - 1 || y == cache.height() - 1;
      cache.row(y)[x] = edge ? b : f;
    }
  cache_stale_ = false;
  return true;
}

// ---- Attaching -----------------------------------------------------------------------------

std::unique_ptr<TacScrollWnd> AttachScrollHandler(HWND hwnd, HandlerKind kind, const HandlerParams& given) {
  // A stale handle, or a window that already has an "ACSBSC" handler, gets nothing, so a window is
  // never subclassed twice from here.
  if (!IsWindow(hwnd) || GetScrollWnd(hwnd)) return nullptr;
  const HandlerParams params = ResolveParams(given);
  std::unique_ptr<TacScrollWnd> handler;
  switch (kind) {
    case HandlerKind::kBarsOnly: handler = std::make_unique<TacScrollWnd>(hwnd, params.manager); break;
    case HandlerKind::kEdit: handler = std::make_unique<TacEditWnd>(hwnd, params); break;
    case HandlerKind::kTreeView: handler = std::make_unique<TacTreeViewWnd>(hwnd, params); break;
    case HandlerKind::kComboList: handler = std::make_unique<TacComboListWnd>(hwnd, params); break;
  }
  // A handler that failed to attach is destroyed at once and the caller receives nullptr.
  if (!handler || !handler->Attached()) return nullptr;
  return handler;
}

}  // namespace skinscroll

namespace skinscroll {

void RefreshScrollHandler(const skincontrols::TsCommonData& data, std::unique_ptr<TacScrollWnd>& handler,
                          HandlerKind kind) {
  const HWND hwnd = data.OwnerHandle();
  // Freeing the handler gives the window its own frame and bars back.
  if (!data.Skinned() || !hwnd) {
    handler.reset();
    return;
  }
  // A handler still attached to the same window is kept; any other is freed before attaching
  // again, because attaching refuses a window that already has a handler.
  if (handler && handler->Attached() && handler->Handle() == hwnd) return;
  handler.reset();
  HandlerParams params;
  // Only the skin data is set, so the manager, section and custom colours all come from it through
  // ResolveParams.
  params.skin_data = &data;
  handler = AttachScrollHandler(hwnd, kind, params);
}

}  // namespace skinscroll
