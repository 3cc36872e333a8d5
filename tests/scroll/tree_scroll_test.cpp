// A skinned tree against a plain one with the same rows: scrolled by each of the bar's ways
// and the wheel it shows the same rows as the plain tree at the same position; detaching
// gives back the plain look at the positions it had.
#include <functional>
#include <memory>

#include "tests/scroll/scroll_fixture.h"

namespace scrolltest {
namespace {

using namespace skinscroll;

class TreeScrollTest : public ScrollTest {
 public:
  void SetUp() override {
    skinned_ = Tree(RECT{10, 10, 330, 410});
    plain_ = Tree(RECT{350, 10, 670, 410});
    bars_ = std::make_unique<TacScrollWnd>(skinned_, manager_);
    Pump();
    vbar_ = bars_->BarRect(SB_VERT);
  }
  void TearDown() override { bars_.reset(); }

  POINT OnVBar(int along) const {
    return ScreenOf(skinned_, POINT{vbar_.left + vbar_.Width() / 2, vbar_.top + along});
  }

  HWND skinned_ = nullptr, plain_ = nullptr;
  std::unique_ptr<TacScrollWnd> bars_;
  RECT vbar_{};
};

TEST_F(TreeScrollTest, EachWayOfScrollingShowsTheRowsOfThePlainTree) {
  struct Way {
    const char* what;
    std::function<void()> act;
  };
  const Way ways[] = {
      {"down arrow", [&] { display_.InjectClick(OnVBar(vbar_.Height() - 3)); }},
      {"page below the thumb",
       [&] {
         const ThumbPlace t = bars_->Thumb(SB_VERT);
         display_.InjectClick(OnVBar(t.start + t.length + 4));
       }},
      {"thumb drag",
       [&] {
         const ThumbPlace t = bars_->Thumb(SB_VERT);
         const int grab = t.start + t.length / 2;
         display_.InjectButtonDown(OnVBar(grab));
         display_.InjectPointerMove(OnVBar(grab + 37));
         display_.InjectButtonUp(OnVBar(grab + 37));
       }},
      {"up arrow", [&] { display_.InjectClick(OnVBar(3)); }},
      {"wheel",
       [&] {
         POINT p{40, 40};
         ClientToScreen(skinned_, &p);
         SetFocus(skinned_);
         display_.InjectPointerMove(p);
         display_.InjectWheel(p, -2 * WHEEL_DELTA);
       }},
  };
  int previous = VPos(skinned_);
  for (const Way& way : ways) {
    way.act();
    Pump();
    const int pos = VPos(skinned_);
    EXPECT_NE(pos, previous) << way.what << " did not scroll";
    previous = pos;
    ScrollPlainTo(plain_, SB_VERT, pos);
    ASSERT_EQ(VPos(plain_), pos) << way.what;
    EXPECT_TRUE(SamePixels(ClientOnScreen(skinned_), ClientOnScreen(plain_))) << way.what;
  }
}

TEST_F(TreeScrollTest, DetachingGivesBackThePlainLookAtTheSamePositions) {
  const ThumbPlace t = bars_->Thumb(SB_VERT);
  display_.InjectClick(OnVBar(t.start + t.length + 4));
  Pump();
  SendMessage(skinned_, WM_HSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
  Pump();
  const int v = VPos(skinned_), h = GetScrollPos(skinned_, SB_HORZ);
  ASSERT_GT(v, 0);
  ASSERT_GT(h, 0);
  ScrollPlainTo(plain_, SB_VERT, v);
  ScrollPlainTo(plain_, SB_HORZ, h);
  EXPECT_FALSE(SamePixels(WindowOnScreen(skinned_), WindowOnScreen(plain_))) << "skinned bars look like plain ones";

  bars_.reset();
  Pump();
  EXPECT_EQ(VPos(skinned_), v);
  EXPECT_EQ(GetScrollPos(skinned_, SB_HORZ), h);
  EXPECT_EQ(GetScrollWnd(skinned_), nullptr);
  EXPECT_TRUE(SamePixels(WindowOnScreen(skinned_), WindowOnScreen(plain_)));
  // Its own bars work again: a press is the platform's, not ours.
  EXPECT_EQ(CurrentTracking().hwnd, nullptr);
}

TEST_F(TreeScrollTest, DestroyingTheWindowLeavesAnEmptyHandler) {
  DestroyWindow(skinned_);
  Pump();
  EXPECT_FALSE(bars_->Attached());
  EXPECT_TRUE(bars_->BarRect(SB_VERT).IsEmpty());
  bars_.reset();  // freeing it afterwards touches nothing
}

}  // namespace
}  // namespace scrolltest
