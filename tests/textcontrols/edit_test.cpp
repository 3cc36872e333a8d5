// The skinned edit: its frame and text geometry, the look drawn by the skin while unfocused, the
// native editing in the skin's colours while focused, and the plain edit once the skin goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/framework/tree_view.h"
#include "platform/user/input.h"
#include "skin/controls/text/edit.h"
#include "tests/textcontrols/text_fixture.h"

namespace texttest {
namespace {

using skincontrols::EditBorderWidth;
using skincontrols::EditDisplayText;
using skincontrols::EditTextRect;
using skincontrols::TsEdit;

// For a 100 by 30 edit, the frame width is 0 without a border, 1 with a border but no Ctl3D, and 2
// with both. A soft bevel adds 1 (giving 3), and a tile bevel with both cuts gives 4. When
// bordered, the text rectangle is inset width + 1 on the left, top and right and width on the
// bottom; width 2 gives {3, 3, 97, 28}. Unbordered, it fills the whole edit even when a flat bevel
// gives width 1.
TEST(EditGeometry, FrameWidthAndTextRectangleFollowBorderCtl3DAndBevels) {
  struct Case {
    bool bordered, ctl3d;
    TBevelKind kind;
    TBevelCut outer, inner;
    int width;
    RECT text;  // of a 100 x 30 edit
  };
  const Case cases[] = {
      {true, true, TBevelKind::bkNone, TBevelCut::bvRaised, TBevelCut::bvNone, 2, {3, 3, 97, 28}},
      {true, false, TBevelKind::bkNone, TBevelCut::bvRaised, TBevelCut::bvNone, 1, {2, 2, 98, 29}},
      {true, true, TBevelKind::bkSoft, TBevelCut::bvRaised, TBevelCut::bvNone, 3, {4, 4, 96, 27}},
      {true, true, TBevelKind::bkTile, TBevelCut::bvRaised, TBevelCut::bvLowered, 4, {5, 5, 95, 26}},
      {false, true, TBevelKind::bkNone, TBevelCut::bvRaised, TBevelCut::bvNone, 0, {0, 0, 100, 30}},
      {false, true, TBevelKind::bkFlat, TBevelCut::bvRaised, TBevelCut::bvNone, 1, {0, 0, 100, 30}},
  };
  for (const Case& c : cases) {
    // The edit has no owner and lives on the stack. Whether it is bordered is passed in
    // separately, not read from the edit.
    TEdit edit(nullptr);
    edit.SetBounds(0, 0, 100, 30);
    edit.SetCtl3D(c.ctl3d);
    edit.SetBevelKind(c.kind);
    edit.SetBevelOuter(c.outer);
    edit.SetBevelInner(c.inner);
    EXPECT_EQ(EditBorderWidth(edit, c.bordered), c.width) << c.width;
    const RECT r = EditTextRect(edit, c.bordered);
    EXPECT_EQ(r.left, c.text.left) << c.width;
    EXPECT_EQ(r.top, c.text.top) << c.width;
    EXPECT_EQ(r.right, c.text.right) << c.width;
    EXPECT_EQ(r.bottom, c.text.bottom) << c.width;
  }
}

// Each code point becomes one display character, so the four two-byte letters give four
// characters. A '*' mask is shown as a black circle, any other mask as itself, and 0 means no
// mask.
TEST(EditText, MaskShowsOneCharacterPerCodePointAndAStarAsABlackCircle) {
  EXPECT_EQ(EditDisplayText("Фото", 0), "Фото");
  EXPECT_EQ(EditDisplayText("Фото", U'*'), "●●●●");
  EXPECT_EQ(EditDisplayText("ab", U'#'), "##");
  EXPECT_EQ(EditDisplayText("", U'*'), "");
}

class SkinnedEditTest : public TextControlTest {
 protected:
  // The edit is set up in white and black, colours the skin replaces while it is active.
  TsEdit* MakeEdit() {
    auto* edit = new TsEdit(form_);
    edit->SetName("edit");
    edit->SetParent(panel_);
    edit->SetBounds(20, 20, 200, 31);
    edit->SetColor(clWhite);
    edit->Font().SetName("Tahoma");
    edit->Font().SetHeight(-19);
    edit->Font().SetColor(clBlack);
    return edit;
  }
  // A point inside the client area to the right of any short text.
  static POINT Blank(const TsEdit& e) { return POINT{e.ClientWidth() - 4, e.ClientHeight() / 2}; }
  // Whether any client pixel of the text's area has the colour.
  bool TextShows(TsEdit& e, TColor colour) {
    Pump();
    const base::Surface32 shot = display_.Screenshot();
    for (int y = 2; y < e.ClientHeight() - 2; ++y)
      for (int x = 2; x < 60; ++x) {
        const POINT p = ScreenOf(e, POINT{x, y});
        if (ColourOf(shot.At(p.x, p.y)) == colour) return true;
      }
    return false;
  }
};

TEST_F(SkinnedEditTest, UnfocusedTheSkinDrawsItFocusedTheNativeEditPaintsInTheHotColours) {
  TsEdit* edit = MakeEdit();
  Start();
  edit->SetText("Ш");
  EXPECT_EQ(PixelAt(*edit, Blank(*edit)), kEditBack);
  EXPECT_TRUE(TextShows(*edit, kEditText)) << "the text is written in the section's font colour";
  Click(*edit, Blank(*edit));
  ASSERT_TRUE(edit->Focused());
  // On focus, the control's own Color and font colour are switched to the section's hot colours,
  // and the native edit then paints in them.
  EXPECT_EQ(edit->Color(), kEditHotBack);
  EXPECT_EQ(edit->Font().Color(), kEditHotText);
  EXPECT_EQ(PixelAt(*edit, Blank(*edit)), kEditHotBack);
  EXPECT_TRUE(TextShows(*edit, kEditHotText));
  FocusElsewhere();
  EXPECT_FALSE(edit->Focused());
  // Losing focus must bring back the skin-drawn normal look.
  EXPECT_EQ(PixelAt(*edit, Blank(*edit)), kEditBack) << "the cache is painted again in the normal state";
}

// The pixels of the text in `colour`: where the text lies.
std::vector<POINT> TextPixels(const base::Surface32& shot, const TControl& c, TColor colour) {
  std::vector<POINT> at;
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) {
      const POINT p = c.ClientToScreen(POINT{x, y});
      if (ColourOf(shot.At(p.x, p.y)) == colour) at.push_back(POINT{x, y});
    }
  return at;
}

TEST_F(SkinnedEditTest, TheTextDoesNotMoveWhenTheNativeEditTakesOver) {
  TsEdit* edit = MakeEdit();
  Start();
  // The spaces keep the caret, at the end, away from the letters.
  edit->SetText("Школа Ж      ");
  Pump();
  const std::vector<POINT> skin_drawn = TextPixels(display_.Screenshot(), *edit, kEditText);
  ASSERT_FALSE(skin_drawn.empty());
  Click(*edit, Blank(*edit));
  ASSERT_TRUE(edit->Focused());
  std::vector<POINT> native = TextPixels(display_.Screenshot(), *edit, kEditHotText);
  int right = 0;
  for (const POINT& p : skin_drawn) right = std::max(right, int(p.x));
  // Pixels more than 3 px past the rightmost skin-drawn letter pixel are dropped, such as the
  // caret after the trailing spaces, so only the letters are compared.
  std::erase_if(native, [&](const POINT& p) { return p.x > right + 3; });
  ASSERT_FALSE(native.empty());
  // The two lists match only with equal counts and identical positions in order.
  const auto same = [](const std::vector<POINT>& a, const std::vector<POINT>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (a[i].x != b[i].x || a[i].y != b[i].y) return false;
    return true;
  };
  EXPECT_TRUE(same(skin_drawn, native)) << skin_drawn.size() << " " << native.size() << " first "
                                        << skin_drawn[0].x << "," << skin_drawn[0].y << " / " << native[0].x
                                        << "," << native[0].y;
}

// OnChange records the text after each typed letter. Backspace then removes the last one and
// leaves the caret at 3.
TEST_F(SkinnedEditTest, CyrillicTypedIntoTheSkinnedEditChangesItPerKeystroke) {
  TsEdit* edit = MakeEdit();
  std::vector<std::string> seen;
  edit->OnChange = [&](TObject*) { seen.push_back(edit->Text()); };
  Start();
  Click(*edit, Blank(*edit));
  display_.InjectText("Фото");
  Pump();
  EXPECT_EQ(seen, (std::vector<std::string>{"Ф", "Фо", "Фот", "Фото"}));
  display_.InjectKey(VK_BACK);
  Pump();
  EXPECT_EQ(edit->Text(), "Фот");
  EXPECT_EQ(edit->SelStart(), 3) << "the caret stays where the native edit put it";
}

// A disabled edit must differ both from kEditBack and from the panel behind it. Each of the three
// colour bytes (shifts 0, 8 and 16) must lie between the two, give or take 1.
TEST_F(SkinnedEditTest, ADisabledEditIsTheSkinsLookBlendedWithWhatLiesBehind) {
  TsEdit* edit = MakeEdit();
  edit->SetEnabled(false);
  Start();
  edit->SetText("Ш");
  const TColor behind = PixelAt(*panel_, POINT{5, 5});
  const TColor shown = PixelAt(*edit, Blank(*edit));
  EXPECT_NE(shown, kEditBack);
  EXPECT_NE(shown, behind);
  for (int shift : {0, 8, 16}) {
    const int v = int((shown >> shift) & 0xFF), a = int((kEditBack >> shift) & 0xFF), b = int((behind >> shift) & 0xFF);
    EXPECT_GE(v, std::min(a, b) - 1) << shift;
    EXPECT_LE(v, std::max(a, b) + 1) << shift;
  }
  EXPECT_FALSE(TextShows(*edit, kEditText)) << "the text is blended too";
}

TEST_F(SkinnedEditTest, RemovingTheSkinGivesBackThePlainEdit) {
  TsEdit* edit = MakeEdit();
  Start();
  edit->SetText("Ш");
  ASSERT_EQ(PixelAt(*edit, Blank(*edit)), kEditBack);
  manager_->SetActive(false);
  Pump();
  EXPECT_FALSE(edit->SkinData().Skinned());
  // ColorToRGB resolves a possible system-colour reference before the comparison.
  EXPECT_EQ(ColorToRGB(edit->Color()), TColor(0xFFFFFF));
  EXPECT_EQ(PixelAt(*edit, Blank(*edit)), TColor(0xFFFFFF));
  // Black, the font colour MakeEdit set.
  EXPECT_TRUE(TextShows(*edit, 0x000000)) << "the native edit writes in its own colour again";
}

}  // namespace
}  // namespace texttest
