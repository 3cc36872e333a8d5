/*
 * Name tables are declared next to the records that hold the indexes found for those names, so
 * each enum value is a position in both a name array and an index array. TacSection indexes
 * acSectNames and Sections, TacTitleGlyph indexes acTitleGlyphs and TitleGlyphs, and TacTabLayout
 * with TacSide index acTabSections and Tabs. A fresh TConstantSkinData holds -1 in every index
 * field, so each one reads as none until it is filled.
 */
#pragma once
// Cached section and element indexes of the fixed elements every skinned control needs, so
// that painting never searches by name. Every index is into gd or ma; -1 means none.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace skindata {

// Order matters: each value is a position in acSectNames and in Sections, and kSectionCount, kept
// last, sizes both, so a new section goes before it and its name goes at the same position in
// acSectNames.
enum TacSection : int {
  ssMenuItem, ssCheckBox, ssSpeedButton, ssSpeedButton_Small, ssToolButton, ssTransparent,
  ssGroupBox, ssDivider, ssWebButton, ssButton, ssButton_Huge, ssToolBar, ssEdit, ssGauge,
  ssSelection, ssStatusBar, ssPanel, ssPanelLow, ssTrackBar, ssColHeader, ssProgressV,
  ssDragBar, ssGripH, ssGripV, ssProgressH, ssTabSheet, ssMenuBtn, ssUpDownBtn, ssComboBox,
  ssCaption, ssMenuLine, ssMainMenu, ssSplitter, ssSlider_Off, ssSlider_On, ssThumb_Off,
  ssThumb_On, ssComboBtn, ssFormTitle, ssHint, ssMenuCaption, ssDividerV, ssPageControl,
  ssBarPanel, ssBarTitle,
  kSectionCount
};
extern const std::array<std::string_view, kSectionCount> acSectNames;

enum TacTabLayout : int { tlFirst, tlLast, tlMiddle, tlSingle };
enum TacSide : int { asLeft, asTop, asRight, asBottom };
extern const std::array<std::array<std::string_view, 4>, 4> acTabSections;  // [layout][side]
extern const std::array<std::string_view, 4> acScrollParts;
extern const std::array<std::string_view, 4> acScrollBtns;   // by side
extern const std::array<std::string_view, 4> acUpDownBtns;   // by side
extern const std::array<std::string_view, 2> acScrollSliders;

// kTitleGlyphCount, kept last, sizes acTitleGlyphs and TitleGlyphs; tgNone is a real slot in both
// (index 12 of 13), not a value outside them.
enum TacTitleGlyph : int {
  tgCloseAlone, tgClose, tgMax, tgMin, tgNormal, tgHelp, tgSmallClose, tgSmallMax, tgSmallMin,
  tgSmallNormal, tgSmallHelp, tgTitleButton, tgNone,
  kTitleGlyphCount
};
extern const std::array<std::string_view, kTitleGlyphCount> acTitleGlyphs;
extern const std::array<std::string_view, 2> acRadioGlyphs;
extern const std::array<std::string_view, 3> acCheckGlyphs;
extern const std::array<std::string_view, 3> acSmallChecks;

// One element's indexes, each -1 until found; it has three background slots against the two of
// TacTrackBarData, and SkinSection starts as an empty string.
struct TacConstElementData {
  std::int32_t SkinIndex = -1;
  std::int32_t MaskIndex = -1;
  std::int32_t GlyphIndex = -1;
  std::array<std::int32_t, 3> BGIndex{-1, -1, -1};
  std::string SkinSection;
};

struct TacTrackBarData {
  std::int32_t SkinIndex = -1;
  std::int32_t MaskIndex = -1;
  std::int32_t GlyphIndex = -1;
  std::array<std::int32_t, 2> BGIndex{-1, -1};
  std::int32_t TickIndex = -1;
  std::int32_t ProgIndex = -1;
  std::int32_t SlideIndex = -1;
};

struct TConstantSkinData {
  std::int32_t IndexGLobalInfo = -1;
  std::array<std::int32_t, kSectionCount> Sections;
  std::array<std::array<TacConstElementData, 4>, 4> Tabs;  // [layout][side]
  std::array<TacConstElementData, 4> Scrolls;
  std::array<TacConstElementData, 4> ScrollBtns;
  std::array<TacConstElementData, 4> UpDownBtns;
  std::array<TacConstElementData, 2> Sliders;
  TacConstElementData MenuItem;
  TacConstElementData ComboBtn;
  std::array<std::vector<std::int32_t>, 7> TitleGlows;
  // GlowMargins starts at 0, unlike the index fields, which start at -1; TitleGlows has the same
  // seven slots, and each of its lists starts empty.
  std::array<std::int32_t, 7> GlowMargins{};
  std::array<std::int32_t, kTitleGlyphCount> TitleGlyphs;
  std::array<std::int32_t, 2> RadioButton{-1, -1};
  std::array<std::int32_t, 3> CheckBox{-1, -1, -1};
  std::array<std::int32_t, 3> SmallCheckBox{-1, -1, -1};
  std::array<TacTrackBarData, 2> TrackBar;  // 0 vertical, 1 horizontal
  std::int32_t ExBorder = -1;
  std::int32_t GripRightBottom = -1;
  std::int32_t GripHorizontal = -1, GripVertical = -1;

  // Sections and TitleGlyphs are the only arrays without member initializers, and a
  // default-initialized std::array of int holds indeterminate values, so these fills are what make
  // them start at -1.
  TConstantSkinData() {
    Sections.fill(-1);
    TitleGlyphs.fill(-1);
  }
};

}  // namespace skindata
