/*
 * Keeps the forest's bracket sequence as a treap over tokens_, in which in-order is sequence order
 * and no child outranks its parent's priority. AddRoot and AddChild each create two tokens and
 * place them with InsertBefore, which updates counts up the path and then rotates the new token
 * up. Position walks from a node's opening token to the root. Clear, run by the constructor, must
 * come before any append.
 */
#include "app/tree/preorder_index.h"

PreorderIndex::PreorderIndex() { Clear(); }

void PreorderIndex::Clear() {
  tokens_.clear();
  nodes_.clear();
  node_count_ = 0;
  // Reseeding makes every fill after Clear draw the same priorities, so the treap shapes repeat.
  random_state_ = 0x9E3779B97F4A7C15ull;
  // The only token of the empty sequence, a closing one, so every root can be inserted before it.
  end_ = NewToken(false);
  root_ = end_;
}

PreorderIndex::TokenId PreorderIndex::NewToken(bool opening) {
  // xorshift64*: treap priorities need only be spread, not unpredictable
  random_state_ ^= random_state_ >> 12;
  random_state_ ^= random_state_ << 25;
  random_state_ ^= random_state_ >> 27;
  Token token;
  token.priority = std::uint32_t((random_state_ * 0x2545F4914F6CDD1Dull) >> 32);
  token.opening = opening;
  token.opening_below = opening ? 1 : 0;
  tokens_.push_back(token);
  return TokenId(tokens_.size() - 1);
}

void PreorderIndex::Recount(TokenId t) {
  Token& token = tokens_[t];
  token.opening_below = OpeningBelow(token.left) + OpeningBelow(token.right) + (token.opening ? 1 : 0);
}

void PreorderIndex::InsertBefore(TokenId next, TokenId t) {
  // As a binary search tree, the slot just before `next` is its empty left link or the empty
  // right link of its in-order predecessor.
  TokenId parent = next;
  if (tokens_[next].left < 0) {
    tokens_[next].left = t;
  } else {
    parent = tokens_[next].left;
    while (tokens_[parent].right >= 0) parent = tokens_[parent].right;
    tokens_[parent].right = t;
  }
  tokens_[t].parent = parent;
  const std::int32_t added = tokens_[t].opening ? 1 : 0;
  // Counts grow along the path before any rotation, since Recount in RotateUp reads the children's
  // counts.
  for (TokenId p = parent; p >= 0; p = tokens_[p].parent) tokens_[p].opening_below += added;
  while (tokens_[t].parent >= 0 && tokens_[tokens_[t].parent].priority < tokens_[t].priority) RotateUp(t);
}

void PreorderIndex::RotateUp(TokenId t) {
  const TokenId p = tokens_[t].parent;
  const TokenId g = tokens_[p].parent;
  if (tokens_[p].left == t) {
    const TokenId moved = tokens_[t].right;
    tokens_[p].left = moved;
    if (moved >= 0) tokens_[moved].parent = p;
    tokens_[t].right = p;
  } else {
    const TokenId moved = tokens_[t].left;
    tokens_[p].right = moved;
    if (moved >= 0) tokens_[moved].parent = p;
    tokens_[t].left = p;
  }
  tokens_[p].parent = t;
  tokens_[t].parent = g;
  if (g < 0) {
    root_ = t;
  } else if (tokens_[g].left == p) {
    tokens_[g].left = t;
  } else {
    tokens_[g].right = t;
  }
  // p is now t's child, so p is recounted first.
  Recount(p);
  Recount(t);
}

PreorderIndex::NodeId PreorderIndex::AddRoot() {
  const TokenId open = NewToken(true);
  const TokenId close = NewToken(false);
  InsertBefore(end_, open);
  InsertBefore(end_, close);
  nodes_.push_back({open, close});
  ++node_count_;
  return NodeId(nodes_.size() - 1);
}

PreorderIndex::NodeId PreorderIndex::AddChild(NodeId parent) {
  const TokenId parent_close = nodes_[std::size_t(parent)].close;
  const TokenId open = NewToken(true);
  const TokenId close = NewToken(false);
  // Inserting before the parent's closing token puts the child after its existing descendants:
  // with root A holding B, a new child C gives (A (B )B (C )C )A.
  InsertBefore(parent_close, open);
  InsertBefore(parent_close, close);
  nodes_.push_back({open, close});
  ++node_count_;
  return NodeId(nodes_.size() - 1);
}

int PreorderIndex::Position(NodeId node) const {
  TokenId t = nodes_[std::size_t(node)].open;
  int before = OpeningBelow(tokens_[t].left);
  for (TokenId p = tokens_[t].parent; p >= 0; t = p, p = tokens_[p].parent) {
    // An ancestor entered from its right side lies before t, along with its left subtree, so both
    // are counted; in (A (B )B )A this gives B position 1.
    if (tokens_[p].right == t) before += OpeningBelow(tokens_[p].left) + (tokens_[p].opening ? 1 : 0);
  }
  return before;
}
