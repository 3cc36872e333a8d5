// TsSkinProvider: the caption buttons under the pointer, their looks and fades, and the
// commands they run.
#include <algorithm>

#include "platform/framework/application.h"
#include "platform/user/scoped.h"
#include "platform/user/user.h"
#include "skin/forms/skin_provider.h"

namespace skinforms {

namespace {

bool IsButtonCode(int code) {
  return code == HTCLOSE || code == HTMAXBUTTON || code == HTMINBUTTON || code == HTHELP ||
         (code >= kMdiCloseHit && code <= kMdiMinimiseHit) || code >= kUserButtonHit;
}

}  // namespace

int TsSkinProvider::HitTestScreen(POINT screen) {
  HWND h = Handle();
  if (h == nullptr || !Skinned()) return HTNOWHERE;
  // PaintAll runs first because, when the cache is stale, it rebuilds layout_, icon_rect_ and
  // grip_rect_ through CalcItems. Without it the hit test could use button rectangles from before
  // a resize or skin change.
  PaintAll();  // the layout follows the window
  RECT wr{};
  GetWindowRect(h, &wr);
  const FrameMetrics fm = Metrics();
  // HitTest is told whether the window has a sizing frame (WS_THICKFRAME). It works on
  // window-relative points: a pointer at screen (510, 305) over a window whose top-left is (500,
  // 300) is tested as (10, 5).
  const bool sizing = (GetWindowLong(h, GWL_STYLE) & WS_THICKFRAME) != 0;
  return HitTest(POINT{screen.x - wr.left, screen.y - wr.top}, layout_, fm, icon_rect_, sizing, grip_rect_);
}

// Linear search over the code/fade pairs in fades_. It returns null when no fade was ever created
// for that hit code. The pointer stays owned by fades_ and is valid as long as the entry is kept.
const ButtonFade* TsSkinProvider::FadeOf(int hit) const {
  for (const auto& [code, fade] : fades_)
    if (code == hit) return fade.get();
  return nullptr;
}

// Fading overlays are used only when there is a skin manager, AllowGlowing is on, the form is
// top-level (no Parent) and the display offers layered windows. Otherwise RepaintButton paints the
// state straight into the frame cache.
bool TsSkinProvider::Animated() const {
  const skindata::TsSkinManager* manager = skin_data_->GetSkinManager();
  display::Display* screen = user::CurrentDisplay();
  return manager != nullptr && manager->Effects.AllowGlowing && form_ != nullptr && form_->Parent() == nullptr &&
         screen != nullptr && screen->LayeredWindowsAvailable();
}

// Builds a standalone picture of one button in the given state. The background comes from strip_,
// the frame saved by PaintAll before any button was drawn, so no old state shows through. Window
// coordinates are shifted by strip_origin_: a button at left 300 with a strip origin of 260 reads
// strip column 40 onward.
base::Surface32 TsSkinProvider::ButtonLook(const TitleButton& button, int state) {
  base::Surface32 look(button.rect.Width(), button.rect.Height());
  for (int y = 0; y < look.height(); ++y)
    for (int x = 0; x < look.width(); ++x) {
      base::Bgra p = strip_.At(button.rect.left - strip_origin_.x + x, button.rect.top - strip_origin_.y + y);
      // Forced opaque so the overlay hides the frame beneath it completely.
      p.a = 255;
      look.row(y)[x] = p;
    }
  if (const skindata::Skin* skin = skin_data_->CurrentSkin()) {
    TitleButton at_origin = button;
    // PaintButton draws at the button's rect, so a copy moved to (0, 0) lands inside the
    // button-sized surface.
    at_origin.rect = RECT{0, 0, button.rect.Width(), button.rect.Height()};
    PaintButton(look, *skin, at_origin, state, false);
    // Opacity is forced again after painting, so every pixel of the look is opaque whatever
    // PaintButton wrote.
    for (base::Bgra& p : look.pixels()) p.a = 255;
  }
  return look;
}

// Two paths. With animation, the frame's own copy of the button goes back to its resting state and
// a ButtonFade overlay shows the new look. Without animation, the state is stored in the layout,
// the cache is repainted and only the button's rectangle is copied to the window.
void TsSkinProvider::RepaintButton(int code, int state) {
  TitleButton* b = layout_.ByHit(code);
  HWND h = Handle();
  if (b == nullptr || !b->Shown() || h == nullptr) return;
  if (Animated()) {
    const skindata::TsSkinManager* manager = skin_data_->GetSkinManager();
    // With AllowAnimation off, a single step makes the overlay switch at once.
    const int steps = manager->Effects.AllowAnimation ? kFadeSteps : 1;
    ButtonFade* fade = nullptr;
    for (auto& [hit, f] : fades_)
      if (hit == code) fade = f.get();
    if (fade == nullptr) {
      // Returning to rest with no overlay ever made needs nothing: the frame already shows the
      // resting look.
      if (state == 0) return;
      // At most one fade per hit code is kept. It is created lazily and reused for later state
      // changes.
      fades_.emplace_back(code, std::make_unique<ButtonFade>(h, b->rect));
      fade = fades_.back().second.get();
    }
    // The rect is refreshed each time because a later layout may have moved the button.
    fade->SetButtonRect(b->rect);
    if (b->state != 0) {  // the frame goes back to the resting look under the overlay
      b->state = 0;
      skin_data_->BGChanged = true;
      RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_NOERASE);
    }
    // Must precede ButtonLook, which reads strip_, which PaintAll refreshes.
    PaintAll();
    // A resting state passes an empty surface, so the fade gets no new look to show.
    fade->Start(state, steps, state != 0 ? ButtonLook(*b, state) : base::Surface32{});
    return;
  }
  b->state = state;
  skin_data_->BGChanged = true;
  // Nothing is copied when the form is not skinned or the window has zero size.
  if (!PaintAll()) return;
  HDC dc = GetWindowDC(h);
  if (dc != nullptr) {
    HDC src = skin_data_->FCacheBmp()->Canvas().Handle();
    // The cache is window-sized and the window DC starts at the window's top-left, so source and
    // destination use the same coordinates.
    BitBlt(dc, b->rect.left, b->rect.top, b->rect.Width(), b->rect.Height(), src, b->rect.left, b->rect.top, SRCCOPY);
    ReleaseDC(h, dc);
  }
}

// Nothing happens when the code is already hot or the provider does not draw the frame. The old
// hot button goes back to state 0. The new one becomes hot (1) only if it is a button and nothing
// is pressed. With repaint false, only current_ht_ changes.
void TsSkinProvider::SetHotHT(int code, bool repaint) {
  if (code == current_ht_ || !DrawNonClientArea) return;
  const int previous = current_ht_;
  current_ht_ = code;
  // Codes of 0 or below name no button, so there is nothing to restore.
  if (previous > 0 && repaint) RepaintButton(previous, 0);
  if (!bi_clicked_ && code > 0 && IsButtonCode(code)) {
    if (HWND h = Handle()) {
      // TME_NONCLIENT asks for WM_NCMOUSELEAVE when the pointer leaves the frame; SkinnedMessage
      // then clears the hot button.
      TRACKMOUSEEVENT tme{sizeof(TRACKMOUSEEVENT), TME_LEAVE | TME_NONCLIENT, h, 0};
      TrackMouseEvent(&tme);
    }
    if (repaint) RepaintButton(code, 1);
  }
}

// A disabled or unknown button only clears current_ht_. Otherwise pressed_ht_ and bi_clicked_
// record the press, so ButtonUp runs the command only when the release lands on the same button.
void TsSkinProvider::SetPressedHT(int code) {
  if (current_ht_ > 0 && current_ht_ != code) RepaintButton(current_ht_, 0);
  TitleButton* b = layout_.ByHit(code);
  if (b == nullptr || !b->enabled) {
    current_ht_ = 0;
    return;
  }
  current_ht_ = code;
  pressed_ht_ = code;
  bi_clicked_ = true;
  RepaintButton(code, 2);
}

void TsSkinProvider::KillAnimations() {
  // Fades are stopped but kept in fades_ so RepaintButton can reuse them.
  for (auto& entry : fades_) entry.second->Stop();
}

void TsSkinProvider::NcMouseMove(TMessage& m, const TNextWindowProc& next) {
  // A disabled form gets the default handling only; no button turns hot.
  if (!form_->Enabled()) {
    next(m);
    return;
  }
  // WM_NCMOUSEMOVE carries screen coordinates, which is what HitTestScreen expects.
  const int code = HitTestScreen(POINT{GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)});
  if (IsButtonCode(code)) {
    SetHotHT(code);
    m.Result = 0;
    return;
  }
  SetHotHT(0);
  next(m);
}

void TsSkinProvider::NcButtonDown(TMessage& m, const TNextWindowProc& next) {
  // For the non-client button messages, wParam holds the hit code the window answered in
  // WM_NCHITTEST.
  const int code = int(m.WParam);
  const bool double_click = m.Msg == WM_NCLBUTTONDBLCLK;
  if (IsButtonCode(code)) {
    // A quick second click on a button presses it again.
    SetPressedHT(code);
    m.Result = 0;
    return;
  }
  SetHotHT(0);
  bi_clicked_ = false;
  pressed_ht_ = 0;
  const SystemRules rules = Rules();
  if (code == HTSYSMENU) {
    if (double_click) {
      // A double click on the icon closes the form. A single click drops the menu one border below
      // the icon: with border 4 and a 16 px icon, it opens 24 px below the window top.
      form_->Close();
    } else {
      RECT wr{};
      GetWindowRect(Handle(), &wr);
      const FrameMetrics fm = Metrics();
      DropSysMenu(POINT{wr.left + fm.border, wr.top + fm.border + icon_rect_.Height() + fm.border});
    }
    return;
  }
  if (double_click && code == HTCAPTION) {
    // Maximise and restore only where the rules let them; a tool window ignores the double click.
    if (rules.has_system_menu && (rules.enabled_max || rules.enabled_restore)) {
      // A maximised or minimised window is restored; a normal one is maximised.
      const WPARAM cmd = rules.maximised || rules.minimised ? SC_RESTORE : SC_MAXIMIZE;
      SendMessage(Handle(), WM_SYSCOMMAND, cmd, m.LParam);
    }
    m.Result = 0;
    return;
  }
  if (!double_click && code == HTCAPTION && BlendOnMovingWanted()) {
    // MoveSemiTransparent takes over the drag, so the default caption drag is skipped.
    MoveSemiTransparent(m.LParam);
    m.Result = 0;
    return;
  }
  next(m);
}

void TsSkinProvider::ButtonUp(TMessage& m, const TNextWindowProc& next, bool non_client) {
  int code = HTNOWHERE;
  if (non_client) {
    code = int(m.WParam);
  } else {
    // The button flags of WM_LBUTTONUP are no hit code: test where the release happened.
    POINT p{GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)};
    ClientToScreen(Handle(), &p);
    code = HitTestScreen(p);
  }
  // A release fires only where the press was. For example, press close, drag onto the caption and
  // release: the code differs, no command runs, and the press is cleared anyway.
  const bool fires = bi_clicked_ && pressed_ht_ > 0 && code == pressed_ht_;
  bi_clicked_ = false;
  pressed_ht_ = 0;
  if (fires) {
    // The shared flag outlives the provider. RunCommand can lead to its destruction (for example
    // through a close), and then *alive is false and no member may be touched.
    const std::shared_ptr<bool> alive = alive_;
    RunCommand(code);
    if (*alive) SetHotHT(0);
    m.Result = 0;
    return;
  }
  next(m);
  SetHotHT(0);
}

// The pressed look is cleared first (fade stopped, state 0, cache marked stale) so the frame does
// not keep it after the command. The matching WM_SYSCOMMAND is then sent, gated by the current
// Rules.
void TsSkinProvider::RunCommand(int hit) {
  HWND h = Handle();
  if (h == nullptr) return;
  const SystemRules rules = Rules();
  const std::shared_ptr<bool> alive = alive_;
  if (TitleButton* b = layout_.ByHit(hit)) {
    if (b->state != 0 || FadeOf(hit) != nullptr) {
      if (auto* fade = const_cast<ButtonFade*>(FadeOf(hit))) fade->Stop();
      b->state = 0;
      skin_data_->BGChanged = true;
    }
  }
  switch (hit) {
    case HTCLOSE:
      // A close item that is missing or greyed in the system menu makes the close button do
      // nothing.
      if (!rules.enabled_close) return;
      SendMessage(h, WM_SYSCOMMAND, SC_CLOSE, 0);
      // The window may be gone after SC_CLOSE; cleanup happens only while the provider lives.
      if (*alive) {
        KillAnimations();
        current_ht_ = 0;
      }
      return;
    case HTMAXBUTTON:
      // Allowed when maximising is enabled, or when the window is maximised and restoring is
      // enabled. rgn_changed_ makes the next paint rebuild the region for the new size.
      if (!(rules.enabled_max || (rules.maximised && rules.enabled_restore))) return;
      rgn_changed_ = true;
      SendMessage(h, WM_SYSCOMMAND, rules.maximised ? SC_RESTORE : SC_MAXIMIZE, 0);
      return;
    case HTMINBUTTON:
      // A minimised form that is not the application's main form is restored. The main form is
      // always sent SC_MINIMIZE.
      SendMessage(h, WM_SYSCOMMAND, rules.minimised && !(Application && Application->MainForm() == form_) ? SC_RESTORE
                                                                                                         : SC_MINIMIZE,
                  0);
      if (*alive) skin_data_->BGChanged = true;
      return;
    case HTHELP:
      SendMessage(h, WM_SYSCOMMAND, SC_CONTEXTHELP, 0);
      return;
    default:
      // User buttons follow TitleButtons order: kUserButtonHit + 2 runs the third button's
      // OnMouseUp. Codes past the end are ignored.
      if (hit >= kUserButtonHit && hit < kUserButtonHit + int(TitleButtons.size())) {
        TsTitleButton& button = TitleButtons[std::size_t(hit - kUserButtonHit)];
        if (button.OnMouseUp) button.OnMouseUp(button);
      }
      return;
  }
}

}  // namespace skinforms
