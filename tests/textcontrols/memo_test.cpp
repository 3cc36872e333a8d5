// The skinned memo: the section's colours by focus, its frame from the skin while no scroll
// handler holds it, the handler's attachment, Ctrl+A, and the plain memo once the skin goes.
#include <gtest/gtest.h>

#include "platform/user/input.h"
#include "platform/user/user.h"
#include "skin/controls/text/edit.h"
#include "skin/controls/text/memo.h"
#include "skin/controls/text/scroll_link.h"
#include "tests/textcontrols/text_fixture.h"

namespace texttest {
namespace {

using skincontrols::TsMemo;

// Counts attachments and detachments of scroll handlers.
struct AttachLog {
  // `kinds` records each attachment's kind in order.
  int attached = 0, detached = 0;
  std::vector<skincontrols::TScrollHandlerKind> kinds;
};
// A link that only counts its own destruction, so each detachment shows up in the log.
class CountingLink : public skincontrols::TacScrollHandlerLink {
 public:
  explicit CountingLink(AttachLog& log) : log_(log) {}
  ~CountingLink() override { ++log_.detached; }

 private:
  AttachLog& log_;
};

class SkinnedMemoTest : public TextControlTest {
 protected:
  SkinnedMemoTest() {
    memo_ = new TsMemo(form_);
    memo_->SetName("memo");
    memo_->SetParent(panel_);
    memo_->SetBounds(20, 20, 300, 200);
    memo_->SetColor(clWhite);
    memo_->Font().SetHeight(-19);
    memo_->Font().SetColor(clBlack);
    memo_->SetScrollBars(ssVertical);
    memo_->SetBevelKind(TBevelKind::bkSoft);
    memo_->SetBevelOuter(TBevelCut::bvRaised);
    memo_->SetBevelInner(TBevelCut::bvNone);
  }
  // Clears the attacher, whose lambda captures this fixture.
  ~SkinnedMemoTest() override { skincontrols::SetScrollAttacher({}); }
  void CountAttachments() {
    skincontrols::SetScrollAttacher([this](skincontrols::TScrollHandlerKind kind, HWND, skincontrols::TsCommonData*) {
      ++log_.attached;
      log_.kinds.push_back(kind);
      return std::make_unique<CountingLink>(log_);
    });
  }
  // A pixel of the window's frame, in window coordinates.
  TColor FramePixel(POINT window_point) {
    Pump();
    RECT w{};
    GetWindowRect(memo_->Handle(), &w);
    return ColourOf(display_.Screenshot().At(w.left + window_point.x, w.top + window_point.y));
  }
  TsMemo* memo_ = nullptr;
  AttachLog log_;
};

TEST_F(SkinnedMemoTest, ColoursFollowTheFocusAndTheFrameIsTheSkins) {
  Start();
  memo_->Lines().Add("Залы");
  EXPECT_EQ(memo_->Color(), kEditBack);
  EXPECT_EQ(memo_->Font().Color(), kEditText);
  EXPECT_EQ(PixelAt(*memo_, POINT{200, 150}), kEditBack);
  EXPECT_EQ(FramePixel(POINT{0, 100}), kEditBack) << "the section paints the frame";
  Click(*memo_, POINT{200, 150});
  ASSERT_TRUE(memo_->Focused());
  EXPECT_EQ(PixelAt(*memo_, POINT{200, 150}), kEditHotBack);
  EXPECT_EQ(FramePixel(POINT{0, 100}), kEditHotBack);
  FocusElsewhere();
  EXPECT_EQ(PixelAt(*memo_, POINT{200, 150}), kEditBack);
}

TEST_F(SkinnedMemoTest, CtrlASelectsEverythingAndEatsOnlyItsOwnCharacter) {
  Start();
  memo_->SetText("раз\r\nдва");
  Click(*memo_, POINT{200, 150});
  // The keys and the letter typed right after arrive together: only Ctrl+A's own character
  // may go, the letter replaces the selection.
  display_.InjectKeyDown(VK_CONTROL);
  // The key arrives together with the control character Ctrl+A produces.
  display_.InjectKey('A', U'\x01');
  display_.InjectKeyUp(VK_CONTROL);
  display_.InjectText("ы");
  Pump();
  // The text becomes this one letter only if everything was selected and only Ctrl+A's character
  // was dropped.
  EXPECT_EQ(memo_->Text(), "ы");
  display_.InjectKeyDown(VK_CONTROL);
  display_.InjectKey('A', U'\x01');
  display_.InjectKeyUp(VK_CONTROL);
  Pump();
  EXPECT_EQ(memo_->SelStart(), 0);
  // The single two-byte letter counts as a length of 1.
  EXPECT_EQ(memo_->SelLength(), 1);
}

// One attachment of kind shEdit happens at Start. A full repaint must not add another, and
// deactivating must destroy the link while keeping the window handle.
TEST_F(SkinnedMemoTest, TheScrollHandlerIsAttachedOnceWhileSkinnedAndDroppedWithTheSkin) {
  CountAttachments();
  Start();
  EXPECT_EQ(log_.attached, 1);
  ASSERT_EQ(log_.kinds.size(), 1u);
  EXPECT_EQ(log_.kinds[0], skincontrols::TScrollHandlerKind::shEdit);
  EXPECT_TRUE(memo_->HasScrollHandler());
  manager_->RepaintForms();
  Pump();
  EXPECT_EQ(log_.attached, 1) << "a refresh keeps the handler";
  manager_->SetActive(false);
  Pump();
  EXPECT_EQ(log_.detached, 1);
  EXPECT_FALSE(memo_->HasScrollHandler());
  EXPECT_TRUE(memo_->HandleAllocated());
}

TEST_F(SkinnedMemoTest, RemovingTheSkinGivesBackTheMemosOwnColours) {
  Start();
  ASSERT_EQ(memo_->Color(), kEditBack);
  manager_->SetActive(false);
  Pump();
  EXPECT_EQ(ColorToRGB(memo_->Color()), TColor(0xFFFFFF));
  EXPECT_EQ(ColorToRGB(memo_->Font().Color()), TColor(0x000000));
  EXPECT_EQ(PixelAt(*memo_, POINT{200, 150}), TColor(0xFFFFFF));
  EXPECT_NE(FramePixel(POINT{0, 100}), kEditBack) << "the plain frame";
}

}  // namespace
}  // namespace texttest
