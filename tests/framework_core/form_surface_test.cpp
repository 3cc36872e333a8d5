// The form's surface as a skin engine reads and drives it: caption buttons, window state,
// stay-on-top, constant opacity, border width, canvas and OnPaint, OnRestore.
#include <functional>
#include <string>

#include "platform/framework/canvas.h"
#include "platform/framework/panel.h"
#include "tests/framework_core/framework_test_support.h"

namespace fwtest {
namespace {

class FormSurfaceTest : public FrameworkTest {
 protected:
  // Backend looks up the headless display's record of a control's window; ScreenAt presents
  // pending drawing first, so a pixel read sees what was last painted.
  const display::HeadlessWindow* Backend(TWinControl* control) {
    return display_.Window(user::BackendWindow(control->Handle()));
  }
  base::Bgra ScreenAt(int x, int y) {
    user::PresentPending();
    return Pixel(x, y);
  }
};

TEST_F(FormSurfaceTest, BorderIconsGiveTheCaptionButtons) {
  const TBorderIcons all{biSystemMenu, biMinimize, biMaximize};
  const struct {
    TFormBorderStyle style;
    TBorderIcons icons;
    // Each row lists bits that must be set and bits that must be clear, in the style and in the
    // extended style.
    DWORD style_on, style_off, ex_on, ex_off;
  } cases[] = {
      {bsSizeable, all, WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 0, 0, WS_EX_CONTEXTHELP},
      {bsSizeable, {biSystemMenu, biMinimize}, WS_SYSMENU | WS_MINIMIZEBOX, WS_MAXIMIZEBOX, 0, 0},
      {bsSingle, {biSystemMenu}, WS_SYSMENU, WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 0, 0},
      // Without a system menu there are no boxes at all.
      {bsSizeable, {biMinimize, biMaximize}, 0, WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 0, 0},
      // Help only where no minimise or maximise box shows.
      {bsSingle, {biSystemMenu, biHelp}, WS_SYSMENU, WS_MINIMIZEBOX, WS_EX_CONTEXTHELP, 0},
      {bsSingle, {biSystemMenu, biHelp, biMinimize}, WS_MINIMIZEBOX, 0, 0, WS_EX_CONTEXTHELP},
      {bsDialog, {biSystemMenu, biHelp, biMaximize}, WS_SYSMENU, WS_MAXIMIZEBOX,
       WS_EX_CONTEXTHELP | WS_EX_DLGMODALFRAME, 0},
      {bsToolWindow, all, WS_SYSMENU, WS_MINIMIZEBOX | WS_MAXIMIZEBOX, WS_EX_TOOLWINDOW, 0},
      {bsNone, all, WS_POPUP, WS_SYSMENU | WS_CAPTION, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(int(c.style)));
    TForm* form = NewForm(RECT{10, 10, 410, 310});
    form->SetBorderStyle(c.style);
    form->SetBorderIcons(c.icons);
    // The same bits whether the window is made with them or changed afterwards.
    for (int pass = 0; pass < 2; ++pass) {
      const DWORD style = DWORD(GetWindowLong(form->Handle(), GWL_STYLE));
      const DWORD ex = DWORD(GetWindowLong(form->Handle(), GWL_EXSTYLE));
      EXPECT_EQ(style & c.style_on, c.style_on);
      EXPECT_EQ(style & c.style_off, 0u);
      EXPECT_EQ(ex & c.ex_on, c.ex_on);
      EXPECT_EQ(ex & c.ex_off, 0u);
      form->SetBorderIcons(TBorderIcons{});
      form->SetBorderIcons(c.icons);
    }
    delete form;
  }
}

TEST_F(FormSurfaceTest, ChangingTheFrameKeepsTheOtherStyleBits) {
  // Maximised, topmost and layered are set before the frame changes, and each must survive both
  // the border style change and the border icons change.
  TForm* form = NewForm(RECT{10, 10, 410, 310});
  form->SetFormStyle(fsStayOnTop);
  form->SetAlphaBlend(true);
  ShowAndPump(form);
  ShowWindow(form->Handle(), SW_MAXIMIZE);
  form->SetBorderStyle(bsSizeable);
  form->SetBorderIcons({biSystemMenu});
  const DWORD ex = DWORD(GetWindowLong(form->Handle(), GWL_EXSTYLE));
  EXPECT_TRUE(ex & WS_EX_TOPMOST);
  EXPECT_TRUE(ex & WS_EX_LAYERED);
  EXPECT_TRUE(IsZoomed(form->Handle()));
  EXPECT_TRUE(IsWindowVisible(form->Handle()));
}

// The steps run in order on one window, each starting from the state the last one left; restores
// counts only leaving the minimised state: step 4 (minimised to normal) makes 1 and step 6
// (minimised to maximised) makes 2, while the restores from maximised in steps 2 and 7 add none.
TEST_F(FormSurfaceTest, WindowStateFollowsTheWindowWhoeverChangesIt) {
  TForm* main = nullptr;
  app_->CreateForm(&main);
  int restores = 0;
  app_->OnRestore = [&](TObject*) { ++restores; };
  ShowAndPump(main);
  HWND h = main->Handle();
  // The backend id is taken once and reused, so the window manager steps address the same window.
  const display::WindowId id = user::BackendWindow(h);
  const struct {
    const char* how;
    std::function<void()> change;
    TWindowState expected;
    display::WindowState screen;
    int restores;
  } steps[] = {
      {"ShowWindow maximise", [&] { ShowWindow(h, SW_MAXIMIZE); }, wsMaximized, display::WindowState::kMaximized, 0},
      {"SC_RESTORE", [&] { SendMessage(h, WM_SYSCOMMAND, SC_RESTORE, 0); }, wsNormal, display::WindowState::kNormal, 0},
      {"SC_MINIMIZE", [&] { SendMessage(h, WM_SYSCOMMAND, SC_MINIMIZE, 0); }, wsMinimized,
       display::WindowState::kMinimized, 0},
      {"ShowWindow restore", [&] { ShowWindow(h, SW_RESTORE); }, wsNormal, display::WindowState::kNormal, 1},
      {"window manager minimise", [&] { display_.InjectWindowState(id, display::WindowState::kMinimized); },
       wsMinimized, display::WindowState::kMinimized, 1},
      {"window manager maximise", [&] { display_.InjectWindowState(id, display::WindowState::kMaximized); },
       wsMaximized, display::WindowState::kMaximized, 2},
      {"WindowState", [&] { main->SetWindowState(wsNormal); }, wsNormal, display::WindowState::kNormal, 2},
      {"WindowState minimised", [&] { main->SetWindowState(wsMinimized); }, wsMinimized,
       display::WindowState::kMinimized, 2},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.how);
    step.change();
    Pump();
    EXPECT_EQ(main->WindowState(), step.expected);
    // Both the framework's view and the display's state are checked, whichever side made the
    // change.
    EXPECT_EQ(display_.Window(id)->state, step.screen);
    EXPECT_EQ(restores, step.restores);
  }
}

// The wanted state is kept while the form is hidden and applied when it shows; hiding it, setting
// normal and showing it again drops the maximise.
TEST_F(FormSurfaceTest, AStateSetOnAHiddenFormIsTheOneItShowsIn) {
  TForm* form = NewForm(RECT{10, 10, 410, 310});
  form->SetBorderStyle(bsSizeable);
  form->SetWindowState(wsMaximized);
  form->SetBounds(20, 20, 300, 200);  // sizing a hidden form does not make it normal
  EXPECT_EQ(form->WindowState(), wsMaximized);
  ShowAndPump(form);
  EXPECT_TRUE(IsZoomed(form->Handle()));
  EXPECT_EQ(form->WindowState(), wsMaximized);
  form->Hide();
  form->SetWindowState(wsNormal);
  form->Show();
  EXPECT_FALSE(IsZoomed(form->Handle()));
}

// Only the main form leaving minimised counts: restoring another form from minimised, or the main
// form from maximised, leaves the count at 0.
TEST_F(FormSurfaceTest, OnlyTheMainFormRestoredRaisesOnRestore) {
  TForm* main = nullptr;
  app_->CreateForm(&main);
  TForm* other = nullptr;
  app_->CreateForm(&other);
  int restores = 0;
  app_->OnRestore = [&](TObject*) { ++restores; };
  ShowAndPump(main);
  ShowAndPump(other);
  ShowWindow(other->Handle(), SW_MINIMIZE);
  ShowWindow(other->Handle(), SW_RESTORE);
  EXPECT_EQ(restores, 0);
  ShowWindow(main->Handle(), SW_MAXIMIZE);  // maximised to normal is no restore from minimised
  ShowWindow(main->Handle(), SW_RESTORE);
  EXPECT_EQ(restores, 0);
}

TEST_F(FormSurfaceTest, StayOnTopKeepsTheFormAboveOthers) {
  TForm* top = NewForm(RECT{100, 100, 300, 300}, clRed);
  top->SetFormStyle(fsStayOnTop);
  ShowAndPump(top);
  TForm* other = NewForm(RECT{150, 150, 350, 350}, clBlue);
  ShowAndPump(other);
  BringWindowToTop(other->Handle());
  Pump();
  EXPECT_TRUE(GetWindowLong(top->Handle(), GWL_EXSTYLE) & LONG(WS_EX_TOPMOST));
  EXPECT_TRUE(Backend(top)->topmost);
  // (200, 200) lies inside both forms, red at 100-300 and blue at 150-350, so its colour shows
  // which one is above.
  EXPECT_EQ(ScreenAt(200, 200), Bgr(ColorToRGB(clRed)));  // the overlap shows the topmost form
  // With the style back to normal, bringing other to the top now covers the overlap in blue.
  top->SetFormStyle(fsNormal);
  BringWindowToTop(other->Handle());
  Pump();
  EXPECT_FALSE(GetWindowLong(top->Handle(), GWL_EXSTYLE) & LONG(WS_EX_TOPMOST));
  EXPECT_EQ(ScreenAt(200, 200), Bgr(ColorToRGB(clBlue)));
}

TEST_F(FormSurfaceTest, AlphaBlendShowsTheFormAtItsOpacityOnTheScreen) {
  display_.SetBackground(base::Bgra{0, 0, 0, 255});
  const struct {
    BYTE value;
    int expected;  // of each channel: white over black
  } cases[] = {{255, 255}, {192, 192}, {128, 128}, {0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.value));
    TForm* form = NewForm(RECT{100, 100, 300, 300}, clWhite);
    form->SetAlphaBlendValue(c.value);
    form->SetAlphaBlend(true);  // before the window exists: applied when it is made
    ShowAndPump(form);
    EXPECT_TRUE(GetWindowLong(form->Handle(), GWL_EXSTYLE) & LONG(WS_EX_LAYERED));
    const base::Bgra p = ScreenAt(200, 200);
    EXPECT_NEAR(p.r, c.expected, 1);
    EXPECT_NEAR(p.g, c.expected, 1);
    // Switched off: opaque again, no longer layered.
    form->SetAlphaBlend(false);
    Pump();
    EXPECT_FALSE(GetWindowLong(form->Handle(), GWL_EXSTYLE) & LONG(WS_EX_LAYERED));
    EXPECT_EQ(ScreenAt(200, 200), Bgr(RGB(255, 255, 255)));
    // And on again on a shown form, with a value changed while shown.
    form->SetAlphaBlend(true);
    // A value changed while shown takes effect after a pump: 64 of white over black reads about
    // 64.
    form->SetAlphaBlendValue(64);
    Pump();
    EXPECT_NEAR(ScreenAt(200, 200).r, 64, 1);
    // The form is deleted and pumped away, so the next case sees the black background at (200,
    // 200).
    delete form;
    Pump();
  }
}

TEST_F(FormSurfaceTest, BorderWidthTakesAFrameOfTheFormsColourFromTheClientArea) {
  // Both orders must give the same result: the border set before the window exists, or on the
  // shown form.
  for (bool before_window : {true, false}) {
    SCOPED_TRACE(before_window ? "set before the window" : "set on the shown form");
    TForm* form = NewForm(RECT{100, 100, 300, 250}, clRed);
    auto* fill = new SolidBox(form, form, RECT{0, 0, 10, 10}, clBlue);
    fill->SetAlign(alClient);
    if (before_window) form->SetBorderWidth(8);
    ShowAndPump(form);
    if (!before_window) {
      form->SetBorderWidth(8);
      Pump();
    }
    // The border takes 8 pixels from each side: 200 - 16 = 184 wide, 150 - 16 = 134 high, and the
    // alClient box fills exactly that width.
    EXPECT_EQ(form->ClientWidth(), 200 - 16);
    EXPECT_EQ(form->ClientHeight(), 150 - 16);
    EXPECT_EQ(fill->Width(), 184);
    // The client origin moves in by the border: 100 + 8 = 108.
    EXPECT_EQ(form->ClientOrigin().x, 108);
    // The samples (104, 104) and (295, 245) fall in the 8-pixel band at opposite corners, and
    // (109, 109) just inside the client area.
    EXPECT_EQ(ScreenAt(104, 104), Bgr(ColorToRGB(clRed)));     // the border band
    EXPECT_EQ(ScreenAt(295, 245), Bgr(ColorToRGB(clRed)));
    EXPECT_EQ(ScreenAt(109, 109), Bgr(ColorToRGB(clBlue)));    // the client area
    delete form;
    Pump();
  }
}

TEST_F(FormSurfaceTest, OnPaintDrawsOnTheCanvasAndTheCanvasDrawsOutsidePaintingToo) {
  TForm* form = NewForm(RECT{100, 100, 300, 250}, clWhite);
  int paints = 0;
  // OnPaint gets the form as sender and draws with its canvas; (120, 120) falls in the green
  // square and (170, 170) outside it.
  form->OnPaint = [&](TObject* sender) {
    ++paints;
    TCanvas& canvas = static_cast<TForm*>(sender)->Canvas();
    canvas.Brush().SetColor(clGreen);
    canvas.FillRect(RECT{10, 10, 50, 50});
  };
  ShowAndPump(form);
  EXPECT_GE(paints, 1);
  EXPECT_EQ(ScreenAt(120, 120), Bgr(ColorToRGB(clGreen)));
  EXPECT_EQ(ScreenAt(170, 170), Bgr(ColorToRGB(clWhite)));
  // Outside painting, inside a message to the form: a window DC for the message's length.
  TWndMethod saved = form->WindowProc;
  // saved is captured by value, so every other message still reaches the original window procedure
  // after WindowProc is replaced.
  form->WindowProc = [&, saved](TMessage& m) {
    // WM_USER is handled here and returns before saved is called, so this drawing happens outside
    // any paint cycle.
    if (m.Msg == WM_USER) {
      form->Canvas().Brush().SetColor(clYellow);
      form->Canvas().FillRect(RECT{60, 60, 80, 80});
      return;
    }
    saved(m);
  };
  SendMessage(form->Handle(), WM_USER, 0, 0);
  EXPECT_FALSE(form->Canvas().HandleAllocated());  // given back with the message
  // (170, 170) lies in the yellow square, which reached the screen without a paint.
  EXPECT_EQ(ScreenAt(170, 170), Bgr(ColorToRGB(clYellow)));
  // The original procedure is put back before the form is torn down.
  form->WindowProc = saved;
}

}  // namespace
}  // namespace fwtest
