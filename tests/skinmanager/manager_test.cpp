// The skin manager on the headless display: start-up from a layout, name resolution and its
// fall-backs, failed loads, colour changes, hot tracking, the preview link and shutdown.
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "platform/gdi/sys_colour_override.h"
#include "platform/user/input.h"
#include "skin/data/engine_delivery.h"
#include "skin/data/internal_skins.h"
#include "skin/data/package.h"
#include "skin/data/preview_link.h"
#include "skin/data/scale.h"
#include "skin/data/skin_manager.h"
#include "skin/data/skin_recolour.h"
#include "tests/skinmanager/manager_fixture.h"

namespace mgrtest {
namespace {

using namespace skindata;
namespace fs = std::filesystem;

const std::string kRetro = "Retro (внутренний)";
// The internal skin that a name resolving nowhere falls back to.
const std::string kFirst = "Cappuccino (внутренний)";

// The same temporary-directory setup as the events fixture, plus pointer moves that keep only
// enter and leave entries in the journal.
class SkinManagerTest : public ManagerTest {
 protected:
  SkinManagerTest() {
    dir_ = fs::temp_directory_path() / ("skinmanager_test_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  ~SkinManagerTest() override {
    std::error_code e;
    fs::remove_all(dir_, e);
  }
  void WriteFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(dir_ / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  // A manager on a ready form, with the internal skins and the test's skin directory.
  TsSkinManager* ReadyManager(TForm* form, const std::string& name) {
    auto* m = new TsSkinManager(form);
    m->InternalSkins() = MakeInternalSkins();
    m->SetSkinDirectory(dir_.string());
    // The name comes last so that the load it triggers already sees the internal skins and the
    // directory.
    m->SetSkinName(name);
    return m;
  }
  // Injects a pointer move and drains the queue, then drops every journal entry other than a mouse
  // enter or leave, so Names(AC_MOUSELEAVE) is not disturbed by other engine traffic.
  void MovePointer(int x, int y) {
    display_.InjectPointerMove(POINT{x, y});
    app_->ProcessMessages();
    journal_.erase(std::remove_if(journal_.begin(), journal_.end(),
                                  [](const Entry& e) { return e.code != AC_MOUSELEAVE && e.code != AC_MOUSEENTER; }),
                   journal_.end());
  }
  fs::path dir_;
};

TEST_F(SkinManagerTest, LayoutLoadsOnceAndAnnouncesToEveryControlWithoutMakingWindows) {
  TForm* form = LoadingForm("main");
  // The layout sets the name before the internal skins and the directory: loading waits.
  auto* manager = new TsSkinManager(form);
  manager->SetSkinName(kRetro);
  manager->InternalSkins() = MakeInternalSkins();
  // The directory is never created; kRetro resolves to the internal skin.
  manager->SetSkinDirectory("c:\\Skins");
  TPanel* panel = Panel(form, "panel");
  TLabel* label = Label(panel, "label");
  TPanel* inner = Panel(panel, "inner");
  TLabel* top_label = Label(form, "top_label");
  IntSkinForm(form);  // as the form's provider does
  // Nothing loads before EndLayout.
  EXPECT_EQ(manager->CurrentSkin(), nullptr);

  // Both flags start true and are and-ed at each AC_SETNEWSKIN, so a single false receipt keeps
  // them false.
  bool skin_ready_at_receipt = true, restricted = true;
  for (TControl* c : std::vector<TControl*>{panel, label, inner, top_label})
    Hook(c, [&](TMessage& m) {
      if (AcCode(m.WParam) == AC_SETNEWSKIN) {
        // When a control receives the announcement, the skin must be built but not yet active, and
        // drawing must be restricted.
        skin_ready_at_receipt &= manager->CurrentSkin() != nullptr && !manager->SkinActive();
        restricted &= RestrictDrawing;
      }
      return false;
    });
  form->EndLayout();

  EXPECT_EQ(TsSkinManager::DefaultManager(), manager);
  ASSERT_NE(manager->CurrentSkin(), nullptr);
  EXPECT_EQ(manager->SkinName(), kRetro);
  EXPECT_EQ(manager->LoadCount(), 1);
  EXPECT_TRUE(manager->SkinActive());
  EXPECT_FALSE(RestrictDrawing);
  EXPECT_FALSE(aSkinChanging);
  EXPECT_TRUE(skin_ready_at_receipt);
  EXPECT_TRUE(restricted);
  std::vector<std::string> got = Names(AC_SETNEWSKIN);
  // Every control hears the announcement once, nested ones included, in this order.
  EXPECT_EQ(got, (std::vector<std::string>{"panel", "label", "inner", "top_label"}));
  for (const Entry& e : journal_) {
    if (e.code == AC_SETNEWSKIN) {
      // The announcing manager travels in LParam.
      EXPECT_EQ(e.lparam, reinterpret_cast<LPARAM>(manager));
    }
  }
  // The announcement must not create a window for the form or its panels.
  EXPECT_FALSE(form->HandleAllocated());
  EXPECT_FALSE(panel->HandleAllocated());
  EXPECT_FALSE(inner->HandleAllocated());
  EXPECT_TRUE(boxes_.empty());
  IntUnSkinForm(form);
  delete form;
  // Deleting the form frees its manager, and then no default remains.
  EXPECT_EQ(TsSkinManager::DefaultManager(), nullptr);
}

TEST_F(SkinManagerTest, NamesResolveToPackedFilesThenInternalSkinsThenTheFirstOne) {
  const TsStoredSkins internal = MakeInternalSkins();
  // Seven internal skins, which is why the name list below must have at least seven entries.
  ASSERT_EQ(internal.Items.size(), 7u);
  // A packed file named like the internal Retro skin, holding the Golden package.
  WriteFile(kRetro + ".tsz", internal.Items[std::size_t(internal.IndexOf("Golden (внутренний)"))].Data);

  TForm* form = Form("main");
  TsSkinManager* manager = ReadyManager(form, kRetro);
  ASSERT_NE(manager->CurrentSkin(), nullptr);
  EXPECT_EQ(manager->SkinName(), kRetro);
  // A skin loaded from the directory records that directory, with a trailing separator, as its
  // path; an internal skin records none.
  EXPECT_EQ(fs::path(manager->CurrentSkin()->CommonSkinData.SkinPath), fs::path(dir_.string() + "/"));

  manager->SetSkinName("Golden (внутренний)");  // no file of that name: the internal skin
  EXPECT_EQ(manager->SkinName(), "Golden (внутренний)");
  EXPECT_TRUE(manager->CurrentSkin()->CommonSkinData.SkinPath.empty());

  manager->SetSkinName("No such skin");
  // An unknown name falls back to kFirst instead of switching the manager off, and no message box
  // appears.
  EXPECT_EQ(manager->SkinName(), kFirst);
  EXPECT_TRUE(manager->Active());
  // Three loads: kRetro from the file, the internal Golden skin, then the fallback.
  EXPECT_EQ(manager->LoadCount(), 3);
  EXPECT_TRUE(boxes_.empty());

  const std::vector<std::string> names = manager->SkinNames();
  ASSERT_GE(names.size(), 7u);
  EXPECT_NE(std::find(names.begin(), names.end(), kRetro), names.end());
}

// With neither internal skins nor files the name resolves nowhere: the manager switches itself off
// and the label hears AC_REMOVESKIN.
TEST_F(SkinManagerTest, NoSkinAnywhereSwitchesTheManagerOffWithARemoval) {
  TForm* form = Form("main");
  TLabel* label = Label(form, "label");
  Hook(label);
  auto* manager = new TsSkinManager(form);
  manager->SetSkinDirectory(dir_.string());
  manager->SetSkinName("Anything");
  EXPECT_FALSE(manager->Active());
  EXPECT_EQ(manager->CurrentSkin(), nullptr);
  EXPECT_EQ(Names(AC_REMOVESKIN), std::vector<std::string>{"label"});
  // With no skin, SkinInfo reports "N/A".
  EXPECT_EQ(manager->SkinInfo(), "N/A");
}

TEST_F(SkinManagerTest, BrokenPackageLeavesTheOldSkinAndNameInForce) {
  TForm* form = Form("main");
  TLabel* label = Label(form, "label");
  TsSkinManager* manager = ReadyManager(form, kRetro);
  const Skin* before = manager->CurrentSkin();
  ASSERT_NE(before, nullptr);
  // The palette is copied so that a change to the current skin's colours would be caught, not only
  // a replaced pointer.
  const auto palette = before->palette;
  Hook(label);

  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    bool format_error;  // the package yields no options at all
  };
  // A real package cut to a third of its length; its case is marked as still yielding options, so
  // its message is not the fixed format-error text.
  std::vector<std::uint8_t> truncated = manager->InternalSkins().Items[0].Data;
  truncated.resize(truncated.size() / 3);
  const Case cases[] = {{"garbage", {'n', 'o', 't', ' ', 'a', ' ', 's', 'k', 'i', 'n'}, true},
                        {"empty", {}, true},
                        {"truncated", truncated, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    boxes_.clear();
    journal_.clear();
    WriteFile("Broken.tsz", c.bytes);
    // Each failed load must leave the name, skin, palette and active state untouched, announce
    // nothing and show a non-empty message.
    manager->SetSkinName("Broken");
    EXPECT_EQ(manager->SkinName(), kRetro);
    EXPECT_EQ(manager->CurrentSkin(), before);
    EXPECT_EQ(manager->CurrentSkin()->palette, palette);
    EXPECT_TRUE(manager->SkinActive());
    EXPECT_FALSE(aSkinChanging);
    EXPECT_TRUE(journal_.empty());  // nothing announced
    ASSERT_FALSE(boxes_.empty());
    EXPECT_FALSE(boxes_.back().text.empty());
    // Garbage and empty files give the fixed text naming the skin.
    if (c.format_error) {
      EXPECT_EQ(boxes_.back().text,
                "Internal format error in the \"Broken\" skin. Please, update this skin to latest version.");
    }
  }
}

TEST_F(SkinManagerTest, ReceiverThatThrowsLeavesNoFlagStuck) {
  TForm* form = Form("main");
  TLabel* label = Label(form, "label");
  TsSkinManager* manager = ReadyManager(form, kRetro);
  bool throw_now = true;
  Hook(label, [&](TMessage& m) {
    // Throws from inside the broadcast, after the new skin has already been made current.
    if (throw_now && AcCode(m.WParam) == AC_SETNEWSKIN) throw std::runtime_error("receiver failed");
    return false;
  });
  EXPECT_THROW(manager->SetSkinName("Golden (внутренний)"), std::runtime_error);
  // The flags set around the broadcast are cleared even though the exception escaped SetSkinName.
  EXPECT_FALSE(RestrictDrawing);
  EXPECT_FALSE(aSkinChanging);
  EXPECT_TRUE(manager->SkinActive());  // the new skin is in force
  EXPECT_EQ(manager->SkinName(), "Golden (внутренний)");
  throw_now = false;
  journal_.clear();
  // Broadcasting still reaches the label after the failed one.
  manager->SendNewSkin();
  EXPECT_EQ(Names(AC_SETNEWSKIN), std::vector<std::string>{"label"});
}

TEST_F(SkinManagerTest, ColourPropertiesReloadOnlyOnChangeAndBrightnessIsLimited) {
  TForm* form = Form("main");
  TLabel* label = Label(form, "label");
  TsSkinManager* manager = ReadyManager(form, kRetro);
  Hook(label);
  const std::int32_t main_colour = manager->CurrentSkin()->palette[pcMainColor];
  EXPECT_EQ(manager->LoadCount(), 1);
  // Setting each colour property to its current value of 0 reloads nothing and sends nothing.
  manager->SetHueOffset(0);
  manager->SetSaturation(0);
  manager->SetBrightness(0);
  EXPECT_EQ(manager->LoadCount(), 1);
  EXPECT_TRUE(journal_.empty());

  manager->SetHueOffset(120);
  EXPECT_EQ(manager->LoadCount(), 2);
  // The reload rotates the main colour by the offset, as HueColour computes it.
  EXPECT_EQ(manager->CurrentSkin()->palette[pcMainColor], HueColour(main_colour, 120));
  EXPECT_EQ(Names(AC_SETNEWSKIN), std::vector<std::string>{"label"});
  manager->SetHueOffset(120);
  EXPECT_EQ(manager->LoadCount(), 2);

  // Brightness is clamped to the range -100 to 100: 150 reads back as 100 and -400 as -100.
  manager->SetBrightness(150);
  EXPECT_EQ(manager->Brightness(), 100);
  manager->SetBrightness(-400);
  EXPECT_EQ(manager->Brightness(), -100);
}

TEST_F(SkinManagerTest, HotTrackingFollowsWindowsAndForgetsDeadOnes) {
  TForm* form = Form("main", {0, 0, 400, 300});
  TPanel* a = Panel(form, "a", {0, 0, 100, 100});
  TPanel* b = Panel(form, "b", {200, 0, 300, 100});
  TLabel* spot = Label(form, "spot");
  form->Show();
  TsSkinManager* manager = ReadyManager(form, kRetro);
  for (TControl* c : std::vector<TControl*>{a, b, spot}) Hook(c);
  // Every hover message carries the manager as its LParam.
  const LPARAM self = reinterpret_cast<LPARAM>(manager);

  // Moving the hot window from a to b produces an enter for a, a leave for a, then an enter for b.
  manager->SetActiveControl(a->Handle());
  manager->SetActiveControl(b->Handle());
  ASSERT_EQ(journal_.size(), 3u);
  EXPECT_EQ(journal_[0].name, "a");
  EXPECT_EQ(journal_[0].code, AC_MOUSEENTER);
  EXPECT_EQ(journal_[1].name, "a");
  EXPECT_EQ(journal_[1].code, AC_MOUSELEAVE);
  EXPECT_EQ(journal_[2].name, "b");
  EXPECT_EQ(journal_[2].code, AC_MOUSEENTER);
  for (const Entry& e : journal_) EXPECT_EQ(e.lparam, self);

  // The pointer inside b keeps it; outside, the check clears it and b hears of it.
  journal_.clear();
  MovePointer(250, 50);
  // CheckHot keeps the hot window while the pointer is inside it.
  manager->CheckHot();
  EXPECT_EQ(manager->ActiveControl(), b->Handle());
  manager->SetActiveGraphControl(spot);
  // The point 50, 250 lies outside both a and b.
  MovePointer(50, 250);
  manager->CheckHot();
  EXPECT_EQ(manager->ActiveControl(), nullptr);
  EXPECT_EQ(manager->ActiveGraphControl(), nullptr);
  // The graph control is told to leave before the windowed control.
  EXPECT_EQ(Names(AC_MOUSELEAVE), (std::vector<std::string>{"spot", "b"}));

  // Dead window and freed control: forgotten, never messaged.
  manager->SetActiveControl(a->Handle());
  manager->SetActiveGraphControl(spot);
  // Freeing the hot graph control clears it at once.
  delete spot;
  EXPECT_EQ(manager->ActiveGraphControl(), nullptr);
  // The handle is read before deletion; its window is destroyed together with a.
  const HWND dead = a->Handle();
  delete a;
  journal_.clear();
  // CheckHot drops the dead window without messaging it, and setting it as hot again is refused.
  manager->CheckHot();
  EXPECT_EQ(manager->ActiveControl(), nullptr);
  manager->SetActiveControl(dead);
  EXPECT_EQ(manager->ActiveControl(), nullptr);
  EXPECT_TRUE(journal_.empty());
}

TEST_F(SkinManagerTest, SecondManagerIsNotDefaultAndShutdownRemovesTheSkin) {
  TForm* form = Form("main");
  TLabel* label = Label(form, "label");
  TsSkinManager* first = ReadyManager(form, kRetro);
  // A manager created while another exists does not become the default.
  auto second = std::make_unique<TsSkinManager>(nullptr);
  EXPECT_TRUE(first->IsDefault());
  EXPECT_FALSE(second->IsDefault());
  // Clearing the flag on a manager that is not the default leaves the default unchanged.
  second->SetIsDefault(false);
  EXPECT_EQ(TsSkinManager::DefaultManager(), first);
  Hook(label);
  // Deleting the default announces AC_REMOVESKIN and leaves no default, even though the second
  // manager still lives.
  delete first;
  EXPECT_EQ(Names(AC_REMOVESKIN), std::vector<std::string>{"label"});
  EXPECT_EQ(TsSkinManager::DefaultManager(), nullptr);
  second.reset();
}

// Builds a zero-filled record of fixed size: a 4-byte little-endian magic, a 128-byte name field,
// a 512-byte directory field, and the data field from offset 644. Strings are copied without
// terminators, so a field filled to its full length stays unterminated.
std::vector<std::uint8_t> PreviewRecord(std::int32_t magic, const std::string& name, const std::string& dir,
                                        const std::string& data) {
  std::vector<std::uint8_t> r(kPreviewRecordSize, 0);
  for (int i = 0; i < 4; ++i) r[std::size_t(i)] = std::uint8_t(std::uint32_t(magic) >> (8 * i));
  std::copy(name.begin(), name.end(), r.begin() + 4);
  std::copy(dir.begin(), dir.end(), r.begin() + 4 + 128);
  std::copy(data.begin(), data.end(), r.begin() + 4 + 128 + 512);
  return r;
}

TEST(PreviewRecordTest, ShortWrongAndUnterminatedRecordsAreBounded) {
  // A record one byte short, or an empty one, is rejected.
  EXPECT_FALSE(ParseSkinData(std::vector<std::uint8_t>(kPreviewRecordSize - 1, 0)).has_value());
  EXPECT_FALSE(ParseSkinData({}).has_value());
  // A record with any other magic is rejected.
  EXPECT_FALSE(ParseSkinData(PreviewRecord(0xA401, "x", "y", "z")).has_value());
  EXPECT_FALSE(ParseCopyData(nullptr).has_value());
  // A block of full size but with no data pointer is rejected.
  COPYDATASTRUCT no_data{7, 30645, nullptr};
  EXPECT_FALSE(ParseCopyData(&no_data).has_value());

  // A zero byte after each string ends it, and the parsed fields read back exactly as written.
  auto ok = ParseSkinData(PreviewRecord(0xA400, "Skin", "/skins", "[GLOBALINFO]\n"));
  ASSERT_TRUE(ok.has_value());
  EXPECT_EQ(ok->SkinName, "Skin");
  EXPECT_EQ(ok->SkinDir, "/skins");
  EXPECT_EQ(ok->Data, "[GLOBALINFO]\n");

  // No terminator anywhere: each string stops at the end of its own field.
  auto full = ParseSkinData(PreviewRecord(0xA400, std::string(128, 'N'), std::string(512, 'D'), std::string(30001, 'T')));
  ASSERT_TRUE(full.has_value());
  EXPECT_EQ(full->SkinName, std::string(128, 'N'));
  EXPECT_EQ(full->SkinDir, std::string(512, 'D'));
  EXPECT_EQ(full->Data, std::string(30001, 'T'));
}

TEST_F(SkinManagerTest, MalformedPreviewHandOverIsIgnored) {
  TForm* form = Form("main");
  TsSkinManager* manager = ReadyManager(form, kRetro);
  const Skin* before = manager->CurrentSkin();
  auto record = PreviewRecord(0xA400, "Edited", dir_.string(), "[GLOBALINFO]\nVERSION=12\n");
  // A block ten bytes shorter than the record is refused, as is a message with no block at all;
  // neither changes the skin.
  COPYDATASTRUCT short_block{7, DWORD(record.size() - 10), record.data()};
  TMessage m{WM_COPYDATA, 7, reinterpret_cast<LPARAM>(&short_block), 0};
  // MainWindowHook returns false for a message it did not consume.
  EXPECT_FALSE(manager->MainWindowHook(m));
  TMessage none{WM_COPYDATA, 7, 0, 0};
  EXPECT_FALSE(manager->MainWindowHook(none));
  EXPECT_EQ(manager->CurrentSkin(), before);
  EXPECT_EQ(manager->SkinName(), kRetro);

  COPYDATASTRUCT block{7, DWORD(record.size()), record.data()};
  TMessage good{WM_COPYDATA, 7, reinterpret_cast<LPARAM>(&block), 0};
  // A whole record is consumed and loads the handed-over options under the record's name.
  EXPECT_TRUE(manager->MainWindowHook(good));
  EXPECT_EQ(manager->SkinName(), "Edited");
  EXPECT_NE(manager->CurrentSkin(), before);
}

TEST_F(SkinManagerTest, TheDefaultManagerServesTheApplicationWindowWhileItLives) {
  TForm* form = Form("main");
  TsSkinManager* manager = ReadyManager(form, kRetro);
  ASSERT_EQ(TsSkinManager::DefaultManager(), manager);
  Hook(form);
  form->HandleNeeded();  // the broadcast goes to forms with a window
  HWND app_window = Application->Handle();
  // While the manager lives, this message to the application window reaches the windowed form as
  // AC_INVALIDATE.
  SendMessage(app_window, 0xB000, 0, 0);
  EXPECT_EQ(Names(AC_INVALIDATE), std::vector<std::string>{"main"});
  SendMessage(app_window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  // Minimizing and restoring through the application window are tracked in ShowState.
  EXPECT_EQ(manager->ShowState(), SW_SHOWMINIMIZED);
  SendMessage(app_window, WM_SYSCOMMAND, SC_RESTORE, 0);
  EXPECT_EQ(manager->ShowState(), SW_SHOWNORMAL);
  delete manager;  // its hook goes with it
  journal_.clear();
  SendMessage(app_window, 0xB000, 0, 0);
  SendMessage(app_window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  // After the manager is deleted, neither message reaches the form.
  EXPECT_TRUE(Names(AC_INVALIDATE).empty());
}

TEST(ManagerOptionsTest, DefaultsClassListsAndScales) {
  TacAnimEffects anim;
  EXPECT_EQ(anim.Minimizing.Time, 120);
  EXPECT_EQ(anim.SkinChanging.Time, 100);
  EXPECT_EQ(anim.SkinChanging.Mode, atFading);
  EXPECT_EQ(anim.FormShow.Mode, atAero);
  EXPECT_FALSE(anim.BlendOnMoving.Active);
  EXPECT_EQ(anim.BlendOnMoving.Time, 1000);
  EXPECT_EQ(anim.BlendOnMoving.BlendValue, 170);

  TsThirdPartyList list;
  // Entry 9 mixes blank lines with surrounding spaces; LoadThirdNames trims each line and drops
  // the empty ones.
  list.Texts[9] = "TTreeView\n  TMyTree \r\n\n ";
  const auto lists = LoadThirdNames(list);
  // Entry 1 keeps its default list.
  EXPECT_EQ(lists[1], std::vector<std::string>{"TButton"});
  // Entry 0 starts as a single space, which yields an empty list.
  EXPECT_EQ(list.Texts[0], " ");
  EXPECT_TRUE(lists[0].empty());
  EXPECT_EQ(lists[9], (std::vector<std::string>{"TTreeView", "TMyTree"}));

  // Boundaries fall at 120, 144 and 192 DPI; below 120 the scale stays 0 and above 192 it stays 3.
  const std::pair<int, int> dpi[] = {{96, 0}, {119, 0}, {120, 1}, {143, 1}, {144, 2}, {191, 2}, {192, 3}, {400, 3}};
  for (auto [d, s] : dpi) EXPECT_EQ(SysFontScaleFromDpi(d), s) << d;
}

class ScaleTest : public ManagerTest {};

TEST_F(ScaleTest, ScaleIntByModeAndSystemScale) {
  TsSkinManager manager(nullptr);
  struct Case {
    TacScaleMode mode;
    int sys_font;
    int value, system_scale, expected;
  };
  // Fractions are dropped toward zero: 10 at sm125 gives 12, 11 at sm150 gives 16, and -11 gives
  // -16. With a system scale, sm200 over index 1 turns 30 into 48, while sm150 over 2 and sm125
  // over 3 leave 30 unchanged. smAuto takes SysFontScale: 2 turns 10 into 15, and 3 over 1 turns 8
  // into 12.
  const Case cases[] = {
      {smOldMode, 0, 10, 0, 10}, {smOldMode, 0, 10, 2, 10}, {sm100, 0, 10, 0, 10},
      {sm125, 0, 10, 0, 12},     {sm150, 0, 11, 0, 16},     {sm200, 0, 10, 0, 20},
      {sm150, 0, -11, 0, -16},   {sm200, 0, 30, 1, 48},     {sm150, 0, 30, 2, 30},
      {sm125, 0, 30, 3, 30},     {smAuto, 2, 10, 0, 15},    {smAuto, 3, 8, 1, 12},
  };
  for (const Case& c : cases) {
    manager.Options.SetScaleMode(c.mode);
    manager.SysFontScale = c.sys_font;
    EXPECT_EQ(manager.ScaleInt(c.value, c.system_scale), c.expected) << c.mode << " " << c.value << " " << c.system_scale;
  }
  manager.Options.SetScaleMode(smAuto);
  manager.SysFontScale = 2;
  EXPECT_EQ(manager.GetScale(), 2);
  EXPECT_EQ(aScalePercents[std::size_t(manager.GetScale())], 150);
  manager.ScrollsOptions.SetScrollSize(9);
  EXPECT_EQ(manager.GetScrollSize(), 9);
  // The combo button size is the scroll size capped by the system's vertical scroll bar width.
  EXPECT_EQ(manager.GetComboBtnSize(), std::min(9, GetSystemMetrics(SM_CXVSCROLL)));
}

}  // namespace
}  // namespace mgrtest

namespace mgrtest {
namespace {

// Packs a single OPTIONS.DAT member, so that a skin can be made from options text alone.
std::vector<std::uint8_t> OptionsOnlyPackage(const std::string& options) {
  const skindata::PackageMember member{"OPTIONS.DAT", std::vector<std::uint8_t>(options.begin(), options.end())};
  return skindata::WritePackage(std::span<const skindata::PackageMember>(&member, 1));
}

// A version newer than the loader expects shows exactly one message box yet still loads, and
// SkinInfo reports the version text.
TEST_F(SkinManagerTest, TooNewSkinWarnsOnceAndStillLoads) {
  WriteFile("Future.tsz", OptionsOnlyPackage("[GLOBALINFO]\nVERSION=13.5\n"));
  TForm* form = Form("main");
  TsSkinManager* manager = ReadyManager(form, "Future");
  EXPECT_EQ(manager->SkinName(), "Future");
  ASSERT_NE(manager->CurrentSkin(), nullptr);
  EXPECT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(manager->SkinInfo(), "13.5");
}

TEST_F(SkinManagerTest, TimerClearsTheHotWindowWithinAHundredMilliseconds) {
  TForm* form = Form("main", {0, 0, 400, 300});
  TPanel* a = Panel(form, "a", {0, 0, 100, 100});
  form->Show();
  TsSkinManager* manager = ReadyManager(form, kRetro);
  Hook(a);
  // The pointer starts inside a so that a can be made hot.
  MovePointer(50, 50);
  manager->SetActiveControl(a->Handle());
  MovePointer(300, 250);
  // After 60 ms the hot window is still kept; after 120 ms it has been cleared and a hears a
  // leave.
  display_.AdvanceClock(60);
  app_->ProcessMessages();
  EXPECT_EQ(manager->ActiveControl(), a->Handle());  // not yet
  display_.AdvanceClock(60);
  app_->ProcessMessages();
  EXPECT_EQ(manager->ActiveControl(), nullptr);
  EXPECT_EQ(Names(AC_MOUSELEAVE), std::vector<std::string>{"a"});
}

// Switching off removes the skin and announces the removal; switching on loads and announces
// again, two loads in all.
TEST_F(SkinManagerTest, SwitchingOffRemovesAndSwitchingOnLoadsAgain) {
  TForm* form = Form("main");
  TLabel* label = Label(form, "label");
  TsSkinManager* manager = ReadyManager(form, kRetro);
  Hook(label);
  manager->SetActive(false);
  EXPECT_EQ(manager->CurrentSkin(), nullptr);
  EXPECT_FALSE(manager->SkinActive());
  EXPECT_EQ(Names(AC_REMOVESKIN), std::vector<std::string>{"label"});
  manager->SetActive(true);
  EXPECT_NE(manager->CurrentSkin(), nullptr);
  EXPECT_EQ(Names(AC_SETNEWSKIN), std::vector<std::string>{"label"});
  EXPECT_EQ(manager->LoadCount(), 2);
}

// Two managers on one form each announce with themselves as LParam, in call order, and the first
// one created stays the default.
TEST_F(SkinManagerTest, EveryManagerAnnouncesToEveryFormWithItselfAsSender) {
  TForm* form = Form("main");
  TLabel* label = Label(form, "label");
  TsSkinManager* first = ReadyManager(form, kRetro);
  TsSkinManager* second = ReadyManager(form, "Golden (внутренний)");
  Hook(label);
  second->SendNewSkin();
  first->SendNewSkin();
  ASSERT_EQ(Names(AC_SETNEWSKIN).size(), 2u);
  EXPECT_EQ(journal_[0].lparam, reinterpret_cast<LPARAM>(second));
  EXPECT_EQ(journal_[1].lparam, reinterpret_cast<LPARAM>(first));
  EXPECT_TRUE(first->IsDefault());
}

}  // namespace
}  // namespace mgrtest

namespace mgrtest {
namespace {

// SystemColourSource yields the current palette only for the default manager, with ChangeSysColors
// set and a skin in force.
TEST_F(SkinManagerTest, SystemColoursFollowTheSkinOnlyWhenAsked) {
  TForm* form = Form("main");
  TsSkinManager* manager = ReadyManager(form, kRetro);
  EXPECT_EQ(manager->SystemColourSource().palette, nullptr);  // off by default
  EXPECT_EQ(SkinSysColor(COLOR_WINDOW, manager->SystemColourSource()), std::nullopt);
  manager->Options.ChangeSysColors = true;
  EXPECT_EQ(manager->SystemColourSource().palette, &manager->CurrentSkin()->palette);
  // COLOR_WINDOW maps to the palette's edit background.
  EXPECT_EQ(SkinSysColor(COLOR_WINDOW, manager->SystemColourSource()), manager->CurrentSkin()->palette[pcEditBG]);
  auto other = std::make_unique<TsSkinManager>(nullptr);  // not the default: never
  other->Options.ChangeSysColors = true;
  EXPECT_EQ(other->SystemColourSource().palette, nullptr);
  manager->SetActive(false);
  EXPECT_EQ(manager->SystemColourSource().palette, nullptr);
}

}  // namespace
}  // namespace mgrtest

namespace mgrtest {
namespace {

// Seven internal skins plus one packed file make eight names; a file's entry is its name without
// the .tsz extension.
TEST_F(SkinManagerTest, SkinListShowsInternalSkinsThenPackedFilesOfTheDirectory) {
  TForm* form = Form("main");
  TsSkinManager* manager = ReadyManager(form, kRetro);
  // Stores an internal skin's package under a new file name.
  WriteFile("Extra.tsz", manager->InternalSkins().Items[1].Data);
  const std::vector<std::string> names = manager->SkinNames();
  EXPECT_EQ(names.size(), 8u);
  EXPECT_NE(std::find(names.begin(), names.end(), "Extra"), names.end());
  for (const auto& skin : manager->InternalSkins().Items)
    EXPECT_NE(std::find(names.begin(), names.end(), skin.Name), names.end()) << skin.Name;
  manager->SetSkinName("Extra");
  EXPECT_EQ(manager->SkinName(), "Extra");
}

}  // namespace
}  // namespace mgrtest

namespace mgrtest {
namespace {

TEST_F(SkinManagerTest, LayoutNamingABrokenSkinShowsTheErrorAndAnnouncesNothing) {
  WriteFile("Broken.tsz", {'x', 'y'});
  TForm* form = LoadingForm("main");
  auto* manager = new TsSkinManager(form);
  manager->SetSkinName("Broken");
  manager->InternalSkins() = MakeInternalSkins();
  manager->SetSkinDirectory(dir_.string());
  Hook(Label(form, "label"));
  form->EndLayout();
  // The broken file is found, so no fallback applies: no skin loads at all, unlike a name that
  // resolves nowhere.
  EXPECT_EQ(manager->CurrentSkin(), nullptr);
  EXPECT_FALSE(manager->SkinActive());
  EXPECT_TRUE(Names(AC_SETNEWSKIN).empty());
  ASSERT_FALSE(boxes_.empty());
  EXPECT_NE(boxes_.back().text.find("Broken"), std::string::npos);
  EXPECT_FALSE(aSkinChanging);
  manager->SetSkinName(kRetro);  // a later good name still loads
  EXPECT_NE(manager->CurrentSkin(), nullptr);
  EXPECT_EQ(Names(AC_SETNEWSKIN), std::vector<std::string>{"label"});
}

}  // namespace
}  // namespace mgrtest

namespace mgrtest {
namespace {

// Reads the colour held in a brush's logical description.
COLORREF BrushColour(HBRUSH brush) {
  LOGBRUSH lb{};
  GetObject(brush, sizeof lb, &lb);
  return lb.lbColor;
}

// Creates and frees a pen only to read back the colour stored at its creation.
COLORREF NewPenColour(COLORREF value) {
  HPEN pen = CreatePen(PS_SOLID, 1, value);
  LOGPEN lp{};
  GetObject(pen, sizeof lp, &lp);
  DeleteObject(pen);
  return lp.lopnColor;
}

TEST_F(SkinManagerTest, ProcessSystemColoursFollowTheDefaultManagersSkinOnlyWhenAsked) {
  // A skin of options alone: every colour it leaves out is taken from the system's.
  WriteFile("Plain.tsz", OptionsOnlyPackage("[GLOBALINFO]\nVERSION=12\n"));
  TForm* form = Form("main");
  TsSkinManager* manager = ReadyManager(form, "Plain");
  ASSERT_NE(manager->CurrentSkin(), nullptr);
  const Palette first = manager->CurrentSkin()->palette;
  // Plain's edit background equals the fixed system window colour, since Plain leaves that colour
  // out.
  ASSERT_EQ(COLORREF(first[pcEditBG]), gdi::FixedSysColor(COLOR_WINDOW));
  manager->SetSkinName(kRetro);
  // Masks off the top byte so that palette entries compare as COLORREF values.
  auto rgb = [](std::int32_t c) { return COLORREF(std::uint32_t(c) & 0xFFFFFFu); };

  // Off by default: the system's own answers.
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), gdi::FixedSysColor(COLOR_WINDOW));
  EXPECT_EQ(BrushColour(GetSysColorBrush(COLOR_HIGHLIGHT)), gdi::FixedSysColor(COLOR_HIGHLIGHT));
  // With following off, a pen keeps the value it was created with.
  EXPECT_EQ(NewPenColour(15), 15u);

  manager->Options.ChangeSysColors = true;
  const Palette& retro = manager->CurrentSkin()->palette;
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), rgb(retro[pcEditBG]));
  EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHTTEXT), rgb(retro[pcSelectionText_Focused]));
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), gdi::FixedSysColor(COLOR_BTNFACE));  // never replaced
  EXPECT_EQ(BrushColour(GetSysColorBrush(COLOR_HIGHLIGHT)), rgb(retro[pcSelectionBG_Focused]));
  EXPECT_EQ(BrushColour(GetSysColorBrush(COLOR_BTNFACE)), gdi::FixedSysColor(COLOR_BTNFACE));
  // A pen value of 15 comes back as the skin's main colour, while a plain RGB value is kept.
  EXPECT_EQ(NewPenColour(15), rgb(retro[pcMainColor]));
  EXPECT_EQ(NewPenColour(RGB(1, 2, 3)), RGB(1, 2, 3));

  // A skin loaded while the colours follow the one in force takes the system's own colours for
  // whatever it leaves out: after a hue change and back it is the skin it was, not a skin
  // built on the recoloured one's selection colour.
  manager->SetSkinName("Plain");
  EXPECT_EQ(manager->CurrentSkin()->palette, first);
  EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), rgb(first[pcSelectionBG_Focused]));
  manager->SetHueOffset(180);
  ASSERT_NE(manager->CurrentSkin()->palette[pcSelectionBG_Focused], first[pcSelectionBG_Focused]);
  EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), rgb(manager->CurrentSkin()->palette[pcSelectionBG_Focused]));
  // A hue of 0 gives back Plain's original palette exactly.
  manager->SetHueOffset(0);
  EXPECT_EQ(manager->CurrentSkin()->palette, first);

  // Another manager never decides, whatever its option.
  auto other = std::make_unique<TsSkinManager>(nullptr);
  other->Options.ChangeSysColors = true;
  // With the default manager's option off, the other manager's option changes nothing.
  manager->Options.ChangeSysColors = false;
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), gdi::FixedSysColor(COLOR_WINDOW));
  manager->Options.ChangeSysColors = true;

  manager->SetActive(false);  // no skin in force
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), gdi::FixedSysColor(COLOR_WINDOW));
  manager->SetActive(true);
  // Switching on again reloads Plain, whose edit background is the system's window colour.
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), rgb(first[pcEditBG]));

  delete manager;  // the default gone: the system's answers again
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), gdi::FixedSysColor(COLOR_WINDOW));
  EXPECT_EQ(BrushColour(GetSysColorBrush(COLOR_HIGHLIGHT)), gdi::FixedSysColor(COLOR_HIGHLIGHT));
}

}  // namespace
}  // namespace mgrtest
