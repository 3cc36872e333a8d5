// An error inside painting, reported by the application's default report: the report's modal
// box runs its own loop over the failed form, which must not fail and be reported again.
#include "tests/framework_core/framework_test_support.h"

namespace fwtest {
namespace {

class PaintErrorReport : public FrameworkTest {
 protected:
  // Reports through the platform's real box, so its modal loop runs (on the headless screen it
  // closes once nothing more can arrive).
  void ShowRealBoxes() {
    user::SetMessageBoxReporter([this](const user::MessageBoxRequest& request) {
      boxes_.push_back(request);
      return user::ShowMessageBoxWindow(request);
    });
  }
};

struct FailingPaint {
  const char* what;
  bool after_default;  // the failure comes after the form has painted (BeginPaint ran)
};

TEST_F(PaintErrorReport, AnErrorInPaintingIsReportedOnce) {
  const FailingPaint cases[] = {{"a hook fails before the form paints", false},
                                {"a hook fails after the form painted", true}};
  for (const FailingPaint& c : cases) {
    SCOPED_TRACE(c.what);
    boxes_.clear();
    TForm* form = NewForm(RECT{100, 100, 400, 300}, clBtnFace);
    ShowAndPump(form);
    // Fails at most five times, so a report that keeps meeting the fault ends rather than
    // loops for ever.
    int failures_left = 5;
    const TWndMethod saved = form->WindowProc;
    form->WindowProc = [&failures_left, saved, after = c.after_default](TMessage& m) {
      const bool paint = m.Msg == WM_PAINT && failures_left > 0;
      if (paint && !after) {
        --failures_left;
        throw Exception("Picture damaged");
      }
      saved(m);
      if (paint) {
        --failures_left;
        throw Exception("Picture damaged");
      }
    };
    ShowRealBoxes();
    form->Invalidate();
    Pump();
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, "Picture damaged.");
    // A hook that failed before the form began painting left its update region pending: the
    // box's loop asks once more, and that failure is not reported inside the report.
    EXPECT_EQ(failures_left, c.after_default ? 4 : 3);
    // The box is gone and the form it was modal to can be used again.
    EXPECT_EQ(FindWindow(user::kMessageBoxClass, nullptr), nullptr);
    EXPECT_TRUE(IsWindowEnabled(form->Handle()));
    // The form paints again once something new asks it to.
    failures_left = 0;
    form->Invalidate();
    Pump();
    EXPECT_EQ(boxes_.size(), 1u);
    delete form;
  }
}

}  // namespace
}  // namespace fwtest
