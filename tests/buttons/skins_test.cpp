// The program's two buttons in each of their looks on each of the seven skins the program
// carries: the caption must read against the face. Each skin's picture is written to
// <build>/buttons/skin_<n>_expand.png and skin_<n>_next.png for looking at.
#include <cmath>

#include "platform/framework/edit.h"
#include "skin/data/internal_skins.h"
#include "tests/buttons/button_fixture.h"

namespace buttontest {
namespace {

using namespace skinbuttons;

double Luminance(base::Bgra p) {
  const auto lin = [](int c) {
    const double v = c / 255.0;
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * lin(p.r) + 0.7152 * lin(p.g) + 0.0722 * lin(p.b);
}

double Contrast(base::Bgra a, base::Bgra b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The strongest contrast between the face just beside the caption and any pixel inside it.
double CaptionContrast(const base::Surface32& screen, TsBitBtn* b) {
  const RECT r = b->Face().CaptionRect();
  const POINT o = b->ClientToScreen(POINT{0, 0});
  const int mid = (r.top + r.bottom) / 2;
  const base::Bgra face = screen.At(o.x + std::max(3, int(r.left) - 3), o.y + mid);
  double best = 1.0;
  for (int y = std::max(0, int(r.top)); y < std::min(b->Height(), int(r.bottom)); ++y)
    for (int x = std::max(0, int(r.left)); x < std::min(b->Width(), int(r.right)); ++x)
      best = std::max(best, Contrast(face, screen.At(o.x + x, o.y + y)));
  return best;
}

class SkinsTest : public ButtonTest {};

TEST_F(SkinsTest, TheProgramsButtonsReadOnEveryInternalSkinInEveryLook) {
  StartForm(FixtureOptions(), RECT{10, 10, 580, 380});
  panel_->SetColor(clBtnFace);
  manager_->InternalSkins() = skindata::MakeInternalSkins();
  const char* looks[] = {"normal", "hot", "pressed", "focused", "disabled"};
  std::vector<TsBitBtn*> tall, wide;
  for (int i = 0; i < 5; ++i) {
    tall.push_back(BitBtn("Развернуть/\r\nсвернуть", RECT{10 + 110 * i, 10, 110 + 110 * i, 141}));
    wide.push_back(BitBtn(">>", RECT{10, 150 + 42 * i, 403, 183 + 42 * i}));
    wide.back()->Font().Assign(panel_->Font());
    wide.back()->Font().SetHeight(-19);
  }
  auto* edit = new TEdit(form_);
  edit->SetParent(panel_);
  edit->SetBounds(420, 150, 120, 24);
  EndLayoutAndShow();
  display_.InjectPointerMove(Away());
  Pump();

  const skindata::TsStoredSkins skins = skindata::MakeInternalSkins();
  ASSERT_EQ(skins.Items.size(), 7u);
  for (std::size_t s = 0; s < skins.Items.size(); ++s) {
    manager_->SetSkinName(skins.Items[s].Name);
    Pump();
    for (auto* group : {&tall, &wide}) {
      (*group)[2]->SetDown(true);
      (*group)[4]->SetEnabled(false);
    }
    edit->SetFocus();
    Pump();
    SettleFades();
    for (auto* group : {&tall, &wide}) {
      const bool is_tall = group == &tall;
      // One look at a time needs the pointer or the focus: hot, then focused.
      const struct {
        int index;
        std::function<void()> enter;
      } steps[] = {{0, [] {}},
                   {1, [&] { (*group)[1]->Perform(CM_MOUSEENTER, 0, 0); }},
                   {2, [] {}},
                   {3, [&] { (*group)[3]->SetFocus(); }},
                   {4, [] {}}};
      for (const auto& step : steps) {
        step.enter();
        Pump();
        SettleFades();
        TsBitBtn* b = (*group)[std::size_t(step.index)];
        const double contrast = CaptionContrast(Screen(), b);
        // Anti-aliased captions of 16 px: the strongest pixel against the face. A disabled
        // caption is faded twice (its colour, then the whole button): visible, not strong.
        EXPECT_GE(contrast, step.index == 4 ? 1.2 : 3.0) << skins.Items[s].Name << " " << looks[step.index] << " " << b->Caption();
      }
      Save("skin_" + std::to_string(s) + (is_tall ? "_expand" : "_next"));
    }
    for (auto* group : {&tall, &wide}) {
      (*group)[2]->SetDown(false);
      (*group)[4]->SetEnabled(true);
      (*group)[1]->Perform(CM_MOUSELEAVE, 0, 0);
    }
  }
}

}  // namespace
}  // namespace buttontest
