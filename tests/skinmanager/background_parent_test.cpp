// The background question put to a parent control through the engine's messages.
#include "skin/data/background_parent.h"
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

  struct Case {
    TWinControl* parent;
    paint::TColor colour;
  };
  const Case cases[] = {{answering, 0x123456}, {skinned, 0x00AABB}, {plain, 0x0000FF}, {nullptr, paint::kNoParentColor}};
  for (const Case& c : cases) {
    ControlBackgroundParent parent(c.parent);
    paint::TacBGInfo info;
    paint::GetBGInfo(info, c.parent ? &parent : nullptr, false);
    EXPECT_EQ(info.BgType, paint::TacBGType::btFill) << (c.parent ? c.parent->Name() : "none");
    EXPECT_EQ(info.Color, c.colour) << (c.parent ? c.parent->Name() : "none");
  }
  // Asked with a picture to paint into: the colour fills the asked rectangle only.
  base::Surface32 picture(4, 2);
  ControlBackgroundParent parent(plain);
  paint::TacBGInfo info;
  info.DrawDC = &picture;
  info.R = RECT{1, 0, 3, 2};
  paint::GetBGInfo(info, &parent, true);
  EXPECT_EQ(picture.At(0, 0).a, 0);
  EXPECT_EQ(picture.At(1, 0).r, 255);
  EXPECT_EQ(picture.At(2, 1).r, 255);
  EXPECT_EQ(picture.At(3, 1).a, 0);
  EXPECT_FALSE(answering->HandleAllocated());
  EXPECT_FALSE(form->HandleAllocated());
  form->EndLayout();
}

}  // namespace
}  // namespace mgrtest
