// The tree fill against hand-worked catalogues and against the literal scan on random ones.
#include <gtest/gtest.h>

#include <random>
#include <stdexcept>

#include "app/tree/fill_tree.h"
#include "app/tree/preorder_index.h"
#include "tests/app_logic/catalogue_rows.h"
#include "tests/app_logic/literal_fill.h"
#include "tests/app_logic/tree_model.h"

namespace {

// What the card shows as the selection moves: hidden for a district, the organisation for an
// organisation node, unchanged for no selection. An id of kFailingCard makes the card throw,
// as a store error in the card handler does.
constexpr std::int32_t kFailingCard = 666;
struct CardModel {
  std::string state = "hidden";
  int runs = 0;
  void Attach(TreeModel& tree) {
    tree.on_change = [this](const TreeModel::Node* node) {
      // A move to no selection, as a clear reports, leaves the card as it was and is not counted.
      if (!node) return;
      ++runs;
      if (node->data < 0) {
        state = "hidden";
        return;
      }
      // The run is counted before the throw, so a failing card still adds to runs.
      if (node->data == kFailingCard) throw std::runtime_error("card failed");
      state = "shown " + std::to_string(node->data);
    };
  }
};

// Holds what a run leaves behind: the tree dump, the change log, the card state, the message of
// any error, and the final selection as "text data" or "none".
struct Outcome {
  std::string dump;
  std::vector<std::string> log;
  std::string card;
  std::string error;
  std::string selected;
};

template <class Fill>
Outcome Run(const std::vector<std::string>& districts, const std::vector<OrganisationRecord>& rows, Fill fill) {
  TreeModel tree;
  CardModel card;
  card.Attach(tree);
  DistrictRows d(districts);
  OrganisationRows o(rows);
  Outcome out;
  try {
    fill(tree, d, o);
  } catch (const std::exception& e) {
    out.error = e.what();
  }
  out.dump = tree.Dump();
  out.log = tree.log;
  out.card = card.state;
  out.selected = tree.SelectedNode() ? tree.SelectedNode()->text + " " + std::to_string(tree.SelectedNode()->data) : "none";
  return out;
}

Outcome RunFast(const std::vector<std::string>& districts, const std::vector<OrganisationRecord>& rows) {
  return Run(districts, rows, [](TreeModel& tree, DistrictRows& d, OrganisationRows& o) {
    // A fresh TreeFill is made for each run, so nothing carries over between runs.
    TreeFill fill(tree);
    FillTree(fill, d, o);
  });
}

Outcome RunLiteral(const std::vector<std::string>& districts, const std::vector<OrganisationRecord>& rows) {
  return Run(districts, rows, [](TreeModel& tree, DistrictRows& d, OrganisationRows& o) { LiteralFillTree(tree, d, o); });
}

OrganisationRecord Org(std::string district, std::string name, std::int32_t id) {
  return {TextValue(std::move(district)), std::move(name), id, false};
}

// a2 is appended after a11 yet must come before b, so the positions of later nodes shift as
// children are added under earlier ones.
TEST(PreorderIndex, PositionsFollowAppendsUnderAnyNode) {
  PreorderIndex index;
  const auto a = index.AddRoot();
  const auto b = index.AddRoot();
  const auto a1 = index.AddChild(a);
  const auto a2 = index.AddChild(a);
  const auto a11 = index.AddChild(a1);
  const auto b1 = index.AddChild(b);
  // a, a1, a11, a2, b, b1
  EXPECT_EQ(index.Position(a), 0);
  EXPECT_EQ(index.Position(a1), 1);
  EXPECT_EQ(index.Position(a11), 2);
  EXPECT_EQ(index.Position(a2), 3);
  EXPECT_EQ(index.Position(b), 4);
  EXPECT_EQ(index.Position(b1), 5);
  EXPECT_EQ(index.Count(), 6);
  index.Clear();
  // After Clear the numbering starts again: the first new root sits at position 0.
  EXPECT_EQ(index.Position(index.AddRoot()), 0);
}

TEST(PreorderIndex, MatchesAPlainTreeOverManyRandomAppends) {
  std::mt19937 random(7);
  PreorderIndex index;
  TreeModel model;
  // The log is switched off because 3000 appends would build strings the check never reads.
  model.keep_log = false;
  std::vector<TreeNodeHandle> handles;
  for (int step = 0; step < 3000; ++step) {
    if (handles.empty() || random() % 5 == 0) {
      handles.push_back(model.AddRoot("", 0));
      // Ids follow creation order, the same order the model's node serials follow, so a handle's
      // index in the vector is also its id in the index.
      ASSERT_EQ(index.AddRoot(), PreorderIndex::NodeId(handles.size() - 1));
    } else {
      const std::size_t parent = random() % handles.size();
      handles.push_back(model.AddChild(handles[parent], "", 0));
      index.AddChild(PreorderIndex::NodeId(parent));
    }
  }
  // Serials and index ids are both creation order, since neither structure was cleared, so the
  // node at pre-order i must have Position i. The rising i keeps each model lookup one step from
  // its cache.
  for (int i = 0; i < model.Count(); ++i) {
    const auto* node = static_cast<TreeModel::Node*>(model.NodeAt(i).get());
    ASSERT_EQ(index.Position(node->serial), i);
  }
}

struct HandCase {
  const char* what;
  std::vector<std::string> districts;
  std::vector<OrganisationRecord> rows;
  const char* dump;
  const char* selected;
  const char* card;
  // Counts the non-null selection moves the card saw; selecting the node that is already selected
  // runs nothing.
  int card_runs;
};

TEST(FillTree, HandWorkedCatalogues) {
  // In the third case, o1's row sees two nodes; once o1 is under the first A, index 1 is o1, so
  // the second A is never reached. In the fourth, row (A, A, 1) adds node A:1 under root A. Row
  // (A, x, 2) then sees two nodes and adds x under the root. It then finds A:1 at index 1, selects
  // it (the card shows 1) and adds x there too.
  const std::vector<HandCase> cases = {
      {"each organisation under its own district, empty district a leaf",
       {"A", "B", "C"},
       {Org("A", "a1", 1), Org("A", "a2", 2), Org("C", "c1", 3)},
       "A\t-1\n  a1\t1\n  a2\t2\nB\t-1\nC\t-1\n  c1\t3\n", "C -1", "hidden", 2},
      {"duplicate district in the middle: placed under both",
       {"A", "A", "B"},
       {Org("A", "o", 1)},
       "A\t-1\n  o\t1\nA\t-1\n  o\t1\nB\t-1\n", "A -1", "hidden", 2},
      {"duplicate district at the very end: pushed out of the scan",
       {"A", "A"},
       {Org("A", "o1", 1), Org("A", "o2", 2)},
       "A\t-1\n  o1\t1\n  o2\t2\nA\t-1\n", "A -1", "hidden", 1},
      {"organisation named like its district takes later rows, and its card runs",
       {"A"},
       {Org("A", "A", 1), Org("A", "x", 2)},
       "A\t-1\n  A\t1\n    x\t2\n  x\t2\n", "A 1", "shown 1", 2},
      {"null and unknown district names place nothing",
       {"A", "B"},
       {{CatalogueValue(), "n", 1, false}, Org("Z", "z", 2), Org("a", "lower", 3)},
       "A\t-1\nB\t-1\n", "none", "hidden", 0},
      {"a null-named district shows empty text and takes empty-text rows only",
       {"", "B"},
       {{CatalogueValue(), "n", 1, false}, Org("", "e", 2)},
       "\t-1\n  e\t2\nB\t-1\n", " -1", "hidden", 1},
      {"no districts at all",
       {},
       {Org("A", "a", 1)},
       "", "none", "hidden", 0},
  };
  for (const HandCase& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome fast = RunFast(c.districts, c.rows);
    EXPECT_EQ(fast.dump, c.dump);
    EXPECT_EQ(fast.selected, c.selected);
    EXPECT_EQ(fast.card, c.card);
    // None of these catalogues fail, and the fast fill must make the same tree changes, in the
    // same order, as the literal scan.
    EXPECT_EQ(fast.error, "");
    EXPECT_EQ(fast.log, RunLiteral(c.districts, c.rows).log);
  }
}

TEST(FillTree, TwoOrganisationsOfOneDistrictSelectItOnce) {
  TreeModel tree;
  CardModel card;
  card.Attach(tree);
  DistrictRows d({"A", "B"});
  OrganisationRows o({Org("A", "a1", 1), Org("A", "a2", 2), Org("B", "b1", 3), Org("B", "b2", 4)});
  TreeFill fill(tree);
  FillTree(fill, d, o);
  // The handler runs only when the selection changes. a1's row selects A, a2's row finds it
  // already selected, and B goes the same way, so there are two runs.
  EXPECT_EQ(card.runs, 2);
  // A refill keeps nothing of the previous tree and reports the removed selection as none.
  FillTree(fill, d, o);
  // Clear reports no selection, which the card ignores, so the refill adds exactly two runs.
  EXPECT_EQ(card.runs, 4);
  // The dump shows one copy of each node, so the refill started from an empty tree.
  EXPECT_EQ(tree.Dump(), "A\t-1\n  a1\t1\n  a2\t2\nB\t-1\n  b1\t3\n  b2\t4\n");
}

TEST(FillTree, ErrorsStopAtTheSameStepAsTheLiteralScan) {
  // A bad key is read only when its row matches; the card failing stops the fill after the move.
  const std::vector<std::string> districts = {"A", "B"};
  const std::vector<std::vector<OrganisationRecord>> cases = {
      {Org("A", "a", 1), {TextValue("Z"), "unmatched", 0, true}, Org("B", "b", 2)},
      {Org("A", "a", 1), {TextValue("B"), "bad", 0, true}, Org("B", "b", 2)},
      {Org("A", "a", 1), Org("A", "A", kFailingCard), Org("A", "after", 3)},
  };
  // In the first case the bad key sits on a row whose district matches no node, so its key is
  // never read. In the second it matches B and the read throws. In the third, the row for "after"
  // selects node A:666, the card throws, and "after" is never added under it.
  for (const auto& rows : cases) {
    const Outcome fast = RunFast(districts, rows);
    const Outcome literal = RunLiteral(districts, rows);
    EXPECT_EQ(fast.log, literal.log);
    EXPECT_EQ(fast.error, literal.error);
    EXPECT_EQ(fast.card, literal.card);
  }
  EXPECT_EQ(RunFast(districts, cases[0]).error, "");
  EXPECT_NE(RunFast(districts, cases[1]).error, "");
  EXPECT_EQ(RunFast(districts, cases[2]).error, "card failed");
}

TEST(FillTree, RowNamingOnlyAnOrganisationPlacesUnderIt) {
  // "X" is no district's name, but an organisation bears it: the literal scan finds that node.
  const std::vector<std::string> districts = {"A", "B"};
  const std::vector<OrganisationRecord> rows = {Org("A", "X", 1), Org("B", "Q", 2), Org("X", "Y", 3), Org("X", "Z", 4)};
  const Outcome fast = RunFast(districts, rows);
  EXPECT_EQ(fast.dump, RunLiteral(districts, rows).dump);
  EXPECT_EQ(fast.log, RunLiteral(districts, rows).log);
  // The last selection move goes to the organisation X, which took both X rows.
  EXPECT_EQ(fast.selected, "X 1");
}

TEST(FillTree, SameCallsAsTheLiteralScanOnRandomCatalogues) {
  // Few names, so that duplicates, organisations named like districts, empty texts and nulls
  // meet often; row counts small enough that self-named chains stay small.
  const std::vector<std::string> names = {"A", "B", "C", "a", "", "A "};
  for (unsigned seed = 0; seed < 4000; ++seed) {
    std::mt19937 random(seed);
    // Each seed gives up to five districts and up to eight rows.
    std::vector<std::string> districts(random() % 6);
    for (auto& d : districts) d = names[random() % names.size()];
    std::vector<OrganisationRecord> rows(random() % 9);
    std::int32_t id = 1;
    for (auto& row : rows) {
      const unsigned kind = random() % 10;
      // One row in ten has a null district. One name in four comes from the shared names, so
      // organisations can carry district texts.
      row.district = kind == 0 ? CatalogueValue() : TextValue(names[random() % names.size()]);
      row.name = random() % 4 == 0 ? names[random() % names.size()] : "o" + std::to_string(id);
      // One id in forty makes the card throw if that node is selected, and one row in forty has a
      // key that throws when read.
      row.id = random() % 40 == 0 ? kFailingCard : id;
      row.bad_key = random() % 40 == 0;
      ++id;
    }
    const Outcome fast = RunFast(districts, rows);
    const Outcome literal = RunLiteral(districts, rows);
    // Every seed must agree in log, tree, card, error and selection; ASSERT stops at the first
    // seed that does not.
    ASSERT_EQ(fast.log, literal.log) << "seed " << seed;
    ASSERT_EQ(fast.dump, literal.dump) << "seed " << seed;
    ASSERT_EQ(fast.card, literal.card) << "seed " << seed;
    ASSERT_EQ(fast.error, literal.error) << "seed " << seed;
    ASSERT_EQ(fast.selected, literal.selected) << "seed " << seed;
  }
}

}  // namespace
