#pragma once
// TsCommonData: the skin data every skinned control (and every form's skin provider) owns as its
// SkinData. It binds the owner to a section of the skin in force, keeps its state (focused, hot,
// updating), owns the cache bitmap its look is composed into, answers its children's questions
// about the background behind them, and carries the message handling all skinned controls
// share (CommonWndProc, CommonMessage; common_messages.h).
//
// Owner kinds: a control (FOwnerControl), a skin provider (a component with COC
// COC_TsSkinProvider, whose form is set with SetProviderForm), or a bare window (FSWHandle, the
// skin data of a window-subclass object). Nothing here ever makes a window: the owner's window
// is used only once it exists.
//
// Hooking: the owner's messages are taken over with HookOwner, a hook on the owner control's
// stack whose identity the skin data keeps; it comes down when the skin data goes or the owner's
// destruction begins, whichever is first. The hook gets `next`, the handler the owner had
// before (what the original kept as WndProc).
//
// Animation and glow: fades and glows are other objects' business. AnimTimer holds the running
// fade behind the small TacAnimTimer interface; every "stop the animation" here calls its Stop
// (nothing when none). GlowShow, when set, is called when the mouse comes over a control that
// may glow; GlowHide, when set, is called wherever the glow is to be hidden, with
// whether the hiding may be animated. The skin data's destruction frees the timer (without
// stopping it: the timer's own destructor ends its work) and hides the glow once more, so
// whatever GlowHide captures must outlive the skin data or be cleared first.
//
// Colours handed out (AC_GETCONTROLCOLOR, GetBGColor, btFill answers) are always resolved
// through ColorToRGB: never a system-colour value.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/framework/bitmap.h"
#include "platform/framework/control.h"
#include "platform/framework/form.h"
#include "platform/framework/win_control.h"
#include "skin/controls/common/skin_state.h"
#include "skin/data/skin.h"
#include "skin/data/skin_manager.h"
#include "skin/paint/cache_info.h"

namespace skincontrols {

using skindata::TsSkinManager;
using TSkinColor = std::uint32_t;  // 0x00BBGGRR, resolved

// The running fade of a control. Only stopping (and freeing) happens here.
class TacAnimTimer {
 public:
  virtual ~TacAnimTimer() = default;
  virtual void Stop() = 0;
};

// Which outer effects a control shows; the catalogue leaves them all off.
enum class TacOuterVisibility { ovNone, ovAlways };
struct TacOuterEffects {
  TacOuterVisibility FVisibility = TacOuterVisibility::ovNone;
};

class TsCommonData : public TPersistent {
 public:
  // `owner`: a control or a skin provider. Sets ACSDATA on the owner's window when it has one.
  TsCommonData(TComponent* owner, bool create_cache_bmp);
  // The skin data of a window that is not a framework control (a subclassed window).
  TsCommonData(HWND hwnd, bool create_cache_bmp);
  ~TsCommonData() override;
  std::string_view ClassName() const override { return "TsCommonData"; }

  // ---- Fields (public, as the engine reads them everywhere) ----
  bool FCustomFont = false;
  bool FCustomColor = false;
  TacOuterEffects FOuterEffects;
  TColor SavedColor = clNone, SavedFontColor = clNone;
  bool FFocused = false;
  bool FUpdating = false;
  bool FMouseAbove = false;
  bool HalfVisible = false;
  bool Loading = true;
  int COC = skindata::COC_Unknown;
  int GlowID = -1;
  int Texture = -1, HotTexture = -1;
  int FHUEOffset = 0, FSaturation = 0;
  int BorderIndex = -1;
  int ScalePercent = 100;
  int FUpdateCount = 0;
  HDC PrintDC = nullptr;
  TColor FColorTone = clNone;
  HWND FSWHandle = nullptr;
  TComponent* FOwnerObject = nullptr;
  std::unique_ptr<TacAnimTimer> AnimTimer;
  std::function<void(bool animated)> GlowHide;
  // Shows the control's glow (faded in when `animated`); set by whoever owns the glows.
  std::function<void(bool animated)> GlowShow;
  std::uint16_t BGType = 0;
  std::uint16_t CtrlSkinState = ACS_BGUNDEF;
  RECT InvalidRectH{}, InvalidRectV{};
  bool BGChanged = true;
  int SkinIndex = -1;
  TControl* FOwnerControl = nullptr;

  // ---- Hooking the owner ----
  // Puts `proc` on top of the owner control's hooks (nothing without an owner control); a
  // second call replaces the first hook.
  void HookOwner(TWindowHookProc proc);
  bool OwnerHooked() const { return owner_hook_.Installed(); }
  void UnhookOwner() { owner_hook_.Remove(); }

  // ---- Section and indexes ----
  const std::string& SkinSection() const { return FSkinSection; }
  // Upper-cased; the same value again does nothing (see the cpp for what a change sends).
  void SetSkinSection(std::string_view value);
  TsSkinManager* SkinManager() const { return FSkinManager; }
  // The default manager is stored as none.
  void SetSkinManager(TsSkinManager* manager);
  // The manager in force: the chosen one, else the default one (nullptr when none).
  TsSkinManager* GetSkinManager() const;
  // The skin of GetSkinManager, nullptr when none is loaded.
  const skindata::Skin* CurrentSkin() const;
  // The section of SkinIndex, nullptr when the index is not valid.
  const skindata::TsGeneralData* Section() const;

  // Default section: SkinSection when set; else by COC, AC_GETDEFINDEX of the owner, or the
  // owner's class name.
  void UpdateData();
  // Resolves SkinIndex (with `resolve_main`) and the cached indexes of the section.
  void UpdateIndexes(bool resolve_main = true);
  // The first of `names` that resolves; SkinIndex -1 without a manager.
  void InitIndexes(std::initializer_list<std::string_view> names);
  // A valid index of a manager not being destroyed, an owner not being destroyed; with
  // `require_active` the skin must also be announced.
  bool Skinned(bool require_active = false) const;

  // ---- State ----
  // ACS_FAST / ACS_BGUNDEF from the cache need; with `repaint_children` every windowed
  // owner's child gets AC_GETSKINSTATE (LParam 1).
  void UpdateSkinState(bool repaint_children = true);
  // 0 (cache needed), 1 (a colour suffices) or 2 (not known yet: the parent has no window).
  int IsCacheRequired() const;
  bool IsCached() const;
  // The owner takes the hot look.
  bool ControlIsActive() const;
  // The cursor lies over the owner's window (and is not held by another window over it).
  bool acMouseInControl() const;
  bool GetUpdating() const;
  bool InUpdating(bool reset = false);
  bool Updating() const { return GetUpdating(); }
  // Nested; AC_BEGINUPDATE to the owner at every call, AC_ENDUPDATE only when the count
  // returns to 0 (and then, with `repaint`, Invalidate(true)).
  void BeginUpdate();
  void EndUpdate(bool repaint = false);
  // Clears Loading, resolves the section, sets ACSDATA; with `update_colors` the control's
  // colours from the skin.
  void Loaded(bool update_colors = true);
  // BGChanged and a redraw of the owner (RDW 0x485, 0x585 with `paint_now`). Nothing while
  // loading or destroying.
  void Invalidate(bool paint_now = false);
  bool RepaintIfMoved() const;

  // ---- Cache ----
  // Makes the 32-bit cache when missing, sized to the owner control.
  void InitCacheBmp();
  TBitmap* FCacheBmp() const { return cache_.get(); }
  bool CacheEmpty() const { return !cache_ || cache_->Width() <= 0 || cache_->Height() <= 0; }
  void ClearCache();
  // AC_SETBGCHANGED then AC_PREPARECACHE to the parent's window (not while updating).
  void InvalidateParentCache();
  // Largest border width of the section's border mask; 0 without one or when it is drawn
  // only for the hot states (DrawMode bit 1).
  int SkinBorderMaxWidth() const;

  // ---- Background ----
  void InitBGType();
  // The answer to AC_GETBG in `state` (see the cpp for the cases).
  void InitBGInfo(paint::TacBGInfo& info, int state, HWND hwnd = nullptr);
  // The owner's background colour in `state`, resolved.
  TSkinColor GetBGColor(int state) const;
  // AC_GETCONTROLCOLOR's answer: ((p - c) * T + c * 256) >> 8 per byte, T the percentage.
  TSkinColor ControlColor() const;
  // The owner's background description from its parent's answer (a not-ready answer gives
  // FillColor clFuchsia); the colour of GetBGColor(0) and not ready when unskinned or without
  // a parent.
  paint::TCacheInfo GetParentCache();

  // ---- Colours and fonts ----
  // The control's Color and font colour from the state (active: 1) unless custom; drawing
  // suspended around it unless `no_redraw_lock`.
  void UpdateControlColors(bool no_redraw_lock = false);
  void UpdateCtrlColors(bool repaint);
  bool CustomColor() const { return FCustomColor; }
  void SetCustomColor(bool value);
  bool CustomFont() const { return FCustomFont; }
  void SetCustomFont(bool value);
  void SetHUEOffset(int value);
  void SetSaturation(int value);
  void SetColorTone(TColor value);
  // The answer to AC_GETFONTINDEX; true when answered here.
  bool AnswerFontIndex(skindata::TacPaintInfo& info);

  // ---- Outer effects (the catalogue never turns them on) ----
  // False unless the manager allows outer effects, the owner shows them and its section has
  // an outer mode with a mask.
  bool HaveOuterEffects() const;
  // Nothing unless HaveOuterEffects.
  void PaintOuter(const paint::TacBGInfo& info, int state);

  // ---- Owner ----
  bool IsProvider() const { return COC == skindata::COC_TsSkinProvider; }
  // The form a skin provider owner serves.
  void SetProviderForm(TCustomForm* form) { provider_form_ = form; }
  TCustomForm* ProviderForm() const { return provider_form_; }
  TWinControl* OwnerWinControl() const;
  // The owner's window when it exists and the owner is not being destroyed; never made here.
  HWND OwnerHandle() const;
  bool OwnerDestroying() const;
  bool OwnerLoading() const;
  // The parent control of the owner (for a provider: its form's parent).
  TWinControl* OwnerParent() const;
  // SM_ALPHACMD to the owner: to its window when it has one, else performed on the control.
  LRESULT SendToOwner(WORD code, LPARAM lparam = 0, int arg = 0) const;
  // Stops the running fade; hides the glow.
  void StopAnimation();
  void HideGlow(bool animated = false);
  // Sets the owner window's ACSDATA property (when it has a window).
  void SetProperty();

 private:
  void Init(bool create_cache_bmp);
  std::string FSkinSection;
  TsSkinManager* FSkinManager = nullptr;
  std::unique_ptr<TBitmap> cache_;
  TCustomForm* provider_form_ = nullptr;
  HWND property_window_ = nullptr;
  TWindowHook owner_hook_;
};

// One scroll bar's sizes of a control; -1: not set, the skin's or the system's size applies.
struct TacScrollData {
  int FScrollWidth = -1;
  int FButtonsSize = -1;
  TsCommonData* FOwner = nullptr;
};

// The skin data of controls whose window has scroll bars (the provider, memo, tree view) and of
// the scroll handlers.
class TsScrollWndData : public TsCommonData {
 public:
  TsScrollWndData(TComponent* owner, bool create_cache_bmp);
  TsScrollWndData(HWND hwnd, bool create_cache_bmp);
  std::string_view ClassName() const override { return "TsScrollWndData"; }
  TacScrollData FHorzScrollData;
  TacScrollData FVertScrollData;
};

// The skin data on a window (its ACSDATA property), nullptr when none or a stale handle.
TsCommonData* GetCommonData(HWND hwnd);

// The section's state `state` clamped to what the section has (a section with States <= 0
// counts as one state).
const skindata::TsGenState& StateOf(const skindata::TsGeneralData& section, int state);

// GetRgnFromSkin: a region of `size` without the key-coloured pixels of the border mask's
// top and bottom rows (nullptr without a border mask). GetTransCorners: those pixels of `bmp`
// made transparent black.
HRGN GetRgnFromSkin(int skin_index, SIZE size, const TsSkinManager* manager);
void GetTransCorners(int skin_index, base::Surface32& bmp, const TsSkinManager* manager);

// Copies the cache of `data` from `src`'s origin to `dst` of `dc`, leaving out the bounds
// (moved by the offsets) of every visible child over `dst`: windowed children always, windowless
// ones that are graphic controls or opaque unless the manager's StdImgTransparency is on. With
// `update_corners` the key-coloured corners are refilled from the parent first. The DC's state
// is restored afterwards. Nothing with an empty cache.
void CopyWinControlCache(TWinControl* control, TsCommonData& data, const RECT& src, int y_offset, int x_offset,
                         bool update_corners, HDC dc, const RECT& dst);

// NeedParentFont: whether text over the section in `state` takes its parent's font colours.
bool NeedParentFont(const skindata::Skin& skin, int skin_index, int state, const TControl* control);
// The section whose font colours a control in `state` uses.
int GetFontIndex(TControl* control, int skin_index, TsSkinManager* manager, int state);
// A label's font colour: that section's state font colour, the palette's label text when the
// index is not valid, the control's own without an announced skin; a disabled control's mixed
// with its parent's colour (kDefBlendDisabled of 255 for the text).
TSkinColor GetFontColor(TControl* control, int skin_index, TsSkinManager* manager, int state);
inline constexpr int kDefBlendDisabled = 100;

}  // namespace skincontrols
