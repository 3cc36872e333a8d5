/*
 * Handles the window messages and SM_ALPHACMD commands that every skinned control shares, working
 * on the owner's TsCommonData. CommonWndProc handles focus, hover, move, size, visibility and
 * enabled changes by updating the skin data's flags (FFocused, FMouseAbove, BGChanged, FUpdating),
 * and passes SM_ALPHACMD on to CommonMessage. CommonMessage takes the command code and argument
 * from WParam. It answers queries through message.Result and carries out commands, sending some of
 * them on to the owner's children. The returned bool tells the caller whether the message was
 * consumed. Several cases act and still return false, so the owner's own handling runs as well.
 */
#include "skin/controls/common/common_messages.h"

#include <string>

#include "platform/framework/application.h"
#include "platform/framework/label.h"
#include "platform/user/user.h"
#include "skin/data/engine_delivery.h"

namespace skincontrols {

using namespace skindata;

namespace {

constexpr UINT kFontChangeMessage = 0x1D;
// Re-applies the window frame without moving, resizing, reordering or activating, so the
// non-client area is measured again.
constexpr UINT kFrameChanged = SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;

// Manager commands carry the sending manager in LParam. Only the manager in force (chosen or
// default) is obeyed, so another manager's broadcast leaves this control alone.
bool OwnManager(const TMessage& m, const TsCommonData& d) {
  return reinterpret_cast<TsSkinManager*>(m.LParam) == d.GetSkinManager();
}

// Each child not being destroyed (windowless ones by Perform; windowed ones only with a window).
template <typename Visit>
void ForEachChild(TsCommonData& d, Visit visit) {
  TWinControl* w = d.OwnerWinControl();
  if (!w) return;
  // The children are copied before any is visited, so a child that changes the parent's control
  // list while handling its message does not disturb the walk.
  std::vector<TControl*> children;
  for (int i = 0; i < w->ControlCount(); ++i) children.push_back(w->Controls(i));
  for (TControl* c : children)
    if (c && !c->ComponentState().Contains(csDestroying)) visit(c);
}

void SendToChildren(TsCommonData& d, WORD code, int arg, LPARAM lparam) {
  // MakeAcWParam packs `code` and `arg` into WParam, where CommonMessage reads them back with
  // AcCode and AcArg.
  ForEachChild(d, [&](TControl* c) { skindata::TrySendMessage(c, SM_ALPHACMD, MakeAcWParam(code, arg), lparam); });
}

// When both the normal and hot states are at transparency 100 or more, hover and focus change
// nothing visible, so those handlers return early.
bool FullyClear(const TsCommonData& d) {
  const TsGeneralData* g = d.Section();
  return g && StateOf(*g, 0).Transparency >= 100 && StateOf(*g, 1).Transparency >= 100;
}

// An edit control takes the colours of `state` (unless custom); true when they changed.
bool TakeEditColours(TsCommonData& d, int state) {
  const TsGeneralData* g = d.Section();
  // A section with one state or none has no hot state to switch to. Non-edit controls and a
  // missing section also return false here.
  if (!d.FOwnerControl || !g || !sEditCtrls.Contains(d.COC) || g->States <= 1) return false;
  const TsGenState& s = StateOf(*g, state);
  bool changed = false;
  // ACS_CHANGING is set in CtrlSkinState only while the two colour sets below run.
  d.CtrlSkinState |= ACS_CHANGING;
  // Only the low 24 bits are compared and applied; for example a state colour of 0xFF202020
  // becomes 0x202020.
  if (!d.FCustomColor && d.FOwnerControl->Color() != TColor(s.Color & 0xFFFFFF)) {
    d.FOwnerControl->SetColor(TColor(s.Color & 0xFFFFFF));
    changed = true;
  }
  if (!d.FCustomFont && d.FOwnerControl->Font().Color() != TColor(s.FontColor.Color & 0xFFFFFF)) {
    d.FOwnerControl->Font().SetColor(TColor(s.FontColor.Color & 0xFFFFFF));
    changed = true;
  }
  d.CtrlSkinState &= std::uint16_t(~ACS_CHANGING);
  return changed;
}

void RedrawFrame(TsCommonData& d) {
  // WParam 1 asks for the whole non-client area, so the frame is repainted.
  if (HWND h = d.OwnerHandle()) SendMessage(h, WM_NCPAINT, 1, 0);
}

// The skin data of a sibling, asked without making a window.
TsCommonData* SkinDataOf(TControl* c) {
  auto* w = dynamic_cast<TWinControl*>(c);
  // A windowed sibling with a window is read from its ACSDATA property. Any other sibling is asked
  // by Perform, which makes no window.
  if (w && w->HandleAllocated()) return GetCommonData(w->Handle());
  return reinterpret_cast<TsCommonData*>(c->Perform(SM_ALPHACMD, AC_GETSKINDATA_HI, 0));
}

void MouseEnter(TsCommonData& d) {
  TsSkinManager* m = d.GetSkinManager();
  // Nothing happens when the control is unskinned, already hovered, has no manager, has hovering
  // turned off, or shows no change on hover.
  if (!d.Skinned() || d.FMouseAbove || !m || m->Options.NoMouseHover || FullyClear(d)) return;
  if (TWinControl* parent = d.OwnerParent()) {
    std::vector<TControl*> siblings;
    for (int i = 0; i < parent->ControlCount(); ++i) siblings.push_back(parent->Controls(i));
    for (TControl* s : siblings) {
      // Every other sibling still marked as hovered gets CM_MOUSELEAVE, so at most one sibling
      // keeps the hot look.
      if (!s || s == d.FOwnerControl || s->ComponentState().Contains(csDestroying)) continue;
      if (TsCommonData* other = SkinDataOf(s); other && other != &d && other->FMouseAbove)
        s->Perform(CM_MOUSELEAVE, 0, 0);
    }
  }
  // Controls in sForbidMouse never set FMouseAbove, yet they still become the manager's active
  // control below.
  if (!sForbidMouse.Contains(d.COC)) d.FMouseAbove = true;
  // A windowed owner is registered by its handle; a windowless one is registered as a graphic
  // control.
  if (HWND h = d.OwnerHandle())
    m->SetActiveControl(h);
  else if (d.FOwnerControl)
    m->SetActiveGraphControl(d.FOwnerControl);
  if (!sCanNotBeHot.Contains(d.COC) && !ssButtons.Contains(d.COC) && d.GlowShow)
    d.GlowShow(m->Effects.AllowAnimation);
  // TakeEditColours returns false for non-edit controls, so in effect only edit controls, and only
  // with ac_AllowHotEdits, take hot colours on hover.
  if ((!sEditCtrls.Contains(d.COC) || ac_AllowHotEdits) && TakeEditColours(d, 1)) d.Invalidate();
}

void MouseLeave(TsCommonData& d) {
  TsSkinManager* m = d.GetSkinManager();
  // The leave is ignored while acMouseInControl still finds the cursor over the owner's window.
  if (!d.Skinned() || !m || m->Options.NoMouseHover || d.acMouseInControl()) return;
  if (!sForbidMouse.Contains(d.COC)) d.FMouseAbove = false;
  if (!sCanNotBeHot.Contains(d.COC) && !ssButtons.Contains(d.COC)) d.HideGlow(true);
  // Normal colours come back only if the control is not still active, for example through focus.
  if (!d.ControlIsActive() && TakeEditColours(d, 0)) d.Invalidate();
}

void FocusChange(TsCommonData& d, bool focused) {
  TWinControl* w = d.OwnerWinControl();
  if (focused) {
    // Focus is taken into account only for a skinned owner that can be focused, stops on Tab, and
    // whose look changes with state.
    if (!d.Skinned() || !w || !w->CanFocus() || !w->TabStop() || FullyClear(d)) return;
    d.BGChanged = true;
    d.FFocused = true;
    if (TakeEditColours(d, 1)) d.Invalidate();
    if (sEditCtrls.Contains(d.COC)) RedrawFrame(d);
    return;
  }
  // Losing focus always clears FFocused, even when the control is unskinned.
  d.FFocused = false;
  if (!d.Skinned() || !w) return;
  d.BGChanged = true;
  if (sEditCtrls.Contains(d.COC) && !d.ControlIsActive()) {
    const bool changed = TakeEditColours(d, 0);
    // A hidden edit control gets no repaint; its colours were already reset above.
    if (w->Visible()) {
      if (changed) d.Invalidate();
      RedrawFrame(d);
    }
  }
}

}  // namespace

// Returns true only for WM_UPDATEUISTATE on a skinned control, for WM_PRINT painted here, and for
// what CommonMessage returns.
bool CommonWndProc(TMessage& message, TsCommonData& d) {
  switch (message.Msg) {
    case WM_CREATE:
    case WM_NCCREATE:
      // The ACSDATA property is set as soon as the window exists, so that GetCommonData(hwnd)
      // finds this skin data.
      d.SetProperty();
      return false;
    case WM_MOVE:
      if (d.Skinned()) {
        if (d.HaveOuterEffects()) d.InvalidateParentCache();
        if (d.RepaintIfMoved()) {
          d.BGChanged = true;
          // Arg 1 makes the AC_SETCHANGEDIFNECESSARY handler invalidate the owner's window
          // together with its children.
          d.SendToOwner(AC_SETCHANGEDIFNECESSARY, 0, 1);
        }
        d.HideGlow();
      }
      return false;
    case WM_SIZE:
      if (d.Skinned()) {
        d.BGChanged = true;
        if (d.HaveOuterEffects()) d.InvalidateParentCache();
        // A gradient background depends on the control's size, so the children are told to check
        // whether their backgrounds changed.
        if (StateOf(*d.Section(), 0).GradientPercent > 0) SendToChildren(d, AC_SETCHANGEDIFNECESSARY, 1, 0);
        d.HideGlow();
      }
      return false;
    case WM_SETFOCUS:
      FocusChange(d, true);
      return false;
    case WM_KILLFOCUS:
      FocusChange(d, false);
      return false;
    case WM_SHOWWINDOW:
      d.StopAnimation();
      return false;
    // A font change or an enable change resets the hover and focus flags. The glow is hidden only
    // when the control becomes disabled.
    case kFontChangeMessage:
    case CM_ENABLEDCHANGED:
      d.FMouseAbove = false;
      d.FFocused = false;
      d.BGChanged = true;
      if (d.FOwnerControl && !d.FOwnerControl->Enabled()) d.HideGlow();
      return false;
    case WM_UPDATEUISTATE:
      return d.Skinned();
    case WM_PRINT:
      // Unskinned, with a DC in WParam: the child controls are painted into that DC and the
      // message is consumed.
      if (!d.Skinned() && message.WParam != 0) {
        if (TWinControl* w = d.OwnerWinControl()) {
          w->PaintControls(reinterpret_cast<HDC>(message.WParam), nullptr);
          return true;
        }
      }
      return false;
    case SM_ALPHACMD:
      return CommonMessage(message, d);
    case CM_VISIBLECHANGED:
      if (message.WParam == 0) d.HideGlow();
      // With memory-first optimising, a control being hidden frees its own cache and its
      // children's caches, and one being shown drops its updating mark.
      if (TsSkinManager* m = d.GetSkinManager(); m && m->Options.OptimizingPriority == opMemory) {
        if (message.WParam == 0) {
          d.ClearCache();
          SendToChildren(d, AC_CLEARCACHE, 0, 0);
        } else {
          d.FUpdating = false;
        }
      }
      d.BGChanged = true;
      return false;
    case CM_MOUSEENTER:
      MouseEnter(d);
      return false;
    case CM_MOUSELEAVE:
      MouseLeave(d);
      return false;
    case CM_SHOWINGCHANGED:
      // Becoming visible resolves the section again and takes the skin's colours.
      if (d.FOwnerControl && d.FOwnerControl->Visible()) d.Loaded(true);
      return false;
    default:
      return false;
  }
}

bool CommonMessage(TMessage& message, TsCommonData& d) {
  if (message.Msg != SM_ALPHACMD) return false;
  const int arg = AcArg(message.WParam);
  const LPARAM lp = message.LParam;
  switch (AcCode(message.WParam)) {
    // The fade stops first; the section is resolved again before the cache is dropped and the
    // state is recomputed.
    case AC_SETNEWSKIN:
      if (OwnManager(message, d)) {
        d.StopAnimation();
        d.UpdateData();
        d.ClearCache();
        d.UpdateSkinState();
        RestrictDrawing = false;
      }
      return true;
    case AC_REMOVESKIN:
      if (OwnManager(message, d) && d.SkinIndex >= 0) {
        d.StopAnimation();
        // When the manager is being destroyed, the pointer to it is dropped, so later
        // GetSkinManager calls do not reach it.
        if (TsSkinManager* m = d.SkinManager(); m && m->ComponentState().Contains(csDestroying)) d.SetSkinManager(nullptr);
        d.SkinIndex = d.BorderIndex = d.Texture = d.HotTexture = -1;
        d.FUpdating = false;
        d.ClearCache();
        d.BGChanged = true;
        // Edit controls go back to window colours unless custom. For other owners, their child
        // labels go back to window text colour.
        if (d.FOwnerControl && sEditCtrls.Contains(d.COC)) {
          if (!d.FCustomColor) d.FOwnerControl->SetColor(clWindow);
          if (!d.FCustomFont) d.FOwnerControl->Font().SetColor(clWindowText);
          if (HWND h = d.OwnerHandle()) RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
        } else {
          ForEachChild(d, [](TControl* c) {
            if (auto* label = dynamic_cast<TLabel*>(c)) label->Font().SetColor(clWindowText);
          });
        }
      }
      // Returns false so the owner's own handling of the removal runs as well.
      return false;
    case AC_REFRESH:
      if (OwnManager(message, d)) {
        d.StopAnimation();
        d.BGChanged = true;
        d.FUpdating = false;
        d.UpdateCtrlColors(true);
        d.UpdateSkinState();
        if (ssScrolledEdits.Contains(d.COC))
          if (HWND h = d.OwnerHandle()) SetWindowPos(h, nullptr, 0, 0, 0, 0, kFrameChanged);
      }
      return true;
    case AC_ENDPARENTUPDATE:
      // Acts only for a windowed owner marked as updating for which InUpdating(true) returns
      // false. That owner is fully redrawn and the message goes on to its children.
      if (d.FUpdating && d.OwnerWinControl() && !d.InUpdating(true)) {
        if (HWND h = d.OwnerHandle())
          RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        SendToChildren(d, AC_ENDPARENTUPDATE, 0, 0);
      }
      return true;
    case AC_CTRLHANDLED:
    case AC_CHILDCHANGED:
      message.Result = 1;
      return true;
    case AC_UPDATING:
      d.FUpdating = arg == 1;
      return true;
    case AC_PREPARING:
      // A Result of 1 means not ready. An empty cache asks the owner to prepare it first. A filled
      // cache is not ready when its size differs from the control's, for example a 100x20 cache on
      // a 120x20 control gives 1.
      if (d.FUpdating) {
        message.Result = 1;
      } else if (d.OwnerWinControl() && d.IsCached() && !d.FCustomColor) {
        if (d.CacheEmpty()) {
          d.SendToOwner(AC_PREPARECACHE);
          message.Result = d.CacheEmpty() ? 1 : 0;
        } else {
          const TControl* c = d.FOwnerControl;
          message.Result = d.FCacheBmp()->Width() != c->Width() || d.FCacheBmp()->Height() != c->Height() ? 1 : 0;
        }
      } else {
        message.Result = 0;
      }
      return true;
    case AC_GETHALFVISIBLE:
      message.Result = d.HalfVisible ? 1 : 0;
      return true;
    case AC_UPDATESECTION:
      // The comparison is case-sensitive against the stored upper-case section, and an empty
      // section never matches.
      if (const auto* name = reinterpret_cast<const std::string*>(lp); name && !d.SkinSection().empty() &&
                                                                       *name == d.SkinSection()) {
        RestrictDrawing = false;
        d.Invalidate();
      }
      return true;
    case AC_SETSECTION:
      if (const auto* name = reinterpret_cast<const std::string*>(lp)) {
        d.SetSkinSection(*name);
        message.Result = 1;
      } else {
        message.Result = 0;
      }
      return true;
    case AC_STOPFADING:
      d.StopAnimation();
      return true;
    case AC_SETBGCHANGED:
      d.BGChanged = true;
      return true;
    case AC_INVALIDATE:
      d.Invalidate();
      return true;
    case AC_SETCHANGEDIFNECESSARY: {
      const bool changed = d.RepaintIfMoved();
      if (changed) d.BGChanged = true;
      // Arg 1 invalidates this window; the children are told only when this control's background
      // changed.
      if (d.OwnerWinControl()) {
        if (arg == 1)
          if (HWND h = d.OwnerHandle()) RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_NOERASE);
        if (changed) SendToChildren(d, AC_SETCHANGEDIFNECESSARY, 1, 0);
      }
      return true;
    }
    case AC_GETCONTROLCOLOR:
      message.Result = LRESULT(d.ControlColor());
      return true;
    case AC_SETHALFVISIBLE:
      d.HalfVisible = true;
      return true;
    case AC_PREPARECACHE:
      // Here the command only clears BGChanged.
      d.BGChanged = false;
      return true;
    case AC_GETSKININDEX:
      if (auto* info = reinterpret_cast<TacSectionInfo*>(lp)) info->siSkinIndex = d.SkinIndex;
      return true;
    case AC_CLEARCACHE:
      ForEachChild(d, [](TControl* c) {
        auto* w = dynamic_cast<TWinControl*>(c);
        if (w && w->HandleAllocated()) SendAMessage(w->Handle(), AC_CLEARCACHE);
      });
      d.ClearCache();
      d.BGChanged = true;
      return true;
    case AC_GETBG:
      if (auto* info = reinterpret_cast<paint::TacBGInfo*>(lp)) {
        // The hot state (1) is used when the control is focused, or hovered and able to be hot.
        const bool hot = d.FFocused || (d.FMouseAbove && !sCanNotBeHot.Contains(d.COC));
        d.InitBGInfo(*info, hot ? 1 : 0);
      }
      return true;
    case AC_GETSKINSTATE:
      // LParam 1 asks for the state to be recomputed and spread to the children. Otherwise the
      // state is returned, recomputed first when it is still undefined.
      if (lp == 1) {
        d.UpdateSkinState(true);
      } else {
        if (d.CtrlSkinState & ACS_BGUNDEF) d.UpdateSkinState(false);
        message.Result = d.CtrlSkinState;
      }
      return true;
    case AC_GETSKINDATA:
      message.Result = reinterpret_cast<LRESULT>(&d);
      return true;
    case AC_PRINTING:
      d.PrintDC = reinterpret_cast<HDC>(lp);
      // A non-null print DC marks the state as printing; a null one clears that mark.
      if (lp != 0)
        d.CtrlSkinState |= ACS_PRINTING;
      else
        d.CtrlSkinState &= std::uint16_t(~ACS_PRINTING);
      return true;
    case AC_PAINTOUTER:
      if (const auto* info = reinterpret_cast<const paint::TacBGInfo*>(lp)) d.PaintOuter(*info, arg);
      return true;
    case AC_REINITSCROLLS:
      if (d.OwnerWinControl()) {
        if (HWND h = d.OwnerHandle()) SetWindowPos(h, nullptr, 0, 0, 0, 0, kFrameChanged);
        SendToChildren(d, AC_REINITSCROLLS, arg, lp);
      }
      return true;
    case AC_GETAPPLICATION:
      message.Result = reinterpret_cast<LRESULT>(Application);
      return true;
    case AC_GETFONTINDEX:
      if (auto* info = reinterpret_cast<TacPaintInfo*>(lp)) message.Result = d.AnswerFontIndex(*info) ? 1 : 0;
      return true;
    case AC_SETSCALE:
      // A scale of 0 or less is no scale: it would divide later rescaling by zero.
      if (lp > 0 && lp <= 1000) d.ScalePercent = int(lp);
      // Values above 1000 are ignored as well. Windowed children get the same WParam whatever the
      // value, and false lets the owner handle it too.
      ForEachChild(d, [&](TControl* c) {
        auto* w = dynamic_cast<TWinControl*>(c);
        if (w && w->HandleAllocated()) skindata::TrySendMessage(w->Handle(), SM_ALPHACMD, message.WParam, lp);
      });
      return false;
    case AC_GETSCALE:
      message.Result = d.ScalePercent;
      return true;
    case AC_GETOUTRGN:
      // An owner without a control answers with an empty rectangle.
      if (auto* r = reinterpret_cast<RECT*>(lp)) *r = d.FOwnerControl ? d.FOwnerControl->BoundsRect() : RECT{};
      return true;
    default:
      return false;
  }
}

}  // namespace skincontrols
