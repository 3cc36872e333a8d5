/*
 * Matches case-folded text against a pattern cut at each "%" or "*" into literal pieces. The first
 * piece must start the text and the last must end it. The pieces between are found left to right,
 * each after the one before. MakePiece builds each piece's Horspool shift table once, when the
 * pattern is built. Find then uses the table for every search.
 */
#include "platform/data/like_pattern.h"

#include <cstring>

#include "platform/base/case_fold.h"

namespace data {

LikePattern::Piece LikePattern::MakePiece(std::string text) {
  Piece piece;
  const std::size_t m = text.size();
  // A byte that is absent from the piece shifts the window by the piece's full length; an empty
  // piece stores 1 so that no shift is ever 0.
  piece.shift.fill(static_cast<std::uint32_t>(m == 0 ? 1 : m));
  // The last byte is left out, so every shift is at least 1. For "abcab" this gives a→1, b→3 and
  // c→2, and every other byte gives 5.
  for (std::size_t i = 0; i + 1 < m; ++i) piece.shift[static_cast<unsigned char>(text[i])] = static_cast<std::uint32_t>(m - 1 - i);
  piece.text = std::move(text);
  return piece;
}

std::size_t LikePattern::Find(const Piece& piece, std::string_view text, std::size_t from) {
  const std::size_t m = piece.text.size();
  if (m == 0) return from;
  if (m == 1) return text.find(piece.text[0], from);
  const char* data = text.data();
  const char* pattern = piece.text.data();
  const char last = pattern[m - 1];
  std::size_t i = from;
  while (i + m <= text.size()) {
    const char c = data[i + m - 1];
    // The cheap test of the window's last byte comes first; only on a hit are the other m-1 bytes
    // compared.
    if (c == last && std::memcmp(data + i, pattern, m - 1) == 0) return i;
    i += piece.shift[static_cast<unsigned char>(c)];
  }
  return std::string_view::npos;
}

LikePattern::LikePattern(std::string_view pattern) {
  const std::string folded = base::FoldCase(pattern);
  std::string piece;
  for (const char c : folded) {
    if (c == '%' || c == '*') {
      pieces_.push_back(MakePiece(std::move(piece)));
      piece.clear();
    } else {
      piece += c;
    }
  }
  pieces_.push_back(MakePiece(std::move(piece)));
}

bool LikePattern::MatchesFolded(std::string_view text) const {
  if (pieces_.size() == 1) return text == pieces_.front().text;
  const std::string& head = pieces_.front().text;
  const std::string& tail = pieces_.back().text;
  // Requiring room for both keeps the head and the tail from overlapping inside a short text.
  if (text.size() < head.size() + tail.size()) return false;
  if (text.substr(0, head.size()) != head) return false;
  if (text.substr(text.size() - tail.size()) != tail) return false;
  // The middle pieces must fit, in order, between the head and the tail.
  std::size_t pos = head.size();
  // The middle pieces are searched only before the tail, so none of them can use bytes the tail
  // has already claimed.
  const std::string_view middle = text.substr(0, text.size() - tail.size());
  for (std::size_t i = 1; i + 1 < pieces_.size(); ++i) {
    const std::size_t found = Find(pieces_[i], middle, pos);
    if (found == std::string_view::npos) return false;
    pos = found + pieces_[i].text.size();
  }
  return true;
}

bool LikePattern::Matches(std::string_view text) const { return MatchesFolded(base::FoldCase(text)); }

}  // namespace data
