#pragma once
// The tree fill exactly as its algorithm reads: for every organisation row, take the node count
// once, then look at every node by pre-order index and, where the text equals the row's district
// name, select the node and append the organisation under the selection. Quadratic; kept as the
// reference the fast fill is checked and measured against.
#include "app/store/catalogue_value.h"
#include "app/tree/tree_target.h"

template <class Districts, class Organisations>
void LiteralFillTree(TreeTarget& tree, Districts& districts, Organisations& organisations) {
  tree.Clear();
  districts.First();
  while (!districts.Eof()) {
    tree.Select(TreeNodeHandle());
    tree.AddRoot(districts.Name(), -1);
    districts.Next();
  }
  organisations.First();
  while (!organisations.Eof()) {
    const int n = tree.Count();
    for (int i = 0; i < n; ++i) {
      const TreeNodeHandle node = tree.NodeAt(i);
      if (organisations.District() == tree.Text(node)) {
        tree.Select(node);
        tree.AddChild(tree.Selected(), organisations.Name(), organisations.Id());
      }
    }
    organisations.Next();
  }
}
