#pragma once
// The tree fill exactly as its algorithm reads: for every organisation row, take the node count
// once, then look at every node by pre-order index and, where the text equals the row's district
// name, select the node and append the organisation under the selection. Quadratic; kept as the
// reference the fast fill is checked and measured against.
#include "app/store/catalogue_value.h"
#include "app/tree/tree_target.h"

// One district row: no selection, then a root.
inline void LiteralAddDistrict(TreeTarget& tree, const std::string& name) {
  tree.Select(TreeNodeHandle());
  tree.AddRoot(name, -1);
}

// One organisation row, the cursor standing on it.
template <class Organisations>
void LiteralPlaceOrganisation(TreeTarget& tree, const Organisations& organisations) {
  const int n = tree.Count();
  for (int i = 0; i < n; ++i) {
    const TreeNodeHandle node = tree.NodeAt(i);
    if (organisations.District() == tree.Text(node)) {
      tree.Select(node);
      tree.AddChild(tree.Selected(), organisations.Name(), organisations.Id());
    }
  }
}

template <class Districts, class Organisations>
void LiteralFillTree(TreeTarget& tree, Districts& districts, Organisations& organisations) {
  tree.Clear();
  districts.First();
  while (!districts.Eof()) {
    LiteralAddDistrict(tree, districts.Name());
    districts.Next();
  }
  organisations.First();
  while (!organisations.Eof()) {
    LiteralPlaceOrganisation(tree, organisations);
    organisations.Next();
  }
}
