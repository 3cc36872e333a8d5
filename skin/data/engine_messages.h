#pragma once
// The engine's one private window message and its command codes.
//
// SM_ALPHACMD carries: WParam high word = command (AC_*), WParam low word = a small argument
// (0 when the command takes none), LParam = the sending manager for broadcasts, else a value or
// a pointer, Result = the answer (0 = not handled). Directions: B broadcast from the manager
// (receivers act only when LParam is their own manager, but still pass it on), Q query to one
// window, N notification to one window.
#include <cstdint>
#include <initializer_list>
#include <string>

#include "platform/base/win32_types.h"

namespace skindata {

inline constexpr UINT SM_ALPHACMD = 0xA100;

// Command codes. Values 39, 41..50 and 54..59 are unused.
enum : WORD {
  AC_SETNEWSKIN = 1,              // B  a new skin is in force
  AC_REMOVESKIN = 2,              // B  skinning ends
  AC_REFRESH = 3,                 // B  repaint with the current skin
  AC_GETPROVIDER = 4,             // Q  a form's skin provider, 0 if none
  AC_GETCACHE = 5,                // -  nobody answers
  AC_ENDPARENTUPDATE = 6,         // N
  AC_CTRLHANDLED = 7,             // Q  1 = an engine control
  AC_UPDATING = 8,                // N  low word 1 = enter the updating state
  AC_GETDEFINDEX = 9,             // Q  default section index + 1, 0 = none
  AC_PREPARING = 10,              // Q  1 = cache not ready
  AC_GETHALFVISIBLE = 11,         // Q
  AC_GETLISTSW = 12,              // Q  the window-subclass object
  AC_UPDATESECTION = 13,          // B  LParam -> upper-case section name
  AC_DROPPEDDOWN = 14,            // N
  AC_SETSECTION = 15,             // N  LParam -> section name; 1, or 0 for none
  AC_STOPFADING = 16,             // B
  AC_SETBGCHANGED = 17,           // N
  AC_INVALIDATE = 18,             // N
  AC_CHILDCHANGED = 19,           // Q
  AC_SETCHANGEDIFNECESSARY = 20,  // N  low word 1 = invalidate the window tree too
  AC_GETCONTROLCOLOR = 21,        // Q
  AC_SETHALFVISIBLE = 22,         // N
  AC_PREPARECACHE = 23,           // N
  AC_DRAWANIMAGE = 24,            // -  never sent
  AC_CONTROLLOADED = 25,          // N  LParam = control to start from, 0 = the form
  AC_GETSKININDEX = 26,           // Q  LParam -> TacSectionInfo
  AC_GETSERVICEINT = 27,          // Q
  AC_UPDATECHILDREN = 28,         // -  never sent
  AC_MOUSEENTER = 29,             // N  LParam = manager
  AC_MOUSELEAVE = 30,             // N  LParam = manager
  AC_BEGINUPDATE = 31,            // N
  AC_ENDUPDATE = 32,              // N
  AC_CLEARCACHE = 33,             // N
  AC_GETBG = 34,                  // Q  LParam -> TacBGInfo
  AC_GETDISKIND = 35,             // -  never sent
  AC_GETSKINSTATE = 36,           // Q  LParam 1 = recompute with children
  AC_GETSKINDATA = 37,            // Q  the skin data object
  AC_PRINTING = 38,               // N  LParam = DC, 0 = printing ended
  AC_PAINTOUTER = 40,             // N  LParam -> TacBGInfo, low word = state
  AC_BEFORESCROLL = 51,           // Q  LParam low = SB_*, high = WM_HSCROLL/WM_VSCROLL
  AC_AFTERSCROLL = 52,            // N
  AC_REINITSCROLLS = 53,          // B
  AC_GETAPPLICATION = 60,         // Q
  AC_PARENTCLOFFSET = 61,         // Q  x low word, y high word, both signed
  AC_NCPAINT = 62,                // N  LParam 1 = also mark the background changed
  AC_SETPOSCHANGING = 63,         // N
  AC_GETPOSCHANGING = 64,         // Q
  AC_SETALPHA = 65,               // N  LParam 0..255
  AC_GETFONTINDEX = 66,           // Q  LParam -> TacPaintInfo; answer 1
  AC_GETBORDERWIDTH = 67,         // Q
  AC_SETSCALE = 68,               // B  LParam = 100/125/150/200
  AC_GETSCALE = 69,               // Q
  AC_GETOUTRGN = 70,              // Q  LParam -> RECT
  AC_COPYDATA = 71,               // N  posted
  AC_POPUPCLOSED = 72,            // N
  AC_UPDATESHADOW = 73,           // N
  AC_SKINCHANGED = 74,            // N  posted to windowed skin lists
  AC_SKINLISTCHANGED = 75,        // N
  AC_PAINTFLOATITEMS = 76,        // N
  AC_UPDATEFLOATITEMS = 77,       // N
  AC_UPDATEITEMSALPHA = 78,       // N
  AC_GETTOPWND = 79,              // Q
  AC_SETFLOATZORDER = 80,         // N
  AC_UPDATEFLOATBITMAPS = 81,     // N
  AC_KILLTIMERS = 82,             // N
};

// A command code in WParam's high word, for building WParam with a low-word argument.
constexpr WPARAM AcHi(WORD code) { return WPARAM(code) << 16; }

inline constexpr WPARAM AC_SETNEWSKIN_HI = AcHi(AC_SETNEWSKIN);
inline constexpr WPARAM AC_REMOVESKIN_HI = AcHi(AC_REMOVESKIN);
inline constexpr WPARAM AC_REFRESH_HI = AcHi(AC_REFRESH);
inline constexpr WPARAM AC_GETPROVIDER_HI = AcHi(AC_GETPROVIDER);
inline constexpr WPARAM AC_ENDPARENTUPDATE_HI = AcHi(AC_ENDPARENTUPDATE);
inline constexpr WPARAM AC_CTRLHANDLED_HI = AcHi(AC_CTRLHANDLED);
inline constexpr WPARAM AC_UPDATING_HI = AcHi(AC_UPDATING);
inline constexpr WPARAM AC_GETDEFINDEX_HI = AcHi(AC_GETDEFINDEX);
inline constexpr WPARAM AC_PREPARING_HI = AcHi(AC_PREPARING);
inline constexpr WPARAM AC_GETHALFVISIBLE_HI = AcHi(AC_GETHALFVISIBLE);
inline constexpr WPARAM AC_GETLISTSW_HI = AcHi(AC_GETLISTSW);
inline constexpr WPARAM AC_UPDATESECTION_HI = AcHi(AC_UPDATESECTION);
inline constexpr WPARAM AC_SETSECTION_HI = AcHi(AC_SETSECTION);
inline constexpr WPARAM AC_STOPFADING_HI = AcHi(AC_STOPFADING);
inline constexpr WPARAM AC_SETBGCHANGED_HI = AcHi(AC_SETBGCHANGED);
inline constexpr WPARAM AC_INVALIDATE_HI = AcHi(AC_INVALIDATE);
inline constexpr WPARAM AC_CHILDCHANGED_HI = AcHi(AC_CHILDCHANGED);
inline constexpr WPARAM AC_SETCHANGEDIFNECESSARY_HI = AcHi(AC_SETCHANGEDIFNECESSARY);
inline constexpr WPARAM AC_GETCONTROLCOLOR_HI = AcHi(AC_GETCONTROLCOLOR);
inline constexpr WPARAM AC_SETHALFVISIBLE_HI = AcHi(AC_SETHALFVISIBLE);
inline constexpr WPARAM AC_PREPARECACHE_HI = AcHi(AC_PREPARECACHE);
inline constexpr WPARAM AC_CONTROLLOADED_HI = AcHi(AC_CONTROLLOADED);
inline constexpr WPARAM AC_GETSKININDEX_HI = AcHi(AC_GETSKININDEX);
inline constexpr WPARAM AC_GETSERVICEINT_HI = AcHi(AC_GETSERVICEINT);
inline constexpr WPARAM AC_MOUSEENTER_HI = AcHi(AC_MOUSEENTER);
inline constexpr WPARAM AC_MOUSELEAVE_HI = AcHi(AC_MOUSELEAVE);
inline constexpr WPARAM AC_BEGINUPDATE_HI = AcHi(AC_BEGINUPDATE);
inline constexpr WPARAM AC_ENDUPDATE_HI = AcHi(AC_ENDUPDATE);
inline constexpr WPARAM AC_CLEARCACHE_HI = AcHi(AC_CLEARCACHE);
inline constexpr WPARAM AC_GETBG_HI = AcHi(AC_GETBG);
inline constexpr WPARAM AC_GETSKINSTATE_HI = AcHi(AC_GETSKINSTATE);
inline constexpr WPARAM AC_GETSKINDATA_HI = AcHi(AC_GETSKINDATA);
inline constexpr WPARAM AC_PRINTING_HI = AcHi(AC_PRINTING);
inline constexpr WPARAM AC_PAINTOUTER_HI = AcHi(AC_PAINTOUTER);
inline constexpr WPARAM AC_BEFORESCROLL_HI = AcHi(AC_BEFORESCROLL);
inline constexpr WPARAM AC_AFTERSCROLL_HI = AcHi(AC_AFTERSCROLL);
inline constexpr WPARAM AC_REINITSCROLLS_HI = AcHi(AC_REINITSCROLLS);
inline constexpr WPARAM AC_GETAPPLICATION_HI = AcHi(AC_GETAPPLICATION);
inline constexpr WPARAM AC_PARENTCLOFFSET_HI = AcHi(AC_PARENTCLOFFSET);
inline constexpr WPARAM AC_NCPAINT_HI = AcHi(AC_NCPAINT);
inline constexpr WPARAM AC_SETPOSCHANGING_HI = AcHi(AC_SETPOSCHANGING);
inline constexpr WPARAM AC_GETPOSCHANGING_HI = AcHi(AC_GETPOSCHANGING);
inline constexpr WPARAM AC_SETALPHA_HI = AcHi(AC_SETALPHA);
inline constexpr WPARAM AC_GETFONTINDEX_HI = AcHi(AC_GETFONTINDEX);
inline constexpr WPARAM AC_GETBORDERWIDTH_HI = AcHi(AC_GETBORDERWIDTH);
inline constexpr WPARAM AC_SETSCALE_HI = AcHi(AC_SETSCALE);
inline constexpr WPARAM AC_GETSCALE_HI = AcHi(AC_GETSCALE);
inline constexpr WPARAM AC_GETOUTRGN_HI = AcHi(AC_GETOUTRGN);
inline constexpr WPARAM AC_COPYDATA_HI = AcHi(AC_COPYDATA);
inline constexpr WPARAM AC_SKINCHANGED_HI = AcHi(AC_SKINCHANGED);
inline constexpr WPARAM AC_SKINLISTCHANGED_HI = AcHi(AC_SKINLISTCHANGED);
inline constexpr WPARAM AC_KILLTIMERS_HI = AcHi(AC_KILLTIMERS);

// WParam = code in the high word, `arg` (only its low 16 bits) in the low word.
constexpr WPARAM MakeAcWParam(WORD code, int arg = 0) { return AcHi(code) | WPARAM(std::uint16_t(arg)); }
// The command of an SM_ALPHACMD WParam: bits 16..31 only, whatever lies above on 64 bits.
constexpr WORD AcCode(WPARAM wparam) { return WORD(std::uint32_t(wparam) >> 16); }
// The low-word argument, read as a signed 16-bit value.
constexpr int AcArg(WPARAM wparam) { return std::int16_t(std::uint16_t(wparam & 0xFFFF)); }

// Two signed 16-bit values in one answer (AC_PARENTCLOFFSET: x low, y high). Values outside
// -32768..32767 wrap; client offsets never come near.
constexpr LRESULT PackSmallPoint(int x, int y) {
  return LRESULT(std::uint32_t(std::uint16_t(x)) | (std::uint32_t(std::uint16_t(y)) << 16));
}
constexpr POINT UnpackSmallPoint(LRESULT value) {
  return POINT{std::int16_t(std::uint16_t(value & 0xFFFF)), std::int16_t(std::uint16_t((value >> 16) & 0xFFFF))};
}

// Control class codes. All below 256, so sets of them are 256-bit sets.
enum : int {
  COC_TsCustom = 1, COC_TsSpinEdit = 2, COC_TsEdit = 3, COC_TsMemo = 7, COC_TsListBox = 8,
  COC_TsColorBox = 9, COC_TsListView = 10, COC_TsCurrencyEdit = 12, COC_TsComboBox = 13,
  COC_TsTreeView = 14, COC_TsComboBoxEx = 18, COC_TsFrameBar = 19, COC_TsBarTitle = 20,
  COC_TsCheckBox = 32, COC_TsDBCheckBox = 32, COC_TsRadioButton = 33, COC_TsSlider = 34,
  COC_TsImage = 50, COC_TsPanel = 51, COC_TsCoolBar = 53, COC_TsToolBar = 54, COC_TsDragBar = 56,
  COC_TsTabSheet = 57, COC_TsScrollBox = 58, COC_TsMonthCalendar = 59, COC_TsGroupBox = 74,
  COC_TsSplitter = 75, COC_TsDBEdit = 76, COC_TsDBMemo = 78, COC_TsDBComboBox = 81,
  COC_TsDBLookupComboBox = 82, COC_TsDBListBox = 83, COC_TsDBLookupListBox = 84, COC_TsDBGrid = 85,
  COC_TsSpeedButton = 92, COC_TsButton = 93, COC_TsBitBtn = 94, COC_TsNavButton = 98,
  COC_TsBevel = 110, COC_TsFileDirEdit = 132, COC_TsFilenameEdit = 133, COC_TsDirectoryEdit = 134,
  COC_TsCustomDateEdit = 137, COC_TsComboEdit = 138, COC_TsDateEdit = 140, COC_TsPageControl = 141,
  COC_TsScrollBar = 142, COC_TsTabControl = 143, COC_TsStatusBar = 151, COC_TsHeaderControl = 152,
  COC_TsGauge = 161, COC_TsTrackBar = 165, COC_TsSkinProvider = 224, COC_TsMDIForm = 225,
  COC_TsFrameAdapter = 226, COC_TsCircleControl = 227, COC_TsAdapter = 230, COC_TsAdapterEdit = 231,
  COC_Unknown = 250,
};

// A set of class codes. A code outside 0..255 belongs to no set.
class CocSet {
 public:
  constexpr CocSet() = default;
  constexpr CocSet(std::initializer_list<int> codes) {
    for (int c : codes) Include(c);
  }
  constexpr void Include(int code) {
    if (code >= 0 && code < 256) bits_[code >> 6] |= std::uint64_t(1) << (code & 63);
  }
  constexpr bool Contains(int code) const {
    return code >= 0 && code < 256 && (bits_[code >> 6] >> (code & 63) & 1) != 0;
  }

 private:
  std::uint64_t bits_[4] = {};
};

// AC_GETSKININDEX's record; the sender presets siSkinIndex to -1.
struct TacSectionInfo {
  std::string siName;
  int siSkinIndex = -1;
  bool siRepaintNeeded = false;
};

// AC_GETFONTINDEX's record: R is the asking control's bounds, moved by each parent that passes
// the question on.
struct TacPaintInfo {
  int State = 0;
  int FontIndex = -1;
  RECT R{};
  void* SkinManager = nullptr;
};

}  // namespace skindata
