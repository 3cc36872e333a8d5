// The small control questions of child painting.
#include "skin/controls/common/child_queries.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/framework/label.h"
#include "platform/gdi/gdi.h"
#include "skin/data/skin_manager.h"
#include "skin/data/engine_messages.h"
#include "tests/framework_core/framework_test_support.h"

namespace {

// The sub-command travels in the high 16 bits of WParam, so a WParam of 0x00070003 gives 7.
WORD Code(const TMessage& m) { return WORD(m.WParam >> 16); }

// Counts AC_ENDPARENTUPDATE; answers AC_GETCONTROLCOLOR with a system colour when skinned.
template <class Base>
class Listener : public Base {
 public:
  using Base::Base;
  // Counts the AC_ENDPARENTUPDATE commands this control received; the first test compares it with
  // the calls to SetParentUpdated that should reach the control.
  int parent_updated = 0;
  // When set, the control answers AC_CTRLHANDLED with 1 and AC_GETCONTROLCOLOR with clInfoBk. The
  // colour test expects GetControlColor to return that answer, resolved, in place of the control's
  // own colour.
  bool skinned = false;

 protected:
  void Dispatch(TMessage& m) override {
    // Every SM_ALPHACMD stops here and never reaches Base, whether or not it is counted or
    // answered. Other messages pass to Base unchanged.
    if (m.Msg == skindata::SM_ALPHACMD) {
      if (Code(m) == skindata::AC_ENDPARENTUPDATE) ++parent_updated;
      if (skinned && Code(m) == skindata::AC_CTRLHANDLED) m.Result = 1;
      if (skinned && Code(m) == skindata::AC_GETCONTROLCOLOR) m.Result = LRESULT(clInfoBk);
      return;
    }
    Base::Dispatch(m);
  }
};

class ChildQueriesTest : public fwtest::FrameworkTest {
 protected:
  // The form's rectangle is 400 x 300 with its corner at (20, 20). The pointer positions below add
  // that 20 to form-local points.
  ChildQueriesTest() { form = NewForm(RECT{20, 20, 420, 320}, clWhite); }
  TForm* form;
};

// Inside an AnimationProcessScope, neither overload of SetParentUpdated delivers anything. After
// the scope, the control overload reaches showing children, windowless ones included, but skips
// the hidden one. The handle overload reaches every child window, hidden ones too, but not the
// windowless child, which has no window.
TEST_F(ChildQueriesTest, SetParentUpdatedReachesShowingChildrenUnlessAnimating) {
  auto* shown = new Listener<TCustomControl>(form);
  shown->SetParent(form);
  auto* hidden = new Listener<TCustomControl>(form);
  hidden->SetParent(form);
  hidden->Hide();
  auto* windowless = new Listener<TGraphicControl>(form);
  windowless->SetParent(form);
  ShowAndPump(form);
  {
    skincontrols::AnimationProcessScope animating;
    skincontrols::SetParentUpdated(form);
    skincontrols::SetParentUpdated(form->Handle());
  }
  // All three counters are summed, so a single delivery to any child during the animation fails
  // the check.
  EXPECT_EQ(shown->parent_updated + hidden->parent_updated + windowless->parent_updated, 0);
  EXPECT_FALSE(skincontrols::InAnimationProcess());
  skincontrols::SetParentUpdated(form);
  EXPECT_EQ(shown->parent_updated, 1);
  EXPECT_EQ(hidden->parent_updated, 0);
  EXPECT_EQ(windowless->parent_updated, 1);
  skincontrols::SetParentUpdated(form->Handle());  // child windows, hidden ones too
  EXPECT_EQ(shown->parent_updated, 2);
  EXPECT_EQ(hidden->parent_updated, 1);
  EXPECT_EQ(windowless->parent_updated, 1);
}

// The last visible child under the pointer; a hidden one above it is not reported.
TEST_F(ChildQueriesTest, CtrlUnderMouseSkipsHiddenChildren) {
  auto* below = new TLabel(form);
  below->SetBounds(10, 10, 100, 30);
  below->SetParent(form);
  // This label has the same bounds as the first and is added after it, so it sits above it. Being
  // hidden, it must not be reported.
  auto* hidden = new TLabel(form);
  hidden->SetBounds(10, 10, 100, 30);
  hidden->SetParent(form);
  hidden->Hide();
  ShowAndPump(form);
  // The screen point (70, 40) is form-local (50, 20), which lies inside both labels' bounds.
  display_.InjectPointerMove(POINT{20 + 50, 20 + 20});
  Pump();
  EXPECT_EQ(skincontrols::CtrlUnderMouse(), below);
  below->Hide();
  // Hiding the last label under the pointer leaves the form itself as the answer, without moving
  // the pointer.
  EXPECT_EQ(skincontrols::CtrlUnderMouse(), form);
  // (1000, 900) lies outside the 400 x 300 form, so no control is under it.
  display_.InjectPointerMove(POINT{1000, 900});
  Pump();
  EXPECT_EQ(skincontrols::CtrlUnderMouse(), nullptr);
  // acMousePos still reports where the pointer is, even when no control lies there.
  const POINT p = skincontrols::acMousePos();
  EXPECT_EQ(p.x, 1000);
  EXPECT_EQ(p.y, 900);
}

// A control is ready only when it is non-null, has a parent and is not being read in. A windowed
// control must also have its window. The form has no parent, so it is never ready here.
TEST_F(ChildQueriesTest, ControlIsReady) {
  auto* windowed = new TCustomControl(form);
  windowed->SetParent(form);
  auto* windowless = new TGraphicControl(form);
  windowless->SetParent(form);
  auto* orphan = new TGraphicControl(form);
  EXPECT_FALSE(skincontrols::ControlIsReady(nullptr));
  EXPECT_FALSE(skincontrols::ControlIsReady(orphan));
  EXPECT_FALSE(skincontrols::ControlIsReady(form));  // no parent
  EXPECT_FALSE(skincontrols::ControlIsReady(windowed));  // no window yet
  EXPECT_TRUE(skincontrols::ControlIsReady(windowless));
  // While csReadingState is set, the control is not ready. The flag is cleared again so the later
  // check of the windowed child is not affected.
  windowless->ControlState().Include(csReadingState);
  EXPECT_FALSE(skincontrols::ControlIsReady(windowless));
  windowless->ControlState().Exclude(csReadingState);
  ShowAndPump(form);
  EXPECT_TRUE(skincontrols::ControlIsReady(windowed));
}

// Colours come out resolved, never as system-colour codes.
TEST_F(ChildQueriesTest, GetControlColorResolvesSystemColours) {
  auto* plain = new Listener<TCustomControl>(form);
  plain->SetParent(form);
  plain->SetColor(clBtnFace);
  auto* skinned = new Listener<TCustomControl>(form);
  skinned->SetParent(form);
  skinned->skinned = true;
  ShowAndPump(form);
  EXPECT_EQ(skincontrols::GetControlColor(static_cast<TControl*>(nullptr)), COLORREF(clFuchsia));
  // clBtnFace is a system-colour code; the result must be the colour GetSysColor reports for it,
  // not the code.
  EXPECT_EQ(skincontrols::GetControlColor(plain), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(skincontrols::GetControlColor(skinned), GetSysColor(COLOR_INFOBK));
  // The handle overload finds the same control and gets the same skinned answer.
  EXPECT_EQ(skincontrols::GetControlColor(skinned->Handle()), GetSysColor(COLOR_INFOBK));
  EXPECT_EQ(skincontrols::GetControlColor(HWND{}), COLORREF(clFuchsia));
}

TEST_F(ChildQueriesTest, ContainsWnd) {
  auto* outer = new TCustomControl(form);
  outer->SetParent(form);
  auto* inner = new TCustomControl(form);
  inner->SetParent(outer);
  ShowAndPump(form);
  // ContainsWnd(a, b) holds when a is b or lies anywhere below b. Here inner is two levels below
  // the form.
  EXPECT_TRUE(skincontrols::ContainsWnd(inner->Handle(), form->Handle()));
  EXPECT_TRUE(skincontrols::ContainsWnd(inner->Handle(), inner->Handle()));
  // The relation is one-way: a parent is not contained by its child. A null handle is contained by
  // nothing.
  EXPECT_FALSE(skincontrols::ContainsWnd(outer->Handle(), inner->Handle()));
  EXPECT_FALSE(skincontrols::ContainsWnd(HWND{}, form->Handle()));
}

// Windowed children always leave the clip; windowless ones only under a manager that does not
// let standard images show through.
TEST_F(ChildQueriesTest, ExcludeControlsKeepsSeeThroughImagesInTheClip) {
  auto* windowed = new TCustomControl(form);
  // The bounds are left, top, width, height. Each check point below sits 5 pixels to the right of
  // its control's left edge.
  windowed->SetBounds(10, 10, 20, 20);
  windowed->SetParent(form);
  auto* windowless = new TLabel(form);
  windowless->SetBounds(50, 10, 20, 20);
  windowless->SetParent(form);
  auto* hidden = new TLabel(form);
  hidden->SetBounds(90, 10, 20, 20);
  hidden->SetParent(form);
  hidden->Hide();
  base::Surface32 s(200, 100);
  struct Case {
    bool manager;
    bool see_through;
    bool windowless_excluded;
  };
  // The cases run without a manager, with a manager that hides standard images, and with one that
  // shows them through. Only the middle case removes the windowless label from the clip.
  for (const Case c : {Case{false, false, false}, Case{true, false, true}, Case{true, true, false}}) {
    SCOPED_TRACE(testing::Message() << c.manager << c.see_through);
    std::unique_ptr<skindata::TsSkinManager> manager;
    if (c.manager) {
      // The manager lives only for its own iteration. The unique_ptr destroys it at the end of the
      // loop body, so the next case starts with whatever that case builds.
      manager = std::make_unique<skindata::TsSkinManager>(nullptr);
      manager->Options.StdImgTransparency = c.see_through;
    }
    // Each case gets a fresh DC whose clip covers the whole 200 x 100 surface, so exclusions never
    // carry from one case to the next.
    HDC dc = gdi::CreateSurfaceDC(&s, POINT{0, 0}, gdi::Region(RECT{0, 0, 200, 100}));
    // The offset (5, 0) shifts every excluded rectangle 5 pixels right. The windowed child's x
    // range 10..30 becomes 15..35, so x 16 falls inside it and x 12 stays visible.
    skincontrols::ExcludeControls(dc, form, 5, 0);
    EXPECT_FALSE(PtVisible(dc, 16, 15));
    EXPECT_TRUE(PtVisible(dc, 12, 15));  // left of the moved rectangle
    EXPECT_EQ(PtVisible(dc, 56, 15) == FALSE, c.windowless_excluded);
    // The hidden label at x 90..110 is never excluded, whatever the case.
    EXPECT_TRUE(PtVisible(dc, 96, 15));
    gdi::ReleaseSurfaceDC(dc);
  }
}

}  // namespace
