// The tree view window procedure: item messages, colours, metrics, and the dispatch of
// painting, input and scrolling to the files that own them.
#include <algorithm>
#include <cstring>

#include "platform/controls/control_messages.h"
#include "platform/controls/tree_view_internal.h"

namespace controls::tree_view {

// One table holds the state of every tree view. It is created on first use.
support::StateTable<State>& States() {
  static support::StateTable<State> table;
  return table;
}

// Handlers call this again after anything that sends a message out, because the tree may have been
// destroyed meanwhile.
State* Find(HWND hwnd) { return States().Find(hwnd); }

namespace {

// What a colour message's "system default" looks like: -1 (Win32's own value) or CLR_DEFAULT.
bool IsDefaultColour(LPARAM value) {
  const auto c = COLORREF(value);
  return c == CLR_INVALID || c == CLR_DEFAULT;
}

// The default is stored as CLR_INVALID and reported back as -1. Setting CLR_DEFAULT after
// RGB(1,2,3) stores CLR_INVALID and returns RGB(1,2,3).
LRESULT SwapColour(HWND hwnd, COLORREF& slot, LPARAM value) {
  const COLORREF previous = slot;
  slot = IsDefaultColour(value) ? CLR_INVALID : COLORREF(value);
  Invalidate(hwnd);
  return previous == CLR_INVALID ? LRESULT(-1) : LRESULT(previous);
}

// A null parent or TVI_ROOT inserts at the top level, and an unknown parent handle fails with 0.
// State bits and their mask count only under TVIF_STATE. TVIS_EXPANDED is applied through
// SetExpanded after the insert.
LRESULT InsertItem(HWND hwnd, State& s, const TVINSERTSTRUCT* in) {
  if (!in) return 0;
  NodeId parent = kNone;
  if (in->hParent && in->hParent != TVI_ROOT) {
    parent = IdOf(s, in->hParent);
    if (parent == kNone) return 0;
  }
  const TVITEM& item = in->item;
  std::string text;
  // The LPSTR_TEXTCALLBACK pointer (-1) is never read; such an item is stored with empty text.
  const bool callback = item.pszText == reinterpret_cast<char*>(std::intptr_t(-1));
  if ((item.mask & TVIF_TEXT) && item.pszText && !callback) text = item.pszText;
  const UINT state = (item.mask & TVIF_STATE) ? item.state : 0;
  const UINT mask = (item.mask & TVIF_STATE) ? item.stateMask : 0;
  const NodeId id = Insert(s, parent, std::move(text), (item.mask & TVIF_PARAM) ? item.lParam : 0, state, mask);
  // The node is fetched by the id that Insert returned.
  Node& node = s.nodes[std::size_t(id)];
  if (item.mask & TVIF_IMAGE) node.image = item.iImage;
  if (item.mask & TVIF_SELECTEDIMAGE) node.selected_image = item.iSelectedImage;
  if (state & mask & TVIS_EXPANDED) SetExpanded(s, id, true);
  const HTREEITEM handle = HandleOf(s, id);
  // The tree is rescrolled and repainted only when the new node or its parent is shown. Inserts
  // under hidden branches skip both.
  if (IsShown(s, id) || (parent != kNone && IsShown(s, parent))) {
    UpdateScroll(hwnd);
    Invalidate(hwnd);
  }
  return reinterpret_cast<LRESULT>(handle);
}

// By the message's convention, the item handle is carried in the first bytes of the RECT, and the
// rectangle is then written over it. An item with a collapsed ancestor has no row and gives FALSE.
// A nonzero wParam asks for the text part only.
LRESULT GetItemRect(HWND hwnd, State& s, WPARAM text_only, LPARAM lparam) {
  auto* r = reinterpret_cast<RECT*>(lparam);
  if (!r) return FALSE;
  HTREEITEM item = nullptr;
  std::memcpy(&item, r, sizeof item);
  const NodeId id = IdOf(s, item);
  const int row = id == kNone ? -1 : RowOf(s, id);
  if (row < 0) return FALSE;
  *r = text_only ? TextRect(hwnd, s, id, row) : RowRect(hwnd, s, row);
  return TRUE;
}

// The first switch answers the codes that need no item. The second needs a known item and answers
// 0 for an unknown one or an unknown code.
LRESULT GetNextItem(HWND hwnd, const State& s, WPARAM how, LPARAM lparam) {
  const auto item = reinterpret_cast<HTREEITEM>(lparam);
  const NodeId id = IdOf(s, item);
  auto out = [&](NodeId n) { return reinterpret_cast<LRESULT>(n == kNone ? nullptr : HandleOf(s, n)); };
  const auto at = [&](NodeId n) -> const Node& { return s.nodes[std::size_t(n)]; };
  switch (how) {
    case TVGN_ROOT: return out(s.first_root);
    case TVGN_CARET: return out(s.selected);
    case TVGN_FIRSTVISIBLE: return out(NodeAtRow(s, s.top_row));
    case TVGN_LASTVISIBLE: return out(LastShown(s));
    // A drop highlight is never kept, so this always answers null.
    case TVGN_DROPHILITE: return 0;
    case TVGN_CHILD:
      if (!item || item == TVI_ROOT) return out(s.first_root);
      return id == kNone ? 0 : out(at(id).first_child);
    default: break;
  }
  if (id == kNone) return 0;
  switch (how) {
    case TVGN_NEXT: return out(at(id).next);
    case TVGN_PREVIOUS: return out(at(id).prev);
    case TVGN_PARENT: return out(at(id).parent);
    // Visible neighbours are reported only from an item that is itself shown.
    case TVGN_NEXTVISIBLE: return IsShown(s, id) ? out(NextShown(s, id)) : 0;
    case TVGN_PREVIOUSVISIBLE: return IsShown(s, id) ? out(PrevShown(s, id)) : 0;
    default: (void)hwnd; return 0;
  }
}

// Only the low byte of wParam picks the action. A null item with TVGN_CARET passes kNone to
// Select, but a handle that is not found fails.
LRESULT SelectItem(HWND hwnd, State& s, WPARAM how, LPARAM lparam) {
  const auto item = reinterpret_cast<HTREEITEM>(lparam);
  const NodeId id = IdOf(s, item);
  if (item && id == kNone) return FALSE;
  switch (how & 0xFF) {
    case TVGN_CARET: return Select(hwnd, id, TVC_UNKNOWN) ? TRUE : FALSE;
    case TVGN_FIRSTVISIBLE:
      if (id == kNone) return FALSE;
      EnsureVisible(hwnd, id);
      // EnsureVisible may send messages that delete the item or destroy the tree. The tree is
      // looked up again, and the item is checked, before its row is scrolled to the top.
      if (State* again = Find(hwnd); again && (IdOf(*again, item) != kNone)) SetTopRow(hwnd, RowOf(*again, id));
      return TRUE;
    case TVGN_DROPHILITE: return TRUE;
    default: return FALSE;
  }
}

// ItemFor supplies the computed state and child count. Each field is filled only when its mask bit
// is set.
LRESULT GetItem(const State& s, TVITEM* item) {
  if (!item) return FALSE;
  const NodeId id = IdOf(s, item->hItem);
  if (id == kNone) return FALSE;
  const TVITEM full = ItemFor(s, id);
  const Node& n = s.nodes[std::size_t(id)];
  if ((item->mask & TVIF_TEXT) && item->pszText && item->cchTextMax > 0) {
    // Text is cut to cchTextMax − 1 bytes and backed off any UTF-8 continuation byte. With
    // cchTextMax 2 and text "é", len goes from 1 to 0 and an empty string is returned.
    std::size_t len = std::min(n.text.size(), std::size_t(item->cchTextMax - 1));
    while (len > 0 && len < n.text.size() && (static_cast<unsigned char>(n.text[len]) & 0xC0) == 0x80) --len;
    std::memcpy(item->pszText, n.text.data(), len);
    item->pszText[len] = 0;
  }
  if (item->mask & TVIF_PARAM) item->lParam = n.data;
  if (item->mask & TVIF_IMAGE) item->iImage = n.image;
  if (item->mask & TVIF_SELECTEDIMAGE) item->iSelectedImage = n.selected_image;
  if (item->mask & TVIF_STATE) item->state = full.state & item->stateMask;
  if (item->mask & TVIF_CHILDREN) item->cChildren = full.cChildren;
  return TRUE;
}

LRESULT SetItem(HWND hwnd, State& s, const TVITEM* item) {
  if (!item) return FALSE;
  const NodeId id = IdOf(s, item->hItem);
  if (id == kNone) return FALSE;
  Node& n = s.nodes[std::size_t(id)];
  // The callback pointer leaves the stored text as it is. A null pointer clears it.
  if ((item->mask & TVIF_TEXT) && item->pszText != reinterpret_cast<char*>(std::intptr_t(-1))) {
    n.text = item->pszText ? item->pszText : "";
    // Resets the cached width to -1.
    n.text_width = -1;
  }
  if (item->mask & TVIF_PARAM) n.data = item->lParam;
  if (item->mask & TVIF_IMAGE) n.image = item->iImage;
  if (item->mask & TVIF_SELECTEDIMAGE) n.selected_image = item->iSelectedImage;
  if (item->mask & TVIF_STATE) {
    // TVIS_EXPANDED, TVIS_SELECTED and TVIS_EXPANDEDONCE are not written directly. With stateMask
    // TVIS_BOLD|TVIS_SELECTED and state TVIS_SELECTED, bold is cleared and the selection is left
    // unchanged.
    const UINT kept = ~UINT(TVIS_EXPANDED | TVIS_SELECTED | TVIS_EXPANDEDONCE);
    n.state = (n.state & ~(item->stateMask & kept)) | (item->state & item->stateMask & kept);
    // Expansion set this way changes the rows without notices, as a plain item write does.
    if (item->stateMask & TVIS_EXPANDED) SetExpanded(s, id, (item->state & TVIS_EXPANDED) != 0);
  }
  UpdateScroll(hwnd);
  Invalidate(hwnd);
  return TRUE;
}

// A wParam of -1 returns to the computed height. A positive value is capped at 255 and rounded up
// to even unless TVS_NONEVENHEIGHT is set, so 17 becomes 18 and 255 stays 255. Zero or any other
// negative value changes nothing but still rescrolls. Returns the previous height.
LRESULT SetItemHeight(HWND hwnd, State& s, WPARAM wparam) {
  const int previous = ItemHeight(s);
  const auto h = std::intptr_t(wparam);
  if (h == -1) {
    s.explicit_item_height = false;
    ResetItemHeight(hwnd, s);
  } else if (h > 0) {
    int height = int(std::min<std::intptr_t>(h, 255));
    if (!(GetWindowLong(hwnd, GWL_STYLE) & TVS_NONEVENHEIGHT)) height += height & 1;
    s.item_height = std::min(height, 255);
    s.explicit_item_height = true;
  }
  UpdateScroll(hwnd);
  Invalidate(hwnd);
  return previous;
}

// Handles the TVM_ messages. The A and W forms of each message are treated alike.
LRESULT TreeMessages(HWND hwnd, State& s, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case TVM_INSERTITEMA:
    case TVM_INSERTITEMW: return InsertItem(hwnd, s, reinterpret_cast<const TVINSERTSTRUCT*>(lparam));
    case TVM_DELETEITEM: return DeleteItem(hwnd, reinterpret_cast<HTREEITEM>(lparam)) ? TRUE : FALSE;
    case TVM_EXPAND: return Expand(hwnd, IdOf(s, reinterpret_cast<HTREEITEM>(lparam)), UINT(wparam)) ? TRUE : FALSE;
    case TVM_GETITEMRECT: return GetItemRect(hwnd, s, wparam, lparam);
    case TVM_GETCOUNT: return s.count;
    case TVM_GETIMAGELIST: return wparam == TVSIL_NORMAL ? reinterpret_cast<LRESULT>(s.images) : 0;
    case TVM_SETIMAGELIST: {
      // Only the normal image list is kept. Setting it resets the row height and widest_seen
      // before rescrolling.
      if (wparam != TVSIL_NORMAL) return 0;
      const HIMAGELIST previous = s.images;
      s.images = reinterpret_cast<HIMAGELIST>(lparam);
      ResetItemHeight(hwnd, s);
      s.widest_seen = 0;
      UpdateScroll(hwnd);
      Invalidate(hwnd);
      return reinterpret_cast<LRESULT>(previous);
    }
    case TVM_GETINDENT: return s.indent;
    case TVM_SETINDENT:
      // Any requested indent is held to 5 through 255 pixels.
      s.indent = std::clamp(int(std::intptr_t(wparam)), 5, 255);
      UpdateScroll(hwnd);
      Invalidate(hwnd);
      return 0;
    case TVM_GETNEXTITEM: return GetNextItem(hwnd, s, wparam, lparam);
    case TVM_SELECTITEM: return SelectItem(hwnd, s, wparam, lparam);
    case TVM_GETITEMA:
    case TVM_GETITEMW: return GetItem(s, reinterpret_cast<TVITEM*>(lparam));
    case TVM_SETITEMA:
    case TVM_SETITEMW: return SetItem(hwnd, s, reinterpret_cast<const TVITEM*>(lparam));
    case TVM_GETVISIBLECOUNT: return VisibleRows(hwnd, s);
    case TVM_HITTEST: {
      auto* info = reinterpret_cast<TVHITTESTINFO*>(lparam);
      if (!info) return 0;
      const NodeId id = HitTest(hwnd, s, info->pt, &info->flags);
      info->hItem = id == kNone ? nullptr : HandleOf(s, id);
      return reinterpret_cast<LRESULT>(info->hItem);
    }
    case TVM_ENSUREVISIBLE: {
      const NodeId id = IdOf(s, reinterpret_cast<HTREEITEM>(lparam));
      if (id == kNone) return FALSE;
      EnsureVisible(hwnd, id);
      return TRUE;
    }
    case TVM_SETITEMHEIGHT: return SetItemHeight(hwnd, s, wparam);
    case TVM_GETITEMHEIGHT: return ItemHeight(s);
    case TVM_SETBKCOLOR: return SwapColour(hwnd, s.background, lparam);
    case TVM_SETTEXTCOLOR: return SwapColour(hwnd, s.text_colour, lparam);
    case TVM_SETLINECOLOR: return SwapColour(hwnd, s.line_colour, lparam);
    // The background and text getters answer -1 for the default colour, while the line colour
    // getter answers CLR_DEFAULT.
    case TVM_GETBKCOLOR: return s.background == CLR_INVALID ? -1 : LRESULT(s.background);
    case TVM_GETTEXTCOLOR: return s.text_colour == CLR_INVALID ? -1 : LRESULT(s.text_colour);
    case TVM_GETLINECOLOR: return s.line_colour == CLR_INVALID ? LRESULT(CLR_DEFAULT) : LRESULT(s.line_colour);
    case TVM_GETITEMSTATE: {
      const NodeId id = IdOf(s, reinterpret_cast<HTREEITEM>(wparam));
      // wParam names the item, and lParam masks which state bits are returned.
      return id == kNone ? 0 : LRESULT(ItemFor(s, id).state & UINT(lparam));
    }
    case TVM_SORTCHILDREN:
    case TVM_SORTCHILDRENCB: return FALSE;  // items keep their insertion order
    case TVM_GETEDITCONTROL:
    case TVM_GETTOOLTIPS:
    case TVM_SETTOOLTIPS:
    case TVM_GETSCROLLTIME:
    case TVM_SETSCROLLTIME:
    case TVM_SETEXTENDEDSTYLE:
    // These messages are accepted and answer 0.
    case TVM_GETEXTENDEDSTYLE: return 0;
    default: return DefWindowProc(hwnd, msg, wparam, lparam);
  }
}

// The state lives from WM_NCCREATE to WM_NCDESTROY. Messages that arrive outside that span go to
// DefWindowProc.
LRESULT TreeProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_NCCREATE) {
    States().Create(hwnd);
    return DefWindowProc(hwnd, msg, wparam, lparam);
  }
  if (msg == WM_NCDESTROY) {
    States().Drop(hwnd);
    return DefWindowProc(hwnd, msg, wparam, lparam);
  }
  State* s = Find(hwnd);
  if (!s) return DefWindowProc(hwnd, msg, wparam, lparam);
  switch (msg) {
    case WM_CREATE:
      ResetItemHeight(hwnd, *s);
      UpdateScroll(hwnd);
      return 0;
    // All items are deleted here, while the state still exists, before WM_NCDESTROY drops it.
    case WM_DESTROY: DeleteItem(hwnd, TVI_ROOT); return 0;
    case WM_SIZE:
      UpdateScroll(hwnd);
      Invalidate(hwnd);
      return DefWindowProc(hwnd, msg, wparam, lparam);
    case WM_SETFONT:
      s->font = reinterpret_cast<HFONT>(wparam);
      // Each font change bumps font_serial and clears widest_seen, then recomputes the row height.
      ++s->font_serial;
      s->widest_seen = 0;
      ResetItemHeight(hwnd, *s);
      UpdateScroll(hwnd);
      // The tree repaints only when the low word of lParam is set.
      if (LOWORD(std::uintptr_t(lparam))) Invalidate(hwnd);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(s->font);
    case WM_SETREDRAW:
      // Turning redraw off only sets the flag. Turning it back on runs the default handling first,
      // looks the tree up again, clears layout_pending, and catches up with one rescroll and
      // repaint.
      if (wparam == 0) {
        s->redraw_off = true;
        return DefWindowProc(hwnd, msg, wparam, lparam);
      }
      DefWindowProc(hwnd, msg, wparam, lparam);
      if ((s = Find(hwnd))) {
        s->redraw_off = false;
        s->layout_pending = false;
        UpdateScroll(hwnd);
        Invalidate(hwnd);
      }
      return 0;
    case WM_ERASEBKGND: return 1;  // the paint fills every pixel
    case WM_PAINT:
    case WM_PRINTCLIENT:
    case WM_PRINT: return Paint(hwnd, msg, wparam, lparam);
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      // Losing focus clears the typed search. The notice goes out last, after the state and the
      // repaint request have been updated.
      s->focused = msg == WM_SETFOCUS;
      if (msg == WM_KILLFOCUS) s->search.clear();
      Invalidate(hwnd);
      SendSimple(hwnd, msg == WM_SETFOCUS ? NM_SETFOCUS : NM_KILLFOCUS);
      return 0;
    case WM_ENABLE: Invalidate(hwnd); return 0;
    // The dialog manager hands arrow keys and characters to the tree instead of using them itself.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_KEYDOWN: return OnKeyDown(hwnd, wparam);
    case WM_CHAR: return OnChar(hwnd, wparam);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MOUSEMOVE:
    case WM_MOUSELEAVE:
    case WM_MOUSEWHEEL:
    case WM_CAPTURECHANGED:
    case WM_CANCELMODE: return OnMouse(hwnd, msg, wparam, lparam);
    case WM_SETCURSOR: return OnSetCursor(hwnd, wparam, lparam);
    case WM_VSCROLL:
    case WM_HSCROLL: return OnScroll(hwnd, msg, wparam);
    default: return TreeMessages(hwnd, *s, msg, wparam, lparam);
  }
}

}  // namespace
}  // namespace controls::tree_view

namespace controls {

// Returns true at once if the class exists. CS_DBLCLKS lets WM_LBUTTONDBLCLK reach OnMouse.
bool RegisterTreeViewClass() {
  WNDCLASS existing;
  if (GetClassInfo(nullptr, kTreeViewClass, &existing)) return true;
  WNDCLASS wc;
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = tree_view::TreeProc;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = kTreeViewClass;
  return RegisterClass(&wc) != 0;
}

}  // namespace controls
