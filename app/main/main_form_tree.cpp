// TForm1's start-up and tree: FormCreate, FillTree, the rebuild and the expand button.
#include "app/main/main_form.h"
#include "app/main/main_form_internal.h"
#include "app/store/photo_path.h"
#include "platform/framework/combo_box.h"
#include "platform/framework/date_utils.h"
#include "platform/framework/edit.h"
#include "platform/framework/status_bar.h"
#include "platform/framework/tree_nodes.h"
#include "platform/framework/tree_view.h"

namespace {
constexpr std::string_view kExpanded = "Р";
constexpr std::string_view kCollapsed = "С";
}  // namespace

void TForm1::TreeViewTarget::Clear() { tree_.Items().Clear(); }

TreeNodeHandle TForm1::TreeViewTarget::AddRoot(const std::string& text, std::intptr_t data) {
  return TreeNodeHandle(tree_.Items().AddObject(nullptr, text, data));
}

TreeNodeHandle TForm1::TreeViewTarget::AddChild(TreeNodeHandle parent, const std::string& text, std::intptr_t data) {
  return TreeNodeHandle(tree_.Items().AddChildObject(NodeOf(parent), text, data));
}

void TForm1::TreeViewTarget::Select(TreeNodeHandle node) { tree_.SetSelected(NodeOf(node)); }

TreeNodeHandle TForm1::TreeViewTarget::Selected() const { return TreeNodeHandle(tree_.Selected()); }

int TForm1::TreeViewTarget::Count() const { return tree_.Items().Count(); }

TreeNodeHandle TForm1::TreeViewTarget::NodeAt(int index) const {
  return TreeNodeHandle(tree_.Items().GetNodeFromIndex(index));
}

std::string TForm1::TreeViewTarget::Text(TreeNodeHandle node) const { return NodeOf(node)->Text(); }

void TForm1::FormCreate(TObject*) {
  sStatusBar1->Panels().Items(0).SetWidth(Width() - 150);
  sStatusBar1->Panels().Items(1).SetText(DateToStr(Date()));
  path = PhotoRootPath(path1);
  card_ = std::make_unique<MuseumCard>(*card_view_, *card_data_, path);
  store_.OpenCatalogue(path1);
  FillTree();
}

void TForm1::FillTree() {
  // The tree lays itself out and repaints once, after the fill, rather than at every node; the
  // selection steps and the card handler run just the same. Ended on the way out of an error too.
  struct UpdateScope {
    TTreeNodes& nodes;
    explicit UpdateScope(TTreeNodes& n) : nodes(n) { nodes.BeginUpdate(); }
    ~UpdateScope() { nodes.EndUpdate(); }
  } update(sTreeView2->Items());
  ::FillTree(*tree_fill_, store_.Districts(), store_.Organisations());
}

void TForm1::sComboBox1CloseUp(TObject*) {
  store_.SetOrganisationFilter(CatalogueStore::BuildOrganisationFilter(sComboBox1->Text(), sEdit1->Text()));
  FillTree();
}

void TForm1::sBitBtn1Click(TObject*) {
  if (sTreeView2->Hint() == kExpanded) {
    sTreeView2->FullCollapse();
    sTreeView2->SetHint(std::string(kCollapsed));
  } else {
    sTreeView2->FullExpand();
    sTreeView2->SetHint(std::string(kExpanded));
  }
}
