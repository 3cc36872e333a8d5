#include "platform/data/folded_column.h"

#include "platform/base/case_fold.h"

namespace data {

FoldedColumn::FoldedColumn(std::size_t rows, bool shares_equal_texts, std::size_t expected_bytes)
    : spans_(rows), shares_equal_texts_(shares_equal_texts) {
  // Growing the text by doubling would copy it and fault in fresh memory again each time.
  text_.reserve(expected_bytes);
}

std::string_view FoldedColumn::Fold(std::size_t row, std::string_view raw, bool stored) {
  const bool shared = stored && shares_equal_texts_;
  if (shared) {
    if (const auto found = by_stored_copy_.find(raw.data()); found != by_stored_copy_.end()) {
      spans_[row] = found->second;
      return Text(row);
    }
  }
  const std::size_t start = text_.size();
  base::AppendFoldedCase(text_, raw);
  spans_[row] = Span{static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(text_.size() - start)};
  if (shared) by_stored_copy_.emplace(raw.data(), spans_[row]);
  return Text(row);
}

}  // namespace data
