#pragma once
// Pre-order positions of a growing forest in logarithmic time. Nodes are only ever appended
// (as a new last root or as the last child of a node) and never removed one by one, yet every
// append shifts the position of all nodes after it; this keeps the positions exact.
//
// The forest is held as its bracket sequence (an opening token where a node's subtree begins,
// a closing token where it ends) in a treap ordered by sequence position, each tree node of the
// treap counting the opening tokens below it. A node's pre-order index is the number of opening
// tokens before its own. Appending a child inserts its two tokens just before the parent's
// closing token.
#include <cstdint>
#include <vector>

class PreorderIndex {
 public:
  using NodeId = std::int32_t;

  PreorderIndex();
  void Clear();

  NodeId AddRoot();
  NodeId AddChild(NodeId parent);

  int Count() const { return node_count_; }
  // 0-based index of `node` in the pre-order enumeration of all nodes.
  int Position(NodeId node) const;

 private:
  using TokenId = std::int32_t;
  struct Token {
    TokenId left = -1;
    TokenId right = -1;
    TokenId parent = -1;
    std::uint32_t priority = 0;
    std::int32_t opening_below = 0;  // opening tokens in this treap subtree, itself included
    bool opening = false;
  };
  struct NodeTokens {
    TokenId open;
    TokenId close;
  };

  TokenId NewToken(bool opening);
  void InsertBefore(TokenId next, TokenId token);
  void RotateUp(TokenId token);
  std::int32_t OpeningBelow(TokenId token) const { return token < 0 ? 0 : tokens_[token].opening_below; }
  void Recount(TokenId token);

  std::vector<Token> tokens_;
  std::vector<NodeTokens> nodes_;
  TokenId root_ = -1;
  TokenId end_ = -1;  // a closing token that stays last: new roots go before it
  int node_count_ = 0;
  std::uint64_t random_state_ = 0;
};
