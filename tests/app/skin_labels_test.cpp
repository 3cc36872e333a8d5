// The main window's labels under each of the seven skins the program carries: each skin's
// picture of the card is written to build/skin_shots/ for a look, every label's text colour
// must read on what is painted behind it, and the labels with colours of their own keep them.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <string>

#include "platform/framework/button.h"
#include "platform/framework/panel.h"
#include "skin/controls/labels/s_label.h"
#include "skin/data/skin_manager.h"
#include "skin/paint/contrast.h"
#include "tests/app/app_fixture.h"

namespace apptest {
namespace {

using SkinLabelsTest = AppTest;

// The colour most of the label's pixels have: what lies behind its text.
TColor Background(const base::Surface32& screen, POINT origin, const TControl& label) {
  std::map<std::uint32_t, int> counts;
  for (int y = 0; y < label.Height(); ++y)
    for (int x = 0; x < label.Width(); ++x) {
      const base::Bgra p = screen.At(origin.x + x, origin.y + y);
      ++counts[std::uint32_t(p.r) | std::uint32_t(p.g) << 8 | std::uint32_t(p.b) << 16];
    }
  std::uint32_t best = 0;
  int most = -1;
  for (const auto& [colour, n] : counts)
    if (n > most) {
      most = n;
      best = colour;
    }
  return best;
}

// "Light Board (внутренний)" -> "light-board".
std::string FileStem(const std::string& name) {
  std::string stem;
  for (char c : name.substr(0, name.find(" ("))) stem += c == ' ' ? '-' : char(std::tolower(static_cast<unsigned char>(c)));
  return stem;
}

TEST_F(SkinLabelsTest, EveryLabelReadsOnEverySkin) {
  Start();
  Click(*form_->sBitBtn1);
  SelectOrganisation(kOnePhoto);
  ASSERT_TRUE(form_->sPanel2->Visible());
  const std::filesystem::path shots = SKIN_SHOTS_DIR;
  std::filesystem::create_directories(shots);
  skindata::TsSkinManager& manager = *form_->sSkinManager1;
  std::vector<std::string> names;
  for (const skindata::TsStoredSkin& skin : manager.InternalSkins().Items) names.push_back(skin.Name);
  ASSERT_EQ(names.size(), 7u);
  const skincontrols::TsLabel* labels[] = {form_->sLabel2, form_->sLabel3, form_->sLabel5,  form_->sLabel6,
                                           form_->sLabel7, form_->sLabel8, form_->sLabel9,  form_->sLabel11,
                                           form_->sLabel12, form_->sLabel14};
  for (const std::string& name : names) {
    manager.SetSkinName(name);
    Pump();
    ASSERT_EQ(manager.SkinName(), name);
    screen_.WriteScreenshotPng((shots / (FileStem(name) + ".png")).string());
    const base::Surface32 screen = screen_.Screenshot();
    for (const skincontrols::TsLabel* label : labels) {
      if (!label->Visible() || label->Caption().empty()) continue;
      auto* l = const_cast<skincontrols::TsLabel*>(label);
      const TColor text = l->TextColor();
      // The card's fixed-colour fields keep their colours under every skin.
      if (!label->UseSkinColor()) {
        EXPECT_EQ(text, ColorToRGB(l->Font().Color())) << name << ", " << label->Name();
      }
      const TColor behind = Background(screen, ScreenPoint(*label, POINT{0, 0}), *label);
      EXPECT_GE(paint::ContrastRatio(text, behind), paint::kReadableContrast)
          << name << ", " << label->Name() << ": text " << std::hex << text << " on " << behind;
    }
  }
}

}  // namespace
}  // namespace apptest
