// catalogue tree: the program's own start-up on the headless screen, then the tree as it shows.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/main/main_form.h"
#include "platform/base/error.h"
#include "platform/display/headless/headless_display.h"
#include "platform/framework/application.h"
#include "platform/framework/combo_box.h"
#include "platform/framework/edit.h"
#include "platform/framework/panel.h"
#include "skin/paint/png_graphic.h"
#include "platform/framework/strings.h"
#include "platform/framework/tree_view.h"
#include "platform/user/user.h"
#include "tools/catalogue/command.h"

namespace catalogue_tool {

// Builds the main form on a headless screen and optionally applies a type and name filter and the
// expansion. It then prints each tree node, indented two spaces per level, with its Data, followed
// by the selected node and whether the card panel is visible.
int RunTree(Arguments arguments) {
  const auto parsed = ParseArguments(arguments, {"type", "name"}, {"expand"});
  if (parsed.positional.size() != 1) throw base::Error("give the folder of the catalogue");
  const std::string folder = FolderWithSeparator(parsed.positional[0]);

  display::HeadlessDisplay screen(SIZE{1280, 1000});
  user::Session session(screen);
  TApplication application;
  Application->Initialize();
  RegisterEnginePictureFormats();
  // What the default error report would show, kept instead of shown.
  std::vector<std::string> reports;
  // Exceptions reported during message handling are collected instead of shown. Any report makes
  // the run print them to stderr and return 1 instead of printing the tree.
  Application->OnException = [&reports](TObject*, const std::exception& error) {
    reports.push_back(TApplication::ErrorReportText(error.what()));
  };
  auto* form = new TForm1(Application, folder);  // owned by the application
  form->EndLayout();

  if (parsed.Option("type") || parsed.Option("name")) {
    if (const auto type = parsed.Option("type")) {
      // The --type value must match an entry of the combo list as IndexOf finds it; otherwise the
      // run stops before any filter is applied.
      const int index = form->sComboBox1->Items().IndexOf(*type);
      if (index < 0) throw base::Error("'" + *type + "' is not an entry of the type list");
      form->sComboBox1->SetItemIndex(index);
    }
    // As a visitor would: the fragment typed (each change rebuilds), then the type list closed.
    try {
      form->sEdit1->SetText(parsed.Option("name").value_or(""));
      form->sComboBox1CloseUp(form);
    } catch (...) {
      // A failure in the filter handlers goes through the application's exception handler, so it
      // ends up in reports like any other.
      Application->HandleException(form);
    }
  }
  // --expand runs the same handler as a click on the expand button.
  if (parsed.Flag("expand")) form->sBitBtn1Click(form);
  // Pending messages are processed so the tree reflects the filter and the expansion before it is
  // read.
  Application->ProcessMessages();

  if (!reports.empty()) {
    for (const std::string& report : reports) std::fprintf(stderr, "%s\n", report.c_str());
    return 1;
  }
  std::string out;
  TTreeNodes& nodes = form->sTreeView2->Items();
  // Nodes are read by absolute index, in tree order with children under their parents. A level-1
  // node "X" with Data 12 prints as two spaces, X, a tab, then 12.
  for (int i = 0; i < nodes.Count(); ++i) {
    const TTreeNode* node = nodes.GetNodeFromIndex(i);
    out += std::string(std::size_t(node->Level()) * 2, ' ') + node->Text() + "\t" + std::to_string(node->Data()) + "\n";
  }
  const TTreeNode* selected = form->sTreeView2->Selected();
  out += "selected: " + (selected ? selected->Text() : std::string("none")) + "\n";
  out += std::string("card: ") + (form->sPanel2->Visible() ? "shown" : "hidden") + "\n";
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}

}  // namespace catalogue_tool
