// TsComboBox: messages. The face is painted in combo_box_paint.cpp.
#include "skin/controls/text/combo_box.h"

#include "platform/controls/combo_box.h"
#include "platform/user/user.h"
#include "skin/controls/common/common_messages.h"
#include "skin/controls/text/own_colours.h"
#include "skin/controls/text/window_cache.h"
#include "skin/data/engine_delivery.h"

namespace skincontrols {

using namespace skindata;

namespace {
// Applied in the constructor as the list's default length.
constexpr int kDefaultDropDownCount = 16;
}  // namespace

TsComboBox::TsComboBox(TComponent* owner) : TComboBox(owner), skin_data_(std::make_unique<TsCommonData>(this, true)) {
  skin_data_->COC = COC_TsComboBox;
  // The skin paints the face and answers the list's colours itself: the box's own colours stay
  // as laid out, for the plain look.
  skin_data_->FCustomColor = skin_data_->FCustomFont = true;
  SetDropDownCount(kDefaultDropDownCount);
  skin_data_->HookOwner([this](TMessage& m, const TNextWindowProc& next) { OnMessage(m, next); });
}

TsComboBox::~TsComboBox() {
  Destroying();
  list_handler_.reset();
}

void TsComboBox::Loaded() {
  TComboBox::Loaded();
  // Records the box's colours as laid out; RestoreOwnColours puts them back when the skin is
  // removed.
  SaveOwnColours(*skin_data_);
  skin_data_->Loaded(false);
}

// Button style needs a list style and either no named section or a section the skin does not hold.
bool TsComboBox::AllowBtnStyle() const {
  const bool list_style = Style() == csDropDownList || Style() == csOwnerDrawFixed || Style() == csOwnerDrawVariable;
  return list_style && (skin_data_->SkinSection().empty() || !skin_data_->Skinned(true));
}

// Example: a csDropDownList box with no section and its list open is 2; the same box closed under
// the mouse is 1; a csDropDown box is 1 only while active.
int TsComboBox::PaintState() const {
  if (drop_down_ && AllowBtnStyle()) return 2;
  if (skin_data_->ControlIsActive() || (AllowBtnStyle() && skin_data_->FMouseAbove)) return 1;
  return 0;
}

// The redraw is synchronous and includes the frame, so the face has changed before the caller's
// next step.
void TsComboBox::RepaintNow() {
  skin_data_->BGChanged = true;
  if (HandleAllocated()) RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
}

// Returns PrepareCache's result when the cache must be refilled (owner-drawn, marked changed,
// empty, or a size other than the box's); otherwise the existing cache is used.
bool TsComboBox::CacheReady() {
  TsCommonData& d = *skin_data_;
  // Owner-drawn faces may change with anything the handler reads: always painted afresh.
  const bool owner_drawn = Style() == csOwnerDrawFixed || Style() == csOwnerDrawVariable;
  if (owner_drawn || d.BGChanged || d.CacheEmpty() || d.FCacheBmp()->Width() != Width() ||
      d.FCacheBmp()->Height() != Height())
    return PrepareCache();
  return true;
}

void TsComboBox::PaintSkinned(TMessage& message) {
  HWND h = Handle();
  // A DC passed in WParam gets the client area only; the window's own paint also copies the frame.
  if (auto* given = reinterpret_cast<HDC>(message.WParam)) {
    if (CacheReady()) CopyCacheClient(h, *skin_data_->FCacheBmp(), given);
    return;
  }
  const user::ScopedPaint paint(h);
  // With no ready cache nothing is copied.
  if (!CacheReady()) return;
  CopyCacheClient(h, *skin_data_->FCacheBmp(), paint.dc());
  CopyCacheFrameToWindow(h, *skin_data_->FCacheBmp());
}

// Uses the "EDIT" section's state 0 colours, or the system window colours without the skin or that
// section.
LRESULT TsComboBox::ListColours(HDC dc) {
  const Skin* skin = skin_data_->CurrentSkin();
  const int edit = skin ? skin->GetSkinIndex("EDIT") : -1;
  TColor back = ColorToRGB(clWindow), text = ColorToRGB(clWindowText);
  if (skin && edit >= 0) {
    const TsGenState& s = StateOf(skin->gd[std::size_t(edit)], 0);
    // The mask keeps only the colour's low three bytes.
    back = TColor(s.Color) & 0xFFFFFF;
    text = TColor(s.FontColor.Color) & 0xFFFFFF;
  }
  // The brush is kept and recreated only when the colour changes, because the returned handle is
  // used by the list after this message returns.
  if (!list_brush_ || list_brush_colour_ != back) {
    list_brush_.reset(CreateSolidBrush(back));
    list_brush_colour_ = back;
  }
  // Without a DC only the brush is answered.
  if (dc) {
    SetTextColor(dc, text);
    SetBkColor(dc, back);
  }
  return reinterpret_cast<LRESULT>(list_brush_.get());
}

bool TsComboBox::OnCommand(TMessage& m, const TNextWindowProc& next) {
  TsCommonData& d = *skin_data_;
  const WORD code = HIWORD(m.WParam);
  const bool locked = ReadOnly || !AllowDropDown;
  if (code == CBN_DROPDOWN) {
    // A locked box swallows CBN_DROPDOWN: the platform never sees it.
    if (locked) return true;
    drop_down_ = true;
    if (d.Skinned()) RepaintNow();
    next(m);
    return true;
  }
  if (code == CBN_CLOSEUP) {
    drop_down_ = false;
    d.BGChanged = true;
    d.StopAnimation();
    // The face is put back and repainted before the platform runs OnCloseUp.
    if (d.Skinned()) RepaintNow();
    // The platform's handling raises OnCloseUp, with the choice already committed.
    next(m);
    return true;
  }
  // A new selection (keys, wheel, the list) shows in the face.
  d.BGChanged = true;
  // False lets OnMessage pass the notification on through CommonWndProc and the platform.
  return false;
}

void TsComboBox::OnAlphaCommand(TMessage& m, const TNextWindowProc& next) {
  TsCommonData& d = *skin_data_;
  const WORD code = AcCode(m.WParam);
  switch (code) {
    case AC_GETDEFINDEX: {
      const Skin* skin = d.CurrentSkin();
      const bool button = Style() == csDropDownList || Style() == csOwnerDrawFixed || Style() == csOwnerDrawVariable;
      // The index is returned plus one, and 0 without a skin.
      m.Result = skin ? skin->GetSkinIndex(button && d.SkinSection().empty() ? "BUTTON" : "COMBOBOX") + 1 : 0;
      return;
    }
    case AC_PREPARECACHE:
      PrepareCache();
      return;
    case AC_GETCONTROLCOLOR:
      if (!d.Skinned(true)) {
        m.Result = LRESULT(ColorToRGB(Color()));
        return;
      }
      break;
    default:
      break;
  }
  // Skin changes are followed up only when they come from the box's own manager.
  const bool own = reinterpret_cast<TsSkinManager*>(m.LParam) == d.GetSkinManager();
  if (code == AC_SETNEWSKIN && own) SaveOwnColours(d);
  // Taken before CommonMessage, so AC_REMOVESKIN restores the colours only when the box was
  // skinned.
  const bool skinned_before = d.Skinned();
  const bool done = CommonMessage(m, d);
  if (!done) next(m);
  if ((code == AC_SETNEWSKIN || code == AC_REFRESH || code == AC_REMOVESKIN) && own) {
    if (code == AC_REMOVESKIN) {
      list_handler_.reset();
      if (skinned_before) RestoreOwnColours(d);
    }
    d.BGChanged = true;
    // The erase and frame flags repaint the whole box in its new look.
    if (HandleAllocated()) RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
  }
}

void TsComboBox::OnMessage(TMessage& m, const TNextWindowProc& next) {
  TsCommonData& d = *skin_data_;
  // Locked-key and wheel filtering runs before anything else, so no handler below sees those
  // messages.
  if ((ReadOnly || !AllowDropDown) && LockedComboSwallowsKey(m.Msg, m.WParam)) return;
  if (m.Msg == WM_MOUSEWHEEL && !AllowMouseWheel) return;
  switch (m.Msg) {
    case SM_ALPHACMD:
      OnAlphaCommand(m, next);
      return;
    case CN_COMMAND:
      if (OnCommand(m, next)) return;
      break;
    case WM_COMMAND:
      if (HIWORD(m.WParam) == CBN_DROPDOWN && (ReadOnly || !AllowDropDown)) return;
      // A read-only box swallows every WM_COMMAND.
      if (ReadOnly) return;
      drop_down_ = false;
      if (d.Skinned()) RepaintNow();
      break;
    case WM_CTLCOLORLISTBOX:
      if (!d.Skinned()) break;
      // On the first WM_CTLCOLORLISTBOX LParam is the list window; it and its scroll handler are
      // taken once and kept.
      if (!list_window_) {
        list_window_ = reinterpret_cast<HWND>(m.LParam);
        // The list's skinned frame and scroll bar come from its handler, taken once.
        list_handler_ = AttachScrollHandler(TScrollHandlerKind::shList, list_window_, &d);
      }
      m.Result = ListColours(reinterpret_cast<HDC>(m.WParam));
      return;
    default:
      break;
  }
  // CommonWndProc gets the remaining messages before the painting cases below.
  if (CommonWndProc(m, d)) return;
  switch (m.Msg) {
    case WM_PAINT:
      if (!d.Skinned()) break;
      PaintSkinned(m);
      return;
    case WM_NCPAINT:
      if (!d.Skinned()) break;
      // The platform's frame is not drawn: the frame comes from the cache alone.
      if (CacheReady()) CopyCacheFrameToWindow(Handle(), *d.FCacheBmp());
      return;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      if (m.Msg == WM_SETFOCUS)
        d.StopAnimation();
      next(m);
      // Focus loss hides the glow unless the mouse is still over the box.
      if (m.Msg == WM_KILLFOCUS && !d.FMouseAbove) d.HideGlow(true);
      if (d.Skinned()) RepaintNow();
      return;
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
    case WM_SETFONT:
    case CM_VISIBLECHANGED:
    case CM_ENABLEDCHANGED:
    case CM_TEXTCHANGED:
    case CB_SETCURSEL:
      next(m);
      // The platform runs first, so the refilled face shows the new state.
      if (d.Skinned()) {
        d.BGChanged = true;
        if (HandleAllocated()) InvalidateRect(Handle(), nullptr, FALSE);
      }
      return;
    default:
      break;
  }
  next(m);
}

}  // namespace skincontrols
