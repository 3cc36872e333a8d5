#pragma once
// The pattern of a `like` term of the record filter: "%" and "*" stand for any run of characters
// (the empty run included), every other character stands for itself, letter case ignored.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace data {

class LikePattern {
 public:
  // pattern is the literal pattern text (apostrophes already undoubled).
  explicit LikePattern(std::string_view pattern);

  // text must already be case-folded (base::FoldCase).
  bool MatchesFolded(std::string_view folded_text) const;
  bool Matches(std::string_view text) const;

 private:
  // A run of literal pattern text with its Horspool shift table. UTF-8 Cyrillic text repeats its
  // lead bytes every other byte, which makes a search keyed on the first byte crawl; shifting by
  // the byte under the piece's end skips ahead several bytes at a time.
  struct Piece {
    std::string text;
    std::array<std::uint32_t, 256> shift{};
  };
  static Piece MakePiece(std::string text);
  static std::size_t Find(const Piece& piece, std::string_view text, std::size_t from);

  // The folded pattern split at its wildcards: the first piece must start the text, the last one
  // must end it (either may be empty), the ones between are found in order. Leftmost matching of
  // each piece is enough for patterns whose only wildcard is "any run". Byte-wise search is exact
  // on UTF-8, which never matches inside a character.
  std::vector<Piece> pieces_;
};

}  // namespace data
