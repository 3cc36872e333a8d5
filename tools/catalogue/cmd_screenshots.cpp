// catalogue screenshots: the program's main window on the headless screen, as it opens and with
// a museum card shown, written as PNG pictures for review.
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/main/main_form.h"
#include "platform/base/error.h"
#include "platform/controls/tree_view.h"
#include "platform/display/headless/headless_display.h"
#include "platform/framework/application.h"
#include "platform/framework/button.h"
#include "skin/controls/images/alpha_image_list.h"
#include "skin/controls/images/s_image.h"
#include "skin/controls/labels/s_label.h"
#include "platform/framework/panel.h"
#include "platform/framework/picture.h"
#include "skin/paint/png_graphic.h"
#include "platform/framework/tree_nodes.h"
#include "platform/framework/tree_view.h"
#include "platform/user/user.h"
#include "tools/catalogue/command.h"

namespace catalogue_tool {
namespace {

// A click on a control's centre, as a visitor makes it; the virtual clock moves on so that two
// clicks are never taken for a double click.
void ClickCentre(display::HeadlessDisplay& screen, const TControl& control) {
  screen.AdvanceClock(1000);
  screen.InjectClick(control.ClientToScreen(POINT{control.Width() / 2, control.Height() / 2}));
  Application->ProcessMessages();
}

// The first organisation, in tree order, whose card opens with a photograph and more than one
// of them: the card as most visitors see it.
TTreeNode* SelectCardWithPhotographs(TForm1& form) {
  for (TTreeNode* node = form.sTreeView2->Items().GetFirstNode(); node; node = node->GetNext()) {
    if (node->Data() < 0) continue;
    try {
      form.sTreeView2->SetSelected(node);
    } catch (...) {
      Application->HandleException(&form);
    }
    Application->ProcessMessages();
    if (!form.sImage3->Picture().Empty() && form.sBitBtn2->Visible()) return node;
  }
  return nullptr;
}

}  // namespace

int RunScreenshots(Arguments arguments) {
  const auto parsed = ParseArguments(arguments, {});
  if (parsed.positional.size() != 2) throw base::Error("give the folder of the catalogue and the folder for the pictures");
  const std::string folder = FolderWithSeparator(parsed.positional[0]);
  const std::filesystem::path out = parsed.positional[1];
  std::filesystem::create_directories(out);

  // A screen of exactly the window's size: the centred window fills it.
  display::HeadlessDisplay screen(SIZE{1280, 1000});
  user::Session session(screen);
  TApplication application;
  Application->Initialize();
  RegisterEnginePictureFormats();
  bool failed = false;
  Application->OnException = [&failed](TObject*, const std::exception& error) {
    std::fprintf(stderr, "%s\n", TApplication::ErrorReportText(error.what()).c_str());
    failed = true;
  };
  auto* form = new TForm1(Application, folder);  // owned by the application
  form->EndLayout();
  form->Show();
  Application->ProcessMessages();
  Application->Idle();
  Application->ProcessMessages();

  const auto write = [&](const char* name) {
    const std::filesystem::path file = out / name;
    screen.WriteScreenshotPng(file.string());
    std::printf("%s\n", file.c_str());
  };
  write("startup.png");

  ClickCentre(screen, *form->sBitBtn1);  // expanded, so the chosen row is in view
  TTreeNode* shown = SelectCardWithPhotographs(*form);
  if (!shown) throw base::Error("no organisation of the catalogue has two or more photographs that open");
  SendMessage(form->sTreeView2->Handle(), TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(shown->ItemId()));
  // The pointer over the photograph: the status bar shows its hint.
  screen.InjectPointerMove(form->sImage3->ClientToScreen(POINT{form->sImage3->Width() / 2, form->sImage3->Height() / 2}));
  Application->ProcessMessages();
  Application->Idle();
  Application->ProcessMessages();
  write("card.png");

  ClickCentre(screen, *form->sImage3);
  ClickCentre(screen, *form->sBitBtn2);
  Application->Idle();
  Application->ProcessMessages();
  write("card_enlarged.png");
  return failed ? 1 : 0;
}

}  // namespace catalogue_tool
