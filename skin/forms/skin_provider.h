#pragma once
// TsSkinProvider: the component that skins its form's window. Placed on a form (its owner),
// it hooks the form's messages (HookWindowProc, so it sees each message before the form's own
// handler and every older hook) and paints the frame, the caption buttons and the client
// background from the skin of its manager into one frame cache of the whole window.
//
// Life cycle: the hook goes in with the constructor and comes out with the destructor, or,
// when the form goes first, with the form's destruction (which takes every hook down before
// any window is destroyed); the provider then forgets its form (free notification). Either
// order leaves no procedure of the provider behind.
//
// Frame: the window keeps the geometry its style gives it; the provider paints into it (on
// WM_NCPAINT, WM_ERASEBKGND, WM_PRINT), cuts the skin's rounded corners with a window region,
// removes WS_SYSMENU while skinned (so nothing else draws or answers for system buttons) and
// answers WM_NCHITTEST for its buttons and icon, leaving the caption, borders and client area
// to the window layer's answers. Removing the skin gives back the style, the region and the
// plain frame; the client rectangle never changes.
//
// Buttons: laid out from the right by the system rules (title_buttons.h). Hot and pressed looks
// fade in small overlays (button_fade.h) when the manager allows glowing, else they are painted
// straight into the frame. A command runs on release over the pressed button only.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/framework/component.h"
#include "platform/framework/form.h"
#include "platform/framework/window_hooks.h"
#include "skin/controls/common/common_data.h"
#include "skin/forms/button_fade.h"
#include "skin/forms/control_adapter.h"
#include "skin/forms/disabled_cover.h"
#include "skin/forms/frame_metrics.h"
#include "skin/forms/frame_paint.h"
#include "skin/forms/title_buttons.h"

namespace skinforms {

// A user button of the title; hit code kUserButtonHit + its index.
struct TsTitleButton {
  std::string Name;
  bool Enabled = true;
  bool Visible = true;
  int Width = kDefaultButtonSize;
  std::function<void(TsTitleButton& button)> OnMouseUp;
};

// The system menu the provider drops (a click on the icon, a right click on the caption,
// Alt+Space), called with the form and the screen point. Unset, the provider drops the skinned
// system menu (TsSystemMenu, made on first use).
using SystemMenuHandler = std::function<void(TCustomForm& form, POINT screen)>;

class TsSystemMenu;

enum class TGripMode { gmNone, gmRightBottom };
// Live moving and sizing, or dragging an outline that the form jumps to on release.
enum class TResizeMode { rmStandard, rmBorder };

class TsSkinProvider : public TComponent {
 public:
  // `owner` must be a form; any other owner leaves the provider passive (a message box says
  // so), as does a second provider on a form that already has an active one.
  explicit TsSkinProvider(TComponent* owner);
  ~TsSkinProvider() override;
  std::string_view ClassName() const override { return "TsSkinProvider"; }

  // Published look.
  CaptionAlign CaptionAlignment = CaptionAlign::Left;
  bool ShowAppIcon = true;
  bool DrawNonClientArea = true;
  bool DrawClientArea = true;
  bool UseGlobalColor = true;
  // While the form is disabled a cover of this colour with alpha 255 - value lies over it;
  // 255 means no cover.
  BYTE DisabledBlendValue = 255;
  TColor DisabledBlendColor = clBlack;
  // Plain controls of the manager's class lists are skinned (control_adapter.h).
  bool AllowSkin3rdParty = true;
  TGripMode GripMode = TGripMode::gmNone;
  // With rmBorder, SC_MOVE and SC_SIZE drag an inverted outline of the form instead of the form;
  // with composition on the mode goes back to rmStandard at the next frame paint.
  TResizeMode ResizeMode = TResizeMode::rmStandard;
  // The form may become semi-transparent while it is dragged by its caption, when the manager's
  // blend-on-moving effect is active.
  bool AllowBlendOnMoving = true;
  // Snapping of the moved form to the work area's edges and to other skinned forms.
  bool ScreenSnap = false;
  // Names of forms that move along with this one while it is dragged, when they touch it edge
  // to edge as the move starts.
  std::vector<std::string> GluedForms;
  int SnapBuffer = 10;
  std::string TitleSkin;  // the title's section instead of "FORMTITLE"
  std::vector<TsTitleButton> TitleButtons;
  SystemMenuHandler OnSystemMenu;

  skincontrols::TsScrollWndData& SkinData() { return *skin_data_; }
  TCustomForm* Form() const { return form_; }
  bool Active() const { return hook_.Installed(); }
  // The skin is in force on the form (prepared and the FORM section found).
  bool Skinned() const;

  // The state the frame works from, for tests and the program.
  FrameMetrics Metrics() const;
  const TitleLayout& Buttons() const { return layout_; }
  SystemRules Rules() const;
  RECT IconRect() const { return icon_rect_; }
  // The outline being dragged in the outline mode (screen coordinates), nullopt when none.
  std::optional<RECT> Outline() const { return outline_.active ? std::optional<RECT>(outline_.rect) : std::nullopt; }
  // The form is being dragged semi-transparently.
  bool MovingBlended() const { return blend_.moving; }
  // The element that is hot or pressed (a hit code), 0 when none.
  int CurrentHT() const { return current_ht_; }
  bool ButtonPressed() const { return bi_clicked_; }
  // The fade of a button, nullptr when it has none.
  const ButtonFade* FadeOf(int hit) const;
  // The provider's own hit test of a screen point (the buttons, the icon, the grip; the rest
  // as the window layer answers it).
  int HitTestScreen(POINT screen);
  // The adapter of plain controls, nullptr while none.
  TacCtrlAdapter* Adapter() const { return adapter_.get(); }
  // The cover over the disabled form, nullptr while none.
  const DisabledCover* Cover() const { return cover_.get(); }
  // The frame cache, nullptr while there is none.
  const base::Surface32* Cache() const;
  // Repaints the cache when stale (true when a cache is ready afterwards).
  bool PaintAll();
  // Repaints cache and frame now.
  void UpdateSkinCaption();

 protected:
  void Loaded() override;
  void Notification(TComponent* component, TOperation operation) override;

 private:
  // Semi-transparent moving (provider_blend_move.cpp).
  bool BlendOnMovingWanted() const;
  void MoveSemiTransparent(LPARAM at);
  void BlendStep();
  void EndBlendedMove();
  struct BlendedMove {
    bool moving = false;
    bool loop_entered = false;
    bool was_layered = false;
    double alpha = 255, target = 255, step = 0;
    BYTE restore = 255;
    std::uint64_t started = 0;  // tick count
  };
  BlendedMove blend_;

  // The outline mode (provider_outline.cpp).
  bool StartOutline(WPARAM command, LPARAM at);
  bool OutlineMessage(TMessage& m);
  void DrawOutline() const;
  void EndOutline(bool apply);
  struct OutlineDrag {
    bool active = false;
    bool moving = false;
    WPARAM edge = 0;  // WMSZ_* while sizing
    POINT start{};
    RECT original{}, rect{};
  };
  OutlineDrag outline_;

  // Glued forms (provider_glue.cpp).
  void GlueForms();
  void MoveGluedForms();
  bool IsGlued(const TCustomForm* form) const;
  struct GluedForm {
    TCustomForm* form;
    POINT offset;
  };
  std::vector<GluedForm> glued_;
  static constexpr UINT_PTR kBlendTimer = 0xB1E0;

  void OnMessage(TMessage& m, const TNextWindowProc& next);
  bool SkinnedMessage(TMessage& m, const TNextWindowProc& next);
  bool EngineMessage(TMessage& m, const TNextWindowProc& next);
  void PrepareForm();
  void RemoveSkin();
  void ApplyNewSkin();
  void InitIndexes();
  void CalcItems();
  ButtonSkin SkinOfButtons(const SystemRules& rules) const;
  FrameLook Look() const;
  void UpdateRgn(bool redraw);
  void PaintNonClient(HDC dc);
  void PaintClient(HDC dc);
  void EraseClient(HDC dc);
  // Hot and pressed elements.
  void SetHotHT(int code, bool repaint = true);
  void SetPressedHT(int code);
  void RepaintButton(int code, int state);
  bool Animated() const;
  base::Surface32 ButtonLook(const TitleButton& button, int state);
  void KillAnimations();
  void NcMouseMove(TMessage& m, const TNextWindowProc& next);
  void NcButtonDown(TMessage& m, const TNextWindowProc& next);
  void ButtonUp(TMessage& m, const TNextWindowProc& next, bool non_client);
  void DropSysMenu(POINT screen);
  void RunCommand(int hit);
  HWND Handle() const;
  bool ShowsCaption() const;

  TCustomForm* form_ = nullptr;
  std::unique_ptr<skincontrols::TsScrollWndData> skin_data_;
  TWindowHook hook_;
  bool prepared_ = false;
  bool removed_style_sysmenu_ = false;
  int title_index_ = -1, caption_index_ = -1;
  int form_active_ = 1;
  bool rgn_changed_ = true;
  TitleLayout layout_;
  int buttons_width_ = 0;
  RECT icon_rect_{};
  RECT grip_rect_{};
  int current_ht_ = 0;
  bool bi_clicked_ = false;
  int pressed_ht_ = 0;
  // The title strip under the buttons without them: the ground of the buttons' hot looks.
  base::Surface32 strip_;
  POINT strip_origin_{};
  bool right_pressed_ = false;
  int lock_count_ = 0;
  std::vector<std::pair<int, std::unique_ptr<ButtonFade>>> fades_;
  paint::GlowMaskCache glow_;
  std::unique_ptr<TacCtrlAdapter> adapter_;
  std::unique_ptr<DisabledCover> cover_;
  std::unique_ptr<TsSystemMenu> system_menu_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace skinforms
