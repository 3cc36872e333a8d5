#pragma once
// TsSkinManager: the one component that owns the skin in force, loads skins by name, announces
// them to every form and control, and tracks the window under the pointer.
//
// Loading. While the manager is loading (it sits on a form whose layout is being read) setting
// SkinName only stores it; Loaded then loads and announces, so the order in which a layout sets
// SkinDirectory, InternalSkins and SkinName does not matter. At run time SetSkinName loads at
// once. A load builds the new skin in a staging object (options, version check, masks, general
// data, colour changes, indexes) and puts it in force only when all of it succeeded: a failed
// load leaves the previous skin drawing, puts the previous name back and shows the error's
// text in an error box.
//
// Announcing. SendNewSkin broadcasts AC_SETNEWSKIN (LParam = the manager) through AppBroadCastS
// with the drawing restriction set; SendRemoveSkin broadcasts AC_REMOVESKIN and drops the skin.
// The global flags are restored by scope guards, also when a receiver throws.
//
// A run-time SetSkinName, when the manager is active: OnBeforeChange; the skin-changing flag
// set; the load (OnSkinLoading once the new skin is built, its options still readable); the
// announcement with repaint (AC_SETNEWSKIN, AC_STOPFADING, AC_REFRESH), or a removal
// (AC_REMOVESKIN, then OnDeactivate) when no skin of that name exists, or nothing when the load
// failed; OnActivate while active; the flag cleared; OnAfterChange. Between BeginUpdate and
// EndUpdate the announcement and OnAfterChange wait for EndUpdate. Whatever happened, the skin
// list's controls then hear AC_SKINCHANGED. Loaded fires the same events around its load, its
// announcement without repaint.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/framework/component.h"
#include "platform/framework/control.h"
#include "platform/framework/timer.h"
#include "skin/data/active_skin.h"
#include "skin/data/ini_file.h"
#include "skin/data/manager_options.h"
#include "skin/data/skin_list.h"
#include "skin/data/stored_skins.h"
#include "skin/data/system_colours.h"

class TApplication;

namespace skindata {

// Read by painting code elsewhere to skip work while a change is under way.
extern bool aSkinChanging;
extern bool RestrictDrawing;
// Set while the default manager's forms are locked for the skin-change animation.
extern bool SkinAnimating;

using TSkinLoadingEvent = std::function<void(TObject* sender, const IniFile& options)>;
using TScaleModeChangeEvent = std::function<void(TObject* sender, TacScaleMode old_mode, TacScaleMode new_mode,
                                                 int old_percent, int new_percent)>;

class TsSkinManager : public TComponent {
 public:
  // Reads SysFontScale from the applied dpi (AppliedDpiSource).
  explicit TsSkinManager(TComponent* owner);
  ~TsSkinManager() override;

  // The desktop's applied dpi as construction reads it: the screen's logical dpi, or what
  // `source` answers until an empty source puts the screen's back. 0 (unreadable) is scale 0.
  static void SetAppliedDpiSource(std::function<int()> source);

  // The first manager made; nullptr when there is none.
  static TsSkinManager* DefaultManager();
  bool IsDefault() const { return DefaultManager() == this; }
  // True makes this one the default and announces its skin (or its absence); false does
  // nothing while it is the default.
  void SetIsDefault(bool value);

  static constexpr const char* Version = "12.03";

  bool Active() const { return active_; }
  void SetActive(bool value);
  const std::string& SkinName() const { return skin_name_; }
  void SetSkinName(const std::string& name);
  // "c:\Skins" when set empty (a Windows path, which simply does not exist here).
  const std::string& SkinDirectory() const { return skin_directory_; }
  void SetSkinDirectory(const std::string& directory);
  TsStoredSkins& InternalSkins() { return internal_skins_; }
  const TsStoredSkins& InternalSkins() const { return internal_skins_; }

  int HueOffset() const { return hue_offset_; }
  void SetHueOffset(int degrees);
  int Saturation() const { return saturation_; }
  void SetSaturation(int percent);
  int Brightness() const { return brightness_; }
  void SetBrightness(int percent);  // limited to -100..100

  // The loaded skin's version ("12" or "7.5"), "N/A" when no skin is in force.
  std::string SkinInfo() const;
  // The skin in force, nullptr when none.
  const Skin* CurrentSkin() const { return skin_.get(); }
  // A skin is in force and has been announced (false while it is being announced).
  bool SkinActive() const { return skin_active_; }

  // Their setters reach the forms (none while the manager is loading):
  //  - Effects.SetAllowOuterEffects: every form repainted (RepaintForms without locking);
  //  - Effects.SetDiscoloredGlyphs: every form repainted with the forms locked;
  //  - ScrollsOptions.SetScrollSize: AC_REINITSCROLLS to every form and control;
  //  - ScrollsOptions.SetButtonsSize: every form repainted;
  //  - Options.SetScaleMode: OnScaleModeChange (the old mode still in force), then, updates
  //    suspended and the forms locked, every skinned form of this manager whose answer to
  //    AC_GETSCALE (0: 100 %) differs gets AC_SETSCALE with the new percentage, the skin is
  //    loaded again at that scale, and EndUpdate announces it.
  TacSkinEffects Effects;
  TacAnimEffects AnimEffects;
  TacScrollBarsSupport ScrollsOptions;
  TacButtonsSupport ButtonsOptions;
  TacLabelsSupport LabelsOptions;
  TacOptions Options;
  TsThirdPartyList ThirdParty;
  std::array<std::vector<std::string>, kThirdCategories> ThirdLists;
  int SysFontScale = 0;

  // Layered shadow borders for the forms. A change with a skin in force (not while loading)
  // loads the skin again and repaints every form with the forms locked.
  bool ExtendedBorders() const { return extended_borders_; }
  void SetExtendedBorders(bool value);

  // Events (see the order above). OnSkinListChanged: the internal skins or the skin directory
  // changed. OnScaleModeChange: before a new scale mode takes effect, with both percentages.
  TNotifyEvent OnBeforeChange;
  TSkinLoadingEvent OnSkinLoading;
  TNotifyEvent OnActivate;
  TNotifyEvent OnDeactivate;
  TNotifyEvent OnAfterChange;
  TNotifyEvent OnSkinListChanged;
  TScaleModeChangeEvent OnScaleModeChange;

  // Controls that show the skin list: they hear AC_SKINCHANGED after every SetSkinName (posted
  // to a control with a window, sent to one without) and AC_SKINLISTCHANGED whenever the list is
  // rebuilt. The first control registered builds an empty list at once. A control destroyed
  // leaves the list by itself.
  void AddSkinListControl(TControl* control);
  void RemoveSkinListControl(TControl* control);

  // Colours of the skin in force (0x00BBGGRR), system colours when there is none.
  TColor GetGlobalColor() const;
  TColor GetGlobalFontColor() const;
  TColor GetActiveEditColor() const;
  TColor GetActiveEditFontColor() const;
  TColor GetHighLightColor() const;
  TColor GetHighLightFontColor() const;

  // What the process's system-colour, brush and pen answers follow: the skin's palette only for
  // the default manager with Options.ChangeSysColors on and a skin announced; otherwise no
  // palette, which means the system's own answers (system_colours.h).
  SkinColourSource SystemColourSource() const;
  std::int32_t SysInactiveBorderColor = 0;  // the system colour, read at construction

  // Scale index 0..3: 0 with smOldMode, SysFontScale with smAuto, else the mode itself.
  int GetScale() const;
  // A value at the current scale. Unchanged with smOldMode; from system scale 0: +1/4, +1/2 or
  // doubled for scales 1..3; from a smaller non-zero system scale: value * pct[cur] div
  // pct[system] (the value scaled from the system's scale to the current one).
  int ScaleInt(int value, int system_scale = 0) const;
  int GetScrollSize() const;
  int GetComboBtnSize() const;

  // Skin names of the list: internal skins first, then the packed files of the directory.
  std::vector<std::string> SkinNames();
  TacSkinListController& SkinListController() { return skin_list_; }

  // With repaint at run time the announcement and the repaint happen with the forms locked.
  void SendNewSkin(bool repaint = false);
  // AC_STOPFADING, then AC_REFRESH to every form; with `lock` (and not while loading) between
  // LockForms and UnLockForms, the forms redrawn at the end unless updates are suspended.
  void RepaintForms(bool lock = true);
  // The forms LockForms acts on: registered skinned forms that are visible, have a window, are
  // not minimised nor placed in another control, and whose provider uses this manager.
  std::vector<TCustomForm*> LockableForms() const;
  // Suspends the redrawing of LockableForms (WM_SETREDRAW off). Pairs nest: only the outermost
  // UnLockForms turns redrawing back on, and it redraws the forms when any pair asked for it.
  void LockForms();
  void UnLockForms(bool repaint = true);
  bool FormsLocked() const { return lock_depth_ > 0; }
  void SendRemoveSkin();
  void BeginUpdate() { no_auto_update_ = true; }
  void EndUpdate(bool repaint = true);
  void UpdateSkin(bool repaint = true);
  void UpdateSkinSection(const std::string& section);
  // Loads the current name again (after a colour, border or scale change), announces it with
  // repaint and fires OnAfterChange, both unless updates are suspended.
  void UpdateCurrentSkin();

  // The window under the pointer: the old one gets AC_MOUSELEAVE, the new one AC_MOUSEENTER.
  void SetActiveControl(HWND hwnd);
  HWND ActiveControl() const { return active_control_; }
  void SetActiveGraphControl(TControl* control);
  TControl* ActiveGraphControl() const { return active_graph_control_; }
  // The 100 ms check: when the pointer left the active window, both are cleared with
  // AC_MOUSELEAVE. Run by the manager's timer; public for tests driving time themselves.
  void CheckHot();

  // The application-window messages the default manager serves; true when handled. The
  // default manager hooks the application's window with it at run time (and unhooks it when
  // it goes or stops being the default): the skin editor's hand-over, the show state of a
  // minimise or restore, the theme change swallowed, message 0xB000 invalidating every form.
  bool MainWindowHook(TMessage& message);
  // The show state the last minimise or restore of the application asked (SW_*), for the
  // window animations; SW_SHOWNORMAL until then.
  int ShowState() const { return show_state_; }

  // Loads through this file system (tests fake the skin directory).
  void SetFileSystem(SkinFileSystem fs) { fs_ = std::move(fs); }
  // Successful loads so far.
  int LoadCount() const { return load_count_; }

  void Loaded() override;
  void Notification(TComponent* component, TOperation operation) override;

 private:
  void HookApplicationWindow();
  void UnhookApplicationWindow();
  enum class LoadResult { kLoaded, kFailed, kNotFound };
  // Resolves the name and loads. kFailed keeps the old skin and name (the error was shown);
  // kNotFound: no skin of that name and no internal skin to fall back on.
  LoadResult LoadByName(const std::string& name);
  void ApplyName(const std::string& old_name);
  void Fire(const TNotifyEvent& event) {
    if (event) event(this);
  }
  void OptionChanged(TacOptionChange what);
  void ScaleModeChanging(TacScaleMode old_mode, TacScaleMode new_mode);
  // The percentage a scale mode draws at: its own, the system's for smAuto, 100 for smOldMode.
  int ScalePercentOf(TacScaleMode mode) const;
  void UpdateAllScale();
  void SendToSkinLists(WORD code, bool post_to_windows);
  void SkinListChanged();
  // AC_SETNEWSKIN to every form with the drawing restriction set.
  void AnnounceSkin();
  void ColourChanged();
  std::string FullSkinDirectory() const;
  TColor PaletteColour(int index, TColor fallback) const;

  bool active_ = true;
  bool skin_active_ = false;
  bool extended_borders_ = false;
  std::vector<TControl*> skin_list_controls_;
  bool no_auto_update_ = false;
  bool skin_removing_ = false;
  std::string skin_name_;
  std::string skin_directory_ = "c:\\Skins";
  TsStoredSkins internal_skins_;
  int hue_offset_ = 0, saturation_ = 0, brightness_ = 0;
  ActiveSkin skin_;
  SkinFileSystem fs_ = SkinFileSystem::Real();
  TacSkinListController skin_list_;
  int load_count_ = 0;

  HWND active_control_ = nullptr;
  TControl* active_graph_control_ = nullptr;
  std::unique_ptr<TTimer> hot_timer_;
  TApplication* hooked_application_ = nullptr;
  int application_hook_ = 0;
  int show_state_ = 1;  // SW_SHOWNORMAL

  struct LockedForm {
    TCustomForm* form;
    HWND hwnd;
  };
  int lock_depth_ = 0;
  bool unlock_repaint_ = false;
  std::vector<LockedForm> locked_forms_;
};

}  // namespace skindata
