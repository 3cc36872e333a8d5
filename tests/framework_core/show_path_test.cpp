// The show path: CM_SHOWINGCHANGED's handler shows or hides the window, so a hook on the
// form's WindowProc can wrap the show (a skin engine makes the window layered at opacity 0
// first, renders its picture and only then lets it be seen).
#include <string>
#include <vector>

#include "platform/framework/panel.h"
#include "tests/framework_core/framework_test_support.h"

namespace fwtest {
namespace {

class ShowPathTest : public FrameworkTest {
 protected:
  const display::HeadlessWindow* Backend(TWinControl* control) {
    return display_.Window(user::BackendWindow(control->Handle()));
  }
  bool OnScreen(POINT p, TColor colour) {
    user::PresentPending();
    return Pixel(p.x, p.y) == Bgr(ColorToRGB(colour));
  }
};

TEST_F(ShowPathTest, AShowWrappedByAHookIsLayeredAtOpacityZeroBeforeTheWindowAppears) {
  TForm* form = NewForm(RECT{100, 100, 300, 250}, clRed);
  auto* panel = new TPanel(form);
  panel->SetBounds(10, 10, 60, 40);
  panel->SetParent(form);
  form->HandleNeeded();
  HWND h = form->Handle();
  const POINT inside{200, 200};  // below the panel, on the form's own colour

  struct Seen {
    bool visible_before = true;
    bool panel_showing_before = false;
    bool visible_after = false;
    BYTE opacity_after = 255;
    bool screen_blank_after = false;
  } seen;
  std::vector<std::string> order;
  form->OnShow = [&](TObject*) { order.push_back(IsWindowVisible(h) ? "OnShow (visible)" : "OnShow (hidden)"); };
  // As a skin engine wraps it: a hook of its own on the form.
  TWindowHook hook = form->HookWindowProc([&](TMessage& m, const TNextWindowProc& next) {
    if (m.Msg != CM_SHOWINGCHANGED || !form->Showing()) {
      next(m);
      return;
    }
    order.push_back("before");
    seen.visible_before = IsWindowVisible(h) != FALSE;
    seen.panel_showing_before = panel->Showing() && (GetWindowLong(panel->Handle(), GWL_STYLE) & LONG(WS_VISIBLE));
    SetWindowLong(h, GWL_EXSTYLE, GetWindowLong(h, GWL_EXSTYLE) | LONG(WS_EX_LAYERED));
    SetLayeredWindowAttributes(h, 0, 0, LWA_ALPHA);
    next(m);  // the framework shows the window
    order.push_back("after");
    seen.visible_after = IsWindowVisible(h) != FALSE;
    seen.opacity_after = Backend(form)->opacity;
    RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    seen.screen_blank_after = !OnScreen(inside, clRed);
  });

  form->Show();
  Pump();
  EXPECT_FALSE(seen.visible_before);
  EXPECT_TRUE(seen.panel_showing_before);  // the children are ready when the form appears
  EXPECT_TRUE(seen.visible_after);
  EXPECT_EQ(seen.opacity_after, 0);
  EXPECT_TRUE(seen.screen_blank_after);
  EXPECT_EQ(order, (std::vector<std::string>{"before", "OnShow (hidden)", "after"}));
  // Painted, visible, and still nothing of it on the screen until the hook's owner says so.
  EXPECT_TRUE(Backend(form)->visible);
  EXPECT_FALSE(OnScreen(inside, clRed));
  SetLayeredWindowAttributes(h, 0, 255, LWA_ALPHA);
  SetWindowLong(h, GWL_EXSTYLE, GetWindowLong(h, GWL_EXSTYLE) & ~LONG(WS_EX_LAYERED));
  Pump();
  EXPECT_TRUE(OnScreen(inside, clRed));
}

TEST_F(ShowPathTest, AHideWrappedByAHookStillSeesTheWindowOnTheScreenBeforeIt) {
  TForm* form = NewForm(RECT{100, 100, 300, 250}, clRed);
  ShowAndPump(form);
  HWND h = form->Handle();
  bool on_screen_before = false, visible_after = true;
  TWndMethod saved = form->WindowProc;
  form->WindowProc = [&, saved](TMessage& m) {
    if (m.Msg == CM_SHOWINGCHANGED && !form->Showing()) {
      on_screen_before = IsWindowVisible(h) && OnScreen(POINT{200, 200}, clRed);
      saved(m);
      visible_after = IsWindowVisible(h) != FALSE;
      return;
    }
    saved(m);
  };
  form->Hide();
  EXPECT_TRUE(on_screen_before);
  EXPECT_FALSE(visible_after);
  EXPECT_FALSE(OnScreen(POINT{200, 200}, clRed));
  form->WindowProc = saved;
}

TEST_F(ShowPathTest, AnErrorInTheShowingHandlerLeavesShowingAsItWas) {
  TForm* form = NewForm(RECT{100, 100, 300, 250}, clRed);
  form->HandleNeeded();
  TWndMethod saved = form->WindowProc;
  form->WindowProc = [saved](TMessage& m) {
    if (m.Msg == CM_SHOWINGCHANGED) throw EInvalidOperation("refused");
    saved(m);
  };
  EXPECT_THROW(form->Show(), EInvalidOperation);
  EXPECT_FALSE(form->Showing());
  EXPECT_FALSE(IsWindowVisible(form->Handle()));
  form->WindowProc = saved;
}

}  // namespace
}  // namespace fwtest
