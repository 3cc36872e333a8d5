// TsSkinProvider: attaching to the form, routing its messages, the engine's requests and skin
// changes, detaching.
#include "skin/forms/skin_provider.h"

#include <algorithm>

#include "platform/framework/application.h"
#include "platform/user/scoped.h"
#include "platform/user/user.h"
#include "skin/data/engine_delivery.h"
#include "skin/data/engine_messages.h"
#include "skin/controls/common/child_paint.h"
#include "skin/controls/common/common_messages.h"
#include "skin/forms/frame_snap.h"
#include "skin/forms/system_menu.h"

namespace skinforms {

using namespace skindata;

namespace {

// HTSYSMENU is deliberately not a button code; WM_NCHITTEST and NcButtonDown handle it on their
// own.
bool IsButtonCode(int code) {
  return code == HTCLOSE || code == HTMAXBUTTON || code == HTMINBUTTON || code == HTHELP ||
         (code >= kMdiCloseHit && code <= kMdiMinimiseHit) || code >= kUserButtonHit;
}

}  // namespace

// If the owner is a form with no provider yet, the window procedure is hooked so every message
// passes through OnMessage. Skinning starts at once when the handle exists; otherwise it waits for
// WM_NCCREATE/WM_CREATE or Loaded.
TsSkinProvider::TsSkinProvider(TComponent* owner) : TComponent(owner) {
  skin_data_ = std::make_unique<skincontrols::TsScrollWndData>(this, true);
  skin_data_->COC = COC_TsSkinProvider;
  skin_data_->SetSkinSection("FORM");
  form_ = dynamic_cast<TCustomForm*>(owner);
  if (form_ == nullptr) {
    // With a non-form owner, form_ stays null, so Handle() is null and every later step does
    // nothing.
    MessageBox(nullptr, "TsSkinProvider component may be used with forms only!", "", MB_OK);
    return;
  }
  // A form keeps the provider it has; this one stays passive then.
  if (form_->Perform(SM_ALPHACMD, AC_GETPROVIDER_HI, 0) != 0) {
    form_ = nullptr;
    return;
  }
  skin_data_->SetProviderForm(form_);
  form_->FreeNotification(this);
  // The hook captures this, so it is removed wherever form_ is dropped (destructor and
  // Notification).
  hook_ = form_->HookWindowProc([this](TMessage& m, const TNextWindowProc& next) { OnMessage(m, next); });
  IntSkinForm(form_);
  if (form_->HandleAllocated()) PrepareForm();
}

TsSkinProvider::~TsSkinProvider() {
  *alive_ = false;
  KillAnimations();
  adapter_.reset();
  cover_.reset();
  if (form_ != nullptr) {
    const bool form_going = form_->ComponentState().Contains(csDestroying);
    hook_.Remove();
    // A form being destroyed is not unskinned; only the hook and the link to the skin data are
    // dropped.
    if (!form_going) {
      RemoveSkin();
      IntUnSkinForm(form_);
      form_->RemoveFreeNotification(this);
    }
    skin_data_->SetProviderForm(nullptr);
    form_ = nullptr;
  }
}

void TsSkinProvider::Loaded() {
  TComponent::Loaded();
  skin_data_->Loaded(false);
  // Skinning is retried once streaming ends, for a form whose handle already exists.
  if (form_ != nullptr && form_->HandleAllocated()) PrepareForm();
}

void TsSkinProvider::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  // Everything tied to the form is dropped and form_ is nulled, so Handle() and Skinned() report
  // nothing afterwards.
  if (operation == opRemove && component == form_) {
    KillAnimations();
    adapter_.reset();
    hook_.Remove();
    skin_data_->SetProviderForm(nullptr);
    form_ = nullptr;
  }
}

HWND TsSkinProvider::Handle() const {
  return form_ != nullptr && form_->HandleAllocated() ? form_->Handle() : nullptr;
}

bool TsSkinProvider::Skinned() const {
  // prepared_ is set only by PrepareForm and cleared by RemoveSkin.
  return prepared_ && form_ != nullptr && !form_->ComponentState().Contains(csDestroying) &&
         skin_data_->Skinned() && skin_data_->CurrentSkin() != nullptr;
}

FrameMetrics TsSkinProvider::Metrics() const { return form_ ? MeasureFrame(*form_) : FrameMetrics{}; }

bool TsSkinProvider::ShowsCaption() const { return DrawNonClientArea && Metrics().caption > 0; }

SystemRules TsSkinProvider::Rules() const {
  FormTraits t;
  if (form_ == nullptr) return RulesOf(t);
  t.border_style = form_->BorderStyle();
  t.icons = form_->BorderIcons();
  t.state = form_->WindowState();
  t.is_main_form = Application != nullptr && Application->MainForm() == form_;
  if (HWND h = Handle()) {
    HMENU menu = GetSystemMenu(h, FALSE);
    // GetMenuState returns 0xFFFFFFFF when the menu has no SC_CLOSE item. A greyed or disabled
    // item counts as present but not enabled. Without a handle, the FormTraits defaults apply.
    const UINT state = menu ? GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND) : 0xFFFFFFFF;
    t.close_command = state != 0xFFFFFFFF;
    t.close_enabled = t.close_command && !(state & (MF_GRAYED | MF_DISABLED));
  }
  return RulesOf(t);
}

void TsSkinProvider::InitIndexes() {
  const Skin* skin = skin_data_->CurrentSkin();
  title_index_ = caption_index_ = -1;
  if (skin == nullptr) return;
  // TitleSkin names the title section, with FORMTITLE when it is empty. Both indexes stay -1
  // without a skin.
  title_index_ = skin->GetSkinIndex(TitleSkin.empty() ? "FORMTITLE" : TitleSkin);
  caption_index_ = skin->GetSkinIndex("CAPTION");
}

void TsSkinProvider::PrepareForm() {
  HWND h = Handle();
  TsSkinManager* manager = skin_data_->GetSkinManager();
  // Needs a handle and a manager with a current skin. prepared_ is set only when the skin data
  // reports itself skinned.
  if (h == nullptr || manager == nullptr || manager->CurrentSkin() == nullptr) return;
  skin_data_->Loading = false;
  skin_data_->UpdateIndexes();
  if (!skin_data_->Skinned()) return;
  InitIndexes();
  prepared_ = true;
  // The frame's buttons are the provider's: the window layer must neither draw nor answer for
  // system buttons of its own.
  if (DrawNonClientArea) {
    const LONG style = GetWindowLong(h, GWL_STYLE);
    if (style & WS_SYSMENU) {
      // Recorded so RemoveSkin puts WS_SYSMENU back; only a style this provider removed is
      // restored.
      removed_style_sysmenu_ = true;
      SetWindowLong(h, GWL_STYLE, style & ~LONG(WS_SYSMENU));
    }
  }
  if (UseGlobalColor && !skin_data_->FCustomColor) form_->SetColor(manager->GetGlobalColor());
  skin_data_->BGChanged = true;
  rgn_changed_ = true;
  if (AllowSkin3rdParty) {
    // The adapter is created once and reused; AddAllItems rescans the form's controls each time.
    if (!adapter_) adapter_ = std::make_unique<TacCtrlAdapter>(*form_, *manager);
    adapter_->AddAllItems();
  }
}

void TsSkinProvider::ApplyNewSkin() {
  // Fades and glow masks were made for the old skin, so they are discarded before preparing again.
  KillAnimations();
  glow_ = paint::GlowMaskCache{};
  PrepareForm();
  if (!Skinned()) return;
  skin_data_->BGChanged = true;
  rgn_changed_ = true;
  // A hidden form is not redrawn now; the stale flags make its next WM_NCPAINT rebuild region and
  // cache.
  if (HWND h = Handle(); h && IsWindowVisible(h)) {
    UpdateRgn(false);
    RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  }
}

// Hover and press state are reset even without a handle. The window itself is restored only if it
// was prepared: system-menu style, region, default colour and cache.
void TsSkinProvider::RemoveSkin() {
  KillAnimations();
  adapter_.reset();
  cover_.reset();
  current_ht_ = 0;
  bi_clicked_ = false;
  const bool was_prepared = prepared_;
  prepared_ = false;
  HWND h = Handle();
  if (h == nullptr || !was_prepared) return;
  if (removed_style_sysmenu_) {
    removed_style_sysmenu_ = false;
    SetWindowLong(h, GWL_STYLE, GetWindowLong(h, GWL_STYLE) | LONG(WS_SYSMENU));
  }
  SetWindowRgn(h, nullptr, FALSE);
  if (UseGlobalColor && !skin_data_->FCustomColor) form_->SetColor(clBtnFace);
  skin_data_->ClearCache();
  skin_data_->BGChanged = true;
  if (IsWindowVisible(h)) RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

bool TsSkinProvider::EngineMessage(TMessage& m, const TNextWindowProc& next) {
  const WORD code = AcCode(m.WParam);
  // Skin changes are acted on only when lParam names the manager this provider uses; others only
  // reach CommonMessage.
  const bool own = reinterpret_cast<TsSkinManager*>(m.LParam) == skin_data_->GetSkinManager();
  switch (code) {
    case AC_GETPROVIDER:
      m.Result = reinterpret_cast<LRESULT>(this);
      return true;
    case AC_CTRLHANDLED:
      m.Result = 1;
      return true;
    case AC_SETNEWSKIN:
      skincontrols::CommonMessage(m, *skin_data_);
      if (own) ApplyNewSkin();
      return true;
    case AC_REFRESH:
      skincontrols::CommonMessage(m, *skin_data_);
      if (own) ApplyNewSkin();
      return true;
    case AC_REMOVESKIN:
      skincontrols::CommonMessage(m, *skin_data_);
      if (own) RemoveSkin();
      return true;
    case AC_PARENTCLOFFSET: {
      const FrameMetrics fm = Metrics();
      // Packs the client origin inside the window as low word x, high word y.
      m.Result = MAKELPARAM(fm.OffsetX(), fm.OffsetY());
      return true;
    }
    case AC_GETBG:
      if (auto* info = reinterpret_cast<paint::TacBGInfo*>(m.LParam); info && Skinned() && PaintAll()) {
        const FrameMetrics fm = Metrics();
        const base::Surface32& cache = *Cache();
        if (info->PleaseDraw && info->DrawDC != nullptr) {
          base::Surface32& target = *info->DrawDC;
          const POINT at{info->Offset.x + fm.OffsetX(), info->Offset.y + fm.OffsetY()};
          // The copy is clipped to the requested rect, the target and the cache. With at.y = -5,
          // y0 is 5, so target row 5 reads cache row 0. With a cache height of 300 and at.y 26, y1
          // is at most 274, so the last source row is 299.
          const int y0 = std::max<int>({info->R.top, 0, -at.y}), x0 = std::max<int>({info->R.left, 0, -at.x});
          const int y1 = std::min<int>({info->R.bottom, target.height(), cache.height() - at.y});
          const int x1 = std::min<int>({info->R.right, target.width(), cache.width() - at.x});
          for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) target.row(y)[x] = cache.row(y + at.y)[x + at.x];
        }
        // The whole cache and the client offset are reported, so the caller can copy from it
        // itself.
        info->BgType = paint::TacBGType::btCache;
        info->Bmp = &cache;
        info->Offset = POINT{fm.OffsetX(), fm.OffsetY()};
        return true;
      }
      // An unskinned form or a failed paint falls through to CommonMessage and then default
      // handling.
      break;
    case AC_PREPARECACHE:
      if (Skinned()) PaintAll();
      return true;
    case AC_CONTROLLOADED:
      if (adapter_ && Skinned()) adapter_->AddAllItems(dynamic_cast<TWinControl*>(reinterpret_cast<TControl*>(m.LParam)));
      return true;
    case AC_SETBGCHANGED:
      skin_data_->BGChanged = true;
      return true;
    case AC_MOUSELEAVE:
      SetHotHT(0);
      bi_clicked_ = false;
      return true;
    case AC_NCPAINT:
      // UpdateSkinCaption marks the cache stale on its own whenever the form is skinned.
      if (m.LParam == 1) skin_data_->BGChanged = true;
      UpdateSkinCaption();
      return true;
    default:
      break;
  }
  // Codes not handled above go to CommonMessage first, then default handling. The engine message
  // always counts as handled.
  if (skincontrols::CommonMessage(m, *skin_data_)) return true;
  next(m);
  return true;
}

void TsSkinProvider::OnMessage(TMessage& m, const TNextWindowProc& next) {
  // Engine messages are routed even when the form is not skinned, so it can be found and told
  // about skins.
  if (m.Msg == SM_ALPHACMD) {
    EngineMessage(m, next);
    return;
  }
  if (m.Msg == WM_NCCREATE || m.Msg == WM_CREATE) {
    next(m);
    // The flag is checked after default handling because creation can end in the provider's
    // destruction.
    if (auto alive = alive_; *alive && !prepared_) PrepareForm();
    return;
  }
  if (!Skinned()) {
    next(m);
    return;
  }
  // SkinnedMessage returns false when it left the message to default handling, which happens here.
  if (!SkinnedMessage(m, next)) next(m);
}

bool TsSkinProvider::SkinnedMessage(TMessage& m, const TNextWindowProc& next) {
  const std::shared_ptr<bool> alive = alive_;
  // While an outline drag is active, it sees every message first.
  if (OutlineMessage(m)) return true;
  switch (m.Msg) {
    case WM_TIMER:
      // Only the blend timer during a blended move is taken; other timers go on.
      if (m.WParam != kBlendTimer || !blend_.moving) return false;
      BlendStep();
      return true;
    case WM_ENTERSIZEMOVE:
      if (blend_.moving) blend_.loop_entered = true;
      // The glued forms and their offsets are fixed at the start of each move or size loop.
      GlueForms();
      return false;
    case WM_MOVING:
      if (blend_.moving) BlendStep();
      return false;
    case WM_EXITSIZEMOVE:
      next(m);
      if (!*alive) return true;
      EndBlendedMove();
      // Glued forms are let go once the loop ends.
      glued_.clear();
      return true;
    case WM_NCPAINT: {
      // The screen composes the windows: an inverted outline would not show.
      if (ResizeMode == TResizeMode::rmBorder && !outline_.active && user::CompositionEnabled())
        ResizeMode = TResizeMode::rmStandard;
      // Without frame drawing, the window draws its own frame.
      if (!DrawNonClientArea) return false;
      // While WM_SETREDRAW has locked drawing, the frame is not painted but the message counts as
      // handled.
      if (lock_count_ > 0) return true;
      // The region is rebuilt lazily, at the first frame paint after a change.
      if (rgn_changed_) UpdateRgn(false);
      if (HWND h = Handle()) {
        HDC dc = GetWindowDC(h);
        PaintNonClient(dc);
        ReleaseDC(h, dc);
      }
      m.Result = 0;
      return true;
    }
    case WM_NCACTIVATE:
      KillAnimations();  // an overlay never outlives the look it was made for
      // Drives Look().active, so the cache is marked stale and the frame redrawn after default
      // handling.
      form_active_ = m.WParam != 0 ? 1 : 0;
      skin_data_->BGChanged = true;
      next(m);
      if (*alive && Handle() && DrawNonClientArea)
        RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW | RDW_NOERASE);
      // TRUE lets the activation change go ahead.
      m.Result = TRUE;
      return true;
    case WM_SETTEXT:
      next(m);
      if (*alive) {
        // The glow cache is reset together with the caption change, as on a new skin.
        glow_ = paint::GlowMaskCache{};
        skin_data_->BGChanged = true;
        if (HWND h = Handle(); h && IsWindowVisible(h)) RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
      }
      return true;
    case WM_SETICON:
      next(m);
      if (*alive) {
        skin_data_->BGChanged = true;
        if (HWND h = Handle(); h && IsWindowVisible(h)) RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
      }
      return true;
    case WM_ERASEBKGND:
      if (!DrawClientArea) return false;
      EraseClient(reinterpret_cast<HDC>(m.WParam));
      m.Result = 1;
      return true;
    case WM_PAINT: {
      // The client background comes from the cache, then the form paints on top of it (its
      // OnPaint and its windowless controls) on the same DC.
      if (!DrawClientArea) return false;
      // A DC in wParam is painted directly; otherwise ScopedPaint supplies the paint DC.
      if (m.WParam != 0) {
        EraseClient(reinterpret_cast<HDC>(m.WParam));
        next(m);
        return true;
      }
      HWND h = Handle();
      user::ScopedPaint paint(h);
      if (paint.dc() == nullptr) return true;
      EraseClient(paint.dc());
      TMessage with_dc = m;
      with_dc.WParam = reinterpret_cast<WPARAM>(paint.dc());
      // The form gets the same DC through wParam and paints over the erased background.
      if (*alive) next(with_dc);
      m.Result = 0;
      return true;
    }
    case WM_PRINT: {
      HDC dc = reinterpret_cast<HDC>(m.WParam);
      // For WM_PRINT, frame bands are drawn first, then windowed children are clipped out. The
      // client background is drawn through a viewport moved to the client offset, because the DC
      // starts at the window's top-left.
      if ((m.LParam & PRF_NONCLIENT) && DrawNonClientArea) PaintNonClient(dc);
      // The form's windowed children are rendered over the picture afterwards (PRF_CHILDREN
      // is not asked for here): what they cover is left out, as on the screen.
      user::ScopedSaveDC children_out(dc);
      if ((m.LParam & PRF_NONCLIENT) && !(m.LParam & PRF_CHILDREN)) skincontrols::ExcludeWindowedChildren(form_, dc);
      if ((m.LParam & PRF_ERASEBKGND) && DrawClientArea) {
        const FrameMetrics fm = Metrics();
        user::ScopedSaveDC saved(dc);
        OffsetViewportOrgEx(dc, fm.OffsetX(), fm.OffsetY(), nullptr);
        EraseClient(dc);
      }
      if (m.LParam & PRF_CLIENT) {
        TMessage rest = m;
        // Non-client and background flags are removed so default handling does not draw over what
        // was done here.
        rest.LParam = m.LParam & ~LPARAM(PRF_NONCLIENT | PRF_ERASEBKGND);
        next(rest);
      }
      m.Result = 0;
      return true;
    }
    case WM_NCHITTEST: {
      // Only buttons, the icon and an existing grip are answered; every other code goes to default
      // handling, so borders and the caption work as usual.
      if (!ShowsCaption()) return false;
      const int code = HitTestScreen(POINT{GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)});
      if (IsButtonCode(code) || code == HTSYSMENU) {
        m.Result = code;
        return true;
      }
      if (code == HTBOTTOMRIGHT && grip_rect_.right > grip_rect_.left) {
        m.Result = HTBOTTOMRIGHT;
        return true;
      }
      return false;
    }
    case WM_NCMOUSEMOVE:
      NcMouseMove(m, next);
      return true;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
      NcButtonDown(m, next);
      return true;
    case WM_NCLBUTTONUP:
      ButtonUp(m, next, true);
      return true;
    case WM_LBUTTONUP:
      ButtonUp(m, next, false);
      return true;
    case WM_NCRBUTTONDOWN:
      if (m.WParam == HTCAPTION || m.WParam == HTSYSMENU) {
        // A right press on the caption or icon is swallowed and remembered. A matching release
        // there drops the skinned menu at the pointer.
        right_pressed_ = true;
        return true;
      }
      return false;
    case WM_NCRBUTTONUP:
      if (right_pressed_ && (m.WParam == HTCAPTION || m.WParam == HTSYSMENU)) {
        right_pressed_ = false;
        SetHotHT(0);
        DropSysMenu(POINT{GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)});
        return true;
      }
      // Any other right release drops the remembered press.
      right_pressed_ = false;
      return false;
    case WM_MOUSEMOVE:
      next(m);
      // While a button is held pressed, moving into the client area keeps the press, so ButtonUp
      // can still decide whether the command fires.
      if (*alive && !bi_clicked_) SetHotHT(0);
      return true;
    case WM_MOUSELEAVE:
    case WM_NCMOUSELEAVE:
      SetHotHT(0);
      bi_clicked_ = false;
      // Returning false lets default handling see the leave as well.
      return false;
    case WM_SYSCOMMAND: {
      const WPARAM cmd = m.WParam & 0xFFF0;
      // In outline mode, SC_MOVE and SC_SIZE are taken over entirely.
      if (StartOutline(m.WParam, m.LParam)) {
        m.Result = 0;
        return true;
      }
      // Alt+Space arrives as SC_KEYMENU with ' ' in lParam and drops the skinned menu below the
      // icon area.
      if (cmd == SC_KEYMENU && m.LParam == ' ') {
        const SystemRules rules = Rules();
        if (rules.has_system_menu) {
          RECT wr{};
          GetWindowRect(Handle(), &wr);
          const FrameMetrics fm = Metrics();
          DropSysMenu(POINT{wr.left + fm.border, wr.top + fm.border + icon_rect_.Height()});
        }
        return true;
      }
      next(m);
      // Maximise, restore and minimise change the frame and the region, so both are rebuilt after
      // default handling.
      if (*alive && (cmd == SC_MAXIMIZE || cmd == SC_RESTORE || cmd == SC_MINIMIZE)) {
        skin_data_->BGChanged = true;
        rgn_changed_ = true;
        if (HWND h = Handle(); h && IsWindowVisible(h)) RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
      }
      return true;
    }
    case WM_GETMINMAXINFO: {
      const FrameMetrics fm = Metrics();
      auto* info = reinterpret_cast<MINMAXINFO*>(m.LParam);
      // Only for top-level forms with a border. The maximised window is pushed one border outside
      // the work area on each side: a 1920x1040 work area at the origin with border 4 gives
      // position (-4,-4) and size 1928x1048.
      if (info && DrawNonClientArea && fm.border > 0 && !(GetWindowLong(Handle(), GWL_STYLE) & WS_CHILD)) {
        RECT work{};
        SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
        const int f = fm.border;
        info->ptMaxPosition = POINT{work.left - f, work.top - f};
        info->ptMaxSize = POINT{work.Width() + 2 * f, work.Height() + 2 * f};
      }
      next(m);
      return true;
    }
    case WM_SIZE:
      // Overlays are stopped because button rects move, and cache and region are invalidated
      // before default handling.
      KillAnimations();
      skin_data_->BGChanged = true;
      rgn_changed_ = true;
      next(m);
      if (*alive) {
        if (HWND h = Handle(); h && IsWindowVisible(h)) {
          UpdateRgn(false);
          RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ERASE);
        }
      }
      return true;
    case WM_MOVE:
      KillAnimations();
      // Glued forms keep their offsets on every move step.
      MoveGluedForms();
      return false;
    case WM_WINDOWPOSCHANGING:
      if (auto* pos = reinterpret_cast<WINDOWPOS*>(m.LParam);
          pos && ScreenSnap && !(pos->flags & SWP_NOMOVE) && IsWindowVisible(Handle()) && !IsZoomed(Handle())) {
        RECT wr{};
        GetWindowRect(Handle(), &wr);
        const int w = (pos->flags & SWP_NOSIZE) ? wr.Width() : pos->cx;
        const int h = (pos->flags & SWP_NOSIZE) ? wr.Height() : pos->cy;
        std::vector<RECT> others;
        for (TCustomForm* f : SkinnedForms()) {
          if (f == form_ || IsGlued(f) || !f->HandleAllocated() || !IsWindowVisible(f->Handle())) continue;
          RECT r{};
          GetWindowRect(f->Handle(), &r);
          others.push_back(r);
        }
        RECT work{};
        SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
        const POINT at = SnapToTargets(RECT{pos->x, pos->y, pos->x + w, pos->y + h}, SnapTargets(work, others),
                                       SnapBuffer);
        pos->x = at.x;
        pos->y = at.y;
      }
      return false;
    case WM_SETREDRAW:
      // Nested WM_SETREDRAW(FALSE) calls are counted; the count never drops below 0.
      if (m.WParam == 0) ++lock_count_;
      else lock_count_ = std::max(0, lock_count_ - 1);
      return false;
    case WM_STYLECHANGED:
      next(m);
      if (*alive && DrawNonClientArea && m.WParam == WPARAM(GWL_STYLE)) {
        // A WS_SYSMENU put back by a style change is removed again so the window layer draws no
        // buttons of its own.
        if (HWND h = Handle(); h && (GetWindowLong(h, GWL_STYLE) & WS_SYSMENU)) {
          removed_style_sysmenu_ = true;
          SetWindowLong(h, GWL_STYLE, GetWindowLong(h, GWL_STYLE) & ~LONG(WS_SYSMENU));
        }
        skin_data_->BGChanged = true;
        rgn_changed_ = true;
      }
      return true;
    case WM_NCDESTROY:
      KillAnimations();
      return false;
    case CM_ENABLEDCHANGED:
      next(m);
      if (!*alive) return true;
      cover_.reset();
      // A disabled visible form gets a cover whose opacity is 255 - DisabledBlendValue: a value of
      // 200 gives 55. A value of 255 means no cover.
      if (!form_->Enabled() && DisabledBlendValue != 255 && IsWindowVisible(Handle()))
        cover_ = std::make_unique<DisabledCover>(Handle(), ColorToRGB(DisabledBlendColor), BYTE(255 - DisabledBlendValue));
      skin_data_->BGChanged = true;
      if (HWND h = Handle(); h && IsWindowVisible(h)) RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
      return true;
    case CM_SHOWINGCHANGED:
      // The controls have their windows now: the plain ones of the listed classes are skinned.
      next(m);
      if (!*alive) return true;
      // Showing the form creates control windows, so the adapter rescans them.
      if (!form_->Showing()) KillAnimations();  // no overlay stays over a hidden form
      else if (adapter_) adapter_->AddAllItems();
      return true;
    default:
      return false;
  }
}

}  // namespace skinforms
