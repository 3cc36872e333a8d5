#pragma once
// The district and organisation tree fill. One root per district row (Data -1), then each
// organisation row is placed by a scan over the first n nodes of the pre-order enumeration
// (n taken before the scan): every node whose text equals the row's district name (same
// characters, case counting; a null name matches nothing) is selected and receives the
// organisation as its last child (Data = the organisation id). Appended children enter the
// enumeration after their parent's descendants and push the tail of the scan out of reach, so
// duplicate district names, organisations named like a district and a duplicate district at the
// very end each have their own, exactly reproduced, outcome.
//
// The scan itself visits only the nodes that match: nodes are kept per text in pre-order, and a
// match is taken while its current pre-order position is below n. The calls made on the tree
// (clear, appends, selections and so the change handler run by each selection move) are the
// same calls in the same order as a scan over every node would make.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/store/catalogue_value.h"
#include "app/tree/preorder_index.h"
#include "app/tree/tree_target.h"

// The fields of the current organisation row that a placement reads, read only when a node
// matches (a row that matches nothing never has its name or key read).
class OrganisationRow {
 public:
  virtual ~OrganisationRow() = default;
  virtual std::string Name() const = 0;
  virtual std::int32_t Id() const = 0;
};

// Keeps the tree's shape beside the tree itself, so that a placement finds its matches without
// reading the tree back.
class TreeFill {
 public:
  explicit TreeFill(TreeTarget& tree);
  TreeFill(const TreeFill&) = delete;
  TreeFill& operator=(const TreeFill&) = delete;

  // Removes every node.
  void Clear();
  // Sets no selection, then appends a district root with Data -1.
  void AddDistrict(const std::string& name);
  // Places one organisation row of the given district name.
  void PlaceOrganisation(const CatalogueValue& district, const OrganisationRow& row);

 private:
  using NodeId = PreorderIndex::NodeId;
  struct ByPosition {
    const PreorderIndex* index;
    bool operator()(NodeId a, NodeId b) const { return index->Position(a) < index->Position(b); }
  };
  using Candidates = std::set<NodeId, ByPosition>;
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };

  void Register(NodeId node, const std::string& text);
  // A child is indexed by its text only when some district bears that text: only a district
  // name can match. The others wait in `dormant_` until a row names a text no district has.
  void RegisterChild(NodeId node, const std::string& text);
  void WakeDormant();

  TreeTarget& tree_;
  PreorderIndex index_;
  std::vector<TreeNodeHandle> handles_;  // by NodeId
  std::unordered_map<std::string, Candidates, TextHash, std::equal_to<>> by_text_;
  std::vector<NodeId> dormant_;
  bool index_every_child_ = false;
};

namespace tree_fill_detail {
template <class Cursor>
class CursorRow final : public OrganisationRow {
 public:
  explicit CursorRow(const Cursor& cursor) : cursor_(cursor) {}
  std::string Name() const override { return cursor_.Name(); }
  std::int32_t Id() const override { return cursor_.Id(); }

 private:
  const Cursor& cursor_;
};
}  // namespace tree_fill_detail

// FillTree over any district cursor (First, Next, Eof, Name) and organisation cursor (First,
// Next, Eof, District as CatalogueValue, Name, Id), such as the catalogue store's.
template <class Districts, class Organisations>
void FillTree(TreeFill& fill, Districts& districts, Organisations& organisations) {
  fill.Clear();
  districts.First();
  while (!districts.Eof()) {
    fill.AddDistrict(districts.Name());
    districts.Next();
  }
  organisations.First();
  while (!organisations.Eof()) {
    fill.PlaceOrganisation(organisations.District(), tree_fill_detail::CursorRow<Organisations>(organisations));
    organisations.Next();
  }
}
