// The skinned label on the headless display: where its text colour comes from, word-wrapped
// centred text, a see-through label over a skinned parent, its own section and the glow.
#include <gtest/gtest.h>

#include <string>

#include "platform/framework/form.h"
#include "platform/user/user.h"
#include "skin/controls/labels/s_label.h"
#include "tests/labels/skinned_parent.h"
#include "tests/skindata/skin_fixture.h"
#include "tests/skinmanager/manager_fixture.h"

namespace labelstest {
namespace {

using skincontrols::TsLabel;
using skindata::TsSkinManager;

// Colours as the options file writes them (0x00BBGGRR, decimal).
constexpr TColor kPanelColour = 0x808080;   // 8421504
constexpr TColor kPanelFont = 0x0000FF;     // 255: red
constexpr TColor kBoxFont = 0xFF0000;       // 16711680: blue
constexpr TColor kGlobalFont = 0x00FF00;    // 65280: green
constexpr TColor kStripColour = 0x00FFFF;   // 65535: yellow

constexpr std::string_view kOptions =
    "[GLOBALINFO]\nVERSION=11\nMASTERBITMAP=MASTER.BMP\nCOLOR=12632256\nFONTCOLOR=65280\n"
    "[PANEL]\nSTATES=1\nCOLOR=8421504\nFONTCOLOR=255\n"
    "[GROUPBOX]\nSTATES=1\nCOLOR=12632256\nFONTCOLOR=16711680\n"
    "[CLEAR]\nSTATES=1\nTRANSPARENCY=100\nFONTCOLOR=0\n"
    "[STRIP]\nSTATES=1\nCOLOR=65535\nFONTCOLOR=0\n"
    "[SHINY]\nSTATES=1\nCOLOR=65535\nFONTCOLOR=0\nGSIZE=3\nGCOL=16711935\n";

skindata::TsStoredSkins TestSkins() {
  using namespace skindata::testing_support;
  skindata::TsStoredSkins skins;
  skindata::TsStoredSkin skin;
  skin.Name = "Test";
  skin.Data = MakePackage(kOptions, {{"MASTER.BMP", EncodeBmp24(PositionMaster(64, 32))}});
  skins.Items.push_back(std::move(skin));
  return skins;
}

base::Bgra Bgr(TColor c) { return base::Bgra{std::uint8_t(c >> 16), std::uint8_t(c >> 8), std::uint8_t(c), 255}; }

class LabelTest : public mgrtest::ManagerTest {
 protected:
  void SetUp() override {
    form_ = LoadingForm("form", RECT{10, 10, 610, 410});
    form_->SetColor(clWhite);
    manager_ = new TsSkinManager(form_);
    manager_->InternalSkins() = TestSkins();
    manager_->SetSkinName("Test");
  }
  TSkinnedParent* Parent(TWinControl* parent, const std::string& section, RECT b) {
    auto* p = new TSkinnedParent(form_, section);
    p->SetName("parent" + std::to_string(++count_));
    p->SetBounds(b.left, b.top, b.Width(), b.Height());
    p->SetParent(parent);
    return p;
  }
  TsLabel* NewLabel(TWinControl* parent, RECT b, const std::string& caption) {
    auto* l = new TsLabel(form_);
    l->SetName("label" + std::to_string(++count_));
    l->SetAutoSize(false);
    l->SetBounds(b.left, b.top, b.Width(), b.Height());
    l->SetCaption(caption);
    l->SetParent(parent);
    l->Font().SetName("Tahoma");
    l->Font().SetHeight(-19);
    return l;
  }
  void Show() {
    form_->EndLayout();
    ASSERT_NE(manager_->CurrentSkin(), nullptr);
    form_->Show();
    Pump();
  }
  void Pump() {
    MSG msg;
    for (int guard = 0; guard < 100000 && PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE); ++guard) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }
  base::Surface32 Screen() {
    base::Surface32 s;
    EXPECT_TRUE(user::CaptureWindow(form_->Handle(), &s));
    return s;
  }
  // Client pixel of the form at the label's (x, y).
  static base::Bgra At(const base::Surface32& screen, TControl* c, int x, int y) {
    int left = c->Left(), top = c->Top();
    for (TWinControl* p = c->Parent(); p && p->Parent(); p = p->Parent()) {
      left += p->Left();
      top += p->Top();
    }
    return screen.At(left + x, top + y);
  }
  // Pixels of the label whose colour is exactly `colour`.
  static int Count(const base::Surface32& screen, TControl* c, TColor colour) {
    int n = 0;
    for (int y = 0; y < c->Height(); ++y)
      for (int x = 0; x < c->Width(); ++x) n += At(screen, c, x, y) == Bgr(colour);
    return n;
  }

  TForm* form_ = nullptr;
  TsSkinManager* manager_ = nullptr;
  int count_ = 0;
};

TEST_F(LabelTest, TextColourComesFromTheSectionBehindUnlessTheLabelKeepsItsOwn) {
  TSkinnedParent* panel = Parent(form_, "PANEL", RECT{0, 0, 300, 200});
  TSkinnedParent* box = Parent(form_, "GROUPBOX", RECT{300, 0, 600, 200});
  TSkinnedParent* clear = Parent(panel, "CLEAR", RECT{10, 100, 290, 190});
  TsLabel* on_panel = NewLabel(panel, RECT{10, 10, 200, 40}, "Тип музея");
  TsLabel* on_box = NewLabel(box, RECT{10, 10, 200, 40}, "Дата открытия:");
  TsLabel* through_clear = NewLabel(clear, RECT{10, 10, 200, 40}, "Сквозь");
  TsLabel* on_form = NewLabel(form_, RECT{10, 250, 200, 280}, "На форме");
  on_form->Font().SetColor(clBlack);
  // A skinned parent that answers no font question (its section takes its parent's font, and
  // its parent, the form, is not skinned).
  TSkinnedParent* silent = Parent(form_, "CLEAR", RECT{300, 220, 600, 300});
  TsLabel* on_silent = NewLabel(silent, RECT{10, 10, 200, 40}, "Ничей");
  TsLabel* own = NewLabel(box, RECT{10, 60, 200, 90}, "Свой цвет");
  own->Font().SetColor(clMaroon);
  own->SetUseSkinColor(false);
  TsLabel* own_section = NewLabel(box, RECT{10, 110, 200, 140}, "Своя секция");
  own_section->SetSkinSection("strip");
  Show();

  struct Case {
    const char* what;
    TsLabel* label;
    TColor want;
  } cases[] = {
      {"on a panel: the panel's font colour", on_panel, kPanelFont},
      {"on a group box: the box's", on_box, kBoxFont},
      {"through a clear section: the section that paints behind it", through_clear, kPanelFont},
      {"on a skinned parent whose section gives no font: the skin's label text colour", on_silent, kGlobalFont},
      // The skin's colours need not read on the platform's.
      {"on an unskinned form: its own font colour", on_form, 0x000000},
      {"UseSkinColor false: its own font colour", own, 0x000080},
      {"its own section: that section's font colour", own_section, 0x000000},
  };
  const base::Surface32 screen = Screen();
  for (const Case& c : cases) {
    EXPECT_EQ(c.label->TextColor(), c.want) << c.what;
    // The text is drawn in it: anti-aliased glyphs still have solid cores of the colour.
    EXPECT_GT(Count(screen, c.label, c.want), 10) << c.what;
  }
  // The label that keeps its own colour never shows the skin's.
  EXPECT_EQ(Count(screen, own, kBoxFont), 0);

  // Without a skin every label has its own colour.
  manager_->SetActive(false);
  Pump();
  EXPECT_EQ(on_panel->TextColor(), ColorToRGB(on_panel->Font().Color()));
}

TEST_F(LabelTest, ATransparentLabelContinuesItsParentsBackground) {
  TSkinnedParent* panel = Parent(form_, "PANEL", RECT{0, 0, 300, 200});
  TsLabel* label = NewLabel(panel, RECT{20, 20, 280, 60}, "Каталог");
  TsLabel* striped = NewLabel(panel, RECT{20, 100, 280, 140}, "Полоса");
  striped->SetSkinSection("STRIP");
  Show();
  const base::Surface32 screen = Screen();
  // Every pixel of the label that is not text shows the panel's colour, right up to its edges.
  int background = 0, other = 0;
  for (int y = 0; y < label->Height(); ++y)
    for (int x = 0; x < label->Width(); ++x) {
      const base::Bgra p = At(screen, label, x, y);
      if (p == Bgr(kPanelColour)) {
        ++background;
      } else if (p.b != p.r || p.g != p.b) {
        // Text pixels blend red into grey: red above the others, never another hue.
        EXPECT_GE(p.r, p.b);
        ++other;
      }
    }
  EXPECT_GT(background, label->Width() * label->Height() * 3 / 4);
  EXPECT_EQ(At(screen, label, 0, 0), Bgr(kPanelColour));
  EXPECT_EQ(At(screen, label, label->Width() - 1, label->Height() - 1), Bgr(kPanelColour));
  EXPECT_EQ(At(screen, label, -1, 0), Bgr(kPanelColour));
  // A label with a section paints that section under its text, and only inside its bounds.
  EXPECT_EQ(At(screen, striped, 0, 0), Bgr(kStripColour));
  EXPECT_EQ(At(screen, striped, striped->Width() - 1, striped->Height() - 1), Bgr(kStripColour));
  EXPECT_EQ(At(screen, striped, -1, 0), Bgr(kPanelColour));
  EXPECT_EQ(At(screen, striped, 0, striped->Height()), Bgr(kPanelColour));
}

TEST_F(LabelTest, WordWrappedCentredTextBreaksBetweenWordsAndCentresEachLine) {
  TSkinnedParent* panel = Parent(form_, "GROUPBOX", RECT{0, 0, 600, 300});
  // Two words of the same width, the label too narrow for both on one line.
  TsLabel* label = NewLabel(panel, RECT{50, 20, 170, 120}, "ММММ ММММ");
  label->SetWordWrap(true);
  label->SetAlignment(taCenter);
  Show();
  EXPECT_EQ(label->Width(), 120);  // fixed size: wrapping does not resize it
  EXPECT_EQ(label->Height(), 100);
  const base::Surface32 screen = Screen();
  // Rows and columns holding text colour.
  int first_row = -1, last_row = -1, left = label->Width(), right = -1;
  for (int y = 0; y < label->Height(); ++y)
    for (int x = 0; x < label->Width(); ++x)
      if (At(screen, label, x, y) == Bgr(kBoxFont)) {
        if (first_row < 0) first_row = y;
        last_row = y;
        left = std::min(left, x);
        right = std::max(right, x);
      }
  ASSERT_GE(first_row, 0) << "no text drawn";
  // Two lines: the text is more than one line high (19 px font).
  EXPECT_GT(last_row - first_row, 19);
  // Each line is centred: the ink's margins on both sides agree within a pixel or two.
  EXPECT_NEAR(left, label->Width() - 1 - right, 2);
  EXPECT_GT(left, 10);
}

TEST_F(LabelTest, AnAutoSizedLabelFitsItsTextAndAnEmptyOneKeepsALine) {
  TSkinnedParent* panel = Parent(form_, "PANEL", RECT{0, 0, 600, 300});
  TsLabel* phone = NewLabel(panel, RECT{238, 76, 310, 99}, "8 (38559) 5-24-81");
  phone->SetAutoSize(true);
  TsLabel* longer = NewLabel(panel, RECT{238, 126, 310, 149}, "8 (38559) 5-24-81, 5-24-82");
  longer->SetAutoSize(true);
  TsLabel* empty = NewLabel(panel, RECT{238, 176, 310, 199}, "");
  empty->SetAutoSize(true);
  Show();
  EXPECT_GT(phone->Width(), 100);
  EXPECT_GT(longer->Width(), phone->Width());
  EXPECT_EQ(phone->Left(), 238);
  EXPECT_GE(phone->Height(), 19);
  EXPECT_EQ(empty->Height(), phone->Height());
  // The whole text is drawn: ink right up to the last few pixels of the label.
  const base::Surface32 screen = Screen();
  int rightmost = -1;
  for (int y = 0; y < phone->Height(); ++y)
    for (int x = 0; x < phone->Width(); ++x)
      if (At(screen, phone, x, y) == Bgr(kPanelFont)) rightmost = std::max(rightmost, x);
  EXPECT_GT(rightmost, phone->Width() - 6);
}

TEST_F(LabelTest, AGlowWhereTheSkinAsksForOne) {
  TSkinnedParent* panel = Parent(form_, "PANEL", RECT{0, 0, 300, 200});
  TsLabel* plain = NewLabel(panel, RECT{20, 20, 280, 60}, "Свечение");
  plain->SetSkinSection("STRIP");
  TsLabel* glowing = NewLabel(panel, RECT{20, 100, 280, 140}, "Свечение");
  glowing->SetSkinSection("SHINY");
  Show();
  const base::Surface32 screen = Screen();
  // Same text, same section colour; only the second one's section has a glow (magenta), which
  // tints pixels around the text away from the plain yellow.
  int plain_tinted = 0, glow_tinted = 0;
  for (int y = 0; y < plain->Height(); ++y)
    for (int x = 0; x < plain->Width(); ++x) {
      const base::Bgra a = At(screen, plain, x, y), b = At(screen, glowing, x, y);
      // Yellow and black both have no blue: blue comes only from the glow.
      plain_tinted += a.b > 0;
      glow_tinted += b.b > 0;
    }
  EXPECT_EQ(plain_tinted, 0);
  EXPECT_GT(glow_tinted, 20);
}

}  // namespace
}  // namespace labelstest
