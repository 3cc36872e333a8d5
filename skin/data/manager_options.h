#pragma once
// The option objects of the skin manager that controls, forms and effects read, with their
// defaults, and the lists of foreign control classes.
//
// Values whose change the forms must see are set through setters: each stores the value and,
// when it changed, tells the owner (the skin manager), which broadcasts or repaints.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace skindata {

// Which value of an option object changed.
enum class TacOptionChange { OuterEffects, DiscoloredGlyphs, ScrollSize, ButtonsSize, ScaleMode };
using TacOptionChanged = std::function<void(TacOptionChange what)>;

class TacSkinEffects {
 public:
  bool AllowGlowing = true;
  bool AllowAnimation = true;
  bool AllowAeroBluring = true;

  bool AllowOuterEffects() const { return allow_outer_effects_; }
  void SetAllowOuterEffects(bool value) { Set(allow_outer_effects_, value, TacOptionChange::OuterEffects); }
  bool DiscoloredGlyphs() const { return discolored_glyphs_; }
  void SetDiscoloredGlyphs(bool value) { Set(discolored_glyphs_, value, TacOptionChange::DiscoloredGlyphs); }

  TacOptionChanged OnChange;

 private:
  void Set(bool& field, bool value, TacOptionChange what) {
    if (field == value) return;
    field = value;
    if (OnChange) OnChange(what);
  }
  bool allow_outer_effects_ = false;
  bool discolored_glyphs_ = false;
};

enum TacAnimType : int { atFading = 0, atAero = 1, atDropDown = 2 };

struct TacAnimation {
  bool Active = true;
  int Time = 0;  // milliseconds
  TacAnimType Mode = atAero;
};

struct TacBlendOnMoving : TacAnimation {
  int BlendValue = 170;
};

enum TacBtnEvent : unsigned { beMouseEnter = 1, beMouseLeave = 2, beMouseDown = 4, beMouseUp = 8 };

struct TacAnimEffects {
  TacAnimation FormShow, FormHide, DialogShow, DialogHide, PageChange;
  TacAnimation Minimizing{true, 120, atAero};
  TacAnimation SkinChanging{true, 100, atFading};
  TacBlendOnMoving BlendOnMoving{{false, 1000, atAero}, 170};
  unsigned ButtonsEvents = beMouseEnter | beMouseLeave | beMouseDown | beMouseUp;
};

// Scroll-bar sizes in pixels; -1 is the system's size.
class TacScrollBarsSupport {
 public:
  int ButtonsSize() const { return buttons_size_; }
  void SetButtonsSize(int value) { Set(buttons_size_, value, TacOptionChange::ButtonsSize); }
  int ScrollSize() const { return scroll_size_; }
  void SetScrollSize(int value) { Set(scroll_size_, value, TacOptionChange::ScrollSize); }

  TacOptionChanged OnChange;

 private:
  void Set(int& field, int value, TacOptionChange what) {
    if (field == value) return;
    field = value;
    if (OnChange) OnChange(what);
  }
  int buttons_size_ = -1;
  int scroll_size_ = -1;
};

struct TacButtonsSupport {
  bool ShowFocusRect = true;
  bool ShiftContentOnClick = true;
};

struct TacLabelsSupport {
  bool TransparentAlways = true;
};

enum TacScaleMode : int { sm100 = 0, sm125 = 1, sm150 = 2, sm200 = 3, smAuto = 4, smOldMode = 5 };
enum TacOptimizingPriority : int { opSpeed = 0, opMemory = 1 };

class TacOptions {
 public:
  bool CheckEmptyAlpha = false;
  bool NoMouseHover = false;
  bool NativeBordersMaximized = false;
  bool StdGlyphsOrder = false;
  bool ChangeSysColors = false;  // read at every system-colour question: no setter needed
  bool StdImgTransparency = false;
  TacOptimizingPriority OptimizingPriority = opSpeed;

  TacScaleMode ScaleMode() const { return scale_mode_; }
  // A different mode is first offered to BeforeScaleMode (old mode still in force), then
  // stored, then reported to OnChange.
  void SetScaleMode(TacScaleMode mode) {
    if (mode == scale_mode_) return;
    if (BeforeScaleMode) BeforeScaleMode(scale_mode_, mode);
    scale_mode_ = mode;
    if (OnChange) OnChange(TacOptionChange::ScaleMode);
  }

  std::function<void(TacScaleMode old_mode, TacScaleMode new_mode)> BeforeScaleMode;
  TacOptionChanged OnChange;

 private:
  TacScaleMode scale_mode_ = smOldMode;
};

// 23 categories of foreign classes, each a text of class names, one per line.
inline constexpr int kThirdCategories = 23;
inline constexpr std::array<std::string_view, kThirdCategories> kThirdNames = {
    "ThirdEdits", "ThirdButtons", "ThirdBitBtns", "ThirdCheckBoxes", "ThirdComboBoxes", "ThirdGrids",
    "ThirdGroupBoxes", "ThirdListViews", "ThirdPanels", "ThirdTreeViews", "ThirdWWEdits", "ThirdGridEh",
    "ThirdVirtualTrees", "ThirdPageControl", "ThirdTabControl", "ThirdToolBar", "ThirdStatusBar",
    "ThirdSpeedButton", "ThirdScrollControl", "ThirdUpDown", "ThirdScrollBar", "ThirdStaticText",
    "ThirdNativePaint"};

struct TsThirdPartyList {
  std::array<std::string, kThirdCategories> Texts{};  // empty: the category's default
};

// The default text of a category: "TButton" for buttons, a single space for the rest.
inline std::string_view ThirdDefault(int category) { return category == 1 ? "TButton" : " "; }

// The class names of each category: a category whose text is empty takes its default; lines
// are trimmed and blank ones dropped, so the single-space defaults give empty lists.
std::array<std::vector<std::string>, kThirdCategories> LoadThirdNames(TsThirdPartyList& list);

// Foreign form classes that are never skinned, sorted.
inline constexpr std::array<std::string_view, 7> kThirdPartySkipForms = {
    "TApplication", "TcxComboBoxPopupWindow", "TcxCustomPopupWindow", "TcxDateEditPopupWindow",
    "TcxGridFilterPopup", "TdxPopupEditForm", "TfcPopup"};

// Scale index (0..3) from the desktop's applied dpi: <120 -> 0, <144 -> 1, <192 -> 2, else 3.
int SysFontScaleFromDpi(int applied_dpi);

}  // namespace skindata
