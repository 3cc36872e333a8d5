// The skin manager's events in their order around skin changes, the setters that reach every
// form, the skin list's controls and the system scale read at construction.
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/gdi/gdi.h"
#include "skin/data/engine_delivery.h"
#include "skin/data/form_lock.h"
#include "skin/data/internal_skins.h"
#include "skin/data/scale.h"
#include "skin/data/skin_manager.h"
#include "tests/skinmanager/manager_fixture.h"

namespace mgrtest {
namespace {

using namespace skindata;
namespace fs = std::filesystem;

// Internal skin names used as the starting skin and the switch target; no file of either name is
// written to the skin directory, so both load from the internal set.
const std::string kRetro = "Retro (внутренний)";
const std::string kGolden = "Golden (внутренний)";

// Gives a label for each engine code the log records and an empty string for any other code, which
// Listen takes as not of interest, so for example provider or scale queries never reach the log.
std::string CodeName(WORD code) {
  switch (code) {
    case AC_SETNEWSKIN: return "new skin";
    case AC_REMOVESKIN: return "remove skin";
    case AC_REFRESH: return "refresh";
    case AC_STOPFADING: return "stop fading";
    case AC_REINITSCROLLS: return "reinit scrolls";
    case AC_SKINCHANGED: return "skin changed";
    case AC_SKINLISTCHANGED: return "list changed";
    case AC_SETSCALE: return "set scale";
    default: return "";
  }
}

// One log of the manager's events and of the engine messages one control hears; an entry
// made while the skin-changing flag is set ends with "*".
class ManagerEventsTest : public ManagerTest {
 protected:
  // Each fixture gets its own temporary skin directory keyed by the process id, so separate test
  // processes never share the Broken.tsz written below.
  ManagerEventsTest() {
    dir_ = fs::temp_directory_path() / ("manager_events_test_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  // remove_all with an error_code cannot throw from the destructor; a directory it cannot remove
  // is left in place.
  ~ManagerEventsTest() override {
    std::error_code e;
    fs::remove_all(dir_, e);
  }
  // The star records whether aSkinChanging was set when the entry was made: "loading*" ran inside
  // the change, while a bare "after" ran once the flag had been cleared.
  void Log(const std::string& what) { log_.push_back(what + (aSkinChanging ? "*" : "")); }
  // The control's engine messages of interest go to the log.
  void Listen(TControl* control) {
    // The previous window procedure is captured by value and called after logging, so the control
    // still handles every message itself and the hook only observes.
    TWndMethod saved = control->WindowProc;
    control->WindowProc = [this, saved](TMessage& m) {
      if (m.Msg == SM_ALPHACMD) {
        if (const std::string name = CodeName(AcCode(m.WParam)); !name.empty()) Log(name);
      }
      saved(m);
    };
  }
  // Installs a logging handler on every manager event; it is called after ReadyManager, so the
  // starting skin's own load never reaches the log.
  void Watch(TsSkinManager* m) {
    m->OnBeforeChange = [this](TObject*) { Log("before"); };
    m->OnSkinLoading = [this, m](TObject* sender, const IniFile& options) {
      // The sender handed to the handler must be the manager itself.
      EXPECT_EQ(sender, m);
      // The new skin is built but not yet in force; its options are at hand.
      loading_had_options_ = options.FindSection("GLOBALINFO") != nullptr;
      Log("loading");
    };
    m->OnActivate = [this](TObject*) { Log("activate"); };
    m->OnDeactivate = [this](TObject*) { Log("deactivate"); };
    m->OnAfterChange = [this](TObject*) { Log("after"); };
    m->OnSkinListChanged = [this](TObject*) { Log("skin list"); };
    m->OnScaleModeChange = [this, m](TObject*, TacScaleMode from, TacScaleMode to, int from_pct, int to_pct) {
      // The modes are logged as their numeric values, so switching from the default to sm150 reads
      // "scale 5>2 100>150".
      EXPECT_EQ(m->Options.ScaleMode(), from) << "the old mode is still in force";
      Log("scale " + std::to_string(from) + ">" + std::to_string(to) + " " + std::to_string(from_pct) + ">" +
          std::to_string(to_pct));
    };
  }
  // Internal skins and the directory are set before the name because a name set on a ready form
  // loads at once. An empty name skips the load, which leaves the manager with no skin; the case
  // without internal skins relies on this.
  TsSkinManager* ReadyManager(TForm* form, const std::string& name, bool internal_skins = true) {
    auto* m = new TsSkinManager(form);
    if (internal_skins) m->InternalSkins() = MakeInternalSkins();
    m->SetSkinDirectory(dir_.string());
    if (!name.empty()) m->SetSkinName(name);
    return m;
  }
  // Writes raw bytes as a file in the skin directory; here it only ever writes a file that is not
  // a skin package.
  void WriteFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(dir_ / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }

  fs::path dir_;
  // Entries in the order they arrived, from the manager's handlers and from every listened control
  // together.
  std::vector<std::string> log_;
  // Set by OnSkinLoading when the options it gets contain a GLOBALINFO section; cleared before
  // each case.
  bool loading_had_options_ = false;
};

using Lines = std::vector<std::string>;

// Each case builds a fresh form with a label on it plus a list control, runs its action, then
// compares the combined log with the expected one. Unstarred entries came after the flag had been
// cleared. A colour change reloads without the before and activate events and tells the list
// control nothing.
TEST_F(ManagerEventsTest, EventsAndBroadcastsInTheOrderOfASkinChange) {
  // With internal_skins false the manager has neither internal skins nor a starting skin, so
  // whatever name it is given resolves to nothing.
  struct Case {
    const char* what;
    bool internal_skins;
    std::function<void(TsSkinManager&)> act;
    Lines want;
  } cases[] = {
      {"another skin", true, [](TsSkinManager& m) { m.SetSkinName(kGolden); },
       {"before", "loading*", "new skin*", "stop fading*", "refresh*", "activate*", "after", "skin changed"}},
      // The old skin stays and nothing is announced, but the change still ends.
      {"a broken package", true, [](TsSkinManager& m) { m.SetSkinName("Broken"); },
       {"before", "activate*", "after", "skin changed"}},
      {"no skin anywhere", false, [](TsSkinManager& m) { m.SetSkinName("Nothing"); },
       {"before", "remove skin*", "deactivate*", "after", "skin changed"}},
      {"within an update", true,
       [this](TsSkinManager& m) {
         // Inside an update the skin is loaded and activated and the list control is told, but the
         // broadcast to the form and OnAfterChange wait for EndUpdate, where they run with
         // aSkinChanging clear.
         m.BeginUpdate();
         m.SetSkinName(kGolden);
         log_.push_back("end update");
         m.EndUpdate();
       },
       {"before", "loading*", "activate*", "skin changed", "end update", "new skin", "stop fading", "refresh", "after"}},
      {"switched off and on", true,
       [this](TsSkinManager& m) {
         // Switching off removes the skin with no before or after events; switching on runs a full
         // change, which the "on" marker separates in the log.
         m.SetActive(false);
         log_.push_back("on");
         m.SetActive(true);
       },
       {"remove skin", "deactivate", "on", "before", "loading*", "new skin*", "stop fading*", "refresh*", "activate*",
        "after", "skin changed"}},
      {"a colour change", true, [](TsSkinManager& m) { m.SetHueOffset(40); },
       {"loading*", "new skin", "stop fading", "refresh", "after"}},
  };
  // Ten bytes that are not a package, so the name "Broken" finds a file whose load then fails.
  WriteFile("Broken.tsz", {'n', 'o', 't', ' ', 'a', ' ', 's', 'k', 'i', 'n'});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TForm* form = Form("main");
    Listen(Label(form, "label"));
    // Without internal skins no starting name is given, since there would be nothing to load it
    // from.
    TsSkinManager* manager = ReadyManager(form, c.internal_skins ? kRetro : "", c.internal_skins);
    // A skin list's control: not on a form, so it hears only what the manager sends it.
    auto* list = new TLabel(form);
    Listen(list);
    // Registered before Watch and before log_ is cleared, so registering leaves nothing in the
    // compared log.
    manager->AddSkinListControl(list);
    Watch(manager);
    log_.clear();
    loading_had_options_ = false;
    c.act(*manager);
    EXPECT_EQ(log_, c.want);
    // Only cases whose load reached OnSkinLoading must have seen options; the broken package's log
    // has no "loading*", so its flag goes unchecked.
    if (std::find(c.want.begin(), c.want.end(), "loading*") != c.want.end()) {
      EXPECT_TRUE(loading_had_options_);
    }
    // Every path, the failed load included, must leave the skin-changing flag clear.
    EXPECT_FALSE(aSkinChanging);
    // The form owns the manager, the label and the list control, so the next case starts from
    // nothing.
    delete form;
  }
}

// OnSkinLoading sees the old skin still current, while OnActivate already sees the new one.
TEST_F(ManagerEventsTest, SkinLoadingComesBeforeTheNewSkinIsInForce) {
  TForm* form = Form("main");
  TsSkinManager* manager = ReadyManager(form, kRetro);
  std::string in_force_while_loading, in_force_at_activate;
  manager->OnSkinLoading = [&](TObject*, const IniFile&) { in_force_while_loading = manager->CurrentSkin()->Name; };
  manager->OnActivate = [&](TObject*) { in_force_at_activate = manager->CurrentSkin()->Name; };
  manager->SetSkinName(kGolden);
  EXPECT_EQ(in_force_while_loading, kRetro);
  EXPECT_EQ(in_force_at_activate, kGolden);
  // What the handler throws ends the load: the old skin stays and the text is shown.
  manager->OnSkinLoading = [](TObject*, const IniFile&) { throw base::Error("refused by the application"); };
  const Skin* before = manager->CurrentSkin();
  manager->SetSkinName(kRetro);
  EXPECT_EQ(manager->CurrentSkin(), before);
  // The name stays kGolden, the skin in force before the refused load, not the requested kRetro.
  EXPECT_EQ(manager->SkinName(), kGolden);
  // The text of the handler's exception goes to the message box reporter, which the fixture
  // records in boxes_.
  ASSERT_FALSE(boxes_.empty());
  EXPECT_EQ(boxes_.back().text, "refused by the application");
}

// On a loading form the name is only recorded; EndLayout performs the single load. Unlike a change
// on a ready form, this log has an unstarred "activate" and no "stop fading" or "refresh".
TEST_F(ManagerEventsTest, LayoutLoadFiresTheEventsAroundItsAnnouncement) {
  TForm* form = LoadingForm("main");
  auto* manager = new TsSkinManager(form);
  Watch(manager);
  // The name is set before the internal skins and the directory, as a layout sets them, and
  // nothing loads yet.
  manager->SetSkinName(kRetro);
  manager->InternalSkins() = MakeInternalSkins();
  manager->SetSkinDirectory(dir_.string());
  Listen(Label(form, "label"));
  IntSkinForm(form);  // as the form's provider does: the loading form is reached through it
  EXPECT_TRUE(log_.empty());
  form->EndLayout();
  EXPECT_EQ(log_, (Lines{"before", "loading*", "new skin*", "activate", "after"}));
  IntUnSkinForm(form);
  delete form;
}

// Each setter either does nothing for an unchanged value, broadcasts to the form's controls, or
// reloads the skin. The unchanged cases pass the value each setting starts with, such as -1 for
// scroll size and smOldMode for scale mode. Extended borders reload and then broadcast stop fading
// and refresh a second time.
TEST_F(ManagerEventsTest, SettersReachEveryFormOnlyWhenTheirValueChanges) {
  struct Case {
    const char* what;
    std::function<void(TsSkinManager&)> set;
    Lines want;
    int loads;  // loads of the skin it made
  } cases[] = {
      {"scroll size", [](TsSkinManager& m) { m.ScrollsOptions.SetScrollSize(21); }, {"reinit scrolls"}, 0},
      {"scroll size unchanged", [](TsSkinManager& m) { m.ScrollsOptions.SetScrollSize(-1); }, {}, 0},
      {"buttons size", [](TsSkinManager& m) { m.ScrollsOptions.SetButtonsSize(18); }, {"stop fading", "refresh"}, 0},
      {"outer effects", [](TsSkinManager& m) { m.Effects.SetAllowOuterEffects(true); }, {"stop fading", "refresh"}, 0},
      {"outer effects unchanged", [](TsSkinManager& m) { m.Effects.SetAllowOuterEffects(false); }, {}, 0},
      {"discoloured glyphs", [](TsSkinManager& m) { m.Effects.SetDiscoloredGlyphs(true); }, {"stop fading", "refresh"},
       0},
      {"plain switches", [](TsSkinManager& m) { m.Effects.AllowAnimation = false; }, {}, 0},
      {"extended borders", [](TsSkinManager& m) { m.SetExtendedBorders(true); },
       {"loading*", "new skin", "stop fading", "refresh", "after", "stop fading", "refresh"}, 1},
      {"extended borders unchanged", [](TsSkinManager& m) { m.SetExtendedBorders(false); }, {}, 0},
      {"scale mode", [](TsSkinManager& m) { m.Options.SetScaleMode(sm150); },
       {"scale 5>2 100>150", "loading*", "new skin", "stop fading", "refresh", "after"}, 1},
      {"scale mode unchanged", [](TsSkinManager& m) { m.Options.SetScaleMode(smOldMode); }, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TForm* form = Form("main");
    Listen(Label(form, "label"));
    TsSkinManager* manager = ReadyManager(form, kRetro);
    Watch(manager);
    log_.clear();
    // Read after ReadyManager's own load, so only the reloads caused by the setter are counted.
    const int loads = manager->LoadCount();
    c.set(*manager);
    EXPECT_EQ(log_, c.want);
    EXPECT_EQ(manager->LoadCount() - loads, c.loads);
    // No setter may leave the forms locked, whichever path it took.
    EXPECT_FALSE(manager->FormsLocked());
    delete form;
  }
}

TEST_F(ManagerEventsTest, NewScaleReachesTheSkinnedFormsOfThisManagerAndTheSkin) {
  TForm* main = Form("main");
  TsSkinManager* manager = ReadyManager(main, kRetro);
  // A manager with no owner; its form must be left alone.
  auto other = std::make_unique<TsSkinManager>(nullptr);
  // Shown skinned forms: one at 100 % (answering 0), one already at 150 %, one of another manager.
  struct Scaled {
    const char* name;
    TsSkinManager* manager;
    // The reply to AC_GETSCALE; 150 marks a form already at 150 %.
    LRESULT answer;
  } forms[] = {{"at 100", manager, 0}, {"at 150", manager, 150}, {"foreign", other.get(), 0}};
  // One provider state per form, naming the manager it belongs to; the form hands back its address
  // on AC_GETPROVIDER.
  std::vector<FormProviderState> states(std::size(forms));
  std::vector<std::string> told;
  for (std::size_t i = 0; i < std::size(forms); ++i) {
    states[i].manager = forms[i].manager;
    TForm* form = Form(forms[i].name);
    IntSkinForm(form);
    TWndMethod saved = form->WindowProc;
    // Points into states, which is never resized after this, so the address stays valid for as
    // long as the hook lives.
    FormProviderState* state = &states[i];
    const Scaled s = forms[i];
    form->WindowProc = [&told, saved, state, s](TMessage& m) {
      // Provider and scale queries are answered here without calling the saved procedure.
      if (m.Msg == SM_ALPHACMD && AcCode(m.WParam) == AC_GETPROVIDER) return void(m.Result = reinterpret_cast<LRESULT>(state));
      if (m.Msg == SM_ALPHACMD && AcCode(m.WParam) == AC_GETSCALE) return void(m.Result = s.answer);
      // The new percentage arrives in LParam; the message is recorded and then still passed on.
      if (m.Msg == SM_ALPHACMD && AcCode(m.WParam) == AC_SETSCALE)
        told.push_back(std::string(s.name) + " " + std::to_string(m.LParam));
      saved(m);
    };
    form->Show();
  }
  // Lets the messages queued by Show settle before the scale changes.
  app_->ProcessMessages();
  manager->Options.SetScaleMode(sm150);
  // Only this manager's form that is still at 100 % hears the new scale, with 150 in LParam; the
  // form already at 150 and the foreign form hear nothing.
  EXPECT_EQ(told, std::vector<std::string>{"at 100 150"});
  ASSERT_NE(manager->CurrentSkin(), nullptr);
  EXPECT_EQ(manager->CurrentSkin()->ScalePercent, 150);
  // For sm150 GetScale reports index 2.
  EXPECT_EQ(manager->GetScale(), 2);
  // Unskins every skinned form before the fixture tears down the application.
  for (TCustomForm* f : SkinnedForms()) IntUnSkinForm(f);
}

// While the owner form is still loading, setters store their values but send nothing, not even the
// reload that extended borders cause on a ready form.
TEST_F(ManagerEventsTest, NothingReachesTheFormsWhileTheManagerIsLoading) {
  TForm* form = LoadingForm("main");
  auto* manager = new TsSkinManager(form);
  Listen(Label(form, "label"));
  IntSkinForm(form);
  manager->ScrollsOptions.SetScrollSize(30);
  manager->Effects.SetAllowOuterEffects(true);
  manager->SetExtendedBorders(true);
  EXPECT_TRUE(log_.empty());
  EXPECT_EQ(manager->ScrollsOptions.ScrollSize(), 30);
  EXPECT_TRUE(manager->ExtendedBorders());
  IntUnSkinForm(form);
  form->EndLayout();
}

TEST_F(ManagerEventsTest, SkinListControlsHearOfChangesAndAreForgottenWhenFreed) {
  TForm* form = Form("main");
  TsSkinManager* manager = ReadyManager(form, kRetro);
  Watch(manager);
  TPanel* windowed = Panel(form, "windowed");
  form->Show();
  // The windowed control needs a handle to receive posted messages, so the form is shown first.
  ASSERT_TRUE(windowed->HandleAllocated());
  auto* windowless = new TLabel(form);
  std::vector<std::string> heard;
  for (TControl* c : std::vector<TControl*>{windowed, windowless}) {
    TWndMethod saved = c->WindowProc;
    const std::string name = c == windowed ? "windowed" : "windowless";
    c->WindowProc = [&heard, saved, name](TMessage& m) {
      if (m.Msg == SM_ALPHACMD && (AcCode(m.WParam) == AC_SKINCHANGED || AcCode(m.WParam) == AC_SKINLISTCHANGED))
        heard.push_back(name + " " + CodeName(AcCode(m.WParam)));
      saved(m);
    };
    manager->AddSkinListControl(c);
    manager->AddSkinListControl(c);  // once only
  }
  // Drains what showing and registering queued, so heard then holds only what SetSkinName causes.
  app_->ProcessMessages();
  heard.clear();
  manager->SetSkinName(kGolden);
  // Posted to the control with a window, sent to the one without.
  EXPECT_EQ(heard, std::vector<std::string>{"windowless skin changed"});
  // Draining the queue delivers the message posted to the windowed control.
  app_->ProcessMessages();
  EXPECT_EQ(heard, (std::vector<std::string>{"windowless skin changed", "windowed skin changed"}));

  heard.clear();
  log_.clear();
  manager->SetSkinDirectory((dir_ / "elsewhere").string());
  // A list change is sent to both controls at once, in registration order, and fires
  // OnSkinListChanged once.
  EXPECT_EQ(heard, (std::vector<std::string>{"windowed list changed", "windowless list changed"}));
  EXPECT_EQ(log_, Lines{"skin list"});
  log_.clear();
  manager->SetSkinDirectory((dir_ / "elsewhere").string());  // the same: nothing
  // A change to the internal skins also counts as a list change; setting the same directory again
  // adds nothing, so the log holds one entry.
  manager->InternalSkins().Changed();
  EXPECT_EQ(log_, Lines{"skin list"});

  // Freeing the windowless control drops it from the list by itself; the windowed one is removed
  // explicitly.
  delete windowless;
  manager->RemoveSkinListControl(windowed);
  heard.clear();
  manager->SetSkinName(kRetro);
  app_->ProcessMessages();
  EXPECT_TRUE(heard.empty());
}

TEST_F(ManagerEventsTest, SystemScaleIsReadAtConstruction) {
  struct Case {
    int dpi, scale;
  } cases[] = {{0, 0}, {96, 0}, {120, 1}, {144, 2}, {192, 3}};
  for (const Case& c : cases) {
    // The manager reads the injected source once in its constructor, so each case constructs a new
    // manager.
    TsSkinManager::SetAppliedDpiSource([&c] { return c.dpi; });
    TsSkinManager manager(nullptr);
    EXPECT_EQ(manager.SysFontScale, c.scale) << c.dpi;
    // Under smAuto GetScale follows SysFontScale.
    manager.Options.SetScaleMode(smAuto);
    EXPECT_EQ(manager.GetScale(), c.scale) << c.dpi;
  }
  // An empty source restores the screen's DPI, which is then read here through GetDeviceCaps to
  // compare.
  TsSkinManager::SetAppliedDpiSource({});
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  TsSkinManager manager(nullptr);
  EXPECT_EQ(manager.SysFontScale, SysFontScaleFromDpi(dpi));
}

}  // namespace
}  // namespace mgrtest
