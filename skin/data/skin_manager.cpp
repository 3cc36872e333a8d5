/*
 * Owns the application's active skin and keeps the skinned controls in step with it. LoadByName
 * resolves a name, builds a recoloured fresh skin and swaps it in only on success. ApplyName,
 * Loaded and UpdateCurrentSkin decide what to announce afterwards, and SendNewSkin and
 * SendRemoveSkin broadcast the result while the flags aSkinChanging and RestrictDrawing mark those
 * phases. One manager at a time is the default: it answers the system-colour override, hooks the
 * main window and can take a whole skin through WM_COPYDATA. A 100 ms timer tracks the hot
 * control.
 */
#include "skin/data/skin_manager.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/base/case_fold.h"
#include "platform/framework/application.h"
#include "platform/gdi/gdi.h"
#include "platform/user/user.h"
#include "skin/data/engine_delivery.h"
#include "skin/data/preview_link.h"
#include "skin/data/scale.h"
#include "skin/data/skin_paths.h"
#include "skin/data/skin_recolour.h"

namespace skindata {

// Set through FlagScope for the length of each load, so other code can tell that a skin is being
// replaced.
bool aSkinChanging = false;
// True only while AnnounceSkin broadcasts the new skin.
bool RestrictDrawing = false;

namespace {

// The system-colour override reads this at each call, so it is cleared before the default manager
// is gone.
TsSkinManager* g_default_manager = nullptr;

// Sets a flag for a scope and puts the old value back however the scope is left.
class FlagScope {
 public:
  // Saves the old value at construction, so nested scopes on the same flag unwind to the outer
  // value.
  FlagScope(bool& flag, bool value) : flag_(flag), old_(flag) { flag_ = value; }
  ~FlagScope() { flag_ = old_; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& flag_;
  bool old_;
};

MessageReporter BoxReporter() {
  // Errors and warnings get their icon and anything else gets a plain box; the caption is empty
  // without an application object.
  return [](MessageKind kind, const std::string& text) {
    UINT type = MB_OK;
    if (kind == MessageKind::kError) type |= MB_ICONERROR;
    else if (kind == MessageKind::kWarning) type |= MB_ICONWARNING;
    const std::string caption = Application ? Application->Title() : std::string();
    MessageBox(nullptr, text.c_str(), caption.c_str(), type);
  };
}

// The system's own colours, never the skin's: a skin loaded while the system colours follow the
// previous one must not take that one's colours for its missing entries.
SystemColors PlatformColours() {
  SystemColors c;
  c.BtnFace = std::int32_t(gdi::FixedSysColor(COLOR_BTNFACE));
  c.WindowText = std::int32_t(gdi::FixedSysColor(COLOR_WINDOWTEXT));
  c.Window = std::int32_t(gdi::FixedSysColor(COLOR_WINDOW));
  c.Highlight = std::int32_t(gdi::FixedSysColor(COLOR_HIGHLIGHT));
  c.HighlightText = std::int32_t(gdi::FixedSysColor(COLOR_HIGHLIGHTTEXT));
  c.InfoBk = std::int32_t(gdi::FixedSysColor(COLOR_INFOBK));
  c.InfoText = std::int32_t(gdi::FixedSysColor(COLOR_INFOTEXT));
  c.InactiveBorder = std::int32_t(gdi::FixedSysColor(COLOR_INACTIVEBORDER));
  return c;
}

std::function<int()>& AppliedDpiReader() {
  // A function-local static, so SetAppliedDpiSource can swap the reader; it reports 0 when no
  // screen device context is available.
  static std::function<int()> reader = [] {
    HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
    if (screen) ReleaseDC(nullptr, screen);
    return dpi;
  };
  return reader;
}

void BecomeDefault(TsSkinManager* manager) {
  g_default_manager = manager;
  // Asks whichever manager is the default at each call; answers nothing unless its
  // ChangeSysColors option is on and its skin is announced.
  gdi::SetSysColourOverride(SystemColourOverride([] {
    return g_default_manager ? g_default_manager->SystemColourSource() : SkinColourSource{};
  }));
}

}  // namespace

void TsSkinManager::SetAppliedDpiSource(std::function<int()> source) {
  // The first call copies the reader still in place, the screen query, so a later empty source
  // restores it.
  static const std::function<int()> platform = AppliedDpiReader();
  AppliedDpiReader() = source ? std::move(source) : platform;
}

TsSkinManager::TsSkinManager(TComponent* owner) : TComponent(owner) {
  // Only the first manager becomes default and hooks the main window; later managers wait for
  // SetIsDefault.
  if (!g_default_manager) {
    BecomeDefault(this);
    HookApplicationWindow();
  }
  SysInactiveBorderColor = std::int32_t(gdi::FixedSysColor(COLOR_INACTIVEBORDER));
  if (const auto& dpi = AppliedDpiReader()) SysFontScale = SysFontScaleFromDpi(dpi());
  Effects.OnChange = [this](TacOptionChange what) { OptionChanged(what); };
  ScrollsOptions.OnChange = [this](TacOptionChange what) { OptionChanged(what); };
  Options.OnChange = [this](TacOptionChange what) { OptionChanged(what); };
  Options.BeforeScaleMode = [this](TacScaleMode old_mode, TacScaleMode new_mode) { ScaleModeChanging(old_mode, new_mode); };
  skin_list_.OnListChanged = [this] { SendToSkinLists(AC_SKINLISTCHANGED, false); };
  ThirdLists = LoadThirdNames(ThirdParty);
  // The timer starts off and is switched on only when a control becomes hot; CheckHot then runs
  // every 100 ms.
  hot_timer_ = std::make_unique<TTimer>(nullptr);
  hot_timer_->SetEnabled(false);
  hot_timer_->SetInterval(100);
  hot_timer_->OnTimer = [this](TObject*) { CheckHot(); };
  internal_skins_.OnSkinListChanged = [this] { SkinListChanged(); };
}

TsSkinManager::~TsSkinManager() {
  // Destroying comes first; while csDestroying is set, SkinListChanged returns at once.
  Destroying();
  hot_timer_.reset();
  SetActiveGraphControl(nullptr);
  active_control_ = nullptr;
  if (skin_) {
    // Whatever a receiver does, the manager goes away with its skin.
    try {
      SendRemoveSkin();
    } catch (...) {
    }
  }
  UnhookApplicationWindow();
  // Only the default manager unregisters the override, and no other manager is promoted in its
  // place.
  if (g_default_manager == this) {
    g_default_manager = nullptr;
    gdi::SetSysColourOverride({});
  }
}

TsSkinManager* TsSkinManager::DefaultManager() { return g_default_manager; }

void TsSkinManager::SetIsDefault(bool value) {
  // false is ignored: a manager stops being the default only when another takes over or it is
  // destroyed.
  if (!value || g_default_manager == this) return;
  // The previous default drops its main-window hook, so only one manager hooks the main window.
  if (g_default_manager) g_default_manager->UnhookApplicationWindow();
  BecomeDefault(this);
  HookApplicationWindow();
  if (ComponentState().Contains(csLoading)) return;
  // Outside streaming the controls are told at once: they get the new default's skin without a
  // repaint, or a removal when it has no skin or is inactive.
  if (active_ && skin_) SendNewSkin(false);
  else SendRemoveSkin();
}

std::string TsSkinManager::FullSkinDirectory() const {
  return GetFullSkinDirectory(skin_directory_, ExecutableDirectory());
}

void TsSkinManager::SetSkinDirectory(const std::string& directory) {
  // An empty value falls back to "c:\\Skins", and setting the same value again does not rebuild
  // the list.
  const std::string value = directory.empty() ? std::string("c:\\Skins") : directory;
  if (value == skin_directory_) return;
  skin_directory_ = value;
  if (!ComponentState().Contains(csLoading)) SkinListChanged();
}

void TsSkinManager::SkinListChanged() {
  if (ComponentState().Contains(csLoading) || ComponentState().Contains(csDestroying)) return;  // Loaded builds it
  skin_list_.UpdateData(internal_skins_, FullSkinDirectory());
  Fire(OnSkinListChanged);
}

std::string TsSkinManager::SkinInfo() const {
  if (!skin_) return "N/A";
  char text[32];
  // %g drops trailing zeros, so version 12.5 gives "12.5" and 13.0 gives "13".
  std::snprintf(text, sizeof text, "%g", skin_->CommonSkinData.Version);
  return text;
}

TsSkinManager::LoadResult TsSkinManager::LoadByName(const std::string& name) {
  const SkinSource source = ResolveSkinName(name, FullSkinDirectory(), internal_skins_, fs_);
  // A name that resolves to nothing leaves the current skin untouched.
  if (source.Kind == SkinSourceKind::kNone) return LoadResult::kNotFound;
  LoadOptions options;
  options.ScalePercent = ScalePercentOf(Options.ScaleMode());
  options.Brightness = std::clamp(brightness_, -100, 100);
  options.Colors = PlatformColours();
  options.Reporter = BoxReporter();
  // The parsed options reach OnSkinLoading after the skin is built; whatever the handler throws
  // fails the load.
  options.OnOptionsRead = [this](const IniFile& ini) {
    if (OnSkinLoading) OnSkinLoading(this, ini);
  };
  const ColourChange change{hue_offset_, saturation_, brightness_};
  bool loaded = false;
  try {
    // The fresh skin is built and recoloured inside the builder, so a skin never takes effect
    // uncoloured; a false result leaves the old one in place.
    loaded = skin_.Replace(
        [&] {
          Skin fresh = LoadSkinFromSource(source, internal_skins_, options);
          ApplyColourChange(fresh, change);
          return fresh;
        },
        options.Reporter);
  } catch (const std::exception& e) {
    // Not a format or data error (memory, a broken picture library): still the old skin stays.
    Report(options.Reporter, MessageKind::kError, e.what());
    loaded = false;
  }
  if (!loaded) return LoadResult::kFailed;
  ++load_count_;
  // The resolved name replaces the one asked for, and load_count_ grows only on success.
  skin_name_ = source.Name;
  return LoadResult::kLoaded;
}

void TsSkinManager::SetSkinName(const std::string& name) {
  const std::string old_name = skin_name_;
  skin_name_ = name;
  if (ComponentState().Contains(csLoading)) return;  // Loaded loads, whatever order the layout used
  ApplyName(old_name);
}

void TsSkinManager::ApplyName(const std::string& old_name) {
  if (active_) {
    Fire(OnBeforeChange);
    {
      // aSkinChanging holds through the load and the announcement, and is false again when
      // OnAfterChange fires.
      FlagScope changing(aSkinChanging, true);
      const bool had_skin = static_cast<bool>(skin_);
      const bool was_active = skin_active_;
      skin_active_ = false;
      const LoadResult result = LoadByName(skin_name_);
      // Not found: the manager deactivates and the controls drop the skin.
      if (result == LoadResult::kNotFound) {
        skin_active_ = was_active;
        active_ = false;
        SendRemoveSkin();
        Fire(OnDeactivate);
      } else if (result == LoadResult::kFailed) {
        // The old skin stays drawing and nothing changed to announce.
        skin_name_ = old_name;
        // The restored flag stays false when there was no skin before.
        skin_active_ = was_active && had_skin;
      } else if (!no_auto_update_) {
        // With updates held, the new skin is stored but only announced by EndUpdate.
        SendNewSkin(true);
      }
      if (active_) Fire(OnActivate);
    }
    if (!no_auto_update_) Fire(OnAfterChange);
  }
  SendToSkinLists(AC_SKINCHANGED, true);
}

void TsSkinManager::SetActive(bool value) {
  if (value == active_) return;
  active_ = value;
  if (ComponentState().Contains(csLoading)) return;
  if (active_) {
    if (!skin_name_.empty()) ApplyName(skin_name_);
  } else {
    SendRemoveSkin();
    Fire(OnDeactivate);
  }
}

void TsSkinManager::Loaded() {
  TComponent::Loaded();
  ThirdLists = LoadThirdNames(ThirdParty);
  if (skin_directory_.empty()) skin_directory_ = "c:\\Skins";
  const bool load = active_ && !skin_name_.empty();
  if (load) {
    Fire(OnBeforeChange);
    const std::string name = skin_name_;
    {
      FlagScope changing(aSkinChanging, true);
      const LoadResult result = LoadByName(name);
      // Not found switches the manager off; a failed load clears the name and leaves the manager
      // active.
      if (result == LoadResult::kNotFound) active_ = false;
      else if (result == LoadResult::kFailed) skin_name_.clear();
      if (active_ && skin_) {
        SendNewSkin(false);
      } else if (!active_) {
        SendRemoveSkin();
        Fire(OnDeactivate);
      }
    }
  }
  if (active_) Fire(OnActivate);
  if (load && !no_auto_update_) Fire(OnAfterChange);
  // The list is built here once, because SkinListChanged does nothing while csLoading is set.
  skin_list_.UpdateData(internal_skins_, FullSkinDirectory());
}

void TsSkinManager::SendNewSkin(bool repaint) {
  // Nothing is sent while the component is streamed; Loaded announces afterwards.
  if (ComponentState().Contains(csLoading) || ComponentState().Contains(csReading)) return;
  if (!skin_) return;
  if (!repaint) {
    AnnounceSkin();
    return;
  }
  // The forms stay locked from the announcement to the end of the repaint, and are unlocked
  // (redrawing on) whatever a receiver throws.
  LockForms();
  try {
    AnnounceSkin();
    if (!no_auto_update_) RepaintForms(false);
  } catch (...) {
    UnLockForms(false);
    throw;
  }
  UnLockForms(!no_auto_update_);
}

void TsSkinManager::AnnounceSkin() {
  {
    // If a receiver throws, the skin is still the one in force and the restriction is lifted.
    struct ActiveAgain {
      TsSkinManager* m;
      ~ActiveAgain() { m->skin_active_ = static_cast<bool>(m->skin_); }
    } again{this};
    // ActiveAgain is declared before this scope and is destroyed after it, so RestrictDrawing is
    // restored first and then skin_active_ becomes true exactly when a skin is held.
    FlagScope restrict(RestrictDrawing, true);
    skin_active_ = false;
    TMessage message{SM_ALPHACMD, AC_SETNEWSKIN_HI, reinterpret_cast<LPARAM>(this), 0};
    AppBroadCastS(message);
  }
}

void TsSkinManager::SendRemoveSkin() {
  FlagScope removing(skin_removing_, true);
  // Clearing the active control first sends its mouse-leave while the old skin still exists.
  SetActiveControl(nullptr);
  skin_active_ = false;
  // Drop clears the skin when the broadcast returns or throws, so receivers still see the old skin
  // during it, and this happens while skin_removing_ is still true.
  struct Drop {
    ActiveSkin& skin;
    ~Drop() { skin.Clear(); }
  } drop{skin_};
  TMessage message{SM_ALPHACMD, AC_REMOVESKIN_HI, reinterpret_cast<LPARAM>(this), 0};
  AppBroadCastS(message);
}

void TsSkinManager::EndUpdate(bool repaint) {
  // Clears the hold before updating, so SendNewSkin repaints; OnAfterChange fires even when the
  // manager is inactive.
  no_auto_update_ = false;
  UpdateSkin(repaint);
  Fire(OnAfterChange);
}

void TsSkinManager::UpdateSkin(bool repaint) {
  if (active_) SendNewSkin(repaint);
}

void TsSkinManager::UpdateSkinSection(const std::string& section) {
  std::string upper = base::AsciiUpper(section);
  // Receivers get the address of a local upper-cased copy, which lives only until this method
  // returns.
  TMessage message{SM_ALPHACMD, AC_UPDATESECTION_HI, reinterpret_cast<LPARAM>(&upper), 0};
  AppBroadCastS(message);
}

void TsSkinManager::UpdateCurrentSkin() {
  // Reloads the current name so that a new colour change takes effect; a failed or missing reload
  // keeps the old skin silently.
  if (!active_ || skin_name_.empty() || ComponentState().Contains(csLoading)) return;
  bool loaded = false;
  {
    FlagScope changing(aSkinChanging, true);
    loaded = LoadByName(skin_name_) == LoadResult::kLoaded;
  }
  if (!loaded || no_auto_update_) return;
  SendNewSkin(true);
  Fire(OnAfterChange);
}

void TsSkinManager::ColourChanged() {
  if (skin_) UpdateCurrentSkin();
}

void TsSkinManager::SetHueOffset(int degrees) {
  if (degrees == hue_offset_) return;
  hue_offset_ = degrees;
  ColourChanged();
}

void TsSkinManager::SetSaturation(int percent) {
  if (percent == saturation_) return;
  saturation_ = percent;
  ColourChanged();
}

void TsSkinManager::SetBrightness(int percent) {
  // Clamped before the comparison, so setting 150 after 100 counts as no change.
  percent = std::clamp(percent, -100, 100);
  if (percent == brightness_) return;
  brightness_ = percent;
  ColourChanged();
}

TColor TsSkinManager::PaletteColour(int index, TColor fallback) const {
  // Without a skin, each getter below falls back to the matching system colour.
  return skin_ ? TColor(skin_->palette[std::size_t(index)]) : fallback;
}

TColor TsSkinManager::GetGlobalColor() const { return PaletteColour(pcMainColor, GetSysColor(COLOR_BTNFACE)); }
TColor TsSkinManager::GetGlobalFontColor() const { return PaletteColour(pcLabelText, GetSysColor(COLOR_WINDOWTEXT)); }
TColor TsSkinManager::GetActiveEditColor() const { return PaletteColour(pcEditBG, GetSysColor(COLOR_WINDOW)); }
TColor TsSkinManager::GetActiveEditFontColor() const {
  return PaletteColour(pcEditText, GetSysColor(COLOR_WINDOWTEXT));
}
TColor TsSkinManager::GetHighLightColor() const {
  return PaletteColour(pcSelectionBG_Focused, GetSysColor(COLOR_HIGHLIGHT));
}
TColor TsSkinManager::GetHighLightFontColor() const {
  return PaletteColour(pcSelectionText_Focused, GetSysColor(COLOR_HIGHLIGHTTEXT));
}

SkinColourSource TsSkinManager::SystemColourSource() const {
  // Gives no palette unless ChangeSysColors is on, this manager is the default and its skin is
  // both held and announced; the inactive-border colour is passed either way.
  if (!Options.ChangeSysColors || !IsDefault() || !skin_active_ || !skin_) return {nullptr, SysInactiveBorderColor};
  return {&skin_->palette, SysInactiveBorderColor};
}

std::vector<std::string> TsSkinManager::SkinNames() {
  skin_list_.UpdateData(internal_skins_, FullSkinDirectory());
  std::vector<std::string> names;
  skin_list_.GetSkinNames(names);
  return names;
}

void TsSkinManager::SetActiveControl(HWND hwnd) {
  if (hwnd && !IsWindow(hwnd)) hwnd = nullptr;
  if (active_control_ && !IsWindow(active_control_)) active_control_ = nullptr;  // its window died
  if (hwnd == active_control_) return;
  const LPARAM self = reinterpret_cast<LPARAM>(this);
  // The notices go in this order: the hot graph control leaves first, then the old window leaves,
  // then the new window enters.
  if (active_graph_control_) {
    TControl* graph = active_graph_control_;
    SetActiveGraphControl(nullptr);
    SendAMessage(graph, AC_MOUSELEAVE, self);
  }
  const HWND old = active_control_;
  active_control_ = hwnd;
  if (old) SendAMessage(old, AC_MOUSELEAVE, self);
  if (active_control_ && IsWindow(active_control_)) SendAMessage(active_control_, AC_MOUSEENTER, self);
  hot_timer_->SetEnabled(active_control_ != nullptr || active_graph_control_ != nullptr);
}

void TsSkinManager::SetActiveGraphControl(TControl* control) {
  if (control == active_graph_control_) return;
  // One notification serves both lists: kept while the control is still a skin list's.
  if (active_graph_control_ && std::find(skin_list_controls_.begin(), skin_list_controls_.end(),
                                         active_graph_control_) == skin_list_controls_.end())
    RemoveFreeNotification(active_graph_control_);
  active_graph_control_ = control;
  if (control) {
    // FreeNotification makes Notification clear the pointer if the control is freed.
    FreeNotification(control);
    if (hot_timer_) hot_timer_->SetEnabled(true);
  }
}

// Every 100 ms, a window that has died or that the cursor has left loses the hot state; with no
// hot window the graph control is dropped too and the timer stops.
void TsSkinManager::CheckHot() {
  if (active_control_ && !IsWindow(active_control_)) active_control_ = nullptr;
  if (!active_control_) {
    if (active_graph_control_) {
      TControl* graph = active_graph_control_;
      SetActiveGraphControl(nullptr);
      SendAMessage(graph, AC_MOUSELEAVE, reinterpret_cast<LPARAM>(this));
    }
    hot_timer_->SetEnabled(false);
    return;
  }
  POINT p{};
  RECT r{};
  GetCursorPos(&p);
  GetWindowRect(active_control_, &r);
  if (!PtInRect(&r, p)) SetActiveControl(nullptr);
}

void TsSkinManager::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation != opRemove) return;
  if (component == active_graph_control_) active_graph_control_ = nullptr;
  std::erase(skin_list_controls_, component);
}

void TsSkinManager::HookApplicationWindow() {
  // Hooks at most once, and never at design time or without an application object.
  if (hooked_application_ || !Application || ComponentState().Contains(csDesigning)) return;
  hooked_application_ = Application;
  application_hook_ = Application->HookMainWindow([this](TMessage& message) { return MainWindowHook(message); });
}

void TsSkinManager::UnhookApplicationWindow() {
  // An application that has gone took its hooks with it.
  if (hooked_application_ && hooked_application_ == Application) hooked_application_->UnhookMainWindow(application_hook_);
  hooked_application_ = nullptr;
}

bool TsSkinManager::MainWindowHook(TMessage& message) {
  constexpr UINT kInvalidateForms = 0xB000;
  switch (message.Msg) {
    case WM_SYSCOMMAND:
      // The low four bits of the system command are masked off before comparing.
      if ((message.WParam & 0xFFF0) == SC_MINIMIZE) show_state_ = SW_SHOWMINIMIZED;
      if ((message.WParam & 0xFFF0) == SC_RESTORE) show_state_ = SW_SHOWNORMAL;
      return false;
    case WM_THEMECHANGED:
      message.Result = 0;
      return true;
    case kInvalidateForms: {
      TMessage invalidate{SM_ALPHACMD, AC_INVALIDATE_HI, 0, 0};
      AppBroadCastS(invalidate);
      message.Result = 0;
      return true;
    }
    default:
      break;
  }
  if (message.Msg != WM_COPYDATA) return false;
  static bool updating = false;
  // A copy-data message that arrives during such a load is passed on unhandled.
  if (updating) return false;
  FlagScope guard(updating, true);
  const auto record = ParseCopyData(reinterpret_cast<const COPYDATASTRUCT*>(message.LParam));
  if (!record) return false;
  // The options come from the record; the pictures from the skin folder it names.
  const std::string folder = NormalDir(record->SkinDir) + record->SkinName + "/";
  // The storage is shared, so every copy of the function keeps it; deque growth never moves
  // earlier elements, so spans already handed out stay valid.
  auto images = [folder, storage = std::make_shared<std::deque<std::vector<std::uint8_t>>>()](std::string_view name) -> ImageBytes {
    std::ifstream in(FindFileIgnoringCase(folder, name), std::ios::binary);
    if (!in) return std::nullopt;
    // Every picture read stays alive for the whole load.
    auto& bytes = storage->emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return std::span<const std::uint8_t>(bytes);
  };
  LoadOptions options;
  // Unlike LoadByName, this load uses the default scale and no OnSkinLoading callback.
  options.Brightness = brightness_;
  options.Colors = PlatformColours();
  options.Reporter = BoxReporter();
  const ColourChange change{hue_offset_, saturation_, brightness_};
  bool loaded = false;
  {
    FlagScope changing(aSkinChanging, true);
    loaded = skin_.Replace(
        [&] {
          Skin fresh = LoadSkinFromOptions(record->Data, images, options);
          ApplyColourChange(fresh, change);
          return fresh;
        },
        options.Reporter);
  }
  if (loaded) {
    ++load_count_;
    // The directory is stored directly, so the skin list is not rebuilt.
    skin_directory_ = record->SkinDir;
    skin_name_ = record->SkinName;
    SendNewSkin(true);
  }
  // The message counts as handled with result 1 whether or not the skin loaded.
  message.Result = 1;
  return true;
}

}  // namespace skindata
