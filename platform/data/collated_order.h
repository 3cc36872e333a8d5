#pragma once
// The catalogue file declares no collation of its own, so that any SQLite tool can read and edit
// it; the Russian order of names is the connection's business instead. A query's outermost
// ORDER BY gets the named collation on every term that does not choose one itself. On a term
// that is not text (an id, a date kept as a number) a collation changes nothing.
#include <string>
#include <string_view>

namespace data {

// The query text with " COLLATE name" after the expression of each term of its outermost ORDER BY
// (before ASC, DESC or NULLS FIRST/LAST) that has no COLLATE of its own. Quoted texts, bracketed
// and quoted names, comments and parenthesised parts (sub-queries, window definitions) are read
// past and never changed. A text without an outermost ORDER BY comes back unchanged.
std::string WithCollatedOrder(std::string_view sql, std::string_view collation);

}  // namespace data
