// The row store over several blocks: every cell and text reads back as it was added, across block
// boundaries, with repeated texts sharing one copy and a text longer than a block kept whole.
#include <gtest/gtest.h>

#include <string>

#include "platform/data/row_store.h"

namespace {

TEST(RowStore, CellsAndTextsSurviveManyBlocks) {
  data::RowStore store;
  data::RepeatedTexts repeated;
  const std::string huge(5 << 20, 'x');
  constexpr int kCells = 400000;  // several blocks of cells and of text
  for (int i = 0; i < kCells; ++i) {
    const std::string text = "text " + std::to_string(i);
    if (i == kCells / 2) {
      store.Add(store.TextCell(huge.data(), huge.size()));
    } else if (i % 3 == 0) {
      data::Cell cell;
      cell.kind = data::ValueKind::kInteger;
      cell.number = i;
      store.Add(cell);
    } else if (i % 3 == 1) {
      store.Add(store.TextCell(i % 2 ? "same" : "other", repeated));
    } else {
      store.Add(store.TextCell(text.data(), text.size()));
    }
  }
  ASSERT_EQ(store.size(), std::size_t(kCells));
  EXPECT_EQ(store[1].Text().data(), store[7].Text().data());  // "same" kept once
  for (int i = 0; i < kCells; ++i) {
    const data::Cell& cell = store[std::size_t(i)];
    if (i == kCells / 2) {
      ASSERT_EQ(cell.Text(), huge);
    } else if (i % 3 == 0) {
      ASSERT_EQ(cell.kind, data::ValueKind::kInteger) << i;
      ASSERT_EQ(cell.number, i);
    } else if (i % 3 == 1) {
      ASSERT_EQ(cell.Text(), i % 2 ? "same" : "other") << i;
    } else {
      ASSERT_EQ(cell.Text(), "text " + std::to_string(i));
    }
  }
  store.Clear();
  EXPECT_EQ(store.size(), 0u);
}

}  // namespace
