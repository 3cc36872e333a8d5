// The main window as it opens: every control where the layout puts it, with its settings; the
// status bar; the keyboard layout on each activation; start-up errors reported while the window
// still opens.
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>

#include "platform/framework/button.h"
#include "platform/framework/combo_box.h"
#include "platform/framework/date_utils.h"
#include "platform/framework/edit.h"
#include "platform/framework/group_box.h"
#include "skin/controls/images/alpha_image_list.h"
#include "skin/controls/images/s_image.h"
#include "skin/controls/labels/s_label.h"
#include "platform/framework/memo.h"
#include "platform/framework/panel.h"
#include "platform/framework/picture.h"
#include "platform/framework/status_bar.h"
#include "platform/framework/tree_nodes.h"
#include "platform/framework/tree_view.h"
#include "platform/controls/controls.h"
#include "skin/data/skin_manager.h"
#include "tests/app/app_fixture.h"

namespace apptest {
namespace {

using StartupTest = AppTest;

struct Placement {
  const char* name;
  const char* parent;
  RECT bounds;  // left, top, right, bottom in the parent's client area
};

TEST_F(StartupTest, EveryControlSitsWhereTheLayoutPutsIt) {
  Start();
  const Placement placements[] = {
      {"sImage1", "Form1", {0, 0, 1274, 100}},
      {"sImage2", "Form1", {64, 100, 64 + 1211, 100 + 863}},
      {"sStatusBar1", "Form1", {0, 939, 1274, 939 + 32}},
      {"sPanel1", "Form1", {0, 100, 395, 100 + 839}},
      {"sTreeView2", "sPanel1", {1, 1, 1 + 393, 1 + 683}},
      {"sPanel3", "sPanel1", {1, 684, 1 + 393, 684 + 154}},
      {"sComboBox1", "sPanel3", {9, 35, 9 + 273, 35 + 27}},
      {"sEdit1", "sPanel3", {9, 106, 9 + 273, 106 + 31}},
      {"sBitBtn1", "sPanel3", {288, 6, 288 + 100, 6 + 131}},
      {"sPanel2", "Form1", {395, 100, 395 + 879, 100 + 839}},
      {"sGroupBox1", "sPanel2", {1, 1, 1 + 877, 1 + 312}},
      {"sLabel8", "sGroupBox1", {15, 30, 15 + 850, 30 + 50}},
      {"sLabel9", "sGroupBox1", {15, 87, 15 + 850, 87 + 58}},
      {"sImage6", "sGroupBox1", {15, 124, 15 + 850, 124 + 97}},
      {"sLabel14", "sGroupBox1", {15, 229, 15 + 850, 229 + 23}},
      {"sLabel11", "sGroupBox1", {648, 276, 648 + 217, 276 + 23}},
      {"sMemo1", "sPanel2", {16, 348, 16 + 433, 348 + 473}},
      {"sImage3", "sPanel2", {472, 336, 472 + 385, 336 + 433}},
      {"sBitBtn2", "sPanel2", {472, 792, 472 + 393, 792 + 33}},
  };
  for (const Placement& p : placements) {
    SCOPED_TRACE(p.name);
    auto* control = dynamic_cast<TControl*>(form_->FindComponent(p.name));
    ASSERT_NE(control, nullptr);
    ASSERT_NE(control->Parent(), nullptr);
    EXPECT_EQ(control->Parent()->Name(), p.parent);
    EXPECT_EQ(control->BoundsRect(), p.bounds);
  }
  // Labels sized to their text keep their top-left corner.
  const std::pair<const char*, POINT> corners[] = {
      {"sLabel2", {9, 6}},     {"sLabel3", {8, 72}},    {"sLabel6", {15, 276}},
      {"sLabel12", {238, 276}}, {"sLabel5", {501, 276}}, {"sLabel1", {808, 264}},
      {"sLabel7", {16, 319}},
  };
  for (const auto& [name, corner] : corners) {
    SCOPED_TRACE(name);
    auto* control = dynamic_cast<TControl*>(form_->FindComponent(name));
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->Left(), corner.x);
    EXPECT_EQ(control->Top(), corner.y);
  }
}

TEST_F(StartupTest, WindowIsAFixedToolWindowCentredOnTheScreen) {
  Start();
  EXPECT_EQ(form_->Caption(), "..:: Каталог музеев образовательных организаций ::..");
  EXPECT_EQ(form_->Width(), 1280);
  EXPECT_EQ(form_->Height(), 1000);
  EXPECT_EQ(form_->ClientWidth(), 1274);
  EXPECT_EQ(form_->ClientHeight(), 971);
  RECT window{};
  GetWindowRect(form_->Handle(), &window);
  EXPECT_EQ(window, (RECT{0, 0, 1280, 1000}));  // centred on a screen of its own size
  const LONG_PTR style = GetWindowLongPtr(form_->Handle(), GWL_STYLE);
  const LONG_PTR ex_style = GetWindowLongPtr(form_->Handle(), GWL_EXSTYLE);
  EXPECT_FALSE(style & WS_THICKFRAME) << "the frame must not size";
  EXPECT_TRUE(ex_style & WS_EX_TOOLWINDOW);
  // Asked to grow, it stays as it is.
  form_->SetBounds(0, 0, 1500, 1100);
  Pump();
  EXPECT_EQ(form_->Width(), 1280);
  EXPECT_EQ(form_->Height(), 1000);
}

TEST_F(StartupTest, WindowManagerGetsTheApplicationIconInEverySize) {
  Start();
  const display::HeadlessWindow* window = nullptr;
  for (const display::WindowId id : screen_.StackingOrder())
    if (screen_.Window(id)->spec.title == form_->Caption()) window = screen_.Window(id);
  ASSERT_NE(window, nullptr);
  std::vector<int> sizes;
  for (const SIZE& size : window->icon_sizes) {
    EXPECT_EQ(size.cx, size.cy);
    sizes.push_back(size.cx);
  }
  EXPECT_EQ(sizes, (std::vector<int>{16, 24, 32, 48, 64, 128, 256}));
}

TEST_F(StartupTest, WindowOnALargerScreenOpensCentred) {
  // A screen of its own, larger than the window.
  display::HeadlessDisplay wide(SIZE{1600, 1200});
  user::Session session(wide);
  TApplication application;
  Application->Initialize();
  WriteTestCatalogue(dir_.path());
  auto* form = new TForm1(Application, dir_.Folder());
  form->EndLayout();
  form->Show();
  Application->ProcessMessages();
  RECT window{};
  GetWindowRect(form->Handle(), &window);
  EXPECT_EQ(window, (RECT{160, 100, 1440, 1100}));
}

struct FontCase {
  const char* name;
  const char* face;
  int height;
  TColor color;
  bool bold;
};

TEST_F(StartupTest, FontsAndColoursOfTheLayout) {
  Start();
  const FontCase fonts[] = {
      {"Form1", "Tahoma", -11, clWindowText, false},
      {"sStatusBar1", "Segoe UI", -19, clBtnText, false},
      {"sTreeView2", "Tahoma", -19, clBlack, false},
      {"sPanel3", "Tahoma", -19, clWindowText, false},
      {"sLabel2", "Tahoma", -19, clWindowText, false},  // its panel's
      {"sComboBox1", "Tahoma", -16, clWhite, false},
      {"sEdit1", "Tahoma", -19, clBlack, false},
      {"sBitBtn1", "Tahoma", -16, clWindowText, false},
      {"sPanel2", "Tahoma", -19, clWindowText, false},
      {"sLabel8", "Tahoma", -21, clMaroon, true},
      {"sLabel9", "Tahoma", -19, clWindowText, false},
      {"sLabel14", "Tahoma", -19, clMaroon, true},
      {"sLabel12", "Tahoma", -19, clBlack, false},
      {"sLabel11", "Tahoma", -19, clBlack, false},
      {"sLabel7", "Tahoma", -19, clWindowText, true},
      {"sMemo1", "Tahoma", -19, clBlack, false},
  };
  for (const FontCase& f : fonts) {
    SCOPED_TRACE(f.name);
    auto* control = f.name == std::string("Form1") ? form_ : dynamic_cast<TControl*>(form_->FindComponent(f.name));
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->Font().Name(), f.face);
    EXPECT_EQ(control->Font().Height(), f.height);
    EXPECT_EQ(control->Font().Color(), f.color);
    EXPECT_EQ(control->Font().Style().Contains(fsBold), f.bold);
  }
  // The layout's button face gives way to the skin's global colour once the skin provider has
  // prepared the window.
  EXPECT_EQ(form_->Color(), form_->sSkinManager1->GetGlobalColor());
  EXPECT_EQ(form_->sTreeView2->Color(), clWhite);
  EXPECT_EQ(form_->sEdit1->Color(), clWhite);
  EXPECT_EQ(form_->sMemo1->Color(), clWhite);
  EXPECT_EQ(form_->sComboBox1->Color(), TColor(0x00D7F0FF));
  EXPECT_EQ(form_->sLabel7->Color(), clBtnFace);
}

TEST_F(StartupTest, CaptionsHintsAndTabOrder) {
  Start();
  EXPECT_EQ(form_->sLabel2->Caption(), "Тип музея");
  EXPECT_EQ(form_->sLabel3->Caption(), "Наименование организации");
  EXPECT_EQ(form_->sLabel6->Caption(), "Контактный телефон:");
  EXPECT_EQ(form_->sLabel5->Caption(), "Дата открытия:");
  EXPECT_EQ(form_->sLabel7->Caption(), "Разделы экспозиции");
  EXPECT_EQ(form_->sBitBtn1->Caption(), "Развернуть/\r\nсвернуть");
  EXPECT_EQ(form_->sBitBtn2->Caption(), ">>");
  EXPECT_EQ(form_->sPanel1->Caption(), "");
  EXPECT_EQ(form_->sGroupBox1->Caption(), "");
  EXPECT_EQ(form_->sTreeView2->Hint(),
            "Выберите интересующий Вас район и образовательную организацию. Справа Вы увидите карточку музея.");
  EXPECT_EQ(form_->sImage3->Hint(), "Нажмите на фото для увеличения");
  EXPECT_EQ(form_->sImage3->Cursor(), crHandPoint);
  EXPECT_EQ(form_->sTreeView2->Cursor(), crHandPoint);
  EXPECT_EQ(form_->sTreeView2->Indent(), 19);
  EXPECT_TRUE(form_->sTreeView2->ReadOnly());
  // Tab order among siblings; a layout order beyond the number of siblings comes last.
  const auto order = [](const TWinControl* parent) {
    std::vector<std::string> names;
    for (int i = 0; i < 8; ++i)
      for (int c = 0; c < parent->ControlCount(); ++c) {
        auto* child = dynamic_cast<TWinControl*>(parent->Controls(c));
        if (child && child->TabOrder() == i) names.push_back(child->Name());
      }
    return names;
  };
  EXPECT_EQ(order(form_), (std::vector<std::string>{"sStatusBar1", "sPanel1", "sPanel2"}));
  EXPECT_EQ(order(form_->sPanel1), (std::vector<std::string>{"sTreeView2", "sPanel3"}));
  EXPECT_EQ(order(form_->sPanel3), (std::vector<std::string>{"sComboBox1", "sEdit1", "sBitBtn1"}));
  EXPECT_EQ(order(form_->sPanel2), (std::vector<std::string>{"sGroupBox1", "sMemo1", "sBitBtn2"}));
}

// The colour of the screen at a control's client point.
COLORREF ScreenColour(const display::HeadlessDisplay& screen, POINT at) {
  const base::Surface32 shot = screen.Screenshot();
  const base::Bgra p = shot.row(at.y)[at.x];
  return RGB(p.r, p.g, p.b);
}

TEST_F(StartupTest, TypeListReadsAsAButtonAndItsListAsAnEdit) {
  Start();
  TComboBox& list = *form_->sComboBox1;
  // Right of the text, left of the drop button: the face's background.
  // The skin paints the face as a button and the open list in the edit colours.
  const skindata::Skin* skin = form_->sSkinManager1->CurrentSkin();
  ASSERT_NE(skin, nullptr);
  const auto section_colour = [&](const char* name) {
    const skindata::TsGeneralData* g = skin->FindSection(name);
    return g ? COLORREF(g->Props[0].Color & 0xFFFFFF) : COLORREF(CLR_INVALID);
  };
  const POINT face = list.ClientToScreen(POINT{list.Width() - 40, list.Height() / 2});
  EXPECT_EQ(ScreenColour(screen_, face), section_colour("BUTTON"));
  Click(list);
  ASSERT_TRUE(list.DroppedDown());
  COMBOBOXINFO info{};
  SendMessage(list.Handle(), CB_GETCOMBOBOXINFO, 0, reinterpret_cast<LPARAM>(&info));
  RECT open{};
  GetWindowRect(info.hwndList, &open);
  // Far right of the second entry (the first is highlighted), where no text reaches.
  RECT second{};
  SendMessage(info.hwndList, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&second));
  POINT at{second.right - 30, (second.top + second.bottom) / 2};
  ClientToScreen(info.hwndList, &at);
  EXPECT_EQ(ScreenColour(screen_, at), section_colour("EDIT"));
  // The layout's own values stay as laid out.
  EXPECT_EQ(list.Color(), TColor(0x00D7F0FF));
  EXPECT_EQ(list.Font().Color(), clWhite);
}

TEST_F(StartupTest, StartsWithAllDistrictsCollapsedAndNoCard) {
  Start();
  EXPECT_EQ(form_->sComboBox1->Items().Count(), 16);
  EXPECT_EQ(form_->sComboBox1->ItemIndex(), 0);
  EXPECT_EQ(form_->sComboBox1->Text(), "Все");
  for (int i = 1; i < 16; ++i) EXPECT_EQ(form_->sComboBox1->Items()[i], kTypes[std::size_t(i - 1)]);
  EXPECT_EQ(form_->sEdit1->Text(), "");
  EXPECT_FALSE(form_->sPanel2->Visible());
  EXPECT_TRUE(form_->sImage2->Visible());
  EXPECT_EQ(form_->TypeIconIndex(), 13);
  // Every district, each organisation under its own, nothing expanded.
  const TTreeNodes& nodes = form_->sTreeView2->Items();
  ASSERT_EQ(nodes.Count(), 3 + 24);
  int roots = 0;
  for (TTreeNode* node = nodes.GetFirstNode(); node; node = node->GetNext()) {
    EXPECT_FALSE(node->Expanded()) << node->Text();
    if (node->Level() == 0) {
      ++roots;
      EXPECT_EQ(node->Data(), -1);
    }
  }
  EXPECT_EQ(roots, 3);
  ASSERT_NE(FindNode("Пустой район"), nullptr);
  EXPECT_FALSE(FindNode("Пустой район")->HasChildren());
  // The fill selects each district in turn and rests on the last organisation's one.
  ASSERT_NE(form_->sTreeView2->Selected(), nullptr);
  EXPECT_EQ(form_->sTreeView2->Selected()->Text(), "Восточный район");  // of "Школа 'Радуга'"
  // The type icons: 14 of 91 x 91.
  EXPECT_EQ(form_->sAlphaImageList1->Count(), 14);
  EXPECT_EQ(form_->sAlphaImageList1->Width(), 91);
  EXPECT_EQ(form_->sAlphaImageList1->Height(), 91);
  // The banner unscaled, the background scaled to fit.
  EXPECT_EQ(form_->sImage1->Picture().Width(), 1280);
  EXPECT_EQ(form_->sImage1->Picture().Height(), 100);
  EXPECT_EQ(form_->sImage2->Picture().Width(), 1280);
  EXPECT_EQ(form_->sImage2->Picture().Height(), 900);
  EXPECT_TRUE(form_->sImage2->Proportional());
  EXPECT_TRUE(form_->sImage3->Picture().Empty());
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(StartupTest, StatusBarPanelsAndTodaysDate) {
  // The short date format of a Russian locale, whether or not the system has that locale.
  const char* saved = std::getenv("LC_ALL");
  const std::string previous = saved ? saved : "";
  setenv("LC_ALL", "ru_RU.UTF-8", 1);
  Start();
  if (saved) setenv("LC_ALL", previous.c_str(), 1);
  else unsetenv("LC_ALL");
  TStatusPanels& panels = form_->sStatusBar1->Panels();
  ASSERT_EQ(panels.Count(), 2);
  EXPECT_EQ(panels.Items(0).Width(), 1130);
  EXPECT_EQ(panels.Items(0).Alignment(), taLeftJustify);
  EXPECT_EQ(panels.Items(1).Width(), 150);
  EXPECT_EQ(panels.Items(1).Alignment(), taCenter);
  EXPECT_TRUE(form_->sStatusBar1->AutoHint());
  EXPECT_TRUE(form_->sStatusBar1->SizeGrip());
  int y = 0, m = 0, d = 0;
  DecodeDate(Date(), y, m, d);
  char expected[16];
  std::snprintf(expected, sizeof expected, "%02d.%02d.%04d", d, m, y);
  EXPECT_EQ(panels.Items(1).Text(), expected);
  EXPECT_TRUE(std::regex_match(panels.Items(1).Text(), std::regex(R"(\d\d\.\d\d\.\d{4})")));
}

TEST_F(StartupTest, RussianLayoutOnEveryActivation) {
  Start();
  const auto count = [this] {
    int n = 0;
    for (const std::string& layout : screen_.KeyboardLayoutsActivated()) n += layout == "00000419";
    return n;
  };
  const int at_start = count();
  EXPECT_GE(at_start, 1);
  // Another window of the program takes the activation, then the main window gets it back.
  auto* other = new TForm(Application);  // owned by the application
  other->SetBounds(100, 100, 200, 150);
  other->Show();
  Pump();
  SetActiveWindow(other->Handle());
  Pump();
  const int while_away = count();
  SetActiveWindow(form_->Handle());
  Pump();
  EXPECT_EQ(count(), while_away + 1);
}

TEST_F(StartupTest, MissingCatalogueIsReportedAndTheWindowStillOpens) {
  StartIn(dir_.Folder());  // an empty folder: no res.dat
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].caption, Application->Title());
  EXPECT_EQ(Application->Title(), "app_tests");
  EXPECT_TRUE(boxes_[0].type & MB_ICONERROR);
  EXPECT_FALSE(boxes_[0].text.empty());
  EXPECT_EQ(boxes_[0].text.back(), '.');
  EXPECT_TRUE(IsWindowVisible(form_->Handle()));
  EXPECT_EQ(form_->sTreeView2->Items().Count(), 0);
  // Each later rebuild reports the closed list and the program runs on.
  TypeFragment("а");
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_NE(boxes_[1].text.find("Cannot perform this operation on a closed dataset"), std::string::npos)
      << boxes_[1].text;
}

// The window's skin manager is the program's default one and has Retro in force once the
// window is up: the real load and announcement ran at start-up.
TEST_F(StartupTest, RetroIsInForceFromStartUp) {
  Start();
  skindata::TsSkinManager* manager = form_->sSkinManager1;
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(skindata::TsSkinManager::DefaultManager(), manager);
  EXPECT_EQ(manager->SkinName(), "Retro (внутренний)");
  EXPECT_NE(manager->CurrentSkin(), nullptr);
  EXPECT_TRUE(manager->SkinActive());
  std::vector<std::string> names;
  for (const auto& skin : manager->InternalSkins().Items) {
    names.push_back(skin.Name);
    EXPECT_EQ(skin.Shadow1Color, 0);
    EXPECT_EQ(skin.Shadow1Offset, 0);
    EXPECT_EQ(skin.Shadow1Transparency, 0);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Cappuccino (внутренний)", "Golden (внутренний)",
                                             "Light Board (внутренний)", "LongHorn (внутренний)", "Pulsar (внутренний)",
                                             "Rhombus (внутренний)", "Retro (внутренний)"}));
  for (int i = 0; i < skindata::kThirdCategories; ++i) {
    SCOPED_TRACE(skindata::kThirdNames[std::size_t(i)]);
    EXPECT_EQ(manager->ThirdLists[std::size_t(i)],
              i == 1 ? std::vector<std::string>{"TButton"} : std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace apptest
