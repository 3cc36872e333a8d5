// catalogue screenshots: the program's main window on the headless screen, as it opens, with a
// museum card shown, with the tree scrolled, with the type list dropped down and with the
// photograph enlarged, written as PNG pictures for review; in the program's own skin or, with
// --skin, in any other of the skins the program carries.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/main/main_form.h"
#include "platform/base/error.h"
#include "platform/controls/tree_view.h"
#include "platform/framework/combo_box.h"
#include "platform/display/headless/headless_display.h"
#include "platform/framework/application.h"
#include "platform/framework/button.h"
#include "skin/controls/images/alpha_image_list.h"
#include "skin/controls/images/s_image.h"
#include "skin/controls/labels/s_label.h"
#include "platform/framework/panel.h"
#include "platform/framework/picture.h"
#include "skin/data/internal_skins.h"
#include "skin/data/skin_manager.h"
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

constexpr std::string_view kInternalMark = " (внутренний)";

// The internal skin a --skin value names: its full name ("Retro (внутренний)") or the name
// without the internal mark ("Retro"). Throws base::Error, listing the names, for any other.
std::string InternalSkinNamed(const std::string& wanted) {
  const skindata::TsStoredSkins skins = skindata::MakeInternalSkins();
  std::string names;
  for (const skindata::TsStoredSkin& skin : skins.Items) {
    std::string_view shortened = skin.Name;
    if (shortened.ends_with(kInternalMark)) shortened.remove_suffix(kInternalMark.size());
    if (wanted == skin.Name || wanted == shortened) return skin.Name;
    names += names.empty() ? "" : ", ";
    names += std::string(shortened);
  }
  throw base::Error("no skin \"" + wanted + "\" among the program's skins: " + names);
}

}  // namespace

int RunScreenshots(Arguments arguments) {
  const auto parsed = ParseArguments(arguments, {"skin"});
  if (parsed.positional.size() != 2) throw base::Error("give the folder of the catalogue and the folder for the pictures");
  // Checked before anything is drawn or written.
  const std::optional<std::string> skin =
      parsed.Option("skin") ? std::optional<std::string>(InternalSkinNamed(*parsed.Option("skin"))) : std::nullopt;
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
  if (skin && *skin != form->sSkinManager1->SkinName()) form->sSkinManager1->SetSkinName(*skin);
  // The skin in force, as the manager has it: a skin that failed to load leaves the old one.
  std::printf("skin: %s\n", form->sSkinManager1->SkinName().c_str());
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

  // The wheel over the expanded tree, three notches down: the tree and its bar scrolled. The
  // wheel goes to the focused window, as a visitor's would after working in the tree.
  form->sTreeView2->SetFocus();
  Application->ProcessMessages();
  screen.AdvanceClock(1000);
  for (int notch = 0; notch < 3; ++notch)
    screen.InjectWheel(form->sTreeView2->ClientToScreen(POINT{form->sTreeView2->Width() / 2, 40}), -120);
  Application->ProcessMessages();
  write("tree_scrolled.png");

  // The type list dropped down, then closed again without a choice.
  ClickCentre(screen, *form->sComboBox1);
  Application->Idle();
  Application->ProcessMessages();
  write("type_list.png");
  screen.InjectKey(VK_ESCAPE);
  Application->ProcessMessages();

  ClickCentre(screen, *form->sImage3);
  ClickCentre(screen, *form->sBitBtn2);
  Application->Idle();
  Application->ProcessMessages();
  write("card_enlarged.png");
  return failed ? 1 : 0;
}

}  // namespace catalogue_tool
