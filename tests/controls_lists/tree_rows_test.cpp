// The tree's row look-ups (node on a row, row of a node) remember their last answer to make
// walking the rows cheap. Checked here against a plain pre-order walk of the shown nodes
// after random insertions, deletions, expansions and collapses, asked in every order.
#include <random>

#include "platform/controls/tree_view_internal.h"
#include "tests/controls_lists/lists_test_support.h"

namespace liststest {
namespace {

namespace tv = controls::tree_view;

// The shown nodes in row order, from the links alone.
void Walk(const tv::State& s, tv::NodeId first, std::vector<tv::NodeId>& out) {
  for (tv::NodeId id = first; id != tv::kNone; id = s.nodes[std::size_t(id)].next) {
    out.push_back(id);
    if (s.nodes[std::size_t(id)].expanded) Walk(s, s.nodes[std::size_t(id)].first_child, out);
  }
}

class TreeRows : public ListsTest {
 public:
  void SetUp() override { tree_ = Control(kTreeViewClass, TVS_HASBUTTONS | TVS_LINESATROOT, RECT{10, 10, 250, 210}); }
  HTREEITEM Add(HTREEITEM parent) {
    TVINSERTSTRUCT in;
    in.hParent = parent;
    in.hInsertAfter = TVI_LAST;
    in.item.mask = TVIF_TEXT;
    in.item.pszText = const_cast<char*>("узел");
    return reinterpret_cast<HTREEITEM>(SendMessage(tree_, TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&in)));
  }
  // Every look-up agrees with the plain walk, asked forwards, backwards and at random.
  void Check(std::mt19937& random) {
    const tv::State& s = *tv::Find(tree_);
    std::vector<tv::NodeId> rows;
    Walk(s, s.first_root, rows);
    ASSERT_EQ(int(rows.size()), s.total_rows);
    const int n = int(rows.size());
    for (int r = 0; r < n; ++r) ASSERT_EQ(tv::NodeAtRow(s, r), rows[std::size_t(r)]) << "forwards, row " << r;
    for (int r = n - 1; r >= 0; --r) ASSERT_EQ(tv::RowOf(s, rows[std::size_t(r)]), r) << "backwards, row " << r;
    for (int r = n - 1; r >= 0; --r) ASSERT_EQ(tv::NodeAtRow(s, r), rows[std::size_t(r)]) << "backwards, row " << r;
    for (int r = 0; r < n; ++r) ASSERT_EQ(tv::RowOf(s, rows[std::size_t(r)]), r) << "forwards, row " << r;
    for (int k = 0; k < 2 * n; ++k) {
      const int r = int(random() % std::uint32_t(n));
      ASSERT_EQ(tv::NodeAtRow(s, r), rows[std::size_t(r)]) << "at random, row " << r;
      ASSERT_EQ(tv::RowOf(s, rows[std::size_t(r)]), r) << "at random, row " << r;
    }
    EXPECT_EQ(tv::NodeAtRow(s, n), tv::kNone);
    EXPECT_EQ(tv::NodeAtRow(s, -1), tv::kNone);
    // A node under a collapsed parent has no row, whatever was asked before.
    for (std::size_t id = 0; id < s.nodes.size(); ++id) {
      const tv::Node& node = s.nodes[id];
      if ((node.generation & 1u) == 0 || node.parent == tv::kNone || s.nodes[std::size_t(node.parent)].expanded) continue;
      tv::RowOf(s, node.parent);
      EXPECT_EQ(tv::RowOf(s, tv::NodeId(id)), -1);
      break;
    }
  }

  HWND tree_ = nullptr;
};

TEST_F(TreeRows, LookUpsAgreeWithAPlainWalkThroughRandomChanges) {
  std::mt19937 random(20261213);
  std::vector<HTREEITEM> items;
  for (int step = 0; step < 300; ++step) {
    const std::uint32_t what = random() % 10;
    if (items.empty() || what < 5) {
      const HTREEITEM parent = items.empty() || random() % 4 == 0 ? TVI_ROOT : items[random() % items.size()];
      if (HTREEITEM it = Add(parent)) items.push_back(it);
    } else if (what < 8) {
      SendMessage(tree_, TVM_EXPAND, TVE_TOGGLE, reinterpret_cast<LPARAM>(items[random() % items.size()]));
    } else if (what < 9) {
      const std::size_t k = random() % items.size();
      SendMessage(tree_, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(items[k]));
      // Its subtree went too: keep the handles the tree still knows.
      std::vector<HTREEITEM> alive;
      for (HTREEITEM h : items) {
        TVITEM probe;
        probe.mask = TVIF_HANDLE;
        probe.hItem = h;
        if (SendMessage(tree_, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&probe))) alive.push_back(h);
      }
      items = std::move(alive);
    } else {
      SendMessage(tree_, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(items[random() % items.size()]));
    }
    if (step % 10 == 9) {
      SCOPED_TRACE(step);
      Check(random);
      if (HasFatalFailure()) return;
    }
  }
}

// Emptying the tree and filling it again reuses the item slots from the first: every handle of
// an earlier fill must stay refused, and the rows of the new fill must agree with the walk.
TEST_F(TreeRows, RefillsRefuseEveryEarlierHandle) {
  std::mt19937 random(7);
  std::vector<HTREEITEM> earlier;
  for (int fill = 0; fill < 4; ++fill) {
    SCOPED_TRACE(fill);
    std::vector<HTREEITEM> items;
    for (int k = 0; k < 60; ++k) {
      const HTREEITEM parent = items.empty() || random() % 3 == 0 ? TVI_ROOT : items[random() % items.size()];
      items.push_back(Add(parent));
      ASSERT_NE(items.back(), nullptr);
      if (random() % 4 == 0) SendMessage(tree_, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(parent));
    }
    SendMessage(tree_, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(items[random() % items.size()]));
    Check(random);
    if (HasFatalFailure()) return;
    for (HTREEITEM old : earlier) {
      TVITEM probe;
      probe.mask = TVIF_HANDLE;
      probe.hItem = old;
      ASSERT_FALSE(SendMessage(tree_, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&probe)));
      for (HTREEITEM now : items) ASSERT_NE(old, now);
    }
    earlier.insert(earlier.end(), items.begin(), items.end());
    ASSERT_TRUE(SendMessage(tree_, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT)));
    ASSERT_EQ(SendMessage(tree_, TVM_GETCOUNT, 0, 0), 0);
  }
}

}  // namespace
}  // namespace liststest
