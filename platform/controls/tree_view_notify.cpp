// Notifications and the changes that send them: selection, expansion, deletion. Every
// notice is sent synchronously; after each one the state is looked up again and item
// handles are checked again, because the receiver may change the tree or destroy it.
#include <algorithm>

#include "platform/controls/tree_view_internal.h"

namespace controls::tree_view {
namespace {

// The parent and control id are passed in so that DeleteItem can still send notices after the
// window is gone. With no parent the result is 0, which callers read as not refused.
LRESULT NotifyTo(HWND parent, HWND hwnd, int id, NMHDR& header, UINT code) {
  header.hwndFrom = hwnd;
  header.idFrom = UINT_PTR(id);
  header.code = code;
  if (!parent) return 0;
  return SendMessage(parent, WM_NOTIFY, WPARAM(id), reinterpret_cast<LPARAM>(&header));
}

}  // namespace

LRESULT Notify(HWND hwnd, NMHDR& header, UINT code) {
  return NotifyTo(GetParent(hwnd), hwnd, GetDlgCtrlID(hwnd), header, code);
}

void SendSimple(HWND hwnd, UINT code) {
  NMHDR header;
  Notify(hwnd, header, code);
}

// Expanded, expanded-once and selected are computed from the live state rather than stored in the
// node's state bits. cChildren is 1 only when a child exists.
TVITEM ItemFor(const State& s, NodeId id) {
  TVITEM item;
  if (id == kNone) return item;
  const Node& n = s.nodes[std::size_t(id)];
  item.mask = TVIF_HANDLE | TVIF_PARAM | TVIF_STATE;
  item.hItem = HandleOf(s, id);
  item.state = n.state | (n.expanded ? TVIS_EXPANDED : 0u) | (n.expanded_once ? TVIS_EXPANDEDONCE : 0u) |
               (s.selected == id ? TVIS_SELECTED : 0u);
  item.stateMask = 0xFFFF;
  item.lParam = n.data;
  item.cChildren = n.first_child != kNone ? 1 : 0;
  return item;
}

// Returns true when the node is already selected, and false when the change is refused, the node
// is deleted during the notice, or the control is destroyed. A kNone target clears the selection.
bool Select(HWND hwnd, NodeId id, UINT action) {
  State* s = Find(hwnd);
  if (!s || id == s->selected) return s != nullptr;
  const HTREEITEM new_handle = HandleOf(*s, id);
  NMTREEVIEW nm;
  nm.action = action;
  nm.itemOld = ItemFor(*s, s->selected);
  nm.itemNew = ItemFor(*s, id);
  // A non-zero reply to TVN_SELCHANGING refuses the change.
  if (Notify(hwnd, nm.hdr, TVN_SELCHANGING) != 0) return false;
  if (!(s = Find(hwnd))) return false;
  if (id != kNone && (id = IdOf(*s, new_handle)) == kNone) return false;  // deleted meanwhile
  const NodeId old = s->selected;
  // The caret is set before EnsureVisible, so the expansions it causes already see the new
  // selection.
  s->selected = id;
  s->search_from = id;
  Invalidate(hwnd);
  if (id != kNone) EnsureVisible(hwnd, id);
  if (!(s = Find(hwnd))) return false;
  NMTREEVIEW done;
  done.action = action;
  // The old item is reported only if its handle still leads to the same node after the notices.
  done.itemOld = ItemFor(*s, old != kNone && IdOf(*s, nm.itemOld.hItem) == old ? old : kNone);
  done.itemNew = ItemFor(*s, s->selected);
  Notify(hwnd, done.hdr, TVN_SELCHANGED);
  return Find(hwnd) != nullptr;
}

bool Expand(HWND hwnd, NodeId id, UINT action) {
  State* s = Find(hwnd);
  if (!s || id == kNone) return false;
  const Node& n = s->nodes[std::size_t(id)];
  // TVE_TOGGLE covers both the expand and the collapse bits, so this mask keeps just the expand,
  // collapse or toggle code and drops any other flags.
  const UINT code = action & TVE_TOGGLE;
  bool want = n.expanded;
  if (code == TVE_EXPAND) want = true;
  else if (code == TVE_COLLAPSE) want = false;
  else if (code == TVE_TOGGLE) want = !n.expanded;
  // Nothing is sent when the state would not change or the node has no children.
  if (want == n.expanded || n.first_child == kNone) return false;
  const HTREEITEM handle = HandleOf(*s, id);
  NMTREEVIEW nm;
  nm.action = want ? TVE_EXPAND : TVE_COLLAPSE;
  nm.itemNew = ItemFor(*s, id);
  // A non-zero reply to TVN_ITEMEXPANDING refuses the change.
  if (Notify(hwnd, nm.hdr, TVN_ITEMEXPANDING) != 0) return false;
  if (!(s = Find(hwnd)) || (id = IdOf(*s, handle)) == kNone) return false;
  // The receiver may already have set the state itself.
  if (s->nodes[std::size_t(id)].expanded == want) return false;
  SetExpanded(*s, id, want);
  UpdateScroll(hwnd);
  Invalidate(hwnd);
  if (!(s = Find(hwnd)) || (id = IdOf(*s, handle)) == kNone) return false;
  // A collapse that hides the caret moves it to the collapsed node.
  if (!want && s->selected != kNone && s->selected != id && InSubtree(*s, s->selected, id))
    Select(hwnd, id, TVC_UNKNOWN);
  if (!(s = Find(hwnd)) || (id = IdOf(*s, handle)) == kNone) return false;
  NMTREEVIEW done;
  done.action = nm.action;
  done.itemNew = ItemFor(*s, id);
  Notify(hwnd, done.hdr, TVN_ITEMEXPANDED);
  return true;
}

// Parent handles are collected first, in pre-order: children are pushed last to first, so the
// first child is taken first and ancestors always come before descendants. Each handle is then
// resolved again before expanding, which skips nodes deleted by earlier notices.
void ExpandAll(HWND hwnd, NodeId id) {
  State* s = Find(hwnd);
  if (!s || id == kNone) return;
  std::vector<HTREEITEM> parents;
  std::vector<NodeId> stack{id};
  while (!stack.empty()) {
    const NodeId cur = stack.back();
    stack.pop_back();
    const Node& n = s->nodes[std::size_t(cur)];
    if (n.first_child == kNone) continue;
    parents.push_back(HandleOf(*s, cur));
    for (NodeId c = n.last_child; c != kNone; c = s->nodes[std::size_t(c)].prev) stack.push_back(c);
  }
  for (HTREEITEM h : parents) {
    if (!(s = Find(hwnd))) return;
    if (const NodeId cur = IdOf(*s, h); cur != kNone) Expand(hwnd, cur, TVE_EXPAND);
  }
}

bool DeleteItem(HWND hwnd, HTREEITEM item) {
  State* s = Find(hwnd);
  if (!s) return false;
  // TVI_ROOT or a null handle deletes every root.
  const bool all = item == TVI_ROOT || item == nullptr;
  std::vector<HTREEITEM> targets;
  if (all) {
    for (NodeId r = s->first_root; r != kNone; r = s->nodes[std::size_t(r)].next) targets.push_back(HandleOf(*s, r));
  } else {
    const NodeId id = IdOf(*s, item);
    if (id == kNone) return false;
    targets.push_back(item);
  }
  // The caret leaves a node before it goes, with the usual notices; it cannot be refused.
  for (int attempt = 0; attempt < 4 && s; ++attempt) {
    const NodeId sel = s->selected;
    bool doomed = false;
    for (HTREEITEM h : targets)
      if (const NodeId t = IdOf(*s, h); t != kNone && sel != kNone && InSubtree(*s, sel, t)) doomed = true;
    if (!doomed) break;
    // If clearing the selection is refused, it is cleared directly.
    if (!Select(hwnd, kNone, TVC_UNKNOWN) && (s = Find(hwnd))) {
      s->selected = kNone;
      Invalidate(hwnd);
    }
    s = Find(hwnd);
  }
  if (!s) return false;
  const HWND parent = GetParent(hwnd);
  const int control_id = GetDlgCtrlID(hwnd);
  // The clearing flag stays set for the removal and until every deletion notice has been sent.
  s->clearing = true;
  std::vector<TVITEM> gone;
  for (HTREEITEM h : targets) {
    const NodeId t = IdOf(*s, h);
    // A target may already be gone, deleted by a receiver during the selection notices.
    if (t == kNone) continue;
    RemoveSubtree(*s, t, gone);
  }
  // Deleting everything resets scrolling and the widest row, so the horizontal extent starts over.
  if (all) {
    s->top_row = 0;
    s->left_pixel = 0;
    s->widest_seen = 0;
  }
  UpdateScroll(hwnd);
  Invalidate(hwnd);
  // The notices follow the removal, so a receiver always sees a consistent tree; they reach
  // the parent even if a receiver destroys the tree on the way.
  for (const TVITEM& old : gone) {
    NMTREEVIEW nm;
    nm.itemOld = old;
    NotifyTo(parent, hwnd, control_id, nm.hdr, TVN_DELETEITEM);
  }
  // The flag is cleared only if the control survived the notices.
  if ((s = Find(hwnd))) s->clearing = false;
  return true;
}

}  // namespace controls::tree_view
