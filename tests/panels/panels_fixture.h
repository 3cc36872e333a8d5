#pragma once
// A form with a skin manager on a small skin whose texture tells every pixel's place, so that
// a picture shows which part of its parent a control took for its background.
#include <string>
#include <string_view>

#include "platform/user/paint.h"
#include "skin/data/skin_manager.h"
#include "tests/skindata/skin_fixture.h"
#include "tests/skinmanager/manager_fixture.h"

namespace panelstest {

// The master is PositionMaster(64, 32): pixel (x, y) is (r x, g y, b 7).
// TEXTURED tiles the whole master; PANEL is plain; TRANSPARENT and CLEARBOX are see-through;
// HALF lets half of its parent through; STATUSBAR is blue with red text; the divider's frame
// is the master's 6 x 8 piece at (40, 0) with 2-pixel sides; the grip is the 8 x 8 piece at
// (48, 16).
inline constexpr std::string_view kOptions =
    "[GLOBALINFO]\nVERSION=11\nMASTERBITMAP=MASTER.BMP\nCOLOR=12632256\nFONTCOLOR=0\n"
    "GRIPIMAGE=@0048@0016@0056@0024@1@0\n"
    "[TEXTURED]\nSTATES=1\nCOLOR=0\nIMAGEPERCENT=100\nPATTERN=~0000~0000~0064~0032~00\n"
    "[PANEL]\nSTATES=1\nCOLOR=4210752\nFONTCOLOR=16777215\n"
    "[PANEL_LOW]\nSTATES=1\nCOLOR=8421504\n"
    "[TRANSPARENT]\nSTATES=1\nTRANSPARENCY=100\n"
    "[HALF]\nSTATES=1\nCOLOR=0\nTRANSPARENCY=50\n"
    "[GROUPBOX]\nSTATES=1\nCOLOR=65280\nFONTCOLOR=0\n"
    "[CLEARBOX]\nSTATES=1\nTRANSPARENCY=100\n"
    "[STATUSBAR]\nSTATES=1\nCOLOR=16711680\nFONTCOLOR=255\n"
    "[DIVIDER]\nSTATES=1\nTRANSPARENCY=100\nBORDERSMASK=^0040^0000^0046^0008^0002^0002^0002^0002^1^0^0^0\n";

class PanelsTest : public mgrtest::ManagerTest {
 protected:
  // A loading form with a manager on the test skin; End() ends its layout (loads and announces
  // the skin), shows it and paints it.
  TForm* StartForm(std::string_view options = kOptions) {
    form_ = LoadingForm("form", RECT{0, 0, 500, 300});
    manager_ = new skindata::TsSkinManager(form_);
    skindata::TsStoredSkins skins;
    skindata::TsStoredSkin skin;
    skin.Name = "Test";
    skin.Data = skindata::testing_support::MakePackage(
        options, {{"MASTER.BMP", skindata::testing_support::EncodeBmp24(skindata::testing_support::PositionMaster(64, 32))}});
    skins.Items.push_back(std::move(skin));
    manager_->InternalSkins() = std::move(skins);
    manager_->SetSkinName("Test");
    return form_;
  }
  void End() {
    form_->EndLayout();
    ASSERT_NE(manager_->CurrentSkin(), nullptr);
    form_->Show();
    Pump();
  }
  void Pump() { app_->ProcessMessages(); }
  template <class Control>
  Control* Make(TWinControl* parent, const std::string& name, RECT b) {
    auto* c = new Control(TopOf(parent));  // owned by the form
    c->SetName(name);
    c->SetBounds(b.left, b.top, b.Width(), b.Height());
    c->SetParent(parent);
    return c;
  }
  // What the form's window shows.
  base::Surface32 Screen() {
    base::Surface32 s;
    EXPECT_TRUE(user::CaptureWindow(form_->Handle(), &s));
    return s;
  }
  // A frameless control's top-left in the form's window.
  POINT InForm(const TControl* c) const {
    const POINT client = c->ClientOrigin();
    RECT window{};
    GetWindowRect(form_->Handle(), &window);
    return POINT{client.x - window.left, client.y - window.top};
  }

  TForm* form_ = nullptr;
  skindata::TsSkinManager* manager_ = nullptr;
};

inline bool Near(base::Bgra a, base::Bgra b, int tolerance = 1) {
  const auto d = [&](int x, int y) { return std::abs(x - y) <= tolerance; };
  return d(a.r, b.r) && d(a.g, b.g) && d(a.b, b.b);
}

}  // namespace panelstest
