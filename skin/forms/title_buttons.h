#pragma once
// The caption buttons of a skinned frame: which of them a form shows and may use (the system
// rules), where they lie (laid out from the right edge), and what every point of the frame
// answers to a hit test. Pure functions of plain records; the provider keeps the state.
//
// Hit codes: Win32's (HTCAPTION, HTCLOSE, HTMAXBUTTON, HTMINBUTTON, HTHELP, HTSYSMENU, the
// sizing codes) plus the engine's own: 101..103 for the buttons of a maximised child form's
// menu line, kUserButtonHit + i for the user title buttons and kTitleItemHit + i for the items
// of a title bar.
#include <string>
#include <vector>

#include "platform/base/win32_types.h"
#include "platform/framework/form.h"
#include "skin/forms/frame_metrics.h"

namespace skinforms {

inline constexpr int kMdiCloseHit = 101;
inline constexpr int kMdiRestoreHit = 102;
inline constexpr int kMdiMinimiseHit = 103;
inline constexpr int kUserButtonHit = 1000;
inline constexpr int kTitleItemHit = 2000;
// A button without a glyph mask still takes this room.
inline constexpr int kDefaultButtonSize = 21;

// What the system menu would offer; every caption button and menu item follows it.
struct SystemRules {
  bool has_system_menu = false;
  bool visible_close = false, enabled_close = false;
  bool visible_max = false, enabled_max = false;
  bool visible_min = false, enabled_min = false;
  bool visible_restore = false, enabled_restore = false;
  bool visible_size = false, enabled_size = false;
  bool enabled_move = false;
  bool help = false;
  bool maximised = false, minimised = false;
  // Big buttons (single, sizeable and dialog frames) are spaced by BISPACE; the tool windows'
  // small ones are not.
  bool big_buttons = false;
};

struct FormTraits {
  TFormBorderStyle border_style = bsSizeable;
  TBorderIcons icons{biSystemMenu, biMinimize, biMaximize};
  TWindowState state = wsNormal;
  bool is_main_form = false;
  // The window's own system menu has an enabled close command.
  bool close_command = true, close_enabled = true;
};
SystemRules RulesOf(const FormTraits& form);

// A user button of the title (the form's TitleButtons).
struct UserButtonSpec {
  int width = kDefaultButtonSize;
  bool visible = true, enabled = true;
};

// One placed button. An empty rectangle: not shown.
struct TitleButton {
  int hit = HTNOWHERE;   // its code when enabled
  int glyph = -1;        // mask index of its glyph in the skin, -1: none (takes room, draws nothing)
  RECT rect{};           // window coordinates
  int state = 0;         // 0 normal, 1 hot, 2 pressed
  bool enabled = true;
  bool Shown() const { return rect.right > rect.left; }
};

struct TitleLayout {
  TitleButton close, max, min, help;
  std::vector<TitleButton> user;
  // The buttons in the order hit testing looks at them: close, max, min, help, user buttons.
  std::vector<TitleButton*> All();
  std::vector<const TitleButton*> All() const;
  TitleButton* ByHit(int hit);
};

// Skin values the layout needs: glyph widths (one image each, 0 when the mask is missing),
// the close glyph's height for every button, margins and spacing of GLOBALINFO.
struct ButtonSkin {
  int close_glyph = -1, max_glyph = -1, min_glyph = -1, help_glyph = -1;
  int close_width = 0, max_width = 0, min_width = 0, help_width = 0;
  int height = 0;
  int bi_right = 0, bi_space = 0, bi_top = 0, bi_valign = 0;
};

// Lays the buttons out from x = width - BIRIGHT - max(4, border) (2 more to the left for small
// buttons), right to left: close, maximise, minimise, then help 6 further left, then the user
// buttons 6 further left. Each is ButtonHeight high with its top at VCenter - height div 2 (the
// top of the band for big buttons when BIVALIGN is 1).
TitleLayout LayOutButtons(const SystemRules& rules, const ButtonSkin& skin, const FrameMetrics& m,
                          const std::vector<UserButtonSpec>& user_buttons);

// BIRIGHT + the widths (and spacing) of the shown buttons, + 6 and the user buttons when any.
int TitleButtonsWidth(const TitleLayout& layout, const SystemRules& rules, const ButtonSkin& skin);

// The provider's hit test of a point in window coordinates: a shown and enabled button answers
// its code (a disabled close, maximise or minimise answers HTCAPTION, so the form can be dragged
// there); then the sizing edges of a sizing frame that is not maximised; then the caption band
// (HTSYSMENU inside the icon); then the grip; else HTCLIENT. `sizing` tells a sizing frame.
int HitTest(POINT p, const TitleLayout& layout, const FrameMetrics& m, const RECT& icon_rect, bool sizing,
            const RECT& grip_rect);

}  // namespace skinforms
