// Keys and typed letters: caret movement with a notice at every step, expand and collapse
// (Left/Right, numpad + - *), and incremental search over the shown rows.
#include <algorithm>

#include "platform/base/case_fold.h"
#include "platform/base/utf8.h"

#include "platform/controls/tree_view_internal.h"

namespace controls::tree_view {
namespace {

constexpr DWORD kSearchPauseMs = 1000;  // a longer pause starts a new search

NodeId RowStep(const State& s, NodeId from, int rows) {
  const int row = RowOf(s, from);
  if (row < 0) return from;
  return NodeAtRow(s, std::clamp(row + rows, 0, std::max(0, s.total_rows - 1)));
}

// Where a movement key takes the caret, or kNone when the key does not move it.
NodeId MoveTarget(HWND hwnd, const State& s, WPARAM key) {
  const NodeId cur = s.selected;
  const int page = std::max(1, VisibleRows(hwnd, s) - 1);
  if (cur == kNone) {
    switch (key) {
      case VK_UP: case VK_DOWN: case VK_PRIOR: case VK_NEXT: case VK_HOME: return NodeAtRow(s, s.top_row);
      case VK_END: return LastShown(s);
      default: return kNone;
    }
  }
  switch (key) {
    case VK_UP: return PrevShown(s, cur);
    case VK_DOWN: return NextShown(s, cur);
    case VK_PRIOR: return RowStep(s, cur, -page);
    case VK_NEXT: return RowStep(s, cur, page);
    case VK_HOME: return s.first_root;
    case VK_END: return LastShown(s);
    default: return kNone;
  }
}

NodeId FirstMatch(const State& s, NodeId from, bool include_from, std::string_view prefix) {
  if (s.first_root == kNone) return kNone;
  NodeId id = from == kNone ? s.first_root : from;
  if (from != kNone && !include_from) id = NextShown(s, id);
  for (int seen = 0; seen <= s.total_rows; ++seen) {
    if (id == kNone) id = s.first_root;
    if (base::StartsWithFolded(s.nodes[std::size_t(id)].text, prefix)) return id;
    id = NextShown(s, id);
  }
  return kNone;
}

bool AllSame(const std::u32string& text) {
  return std::all_of(text.begin(), text.end(), [&](char32_t c) { return c == text.front(); });
}

}  // namespace

LRESULT OnKeyDown(HWND hwnd, WPARAM key) {
  NMTVKEYDOWN kd;
  kd.wVKey = WORD(key);
  Notify(hwnd, kd.hdr, TVN_KEYDOWN);
  State* s = Find(hwnd);
  if (!s) return 0;
  const NodeId cur = s->selected;
  switch (key) {
    case VK_LEFT:
      if (cur == kNone) return 0;
      if (s->nodes[std::size_t(cur)].expanded && s->nodes[std::size_t(cur)].first_child != kNone)
        Expand(hwnd, cur, TVE_COLLAPSE);
      else if (s->nodes[std::size_t(cur)].parent != kNone)
        Select(hwnd, s->nodes[std::size_t(cur)].parent, TVC_BYKEYBOARD);
      return 0;
    case VK_RIGHT:
      if (cur == kNone || s->nodes[std::size_t(cur)].first_child == kNone) return 0;
      if (!s->nodes[std::size_t(cur)].expanded) Expand(hwnd, cur, TVE_EXPAND);
      else Select(hwnd, s->nodes[std::size_t(cur)].first_child, TVC_BYKEYBOARD);
      return 0;
    case VK_ADD:
      if (cur != kNone) Expand(hwnd, cur, TVE_EXPAND);
      return 0;
    case VK_SUBTRACT:
      if (cur != kNone) Expand(hwnd, cur, TVE_COLLAPSE);
      return 0;
    case VK_MULTIPLY:
      if (cur != kNone) ExpandAll(hwnd, cur);
      return 0;
    case VK_RETURN: SendSimple(hwnd, NM_RETURN); return 0;
    default: break;
  }
  const NodeId to = MoveTarget(hwnd, *s, key);
  if (to == kNone) return 0;
  s->search.clear();
  if (to == cur) EnsureVisible(hwnd, to);
  else Select(hwnd, to, TVC_BYKEYBOARD);
  return 0;
}

LRESULT OnChar(HWND hwnd, WPARAM code_point) {
  State* s = Find(hwnd);
  if (!s || code_point < 0x20 || code_point > 0x10FFFF) return 0;
  const DWORD now = GetMessageTime();
  if (s->search.empty() || now - s->search_time > kSearchPauseMs) s->search.clear();
  s->search_time = now;
  s->search.push_back(base::FoldCase(char32_t(code_point)));
  std::string prefix;
  for (char32_t c : s->search) prefix += base::EncodeUtf8(c);
  // The first letter looks past the caret; later letters keep the caret while it still matches.
  NodeId found = FirstMatch(*s, s->selected, s->search.size() > 1, prefix);
  if (found == kNone && s->search.size() > 1 && AllSame(s->search)) {
    // Pressing one letter again and again steps through the rows that begin with it.
    found = FirstMatch(*s, s->selected, false, base::EncodeUtf8(s->search.front()));
  }
  if (found == kNone) {
    s->search.pop_back();
    return 0;
  }
  if (found != s->selected) Select(hwnd, found, TVC_BYKEYBOARD);
  return 0;
}

}  // namespace controls::tree_view
