// The program's tool window on every internal skin: the frame is skinned, its close glyph shows,
// and a picture of each is written under the build folder for looking at.
#include <filesystem>

#include "skin/data/internal_skins.h"
#include "tests/forms/forms_fixture.h"

namespace formstest {
namespace {

TEST_F(FormsTest, ToolWindowOnEveryInternalSkin) {
  form_ = new TForm(app_.get());
  form_->SetBorderStyle(bsToolWindow);
  form_->SetBounds(40, 40, 520, 200);
  form_->SetCaption("Музеи образовательных организаций");
  manager_ = new skindata::TsSkinManager(form_);
  manager_->InternalSkins() = skindata::MakeInternalSkins();
  ASSERT_FALSE(manager_->InternalSkins().Items.empty());
  manager_->SetSkinName(manager_->InternalSkins().Items[0].Name);
  provider_ = new skinforms::TsSkinProvider(form_);
  provider_->CaptionAlignment = skinforms::CaptionAlign::Centre;
  form_->EndLayout();
  ShowAndPump();
  std::filesystem::create_directories(FORMS_OUTPUT_DIR);
  int index = 0;
  for (const skindata::TsStoredSkin& skin : manager_->InternalSkins().Items) {
    manager_->SetSkinName(skin.Name);
    Pump();
    ASSERT_TRUE(provider_->Skinned()) << skin.Name;
    const RECT close = provider_->Buttons().close.rect;
    ASSERT_GT(close.Width(), 0) << skin.Name;
    // The glyph changes something in the button's square of the frame.
    const base::Surface32 shot = display_.Screenshot();
    const RECT wr = WindowRect();
    const base::Bgra corner = shot.At(wr.left + close.left - 1, wr.top + close.top);
    int differing = 0;
    for (int y = close.top; y < close.bottom; ++y)
      for (int x = close.left; x < close.right; ++x)
        if (shot.At(wr.left + x, wr.top + y) != corner) ++differing;
    EXPECT_GT(differing, 10) << skin.Name;
    display_.WriteScreenshotPng(std::string(FORMS_OUTPUT_DIR) + "/tool_window_" + std::to_string(index++) + ".png");
  }
}

}  // namespace
}  // namespace formstest
