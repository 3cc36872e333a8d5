// The background question put to a parent control through the engine's messages.
#include "skin/data/background_parent.h"

#include <string>
#include <vector>

#include "skin/data/engine_messages.h"
#include "tests/skinmanager/manager_fixture.h"

namespace mgrtest {
namespace {

using namespace skindata;

class BackgroundParentTest : public ManagerTest {};

TEST_F(BackgroundParentTest, AnswersColoursAndFallbacks) {
  TForm* form = LoadingForm("form");
  TPanel* answering = Panel(form, "answering");
  TPanel* skinned = Panel(form, "skinned");
  TPanel* plain = Panel(form, "plain");
  plain->SetColor(clRed);
  TPanel* skinned_black = Panel(form, "skinned_black");
  skinned_black->SetColor(TColor(0x00A000));
  Hook(answering, [](TMessage& m) {
    if (AcCode(m.WParam) != AC_GETBG) return false;
    auto* info = reinterpret_cast<paint::TacBGInfo*>(m.LParam);
    info->BgType = paint::TacBGType::btFill;
    info->Color = 0x123456;
    m.Result = 1;
    return true;
  });
  Hook(skinned, [](TMessage& m) {
    if (AcCode(m.WParam) == AC_CTRLHANDLED) return m.Result = 1, true;
    if (AcCode(m.WParam) == AC_GETCONTROLCOLOR) return m.Result = 0x00AABB, true;
    return false;
  });
  // A skinned parent that answers 0: no colour known, its own stands (never black).
  Hook(skinned_black, [](TMessage& m) {
    if (AcCode(m.WParam) == AC_CTRLHANDLED) return m.Result = 1, true;
    if (AcCode(m.WParam) == AC_GETCONTROLCOLOR) return m.Result = 0, true;
    return false;
  });

  struct Case {
    TWinControl* parent;
    paint::TColor colour;
  };
  const Case cases[] = {{answering, 0x123456},
                        {skinned, 0x00AABB},
                        {skinned_black, 0x00A000},
                        {plain, 0x0000FF},
                        {nullptr, paint::kNoParentColor}};
  for (const Case& c : cases) {
    ControlBackgroundParent parent(c.parent);
    paint::TacBGInfo info;
    paint::GetBGInfo(info, c.parent ? &parent : nullptr, false);
    EXPECT_EQ(info.BgType, paint::TacBGType::btFill) << (c.parent ? c.parent->Name() : "none");
    EXPECT_EQ(info.Color, c.colour) << (c.parent ? c.parent->Name() : "none");
  }
  // Asked with a picture to paint into and nobody to paint: the colour fills the asked
  // rectangle only.
  base::Surface32 picture(4, 2);
  ControlBackgroundParent nobody(nullptr);
  paint::TacBGInfo info;
  info.DrawDC = &picture;
  info.R = RECT{1, 0, 3, 2};
  paint::GetBGInfo(info, &nobody, true);
  EXPECT_EQ(info.BgType, paint::TacBGType::btFill);
  EXPECT_EQ(picture.At(0, 0).a, 0);
  EXPECT_EQ(picture.At(1, 0), (base::Bgra{0xF0, 0xF0, 0xF0, 255}));
  EXPECT_EQ(picture.At(2, 1), (base::Bgra{0xF0, 0xF0, 0xF0, 255}));
  EXPECT_EQ(picture.At(3, 1).a, 0);
  EXPECT_FALSE(answering->HandleAllocated());
  EXPECT_FALSE(form->HandleAllocated());
  form->EndLayout();
}

// Asked to paint, a parent that does not answer paints itself into the child's picture: its
// WM_ERASEBKGND and WM_PAINT get a DC whose origin puts the child's origin (Offset) at the
// picture's (0, 0) and whose clip is the asked rectangle R; nothing else of the picture changes.
// A windowless child asking the same parent again while it paints gets its colour instead.
TEST_F(BackgroundParentTest, PleaseDrawMakesTheParentPaintItselfIntoTheChildsPicture) {
  TForm* form = LoadingForm("form");
  TPanel* parent = Panel(form, "parent", {0, 0, 60, 40});
  parent->SetColor(TColor(0x0000C0));
  ControlBackgroundParent asked(parent);
  std::vector<std::string> order;
  paint::TacBGInfo nested;
  TWndMethod saved = parent->WindowProc;
  parent->WindowProc = [&](TMessage& m) {
    HDC dc = reinterpret_cast<HDC>(m.WParam);
    if (m.Msg == WM_ERASEBKGND && dc) {
      order.push_back("erase");
      HBRUSH brush = CreateSolidBrush(RGB(0, 200, 0));
      const RECT all{0, 0, 60, 40};
      FillRect(dc, &all, brush);
      DeleteObject(brush);
      m.Result = 1;
      return;
    }
    if (m.Msg == WM_PAINT && dc) {
      order.push_back("paint");
      for (const POINT p : {POINT{12, 22}, POINT{14, 23}, POINT{9, 19}, POINT{16, 21}}) SetPixel(dc, p.x, p.y, RGB(0, 0, 250));
      base::Surface32 inner_picture(2, 2);
      nested.DrawDC = &inner_picture;
      nested.R = RECT{0, 0, 2, 2};
      paint::GetBGInfo(nested, &asked, true);
      return;
    }
    saved(m);
  };

  const base::Bgra sentinel{1, 2, 3, 4}, erased{0, 200, 0, 255}, painted{250, 0, 0, 255};
  base::Surface32 picture(8, 6);
  picture.Fill(sentinel);
  paint::TacBGInfo info;
  info.Offset = POINT{10, 20};
  info.R = RECT{1, 1, 5, 4};
  info.DrawDC = &picture;
  paint::GetBGInfo(info, &asked, true);

  EXPECT_EQ(order, (std::vector<std::string>{"erase", "paint"}));
  EXPECT_EQ(info.BgType, paint::TacBGType::btUnknown);  // painted, not described
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 8; ++x) {
      const bool inside = x >= 1 && x < 5 && y >= 1 && y < 4;
      // Parent (12, 22) and (14, 23) land on (2, 2) and (4, 3); (9, 19) and (16, 21) fall
      // outside the asked rectangle.
      const bool dot = (x == 2 && y == 2) || (x == 4 && y == 3);
      const base::Bgra want = !inside ? sentinel : dot ? painted : erased;
      EXPECT_EQ(picture.At(x, y), want) << x << "," << y;
    }
  EXPECT_EQ(nested.BgType, paint::TacBGType::btFill);
  EXPECT_EQ(nested.Color, 0x0000C0u);
  EXPECT_FALSE(parent->HandleAllocated());
  EXPECT_FALSE(form->HandleAllocated());
  form->EndLayout();
}

// A shown panel asked to paint: its own erasing fills the asked rectangle with its colour.
TEST_F(BackgroundParentTest, PleaseDrawOfAShownPanelGivesItsColour) {
  TForm* form = Form("form");
  TPanel* panel = Panel(form, "panel", {0, 0, 100, 50});
  panel->SetColor(clRed);
  form->Show();
  ASSERT_TRUE(panel->HandleAllocated());
  base::Surface32 picture(6, 4);
  picture.Fill(base::Bgra{1, 2, 3, 4});
  ControlBackgroundParent asked(panel);
  paint::TacBGInfo info;
  info.Offset = POINT{20, 10};
  info.R = RECT{1, 1, 4, 3};
  info.DrawDC = &picture;
  paint::GetBGInfo(info, &asked, true);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) {
      const bool inside = x >= 1 && x < 4 && y >= 1 && y < 3;
      const base::Bgra want = inside ? base::Bgra{0, 0, 255, 255} : base::Bgra{1, 2, 3, 4};
      EXPECT_EQ(picture.At(x, y), want) << x << "," << y;
    }
}

}  // namespace
}  // namespace mgrtest
