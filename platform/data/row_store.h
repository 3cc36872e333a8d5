#pragma once
// The values of a query result, kept in blocks that never move: adding a value copies nothing
// that was added before, so a large result is read in one pass without regrowth copies.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/data/bulk_block.h"
#include "platform/data/repeated_texts.h"
#include "platform/data/value.h"

namespace data {

// 16 bytes: a large result is millions of cells, and every byte of them is memory to fault in.
struct Cell {
  ValueKind kind = ValueKind::kNull;
  std::uint32_t length = 0;  // of a text
  union {
    std::int64_t number = 0;  // an integer, or a date as yyyymmdd
    const char* text;         // the bytes of a text, owned by the store
  };

  std::string_view Text() const { return {text, length}; }  // of a text cell
};

class RowStore {
 public:
  void Clear();
  void Add(const Cell& cell) {
    if (used_ == kCellsPerBlock) NewCellBlock();
    reinterpret_cast<Cell*>(cell_blocks_.back().get())[used_++] = cell;
    ++size_;
  }
  // Copies the bytes into the store; the cell points at the copy.
  Cell TextCell(const void* bytes, std::size_t length);
  // The same, but a text equal to one already in `repeated` shares its copy.
  Cell TextCell(std::string_view text, RepeatedTexts& repeated);

  std::size_t size() const { return size_; }
  const Cell& operator[](std::size_t index) const {
    return reinterpret_cast<const Cell*>(cell_blocks_[index / kCellsPerBlock].get())[index % kCellsPerBlock];
  }

 private:
  static constexpr std::size_t kCellsPerBlock = kBulkBlockBytes / sizeof(Cell);
  static constexpr std::size_t kTextBlock = kBulkBlockBytes;

  void NewCellBlock();

  std::vector<BulkBlock> cell_blocks_;
  std::size_t used_ = kCellsPerBlock;  // cells used in the last block
  std::size_t size_ = 0;
  std::vector<BulkBlock> text_blocks_;
  std::size_t text_used_ = 0;
  std::size_t text_capacity_ = 0;  // of the last text block
};

}  // namespace data
