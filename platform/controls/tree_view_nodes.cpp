// The node store: slots with generations behind the item handles, sibling links, and the
// row counts that make a row-to-node look-up cost levels and siblings, not the whole tree.
#include <utility>

#include "platform/controls/tree_view_internal.h"

namespace controls::tree_view {
namespace {

Node& At(State& s, NodeId id) { return s.nodes[std::size_t(id)]; }
const Node& At(const State& s, NodeId id) { return s.nodes[std::size_t(id)]; }

// A subtree's rows changed by `delta` under `parent`: every ancestor up to the first
// collapsed one shows the change, and so does the whole tree when none is collapsed. Only
// then do shown rows move; a change below a collapsed node (children appended to a closed
// district) keeps the remembered rows, which are always rows of shown nodes, valid.
void PropagateRows(State& s, NodeId parent, int delta) {
  NodeId p = parent;
  while (p != kNone) {
    Node& n = At(s, p);
    n.child_rows += delta;
    if (!n.expanded) return;
    n.rows += delta;
    p = n.parent;
  }
  ++s.rows_version;
  s.total_rows += delta;
}

NodeId Allocate(State& s) {
  if (!s.free_slots.empty()) {
    const NodeId id = s.free_slots.back();
    s.free_slots.pop_back();
    return id;
  }
  s.nodes.emplace_back();
  return NodeId(s.nodes.size() - 1);
}

}  // namespace

HTREEITEM HandleOf(const State& s, NodeId id) {
  if (id < 0 || std::size_t(id) >= s.nodes.size()) return nullptr;
  const std::uint64_t value = (std::uint64_t(At(s, id).generation) << 32) | std::uint64_t(std::uint32_t(id) + 1);
  return reinterpret_cast<HTREEITEM>(std::uintptr_t(value));
}

NodeId IdOf(const State& s, HTREEITEM item) {
  const auto value = std::uint64_t(reinterpret_cast<std::uintptr_t>(item));
  const std::uint64_t slot = value & 0xFFFFFFFFu;
  if (slot == 0 || slot > s.nodes.size()) return kNone;
  const auto id = NodeId(slot - 1);
  const Node& n = At(s, id);
  if ((n.generation & 1u) == 0 || n.generation != std::uint32_t(value >> 32)) return kNone;
  return id;
}

NodeId Insert(State& s, NodeId parent, std::string text, LPARAM data, UINT state, UINT state_mask) {
  const NodeId id = Allocate(s);
  Node& n = At(s, id);
  const std::uint32_t generation = n.generation + 1;  // odd: alive
  n = Node{};
  n.generation = generation;
  n.text = std::move(text);
  n.data = data;
  n.parent = parent;
  n.state = state & state_mask & ~UINT(TVIS_EXPANDED | TVIS_SELECTED);
  n.level = parent == kNone ? 0 : At(s, parent).level + 1;
  NodeId& first = parent == kNone ? s.first_root : At(s, parent).first_child;
  NodeId& last = parent == kNone ? s.last_root : At(s, parent).last_child;
  n.prev = last;
  if (last != kNone) At(s, last).next = id;
  else first = id;
  last = id;
  ++s.count;
  PropagateRows(s, parent, 1);
  return id;
}

void Unlink(State& s, NodeId id) {
  Node& n = At(s, id);
  NodeId& first = n.parent == kNone ? s.first_root : At(s, n.parent).first_child;
  NodeId& last = n.parent == kNone ? s.last_root : At(s, n.parent).last_child;
  if (n.prev != kNone) At(s, n.prev).next = n.next;
  else first = n.next;
  if (n.next != kNone) At(s, n.next).prev = n.prev;
  else last = n.prev;
  PropagateRows(s, n.parent, -n.rows);
  n.prev = n.next = kNone;
}

void Free(State& s, NodeId id) {
  Node& n = At(s, id);
  const std::uint32_t generation = n.generation + 1;  // even: free
  n = Node{};
  n.generation = generation;
  s.free_slots.push_back(id);
  --s.count;
  if (s.selected == id) s.selected = kNone;
  if (s.hot == id) s.hot = kNone;
  if (s.search_from == id) s.search_from = kNone;
}

bool InSubtree(const State& s, NodeId id, NodeId root) {
  for (NodeId p = id; p != kNone; p = At(s, p).parent)
    if (p == root) return true;
  return false;
}

void RemoveSubtree(State& s, NodeId id, std::vector<TVITEM>& gone) {
  Unlink(s, id);
  // Breadth first without recursion (deep trees must not exhaust the stack); reversed,
  // every child comes before its parent.
  std::vector<NodeId>& order = s.remove_order;
  order.assign(1, id);
  for (std::size_t i = 0; i < order.size(); ++i)
    for (NodeId c = At(s, order[i]).first_child; c != kNone; c = At(s, c).next) order.push_back(c);
  gone.reserve(gone.size() + order.size());
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    TVITEM item;
    item.mask = TVIF_HANDLE | TVIF_PARAM;
    item.hItem = HandleOf(s, *it);
    item.lParam = At(s, *it).data;
    gone.push_back(item);
    Free(s, *it);
  }
  if (s.count == 0) {
    // An emptied tree hands out its slots from the first again, so the next fill lays its
    // nodes out in order rather than in the scattered order of the last fill's deletion.
    // Generations stay with the slots: old handles remain stale.
    s.free_slots.resize(s.nodes.size());
    for (std::size_t k = 0; k < s.free_slots.size(); ++k) s.free_slots[k] = NodeId(s.free_slots.size() - 1 - k);
  }
}

void SetExpanded(State& s, NodeId id, bool expanded) {
  Node& n = At(s, id);
  if (n.expanded == expanded) return;
  ++s.rows_version;
  n.expanded = expanded;
  if (expanded) n.expanded_once = true;
  const int delta = expanded ? n.child_rows : -n.child_rows;
  n.rows += delta;
  PropagateRows(s, n.parent, delta);
}

bool IsShown(const State& s, NodeId id) {
  if (id == kNone) return false;
  for (NodeId p = At(s, id).parent; p != kNone; p = At(s, p).parent)
    if (!At(s, p).expanded) return false;
  return true;
}

NodeId NextShown(const State& s, NodeId id) {
  if (id == kNone) return kNone;
  const Node& n = At(s, id);
  if (n.expanded && n.first_child != kNone) return n.first_child;
  for (NodeId p = id; p != kNone; p = At(s, p).parent)
    if (At(s, p).next != kNone) return At(s, p).next;
  return kNone;
}

NodeId PrevShown(const State& s, NodeId id) {
  if (id == kNone) return kNone;
  const Node& n = At(s, id);
  if (n.prev == kNone) return n.parent;
  NodeId p = n.prev;
  while (At(s, p).expanded && At(s, p).last_child != kNone) p = At(s, p).last_child;
  return p;
}

NodeId LastShown(const State& s) {
  NodeId p = s.last_root;
  while (p != kNone && At(s, p).expanded && At(s, p).last_child != kNone) p = At(s, p).last_child;
  return p;
}

namespace {

// The row of `id` from a remembered row when `id` is on it or next to it; -2 when not.
int RowNear(const State& s, const RowMark& m, NodeId id) {
  if (m.version != s.rows_version || m.id == kNone) return -2;
  if (id == m.id) return m.row;
  if (NextShown(s, m.id) == id) return m.row + 1;
  if (PrevShown(s, m.id) == id) return m.row - 1;
  return -2;
}

// The node on `row` when it is the remembered row or next to it; kNone when not.
NodeId NodeNear(const State& s, const RowMark& m, int row) {
  if (m.version != s.rows_version || m.id == kNone) return kNone;
  if (row == m.row) return m.id;
  if (row == m.row + 1) return NextShown(s, m.id);
  if (row == m.row - 1) return PrevShown(s, m.id);
  return kNone;
}

int KnownRow(const State& s, NodeId id) {
  if (std::size_t(id) >= s.row_memo.size()) return -1;
  const State::RowMemo& m = s.row_memo[std::size_t(id)];
  return m.version == s.rows_version ? m.row : -1;
}

void RememberRow(const State& s, NodeId id, int row) {
  if (row < 0) return;
  if (s.row_memo.size() < s.nodes.size()) s.row_memo.resize(s.nodes.size());
  s.row_memo[std::size_t(id)] = State::RowMemo{s.rows_version, row};
}

}  // namespace

NodeId NodeAtRow(const State& s, int row) {
  if (row < 0 || row >= s.total_rows) return kNone;
  NodeId cur = NodeNear(s, s.node_at_mark, row);
  if (cur == kNone) cur = NodeNear(s, s.row_of_mark, row);
  if (cur == kNone) {
    int left = row;
    cur = s.first_root;
    while (cur != kNone) {
      const Node& n = At(s, cur);
      if (left < n.rows) {
        if (left == 0) break;
        left -= 1;
        cur = n.first_child;
      } else {
        left -= n.rows;
        cur = n.next;
      }
    }
  }
  if (cur != kNone) s.node_at_mark = RowMark{s.rows_version, cur, row};
  return cur;
}

int RowOf(const State& s, NodeId id) {
  if (id == kNone) return -1;
  int row = RowNear(s, s.row_of_mark, id);
  if (row == -2) row = RowNear(s, s.node_at_mark, id);
  if (row == -2) {
    if (!IsShown(s, id)) return -1;
    // Back along previous siblings and parents to a node whose row is known, or to the first
    // root (row 0), then forward again, remembering each row on the way.
    std::vector<NodeId>& path = s.row_path;
    path.clear();
    NodeId cur = id;
    for (;;) {
      if (const int known = KnownRow(s, cur); known >= 0) {
        row = known;
        break;
      }
      const Node& n = At(s, cur);
      const NodeId before = n.prev != kNone ? n.prev : n.parent;
      if (before == kNone) {
        row = 0;
        RememberRow(s, cur, row);
        break;
      }
      path.push_back(cur);
      cur = before;
    }
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
      // `cur` comes just before *it: its previous sibling, or its parent.
      row += At(s, *it).prev == cur ? At(s, cur).rows : 1;
      RememberRow(s, *it, row);
      cur = *it;
    }
  }
  s.row_of_mark = RowMark{s.rows_version, id, row};
  return row;
}

}  // namespace controls::tree_view
