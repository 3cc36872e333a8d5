#pragma once
// The case-folded texts of one result column, folded the first time the record filter asks for a
// row and kept until the query closes. A row that an earlier term already rejected is never folded,
// and filtering the same rows again (a new filter on the open query) folds nothing twice.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace data {

class FoldedColumn {
 public:
  // shares_equal_texts: equal texts of the column's cells are one stored copy, so a text is
  // folded once however many rows hold it.
  // expected_bytes: about how much text folding every row would give (reserved, not touched).
  FoldedColumn(std::size_t rows, bool shares_equal_texts, std::size_t expected_bytes);

  bool Has(std::size_t row) const { return spans_[row].start != kNotFolded; }
  // The folded text of a row that Has.
  std::string_view Text(std::size_t row) const {
    const Span& span = spans_[row];
    return {text_.data() + span.start, span.length};
  }
  // Folds raw as the text of the row and returns the folded text (valid until the next Fold).
  // stored says raw is the cell's stored copy (not a converted value).
  std::string_view Fold(std::size_t row, std::string_view raw, bool stored);

 private:
  static constexpr std::uint32_t kNotFolded = UINT32_MAX;
  struct Span {
    std::uint32_t start = kNotFolded;
    std::uint32_t length = 0;
  };
  std::string text_;  // the folded texts, in the order they were asked for
  std::vector<Span> spans_;
  bool shares_equal_texts_;
  std::unordered_map<const char*, Span> by_stored_copy_;
};

}  // namespace data
