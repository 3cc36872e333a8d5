// The tree fill's steps in any order: districts added after organisations were placed (the fill
// supports it, and a district then may bear the text of a child placed before it), checked
// against the literal scan step by step on hand-worked and random sequences.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "app/tree/fill_tree.h"
#include "tests/app_logic/catalogue_rows.h"
#include "tests/app_logic/literal_fill.h"
#include "tests/app_logic/tree_model.h"

namespace {

// A step: a district name, or an organisation row.
using Step = std::variant<std::string, OrganisationRecord>;

// Holds what a run leaves behind: the tree's dump and change log, the message of the error that
// stopped it (empty if none), and the final selection as text and data.
struct Outcome {
  std::string dump;
  std::vector<std::string> log;
  std::string error;
  std::string selected;
};

// Runs the steps through `start` (once, on the tree), `add` and `place`; an error ends the run,
// as it ends a fill.
template <class Start, class Add, class Place>
Outcome Run(const std::vector<Step>& steps, Start start, Add add, Place place) {
  TreeModel tree;
  // Stands in for the card: selecting a node whose data is 666 throws, so the run stops right
  // after that selection move, before the append that would follow it.
  tree.on_change = [](const TreeModel::Node* node) {
    if (node && node->data == 666) throw std::runtime_error("card failed");
  };
  Outcome out;
  try {
    start(tree);
    for (const Step& step : steps) {
      if (const auto* name = std::get_if<std::string>(&step)) {
        add(*name);
      } else {
        // Each organisation step gets its own one-row cursor standing on that row, so place sees
        // exactly one row whatever came before.
        OrganisationRows row({std::get<OrganisationRecord>(step)});
        row.First();
        place(row);
      }
    }
  } catch (const std::exception& e) {
    out.error = e.what();
  }
  // The dump is taken after an error too, so the partial trees of both fills are compared.
  out.dump = tree.Dump();
  out.log = tree.log;
  const TreeModel::Node* s = tree.SelectedNode();
  out.selected = s ? s->text + " " + std::to_string(s->data) : "none";
  return out;
}

Outcome RunLiteral(const std::vector<Step>& steps) {
  // The tree is built inside Run, so start stores its address for the add and place callbacks.
  // Clear puts "clear" first in the log, as a full literal fill does.
  TreeModel* target = nullptr;
  return Run(
      steps,
      [&](TreeModel& tree) {
        target = &tree;
        tree.Clear();
      },
      [&](const std::string& name) { LiteralAddDistrict(*target, name); },
      [&](const OrganisationRows& row) { LiteralPlaceOrganisation(*target, row); });
}

Outcome RunFast(const std::vector<Step>& steps) {
  // The fill is created in start, because the TreeFill needs the tree that Run owns; the add and
  // place callbacks then reach it through this pointer.
  std::unique_ptr<TreeFill> fill;
  return Run(
      steps,
      [&](TreeModel& tree) {
        fill = std::make_unique<TreeFill>(tree);
        fill->Clear();
      },
      [&](const std::string& name) { fill->AddDistrict(name); },
      [&](const OrganisationRows& row) {
        fill->PlaceOrganisation(row.District(), tree_fill_detail::CursorRow<OrganisationRows>(row));
      });
}

OrganisationRecord Org(std::string district, std::string name, std::int32_t id) {
  return {TextValue(std::move(district)), std::move(name), id, false};
}

struct MixedCase {
  const char* what;
  std::vector<Step> steps;
  const char* dump;
};

TEST(FillTreeMixed, DistrictsAfterOrganisations) {
  // Tracing the first case through the literal scan: the nodes are A, X (child of A) and X (root),
  // so the row for X takes the count 3. Index 1 matches and y is added under it. That makes index
  // 2 the new y, and the root X, now at index 3, is never reached.
  const MixedCase cases[] = {
      {"a district named like a child placed before it; the child's new child pushes it out of the scan",
       {std::string("A"), Org("A", "X", 1), std::string("X"), Org("X", "y", 2)},
       "A\t-1\n  X\t1\n    y\t2\nX\t-1\n"},
      {"the same with a district behind it: both named nodes take the row",
       {std::string("A"), Org("A", "X", 1), std::string("X"), std::string("B"), Org("X", "y", 2)},
       "A\t-1\n  X\t1\n    y\t2\nX\t-1\n  y\t2\nB\t-1\n"},
      {"a district named like a child that waited unmatched",
       {std::string("A"), Org("A", "X", 1), Org("A", "Q", 2), std::string("Q"), std::string("B"), Org("Q", "z", 3)},
       "A\t-1\n  X\t1\n  Q\t2\n    z\t3\nQ\t-1\n  z\t3\nB\t-1\n"},
      {"after a row that named no district, a new district still takes its rows",
       {std::string("A"), Org("A", "X", 1), Org("Z", "lost", 2), std::string("Z"), Org("Z", "found", 3)},
       "A\t-1\n  X\t1\nZ\t-1\n  found\t3\n"},
      {"a district added after rows of its own name gets only the later ones",
       {std::string("A"), Org("B", "early", 1), std::string("B"), Org("B", "late", 2)},
       "A\t-1\nB\t-1\n  late\t2\n"},
      {"a duplicate district added late, pushed out by the first one's new child",
       {std::string("A"), Org("A", "a1", 1), std::string("A"), Org("A", "a2", 2)},
       "A\t-1\n  a1\t1\n  a2\t2\nA\t-1\n"},
      {"organisations before any district place nothing",
       {Org("A", "x", 1), std::string("A"), Org("A", "y", 2)},
       "A\t-1\n  y\t2\n"},
  };
  // The hand-written dumps pin the literal scan; the fast fill must then match it in the dump, in
  // every logged change and in the final selection.
  for (const MixedCase& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome fast = RunFast(c.steps);
    const Outcome literal = RunLiteral(c.steps);
    EXPECT_EQ(literal.dump, c.dump);
    EXPECT_EQ(fast.dump, literal.dump);
    EXPECT_EQ(fast.log, literal.log);
    EXPECT_EQ(fast.selected, literal.selected);
  }
}

TEST(FillTreeMixed, SameCallsAsTheLiteralScanOnRandomSequences) {
  // Lowercase, empty and trailing-space names give near-miss texts. Each sequence comes from its
  // seed, so a failure can be rerun from the seed that is printed.
  const std::vector<std::string> names = {"A", "B", "C", "a", "", "A "};
  for (unsigned seed = 0; seed < 4000; ++seed) {
    std::mt19937 random(seed);
    std::vector<Step> steps(random() % 12);
    std::int32_t id = 1;
    for (Step& step : steps) {
      if (random() % 3 == 0) {
        step = names[random() % names.size()];
        continue;
      }
      OrganisationRecord row;
      // One row in ten has a null district, and one name in three is drawn from the district
      // names, so organisations can become match targets. One id in forty is 666, which throws
      // only if its node is later selected, and one key in forty throws when read.
      row.district = random() % 10 == 0 ? CatalogueValue() : TextValue(names[random() % names.size()]);
      row.name = random() % 3 == 0 ? names[random() % names.size()] : "o" + std::to_string(id);
      row.id = random() % 40 == 0 ? 666 : id;
      row.bad_key = random() % 40 == 0;
      ++id;
      step = row;
    }
    const Outcome fast = RunFast(steps);
    const Outcome literal = RunLiteral(steps);
    // ASSERT stops at the first failing seed, so the report shows a single divergent sequence.
    ASSERT_EQ(fast.log, literal.log) << "seed " << seed;
    ASSERT_EQ(fast.dump, literal.dump) << "seed " << seed;
    ASSERT_EQ(fast.error, literal.error) << "seed " << seed;
    ASSERT_EQ(fast.selected, literal.selected) << "seed " << seed;
  }
}

}  // namespace
