// A skinned control's skin data driving the fades and glows: the cross-fade between two looks
// of a real control ends on the new look and disarms its timer, a control freed mid-fade takes
// its fade with it, and the mouse coming over a control whose section glows shows the glow.
#include <memory>
#include <string>

#include "platform/user/user.h"
#include "skin/controls/common/common_data.h"
#include "skin/controls/common/common_messages.h"
#include "skin/data/engine_delivery.h"
#include "skin/data/skin_manager.h"
#include "skin/effects/control_fade.h"
#include "skin/effects/fade.h"
#include "skin/effects/glow.h"
#include "tests/skindata/skin_fixture.h"
#include "tests/skinmanager/manager_fixture.h"

namespace skincommontest {
namespace {

using namespace skindata;

constexpr base::Bgra kStateLook[2] = {{0, 0, 200, 255}, {200, 0, 0, 255}};

constexpr std::string_view kOptions =
    "[GLOBALINFO]\nVERSION=11\nMASTERBITMAP=MASTER.BMP\nCOLOR=12632256\n"
    "[FADER]\nSTATES=2\nCOLOR=8421504\nGLOW=1\nGLOWMARGIN=0\n"
    "GLOW0=^0000^0000^0030^0030^0000^0000^0000^0000^3^0^0^0\n";

TsStoredSkins TestSkins() {
  using namespace testing_support;
  TsStoredSkins skins;
  TsStoredSkin skin;
  skin.Name = "Test";
  skin.Data = MakePackage(kOptions, {{"MASTER.BMP", EncodeBmp24(PositionMaster(64, 32))}});
  skins.Items.push_back(std::move(skin));
  return skins;
}

// Its look is one colour per state, composed into the cache for the state the fade asks.
class TFader : public TCustomControl {
 public:
  explicit TFader(TComponent* owner)
      : TCustomControl(owner), SkinData(std::make_unique<skincontrols::TsCommonData>(this, true)), Fade(*SkinData) {
    SkinData->SetSkinSection("FADER");
    SkinData->HookOwner([this](TMessage& m, const TNextWindowProc& next) { OnMessage(m, next); });
  }
  ~TFader() override { Destroying(); }
  std::string_view ClassName() const override { return "TFader"; }

  std::unique_ptr<skincontrols::TsCommonData> SkinData;
  effects::ControlFade Fade;  // after the skin data: goes first
  int state = 0;

 protected:
  void Paint() override {
    if (SkinData->BGChanged || SkinData->CacheEmpty()) Fill(state);
    Canvas().Draw(0, 0, *SkinData->FCacheBmp());
  }

 private:
  void Fill(int s) {
    SkinData->InitCacheBmp();
    SkinData->FCacheBmp()->Surface().Fill(kStateLook[s]);
    SkinData->BGChanged = false;
  }
  void OnMessage(TMessage& m, const TNextWindowProc& next) {
    if (m.Msg == SM_ALPHACMD && AcCode(m.WParam) == AC_PREPARECACHE) {
      Fill(state = AcArg(m.WParam));
      m.Result = 0;
      return;
    }
    if (m.Msg == SM_ALPHACMD && skincontrols::CommonMessage(m, *SkinData)) return;
    if (skincontrols::CommonWndProc(m, *SkinData)) return;
    next(m);
  }
};

class ControlFadeTest : public mgrtest::ManagerTest {
 protected:
  void SetUp() override {
    form_ = LoadingForm("form", RECT{10, 10, 310, 210});
    manager_ = new TsSkinManager(form_);
    manager_->InternalSkins() = TestSkins();
    manager_->SetSkinName("Test");
    fader_ = new TFader(form_);
    fader_->SetName("fader");
    fader_->SetBounds(40, 40, 60, 30);
    fader_->SetParent(form_);
    form_->EndLayout();
    ASSERT_NE(manager_->CurrentSkin(), nullptr);
    form_->Show();
    user::PumpMessages();
    ASSERT_TRUE(fader_->SkinData->Skinned());
  }
  void TearDown() override { effects::ClearGlows(); }
  base::Bgra At(POINT client) {
    POINT p = client;
    ClientToScreen(fader_->Handle(), &p);
    return display_.Screenshot().At(p.x, p.y);
  }
  void Tick() {
    display_.AdvanceClock(12);
    user::PumpMessages();
  }

  TForm* form_ = nullptr;
  TsSkinManager* manager_ = nullptr;
  TFader* fader_ = nullptr;
};

TEST_F(ControlFadeTest, CrossFadeEndsOnTheNewLookAndDisarms) {
  EXPECT_EQ(At({5, 5}), kStateLook[0]);
  effects::DoChangePaint(&fader_->Fade, 1, effects::UpdateWindow_CB, false, false);
  ASSERT_NE(fader_->Fade.Timer(), nullptr);
  EXPECT_TRUE(fader_->Fade.Timer()->Armed());
  const base::Bgra first = At({5, 5});
  EXPECT_GT(first.r, 0);  // already on its way, not yet there
  EXPECT_GT(first.b, 0);
  for (int i = 0; i < 40 && fader_->Fade.Timer()->Armed(); ++i) Tick();
  EXPECT_FALSE(fader_->Fade.Timer()->Armed());
  EXPECT_EQ(At({5, 5}), kStateLook[1]);
  EXPECT_EQ(fader_->state, 1);
}

TEST_F(ControlFadeTest, FreeingTheControlMidFadeEndsTheFade) {
  effects::DoChangePaint(&fader_->Fade, 1, effects::UpdateWindow_CB, false, false);
  Tick();
  delete fader_;  // owned by the form otherwise; the fade's steps point at it
  fader_ = nullptr;
  for (int i = 0; i < 20; ++i) Tick();
  SUCCEED();
}

TEST_F(ControlFadeTest, MouseOverShowsTheSectionGlowAndLeavingFadesItOut) {
  manager_->Effects.AllowAnimation = false;
  fader_->Perform(CM_MOUSEENTER, 0, 0);
  ASSERT_GE(fader_->SkinData->GlowID, 0);
  HWND glow = effects::GlowWindow(fader_->SkinData->GlowID);
  ASSERT_NE(glow, nullptr);
  RECT g{}, c{};
  GetWindowRect(glow, &g);
  GetWindowRect(fader_->Handle(), &c);
  EXPECT_LT(g.left, c.left);  // around the control, grown by the mask's sides
  EXPECT_GT(g.right, c.right);
  fader_->SkinData->HideGlow(false);
  EXPECT_EQ(fader_->SkinData->GlowID, -1);
  EXPECT_EQ(effects::GlowCount(), 0);
}

TEST_F(ControlFadeTest, AnimatedGlowFadesInThroughTheControlTimer) {
  manager_->Effects.AllowAnimation = true;
  fader_->Perform(CM_MOUSEENTER, 0, 0);
  ASSERT_GE(fader_->SkinData->GlowID, 0);
  ASSERT_NE(fader_->Fade.Timer(), nullptr);
  for (int i = 0; i < 40 && fader_->Fade.Timer()->Armed(); ++i) Tick();
  EXPECT_FALSE(fader_->Fade.Timer()->Armed());
  EXPECT_GE(fader_->SkinData->GlowID, 0);  // faded in, still there
}

}  // namespace
}  // namespace skincommontest
