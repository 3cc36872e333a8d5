#pragma once
// The record filter of a dataset: terms "[column] like 'pattern'" (the brackets may be left out
// for plain names), grouped by parentheses and joined by `and`. Keywords ignore letter case; an
// apostrophe inside a pattern is written doubled. Patterns are matched ignoring letter case.
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/like_pattern.h"

namespace data {

struct FilterTerm {
  std::string column;
  std::string pattern;  // the literal pattern, doubled apostrophes read as one
  LikePattern matcher;
};

class RecordFilter {
 public:
  // Throws base::Error "Invalid filter: ..." naming what was wrong and where.
  static RecordFilter Parse(std::string_view text);

  // Every term must hold for a record to be visible.
  const std::vector<FilterTerm>& Terms() const { return terms_; }

 private:
  std::vector<FilterTerm> terms_;
};

}  // namespace data
