// The skin data of a control on the headless display: section resolution, the cache and the
// background answers, colours, the hot state, updates and the owner's hook.
#include <algorithm>
#include <string>

#include "platform/framework/panel.h"
#include "skin/controls/common/common_data.h"
#include "skin/controls/common/common_messages.h"
#include "skin/data/engine_delivery.h"
#include "skin/data/skin_manager.h"
#include "tests/skincommon/skinned_box.h"
#include "tests/skindata/skin_fixture.h"
#include "tests/skinmanager/manager_fixture.h"

namespace skincommontest {
namespace {

using namespace skindata;
using namespace skincontrols;
using paint::TacBGInfo;
using paint::TacBGType;

// Test skin where PANEL's 8421504 is 0x808080, the fill colour the answers below expect. MYPANEL
// has no keys of its own and names BORDERED as its parent, which the first test uses to check
// border inheritance.
constexpr std::string_view kOptions =
    "[GLOBALINFO]\nVERSION=11\nMASTERBITMAP=MASTER.BMP\nCOLOR=12632256\n"
    "[PANEL]\nSTATES=1\nCOLOR=8421504\n"
    "[EDIT]\nSTATES=2\nCOLOR=16777215\nHOTCOLOR=65535\nFONTCOLOR=0\nHOTFONTCOLOR=255\n"
    "[COMBOBOX]\nSTATES=1\nCOLOR=1\n"
    "[TSKINNEDBOX]\nSTATES=1\nCOLOR=2\n"
    "[HALF]\nSTATES=1\nCOLOR=0\nTRANSPARENCY=50\n"
    "[FIFTH]\nSTATES=1\nCOLOR=0\nTRANSPARENCY=20\n"
    "[CLEAR]\nSTATES=1\nTRANSPARENCY=100\n"
    "[SHADED]\nSTATES=1\nGRADIENTPERCENT=100\n"
    "GRADIENTDATA=16777215;15922162;51;0;0;15922162;14870242;46;0;0;14870242;14870242;0;0;0\n"
    "[BORDERED]\nSTATES=1\nCOLOR=3\nBORDERSMASK=^0000^0000^0030^0020^0000^0000^0000^0000^3^0^0^0\n"
    "[MYPANEL]\nPARENTCLASS=BORDERED\n";

// One stored skin named "Test", packed with the options and the 64 × 32 master bitmap that
// MASTERBITMAP names.
TsStoredSkins TestSkins() {
  using namespace testing_support;
  TsStoredSkins skins;
  TsStoredSkin skin;
  skin.Name = "Test";
  skin.Data = MakePackage(kOptions, {{"MASTER.BMP", EncodeBmp24(PositionMaster(64, 32))}});
  skins.Items.push_back(std::move(skin));
  return skins;
}

class CommonDataTest : public mgrtest::ManagerTest {
 protected:
  // A loading form with a manager on the test skin; End() finishes the layout (loads and
  // announces the skin).
  TForm* StartForm() {
    // The form stays in layout, so boxes can be added before End() loads the skin. Index and any
    // read of skin indexes need End() to have run first.
    form_ = LoadingForm("form", RECT{10, 10, 410, 310});
    manager_ = new TsSkinManager(form_);
    manager_->InternalSkins() = TestSkins();
    manager_->SetSkinName("Test");
    return form_;
  }
  void End() {
    form_->EndLayout();
    ASSERT_NE(manager_->CurrentSkin(), nullptr);
  }
  // Boxes are named box1, box2 and so on, so failure messages identify them. A section is set only
  // when one is given; otherwise the box resolves its section by class code, owner answer or class
  // name.
  TSkinnedBox* Box(TWinControl* parent, int coc, const std::string& section = {}, RECT b = {0, 0, 100, 50}) {
    auto* box = new TSkinnedBox(TopOf(parent), coc);
    box->SetName("box" + std::to_string(++boxes_));
    box->SetBounds(b.left, b.top, b.Width(), b.Height());
    box->SetParent(parent);
    if (!section.empty()) box->SkinData.SetSkinSection(section);
    return box;
  }
  // Reads the current skin, which End() has asserted is present.
  int Index(const char* section) const { return manager_->CurrentSkin()->GetSkinIndex(section); }
  // Sends AC_GETBG with a default record and returns whatever the control fills in.
  static TacBGInfo AskBG(TControl* c) {
    TacBGInfo info;
    c->Perform(SM_ALPHACMD, AC_GETBG_HI, reinterpret_cast<LPARAM>(&info));
    return info;
  }

  TForm* form_ = nullptr;
  TsSkinManager* manager_ = nullptr;
  int boxes_ = 0;
};

// The adapter and the combo-ex map their class codes to EDIT and COMBOBOX. The asking box gets
// PANEL's index from its AC_GETDEFINDEX answer while its section name stays empty. The silent box
// is asked but answers nothing, so its index is -1. The unknown code falls back to the upper-cased
// class name.
TEST_F(CommonDataTest, SectionResolvesByNameClassCodeOwnerAnswerAndClassName) {
  TForm* form = StartForm();
  TSkinnedBox* adapter = Box(form, COC_TsAdapter);
  TSkinnedBox* combo_ex = Box(form, COC_TsComboBoxEx);
  TSkinnedBox* asking = Box(form, COC_TsButton);
  asking->default_section = "PANEL";
  TSkinnedBox* silent = Box(form, COC_TsButton);  // asked, answers nothing
  TSkinnedBox* unknown = Box(form, COC_Unknown);
  TSkinnedBox* named = Box(form, COC_TsButton, "mypanel");
  End();

  struct Case {
    TSkinnedBox* box;
    const char* section;  // nullptr: none
    int index;
  };
  const Case cases[] = {
      {adapter, "EDIT", Index("EDIT")},
      {combo_ex, "COMBOBOX", Index("COMBOBOX")},
      {asking, "", Index("PANEL")},
      {silent, "", -1},
      {unknown, "TSKINNEDBOX", Index("TSKINNEDBOX")},
      {named, "MYPANEL", Index("MYPANEL")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.box->SkinData.SkinSection(), c.section) << c.box->Name();
    EXPECT_EQ(c.box->SkinData.SkinIndex, c.index) << c.box->Name();
  }
  EXPECT_GE(Index("MYPANEL"), 0);
  EXPECT_GT(asking->Count(AC_GETDEFINDEX), 0);
  // The adapter's class code decides its section, so it is never asked for a default index.
  EXPECT_EQ(adapter->Count(AC_GETDEFINDEX), 0);
  // The section inherits its parent section's border through the manager's skin.
  const Skin& skin = *manager_->CurrentSkin();
  // BORDERED must really have a border, or the comparison below would pass as -1 == -1.
  ASSERT_GE(skin.gd[std::size_t(Index("BORDERED"))].BorderIndex, 0);
  EXPECT_EQ(named->SkinData.BorderIndex, skin.gd[std::size_t(Index("BORDERED"))].BorderIndex);
  // PANEL, reached by the owner's answer, has no border.
  EXPECT_EQ(asking->SkinData.BorderIndex, -1);
}

TEST_F(CommonDataTest, SkinSectionIsStoredUpperCasedAndTheSameValueDoesNothing) {
  TForm* form = StartForm();
  TSkinnedBox* box = Box(form, COC_TsButton);
  End();
  // Only the codes caused by the section change are counted.
  box->codes.clear();
  box->SkinData.SetSkinSection("panel");
  EXPECT_EQ(box->SkinData.SkinSection(), "PANEL");
  EXPECT_EQ(box->SkinData.SkinIndex, Index("PANEL"));
  EXPECT_EQ(box->Count(AC_REFRESH), 1);
  // Reset by hand, so a false value afterwards proves the repeated name did nothing.
  box->SkinData.BGChanged = false;
  box->codes.clear();
  box->SkinData.SetSkinSection("PANEL");
  EXPECT_TRUE(box->codes.empty());
  EXPECT_FALSE(box->SkinData.BGChanged);
  // A name the skin does not have: unskinned, told to remove the skin.
  box->SkinData.SetSkinSection("nothing");
  EXPECT_EQ(box->SkinData.SkinIndex, -1);
  EXPECT_EQ(box->Count(AC_REMOVESKIN), 1);
  // By message: a null name changes nothing and answers 0.
  EXPECT_EQ(box->Perform(SM_ALPHACMD, AC_SETSECTION_HI, 0), 0);
  std::string edit = "Edit";
  // The payload is a pointer to a std::string; "Edit" is upper-cased to the EDIT section.
  EXPECT_EQ(box->Perform(SM_ALPHACMD, AC_SETSECTION_HI, reinterpret_cast<LPARAM>(&edit)), 1);
  EXPECT_EQ(box->SkinData.SkinIndex, Index("EDIT"));
}

TEST_F(CommonDataTest, CacheIsPaintedOnlyWhenTheBackgroundChanged) {
  TForm* form = StartForm();
  TSkinnedBox* box = Box(form, COC_TsButton, "SHADED");
  End();
  // Paintings made while End() loaded the skin are left out of the count.
  const int before = box->paintings;
  const TacBGInfo first = AskBG(box);
  EXPECT_EQ(first.BgType, TacBGType::btCache);
  ASSERT_NE(first.Bmp, nullptr);
  EXPECT_EQ(first.Bmp, &box->SkinData.FCacheBmp()->Surface());
  EXPECT_EQ(first.Bmp->width(), 100);
  // The first ask paints the cache once and clears BGChanged.
  EXPECT_EQ(box->paintings, before + 1);
  EXPECT_FALSE(box->SkinData.BGChanged);
  AskBG(box);
  AskBG(box);
  // Further asks reuse the clean cache without painting.
  EXPECT_EQ(box->paintings, before + 1);
  // Marks the background stale, so the next ask repaints.
  box->Perform(SM_ALPHACMD, AC_SETBGCHANGED_HI, 0);
  AskBG(box);
  EXPECT_EQ(box->paintings, before + 2);
  // A resize makes the cache stale through WM_SIZE.
  form->Show();
  box->SetBounds(0, 0, 120, 40);
  const TacBGInfo resized = AskBG(box);
  EXPECT_EQ(box->paintings, before + 3);
  // The cache follows the new 120-pixel width.
  EXPECT_EQ(resized.Bmp->width(), 120);
  // Painting the window reuses the fresh cache.
  box->Repaint();
  EXPECT_EQ(box->paintings, before + 3);
}

TEST_F(CommonDataTest, BackgroundAnswersFillCacheAndNotReady) {
  TForm* form = StartForm();
  TSkinnedBox* filled = Box(form, COC_TsButton, "PANEL");
  TSkinnedBox* cached = Box(form, COC_TsButton, "SHADED");
  auto* unready_parent = new TPanel(form);
  unready_parent->SetParent(form);
  unready_parent->SetBounds(0, 100, 200, 100);
  // Returning true marks the message as handled; every AC_GETBG to this parent answers btNotReady.
  Hook(unready_parent, [](TMessage& m) {
    if (AcCode(m.WParam) != AC_GETBG) return false;
    reinterpret_cast<TacBGInfo*>(m.LParam)->BgType = TacBGType::btNotReady;
    return true;
  });
  // HALF is half transparent, so it needs its parent's background. With the parent not ready, the
  // box answers not ready, stays updating and keeps no cache.
  TSkinnedBox* half = Box(unready_parent, COC_TsButton, "HALF");
  TSkinnedBox* unskinned = Box(form, COC_TsButton, "NO SUCH SECTION");
  unskinned->SetColor(clBtnFace);
  End();

  const TacBGInfo f = AskBG(filled);
  EXPECT_EQ(f.BgType, TacBGType::btFill);
  EXPECT_EQ(f.Color, 0x808080u);
  const TacBGInfo c = AskBG(cached);
  EXPECT_EQ(c.BgType, TacBGType::btCache);
  // The box answers from its own cache, so nothing is shifted.
  EXPECT_EQ(c.Offset.x, 0);
  const TacBGInfo n = AskBG(half);
  EXPECT_EQ(n.BgType, TacBGType::btNotReady);
  EXPECT_TRUE(half->SkinData.FUpdating);
  EXPECT_TRUE(half->SkinData.CacheEmpty());
  // Unskinned: its own colour, never a system-colour value.
  const TacBGInfo u = AskBG(unskinned);
  EXPECT_EQ(u.BgType, TacBGType::btFill);
  // The system colour is converted to RGB and masked to 24 bits before comparison.
  EXPECT_EQ(u.Color, paint::TColor(ColorToRGB(clBtnFace)) & 0xFFFFFF);
  EXPECT_EQ(u.Color & 0xFF000000u, 0u);
  // A null record is never written to.
  EXPECT_EQ(filled->Perform(SM_ALPHACMD, AC_GETBG_HI, 0), 0);
}

TEST_F(CommonDataTest, ClearFastPanelAnswersWithItsParentsAnswerShiftedByItsPosition) {
  TForm* form = StartForm();
  base::Surface32 parent_picture(300, 200);
  auto* parent = new TPanel(form);
  parent->SetParent(form);
  parent->SetBounds(5, 5, 300, 200);
  // The parent claims to be handled and fast, and answers every background request with its own
  // picture at offset (3, 4).
  Hook(parent, [&](TMessage& m) {
    switch (AcCode(m.WParam)) {
      case AC_CTRLHANDLED: m.Result = 1; return true;
      case AC_GETSKINSTATE: m.Result = ACS_FAST; return true;
      case AC_GETBG: {
        auto* info = reinterpret_cast<TacBGInfo*>(m.LParam);
        info->BgType = TacBGType::btCache;
        info->Bmp = &parent_picture;
        info->Offset = POINT{3, 4};
        return true;
      }
      default: return false;
    }
  });
  // Sits at (10, 20) in the parent, so its answer should be the parent's (3, 4) moved to (13, 24).
  TSkinnedBox* clear = Box(parent, COC_TsPanel, "CLEAR", RECT{10, 20, 60, 60});
  TSkinnedBox* plain_parent = Box(form, COC_TsPanel, "PANEL", RECT{0, 220, 200, 280});
  TSkinnedBox* clear_on_plain = Box(plain_parent, COC_TsPanel, "CLEAR", RECT{7, 9, 50, 40});
  End();
  form->HandleNeeded();
  // Makes the box work out its skin state now; the assert checks it came out fast.
  clear->Perform(SM_ALPHACMD, AC_GETSKINSTATE_HI, 1);
  ASSERT_TRUE(clear->SkinData.CtrlSkinState & ACS_FAST);
  const TacBGInfo a = AskBG(clear);
  EXPECT_EQ(a.BgType, TacBGType::btCache);
  EXPECT_EQ(a.Bmp, &parent_picture);
  EXPECT_EQ(a.Offset.x, 13);
  EXPECT_EQ(a.Offset.y, 24);

  // Over a plain skinned panel: the panel's colour, the offset moved the same way.
  plain_parent->Perform(SM_ALPHACMD, AC_GETSKINSTATE_HI, 1);
  ASSERT_TRUE(plain_parent->SkinData.CtrlSkinState & ACS_FAST);
  ASSERT_TRUE(clear_on_plain->SkinData.CtrlSkinState & ACS_FAST);
  const TacBGInfo p = AskBG(plain_parent);
  const TacBGInfo b = AskBG(clear_on_plain);
  EXPECT_EQ(b.BgType, p.BgType);
  // A clear panel passes on the PANEL parent's 0x808080 fill.
  EXPECT_EQ(b.Color, 0x808080u);
  // clear_on_plain sits at (7, 9) inside its parent, hence the +7 and +9.
  EXPECT_EQ(b.Offset.x, p.Offset.x + 7);
  EXPECT_EQ(b.Offset.y, p.Offset.y + 9);
}

TEST_F(CommonDataTest, ControlColourMixesTheParentByTransparency) {
  TForm* form = StartForm();
  auto* white = new TPanel(form);
  white->SetParent(form);
  white->SetBounds(0, 0, 300, 200);
  // The white parent reports itself handled and answers 0xFFFFFF as its control colour.
  Hook(white, [](TMessage& m) {
    if (AcCode(m.WParam) == AC_CTRLHANDLED) return m.Result = 1, true;
    if (AcCode(m.WParam) == AC_GETCONTROLCOLOR) return m.Result = 0xFFFFFF, true;
    return false;
  });
  struct Case {
    const char* section;
    LRESULT control_colour;  // ((p - c) * T + c * 256) >> 8, T out of 256
    paint::TColor bg_colour;  // the parent weighing T * 255 / 100 of 255
  };
  const Case cases[] = {
      {"HALF", 0x313131, 0x7E7E7E},   // (255 * 50) >> 8 = 49; (255 * 127) >> 8 = 126
      {"FIFTH", 0x131313, 0x323232},  // (255 * 20) >> 8 = 19; (255 * 51) >> 8 = 50
      {"PANEL", 0x808080, 0x808080},  // opaque: its own colour
      {"CLEAR", 0xFFFFFF, 0xFFFFFF},  // clear: the parent's
  };
  std::vector<TSkinnedBox*> boxes;
  // All boxes sit on the white parent, so p is 0xFF in every channel for each case.
  for (const Case& c : cases) boxes.push_back(Box(white, COC_TsButton, c.section));
  End();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(boxes[i]->Perform(SM_ALPHACMD, AC_GETCONTROLCOLOR_HI, 0), cases[i].control_colour) << cases[i].section;
    EXPECT_EQ(boxes[i]->SkinData.GetBGColor(0), cases[i].bg_colour) << cases[i].section;
  }
}

TEST_F(CommonDataTest, EditIsHotFromTheMouseOnlyWhenHotEditsAreAllowed) {
  TForm* form = StartForm();
  TSkinnedBox* edit = Box(form, COC_TsEdit, "EDIT");
  TSkinnedBox* button = Box(form, COC_TsButton, "EDIT");
  End();
  // The mouse sets FMouseAbove, but an edit is not active from the mouse alone while hot edits are
  // off.
  edit->Perform(CM_MOUSEENTER, 0, 0);
  EXPECT_TRUE(edit->SkinData.FMouseAbove);
  EXPECT_FALSE(edit->SkinData.ControlIsActive());
  EXPECT_EQ(edit->Color(), clWhite);  // the normal state's colour stays
  // A global flag, put back to false at once so later checks and tests see the default.
  ac_AllowHotEdits = true;
  EXPECT_TRUE(edit->SkinData.ControlIsActive());
  ac_AllowHotEdits = false;
  // The mouse coming over a sibling takes it off the edit (the pointer is not over the edit).
  button->Perform(CM_MOUSEENTER, 0, 0);
  EXPECT_TRUE(button->SkinData.ControlIsActive());
  EXPECT_FALSE(edit->SkinData.FMouseAbove);
  // Set back by hand, so the disabled step below shows that disabling clears it.
  edit->SkinData.FMouseAbove = true;
  // Focus makes any control active.
  edit->SkinData.FFocused = true;
  EXPECT_TRUE(edit->SkinData.ControlIsActive());
  edit->SkinData.FFocused = false;
  edit->SetEnabled(false);
  EXPECT_FALSE(edit->SkinData.ControlIsActive());
  EXPECT_FALSE(edit->SkinData.FMouseAbove);
}

TEST_F(CommonDataTest, EndUpdateSendsEndOnlyAtTheOutermostCall) {
  TForm* form = StartForm();
  TSkinnedBox* box = Box(form, COC_TsButton, "PANEL");
  End();
  box->codes.clear();
  TsCommonData& d = box->SkinData;
  // Each nested begin sends its own AC_BEGINUPDATE and sets the lock.
  d.BeginUpdate();
  d.BeginUpdate();
  EXPECT_EQ(box->Count(AC_BEGINUPDATE), 2);
  EXPECT_TRUE(d.CtrlSkinState & ACS_LOCKED);
  // The inner end only lowers the count, so the box stays updating and locked.
  d.EndUpdate();
  EXPECT_EQ(box->Count(AC_ENDUPDATE), 0);
  EXPECT_TRUE(d.FUpdating);
  EXPECT_TRUE(d.CtrlSkinState & ACS_LOCKED);
  d.EndUpdate();
  EXPECT_EQ(box->Count(AC_ENDUPDATE), 1);
  EXPECT_FALSE(d.FUpdating);
  EXPECT_FALSE(d.CtrlSkinState & ACS_LOCKED);
  d.EndUpdate();  // unmatched: nothing
  EXPECT_EQ(box->Count(AC_ENDUPDATE), 1);
  // The unmatched end does not push the counter below zero.
  EXPECT_EQ(d.FUpdateCount, 0);
}

TEST_F(CommonDataTest, EngineCommandsAnswerFromTheData) {
  TForm* form = StartForm();
  TSkinnedBox* box = Box(form, COC_TsButton, "PANEL", RECT{4, 6, 54, 36});
  End();
  EXPECT_EQ(box->Perform(SM_ALPHACMD, AC_CTRLHANDLED_HI, 0), 1);
  EXPECT_EQ(box->Perform(SM_ALPHACMD, AC_GETSKINDATA_HI, 0), reinterpret_cast<LRESULT>(&box->SkinData));
  TacSectionInfo si;
  box->Perform(SM_ALPHACMD, AC_GETSKININDEX_HI, reinterpret_cast<LPARAM>(&si));
  EXPECT_EQ(si.siSkinIndex, Index("PANEL"));
  RECT r{};
  // The outer rectangle is in parent coordinates: left 4, bottom 6 + 30 = 36.
  box->Perform(SM_ALPHACMD, AC_GETOUTRGN_HI, reinterpret_cast<LPARAM>(&r));
  EXPECT_EQ(r.left, 4);
  EXPECT_EQ(r.bottom, 36);
  box->Perform(SM_ALPHACMD, AC_SETSCALE_HI, 150);
  EXPECT_EQ(box->Perform(SM_ALPHACMD, AC_GETSCALE_HI, 0), 150);
  box->Perform(SM_ALPHACMD, AC_SETSCALE_HI, 0);  // no scale: kept
  EXPECT_EQ(box->Perform(SM_ALPHACMD, AC_GETSCALE_HI, 0), 150);
  box->Perform(SM_ALPHACMD, AC_SETHALFVISIBLE_HI, 0);
  EXPECT_EQ(box->Perform(SM_ALPHACMD, AC_GETHALFVISIBLE_HI, 0), 1);
  // The flag rides in the wParam built by MakeAcWParam. The box reports it through AC_PREPARING
  // and is reset afterwards.
  box->Perform(SM_ALPHACMD, MakeAcWParam(AC_UPDATING, 1), 0);
  EXPECT_EQ(box->Perform(SM_ALPHACMD, AC_PREPARING_HI, 0), 1);
  box->Perform(SM_ALPHACMD, MakeAcWParam(AC_UPDATING, 0), 0);
  // Null payloads are refused, not read.
  for (WORD code : {AC_GETSKININDEX, AC_GETOUTRGN, AC_GETFONTINDEX, AC_UPDATESECTION, AC_PAINTOUTER})
    EXPECT_EQ(box->Perform(SM_ALPHACMD, AcHi(code), 0), 0) << code;
  // Removal for another manager is ignored; for its own it unskins.
  box->Perform(SM_ALPHACMD, AC_REMOVESKIN_HI, 12345);
  EXPECT_EQ(box->SkinData.SkinIndex, Index("PANEL"));
  box->Perform(SM_ALPHACMD, AC_REMOVESKIN_HI, reinterpret_cast<LPARAM>(manager_));
  EXPECT_EQ(box->SkinData.SkinIndex, -1);
  // The window keeps pointing at the box's data after unskinning.
  EXPECT_EQ(GetCommonData(box->Handle()), &box->SkinData);
}

TEST_F(CommonDataTest, ControlDestroyedWithTheHookInstalledLeavesNothingBehind) {
  TForm* form = StartForm();
  TSkinnedBox* box = Box(form, COC_TsButton, "SHADED");
  TSkinnedBox* child = Box(box, COC_TsButton, "CLEAR", RECT{2, 2, 20, 20});
  End();
  form->Show();
  HWND hwnd = box->Handle();
  // The owner hook is in place once the form has been shown.
  ASSERT_TRUE(box->SkinData.OwnerHooked());
  // The child asks once while its parent is still alive, so its answer has a parent to draw on.
  AskBG(child);
  delete box;  // its child goes with it: owned by the form, detached
  EXPECT_FALSE(IsWindow(hwnd));
  // Looking up the destroyed window finds no data left behind.
  EXPECT_EQ(GetCommonData(hwnd), nullptr);
  // The orphan keeps working without its parent.
  EXPECT_EQ(child->Parent(), nullptr);
  const TacBGInfo info = AskBG(child);
  EXPECT_NE(info.BgType, TacBGType::btUnknown);
  delete child;
  // Runs whatever the deletions left queued while the fixture is still alive.
  app_->ProcessMessages();
}

}  // namespace
}  // namespace skincommontest
