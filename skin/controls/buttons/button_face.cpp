// The face's messages: engine commands, paint, pointer, keys and focus. The composition of the
// cache is in button_face_paint.cpp.
#include "skin/controls/buttons/button_face.h"

#include "platform/controls/button.h"
#include "platform/user/scoped.h"
#include "platform/user/user.h"
#include "skin/controls/common/child_paint.h"
#include "skin/controls/common/common_messages.h"
#include "skin/data/engine_delivery.h"

namespace skinbuttons {

using namespace skindata;
using skincontrols::TsCommonData;

TacButtonFace::TacButtonFace(TButton& button, TsCommonData& data) : button_(button), data_(data) {}

TacButtonFace::~TacButtonFace() {
  // The fade goes first: its timer must not step a face that is half gone.
  fader_.reset();
}

void TacButtonFace::Attach() {
  data_.HookOwner([this](TMessage& m, const TNextWindowProc& next) { OnMessage(m, next); });
}

bool TacButtonFace::Skinned() const { return data_.Skinned(); }

bool TacButtonFace::Focused() const {
  return button_.HandleAllocated() && GetFocus() == button_.Handle();
}

ButtonState TacButtonFace::CurrentState() const {
  ButtonStateInput in;
  const TsSkinManager* manager = data_.GetSkinManager();
  if (button_.HandleAllocated())
    in.Pushed = (SendMessage(button_.Handle(), BM_GETSTATE, 0, 0) & BST_PUSHED) != 0;
  in.Pushed = in.Pushed || force_pressed_;
  in.MouseAbove = data_.FMouseAbove || data_.acMouseInControl();
  in.LeftButtonHeld = (GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0;
  in.NoMouseHover = manager && manager->Options.NoMouseHover;
  in.Down = Look.Down;
  in.Designing = button_.ComponentState().Contains(csDesigning);
  in.Active = data_.ControlIsActive();
  in.Default = button_.Default();
  // Only another push button holding the focus takes the default look away (Enter then
  // clicks that one); any other focused window leaves it.
  if (HWND focus = GetFocus(); focus && (!button_.HandleAllocated() || focus != button_.Handle()))
    in.OtherButtonFocused = dynamic_cast<TButton*>(FindControl(focus)) != nullptr;
  return CurrentButtonState(in);
}

TacButtonFace::CacheKey TacButtonFace::KeyNow() const {
  CacheKey k;
  k.state = CurrentState();
  k.focused = Focused();
  k.enabled = button_.Enabled();
  k.width = button_.Width();
  k.height = button_.Height();
  k.content = ContentKey();
  return k;
}

void TacButtonFace::Changed() {
  data_.BGChanged = true;
  if (button_.HandleAllocated()) InvalidateRect(button_.Handle(), nullptr, FALSE);
}

bool TacButtonFace::EventEnabled(TacAnimatEvent event) const {
  const TsSkinManager* manager = data_.GetSkinManager();
  return effects::EventEnabled(event, Look.AnimatEvents, manager ? manager->AnimEffects.ButtonsEvents : 0u);
}

void TacButtonFace::PointerChange(int state, TacAnimatEvent event, bool glow, bool half) {
  if (fader_ && EventEnabled(event)) {
    fader_->FadeTo(state, glow, half);
    return;
  }
  Changed();
}

void TacButtonFace::OnMessage(TMessage& m, const TNextWindowProc& next) {
  if (m.Msg == SM_ALPHACMD) {
    if (!OnAlphaCmd(m, next)) next(m);
    return;
  }
  const bool skinned = Skinned();
  switch (m.Msg) {
    case WM_PAINT:
      OnPaintMessage(m, next);
      return;
    case WM_PRINT:
      if (skinned && m.WParam) {
        PaintTo(reinterpret_cast<HDC>(m.WParam));
        m.Result = 0;
        return;
      }
      break;
    case WM_ERASEBKGND:
      if (skinned) {
        // Everything is painted from the cache: nothing is erased.
        if (m.WParam && !data_.CacheEmpty() && !(fader_ && fader_->Running()) && cached_ == KeyNow())
          PaintTo(reinterpret_cast<HDC>(m.WParam));
        m.Result = 1;
        return;
      }
      break;
    case CN_DRAWITEM:
      if (skinned) {
        m.Result = 1;
        return;
      }
      break;
    case CM_MOUSEENTER: {
      const bool was_above = data_.FMouseAbove;
      skincontrols::CommonWndProc(m, data_);
      next(m);  // OnMouseEnter
      if (skinned && button_.Enabled() && !was_above && data_.FMouseAbove) {
        PointerChange(bsHot, aeMouseEnter, true, false);
      }
      return;
    }
    case CM_MOUSELEAVE: {
      const bool was_above = data_.FMouseAbove;
      skincontrols::CommonWndProc(m, data_);
      next(m);
      if (skinned && was_above && !data_.FMouseAbove) {
        PointerChange(CurrentState() == bsPressed ? bsPressed : bsNormal, aeMouseLeave, false, false);
      }
      return;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      const std::weak_ptr<int> alive = alive_;
      pressing_ = true;
      next(m);  // the native press: the focus, the capture, the pushed look
      if (alive.expired()) return;
      pressing_ = false;
      if (!skinned || !button_.Enabled()) return;
      mouse_clicked_ = true;
      if (!Look.Down) PointerChange(bsPressed, aeMouseDown, false, true);
      return;
    }
    case WM_LBUTTONUP: {
      const bool clicked = mouse_clicked_;
      mouse_clicked_ = false;
      if (skinned && clicked && fader_ && fader_->Running()) {
        // The press must be seen before the release: the pressed look is shown at once.
        fader_->Stop();
        force_pressed_ = true;
        data_.BGChanged = true;
        if (button_.HandleAllocated()) {
          InvalidateRect(button_.Handle(), nullptr, FALSE);
          UpdateWindow(button_.Handle());
        }
        force_pressed_ = false;
      } else if (!clicked && fader_) {
        fader_->Stop();
      }
      const std::weak_ptr<int> alive = alive_;
      next(m);  // the native release: the click and OnClick
      if (alive.expired() || !skinned || !clicked) return;
      if (data_.FMouseAbove || data_.acMouseInControl())
        PointerChange(bsHot, aeMouseUp, true, true);
      else
        Changed();
      return;
    }
    case WM_KEYUP:
      next(m);
      if (skinned && m.WParam == VK_SPACE) {
        if (fader_) fader_->Stop();
        Changed();
      }
      return;
    case CM_DIALOGCHAR:
      if (skinned && m.WParam == VK_SPACE && Focused()) {
        if (fader_) fader_->Stop();
        Changed();
      }
      break;
    case WM_SETFOCUS:
    case CM_ENTER:
      skincontrols::CommonWndProc(m, data_);
      next(m);
      // The focus a press brings is shown by the press's fade.
      if (pressing_) data_.BGChanged = false;
      else if (skinned) Changed();
      return;
    case WM_KILLFOCUS:
    case CM_EXIT:
      if (fader_) fader_->Stop();
      skincontrols::CommonWndProc(m, data_);
      next(m);
      data_.FFocused = false;
      if (skinned) {
        Changed();
        data_.HideGlow();
      }
      return;
    case WM_SETTEXT:
    case CM_TEXTCHANGED:
    case CM_FONTCHANGED:
    case CM_ENABLEDCHANGED:
    case WM_ENABLE:
      if (fader_) fader_->Stop();
      skincontrols::CommonWndProc(m, data_);
      next(m);
      if (skinned) Changed();
      return;
    case WM_CREATE:
      skincontrols::CommonWndProc(m, data_);
      next(m);
      // A button made at run time is never loaded by a layout: its window finishes it.
      if (data_.Loading && !data_.OwnerLoading()) data_.Loaded(false);
      return;
    case CM_SHOWINGCHANGED:
      // The face paints in the section's colours; the control keeps its own Color and font
      // colour, which the platform's face uses without a skin.
      if (button_.Visible()) data_.Loaded(false);
      next(m);
      return;
    case WM_MOVE:
      skincontrols::CommonWndProc(m, data_);
      next(m);
      if (skinned) {
        // A see-through section shows what lies behind it, which moved.
        if (const TsGeneralData* g = data_.Section();
            g && (skincontrols::StateOf(*g, 0).Transparency > 0 ||
                  (data_.ControlIsActive() && skincontrols::StateOf(*g, 1).Transparency > 0)))
          Changed();
      }
      return;
    default:
      break;
  }
  if (skincontrols::CommonWndProc(m, data_)) return;
  next(m);
}

bool TacButtonFace::OnAlphaCmd(TMessage& m, const TNextWindowProc& next) {
  const WORD code = AcCode(m.WParam);
  switch (code) {
    case AC_GETDEFINDEX: {
      const Skin* skin = data_.CurrentSkin();
      m.Result = skin ? skin->GetSkinIndex("BUTTON") + 1 : 0;
      return true;
    }
    case AC_PREPARECACHE:
      m.Result = PrepareCache() ? 0 : 1;
      return true;
    case AC_CTRLHANDLED:
      m.Result = 1;
      return true;
    case AC_ENDPARENTUPDATE:
      if (data_.FUpdating) {
        data_.FUpdating = false;
        Changed();
      }
      return true;
    case AC_SETNEWSKIN:
    case AC_REMOVESKIN:
    case AC_REFRESH: {
      const bool done = skincontrols::CommonMessage(m, data_);
      if (reinterpret_cast<TsSkinManager*>(m.LParam) == data_.GetSkinManager()) {
        if (fader_) fader_->Stop();
        cached_ = CacheKey{};
        Changed();
        TMessage copy{m.Msg, m.WParam, m.LParam, 0};
        AlphaBroadCast(&button_, copy);
        if (button_.HandleAllocated())
          RedrawWindow(button_.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
      }
      if (!done) next(m);
      return true;
    }
    case AC_STOPFADING:
      if (fader_) fader_->Stop();
      return skincontrols::CommonMessage(m, data_);
    default:
      return skincontrols::CommonMessage(m, data_);
  }
}

void TacButtonFace::OnPaintMessage(TMessage& m, const TNextWindowProc& next) {
  if (!Skinned() || !button_.HandleAllocated()) {
    next(m);
    return;
  }
  if (m.WParam) {
    PaintTo(reinterpret_cast<HDC>(m.WParam));
    m.Result = 0;
    return;
  }
  const user::ScopedPaint paint(button_.Handle());
  if (paint.dc()) PaintTo(paint.dc());
  m.Result = 0;
}

void TacButtonFace::PaintTo(HDC dc) {
  if (data_.FUpdating && data_.InUpdating()) return;  // the parent repaints us when it is ready
  if (fader_ && fader_->Running()) {
    if (cached_ == KeyNow() && !data_.BGChanged) {
      // Mid-fade the window shows the fade's last frame, not the cache's end picture.
      if (const base::Surface32* frame = fader_->Frame(); frame && !frame->empty()) {
        TBitmap shown;
        shown.SetPixelFormat(pf32bit);
        shown.SetSurface(*frame);
        BitBlt(dc, 0, 0, frame->width(), frame->height(), shown.Canvas().Handle(), 0, 0, SRCCOPY);
        return;
      }
    } else {
      // The button changed under the fade (focus, text, a state the fade does not lead to):
      // the fade's end picture is out of date.
      fader_->Stop();
    }
  }
  if (!(fader_ && fader_->Running()) && (data_.BGChanged || data_.CacheEmpty() || !(cached_ == KeyNow())))
    PrepareCache();
  if (data_.CacheEmpty()) return;
  const RECT all{0, 0, button_.Width(), button_.Height()};
  skincontrols::CopyWinControlCache(&button_, data_, all, 0, 0, false, dc, all);
  if (button_.ControlCount() > 0) skincontrols::PaintControls(dc, &button_, true, POINT{0, 0});
}

}  // namespace skinbuttons
