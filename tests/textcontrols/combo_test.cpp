// The skinned combo box: the locked box's key filter, the face in the button section's states,
// the list in the edit section's colours, the close-up notice exactly as on the plain box, and
// the plain box once the skin goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/controls/combo_box.h"
#include "platform/controls/list_box.h"
#include "platform/user/input.h"
#include "platform/user/user.h"
#include "skin/controls/text/combo_box.h"
#include "skin/controls/text/edit.h"
#include "skin/controls/text/scroll_link.h"
#include "tests/textcontrols/text_fixture.h"

namespace texttest {
namespace {

using skincontrols::LockedComboSwallowsKey;
using skincontrols::TsComboBox;

// Each case sends one message and key to LockedComboSwallowsKey. The table brackets its ranges:
// 0x20 and 0x28 are swallowed while 0x1F and 0x29 pass, so both ends of that run are included. '9'
// to 'Z' are swallowed while '0' and '8' pass, and 0x73 is swallowed while 0x72 and 0x5B pass.
// Return, Escape and Tab pass, and the CN_ forms follow the WM_ ones. Character messages are
// swallowed except CN_SYSCHAR '1', and key-up and wheel messages pass.
TEST(LockedCombo, SwallowsTheListedKeysAndEveryCharacter) {
  struct Case {
    UINT msg;
    WPARAM key;
    bool swallowed;
  };
  const Case cases[] = {
      {WM_KEYDOWN, 0x20, true},  {WM_KEYDOWN, 0x28, true},   {WM_KEYDOWN, 0x1F, false}, {WM_KEYDOWN, 0x29, false},
      {WM_KEYDOWN, '0', false},  {WM_KEYDOWN, '8', false},   {WM_KEYDOWN, '9', true},   {WM_KEYDOWN, 'A', true},
      {WM_KEYDOWN, 'Z', true},   {WM_KEYDOWN, 0x5B, false},  {WM_KEYDOWN, 0x73, true},  {WM_KEYDOWN, 0x72, false},
      {WM_KEYDOWN, VK_RETURN, false}, {WM_KEYDOWN, VK_ESCAPE, false}, {WM_KEYDOWN, VK_TAB, false},
      {CN_KEYDOWN, VK_DOWN, true}, {WM_SYSKEYDOWN, VK_DOWN, true}, {CN_SYSKEYDOWN, 0x73, true},
      {WM_SYSCHAR, 'B', true},   {CN_SYSCHAR, '1', false},   {WM_CHAR, '1', true},      {CN_CHAR, 0x0444, true},
      {WM_KEYUP, 'A', false},    {WM_MOUSEWHEEL, 0, false},
  };
  // The streamed message and key identify the failing case.
  for (const Case& c : cases) EXPECT_EQ(LockedComboSwallowsKey(c.msg, c.key), c.swallowed) << c.msg << " " << c.key;
}

// There are four items. Index 0 is selected by MakeBox, and index 2 is the row the close-up test
// clicks.
const std::vector<std::string> kItems{"Все", "Военно-исторический", "Краеведческий", "Школьный"};

class SkinnedComboTest : public TextControlTest {
 protected:
  // Builds a plain TComboBox or a TsComboBox with the same setup, so the two can be compared.
  // Drop-down-list style leaves no editable text, and selecting item 0 gives the face text from
  // the start.
  template <typename Box>
  Box* MakeBox(int top) {
    auto* box = new Box(form_);
    box->SetParent(panel_);
    box->SetStyle(csDropDownList);
    box->SetBounds(9, top, 273, 27);
    box->SetColor(TColor(0xD7F0FF));
    box->Font().SetHeight(-16);
    box->Font().SetColor(clWhite);
    for (const std::string& item : kItems) box->Items().Add(item);
    box->SetItemIndex(0);
    return box;
  }
  // Puts the scroll attacher back to empty, so a lambda that captures one test's locals is not
  // left installed for later tests.
  ~SkinnedComboTest() override { skincontrols::SetScrollAttacher({}); }
  // Asks the native combo, via CB_GETCOMBOBOXINFO, for its drop-down list window. Win32 requires
  // cbSize to be set before the call.
  HWND ListOf(TComboBox& box) {
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    SendMessage(box.Handle(), CB_GETCOMBOBOXINFO, 0, reinterpret_cast<LPARAM>(&info));
    return info.hwndList;
  }
  // LB_GETITEMRECT returns the row in the list's client coordinates. A point 5 px right and 3 px
  // down from its corner is converted to the screen and clicked, with the clock moved 1000 ms
  // first so the click stands apart in time from the previous one.
  void ClickListItem(TComboBox& box, int index) {
    HWND list = ListOf(box);
    RECT item{};
    SendMessage(list, LB_GETITEMRECT, WPARAM(index), reinterpret_cast<LPARAM>(&item));
    POINT p{item.left + 5, item.top + 3};
    ClientToScreen(list, &p);
    display_.AdvanceClock(1000);
    display_.InjectClick(p);
    Pump();
  }
  // A point of the face between the text and the button.
  static POINT FaceBlank(const TsComboBox& box) { return POINT{box.ItemRect().right - 6, box.Height() / 2}; }
};

// One walk through the states: the normal face, then hovering gives PaintState 1 and the hot
// colour, then clicking opens the list and the face turns to the pressed colour. Escape closes the
// list, and focusing elsewhere restores the normal colour.
TEST_F(SkinnedComboTest, FaceIsTheButtonSectionNormalHotAndPressedWhileOpen) {
  TsComboBox* box = MakeBox<TsComboBox>(35);
  Start();
  ASSERT_TRUE(box->AllowBtnStyle());
  EXPECT_EQ(PixelAt(*box, FaceBlank(*box)), kButtonBack);
  MoveTo(*box, FaceBlank(*box));
  EXPECT_EQ(box->PaintState(), 1);
  EXPECT_EQ(PixelAt(*box, FaceBlank(*box)), kButtonHotBack);
  Click(*box, FaceBlank(*box));
  ASSERT_TRUE(box->DroppedDown());
  EXPECT_TRUE(box->ListOpen());
  EXPECT_EQ(PixelAt(*box, FaceBlank(*box)), kButtonPressedBack);
  // The list shows its rows in the edit section's colours.
  HWND list = ListOf(*box);
  RECT row{};
  // Row 3 is the last item. The sample 3 px from its right end and 2 px below its top avoids the
  // text, so it reads the row background.
  SendMessage(list, LB_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&row));
  POINT p{row.right - 3, row.top + 2};
  ClientToScreen(list, &p);
  EXPECT_EQ(ColourOf(display_.Screenshot().At(p.x, p.y)), kEditBack);
  display_.InjectKey(VK_ESCAPE);
  Pump();
  EXPECT_FALSE(box->ListOpen());
  // FocusElsewhere also parks the pointer on the sink, so neither focus nor hover keeps the face
  // hot.
  FocusElsewhere();
  EXPECT_EQ(PixelAt(*box, FaceBlank(*box)), kButtonBack);
}

TEST_F(SkinnedComboTest, TheSelectedTextIsWrittenAtTheTopLeftInTheSectionsFontColour) {
  TsComboBox* box = MakeBox<TsComboBox>(35);
  box->VerticalAlignment = TVerticalAlignment::taAlignTop;
  Start();
  Pump();
  const base::Surface32 shot = display_.Screenshot();
  const RECT item = box->ItemRect();
  int top = -1, left = -1;
  // The first scan goes row by row and stops at the first row holding a kButtonText pixel, which
  // gives the text's top. The inner break plus the `top < 0` check ends both loops. The second
  // scan goes column by column to find the leftmost such pixel.
  for (int y = item.top; y < item.bottom && top < 0; ++y)
    for (int x = item.left; x < item.right; ++x) {
      const POINT s = ScreenOf(*box, POINT{x, y});
      if (ColourOf(shot.At(s.x, s.y)) == kButtonText) {
        top = y;
        break;
      }
    }
  for (int x = item.left; x < item.right && left < 0; ++x)
    for (int y = item.top; y < item.bottom; ++y) {
      const POINT s = ScreenOf(*box, POINT{x, y});
      if (ColourOf(shot.At(s.x, s.y)) == kButtonText) {
        left = x;
        break;
      }
    }
  ASSERT_GE(top, 0) << "text in the section's font colour";
  // With top alignment the text may start at most 6 px below and 4 px right of the item
  // rectangle's corner.
  EXPECT_LE(top, item.top + 6) << "at the top";
  EXPECT_LE(left, item.left + 4) << "at the left";
}

// The same clicks and keys on the plain and on the skinned box raise the same events in the
// same order, with the same text when the list closes.
TEST_F(SkinnedComboTest, CloseUpNoticeIsExactlyThePlainBoxs) {
  // Both boxes are built identically, the plain one at top 35 and the skinned one at top 100, so
  // both are visible at once.
  TComboBox* plain = MakeBox<TComboBox>(35);
  TsComboBox* skinned = MakeBox<TsComboBox>(100);
  std::vector<std::string> plain_log, skinned_log;
  std::vector<int> states_at_close;
  const auto journal = [](TComboBox* box, std::vector<std::string>& log) {
    box->OnDropDown = [box, &log](TObject*) { log.push_back("drop " + box->Text()); };
    box->OnChange = [box, &log](TObject*) { log.push_back("change " + box->Text()); };
    box->OnCloseUp = [box, &log](TObject*) { log.push_back("close " + box->Text()); };
  };
  journal(plain, plain_log);
  journal(skinned, skinned_log);
  // The skinned box's close handler is wrapped. It first records -1 if the list still reports
  // open, otherwise the PaintState, and then runs the journal handler, so the skinned log stays
  // comparable with the plain one.
  const auto prior = skinned->OnCloseUp;
  skinned->OnCloseUp = [&](TObject* sender) {
    states_at_close.push_back(skinned->ListOpen() ? -1 : skinned->PaintState());
    prior(sender);
  };
  Start();
  // Each box goes through four drop and close rounds. They are a click on index 2, a second click
  // on the same row, Down then Return, and Escape.
  for (TComboBox* box : std::vector<TComboBox*>{plain, skinned}) {
    const POINT face{box->Width() / 2, box->Height() / 2};
    Click(*box, face);
    ClickListItem(*box, 2);  // a new choice
    Click(*box, face);
    ClickListItem(*box, 2);  // the same again
    Click(*box, face);
    // While the list is open, Down moves from index 2 to index 3 and Return confirms it.
    display_.InjectKey(VK_DOWN);
    display_.InjectKey(VK_RETURN);
    Pump();
    Click(*box, face);
    display_.InjectKey(VK_ESCAPE);
    Pump();
  }
  EXPECT_EQ(skinned_log, plain_log) << ::testing::PrintToString(plain_log) << "\n"
                                    << ::testing::PrintToString(skinned_log);
  // Choosing the already selected row, or pressing Escape, logs a close with no change.
  EXPECT_EQ(plain_log, (std::vector<std::string>{"drop Все", "change Краеведческий", "close Краеведческий",
                                                 "drop Краеведческий", "close Краеведческий", "drop Краеведческий",
                                                 "change Школьный", "close Школьный", "drop Школьный",
                                                 "close Школьный"}));
  EXPECT_EQ(states_at_close.size(), 4u);
  // One entry is recorded per close, and none may be 2, the pressed state.
  for (int state : states_at_close) EXPECT_NE(state, 2) << "the face is no longer pressed when the notice runs";
  EXPECT_EQ(PixelAt(*skinned, FaceBlank(*skinned)) == kButtonPressedBack, false);
}

// An attacher is installed that counts its calls and checks it is given the box's own skin data.
// Opening and closing the list twice must attach once, with kind shList, and the box must record
// the same list window the native combo reports.
TEST_F(SkinnedComboTest, TheListTakesItsHandlerOnceWhenFirstShown) {
  int attached = 0;
  skincontrols::TScrollHandlerKind kind{};
  TsComboBox* box = MakeBox<TsComboBox>(35);
  skincontrols::TsCommonData* box_data = &box->SkinData();
  skincontrols::SetScrollAttacher([&](skincontrols::TScrollHandlerKind k, HWND, skincontrols::TsCommonData* data) {
    ++attached;
    kind = k;
    EXPECT_EQ(data, box_data) << "the list is painted with its box's manager";
    // An empty link is returned, since this test only counts attachments.
    return std::unique_ptr<skincontrols::TacScrollHandlerLink>();
  });
  Start();
  EXPECT_EQ(attached, 0) << "not before the list shows";
  const POINT face{box->Width() / 2, box->Height() / 2};
  for (int i = 0; i < 2; ++i) {
    Click(*box, face);
    display_.InjectKey(VK_ESCAPE);
    Pump();
  }
  EXPECT_EQ(attached, 1);
  EXPECT_EQ(kind, skincontrols::TScrollHandlerKind::shList);
  EXPECT_EQ(box->ListWindow(), ListOf(*box));
}

// A read-only box gets Down, End, F4, 'K' and a typed character. The selection must stay at index
// 0 and the list must stay shut.
TEST_F(SkinnedComboTest, ReadOnlyBoxKeepsItsChoiceAgainstLettersArrowsAndF4) {
  TsComboBox* box = MakeBox<TsComboBox>(35);
  box->ReadOnly = true;
  Start();
  box->SetFocus();
  Pump();
  for (unsigned key : {unsigned(VK_DOWN), unsigned(VK_END), unsigned(VK_F4), unsigned('K')}) display_.InjectKey(key);
  display_.InjectChar(U'К');
  Pump();
  EXPECT_EQ(box->ItemIndex(), 0);
  EXPECT_FALSE(box->DroppedDown());
}

// In the test skin, the COMBOBOX section names BUTTON as its parent and sets no colours of its
// own. Choosing that section turns off AllowBtnStyle, and the item area then shows kButtonBack
// while unfocused and the SELECTION hot colour while focused. When dropped, PaintState stays at 1.
TEST_F(SkinnedComboTest, ABoxWithItsOwnSectionShowsItsFocusedChoiceOnTheSelectionSection) {
  TsComboBox* box = MakeBox<TsComboBox>(35);
  box->SkinData().SetSkinSection("COMBOBOX");
  Start();
  EXPECT_FALSE(box->AllowBtnStyle());
  const RECT item = box->ItemRect();
  const POINT inside{item.right - 3, item.top + 1};
  EXPECT_EQ(PixelAt(*box, inside), kButtonBack) << "unfocused: the section's own face";
  box->SetFocus();
  Pump();
  EXPECT_EQ(PixelAt(*box, inside), kSelectionFocusedBack);
  Click(*box, FaceBlank(*box));
  ASSERT_TRUE(box->DroppedDown());
  EXPECT_EQ(box->PaintState(), 1) << "only a button-style face looks pressed";
  display_.InjectKey(VK_ESCAPE);
  Pump();
}

// SetBounds overrides MakeBox's 273 by 27. The cases cover zero size, 1 px wide, 6 px square, 18
// px wide and 3 px high, so most are too small for the button.
TEST_F(SkinnedComboTest, NarrowAndEmptyBoxesPaintWithinThemselves) {
  struct Case {
    int width, height;
  };
  const Case cases[] = {{0, 0}, {1, 27}, {6, 6}, {18, 27}, {30, 3}};
  std::vector<TsComboBox*> boxes;
  for (const Case& c : cases) {
    TsComboBox* box = MakeBox<TsComboBox>(35);
    box->SetBounds(9, 35, c.width, c.height);
    boxes.push_back(box);
  }
  Start();
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    TsComboBox* box = boxes[i];
    SCOPED_TRACE(cases[i].width);
    const RECT item = box->ItemRect();
    EXPECT_GE(item.right, item.left);
    EXPECT_GE(item.bottom, item.top);
    // A button that does not fit is simply not drawn; painting never leaves the cache.
    EXPECT_EQ(box->PrepareCache(), cases[i].width > 0 && cases[i].height > 0);
    if (!box->SkinData().CacheEmpty()) {
      EXPECT_EQ(box->SkinData().FCacheBmp()->Width(), cases[i].width);
      EXPECT_EQ(box->SkinData().FCacheBmp()->Height(), cases[i].height);
    }
  }
}

// Deactivating the manager must leave the box unskinned, with the native face in 0xD7F0FF, the
// colour MakeBox set.
TEST_F(SkinnedComboTest, RemovingTheSkinGivesBackThePlainBox) {
  TsComboBox* box = MakeBox<TsComboBox>(35);
  Start();
  ASSERT_EQ(PixelAt(*box, FaceBlank(*box)), kButtonBack);
  manager_->SetActive(false);
  Pump();
  EXPECT_FALSE(box->SkinData().Skinned());
  const TColor face = PixelAt(*box, FaceBlank(*box));
  EXPECT_NE(face, kButtonBack);
  EXPECT_EQ(face, TColor(0xD7F0FF)) << "the native face in the box's own colour";
}

}  // namespace
}  // namespace texttest
