#include "platform/data/collated_order.h"

#include <vector>

#include "platform/base/case_fold.h"

namespace data {
namespace {

struct Token {
  std::size_t begin = 0;
  std::size_t end = 0;
  int depth = 0;  // parentheses open around the token
  bool word = false;
};

bool IsWordChar(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  return u >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '$';
}

// Splits the text into tokens, enough to find keywords, commas and parentheses. An unclosed quote
// or comment runs to the end of the text: SQLite reports it, this only has to stay in bounds.
std::vector<Token> Tokenize(std::string_view sql) {
  std::vector<Token> tokens;
  int depth = 0;
  std::size_t i = 0;
  const auto skip_to = [&](char close) {
    ++i;
    while (i < sql.size()) {
      if (sql[i] == close) {
        // A doubled quote stands for itself inside a quoted text or name.
        if (close != ']' && i + 1 < sql.size() && sql[i + 1] == close) {
          i += 2;
          continue;
        }
        ++i;
        return;
      }
      ++i;
    }
  };
  while (i < sql.size()) {
    const char c = sql[i];
    const std::size_t begin = i;
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v') {
      ++i;
      continue;
    }
    if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
      while (i < sql.size() && sql[i] != '\n') ++i;
      continue;
    }
    if (c == '/' && i + 1 < sql.size() && sql[i + 1] == '*') {
      const std::size_t close = sql.find("*/", i + 2);
      i = close == std::string_view::npos ? sql.size() : close + 2;
      continue;
    }
    Token token{begin, begin, depth, false};
    if (c == '\'' || c == '"' || c == '`') {
      skip_to(c);
    } else if (c == '[') {
      skip_to(']');
    } else if (IsWordChar(c)) {
      while (i < sql.size() && IsWordChar(sql[i])) ++i;
      token.word = true;
    } else {
      // A parenthesis belongs to the level outside it, its contents to the level inside.
      if (c == ')' && depth > 0) {
        token.depth = depth--;
      } else {
        token.depth = depth;
      }
      if (c == '(') ++depth;
      ++i;
    }
    token.end = i;
    tokens.push_back(token);
  }
  return tokens;
}

bool IsKeyword(std::string_view sql, const Token& token, std::string_view keyword) {
  return token.word && base::EqualsIgnoringAsciiCase(sql.substr(token.begin, token.end - token.begin), keyword);
}

}  // namespace

std::string WithCollatedOrder(std::string_view sql, std::string_view collation) {
  const std::vector<Token> tokens = Tokenize(sql);
  // The last ORDER BY outside parentheses is the one of the whole statement.
  std::size_t order = tokens.size();
  for (std::size_t t = 0; t + 1 < tokens.size(); ++t)
    if (tokens[t].depth == 0 && IsKeyword(sql, tokens[t], "order") && IsKeyword(sql, tokens[t + 1], "by")) order = t;
  if (order == tokens.size()) return std::string(sql);

  // The positions after which the collation goes, one per term that lacks one.
  std::vector<std::size_t> insert_at;
  std::size_t t = order + 2;
  while (t < tokens.size()) {
    const std::size_t term_begin = t;
    bool has_collate = false;
    while (t < tokens.size()) {
      const Token& token = tokens[t];
      if (token.depth == 0) {
        const std::string_view text = sql.substr(token.begin, token.end - token.begin);
        if (text == "," || text == ";" || text == ")") break;
        if (IsKeyword(sql, token, "limit") || IsKeyword(sql, token, "offset")) break;
        if (IsKeyword(sql, token, "collate")) has_collate = true;
      }
      ++t;
    }
    std::size_t term_end = t;  // one past the term's last token
    // [ASC | DESC] [NULLS FIRST | NULLS LAST] follow the expression.
    if (term_end >= term_begin + 3 && IsKeyword(sql, tokens[term_end - 2], "nulls") &&
        (IsKeyword(sql, tokens[term_end - 1], "first") || IsKeyword(sql, tokens[term_end - 1], "last")))
      term_end -= 2;
    if (term_end >= term_begin + 2 &&
        (IsKeyword(sql, tokens[term_end - 1], "asc") || IsKeyword(sql, tokens[term_end - 1], "desc")))
      --term_end;
    if (!has_collate && term_end > term_begin) insert_at.push_back(tokens[term_end - 1].end);
    if (t < tokens.size() && sql.substr(tokens[t].begin, tokens[t].end - tokens[t].begin) == ",") {
      ++t;
      continue;
    }
    break;
  }

  std::string out;
  out.reserve(sql.size() + insert_at.size() * (collation.size() + 9));
  std::size_t copied = 0;
  for (const std::size_t at : insert_at) {
    out.append(sql.substr(copied, at - copied));
    out += " COLLATE ";
    out += collation;
    copied = at;
  }
  out.append(sql.substr(copied));
  return out;
}

}  // namespace data
