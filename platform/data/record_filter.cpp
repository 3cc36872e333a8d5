/*
 * A recursive-descent parser turns filter text into a flat list of like terms. The only joining
 * word is `and`, so parentheses only group and never change the meaning. Nested terms are added to
 * the same list in text order. Each term compiles its LikePattern while the text is parsed. Each
 * error throws with a 1-based position counted in code points.
 */
#include "platform/data/record_filter.h"

#include "platform/base/case_fold.h"
#include "platform/base/error.h"
#include "platform/base/utf8.h"

namespace data {
namespace {

// Deep enough for any filter a person writes, shallow enough that a hostile text cannot exhaust
// the stack.
constexpr int kMaxNesting = 64;

// Every byte of 0x80 or above counts, so UTF-8 names such as Cyrillic ones read as one word. The
// '.' allows "table.column".
bool IsNameChar(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  return u >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         c == '_' || c == '.';
}

class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  std::vector<FilterTerm> Run() {
    SkipSpace();
    // Text that is empty or only spaces is refused here; Query checks for blank text before
    // calling Parse.
    if (AtEnd()) Fail("the filter is empty");
    ParseConjunction(0);
    SkipSpace();
    if (!AtEnd()) Fail("unexpected text");
    return std::move(terms_);
  }

 private:
  bool AtEnd() const { return pos_ >= text_.size(); }

  void SkipSpace() {
    while (!AtEnd() && (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\r' || text_[pos_] == '\n'))
      ++pos_;
  }

  [[noreturn]] void Fail(const std::string& what) const {
    // Positions count code points, not bytes, from 1: after "ab " the error is at position 4.
    const std::size_t position = base::CodePointCount(text_.substr(0, pos_)) + 1;
    throw base::Error("Invalid filter: " + what + " at position " + std::to_string(position));
  }

  // Reads a keyword such as "and" when it stands here as a whole word.
  bool TakeKeyword(std::string_view keyword) {
    SkipSpace();
    // The keyword must be given in lower case; the text is lowered byte by byte before comparing.
    if (text_.size() - pos_ < keyword.size()) return false;
    for (std::size_t i = 0; i < keyword.size(); ++i)
      if (base::AsciiLower(text_[pos_ + i]) != keyword[i]) return false;
    const std::size_t after = pos_ + keyword.size();
    // A name character straight after the keyword rejects it, so "anderson" is not read as "and".
    if (after < text_.size() && IsNameChar(text_[after])) return false;
    pos_ = after;
    return true;
  }

  void ParseConjunction(int depth) {
    ParseTerm(depth);
    while (TakeKeyword("and")) ParseTerm(depth);
  }

  void ParseTerm(int depth) {
    SkipSpace();
    if (AtEnd()) Fail("expected a term");
    if (text_[pos_] == '(') {
      // Depth grows only with parentheses, which bounds how deep the recursion can go.
      if (depth >= kMaxNesting) Fail("too many nested parentheses");
      ++pos_;
      ParseConjunction(depth + 1);
      SkipSpace();
      if (AtEnd() || text_[pos_] != ')') Fail("expected ')'");
      ++pos_;
      return;
    }
    std::string column = ParseColumn();
    if (!TakeKeyword("like")) Fail("expected 'like'");
    std::string pattern = ParsePattern();
    LikePattern matcher(pattern);
    terms_.push_back(FilterTerm{std::move(column), std::move(pattern), std::move(matcher)});
  }

  std::string ParseColumn() {
    SkipSpace();
    // A bracketed name is taken as written up to the first ']', spaces included, so it cannot
    // itself contain ']'.
    if (text_[pos_] == '[') {
      const std::size_t close = text_.find(']', pos_ + 1);
      if (close == std::string_view::npos) Fail("unclosed '['");
      std::string name(text_.substr(pos_ + 1, close - pos_ - 1));
      if (name.empty()) Fail("empty column name");
      pos_ = close + 1;
      return name;
    }
    const std::size_t start = pos_;
    while (!AtEnd() && IsNameChar(text_[pos_])) ++pos_;
    if (pos_ == start) Fail("expected a column name");
    return std::string(text_.substr(start, pos_ - start));
  }

  std::string ParsePattern() {
    SkipSpace();
    if (AtEnd() || text_[pos_] != '\'') Fail("expected a pattern in apostrophes");
    ++pos_;
    std::string pattern;
    for (;;) {
      if (AtEnd()) Fail("unclosed pattern");
      const char c = text_[pos_++];
      if (c != '\'') {
        pattern += c;
        continue;
      }
      // A doubled apostrophe stands for one, so 'it''s' reads as it's; a single apostrophe ends
      // the pattern.
      if (!AtEnd() && text_[pos_] == '\'') {
        pattern += '\'';
        ++pos_;
        continue;
      }
      return pattern;
    }
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  std::vector<FilterTerm> terms_;
};

}  // namespace

RecordFilter RecordFilter::Parse(std::string_view text) {
  RecordFilter filter;
  filter.terms_ = Parser(text).Run();
  return filter;
}

}  // namespace data
