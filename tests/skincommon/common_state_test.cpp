// Decisions of the skin data that read the skin only: state clamping, the cache need of
// containers, the background type, the window shape of a border, and the stop hooks.
#include <string>

#include "platform/framework/panel.h"
#include "platform/gdi/gdi.h"
#include "skin/controls/common/common_data.h"
#include "skin/data/skin_manager.h"
#include "tests/skincommon/skinned_box.h"
#include "tests/skindata/skin_fixture.h"
#include "tests/skinmanager/manager_fixture.h"

namespace skincommontest {
namespace {

using namespace skindata;
using namespace skincontrols;

// There is no master bitmap here. CORNERED and CENTRED share the 6 × 6 CORNER.BMP border and
// differ only in the mask's last field, which turns CENTRED's container cache need from 1 to 0
// below.
constexpr std::string_view kOptions =
    "[GLOBALINFO]\nVERSION=11\nCOLOR=12632256\n"
    "[PANEL]\nSTATES=1\nCOLOR=8421504\n"
    "[HALF]\nSTATES=1\nCOLOR=0\nTRANSPARENCY=50\n"
    "[CLEAR]\nSTATES=1\nTRANSPARENCY=100\n"
    "[SHADED]\nSTATES=1\nGRADIENTPERCENT=100\n"
    "GRADIENTDATA=16777215;15922162;51;0;0;15922162;14870242;46;0;0;14870242;14870242;0;0;0\n"
    "[CORNERED]\nSTATES=1\nCOLOR=3\nBORDERSMASK=!CORNER.BMP!1!0!0!2!2!2!2!0\n"
    "[CENTRED]\nSTATES=1\nCOLOR=3\nBORDERSMASK=!CORNER.BMP!1!0!0!2!2!2!2!4\n";

// A 6 x 6 frame, grey, with key-coloured outer corner pixels at the top left and bottom right.
base::Surface32 CornerPicture() {
  base::Surface32 s(6, 6);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x) s.Set(x, y, base::Bgra{0x80, 0x80, 0x80, 0xFF});
  // Only (0, 0) and (5, 5) are keyed. A shape built from this picture loses its top-left and
  // bottom-right corners and keeps the other two, as the region test probes.
  s.Set(0, 0, testing_support::kMagenta);
  s.Set(5, 5, testing_support::kMagenta);
  return s;
}

class SkinStateTest : public mgrtest::ManagerTest {
 protected:
  TForm* StartForm() {
    form_ = LoadingForm("form");
    manager_ = new TsSkinManager(form_);
    TsStoredSkins skins;
    TsStoredSkin skin;
    skin.Name = "State";
    skin.Data = testing_support::MakePackage(
        kOptions, {{"CORNER.BMP", testing_support::EncodeBmp24(CornerPicture())}});
    skins.Items.push_back(std::move(skin));
    manager_->InternalSkins() = skins;
    manager_->SetSkinName("State");
    return form_;
  }
  // The section is always set, including names the skin lacks, such as NOSUCH.
  TSkinnedBox* Box(TWinControl* parent, int coc, const std::string& section, RECT b = {0, 0, 60, 40}) {
    auto* box = new TSkinnedBox(TopOf(parent), coc);
    box->SetBounds(b.left, b.top, b.Width(), b.Height());
    box->SetParent(parent);
    box->SkinData.SetSkinSection(section);
    return box;
  }
  TForm* form_ = nullptr;
  TsSkinManager* manager_ = nullptr;
};

TEST(StateOf, ClampsToTheStatesTheSectionHasAndNeverBelowTheFirst) {
  TsGeneralData g;
  // Props 0, 1 and 2 get colours 100, 101 and 102, so the colour read back names the props entry
  // chosen.
  for (int i = 0; i < 3; ++i) g.Props[std::size_t(i)].Color = 100 + i;
  struct Case {
    int states, state, expected_props;
  };
  // States clamp to States - 1: {3, 7} gives 2, {2, 2} gives 1 and {1, 2} gives 0. Even {6, 4}
  // lands on entry 2. No states, negative states or a negative state give entry 0.
  const Case cases[] = {{3, 0, 0}, {3, 1, 1}, {3, 2, 2}, {3, 7, 2}, {6, 4, 2}, {2, 2, 1},
                        {1, 2, 0}, {0, 1, 0}, {-3, 2, 0}, {3, -1, 0}};
  for (const Case& c : cases) {
    g.States = c.states;
    EXPECT_EQ(StateOf(g, c.state).Color, 100 + c.expected_props) << c.states << " " << c.state;
  }
}

TEST_F(SkinStateTest, ContainersNeedACacheOnlyWhenAColourDoesNotDo) {
  TForm* form = StartForm();
  auto* unskinned = new TPanel(form);
  unskinned->SetParent(form);
  unskinned->SetBounds(0, 0, 300, 200);
  struct Case {
    const char* section;
    TWinControl* parent;
    int need;     // IsCacheRequired
    bool fast;    // ACS_FAST afterwards
    bool undef;   // ACS_BGUNDEF afterwards
  };
  std::vector<std::pair<Case, TSkinnedBox*>> cases;
  // Boxes stay null here and are created only after the whole list is built.
  const auto add = [&](Case c) { cases.push_back({c, nullptr}); };
  // Reading the cases: need 1 goes with ACS_FAST, where a plain colour suffices; need 0 means the
  // container needs a cache.
  add({"PANEL", unskinned, 1, true, false});
  add({"SHADED", unskinned, 0, false, false});
  add({"HALF", unskinned, 0, false, false});
  add({"CORNERED", unskinned, 1, true, false});
  add({"CENTRED", unskinned, 0, false, false});  // its border mask draws over the children
  add({"CLEAR", unskinned, 1, true, false});     // over an unskinned parent with a window
  add({"NOSUCH", unskinned, 1, true, false});    // unskinned: a colour suffices
  for (auto& [c, box] : cases) box = Box(c.parent, COC_TsPanel, c.section);
  form->EndLayout();
  form->HandleNeeded();
  for (auto& [c, box] : cases) {
    // Recomputes the state, which sets or clears ACS_FAST and ACS_BGUNDEF.
    box->Perform(SM_ALPHACMD, AC_GETSKINSTATE_HI, 1);
    EXPECT_EQ(box->SkinData.IsCacheRequired(), c.need) << c.section;
    EXPECT_EQ((box->SkinData.CtrlSkinState & ACS_FAST) != 0, c.fast) << c.section;
    EXPECT_EQ((box->SkinData.CtrlSkinState & ACS_BGUNDEF) != 0, c.undef) << c.section;
  }
  // A clear container whose parent has no window yet cannot tell: its state stays undefined.
  auto* later = new TPanel(nullptr);
  std::unique_ptr<TPanel> owned(later);
  TSkinnedBox* waiting = Box(form, COC_TsPanel, "CLEAR");
  waiting->SetParent(later);
  waiting->SkinData.UpdateIndexes(false);
  // 2 is the undecided answer, paired with ACS_BGUNDEF.
  EXPECT_EQ(waiting->SkinData.IsCacheRequired(), 2);
  EXPECT_TRUE(waiting->SkinData.CtrlSkinState & ACS_BGUNDEF);
  // Detached before owned frees the parent at scope end.
  waiting->SetParent(nullptr);
}

TEST_F(SkinStateTest, BackgroundTypeFollowsTheGradient) {
  TForm* form = StartForm();
  TSkinnedBox* shaded = Box(form, COC_TsButton, "SHADED");
  TSkinnedBox* plain = Box(form, COC_TsButton, "PANEL");
  form->EndLayout();
  EXPECT_EQ(shaded->SkinData.BGType, BGT_GRADIENTVERT);
  // A section without a gradient has background type 0.
  EXPECT_EQ(plain->SkinData.BGType, 0);
}

TEST_F(SkinStateTest, BorderCornersShapeTheWindowAndClearThePicture) {
  TForm* form = StartForm();
  TSkinnedBox* box = Box(form, COC_TsButton, "CORNERED");
  form->EndLayout();
  const int index = box->SkinData.SkinIndex;
  ASSERT_GE(index, 0);
  // Shapes a 20 × 10 window. The keyed corners of the 6 × 6 picture cut (0, 0) and (19, 9) out;
  // the unkeyed top-right corner (19, 0) and the middle stay in.
  HRGN region = GetRgnFromSkin(index, SIZE{20, 10}, manager_);
  ASSERT_NE(region, nullptr);
  EXPECT_FALSE(PtInRegion(region, 0, 0));
  EXPECT_FALSE(PtInRegion(region, 19, 9));
  EXPECT_TRUE(PtInRegion(region, 19, 0));
  EXPECT_TRUE(PtInRegion(region, 10, 5));
  DeleteObject(region);
  // A section without a border, or a zero-width size, gives no region.
  EXPECT_EQ(GetRgnFromSkin(manager_->CurrentSkin()->GetSkinIndex("PANEL"), SIZE{20, 10}, manager_), nullptr);
  EXPECT_EQ(GetRgnFromSkin(index, SIZE{0, 10}, manager_), nullptr);

  // Filled with an opaque (1, 2, 3), so any pixel GetTransCorners clears shows as all zero.
  base::Surface32 picture(20, 10);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x) picture.Set(x, y, base::Bgra{1, 2, 3, 255});
  GetTransCorners(index, picture, manager_);
  EXPECT_EQ(picture.At(0, 0), (base::Bgra{0, 0, 0, 0}));
  EXPECT_EQ(picture.At(19, 9), (base::Bgra{0, 0, 0, 0}));
  EXPECT_EQ(picture.At(19, 0), (base::Bgra{1, 2, 3, 255}));
  // The widest border side in the mask is 2.
  EXPECT_EQ(box->SkinData.SkinBorderMaxWidth(), 2);
}

// Counts Stop calls into an int the test owns. The timer must be dropped before that int goes out
// of scope, as the test below does.
class CountingTimer : public TacAnimTimer {
 public:
  explicit CountingTimer(int& stops) : stops_(stops) {}
  void Stop() override { ++stops_; }

 private:
  int& stops_;
};

TEST_F(SkinStateTest, StopsTheFadeAndHidesTheGlowThroughItsHooks) {
  TForm* form = StartForm();
  TSkinnedBox* box = Box(form, COC_TsButton, "PANEL");
  form->EndLayout();
  int stops = 0, hides = 0;
  box->SkinData.AnimTimer = std::make_unique<CountingTimer>(stops);
  box->SkinData.GlowHide = [&](bool) { ++hides; };
  box->Perform(SM_ALPHACMD, AC_STOPFADING_HI, 0);
  box->Perform(WM_SHOWWINDOW, 1, 0);
  // AC_STOPFADING and WM_SHOWWINDOW each stop the timer once.
  EXPECT_EQ(stops, 2);
  // 777 is not this manager's address, so the new skin is ignored.
  box->Perform(SM_ALPHACMD, AC_SETNEWSKIN_HI, 777);  // another manager's skin
  EXPECT_EQ(stops, 2);
  box->Perform(SM_ALPHACMD, AC_SETNEWSKIN_HI, reinterpret_cast<LPARAM>(manager_));
  EXPECT_EQ(stops, 3);
  // A new section both hides the glow and stops the timer.
  box->SkinData.SetSkinSection("HALF");
  EXPECT_EQ(hides, 1);
  EXPECT_EQ(stops, 4);  // the refresh that follows a new section stops it too
  box->SetEnabled(false);
  // Disabling hides the glow again; the timer count is checked after the reset below.
  EXPECT_EQ(hides, 2);
  // The counters go with this test; the box outlives it.
  box->SkinData.GlowHide = nullptr;
  box->SkinData.AnimTimer.reset();
  // Dropping the timer does not call Stop.
  EXPECT_EQ(stops, 4);
}

// -1 marks bar sizes not yet set. The data registers itself as the window's common data while it
// lives, and the lookup is empty once it is destroyed.
TEST_F(SkinStateTest, ScrollWindowDataKeepsItsBarSizesUnsetAndSitsOnTheWindow) {
  TForm* form = StartForm();
  form->EndLayout();
  auto* panel = new TPanel(form);
  panel->SetParent(form);
  HWND hwnd = panel->Handle();
  {
    TsScrollWndData data(panel, false);
    EXPECT_EQ(data.FHorzScrollData.FScrollWidth, -1);
    EXPECT_EQ(data.FVertScrollData.FButtonsSize, -1);
    EXPECT_EQ(data.FVertScrollData.FOwner, &data);
    EXPECT_EQ(GetCommonData(hwnd), &data);
    EXPECT_TRUE(data.CacheEmpty());
    EXPECT_EQ(data.ClassName(), "TsScrollWndData");
  }
  EXPECT_EQ(GetCommonData(hwnd), nullptr);
}

}  // namespace
}  // namespace skincommontest

namespace skincommontest {
namespace {

TEST_F(SkinStateTest, CacheCopyLeavesOutWindowedChildren) {
  TForm* form = StartForm();
  TSkinnedBox* box = Box(form, COC_TsButton, "SHADED", RECT{0, 0, 60, 40});
  TSkinnedBox* child = Box(box, COC_TsButton, "PANEL", RECT{10, 5, 30, 15});
  TSkinnedBox* hidden = Box(box, COC_TsButton, "PANEL", RECT{40, 5, 50, 15});
  hidden->Hide();
  form->EndLayout();
  paint::TacBGInfo info;
  // Asking for the background fills the cache that is copied below.
  box->Perform(SM_ALPHACMD, AC_GETBG_HI, reinterpret_cast<LPARAM>(&info));
  ASSERT_FALSE(box->SkinData.CacheEmpty());
  const base::Surface32& cache = box->SkinData.FCacheBmp()->Surface();

  base::Surface32 screen(80, 50);
  HDC dc = gdi::CreateSurfaceDC(&screen, POINT{0, 0}, gdi::Region(RECT{0, 0, 80, 50}));
  ASSERT_NE(dc, nullptr);
  // The cache from (2, 1) onto (5, 3)..(45, 33) of the screen, children moved by (3, 2).
  CopyWinControlCache(box, box->SkinData, RECT{2, 1, 42, 31}, 2, 3, false, dc, RECT{5, 3, 45, 33});
  RECT clip{};
  GetClipBox(dc, &clip);
  // The copy has restored the DC's full 80-wide clip.
  EXPECT_EQ(clip.right, 80);  // the DC's clip is back
  gdi::ReleaseSurfaceDC(dc);
  struct Probe {
    int x, y;
    bool copied;
  };
  // The right and bottom edges are exclusive. (33, 16) is just right of the child's hole and (44,
  // 32) is the last copied pixel; (4, 3) and (45, 20) fall outside the destination. (44, 8) lies
  // where the hidden child would be, yet it is copied.
  const Probe probes[] = {{5, 3, true},   {44, 32, true},  {4, 3, false},  {45, 20, false},
                          {13, 7, false}, {32, 16, false}, {33, 16, true}, {44, 8, true}};  // child at (13..33, 7..17)
  for (const Probe& p : probes) {
    // Uncopied pixels keep the screen's initial all-zero value.
    const base::Bgra expected = p.copied ? cache.At(p.x - 5 + 2, p.y - 3 + 1) : base::Bgra{0, 0, 0, 0};
    EXPECT_EQ(screen.At(p.x, p.y), expected) << p.x << "," << p.y;
  }
  (void)child;
}

}  // namespace
}  // namespace skincommontest
