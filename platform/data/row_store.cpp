/*
 * Fills a RowStore by appending cells to fixed-size blocks and copying text bytes into separate
 * text blocks that the cells point into. Each block stays where it is once allocated, so earlier
 * cells and their texts are never moved.
 */
#include "platform/data/row_store.h"

#include <cstring>

namespace data {

void RowStore::Clear() {
  cell_blocks_.clear();
  // Marking the last block as full makes the next Add allocate a block, just as in a new store.
  used_ = kCellsPerBlock;
  size_ = 0;
  text_blocks_.clear();
  text_used_ = 0;
  text_capacity_ = 0;
}

void RowStore::NewCellBlock() {
  cell_blocks_.push_back(AllocateBulkBlock(kBulkBlockBytes, !cell_blocks_.empty()));
  used_ = 0;
}

Cell RowStore::TextCell(const void* bytes, std::size_t length) {
  Cell cell;
  cell.kind = ValueKind::kText;
  cell.length = static_cast<std::uint32_t>(length);
  if (length == 0) {
    cell.text = "";
    return cell;
  }
  if (text_capacity_ - text_used_ < length) {
    // A text longer than a block gets a block of its own.
    text_capacity_ = (length + kTextBlock - 1) / kTextBlock * kTextBlock;
    text_blocks_.push_back(AllocateBulkBlock(text_capacity_, !text_blocks_.empty()));
    text_used_ = 0;
  }
  // Earlier text blocks stay allocated, so the pointers of earlier cells hold until Clear.
  char* target = text_blocks_.back().get() + text_used_;
  std::memcpy(target, bytes, length);
  text_used_ += length;
  cell.text = target;
  return cell;
}

Cell RowStore::TextCell(std::string_view text, RepeatedTexts& repeated) {
  if (const char* stored = repeated.Find(text)) {
    Cell cell;
    cell.kind = ValueKind::kText;
    cell.length = static_cast<std::uint32_t>(text.size());
    cell.text = stored;
    return cell;
  }
  const Cell cell = TextCell(text.data(), text.size());
  repeated.Remember(cell.Text());
  return cell;
}

}  // namespace data
