#include "platform/data/like_pattern.h"

#include "platform/data/case_fold.h"

namespace data {

LikePattern::LikePattern(std::string_view pattern) {
  const std::string folded = FoldCase(pattern);
  std::string piece;
  for (const char c : folded) {
    if (c == '%' || c == '*') {
      pieces_.push_back(piece);
      piece.clear();
    } else {
      piece += c;
    }
  }
  pieces_.push_back(piece);
}

bool LikePattern::MatchesFolded(std::string_view text) const {
  if (pieces_.size() == 1) return text == pieces_.front();
  const std::string& head = pieces_.front();
  const std::string& tail = pieces_.back();
  if (text.size() < head.size() + tail.size()) return false;
  if (text.substr(0, head.size()) != head) return false;
  if (text.substr(text.size() - tail.size()) != tail) return false;
  // The middle pieces must fit, in order, between the head and the tail.
  std::size_t pos = head.size();
  const std::size_t limit = text.size() - tail.size();
  for (std::size_t i = 1; i + 1 < pieces_.size(); ++i) {
    const std::string& piece = pieces_[i];
    if (piece.empty()) continue;
    const std::size_t found = text.substr(0, limit).find(piece, pos);
    if (found == std::string_view::npos) return false;
    pos = found + piece.size();
  }
  return true;
}

bool LikePattern::Matches(std::string_view text) const { return MatchesFolded(FoldCase(text)); }

}  // namespace data
