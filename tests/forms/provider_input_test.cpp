// Pointer input on the skinned frame: clicks, presses dragged off, the hot and pressed fades,
// double and right clicks on the caption, moving by the caption.
#include <vector>

#include "platform/user/menu.h"
#include "skin/forms/frame_snap.h"
#include "tests/forms/forms_fixture.h"

namespace formstest {
namespace {

using namespace skinforms;

class FrameInput : public FormsTest {
 protected:
  void SetUpTool() {
    MakeForm(bsToolWindow, RECT{100, 100, 500, 400});
    form_->OnClose = [this](TObject*, TCloseAction& action) {
      ++closes_;
      action = caNone;
    };
    ShowAndPump();
    ASSERT_TRUE(provider_->Skinned());
    close_ = provider_->Buttons().close.rect;
  }
  // Alphas the close button's overlay shows over `ticks` steps (-1: no overlay).
  std::vector<int> Alphas(int ticks) {
    std::vector<int> out;
    for (int i = 0; i < ticks; ++i) {
      const ButtonFade* fade = provider_->FadeOf(HTCLOSE);
      out.push_back(fade ? fade->Alpha() : -1);
      Tick();
    }
    return out;
  }
  int closes_ = 0;
  RECT close_{};
};

TEST_F(FrameInput, AClickOnCloseCloses) {
  SetUpTool();
  display_.InjectClick(CentreOf(close_));
  Pump();
  EXPECT_EQ(closes_, 1);
}

TEST_F(FrameInput, APressDraggedOffAndReleasedDoesNothing) {
  SetUpTool();
  struct Case {
    const char* name;
    POINT release;  // window coordinates
  };
  const Case cases[] = {{"onto the caption", {100, 12}}, {"into the client area", {200, 150}},
                        {"off the window", {600, 12}}};
  for (const Case& c : cases) {
    display_.AdvanceClock(1000);
    display_.InjectPointerMove(CentreOf(close_));
    display_.InjectButtonDown(CentreOf(close_));
    Pump();
    EXPECT_TRUE(provider_->ButtonPressed()) << c.name;
    display_.InjectPointerMove(Screen(c.release));
    Pump();
    display_.InjectButtonUp(Screen(c.release));
    Pump();
    EXPECT_EQ(closes_, 0) << c.name;
    EXPECT_FALSE(provider_->ButtonPressed()) << c.name;
  }
  // The button still works afterwards.
  display_.AdvanceClock(1000);
  display_.InjectClick(CentreOf(close_));
  Pump();
  EXPECT_EQ(closes_, 1);
}

TEST_F(FrameInput, HotFadesInPressSwitchesAtOnceLeaveFadesOut) {
  SetUpTool();
  display_.InjectPointerMove(CentreOf(close_));
  Pump();
  EXPECT_EQ(provider_->CurrentHT(), HTCLOSE);
  const ButtonFade* fade = provider_->FadeOf(HTCLOSE);
  ASSERT_NE(fade, nullptr);
  ASSERT_NE(fade->Overlay(), nullptr);
  // 10 steps of 25: the first at once, then every 12 ms, full strength at the end.
  EXPECT_EQ(Alphas(11), (std::vector<int>{25, 50, 75, 100, 125, 150, 175, 200, 225, 255, 255}));
  EXPECT_EQ(fade->State(), 1);
  // The overlay shows the hot glyph over the resting one.
  EXPECT_EQ(ScreenPixel({close_.left + 2, close_.top + 2}), kGlyph[1]);

  display_.InjectButtonDown(CentreOf(close_));
  Pump();
  EXPECT_EQ(fade->State(), 2);
  Tick();
  EXPECT_EQ(fade->Alpha(), 255);
  EXPECT_EQ(ScreenPixel({close_.left + 2, close_.top + 2}), kGlyph[2]);

  // Away onto the caption: the pressed look fades out from full strength and the overlay goes.
  display_.InjectPointerMove(Screen({100, 12}));
  Pump();
  EXPECT_EQ(provider_->CurrentHT(), 0);
  EXPECT_EQ(Alphas(11), (std::vector<int>{255, 250, 225, 200, 175, 150, 125, 100, 75, 50, -1}));
  EXPECT_EQ(fade->Overlay(), nullptr);
  EXPECT_EQ(ScreenPixel({close_.left + 2, close_.top + 2}), kGlyph[0]);
  display_.InjectButtonUp(Screen({100, 12}));
  Pump();
  EXPECT_EQ(closes_, 0);
}

TEST_F(FrameInput, ThePointerLeavingTheWindowEndsTheHotLook) {
  SetUpTool();
  display_.InjectPointerMove(CentreOf(close_));
  Pump();
  for (int i = 0; i < 12; ++i) Tick();
  // Straight off the window: no frame message tells it, the full-strength fade polls the pointer.
  display_.InjectPointerMove(Screen({600, -50}));
  Pump();
  for (int i = 0; i < 14; ++i) Tick();
  EXPECT_EQ(provider_->CurrentHT(), 0);
  const ButtonFade* fade = provider_->FadeOf(HTCLOSE);
  ASSERT_NE(fade, nullptr);
  EXPECT_EQ(fade->Overlay(), nullptr);
}

TEST_F(FrameInput, WithoutGlowingTheLooksArePaintedIntoTheFrame) {
  MakeForm(bsToolWindow, RECT{100, 100, 500, 400});
  manager_->Effects.AllowGlowing = false;
  ShowAndPump();
  close_ = provider_->Buttons().close.rect;
  display_.InjectPointerMove(CentreOf(close_));
  Pump();
  EXPECT_EQ(provider_->FadeOf(HTCLOSE), nullptr);
  EXPECT_EQ(ScreenPixel({close_.left + 2, close_.top + 2}), kGlyph[1]);
  display_.InjectButtonDown(CentreOf(close_));
  Pump();
  EXPECT_EQ(ScreenPixel({close_.left + 2, close_.top + 2}), kGlyph[2]);
  display_.InjectPointerMove(Screen({100, 12}));
  Pump();
  EXPECT_EQ(ScreenPixel({close_.left + 2, close_.top + 2}), kGlyph[0]);
  display_.InjectButtonUp(Screen({100, 12}));
  Pump();
}

TEST_F(FrameInput, ToolWindowIgnoresADoubleClickOnItsCaption) {
  SetUpTool();
  const RECT before = WindowRect();
  display_.InjectClick(Screen({150, 12}));
  display_.AdvanceClock(50);
  display_.InjectClick(Screen({150, 12}));
  Pump();
  EXPECT_EQ(WindowRect(), before);
  EXPECT_EQ(form_->WindowState(), wsNormal);
}

TEST_F(FrameInput, SizeableWindowMaximisesOnADoubleClickOntoTheWorkArea) {
  MakeForm(bsSizeable, RECT{100, 100, 500, 400});
  ShowAndPump();
  const int f = GetSystemMetrics(SM_CXFRAME);
  display_.InjectClick(Screen({150, f + 5}));
  display_.AdvanceClock(50);
  display_.InjectClick(Screen({150, f + 5}));
  Pump();
  EXPECT_EQ(form_->WindowState(), wsMaximized);
  RECT work{};
  SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
  EXPECT_EQ(WindowRect(), (RECT{work.left - f, work.top - f, work.right + f, work.bottom + f}));
}

TEST_F(FrameInput, RightClickAndAltSpaceDropTheSystemMenu) {
  SetUpTool();
  std::vector<POINT> drops;
  provider_->OnSystemMenu = [&drops](TCustomForm&, POINT at) { drops.push_back(at); };
  display_.InjectClick(Screen({150, 12}), display::MouseButton::kRight);
  Pump();
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_EQ(drops[0], Screen({150, 12}));
  SendMessage(form_->Handle(), WM_SYSCOMMAND, SC_KEYMENU, ' ');
  ASSERT_EQ(drops.size(), 2u);
  EXPECT_EQ(drops[1], Screen({3, 3}));
}

TEST_F(FrameInput, ARightClickOnTheCaptionOpensTheSkinnedMenuWhoseCloseCloses) {
  SetUpTool();
  // Keys typed once the menu is open: to Move, past the line to Close, and choose it.
  const std::vector<unsigned> keys{VK_DOWN, VK_DOWN, VK_RETURN};
  std::size_t typed = 0;
  bool opened = false;
  user::SetIdleHook([&] {
    HWND popup = FindWindow(user::kPopupMenuClass, nullptr);
    if (!popup || !IsWindowVisible(popup)) return;
    opened = true;
    while (typed < keys.size() && display_.PendingEvents() == 0) display_.InjectKey(keys[typed++]);
  });
  display_.InjectClick(Screen({150, 12}), display::MouseButton::kRight);
  Pump();
  user::SetIdleHook({});
  EXPECT_TRUE(opened);
  EXPECT_EQ(typed, keys.size());
  EXPECT_EQ(closes_, 1);
}

TEST_F(FrameInput, TheToolWindowsMenuOffersMoveAndClose) {
  SetUpTool();
  const SystemRules r = provider_->Rules();
  EXPECT_TRUE(r.visible_close && r.enabled_close && r.enabled_move);
  EXPECT_FALSE(r.visible_restore || r.visible_size || r.visible_min || r.visible_max);
}

TEST_F(FrameInput, DraggingTheCaptionMovesTheWindow) {
  SetUpTool();
  const RECT before = WindowRect();
  display_.InjectButtonDown(Screen({150, 12}));
  display_.InjectPointerMove(Screen({170, 42}));
  display_.InjectButtonUp(Screen({170, 42}));
  Pump();
  const RECT after = WindowRect();
  EXPECT_EQ(after.left - before.left, 20);
  EXPECT_EQ(after.top - before.top, 30);
}

// With the blend-on-moving effect the form is dragged semi-transparently: its opacity falls to
// the effect's value in 12 ms steps while the move loop runs, and the plain form comes back.
TEST_F(FrameInput, TheBlendOnMovingEffectDragsTheFormSemiTransparently) {
  SetUpTool();
  skindata::TacBlendOnMoving& effect = manager_->AnimEffects.BlendOnMoving;
  effect.Active = true;
  effect.BlendValue = 170;
  effect.Time = 60;  // five steps of 17
  std::vector<int> alphas;
  TWindowHook hook = form_->HookWindowProc([&](TMessage& m, const TNextWindowProc& next) {
    if (m.Msg == WM_MOVING) {
      BYTE alpha = 0;
      DWORD flags = 0;
      const bool layered = (GetWindowLongPtr(form_->Handle(), GWL_EXSTYLE) & WS_EX_LAYERED) != 0;
      alphas.push_back(layered && GetLayeredWindowAttributes(form_->Handle(), nullptr, &alpha, &flags) ? alpha : -1);
      EXPECT_TRUE(provider_->MovingBlended());
      display_.AdvanceClock(12);  // each step of the drag takes a tick
    }
    next(m);
  });
  const RECT before = WindowRect();
  display_.InjectButtonDown(Screen({150, 12}));
  for (int i = 0; i < 8; ++i) display_.InjectPointerMove(Screen({155 + i, 12}));
  display_.InjectButtonUp(Screen({170, 42}));
  Pump();
  hook.Remove();
  ASSERT_GE(alphas.size(), 6u);
  EXPECT_EQ(alphas.front(), 255);
  EXPECT_EQ(alphas.back(), 170);
  for (std::size_t i = 1; i < alphas.size(); ++i) EXPECT_LE(alphas[i], alphas[i - 1]);
  EXPECT_FALSE(provider_->MovingBlended());
  EXPECT_EQ(GetWindowLongPtr(form_->Handle(), GWL_EXSTYLE) & WS_EX_LAYERED, 0);
  EXPECT_EQ(WindowRect().left - before.left, 20);
}

// The outline mode: a press on the right border drags an inverted outline on the screen while
// the form stays; the release sizes the form to it and the screen is as before.
TEST_F(FormsTest, TheOutlineModeSizesTheFormOnRelease) {
  display_.SetLayeredWindowsAvailable(false);  // an inverted outline needs a screen that is not composed
  MakeForm(bsSizeable, RECT{100, 100, 500, 400});
  provider_->ResizeMode = skinforms::TResizeMode::rmBorder;
  ShowAndPump();
  const RECT before = WindowRect();
  const POINT border{before.right - 1, (before.top + before.bottom) / 2};
  ASSERT_EQ(SendMessage(form_->Handle(), WM_NCHITTEST, 0, MAKELPARAM(border.x, border.y)), HTRIGHT);
  // A pixel of the form's top edge, which the outline's top side runs along.
  const POINT edge{before.left + 50, before.top};
  const base::Bgra plain = display_.Screenshot().At(edge.x, edge.y);
  display_.InjectButtonDown(border);
  display_.InjectPointerMove(POINT{border.x + 40, border.y});
  Pump();
  ASSERT_TRUE(provider_->Outline().has_value());
  EXPECT_EQ(provider_->Outline()->right, before.right + 40);
  EXPECT_EQ(WindowRect(), before);  // the form waits for the release
  const base::Bgra inverted = display_.Screenshot().At(edge.x, edge.y);
  EXPECT_EQ(inverted.r, 255 - plain.r);
  EXPECT_EQ(inverted.g, 255 - plain.g);
  EXPECT_EQ(inverted.b, 255 - plain.b);
  display_.InjectButtonUp(POINT{border.x + 40, border.y});
  Pump();
  EXPECT_FALSE(provider_->Outline().has_value());
  EXPECT_EQ(WindowRect(), (RECT{before.left, before.top, before.right + 40, before.bottom}));
  EXPECT_EQ(display_.Screenshot().At(edge.x, edge.y), plain);  // the outline is gone
}

// A form named in GluedForms that touches the dragged form edge to edge moves along with it; one
// that is named but apart, or touching but not named, stays.
TEST_F(FormsTest, GluedFormsTouchingTheMovedFormMoveAlong) {
  MakeForm(bsToolWindow, RECT{100, 100, 400, 300});
  provider_->GluedForms = {"Beside", "Apart"};
  ShowAndPump();
  const RECT main = WindowRect();
  const auto other = [&](const char* name, RECT bounds) {
    auto* f = new TForm(app_.get());
    f->SetName(name);
    f->SetBorderStyle(bsToolWindow);
    f->SetBounds(bounds.left, bounds.top, bounds.Width(), bounds.Height());
    new skinforms::TsSkinProvider(f);
    f->EndLayout();
    f->Show();
    Pump();
    return f;
  };
  TForm* beside = other("Beside", RECT{main.right, main.top + 20, main.right + 150, main.top + 120});
  TForm* apart = other("Apart", RECT{main.right + 5, main.bottom + 40, main.right + 100, main.bottom + 100});
  TForm* unnamed = other("Unnamed", RECT{main.left, main.bottom, main.left + 100, main.bottom + 60});
  const auto rect_of = [](TForm* f) {
    RECT r{};
    GetWindowRect(f->Handle(), &r);
    return r;
  };
  const RECT beside_before = rect_of(beside), apart_before = rect_of(apart), unnamed_before = rect_of(unnamed);
  display_.InjectButtonDown(Screen({150, 12}));
  display_.InjectPointerMove(Screen({170, 42}));
  display_.InjectButtonUp(Screen({170, 42}));
  Pump();
  ASSERT_EQ(WindowRect().left - main.left, 20);
  RECT moved = beside_before;
  OffsetRect(&moved, 20, 30);
  EXPECT_EQ(rect_of(beside), moved);
  EXPECT_EQ(rect_of(apart), apart_before);
  EXPECT_EQ(rect_of(unnamed), unnamed_before);
}

TEST(GluedForms, TouchingEdgeToEdge) {
  const RECT me{100, 100, 300, 200};
  const std::vector<RECT> others = {
      {300, 120, 400, 180},  // left on my right
      {0, 150, 100, 250},    // right on my left
      {150, 200, 250, 260},  // top on my bottom
      {120, 40, 160, 100},   // bottom on my top
      {301, 120, 400, 180},  // a pixel apart
      {300, 200, 400, 260},  // corner to corner only
      {150, 150, 250, 190},  // overlapping
  };
  EXPECT_EQ(skinforms::TouchingEdgeToEdge(me, others), (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(FormsTest, WithCompositionTheOutlineModeFallsBackToLiveSizing) {
  MakeForm(bsSizeable, RECT{100, 100, 500, 400});
  provider_->ResizeMode = skinforms::TResizeMode::rmBorder;
  ShowAndPump();
  RedrawWindow(form_->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_EQ(provider_->ResizeMode, skinforms::TResizeMode::rmStandard);
}

}  // namespace
}  // namespace formstest

namespace formstest {
namespace {

TEST_F(FormsTest, SnapsToTheWorkAreaWhenAsked) {
  MakeForm(bsToolWindow, RECT{100, 100, 500, 400});
  ShowAndPump();
  RECT work{};
  SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
  SetWindowPos(form_->Handle(), nullptr, work.left + 7, work.top + 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  EXPECT_EQ(WindowRect().left, work.left + 7);
  provider_->ScreenSnap = true;
  SetWindowPos(form_->Handle(), nullptr, work.left + 7, work.top + 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  EXPECT_EQ(WindowRect().left, work.left);
  EXPECT_EQ(WindowRect().top, work.top + 200);
}

}  // namespace
}  // namespace formstest

namespace formstest {
namespace {

TEST_F(FormsTest, APressOnOneButtonReleasedOnAnotherRunsNeither) {
  MakeForm(bsSizeable, RECT{100, 100, 500, 400});
  int closes = 0;
  form_->OnClose = [&closes](TObject*, TCloseAction& action) {
    ++closes;
    action = caNone;
  };
  ShowAndPump();
  const skinforms::TitleLayout& l = provider_->Buttons();
  const POINT max = CentreOf(l.max.rect), close = CentreOf(l.close.rect);
  display_.InjectPointerMove(max);
  display_.InjectButtonDown(max);
  Pump();
  display_.InjectPointerMove(close);
  Pump();
  display_.InjectButtonUp(close);
  Pump();
  EXPECT_EQ(closes, 0);
  EXPECT_EQ(form_->WindowState(), wsNormal);
}

}  // namespace
}  // namespace formstest

namespace formstest {
namespace {

TEST_F(FormsTest, HidingTheFormTakesTheOverlayAway) {
  MakeForm(bsToolWindow, RECT{100, 100, 500, 400});
  ShowAndPump();
  display_.InjectPointerMove(CentreOf(provider_->Buttons().close.rect));
  Pump();
  const skinforms::ButtonFade* fade = provider_->FadeOf(HTCLOSE);
  ASSERT_NE(fade, nullptr);
  HWND overlay = fade->Overlay();
  ASSERT_TRUE(IsWindowVisible(overlay));
  form_->Hide();
  Pump();
  EXPECT_FALSE(IsWindow(overlay));
  EXPECT_EQ(fade->Overlay(), nullptr);
}

}  // namespace
}  // namespace formstest

namespace formstest {
namespace {

TEST_F(FormsTest, UserTitleButtonsAnswerTheirOwnCodesAndClick) {
  MakeForm(bsSizeable, RECT{100, 100, 500, 400});
  std::vector<std::string> clicked;
  provider_->TitleButtons.push_back({"first", true, true, 20, [&clicked](skinforms::TsTitleButton& b) {
                                       clicked.push_back(b.Name);
                                     }});
  provider_->TitleButtons.push_back({"off", false, true, 20, [&clicked](skinforms::TsTitleButton& b) {
                                       clicked.push_back(b.Name);
                                     }});
  provider_->TitleButtons.push_back({"third", true, true, 20, [&clicked](skinforms::TsTitleButton& b) {
                                       clicked.push_back(b.Name);
                                     }});
  ShowAndPump();
  const skinforms::TitleLayout& l = provider_->Buttons();
  ASSERT_EQ(l.user.size(), 3u);
  const POINT first = CentreOf(l.user[0].rect), third = CentreOf(l.user[2].rect);
  EXPECT_EQ(SendMessage(form_->Handle(), WM_NCHITTEST, 0, MAKELPARAM(first.x, first.y)), skinforms::kUserButtonHit);
  EXPECT_EQ(SendMessage(form_->Handle(), WM_NCHITTEST, 0, MAKELPARAM(third.x, third.y)), skinforms::kUserButtonHit + 2);
  // A disabled user button lets the caption answer under it.
  const POINT middle = CentreOf(l.user[1].rect);
  EXPECT_EQ(SendMessage(form_->Handle(), WM_NCHITTEST, 0, MAKELPARAM(middle.x, middle.y)), HTCAPTION);
  display_.InjectClick(third);
  Pump();
  EXPECT_EQ(clicked, std::vector<std::string>{"third"});
}

}  // namespace
}  // namespace formstest
