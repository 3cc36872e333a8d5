#include "app/tree/fill_tree.h"

TreeFill::TreeFill(TreeTarget& tree) : tree_(tree) {}

void TreeFill::Clear() {
  tree_.Clear();
  index_.Clear();
  handles_.clear();
  by_text_.clear();
  dormant_.clear();
  index_every_child_ = false;
}

void TreeFill::Register(NodeId node, const std::string& text) {
  auto it = by_text_.find(std::string_view(text));
  if (it == by_text_.end()) it = by_text_.emplace(text, Candidates(ByPosition{&index_})).first;
  it->second.insert(node);
}

void TreeFill::RegisterChild(NodeId node, const std::string& text) {
  const auto it = by_text_.find(std::string_view(text));
  if (it != by_text_.end()) {
    it->second.insert(node);
  } else if (index_every_child_) {
    Register(node, text);
  } else {
    dormant_.push_back(node);
  }
}

void TreeFill::WakeDormant() {
  index_every_child_ = true;
  for (const NodeId node : dormant_) Register(node, tree_.Text(handles_[std::size_t(node)]));
  dormant_.clear();
  dormant_.shrink_to_fit();
}

void TreeFill::AddDistrict(const std::string& name) {
  // A district after organisations could bear a dormant child's text.
  if (!dormant_.empty()) WakeDormant();
  tree_.Select(TreeNodeHandle());
  const TreeNodeHandle handle = tree_.AddRoot(name, -1);
  handles_.push_back(handle);
  Register(index_.AddRoot(), name);
}

void TreeFill::PlaceOrganisation(const CatalogueValue& district, const OrganisationRow& row) {
  if (!district.IsText()) return;
  const std::string_view text = district.Raw().text();
  auto found = by_text_.find(text);
  if (found == by_text_.end() && !index_every_child_) {
    // A name no district bears: only organisations can match it, so index them all from now on.
    WakeDormant();
    found = by_text_.find(text);
  }
  if (found == by_text_.end()) return;
  Candidates& candidates = found->second;
  const int scanned = index_.Count();
  // New children named like the district join `candidates` after the current one; set
  // iterators survive insertion, so the walk meets them in their turn.
  for (auto it = candidates.begin(); it != candidates.end(); ++it) {
    const NodeId node = *it;
    if (index_.Position(node) >= scanned) break;
    const TreeNodeHandle parent = handles_[std::size_t(node)];
    tree_.Select(parent);
    const std::string name = row.Name();
    const std::intptr_t id = row.Id();
    handles_.push_back(tree_.AddChild(parent, name, id));
    RegisterChild(index_.AddChild(node), name);
  }
}
