// The main window's skinned frame: a tool window with one small close button, a caption that
// ignores double clicks, a system menu of Move and Close, and a close button that closes it.
#include "skin/data/constant_data.h"
#include "skin/data/skin_manager.h"
#include "skin/forms/skin_provider.h"
#include "tests/app/app_fixture.h"

namespace apptest {
namespace {

using FrameTest = AppTest;

POINT Centre(const RECT& r, const RECT& window) {
  return POINT{window.left + (r.left + r.right) / 2, window.top + (r.top + r.bottom) / 2};
}

TEST_F(FrameTest, ToolWindowWithASingleSmallCloseButton) {
  Start();
  skinforms::TsSkinProvider* provider = form_->sSkinProvider1;
  ASSERT_NE(provider, nullptr);
  ASSERT_TRUE(provider->Skinned());
  EXPECT_EQ(provider->CaptionAlignment, skinforms::CaptionAlign::Centre);
  EXPECT_EQ(provider->SkinData().SkinSection(), "FORM");
  const skinforms::TitleLayout& buttons = provider->Buttons();
  ASSERT_TRUE(buttons.close.Shown());
  EXPECT_FALSE(buttons.max.Shown());
  EXPECT_FALSE(buttons.min.Shown());
  EXPECT_FALSE(buttons.help.Shown());
  EXPECT_TRUE(buttons.user.empty());
  const skindata::Skin& skin = *form_->sSkinManager1->CurrentSkin();
  EXPECT_EQ(buttons.close.glyph, skin.ConstData.TitleGlyphs[skindata::tgSmallClose]);
  // The frame keeps the layout's client area.
  RECT client{};
  GetClientRect(form_->Handle(), &client);
  EXPECT_EQ(client.Width(), 1274);
  EXPECT_EQ(client.Height(), 971);
  const skinforms::SystemRules rules = provider->Rules();
  EXPECT_TRUE(rules.visible_close && rules.enabled_close && rules.enabled_move);
  EXPECT_FALSE(rules.visible_restore || rules.visible_size || rules.visible_min || rules.visible_max);
}

TEST_F(FrameTest, DoubleClickOnTheCaptionDoesNothingAndTheCloseButtonCloses) {
  Start();
  RECT before{};
  GetWindowRect(form_->Handle(), &before);
  const POINT caption{before.left + 300, before.top + 12};
  EXPECT_EQ(SendMessage(form_->Handle(), WM_NCHITTEST, 0, MAKELPARAM(caption.x, caption.y)), HTCAPTION);
  screen_.AdvanceClock(1000);
  screen_.InjectClick(caption);
  screen_.AdvanceClock(50);
  screen_.InjectClick(caption);
  Pump();
  RECT after{};
  GetWindowRect(form_->Handle(), &after);
  EXPECT_EQ(after, before);
  EXPECT_TRUE(IsWindowVisible(form_->Handle()));

  const POINT close = Centre(form_->sSkinProvider1->Buttons().close.rect, before);
  EXPECT_EQ(SendMessage(form_->Handle(), WM_NCHITTEST, 0, MAKELPARAM(close.x, close.y)), HTCLOSE);
  screen_.AdvanceClock(1000);
  screen_.InjectPointerMove(close);
  Pump();
  EXPECT_EQ(form_->sSkinProvider1->CurrentHT(), HTCLOSE);
  screen_.InjectButtonDown(close);
  Pump();
  EXPECT_TRUE(form_->sSkinProvider1->ButtonPressed());
  screen_.InjectButtonUp(close);
  Pump();
  // The fixture's window is not the application's main form: closing hides it (the program's
  // main form would end the program the same way).
  EXPECT_FALSE(IsWindowVisible(form_->Handle()));
}

}  // namespace
}  // namespace apptest
