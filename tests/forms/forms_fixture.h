#pragma once
// A headless screen, a window-layer session, an application and a skin manager on a small test
// skin whose every measure is known: a 12 x 12 FORM border mask with 4-pixel borders and
// magenta corner pixels, a two-state title, close / maximise / minimise / help glyphs of 16 x 16
// in three states, BILEFT 2, BISPACE 2, BIRIGHT 3.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/display/headless/headless_display.h"
#include "platform/framework/application.h"
#include "platform/framework/form.h"
#include "platform/user/user.h"
#include "skin/data/skin_manager.h"
#include "skin/forms/skin_provider.h"
#include "tests/skindata/skin_fixture.h"

namespace formstest {

inline constexpr base::Bgra kFrameColour{0x40, 0x20, 0x10, 0xFF};   // border mask pixels
inline constexpr TColor kFormColour = 0x00C0C0C0;                    // FORM background
inline constexpr TColor kTitleActive = 0x00803C20;                   // FORMTITLE, state 1
inline constexpr TColor kTitleInactive = 0x00606060;                 // FORMTITLE, state 0
inline constexpr base::Bgra kGlyph[3] = {{0x00, 0x00, 0xC0, 0xFF},   // normal: red
                                         {0x00, 0xC0, 0x00, 0xFF},   // hot: green
                                         {0xC0, 0x00, 0x00, 0xFF}};  // pressed: blue
// Corner pixels of the border mask that are cut out of the window (x, y inside the 12 x 12 mask).
inline const std::vector<POINT> kCutPixels{{0, 0}, {1, 0}, {0, 1}, {11, 0}, {10, 0}, {11, 1}, {0, 11}, {11, 11}};

inline base::Surface32 TestMaster(bool cut_corners = true) {
  base::Surface32 m(96, 32);
  m.Fill(base::Bgra{0xFF, 0x00, 0xFF, 0xFF});
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) {
      const bool border = x < 4 || y < 4 || x >= 8 || y >= 8;
      if (border) m.Set(x, y, kFrameColour);
    }
  if (cut_corners)
    for (const POINT& p : kCutPixels) m.Set(p.x, p.y, base::Bgra{0xFF, 0x00, 0xFF, 0xFF});
  for (int s = 0; s < 3; ++s)
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) m.Set(20 + 16 * s + x, y, kGlyph[s]);
  return m;
}

inline constexpr std::string_view kTestOptions =
    "[GLOBALINFO]\nVERSION=11\nMASTERBITMAP=MASTER.BMP\nCOLOR=12632256\n"
    "BILEFT=2\nBIRIGHT=3\nBISPACE=2\n"
    "BICONCLOSE=@0020@0000@0068@0016@3@0\nBICONMAX=@0020@0000@0068@0016@3@0\n"
    "BICONMIN=@0020@0000@0068@0016@3@0\nBICONNORM=@0020@0000@0068@0016@3@0\nBICONHELP=@0020@0000@0068@0016@3@0\n"
    "GRIPIMAGE=@0070@0000@0080@0010@1@0\n"
    "[FORM]\nSTATES=2\nCOLOR=12632256\nHOTCOLOR=12632256\nFONTCOLOR=0\nHOTFONTCOLOR=0\n"
    "BORDERSMASK=^0000^0000^0012^0012^0004^0004^0004^0004^1^0^0^0\n"
    "[FORMTITLE]\nSTATES=2\nCOLOR=6316128\nHOTCOLOR=8404000\nFONTCOLOR=16777215\nHOTFONTCOLOR=16777215\n";

inline skindata::TsStoredSkins TestSkins() {
  using namespace skindata::testing_support;
  skindata::TsStoredSkins skins;
  skindata::TsStoredSkin skin;
  skin.Name = "Test";
  skin.Data = MakePackage(kTestOptions, {{"MASTER.BMP", EncodeBmp24(TestMaster())}});
  skins.Items.push_back(std::move(skin));
  // The same skin with square corners.
  skindata::TsStoredSkin square;
  square.Name = "Square";
  square.Data = MakePackage(kTestOptions, {{"MASTER.BMP", EncodeBmp24(TestMaster(false))}});
  skins.Items.push_back(std::move(square));
  // Neither a title nor a caption section: the caption takes the FORM section's colours.
  skindata::TsStoredSkin bare;
  bare.Name = "Bare";
  const std::string_view options = kTestOptions;
  bare.Data = MakePackage(options.substr(0, options.find("[FORMTITLE]")),
                          {{"MASTER.BMP", EncodeBmp24(TestMaster())}});
  skins.Items.push_back(std::move(bare));
  return skins;
}

inline base::Bgra Bgr(TColor c) {
  return base::Bgra{std::uint8_t((c >> 16) & 0xFF), std::uint8_t((c >> 8) & 0xFF), std::uint8_t(c & 0xFF), 255};
}

class FormsTest : public ::testing::Test {
 protected:
  FormsTest() : display_(SIZE{1000, 800}), session_(display_), app_(std::make_unique<TApplication>()) {
    app_->Initialize();
    previous_reporter_ = user::SetMessageBoxReporter([this](const user::MessageBoxRequest& request) {
      boxes_.push_back(request);
      return IDOK;
    });
  }
  ~FormsTest() override {
    app_.reset();
    user::SetMessageBoxReporter(previous_reporter_);
  }

  // A form with a manager on the test skin and a provider, laid out and not yet shown.
  TForm* MakeForm(TFormBorderStyle style, RECT bounds, TBorderIcons icons = {biSystemMenu, biMinimize, biMaximize}) {
    form_ = new TForm(app_.get());
    form_->SetName("TestForm");
    form_->SetBorderStyle(style);
    form_->SetBorderIcons(icons);
    form_->SetBounds(bounds.left, bounds.top, bounds.Width(), bounds.Height());
    form_->SetCaption("Caption");
    manager_ = new skindata::TsSkinManager(form_);
    manager_->InternalSkins() = TestSkins();
    manager_->SetSkinName("Test");
    provider_ = new skinforms::TsSkinProvider(form_);
    form_->EndLayout();
    return form_;
  }
  void Pump() {
    MSG msg;
    for (int guard = 0; guard < 100000; ++guard) {
      if (!PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
        app_->Idle();
        if (!PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) return;
      }
      if (msg.message == WM_QUIT) return;
      app_->HandleMessage();
    }
  }
  void ShowAndPump() {
    form_->Show();
    Pump();
  }
  // One 12 ms step of the virtual clock and what it triggers.
  void Tick() {
    display_.AdvanceClock(12);
    Pump();
  }
  RECT WindowRect() const {
    RECT r{};
    GetWindowRect(form_->Handle(), &r);
    return r;
  }
  POINT Screen(POINT window_point) const {
    const RECT r = WindowRect();
    return POINT{r.left + window_point.x, r.top + window_point.y};
  }
  POINT CentreOf(const RECT& window_rect) const {
    return Screen(POINT{(window_rect.left + window_rect.right) / 2, (window_rect.top + window_rect.bottom) / 2});
  }
  LRESULT HitAt(POINT window_point) {
    const POINT s = Screen(window_point);
    return SendMessage(form_->Handle(), WM_NCHITTEST, 0, MAKELPARAM(s.x, s.y));
  }
  base::Bgra ScreenPixel(POINT window_point) {
    const POINT s = Screen(window_point);
    return display_.Screenshot().At(s.x, s.y);
  }

  display::HeadlessDisplay display_;
  user::Session session_;
  std::unique_ptr<TApplication> app_;
  std::vector<user::MessageBoxRequest> boxes_;
  user::MessageBoxReporter previous_reporter_;
  TForm* form_ = nullptr;
  skindata::TsSkinManager* manager_ = nullptr;
  skinforms::TsSkinProvider* provider_ = nullptr;
};

}  // namespace formstest
