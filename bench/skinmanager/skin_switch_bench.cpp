// Switching the skin of a form with 50 controls that answer the engine messages, per switch,
// against the anchor of loading the same two skins alone in the same run. Prints
//   switch ms = X
//   load ms = L (share S %), announce ms = A (share T %)
//   ours/anchor = R      (a switch against loading alone)
// A goal of 50 ms per switch is read off these lines, never enforced.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/headless/headless_display.h"
#include "platform/framework/application.h"
#include "platform/framework/form.h"
#include "platform/framework/label.h"
#include "platform/framework/panel.h"
#include "platform/user/user.h"
#include "skin/data/engine_delivery.h"
#include "skin/data/internal_skins.h"
#include "skin/data/skin_loader.h"
#include "skin/data/skin_manager.h"
#include "skin/data/skin_recolour.h"

namespace {

long g_answers = 0;
using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// What a skinned control does on a new skin: look its section up again.
void Answer(TControl* control, skindata::TsSkinManager* manager, const char* section) {
  TWndMethod saved = control->WindowProc;
  control->WindowProc = [saved, manager, section](TMessage& m) {
    if (m.Msg == skindata::SM_ALPHACMD && skindata::AcCode(m.WParam) == skindata::AC_SETNEWSKIN &&
        m.LParam == reinterpret_cast<LPARAM>(manager)) {
      const skindata::Skin* skin = manager->CurrentSkin();
      volatile int index = skin ? skin->GetSkinIndex(section) : -1;
      (void)index;
      ++g_answers;
      m.Result = 1;
      return;
    }
    saved(m);
  };
}

template <class F>
double Median(int runs, F f) {
  std::vector<double> t;
  for (int i = 0; i < runs; ++i) {
    const auto start = Clock::now();
    f(i);
    t.push_back(Ms(Clock::now() - start));
  }
  std::sort(t.begin(), t.end());
  return t[t.size() / 2];
}

}  // namespace

int main() {
  display::HeadlessDisplay display(SIZE{1280, 1000});
  user::Session session(display);
  auto app = std::make_unique<TApplication>();
  app->Initialize();
  user::SetMessageBoxReporter([](const user::MessageBoxRequest& r) {
    std::fprintf(stderr, "message box: %s\n", r.text.c_str());
    return IDOK;
  });

  auto* form = new TForm(app.get());
  form->SetBorderStyle(bsNone);
  form->SetBounds(0, 0, 800, 600);
  auto* manager = new skindata::TsSkinManager(form);
  manager->InternalSkins() = skindata::MakeInternalSkins();
  manager->SetSkinName("Retro (внутренний)");
  std::vector<TControl*> controls;
  for (int i = 0; i < 25; ++i) {
    auto* panel = new TPanel(form);
    panel->SetBounds(10 + (i % 5) * 150, 10 + (i / 5) * 110, 140, 100);
    panel->SetParent(form);
    auto* label = new TLabel(form);
    label->SetParent(panel);
    Answer(panel, manager, "PANEL");
    Answer(label, manager, "LABEL");
  }
  skindata::IntSkinForm(form);
  form->EndLayout();
  form->Show();
  app->ProcessMessages();

  const char* names[] = {"Golden (внутренний)", "Retro (внутренний)"};
  const int runs = 31;
  const double switch_ms = Median(runs, [&](int i) { manager->SetSkinName(names[i % 2]); });
  g_answers = 0;
  const double announce_ms = Median(runs, [&](int) { manager->SendNewSkin(false); });
  const long reached = g_answers / runs;
  const skindata::TsStoredSkins& internal = manager->InternalSkins();
  const double load_ms = Median(runs, [&](int i) {
    const auto& pkg = internal.Items[std::size_t(internal.IndexOf(names[i % 2]))].Data;
    skindata::Skin s = skindata::LoadSkinFromPackage(pkg);
    skindata::ApplyColourChange(s, {});
  });

  std::printf("switch ms = %.3f\n", switch_ms);
  std::printf("load ms = %.3f (share %.0f %%), announce ms = %.3f (share %.0f %%)\n", load_ms,
              100.0 * load_ms / switch_ms, announce_ms, 100.0 * announce_ms / switch_ms);
  std::printf("controls reached per announcement = %ld\n", reached);
  std::printf("ours/anchor = %.2f\n", switch_ms / load_ms);
  skindata::IntUnSkinForm(form);
  return 0;
}
