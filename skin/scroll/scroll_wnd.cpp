// The subclass object's life and its non-client geometry and painting; the mouse and timer
// logic lives in scroll_track.cpp.
#include "skin/scroll/scroll_wnd.h"

#include <algorithm>
#include <utility>

#include "platform/gdi/gdi.h"
#include "platform/user/scoped.h"
#include "skin/data/engine_delivery.h"
#include "skin/data/engine_messages.h"
#include "skin/scroll/scroll_paint.h"
#include "skin/scroll/scroll_track.h"

namespace skinscroll {
namespace {

// The same id must be given to SetWindowSubclass and RemoveWindowSubclass.
constexpr UINT_PTR kSubclassId = 0x5C01;
// Recomputes the frame through WM_NCCALCSIZE without moving, sizing, reordering or activating the
// window. WM_WINDOWPOSCHANGING is not sent.
constexpr UINT kFrameChanged = SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE |
                               SWP_NOCOPYBITS | SWP_NOOWNERZORDER | SWP_NOSENDCHANGING;

DWORD StyleBit(int which) { return which == SB_HORZ ? WS_HSCROLL : WS_VSCROLL; }

// Compares range, page and position only. Track position and fMask are ignored.
bool SameInfo(const SCROLLINFO& a, const SCROLLINFO& b) {
  return a.nMin == b.nMin && a.nMax == b.nMax && a.nPage == b.nPage && a.nPos == b.nPos;
}

// On failure the info is all zeros. That differs from any cached range that is not all zeros, so
// BarsChanged reports a change.
SCROLLINFO ReadInfo(HWND hwnd, int which) {
  SCROLLINFO si;
  si.fMask = SIF_ALL;
  if (!GetScrollInfo(hwnd, which, &si)) si = SCROLLINFO{};
  return si;
}

// Puts the saved style back however the previous procedure leaves.
class StyleRestorer {
 public:
  // The destructor writes the style back before clearing the flag. The style-change messages
  // caused by that write are therefore still swallowed by WndProc.
  StyleRestorer(HWND hwnd, LONG style, bool& flag) : hwnd_(hwnd), style_(style), flag_(flag) {}
  ~StyleRestorer() {
    SetWindowLong(hwnd_, GWL_STYLE, style_);
    flag_ = false;
  }
  StyleRestorer(const StyleRestorer&) = delete;
  StyleRestorer& operator=(const StyleRestorer&) = delete;

 private:
  HWND hwnd_;
  LONG style_;
  bool& flag_;
};

}  // namespace

// Null when the window has no registered subclass object, or when that object is not a
// TacScrollWnd.
TacScrollWnd* GetScrollWnd(HWND hwnd) {
  return dynamic_cast<TacScrollWnd*>(skindata::SubclassOf(hwnd));
}

TacScrollWnd::TacScrollWnd(HWND hwnd, skindata::TsSkinManager* manager, bool repaint)
    : hwnd_(hwnd), manager_(manager) {
  // A window that is gone, or that already has a subclass object, leaves attached_ false and is
  // never hooked.
  if (!IsWindow(hwnd_) || skindata::SubclassOf(hwnd_)) return;
  left_scrollbar_ = (GetWindowLong(hwnd_, GWL_EXSTYLE) & WS_EX_LEFTSCROLLBAR) != 0;
  // Registered before the hook is installed, and taken back if installing fails, so the registry
  // never names an object that receives no messages.
  skindata::AttachSubclass(hwnd_, this);
  if (!SetWindowSubclass(hwnd_, &TacScrollWnd::SubclassProc, kSubclassId, reinterpret_cast<ULONG_PTR>(this))) {
    skindata::DetachSubclass(hwnd_);
    return;
  }
  attached_ = true;
  ReadStyleFlags();
  // The baseline that BarsChanged compares against.
  for (int which : {SB_HORZ, SB_VERT}) bars_[std::size_t(which)].info = ReadInfo(hwnd_, which);
  // The client area is measured again with the skinned bars' room.
  SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0, kFrameChanged);
  if (repaint && IsWindowVisible(hwnd_)) RedrawWindow(hwnd_, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

LRESULT TacScrollWnd::HandleEngineMessage(UINT msg, WPARAM wparam, LPARAM lparam) {
  // Through the window: the handler answers what is its own and passes the rest to the control.
  return SendMessage(hwnd_, msg, wparam, lparam);
}

TacScrollWnd::~TacScrollWnd() {
  *alive_ = false;
  Detach(true);
}

// attached_ is cleared first, so from here on SubclassProc hands every message to the previous
// procedure. The registry entry is removed only while it still names this object.
void TacScrollWnd::Detach(bool repaint) {
  if (!attached_) return;
  attached_ = false;
  ForgetTracking(hwnd_);
  StopFade();
  KillTimer(hwnd_, kHoverTimer);
  KillTimer(hwnd_, kFirstRepeatTimer);
  KillTimer(hwnd_, kRepeatTimer);
  RemoveWindowSubclass(hwnd_, &TacScrollWnd::SubclassProc, kSubclassId);
  if (skindata::SubclassOf(hwnd_) == this) skindata::DetachSubclass(hwnd_);
  if (!IsWindow(hwnd_)) return;
  // The window's own procedure measures its own bars again; the positions were always its own.
  SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0, kFrameChanged);
  if (repaint && IsWindowVisible(hwnd_)) RedrawWindow(hwnd_, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

// A negative size counts as 0. SB_BOTH sets both bars, and any other value changes nothing.
void TacScrollWnd::SetMinThumbSize(int which, int size) {
  if (which == SB_HORZ || which == SB_BOTH) bars_[SB_HORZ].min_thumb = std::max(0, size);
  if (which == SB_VERT || which == SB_BOTH) bars_[SB_VERT].min_thumb = std::max(0, size);
}

int TacScrollWnd::Thickness() const { return manager_ ? manager_->GetScrollSize() : GetSystemMetrics(SM_CXVSCROLL); }

// A negative button size in the manager's options means arrows as long as the bar is thick.
int TacScrollWnd::ArrowLength() const {
  if (manager_ && manager_->ScrollsOptions.ButtonsSize() >= 0) return manager_->ScrollsOptions.ButtonsSize();
  return Thickness();
}

RECT TacScrollWnd::WindowRectLocal() const {
  RECT wr{};
  GetWindowRect(hwnd_, &wr);
  return RECT{0, 0, wr.Width(), wr.Height()};
}

POINT TacScrollWnd::ScreenToWindow(POINT screen) const {
  RECT wr{};
  GetWindowRect(hwnd_, &wr);
  return POINT{screen.x - wr.left, screen.y - wr.top};
}

// Window coordinates. The vertical bar runs the inner height, less the horizontal bar's thickness.
// The horizontal bar stops short of the vertical one, and the square left over is CornerRect. With
// inner width 200, thickness 17 and both bars on the right, the vertical bar spans x 183..200 and
// the horizontal bar x 0..183. A negative left edge, or a bar with no area, gives an empty rect.
RECT TacScrollWnd::BarRect(int which) const {
  if (which != SB_HORZ && which != SB_VERT) return {};
  const TacScrollBar& bar = bars_[std::size_t(which)];
  if (!attached_ || !bar.visible || edges_.left < 0) return {};
  const RECT w = WindowRectLocal();
  const RECT inner{edges_.left, edges_.top, w.right - edges_.right, w.bottom - edges_.bottom};
  const int t = Thickness();
  const bool v = bars_[SB_VERT].visible, h = bars_[SB_HORZ].visible;
  RECT r{};
  if (which == SB_VERT) {
    r = left_scrollbar_ ? RECT{inner.left, inner.top, inner.left + t, inner.bottom}
                        : RECT{inner.right - t, inner.top, inner.right, inner.bottom};
    if (h) r.bottom -= t;
  } else {
    r = RECT{inner.left, inner.bottom - t, inner.right, inner.bottom};
    if (v && left_scrollbar_) r.left += t;
    if (v && !left_scrollbar_) r.right -= t;
  }
  if (r.right <= r.left || r.bottom <= r.top) return {};
  return r;
}

ThumbPlace TacScrollWnd::Thumb(int which) const {
  const RECT r = BarRect(which);
  const int length = which == SB_VERT ? r.Height() : r.Width();
  // Uses the live scroll info rather than the cache. which & 1 is which itself for SB_HORZ (0) and
  // SB_VERT (1).
  return CalcThumb(ReadInfo(hwnd_, which), length, ArrowLength(), bars_[std::size_t(which & 1)].min_thumb);
}

// If the scroll info cannot be read, the style bit decides. A bar the platform marks unavailable
// is inactive even when its range would scroll.
bool TacScrollWnd::BarActive(int which) const {
  if (BarRect(which).IsEmpty() || !IsWindowEnabled(hwnd_)) return false;
  SCROLLINFO si;
  si.fMask = SIF_ALL;
  if (!GetScrollInfo(hwnd_, which, &si)) return (GetWindowLong(hwnd_, GWL_STYLE) & StyleBit(which)) != 0;
  SCROLLBARINFO sbi;
  if (GetScrollBarInfo(hwnd_, which == SB_VERT ? OBJID_VSCROLL : OBJID_HSCROLL, &sbi) &&
      (sbi.rgstate[0] & STATE_SYSTEM_UNAVAILABLE))
    return false;
  return RangeScrolls(si);
}

int TacScrollWnd::PortionAt(int which, POINT p, bool shift) const {
  const RECT r = BarRect(which);
  if (r.IsEmpty() || !PtInRect(&r, p)) return kPortionNone;
  const bool vertical = which == SB_VERT;
  const int along = vertical ? p.y - r.top : p.x - r.left;
  const int length = vertical ? r.Height() : r.Width();
  return skinscroll::PortionAt(along, length, ArrowLength(), Thumb(which), shift);
}

// Records only what the style asks for. Whether a bar is shown is settled in OnNcCalcSize.
void TacScrollWnd::ReadStyleFlags() {
  const DWORD style = DWORD(GetWindowLong(hwnd_, GWL_STYLE));
  for (int which : {SB_HORZ, SB_VERT}) bars_[std::size_t(which)].wanted = (style & StyleBit(which)) != 0;
}

// Both scroll style bits are hidden while the previous procedure measures, so it reserves only its
// border. The skinned bars' room is then taken here: first the horizontal bar, then the vertical
// one on the side WS_EX_LEFTSCROLLBAR picks. A bar is shown only if the client still has room for
// it: a client 10 high with thickness 17 gets no horizontal bar.
LRESULT TacScrollWnd::OnNcCalcSize(WPARAM wparam, LPARAM lparam) {
  // With a nonzero wparam lparam points to NCCALCSIZE_PARAMS, whose first rect is the proposed
  // client; otherwise it points to a RECT.
  RECT* client = wparam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lparam)->rgrc[0] : reinterpret_cast<RECT*>(lparam);
  if (!client) return CallPrev(WM_NCCALCSIZE, wparam, lparam);
  const RECT window = *client;
  const LONG style = GetWindowLong(hwnd_, GWL_STYLE);
  LRESULT result = 0;
  if (style & (WS_HSCROLL | WS_VSCROLL)) {
    // Set before the style write, so WM_STYLECHANGING and WM_STYLECHANGED are swallowed and the
    // control never sees its bars vanish.
    prevent_style_change_ = true;
    StyleRestorer restore(hwnd_, style, prevent_style_change_);
    SetWindowLong(hwnd_, GWL_STYLE, style & ~LONG(WS_HSCROLL | WS_VSCROLL));
    result = CallPrev(WM_NCCALCSIZE, wparam, lparam);
  } else {
    result = CallPrev(WM_NCCALCSIZE, wparam, lparam);
  }
  RECT edges{client->left - window.left, client->top - window.top, window.right - client->right,
             window.bottom - client->bottom};
  // A skin frame thinner than the border gives the client the difference, never more than the
  // border it has on each side.
  if (const int grow = ClientWidening(edges); grow > 0) {
    edges.left -= std::min<LONG>(grow, edges.left);
    edges.top -= std::min<LONG>(grow, edges.top);
    edges.right -= std::min<LONG>(grow, edges.right);
    edges.bottom -= std::min<LONG>(grow, edges.bottom);
    *client = RECT{window.left + edges.left, window.top + edges.top, std::max(window.left + edges.left, window.right - edges.right),
                   std::max(window.top + edges.top, window.bottom - edges.bottom)};
  }
  // edges_ holds the distance from window to client before the bars, which BarRect builds on.
  edges_ = edges;
  // The StyleRestorer has already run at the end of its block, so this reads the real style.
  ReadStyleFlags();
  const int t = Thickness();
  TacScrollBar& h = bars_[SB_HORZ];
  TacScrollBar& v = bars_[SB_VERT];
  h.visible = h.wanted && client->Height() >= t;
  if (h.visible) client->bottom -= t;
  v.visible = v.wanted && client->Width() >= t;
  if (v.visible) {
    if (left_scrollbar_) client->left += t;
    else client->right -= t;
  }
  initialized_ = true;
  return result;
}

// Over an inactive bar the answer is HTNOWHERE, so a press does nothing. The corner counts as a
// sizing border only while the grip shows.
LRESULT TacScrollWnd::OnNcHitTest(LPARAM lparam) {
  // The pointer over the window makes it the manager's hot control, bars included.
  if (manager_ && manager_->ActiveControl() != hwnd_) manager_->SetActiveControl(hwnd_);
  const POINT p = ScreenToWindow(POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)});
  for (int which : {SB_HORZ, SB_VERT}) {
    const RECT r = BarRect(which);
    if (!r.IsEmpty() && PtInRect(&r, p)) {
      if (!BarActive(which)) return HTNOWHERE;
      return which == SB_HORZ ? HTHSCROLL : HTVSCROLL;
    }
  }
  const RECT corner = CornerRect();
  if (!corner.IsEmpty() && PtInRect(&corner, p) && GripVisible()) return HTBOTTOMRIGHT;
  return CallPrev(WM_NCHITTEST, 0, lparam);
}

// Empty unless both bars are shown.
RECT TacScrollWnd::CornerRect() const {
  const RECT h = BarRect(SB_HORZ), v = BarRect(SB_VERT);
  if (h.IsEmpty() || v.IsEmpty()) return {};
  return RECT{v.left, h.top, v.right, h.bottom};
}

// Only for bars on the right, in a child whose parent is the top-level window, and only when the
// window's bottom-right corner lies exactly on the parent's client bottom-right corner.
bool TacScrollWnd::GripVisible() const {
  const RECT corner = CornerRect();
  const HWND parent = GetParent(hwnd_);
  if (corner.IsEmpty() || left_scrollbar_ || !parent || !(GetWindowLong(hwnd_, GWL_STYLE) & WS_CHILD) ||
      GetAncestor(parent, GA_ROOT) != parent)
    return false;
  RECT wr{};
  GetWindowRect(hwnd_, &wr);
  RECT client{};
  GetClientRect(parent, &client);
  POINT parent_corner{client.right, client.bottom};
  ClientToScreen(parent, &parent_corner);
  return wr.right == parent_corner.x && wr.bottom == parent_corner.y;
}

// Refreshes the cache of both bars on every call and reports whether either one differed.
bool TacScrollWnd::BarsChanged() {
  bool changed = false;
  for (int which : {SB_HORZ, SB_VERT}) {
    const SCROLLINFO si = ReadInfo(hwnd_, which);
    TacScrollBar& bar = bars_[std::size_t(which)];
    if (!SameInfo(si, bar.info)) changed = true;
    bar.info = si;
  }
  return changed;
}

// The cache is refreshed even when nothing is painted.
void TacScrollWnd::UpdateScrolls(bool repaint) {
  BarsChanged();
  if (!repaint || !attached_ || !IsWindowVisible(hwnd_)) return;
  user::ScopedWindowDC dc = user::ScopedWindowDC::ForWindow(hwnd_);
  if (dc) DrawBars(dc.get());
}

// Asks the window for its background. A fill type gives its colour; otherwise the skin's main
// colour is used with the top byte masked off. Ready stays false.
paint::TCacheInfo TacScrollWnd::BarBackground(const RECT&) {
  paint::TCacheInfo ci;
  ci.Ready = false;
  paint::TacBGInfo info;
  SendMessage(hwnd_, skindata::SM_ALPHACMD, skindata::AC_GETBG_HI, reinterpret_cast<LPARAM>(&info));
  if (info.BgType == paint::TacBGType::btFill) ci.FillColor = info.Color;
  else if (const skindata::Skin* skin = CurrentSkin()) ci.FillColor = paint::TColor(skin->palette[skindata::pcMainColor]) & 0xFFFFFF;
  return ci;
}

int TacScrollWnd::ClientWidening(const RECT&) const { return 0; }

void TacScrollWnd::RecalcFrame() {
  if (attached_) SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0, kFrameChanged);
}

void TacScrollWnd::PaintNonClient(HDC dc) {
  BarsChanged();
  DrawBars(dc);
}

// The skin's edit background with the top byte masked off, or white when there is no skin.
paint::TColor TacScrollWnd::ControlColour() const {
  const skindata::Skin* skin = CurrentSkin();
  return skin ? paint::TColor(skin->palette[skindata::pcEditBG]) & 0xFFFFFF : paint::clWhite;
}

// Empty when there is no skin, no bar rect, or the skin cannot paint bars.
base::Surface32 TacScrollWnd::ComposeBar(int which) {
  const skindata::Skin* skin = CurrentSkin();
  const RECT r = BarRect(which);
  if (!skin || r.IsEmpty() || !SkinPaintsBars(*skin)) return {};
  base::Surface32 bmp(r.Width(), r.Height());
  if (bmp.empty()) return bmp;
  BarLook look;
  look.vertical = which == SB_VERT;
  look.arrow = ArrowLength();
  look.thumb = Thumb(which);
  look.active = BarActive(which);
  look.shift_content = manager_ && manager_->ButtonsOptions.ShiftContentOnClick;
  const ScrollTracking& t = CurrentTracking();
  if (t.hwnd == hwnd_ && t.bar == which) {
    // During a drag the thumb looks pressed and stands where the pointer put it. Otherwise under
    // is kPortionNone once the pointer has left the pressed portion, so nothing looks pressed.
    look.pressed = t.dragging ? kThumb : t.under;
    if (t.dragging) look.thumb.start = DraggedThumbStart();
  }
  // The hot look is shown only while this window holds no press.
  if (t.hover_hwnd == hwnd_ && t.hover_bar == which && !(t.hwnd == hwnd_ && t.pressed != kPortionNone))
    look.hot = t.hover_portion;
  skinscroll::PaintBar(*skin, look, BarBackground(r), bmp);
  return bmp;
}

// Blends only when a fade runs for this bar and the old image has the same size. With 4 steps at
// step 1, a channel is three quarters old and one quarter new. Alpha is taken from the new image.
base::Surface32 TacScrollWnd::ShownBar(int which) {
  base::Surface32 bmp = ComposeBar(which);
  if (fade_.bar != which || fade_.steps <= 0 || fade_.from.width() != bmp.width() ||
      fade_.from.height() != bmp.height())
    return bmp;
  // Old look weighted by the steps still to come, new look by the steps done.
  const int done = std::clamp(fade_.step, 0, fade_.steps), left = fade_.steps - done;
  for (int y = 0; y < bmp.height(); ++y) {
    base::Bgra* to = bmp.row(y);
    const base::Bgra* from = fade_.from.row(y);
    for (int x = 0; x < bmp.width(); ++x) {
      to[x].r = std::uint8_t((from[x].r * left + to[x].r * done) / fade_.steps);
      to[x].g = std::uint8_t((from[x].g * left + to[x].g * done) / fade_.steps);
      to[x].b = std::uint8_t((from[x].b * left + to[x].b * done) / fade_.steps);
    }
  }
  return bmp;
}

void TacScrollWnd::PaintBar(HDC dc, int which) {
  const RECT r = BarRect(which);
  base::Surface32 bmp = ShownBar(which);
  // A stale size would paint outside the bar, so the bar is then left as it is.
  if (bmp.empty() || bmp.width() != r.Width() || bmp.height() != r.Height()) return;
  // The surface is handed over. The bitmap is deleted below whether or not the copy happened.
  HBITMAP bitmap = gdi::CreateBitmapFromSurface(std::move(bmp));
  if (!bitmap) return;
  user::ScopedMemoryDC source(nullptr);
  if (source) {
    HGDIOBJ old = SelectObject(source.get(), bitmap);
    BitBlt(dc, r.left, r.top, r.Width(), r.Height(), source.get(), 0, 0, SRCCOPY);
    SelectObject(source.get(), old);
  }
  DeleteObject(bitmap);
}

// Without animation, or without an old image, the bar changes at once. step starts at 1, so the
// first paint already moves toward the new look.
void TacScrollWnd::StartHoverFade(int which, base::Surface32 from, bool to_hot) {
  StopFade();
  if (!manager_ || !manager_->Effects.AllowAnimation || from.empty() || !IsWindowVisible(hwnd_)) {
    RepaintBar(which);
    return;
  }
  fade_.bar = which;
  fade_.from = std::move(from);
  fade_.steps = to_hot ? kFadeStepsToHot : kFadeStepsToNormal;
  fade_.step = 1;
  SetTimer(hwnd_, kFadeTimer, kFadeMs, nullptr);
  RepaintBar(which);
}

// Nothing is reset and no timer is killed when no fade runs.
void TacScrollWnd::StopFade() {
  if (fade_.bar < 0) return;
  fade_ = HoverFade{};
  KillTimer(hwnd_, kFadeTimer);
}

// The fade stops before the last repaint, so the final paint is the new look with no blending.
// With 4 steps, the ticks raise step to 2, 3 and then 4, which stops it.
void TacScrollWnd::OnFadeTick() {
  if (fade_.bar < 0) {
    KillTimer(hwnd_, kFadeTimer);
    return;
  }
  const int which = fade_.bar;
  if (++fade_.step >= fade_.steps) StopFade();
  RepaintBar(which);
}

// The corner square is filled with a colour held as 0x00RRGGBB. The shifts split it into red,
// green and blue bytes, and the square is fully opaque.
void TacScrollWnd::DrawBars(HDC dc) {
  if (!attached_ || !dc) return;
  PaintBar(dc, SB_HORZ);
  PaintBar(dc, SB_VERT);
  const RECT corner = CornerRect();
  const skindata::Skin* skin = CurrentSkin();
  if (corner.IsEmpty() || !skin || !SkinPaintsBars(*skin)) return;
  const paint::TColor colour = CornerColour(*skin, BarActive(SB_HORZ) && BarActive(SB_VERT), ControlColour());
  base::Surface32 square(corner.Width(), corner.Height());
  if (square.empty()) return;
  square.Fill(base::Bgra{std::uint8_t(colour >> 16), std::uint8_t(colour >> 8), std::uint8_t(colour), 255});
  if (GripVisible()) PaintGrip(*skin, square);
  HBITMAP bitmap = gdi::CreateBitmapFromSurface(std::move(square));
  if (!bitmap) return;
  user::ScopedMemoryDC source(nullptr);
  if (source) {
    HGDIOBJ old = SelectObject(source.get(), bitmap);
    BitBlt(dc, corner.left, corner.top, corner.Width(), corner.Height(), source.get(), 0, 0, SRCCOPY);
    SelectObject(source.get(), old);
  }
  DeleteObject(bitmap);
}

LRESULT TacScrollWnd::CallPrev(UINT msg, WPARAM wparam, LPARAM lparam) {
  return DefSubclassProc(hwnd_, msg, wparam, lparam);
}

// Messages go straight to the previous procedure when the reference is missing, names another
// window, or has been detached.
LRESULT TacScrollWnd::SubclassProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam, UINT_PTR, ULONG_PTR ref_data) {
  auto* self = reinterpret_cast<TacScrollWnd*>(ref_data);
  if (!self || self->hwnd_ != hwnd || !self->attached_) return DefSubclassProc(hwnd, msg, wparam, lparam);
  return self->WndProc(msg, wparam, lparam);
}

LRESULT TacScrollWnd::WndProc(UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    // Detach runs before the message goes on, with no repaint because the window is going.
    case WM_NCDESTROY: {
      const HWND hwnd = hwnd_;
      Detach(false);
      return DefSubclassProc(hwnd, msg, wparam, lparam);
    }
    case WM_STYLECHANGING:
    case WM_STYLECHANGED:
      // Style messages are swallowed only while OnNcCalcSize hides the scroll bits.
      if (prevent_style_change_) return 0;
      break;
    case WM_NCCALCSIZE: return OnNcCalcSize(wparam, lparam);
    case skindata::SM_ALPHACMD:
      // AC_CTRLHANDLED is answered 1, and AC_GETLISTSW returns this object.
      if (skindata::AcCode(wparam) == skindata::AC_CTRLHANDLED) return 1;
      if (skindata::AcCode(wparam) == skindata::AC_GETLISTSW) return reinterpret_cast<LRESULT>(this);
      break;
    case WM_NCHITTEST: return OnNcHitTest(lparam);
    case WM_NCMOUSEMOVE: OnNcMouseMove(lparam); break;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
      if (wparam == WPARAM(HTHSCROLL) || wparam == WPARAM(HTVSCROLL)) return OnNcLButtonDown(wparam, lparam);
      // The grip sizes the top-level window: the child's own sizing would size the child.
      if (msg == WM_NCLBUTTONDOWN && wparam == WPARAM(HTBOTTOMRIGHT) && GripVisible()) {
        // The parent's system size command starts sizing from its bottom-right corner.
        SendMessage(GetParent(hwnd_), WM_SYSCOMMAND, SC_SIZE | WMSZ_BOTTOMRIGHT, lparam);
        return 0;
      }
      break;
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONUP:
    case WM_NCRBUTTONDBLCLK:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONUP:
    case WM_NCMBUTTONDBLCLK:
      // The platform's scroll menu and its own tracking loop never start over a skinned bar.
      if (wparam == WPARAM(HTHSCROLL) || wparam == WPARAM(HTVSCROLL)) return 0;
      break;
    case WM_TIMER:
      if (wparam == kFadeTimer) {
        OnFadeTick();
        return 0;
      }
      // Other timer ids belong to the control and go on to it.
      if (wparam == kHoverTimer || wparam == kFirstRepeatTimer || wparam == kRepeatTimer) return OnTimer(wparam, lparam);
      break;
    case WM_MOUSEMOVE:
      if (OnMouseMove(POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)})) return 0;
      break;
    // A release after our own press goes on to the control only when capture is released, so the
    // control also ends its own capture handling.
    case WM_LBUTTONUP: {
      const std::shared_ptr<bool> alive = alive_;
      const bool ours = OnLButtonUp();
      if (!*alive || !attached_) return 0;
      // The list that keeps its capture must not take the release as a choice of a row.
      if (ours) return keep_capture_ ? 0 : CallPrev(msg, wparam, lparam);
      break;
    }
    case WM_CAPTURECHANGED:
      // Capture taken by another window cancels the press through CancelTracking.
      if (reinterpret_cast<HWND>(lparam) != hwnd_) CancelTracking();
      break;
    case WM_CANCELMODE: CancelTracking(); break;
    // The previous procedure prints first. The bars are then painted over the non-client part,
    // with the client area, moved to window coordinates, clipped out. ScopedSaveDC puts the DC's
    // clipping back afterwards.
    case WM_PRINT: {
      const std::shared_ptr<bool> alive = alive_;
      const LRESULT r = CallPrev(msg, wparam, lparam);
      HDC dc = reinterpret_cast<HDC>(wparam);
      if (*alive && attached_ && dc && (lparam & PRF_NONCLIENT)) {
        RECT wr{};
        GetWindowRect(hwnd_, &wr);
        POINT origin{0, 0};
        ClientToScreen(hwnd_, &origin);
        RECT client{};
        GetClientRect(hwnd_, &client);
        OffsetRect(&client, origin.x - wr.left, origin.y - wr.top);
        user::ScopedSaveDC saved(dc);
        ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
        PaintNonClient(dc);
      }
      return r;
    }
    case WM_NCPAINT: {
      // Without a measured frame, edges_ and bar visibility would be missing, so a WM_NCCALCSIZE
      // is forced first.
      if (!initialized_) SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0, kFrameChanged);
      const std::shared_ptr<bool> alive = alive_;
      const LRESULT r = CallPrev(msg, wparam, lparam);
      if (*alive && attached_ && !dont_repaint_ && IsWindowVisible(hwnd_)) UpdateScrolls(true);
      return r;
    }
    default: break;
  }
  const std::shared_ptr<bool> alive = alive_;
  const LRESULT r = CallPrev(msg, wparam, lparam);
  if (!*alive || !attached_) return r;
  // The control scrolled itself (wheel, keys, its own messages): the bars follow.
  if (!dont_repaint_ && msg != WM_PAINT && msg != WM_ERASEBKGND && msg != WM_NCCALCSIZE && msg != WM_DESTROY &&
      BarsChanged() && IsWindowVisible(hwnd_)) {
    user::ScopedWindowDC dc = user::ScopedWindowDC::ForWindow(hwnd_);
    if (dc) DrawBars(dc.get());
  }
  return r;
}

}  // namespace skinscroll
