// Fuzzes the record filter and the text functions behind it: the bytes up to the first newline
// are a filter text, the rest a field text. The filter is parsed and, when valid, each term's
// pattern is matched against the field; both texts are also case-folded and collated.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/base/case_fold.h"
#include "platform/base/error.h"
#include "platform/data/record_filter.h"
#include "platform/data/russian_collation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t newline = input.find('\n');
  const std::string_view filter_text = input.substr(0, newline);
  const std::string_view field = newline == std::string_view::npos ? std::string_view() : input.substr(newline + 1);
  try {
    const auto filter = data::RecordFilter::Parse(filter_text);
    const std::string folded = base::FoldCase(field);
    for (const auto& term : filter.Terms()) term.matcher.MatchesFolded(folded);
  } catch (const base::Error&) {
  }
  const auto& collation = data::RussianCollation::Shared();
  const int forward = collation.Compare(filter_text, field);
  const int backward = collation.Compare(field, filter_text);
  // An order must be antisymmetric, or sorting by it goes wrong.
  if ((forward < 0) != (backward > 0) || (forward == 0) != (backward == 0)) __builtin_trap();
  return 0;
}
