// The skinned bit button on the headless screen: its look in each state, glyph and caption
// places, the disabled look, and clicks by mouse and keyboard.
#include <functional>

#include "platform/framework/edit.h"
#include "platform/user/user.h"
#include "skin/controls/common/child_paint.h"
#include "tests/buttons/button_fixture.h"

namespace buttontest {
namespace {

using namespace skinbuttons;

// Compares only the colour channels and ignores alpha.
bool Same(base::Bgra a, base::Bgra b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// A glyph of one colour with full alpha, so that its pixels are found again exactly.
constexpr base::Bgra kGlyphColour{0x00, 0xFF, 0x00, 0xFF};
// Fills a w×h 32-bit surface with kGlyphColour and makes it the button's glyph in the 32-bit pixel
// format.
void SolidGlyph(TsBitBtn* b, int w, int h) {
  base::Surface32 s(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s.Set(x, y, kGlyphColour);
  b->Glyph().SetPixelFormat(pf32bit);
  b->Glyph().SetSurface(std::move(s));
}

// The box of the pixels that satisfy `take`, in control coordinates (empty when none).
RECT BoxOf(const base::Surface32& screen, const TControl* c, const std::function<bool(base::Bgra)>& take) {
  // The box starts inverted at INT32_MAX/INT32_MIN, so the first matching pixel sets all four
  // edges. right and bottom are exclusive. The scan covers the control's own area, offset by its
  // screen origin.
  const POINT o = c->ClientToScreen(POINT{0, 0});
  RECT box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
  for (int y = 0; y < c->Height(); ++y)
    for (int x = 0; x < c->Width(); ++x)
      if (take(screen.At(o.x + x, o.y + y)))
        box = RECT{std::min(box.left, LONG(x)), std::min(box.top, LONG(y)), std::max(box.right, LONG(x + 1)),
                   std::max(box.bottom, LONG(y + 1))};
  return box.right > box.left ? box : RECT{};
}

class BitBtnTest : public ButtonTest {
 protected:
  // A form with the button under test, a second skinned button and an edit to hold the focus.
  void Build(const std::string& options = FixtureOptions()) {
    StartForm(options);
    // Both buttons sit on the grey panel. Focusing the edit and moving the pointer Away makes the
    // button start in its normal look.
    button_ = BitBtn("Кнопка", RECT{20, 20, 140, 60});
    other_ = BitBtn("Другая", RECT{20, 80, 140, 120});
    edit_ = new TEdit(form_);
    edit_->SetParent(panel_);
    edit_->SetBounds(200, 20, 120, 24);
    button_->OnClick = [this](TObject*) { ++clicks_; };
    EndLayoutAndShow();
    display_.InjectPointerMove(Away());
    edit_->SetFocus();
    Pump();
  }
  // (3,3) lies inside the face, clear of the caption.
  base::Bgra Face() { return At(button_, 3, 3); }
  // Looks for the exact caption colour inside the caption rectangle.
  bool CaptionIn(TColor c) { return HasPixel(Screen(), button_, button_->Face().CaptionRect(), Bgr(c)); }

  TsBitBtn* button_ = nullptr;
  TsBitBtn* other_ = nullptr;
  TEdit* edit_ = nullptr;
  int clicks_ = 0;
};

TEST_F(BitBtnTest, EachStateShowsItsSectionColoursAndFocusShowsARectangle) {
  Build();
  // enter and leave drive the button into and out of the state. face and text index kFace and
  // kText for the expected colours.
  struct Case {
    const char* name;
    std::function<void()> enter, leave;
    int face, text;
    bool focus_rect;
  };
  const POINT centre = ScreenPoint(button_, 60, 20);
  const Case cases[] = {
      {"normal", [] {}, [] {}, 0, 0, false},
      {"hot", [&] { display_.InjectPointerMove(centre); }, [&] { display_.InjectPointerMove(Away()); }, 1, 1, false},
      {"pressed",
       [&] {
         display_.InjectPointerMove(centre);
         display_.InjectButtonDown(centre);
       },
       [&] {
         display_.InjectPointerMove(Away());
         display_.InjectButtonUp(Away());
         edit_->SetFocus();
       },
       2, 2, false},
      {"focused", [&] { button_->SetFocus(); }, [&] { edit_->SetFocus(); }, 1, 1, true},
      // Three states: the default look is the hot one.
      {"default", [&] { button_->SetDefault(true); }, [&] { button_->SetDefault(false); }, 1, 1, false},
      {"default, another button focused",
       [&] {
         button_->SetDefault(true);
         other_->SetFocus();
       },
       [&] {
         button_->SetDefault(false);
         edit_->SetFocus();
       },
       0, 0, false},
      {"down", [&] { button_->SetDown(true); }, [&] { button_->SetDown(false); }, 2, 2, false},
  };
  // Each case settles fades before sampling, so no mid-fade colour is read. Leaving must always
  // return the face to kFace[0].
  for (const Case& c : cases) {
    c.enter();
    Pump();
    SettleFades();
    EXPECT_TRUE(Same(Face(), Bgr(kFace[c.face]))) << c.name;
    EXPECT_TRUE(CaptionIn(kText[c.text])) << c.name;
    for (int other = 0; other < 3; ++other) {
      // The focused case skips kText[2], because its focus rectangle is drawn in that colour
      // within the caption area.
      if (kText[other] != kText[c.text] && !(c.focus_rect && other == 2)) {
        EXPECT_FALSE(CaptionIn(kText[other])) << c.name << ": text colour of state " << other;
      }
    }
    // The focus rectangle: dotted, one pixel out of the caption rectangle's grown edges, in the
    // pressed font colour.
    const RECT r = button_->Face().CaptionRect();
    // For a caption rectangle at left 30, top 10, the dot checked is (28, 9) and its neighbour
    // (29, 9) must show the face. This is the gap of the dotted line.
    const int fx = r.left - 2, fy = r.top - 1;
    EXPECT_EQ(Same(At(button_, fx, fy), Bgr(kText[2])), c.focus_rect) << c.name;
    EXPECT_TRUE(Same(At(button_, fx + 1, fy), Bgr(kFace[c.face]))) << c.name;
    c.leave();
    Pump();
    SettleFades();
    EXPECT_TRUE(Same(Face(), Bgr(kFace[0]))) << c.name << " left";
  }
  // Only the pressed case touches the mouse, and it releases off the button.
  EXPECT_EQ(clicks_, 0) << "a press released off the button is no click";
}

TEST_F(BitBtnTest, FourStateSectionGivesTheDefaultButtonItsOwnState) {
  // FixtureOptions(4) writes STATES=4 into the skin's button section.
  Build(FixtureOptions(4));
  button_->SetDefault(true);
  Pump();
  EXPECT_EQ(button_->Face().CachedState(), bsDefault);
  // Item painting reads states above 2 from the third record.
  EXPECT_TRUE(Same(Face(), Bgr(kFace[2])));
}

TEST_F(BitBtnTest, GlyphSitsLeftOfOrAboveTheCaption) {
  Build();
  // 160×70 leaves room for the 16-pixel glyph beside or above the caption.
  button_->SetBounds(20, 20, 160, 70);
  SolidGlyph(button_, 16, 16);
  struct Case {
    TButtonLayout layout;
    bool beside;
  };
  for (const Case c : {Case{blGlyphLeft, true}, Case{blGlyphTop, false}}) {
    button_->SetLayout(c.layout);
    Pump();
    const base::Surface32 screen = Screen();
    const RECT glyph = BoxOf(screen, button_, [](base::Bgra p) { return Same(p, kGlyphColour); });
    // Everything that is neither glyph nor normal face counts as caption, so anti-aliased edge
    // pixels are included.
    const RECT text = BoxOf(screen, button_, [](base::Bgra p) {
      return !Same(p, kGlyphColour) && !Same(p, Bgr(kFace[0]));
    });
    ASSERT_EQ(glyph.right - glyph.left, 16);
    ASSERT_EQ(glyph.bottom - glyph.top, 16);
    ASSERT_GT(text.right, text.left);
    const int glyph_cx = (glyph.left + glyph.right) / 2, glyph_cy = (glyph.top + glyph.bottom) / 2;
    const int text_cx = (text.left + text.right) / 2, text_cy = (text.top + text.bottom) / 2;
    if (c.beside) {
      EXPECT_GE(text.left - glyph.right, 3) << "Spacing 4 between glyph and caption";
      EXPECT_LE(std::abs(glyph_cy - text_cy), 2);
    } else {
      EXPECT_GE(text.top - glyph.bottom, 3);
      EXPECT_LE(std::abs(glyph_cx - text_cx), 2);
    }
    // The block as a whole is centred.
    const int left = std::min(glyph.left, text.left), right = std::max(glyph.right, text.right);
    const int top = std::min(glyph.top, text.top), bottom = std::max(glyph.bottom, text.bottom);
    // Comparing left+right with the width tests twice the centre. For width 160, the sum must be
    // within 156–164, so the block may be at most 2 pixels off-centre.
    EXPECT_LE(std::abs((left + right) - button_->Width()), 4) << int(c.layout);
    EXPECT_LE(std::abs((top + bottom) - button_->Height()), 4) << int(c.layout);
  }
}

TEST_F(BitBtnTest, TwoLineCaptionIsMeasuredTwoPixelsWiderAndBothLinesAreCentred) {
  Build();
  button_->SetBounds(200, 60, 100, 131);
  // The CRLF splits the caption into two lines.
  button_->SetCaption("Развернуть/\r\nсвернуть");
  Pump();
  // Only writes a screenshot for inspection; nothing below reads it.
  Save("two_line_caption");
  const SIZE measured = button_->Face().CaptionSize();
  // The measured caption may be at most 2 pixels wider than the 100-pixel button.
  EXPECT_LE(measured.cx, 102);
  const base::Surface32 screen = Screen();
  const RECT ink = InkBox(screen, button_, Bgr(kFace[0]));
  ASSERT_GT(ink.right, ink.left);
  EXPECT_LE(std::abs(int(ink.left + ink.right) - 100), 3);
  EXPECT_LE(std::abs(int(ink.top + ink.bottom) - 131), 3);
  // Split the ink into its lines by the empty rows between them.
  std::vector<RECT> lines;
  // An ink-free row separates lines. Each line starts at an inked row and grows downward while the
  // next row has ink; its top stays fixed.
  for (int y = ink.top; y < ink.bottom;) {
    const RECT row = InkBox(screen, button_, Bgr(kFace[0]), RECT{0, y, 100, y + 1});
    if (row.right <= row.left) {
      ++y;
      continue;
    }
    RECT l = row;
    for (++y; y < ink.bottom; ++y) {
      const RECT next = InkBox(screen, button_, Bgr(kFace[0]), RECT{0, y, 100, y + 1});
      if (next.right <= next.left) break;
      l = RECT{std::min(l.left, next.left), l.top, std::max(l.right, next.right), y + 1};
    }
    lines.push_back(l);
  }
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_GT(lines[0].right - lines[0].left, lines[1].right - lines[1].left) << "\"Развернуть/\" is the longer";
  for (const RECT& l : lines) EXPECT_LE(std::abs(int(l.left + l.right) - 100), 3);
}

TEST_F(BitBtnTest, DisabledButtonIsBlendedWithWhatLiesBehindIt) {
  Build();
  button_->SetEnabled(false);
  Pump();
  // The panel's grey mixed in, the button keeping 100 / 256 of its own colour.
  EXPECT_TRUE(Same(Face(), base::Bgra{152, 127, 102, 255}));
  EXPECT_FALSE(CaptionIn(kText[0])) << "the caption is drawn faded";
  // Using the faded face as background still finds ink, so the faded caption remains distinct from
  // the face.
  EXPECT_GT(InkBox(Screen(), button_, Face()).right, 0) << "the caption is still there";
  // The pointer over a disabled button changes nothing.
  display_.InjectPointerMove(ScreenPoint(button_, 60, 20));
  Pump();
  SettleFades();
  EXPECT_TRUE(Same(Face(), base::Bgra{152, 127, 102, 255}));
}

TEST_F(BitBtnTest, ClicksByMouseSpaceAndEnterFireOnClickOnce) {
  Build();
  const POINT centre = ScreenPoint(button_, 60, 20);
  display_.InjectPointerMove(centre);
  // The pointer stays over the button after the click, which is why the face is hot afterwards.
  display_.InjectClick(centre);
  Pump();
  SettleFades();
  EXPECT_EQ(clicks_, 1) << "mouse";
  EXPECT_TRUE(Same(Face(), Bgr(kFace[1]))) << "hot again after the release";

  // Moving away removes the hover, so keyboard clicks are tested alone.
  display_.InjectPointerMove(Away());
  button_->SetFocus();
  Pump();
  display_.InjectKey(VK_SPACE, U' ');
  Pump();
  SettleFades();
  EXPECT_EQ(clicks_, 2) << "Space on the focused button";

  display_.InjectKey(VK_RETURN, U'\r');
  Pump();
  EXPECT_EQ(clicks_, 3) << "Enter on the focused button";

  // With the edit focused, Enter reaches the button only through its default flag.
  button_->SetDefault(true);
  edit_->SetFocus();
  Pump();
  display_.InjectKey(VK_RETURN, U'\r');
  Pump();
  EXPECT_EQ(clicks_, 4) << "Enter clicks the default button while the edit has the focus";
}

TEST_F(BitBtnTest, AButtonMadeAtRunTimeIsSkinnedAndFollowsThePointer) {
  Build();
  // With animation off, the checks below read colours after a plain Pump, without SettleFades.
  manager_->Effects.AllowAnimation = false;
  // Created after the form is shown, so the skin must reach it at run time.
  auto* late = BitBtn("Поздняя", RECT{200, 100, 320, 140});
  int enters = 0, leaves = 0;
  late->OnMouseEnter = [&](TObject*) { ++enters; };
  late->OnMouseLeave = [&](TObject*) { ++leaves; };
  Pump();
  EXPECT_TRUE(Same(At(late, 3, 3), Bgr(kFace[0])));
  display_.InjectPointerMove(ScreenPoint(late, 60, 20));
  Pump();
  EXPECT_TRUE(Same(At(late, 3, 3), Bgr(kFace[1])));
  display_.InjectPointerMove(Away());
  Pump();
  EXPECT_TRUE(Same(At(late, 3, 3), Bgr(kFace[0])));
  // The hover cycle must fire each event exactly once.
  EXPECT_EQ(enters, 1);
  EXPECT_EQ(leaves, 1);
}

TEST_F(BitBtnTest, HeldSpaceShowsPressedAndADragOffShowsNoPress) {
  Build();
  button_->SetFocus();
  Pump();
  SettleFades();
  ASSERT_TRUE(Same(Face(), Bgr(kFace[1]))) << "focused";
  // KeyDown alone shows the pressed look. The click only comes with KeyUp.
  display_.InjectKeyDown(VK_SPACE);
  Pump();
  SettleFades();
  EXPECT_TRUE(Same(Face(), Bgr(kFace[2]))) << "Space held";
  EXPECT_EQ(clicks_, 0);
  display_.InjectKeyUp(VK_SPACE);
  Pump();
  SettleFades();
  EXPECT_TRUE(Same(Face(), Bgr(kFace[1]))) << "Space released";
  EXPECT_EQ(clicks_, 1);

  // Held and dragged off: not pressed (focused, so hot); back over it: pressed again.
  const POINT centre = ScreenPoint(button_, 60, 20);
  display_.InjectPointerMove(centre);
  display_.InjectButtonDown(centre);
  Pump();
  SettleFades();
  EXPECT_TRUE(Same(Face(), Bgr(kFace[2])));
  // The button still holds the focus from the start of the test, so dragged off it falls back to
  // the hot look, not normal.
  display_.InjectPointerMove(Away());
  Pump();
  SettleFades();
  EXPECT_TRUE(Same(Face(), Bgr(kFace[1]))) << "dragged off";
  display_.InjectPointerMove(centre);
  Pump();
  SettleFades();
  EXPECT_TRUE(Same(Face(), Bgr(kFace[2]))) << "back over it";
  display_.InjectPointerMove(Away());
  display_.InjectButtonUp(Away());
  Pump();
  SettleFades();
  // clicks_ stays at the 1 left by the Space release.
  EXPECT_EQ(clicks_, 1) << "released off the button";
}

TEST_F(BitBtnTest, PrintingRendersTheSkinnedFace) {
  Build();
  // SkinPaintTo draws into an off-screen surface at (0,0). Opposite corners and the caption are
  // checked there, not on the screen.
  base::Surface32 picture(button_->Width(), button_->Height());
  skincontrols::SkinPaintTo(picture, button_, 0, 0);
  EXPECT_TRUE(Same(picture.At(3, 3), Bgr(kFace[0])));
  EXPECT_TRUE(Same(picture.At(button_->Width() - 4, button_->Height() - 4), Bgr(kFace[0])));
  bool caption = false;
  const RECT r = button_->Face().CaptionRect();
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) caption = caption || Same(picture.At(x, y), Bgr(kText[0]));
  EXPECT_TRUE(caption);
}

TEST_F(BitBtnTest, WithoutTheSkinThePlatformPaintsTheButton) {
  Build();
  // With the skin inactive, the face must match none of the three section colours, and (6,6) shows
  // the system clBtnFace.
  manager_->SetActive(false);
  Pump();
  const base::Bgra face = Face();
  for (const TColor c : kFace) EXPECT_FALSE(Same(face, Bgr(c)));
  EXPECT_TRUE(Same(At(button_, 6, 6), Bgr(ColorToRGB(clBtnFace))));
  // Reactivating must bring the skinned normal face back.
  manager_->SetActive(true);
  Pump();
  EXPECT_TRUE(Same(Face(), Bgr(kFace[0])));
}

}  // namespace
}  // namespace buttontest
