// Attaching, skin changes and detaching: the hook's place, removing the skin, both orders of
// destruction.
#include "tests/forms/forms_fixture.h"

namespace formstest {
namespace {

using namespace skinforms;

// Screen rectangle of the client area: the origin comes from ClientToScreen of (0, 0) and the size
// from GetClientRect. It lets client placement be compared across skin changes.
RECT ClientOnScreen(HWND h) {
  RECT c{};
  GetClientRect(h, &c);
  POINT o{0, 0};
  ClientToScreen(h, &o);
  return RECT{o.x, o.y, o.x + c.Width(), o.y + c.Height()};
}

// The form is built by hand instead of with MakeForm, so a hook can be installed before the
// provider exists.
TEST_F(FormsTest, ProviderSeesTheFormsMessagesBeforeOlderHooks) {
  auto* form = new TForm(app_.get());
  form->SetBorderStyle(bsToolWindow);
  form->SetBounds(100, 100, 400, 300);
  std::vector<std::string> order;
  // Only WM_NCHITTEST is recorded, so the list shows which hit tests reached this hook.
  TWindowHook older = form->HookWindowProc([&order](TMessage& m, const TNextWindowProc& next) {
    if (m.Msg == WM_NCHITTEST) order.push_back("older");
    next(m);
  });
  manager_ = new skindata::TsSkinManager(form);
  manager_->InternalSkins() = TestSkins();
  manager_->SetSkinName("Test");
  provider_ = new TsSkinProvider(form);
  form->EndLayout();
  // Stored in the fixture's form so HitAt and ShowAndPump work on it.
  form_ = form;
  ShowAndPump();
  EXPECT_TRUE(provider_->Active());
  // The close button is answered by the provider: the older hook never sees that one.
  const RECT close = provider_->Buttons().close.rect;
  // The provider answers this point itself and never passes it on, so the older hook records
  // nothing.
  EXPECT_EQ(HitAt(POINT{close.left + 4, close.top + 4}), HTCLOSE);
  EXPECT_TRUE(order.empty());
  // A caption point is passed down the chain, so exactly one entry appears.
  EXPECT_EQ(HitAt(POINT{100, 12}), HTCAPTION);
  EXPECT_EQ(order, std::vector<std::string>{"older"});
}

TEST_F(FormsTest, ASecondProviderStaysPassive) {
  MakeForm(bsToolWindow, RECT{100, 100, 500, 400});
  // A second provider on the same form stays inactive, and deleting it must leave the first one's
  // skinning intact.
  auto* second = new TsSkinProvider(form_);
  EXPECT_FALSE(second->Active());
  EXPECT_TRUE(provider_->Active());
  delete second;
  ShowAndPump();
  EXPECT_TRUE(provider_->Skinned());
}

TEST_F(FormsTest, RemovingTheSkinGivesBackThePlainFrameWithTheSameClientArea) {
  MakeForm(bsToolWindow, RECT{100, 100, 500, 400});
  HWND h = form_->Handle();
  ShowAndPump();
  const RECT client = ClientOnScreen(h);
  // The skinned form runs without WS_SYSMENU; unskinning must give it back.
  EXPECT_FALSE(GetWindowLong(h, GWL_STYLE) & WS_SYSMENU);
  manager_->SetActive(false);
  Pump();
  EXPECT_FALSE(provider_->Skinned());
  EXPECT_EQ(ClientOnScreen(h), client);
  EXPECT_TRUE(GetWindowLong(h, GWL_STYLE) & WS_SYSMENU);
  // No region: the corners belong to the window again; the window layer answers for its close.
  EXPECT_EQ(HitAt(POINT{0, 0}), HTBORDER);
  const int button = GetSystemMetrics(SM_CXSMSIZE);
  // The plain close button is centred half a small-button width inside the 3 px frame.
  EXPECT_EQ(HitAt(POINT{400 - 3 - button / 2, 12}), HTCLOSE);
  EXPECT_NE(ScreenPixel({60, 6}), Bgr(kTitleActive));
  // And back.
  manager_->SetActive(true);
  Pump();
  EXPECT_TRUE(provider_->Skinned());
  EXPECT_EQ(ClientOnScreen(h), client);
  // Re-skinning restores the cut corners and the same client rectangle.
  EXPECT_EQ(HitAt(POINT{0, 0}), HTNOWHERE);
  EXPECT_EQ(ScreenPixel({60, 6}), Bgr(kTitleActive));
}

TEST_F(FormsTest, TheFormDestroyedFirstTakesTheProviderWithIt) {
  MakeForm(bsToolWindow, RECT{100, 100, 500, 400});
  ShowAndPump();
  display_.InjectPointerMove(CentreOf(provider_->Buttons().close.rect));
  Pump();
  ASSERT_NE(provider_->FadeOf(HTCLOSE), nullptr);
  // The overlay handle is captured first, because the provider goes away with the form.
  HWND overlay = provider_->FadeOf(HTCLOSE)->Overlay();
  HWND h = form_->Handle();
  delete form_;
  form_ = nullptr;
  EXPECT_FALSE(IsWindow(h));
  EXPECT_FALSE(IsWindow(overlay));
  // Timers of the gone overlay fire no more.
  for (int i = 0; i < 5; ++i) Tick();
}

TEST_F(FormsTest, TheProviderDestroyedFirstLeavesAPlainWorkingForm) {
  MakeForm(bsToolWindow, RECT{100, 100, 500, 400});
  ShowAndPump();
  display_.InjectPointerMove(CentreOf(provider_->Buttons().close.rect));
  Pump();
  HWND overlay = provider_->FadeOf(HTCLOSE)->Overlay();
  HWND h = form_->Handle();
  const RECT client = ClientOnScreen(h);
  delete provider_;
  provider_ = nullptr;
  EXPECT_FALSE(IsWindow(overlay));
  EXPECT_TRUE(GetWindowLong(h, GWL_STYLE) & WS_SYSMENU);
  EXPECT_EQ(ClientOnScreen(h), client);
  // Deleting the provider removes the region, so the corner pixel answers HTBORDER again.
  EXPECT_EQ(HitAt(POINT{0, 0}), HTBORDER);
  // Messages keep flowing through the form's remaining procedure.
  display_.InjectPointerMove(Screen({100, 150}));
  for (int i = 0; i < 5; ++i) Tick();
  // A caption change shows that messages still flow through the form's remaining window procedure
  // after the provider is gone.
  form_->SetCaption("Plain");
  Pump();
  EXPECT_EQ(form_->Caption(), "Plain");
  delete form_;
  form_ = nullptr;
}

TEST_F(FormsTest, AnswersTheChildrensBackgroundQuestionsFromTheCache) {
  MakeForm(bsToolWindow, RECT{100, 100, 500, 400});
  ShowAndPump();
  paint::TacBGInfo info;
  SendMessage(form_->Handle(), skindata::SM_ALPHACMD, skindata::AC_GETBG_HI, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(info.BgType, paint::TacBGType::btCache);
  EXPECT_EQ(info.Bmp, provider_->Cache());
  // The offset is the client origin (3, 26) measured in the paint test.
  EXPECT_EQ(info.Offset, (POINT{3, 26}));
  // The same offset, packed with x in the low word and y in the high word.
  const LRESULT offset = SendMessage(form_->Handle(), skindata::SM_ALPHACMD, skindata::AC_PARENTCLOFFSET_HI, 0);
  EXPECT_EQ(offset, MAKELPARAM(3, 26));
}

}  // namespace
}  // namespace formstest

namespace formstest {
namespace {

TEST_F(FormsTest, ANewSkinRebuildsTheRegionAndARefreshRepaintsTheFrame) {
  MakeForm(bsToolWindow, RECT{100, 100, 500, 400});
  ShowAndPump();
  EXPECT_EQ(HitAt(POINT{0, 0}), HTNOWHERE);
  manager_->SetSkinName("Square");
  Pump();
  EXPECT_TRUE(provider_->Skinned());
  // The Square skin cuts no corners, so (0, 0) is window again and painted in the title colour.
  EXPECT_EQ(HitAt(POINT{0, 0}), HTBORDER);
  EXPECT_EQ(ScreenPixel({0, 0}), Bgr(kTitleActive));  // the window, no longer the desktop
  manager_->SetSkinName("Test");
  Pump();
  EXPECT_EQ(HitAt(POINT{0, 0}), HTNOWHERE);

  // Something scribbles over the frame; the manager's refresh paints it again.
  HDC dc = GetWindowDC(form_->Handle());
  // The band covers the 26 px header, through the point checked below.
  RECT band{0, 0, 400, 26};
  HBRUSH brush = CreateSolidBrush(0x00FF00);
  FillRect(dc, &band, brush);
  DeleteObject(brush);
  ReleaseDC(form_->Handle(), dc);
  Pump();
  // Confirms the scribble reached the screen, so the later match shows that the refresh repainted
  // the frame.
  ASSERT_NE(ScreenPixel({60, 6}), Bgr(kTitleActive));
  manager_->RepaintForms(false);
  Pump();
  EXPECT_EQ(ScreenPixel({60, 6}), Bgr(kTitleActive));
}

}  // namespace
}  // namespace formstest
