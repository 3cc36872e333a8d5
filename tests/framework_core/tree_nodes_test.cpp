// The tree view's nodes: pre-order indexes with the kept last node, the node structure, and
// the selection and expansion events the catalogue's tree relies on.
#include <string>
#include <vector>

#include "platform/framework/tree_view.h"
#include "tests/framework_core/framework_test_support.h"

namespace fwtest {
namespace {

// Pre-order texts by plain recursion over the children lists: the reference the index
// look-ups are checked against.
void PreOrder(const TTreeNode* node, std::vector<const TTreeNode*>& out) {
  out.push_back(node);
  for (int i = 0; i < node->Count(); ++i) PreOrder(node->Item(i), out);
}
std::vector<const TTreeNode*> Reference(TTreeNodes& items) {
  std::vector<const TTreeNode*> out;
  for (const TTreeNode* r = items.GetFirstNode(); r; r = r->getNextSibling()) PreOrder(r, out);
  return out;
}

class TreeNodesTest : public FrameworkTest {
 protected:
  // A { A1 { A1a }, A2 }, B, C { C1 }
  void Build() {
    form = NewForm(RECT{50, 50, 450, 450}, clBtnFace);
    tree = new TTreeView(form);
    tree->SetBounds(10, 10, 300, 300);
    tree->SetParent(form);
    TTreeNodes& items = tree->Items();
    a = items.AddObject(nullptr, "A", 1);
    a1 = items.AddChildObject(a, "A1", 11);
    a1a = items.AddChildObject(a1, "A1a", 111);
    a2 = items.AddChildObject(a, "A2", 12);
    b = items.AddObject(a, "B", 2);
    c = items.AddObject(nullptr, "C", 3);
    c1 = items.AddChildObject(c, "C1", 31);
    ShowAndPump(form);
  }
  std::string Texts(const std::vector<int>& indexes) {
    std::string s;
    for (int i : indexes) {
      const TTreeNode* n = tree->Items().GetNodeFromIndex(i);
      s += (s.empty() ? "" : " ") + (n ? n->Text() : std::string("-"));
    }
    return s;
  }

  TForm* form = nullptr;
  TTreeView* tree = nullptr;
  TTreeNode *a = nullptr, *a1 = nullptr, *a1a = nullptr, *a2 = nullptr, *b = nullptr, *c = nullptr, *c1 = nullptr;
};

TEST_F(TreeNodesTest, IndexesCountNodesInPreOrder) {
  Build();
  TTreeNodes& items = tree->Items();
  EXPECT_EQ(items.Count(), 7);
  EXPECT_EQ(Texts({0, 1, 2, 3, 4, 5, 6}), "A A1 A1a A2 B C C1");
  EXPECT_EQ(Texts({-1, 7, 1000}), "- - -");
  const struct {
    const TTreeNode* node;
    int level, index, absolute, count;
    const TTreeNode* parent;
  } cases[] = {
      {a, 0, 0, 0, 2, nullptr}, {a1, 1, 0, 1, 1, a}, {a1a, 2, 0, 2, 0, a1}, {a2, 1, 1, 3, 0, a},
      {b, 0, 1, 4, 0, nullptr}, {c, 0, 2, 5, 1, nullptr}, {c1, 1, 0, 6, 0, c},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.node->Text());
    EXPECT_EQ(k.node->Level(), k.level);
    EXPECT_EQ(k.node->Index(), k.index);
    EXPECT_EQ(k.node->AbsoluteIndex(), k.absolute);
    EXPECT_EQ(k.node->Count(), k.count);
    EXPECT_EQ(k.node->Parent(), k.parent);
  }
  EXPECT_EQ(a1a->Data(), 111);
  EXPECT_EQ(a->GetNext(), a1);
  EXPECT_EQ(a1a->GetNext(), a2);  // up one level to the next sibling
  EXPECT_EQ(a2->GetNext(), b);    // up, then the next root
  EXPECT_EQ(c1->GetNext(), nullptr);
}

TEST_F(TreeNodesTest, LookUpsInAnyOrderAgreeWithAPlainWalk) {
  Build();
  TTreeNodes& items = tree->Items();
  const std::vector<const TTreeNode*> ref = Reference(items);
  // Forward, repeated, backward, jumping: the kept node never changes an answer.
  const int order[] = {0, 1, 1, 2, 6, 3, 3, 0, 5, 4, 6, 2, 1, 0};
  for (int i : order) EXPECT_EQ(items.GetNodeFromIndex(i), ref[std::size_t(i)]) << i;
}

TEST_F(TreeNodesTest, ChangesOfTheStructureAreSeenByTheNextLookUp) {
  Build();
  TTreeNodes& items = tree->Items();
  auto check_all = [&](const char* when) {
    const std::vector<const TTreeNode*> ref = Reference(items);
    ASSERT_EQ(int(ref.size()), items.Count()) << when;
    for (int i = 0; i < items.Count(); ++i) EXPECT_EQ(items.GetNodeFromIndex(i), ref[std::size_t(i)]) << when << " " << i;
  };
  EXPECT_EQ(items.GetNodeFromIndex(5), c);  // kept: C at 5
  a1->Delete();                             // takes A1a with it
  EXPECT_EQ(items.Count(), 5);
  EXPECT_EQ(items.GetNodeFromIndex(3), c);  // not the old node kept at 5
  EXPECT_EQ(a2->Index(), 0);
  check_all("after delete");
  items.GetNodeFromIndex(4);
  TTreeNode* b1 = items.AddChildObject(b, "B1", 21);  // lands before the kept node
  EXPECT_EQ(items.GetNodeFromIndex(3), b1);
  check_all("after insert");
  items.GetNodeFromIndex(4);
  items.Clear();
  EXPECT_EQ(items.Count(), 0);
  EXPECT_EQ(items.GetNodeFromIndex(0), nullptr);
  TTreeNode* only = items.AddObject(nullptr, "Only", 0);
  EXPECT_EQ(items.GetNodeFromIndex(0), only);
  EXPECT_EQ(items.GetNodeFromIndex(1), nullptr);
}

TEST_F(TreeNodesTest, SelectingRaisesChangingThenChangeBeforeReturning) {
  Build();
  std::vector<std::string> log;
  bool refuse = false;
  tree->OnChanging = [&](TObject*, TTreeNode* n, bool& allow) {
    log.push_back("changing " + (n ? n->Text() : std::string("-")));
    allow = !refuse;
  };
  tree->OnChange = [&](TObject*, TTreeNode* n) { log.push_back("change " + (n ? n->Text() : std::string("-"))); };
  tree->SetSelected(nullptr);  // none to none: nothing to tell
  EXPECT_TRUE(log.empty());
  b->SetSelected(true);
  EXPECT_EQ(log, (std::vector<std::string>{"changing B", "change B"}));
  EXPECT_EQ(tree->Selected(), b);
  EXPECT_TRUE(b->Selected());
  b->SetSelected(true);  // already selected: nothing to tell
  tree->SetSelected(b);
  EXPECT_EQ(log.size(), 2u);
  log.clear();
  refuse = true;
  tree->SetSelected(c1);
  EXPECT_EQ(log, (std::vector<std::string>{"changing C1"}));
  EXPECT_EQ(tree->Selected(), b);
  refuse = false;
  log.clear();
  // Deleting the selected node reports what is selected afterwards, the node still readable.
  b->Delete();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back().rfind("change ", 0), 0u);
  TTreeNode* now = tree->Selected();
  EXPECT_EQ(log.back(), "change " + (now ? now->Text() : std::string("-")));
}

TEST_F(TreeNodesTest, FullExpandAndFullCollapseReachEveryLevel) {
  Build();
  tree->FullExpand();
  for (const TTreeNode* n : {a, a1, c}) EXPECT_TRUE(n->Expanded()) << n->Text();
  EXPECT_FALSE(a1a->Expanded());  // a leaf has nothing to expand
  tree->FullCollapse();
  for (const TTreeNode* n : {a, a1, c}) EXPECT_FALSE(n->Expanded()) << n->Text();
  a1->Expand(false);
  EXPECT_TRUE(a1->Expanded());
  EXPECT_FALSE(a->Expanded());
}

TEST_F(TreeNodesTest, NodesSurviveTheWindowBeingMadeAgain) {
  Build();
  c1->SetText("C1 renamed");
  c->Expand(false);
  tree->SetSelected(c1);
  const std::vector<const TTreeNode*> before = Reference(tree->Items());
  // Made again through a property that changes the window's style.
  tree->SetShowLines(false);
  tree->DestroyHandle();
  tree->HandleNeeded();
  EXPECT_EQ(Reference(tree->Items()), before);
  EXPECT_EQ(tree->Items().FindNode(c1->ItemId()), c1);
  EXPECT_EQ(SendMessage(tree->Handle(), TVM_GETCOUNT, 0, 0), 7);
}

}  // namespace
}  // namespace fwtest

namespace fwtest {
namespace {

TEST_F(TreeNodesTest, AHandlerThatRebuildsTheTreeWhileANodeIsDeletedIsSafe) {
  Build();
  tree->SetSelected(a1a);
  // The selection moves off the deleted subtree; the handler starts the tree over.
  tree->OnChange = [&](TObject*, TTreeNode*) {
    tree->OnChange = nullptr;
    tree->Items().Clear();
    tree->Items().AddObject(nullptr, "New", 0);
  };
  a1->Delete();
  EXPECT_EQ(tree->Items().Count(), 1);
  EXPECT_EQ(Reference(tree->Items()).size(), 1u);
  EXPECT_EQ(tree->Items().GetNodeFromIndex(0)->Text(), "New");
  EXPECT_EQ(SendMessage(tree->Handle(), TVM_GETCOUNT, 0, 0), 1);

  // Clearing: a handler deleting a node it kept from before, and adding a new one.
  TTreeNode* kept = tree->Items().GetNodeFromIndex(0);
  tree->SetSelected(kept);
  tree->OnChange = [&](TObject*, TTreeNode*) {
    tree->OnChange = nullptr;
    kept->Delete();
    tree->Items().AddObject(nullptr, "Newer", 0);
  };
  tree->Items().Clear();
  EXPECT_EQ(tree->Items().Count(), 1);
  EXPECT_EQ(tree->Items().GetNodeFromIndex(0)->Text(), "Newer");
  EXPECT_EQ(SendMessage(tree->Handle(), TVM_GETCOUNT, 0, 0), 1);
}

}  // namespace
}  // namespace fwtest
