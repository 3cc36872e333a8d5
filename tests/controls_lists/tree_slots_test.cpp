// The tree view's item numbering: an emptied tree numbers its next items from the first slot,
// as a fresh tree does, however it was emptied, while the handles of the removed items stay
// refused.
#include <cstdint>
#include <vector>

#include "tests/controls_lists/lists_test_support.h"

namespace liststest {
namespace {

// The tree numbers its items in the low word of a handle and counts each slot's reuse above it.
std::uint32_t SlotOf(HTREEITEM item) { return std::uint32_t(reinterpret_cast<std::uintptr_t>(item)); }

HTREEITEM Add(HWND tree, HTREEITEM parent, const char* text) {
  TVINSERTSTRUCT in;
  in.hParent = parent;
  in.hInsertAfter = TVI_LAST;
  in.item.mask = TVIF_TEXT;
  in.item.pszText = const_cast<char*>(text);
  return reinterpret_cast<HTREEITEM>(SendMessage(tree, TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&in)));
}

bool Delete(HWND tree, HTREEITEM item) {
  return SendMessage(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(item)) != 0;
}

bool Alive(HWND tree, HTREEITEM item) {
  TVITEM it;
  it.mask = TVIF_PARAM;
  it.hItem = item;
  return SendMessage(tree, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&it)) != 0;
}

// Three districts with two, none and three organisations, added as the catalogue adds them
// (roots first, then children in row order); the handles in the order added.
std::vector<HTREEITEM> Fill(HWND tree) {
  std::vector<HTREEITEM> items;
  for (const char* d : {"Заречье", "Октябрьский", "Степное"}) items.push_back(Add(tree, TVI_ROOT, d));
  for (int i : {0, 0, 2, 2, 2}) items.push_back(Add(tree, items[std::size_t(i)], "музей"));
  return items;
}

std::vector<std::uint32_t> Slots(const std::vector<HTREEITEM>& items) {
  std::vector<std::uint32_t> slots;
  for (HTREEITEM h : items) slots.push_back(SlotOf(h));
  return slots;
}

struct Emptying {
  const char* what;
  void (*empty)(HWND tree, const std::vector<HTREEITEM>& items);
};

const Emptying kWays[] = {
    {"all at once", [](HWND tree, const std::vector<HTREEITEM>&) { Delete(tree, TVI_ROOT); }},
    {"root by root, first first",
     [](HWND tree, const std::vector<HTREEITEM>& items) {
       for (int i : {0, 1, 2}) Delete(tree, items[std::size_t(i)]);
     }},
    {"root by root, last first",
     [](HWND tree, const std::vector<HTREEITEM>& items) {
       for (int i : {2, 1, 0}) Delete(tree, items[std::size_t(i)]);
     }},
    {"children before their districts",
     [](HWND tree, const std::vector<HTREEITEM>& items) {
       for (std::size_t i = items.size(); i-- > 0;) Delete(tree, items[i]);
     }},
    {"with the caret on an organisation",
     [](HWND tree, const std::vector<HTREEITEM>& items) {
       SendMessage(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(items[6]));
       Delete(tree, TVI_ROOT);
     }},
};

TEST_F(ListsTest, AnEmptiedTreeNumbersItsItemsAsAFreshOne) {
  const HWND fresh = Control(kTreeViewClass, TVS_HASBUTTONS, RECT{10, 10, 200, 200}, 0, 101);
  const std::vector<std::uint32_t> fresh_slots = Slots(Fill(fresh));
  for (const Emptying& way : kWays) {
    SCOPED_TRACE(way.what);
    const HWND tree = Control(kTreeViewClass, TVS_HASBUTTONS, RECT{210, 10, 400, 200}, 0, 102);
    // Scattered deletions and an insertion first, so the free slots are out of order.
    const std::vector<HTREEITEM> old = Fill(tree);
    Delete(tree, old[4]);
    Delete(tree, old[1]);
    std::vector<HTREEITEM> all = old;
    all.push_back(Add(tree, old[2], "новый"));
    way.empty(tree, old);
    ASSERT_EQ(SendMessage(tree, TVM_GETCOUNT, 0, 0), 0);

    const std::vector<HTREEITEM> again = Fill(tree);
    EXPECT_EQ(Slots(again), fresh_slots);
    for (HTREEITEM h : all) EXPECT_FALSE(Alive(tree, h));
    for (HTREEITEM h : again) EXPECT_TRUE(Alive(tree, h));
    DestroyWindow(tree);
  }
}

}  // namespace
}  // namespace liststest
