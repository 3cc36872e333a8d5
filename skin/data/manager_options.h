#pragma once
// The option objects of the skin manager that controls, forms and effects read, with their
// defaults, and the lists of foreign control classes.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace skindata {

struct TacSkinEffects {
  bool AllowGlowing = true;
  bool AllowAnimation = true;
  bool AllowAeroBluring = true;
  bool AllowOuterEffects = false;
  bool DiscoloredGlyphs = false;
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

struct TacScrollBarsSupport {
  int ButtonsSize = -1;  // -1: the system size
  int ScrollSize = -1;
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

struct TacOptions {
  bool CheckEmptyAlpha = false;
  bool NoMouseHover = false;
  bool NativeBordersMaximized = false;
  bool StdGlyphsOrder = false;
  bool ChangeSysColors = false;
  bool StdImgTransparency = false;
  TacScaleMode ScaleMode = smOldMode;
  TacOptimizingPriority OptimizingPriority = opSpeed;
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
