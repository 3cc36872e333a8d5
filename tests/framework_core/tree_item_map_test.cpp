// The handle-to-node table against a plain map through random adds, overwrites and removals,
// with handles shaped like the tree view's (slot in the low word, generation in the high one)
// so that probe runs collide and wrap.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>

#include "platform/framework/tree_item_map.h"

namespace {

HTREEITEM Handle(std::uint32_t slot, std::uint32_t generation) {
  return reinterpret_cast<HTREEITEM>(std::uintptr_t((std::uint64_t(generation) << 32) | (slot + 1)));
}

TTreeNode* Node(int n) { return reinterpret_cast<TTreeNode*>(std::uintptr_t(0x1000 + 16 * n)); }

TEST(TreeItemMap, AgreesWithAPlainMapThroughRandomChanges) {
  struct Case {
    std::uint32_t slots;
    int steps;
  };
  for (const Case c : {Case{8, 2000}, Case{300, 20000}, Case{5000, 60000}}) {
    SCOPED_TRACE(c.slots);
    TreeItemMap map;
    std::map<HTREEITEM, TTreeNode*> plain;
    std::mt19937 random(c.slots);
    for (int step = 0; step < c.steps; ++step) {
      const HTREEITEM h = Handle(random() % c.slots, 1 + 2 * (random() % 3));
      switch (random() % 5) {
        case 0:
        case 1:
          map.Set(h, Node(step));
          plain[h] = Node(step);
          break;
        case 2:
        case 3:
          map.Erase(h);
          plain.erase(h);
          break;
        default:
          if (random() % 200 == 0) {
            map.Clear();
            plain.clear();
          }
          break;
      }
      ASSERT_EQ(map.Size(), plain.size());
      const auto it = plain.find(h);
      ASSERT_EQ(map.Find(h), it == plain.end() ? nullptr : it->second);
    }
    for (std::uint32_t slot = 0; slot < c.slots; ++slot)
      for (std::uint32_t g = 1; g < 7; g += 2) {
        const auto it = plain.find(Handle(slot, g));
        ASSERT_EQ(map.Find(Handle(slot, g)), it == plain.end() ? nullptr : it->second);
      }
  }
}

TEST(TreeItemMap, NullHandleIsNeverStored) {
  TreeItemMap map;
  EXPECT_EQ(map.Find(nullptr), nullptr);
  map.Set(nullptr, Node(1));
  map.Erase(nullptr);
  EXPECT_EQ(map.Size(), 0u);
  EXPECT_EQ(map.Find(nullptr), nullptr);
  map.Erase(Handle(3, 1));  // absent: nothing happens
  EXPECT_EQ(map.Find(Handle(3, 1)), nullptr);
}

}  // namespace
