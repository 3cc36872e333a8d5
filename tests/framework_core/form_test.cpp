// Forms: frames by border style, placement, activation, closing and the task-bar entry.
#include <string>
#include <vector>

#include "tests/framework_core/framework_test_support.h"

namespace fwtest {
namespace {

class FormTest : public FrameworkTest {
 protected:
  // Forms are owned by the application and named so the activation log can tell them apart;
  // EndLayout runs once the style and bounds are set.
  TForm* MakeForm(TFormBorderStyle style, RECT r, const std::string& name) {
    auto* form = new TForm(app_.get());
    form->SetName(name);
    form->SetBorderStyle(style);
    form->SetBounds(r.left, r.top, r.Width(), r.Height());
    form->EndLayout();
    return form;
  }
};

TEST_F(FormTest, BorderStylesGiveTheirFramesAndClientAreas) {
  const struct {
    TFormBorderStyle style;
    // Each row gives bits that must be set and bits that must be clear in the style, and extended
    // bits that must be set.
    DWORD style_on, style_off, ex_on;
  } cases[] = {
      {bsNone, WS_POPUP, WS_CAPTION | WS_THICKFRAME, 0},
      {bsSingle, WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, WS_THICKFRAME, 0},
      {bsSizeable, WS_CAPTION | WS_THICKFRAME | WS_MAXIMIZEBOX, 0, 0},
      {bsDialog, WS_CAPTION | WS_SYSMENU, WS_THICKFRAME | WS_MINIMIZEBOX, WS_EX_DLGMODALFRAME},
      {bsToolWindow, WS_CAPTION | WS_SYSMENU, WS_THICKFRAME | WS_MINIMIZEBOX, WS_EX_TOOLWINDOW},
      {bsSizeToolWin, WS_CAPTION | WS_THICKFRAME, WS_MINIMIZEBOX, WS_EX_TOOLWINDOW},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.style));
    TForm* form = MakeForm(c.style, RECT{10, 10, 410, 310}, "f");
    const DWORD style = DWORD(GetWindowLong(form->Handle(), GWL_STYLE));
    const DWORD ex = DWORD(GetWindowLong(form->Handle(), GWL_EXSTYLE));
    EXPECT_EQ(style & c.style_on, c.style_on);
    EXPECT_EQ(style & c.style_off, 0u);
    EXPECT_EQ(ex & c.ex_on, c.ex_on);
    // The client area is what the frame of these styles leaves.
    RECT frame{0, 0, 0, 0};
    // AdjustWindowRectEx grows an empty rectangle by the frame, so its width and height are the
    // total the frame takes; the client is the 400x300 outer size less that.
    AdjustWindowRectEx(&frame, style, FALSE, ex);
    EXPECT_EQ(form->ClientWidth(), 400 - frame.Width());
    EXPECT_EQ(form->ClientHeight(), 300 - frame.Height());
    delete form;
  }
  // Changing the style of a form with a window reframes it and keeps its outer size.
  TForm* form = MakeForm(bsSizeable, RECT{10, 10, 410, 310}, "g");
  form->HandleNeeded();
  const int sizeable_client = form->ClientHeight();
  // Reframing keeps the outer height of 300, so the client gains what the thinner frame gives up.
  form->SetBorderStyle(bsToolWindow);
  EXPECT_EQ(form->Height(), 300);
  EXPECT_GT(form->ClientHeight(), sizeable_client);  // thinner frame, lower caption
}

TEST_F(FormTest, ScreenCentredFormsStayOnTheWorkArea) {
  // Rows are worked on a 1400x1100 work area: (1400 - 1280) / 2 = 60 and (1100 - 1000) / 2 = 50; a
  // side larger than the area is clamped to 0, so a width of 1401 gives left 0 while a height of
  // 301 still centres at 399.
  const struct {
    SIZE size;
    POINT at;
  } cases[] = {
      {{400, 300}, {500, 400}},     // (1400 - 400) / 2, (1100 - 300) / 2
      {{1401, 301}, {0, 399}},      // wider than the screen: the caption's left edge stays on it
      {{1280, 1000}, {60, 50}},
      {{2000, 2000}, {0, 0}},
  };
  for (const auto& c : cases) {
    TForm* form = MakeForm(bsSingle, RECT{7, 7, 7 + c.size.cx, 7 + c.size.cy}, "c");
    form->SetPosition(poScreenCenter);
    form->Show();
    Pump();
    EXPECT_EQ(form->Left(), c.at.x) << c.size.cx;
    EXPECT_EQ(form->Top(), c.at.y) << c.size.cy;
    // Only the first showing places it.
    form->Hide();
    form->SetLeft(20);
    form->Show();
    EXPECT_EQ(form->Left(), 20);
    delete form;
  }
}

TEST_F(FormTest, ActivationMovesBetweenFormsWithTheirEvents) {
  std::vector<std::string> log;
  auto watch = [&log](TForm* f) {
    f->OnActivate = [&log](TObject* s) { log.push_back("activate " + static_cast<TForm*>(s)->Name()); };
    f->OnDeactivate = [&log](TObject* s) { log.push_back("deactivate " + static_cast<TForm*>(s)->Name()); };
  };
  TForm* main = MakeForm(bsSingle, RECT{10, 10, 410, 310}, "main");
  TForm* tool = MakeForm(bsToolWindow, RECT{500, 10, 700, 210}, "tool");
  watch(main);
  watch(tool);
  main->Show();
  Pump();
  tool->Show();
  Pump();
  EXPECT_TRUE(tool->Active());
  EXPECT_FALSE(main->Active());
  EXPECT_EQ(Screen->ActiveForm(), tool);
  // (200, 200) is inside main's rectangle, 10-410 by 10-310, and outside tool's, which starts at x
  // 500.
  display_.InjectClick(POINT{200, 200});  // into the main form's client area
  Pump();
  EXPECT_TRUE(main->Active());
  // main activates on its Show and deactivates when tool shows; the click then reverses that.
  EXPECT_EQ(log, (std::vector<std::string>{"activate main", "deactivate main", "activate tool", "deactivate tool",
                                           "activate main"}));
}

TEST_F(FormTest, ClosingASecondaryFormHidesOrFreesItAndTheApplicationGoesOn) {
  TForm* main = nullptr;
  app_->CreateForm(&main);
  main->Show();
  TForm* other = MakeForm(bsSingle, RECT{100, 100, 300, 300}, "other");
  other->Show();
  Pump();
  bool refuse = true;
  // can is set from refuse, so the first Close is refused and the second goes ahead.
  other->OnCloseQuery = [&](TObject*, bool& can) { can = !refuse; };
  other->Close();
  EXPECT_TRUE(other->Visible());  // refused
  refuse = false;
  other->Close();
  EXPECT_FALSE(other->Visible());  // caHide by default
  EXPECT_FALSE(app_->Terminated());

  bool destroyed = false;
  other->OnDestroy = [&](TObject*) { destroyed = true; };
  // caFree replaces the default hide; OnDestroy then shows that the form was freed, not just
  // hidden.
  other->OnClose = [](TObject*, TCloseAction& action) { action = caFree; };
  other->Show();
  Pump();
  // The close is posted, so it runs inside the Pump below.
  PostMessage(other->Handle(), WM_CLOSE, 0, 0);
  Pump();
  EXPECT_TRUE(destroyed);  // deleted once the queue reached it
  EXPECT_EQ(app_->ComponentCount(), 2);  // the screen and the main form remain
  EXPECT_FALSE(app_->Terminated());
}

TEST_F(FormTest, TheMainFormCarriesTheTaskBarEntryAndOwnsTheOthers) {
  // Set before the forms are created.
  app_->MainFormOnTaskBar = true;
  TForm* main = nullptr;
  app_->CreateForm(&main);
  TForm* second = nullptr;
  app_->CreateForm(&second);
  main->Show();
  second->Show();
  Pump();
  // The first form created becomes MainForm.
  EXPECT_EQ(app_->MainForm(), main);
  EXPECT_NE(GetWindowLong(main->Handle(), GWL_EXSTYLE) & LONG(WS_EX_APPWINDOW), 0);
  EXPECT_EQ(GetWindowLong(second->Handle(), GWL_EXSTYLE) & LONG(WS_EX_APPWINDOW), 0);
  // The second form has no task-bar entry of its own and is owned by the main form's window.
  EXPECT_EQ(GetWindow(second->Handle(), GW_OWNER), main->Handle());
}

}  // namespace
}  // namespace fwtest
