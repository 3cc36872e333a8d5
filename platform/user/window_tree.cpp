// Parent, child and owner links, z-order walks, enumeration and finding windows by point.
#include <algorithm>
#include <cstring>

#include "platform/user/internal.h"
#include "platform/user/message.h"
#include "platform/user/paint.h"
#include "platform/user/window.h"

namespace user::internal {
namespace {

// Walks depth-first, each child before its own children. The child list is copied so the callback
// may create or destroy windows; children destroyed mid-walk are skipped, and false from the
// callback ends the whole walk.
bool EnumDescendants(HWND parent, WNDENUMPROC proc, LPARAM lparam) {
  Window* w = Get(parent);
  if (!w) return true;
  const std::vector<HWND> children = w->children;
  for (HWND c : children) {
    if (!Get(c)) continue;
    if (!proc(c, lparam)) return false;
    if (!EnumDescendants(c, proc, lparam)) return false;
  }
  return true;
}

}  // namespace

}  // namespace user::internal

using namespace user::internal;

// A child's parent comes first; a top-level window yields its owner only when it is a pop-up, else
// null.
HWND GetParent(HWND hwnd) {
  Window* w = Get(hwnd);
  if (!w) return nullptr;
  if (w->parent) return w->parent;
  return (w->style & WS_POPUP) ? w->owner : nullptr;
}

// GA_PARENT yields null for top-level windows, and any other flag value yields null.
HWND GetAncestor(HWND hwnd, UINT flags) {
  Window* w = Get(hwnd);
  if (!w) return nullptr;
  switch (flags) {
    case GA_PARENT: return w->parent;
    case GA_ROOT: return TopLevelOf(hwnd);
    case GA_ROOTOWNER: {
      // Win32 walks GetParent: parents, then owners of pop-ups; an owned overlapped window ends
      // the chain. Owners set afterwards could close a loop: the walk stops once around.
      HWND h = hwnd;
      // Capping the steps at the slot count keeps an owner loop that does not pass back through
      // hwnd from running forever.
      for (std::size_t steps = 0, limit = S().slots.size(); steps < limit; ++steps) {
        const HWND next = GetParent(h);
        if (!next || next == hwnd) break;
        h = next;
      }
      return h;
    }
    default: return nullptr;
  }
}

// HWND_MESSAGE makes the window a message-only top-level window. The old parent is returned, and a
// top-level window returns null here just as a failure does.
HWND SetParent(HWND child, HWND new_parent) {
  Window* w = Get(child);
  if (!w) return nullptr;
  const bool to_message = new_parent == HWND_MESSAGE;
  if (to_message) new_parent = nullptr;
  else if (new_parent && !Get(new_parent)) return nullptr;
  if (to_message && (w->style & WS_VISIBLE)) {
    // A message-only window is never on the screen: it leaves it first, as any hidden window.
    ShowWindow(child, SW_HIDE);
    // Hiding sends messages that may destroy the window, so the pointer is fetched again.
    if (!(w = Get(child))) return nullptr;
  }
  // A window cannot become its own descendant.
  for (Window* p = Get(new_parent); p; p = Get(p->parent))
    if (p->handle == child) return nullptr;
  State& s = S();
  const HWND old_parent = w->parent;
  const bool was_visible = (w->style & WS_VISIBLE) != 0;
  // The old parent's area is invalidated while the window still sits at its old place.
  if (was_visible && old_parent) InvalidateParentArea(child, w->rect);
  UnlinkFromZOrder(child);
  // A window leaving the top level gives up its backend window and surface; its pixels are drawn
  // into its new top-level window from now on.
  if (!old_parent && w->backend) {
    s.display->DestroyWindow(w->backend);
    w->backend = 0;
    w->surface.Clear();
    w->dirty.Clear();  // its pixels now go to its new top-level window
  }
  w->parent = new_parent;
  w->message_only = to_message;
  // A message-only window keeps no owner and no pixels.
  if (to_message) {
    w->owner = nullptr;
    w->surface.Clear();
  }
  // The window joins the top of its band in the new sibling list.
  LinkIntoZOrder(child, HWND_TOP);
  // The surface is sized before the backend window is created from it. Stacking is resynced
  // because a new entry has joined top_levels.
  if (!new_parent && !to_message) {
    // The same window on the screen as one created top-level with these styles: kind, owner
    // (kept while it was a child), topmost, no-activate, task-bar presence, shape and alpha.
    ResizeSurface(*w);
    w->backend = s.display->CreateWindow(BackendSpec(*w));
    SyncBackendAttributes(*w);
    if (w->style & WS_VISIBLE) s.display->SetVisible(w->backend, true);
    SyncBackendStacking();
  }
  // The whole window and its children are repainted at their new place.
  if (was_visible) InvalidateInternal(child, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  return old_parent;
}

// GW_OWNER answers only for top-level windows. A window missing from its own sibling list gets
// null for GW_HWNDNEXT and GW_HWNDPREV, while GW_HWNDFIRST and GW_HWNDLAST still answer.
HWND GetWindow(HWND hwnd, UINT cmd) {
  Window* w = Get(hwnd);
  if (!w) return nullptr;
  if (cmd == GW_CHILD) return w->children.empty() ? nullptr : w->children.front();
  if (cmd == GW_OWNER) return w->parent ? nullptr : w->owner;
  const std::vector<HWND>& list = SiblingList(*w);
  if (list.empty()) return nullptr;
  auto it = std::find(list.begin(), list.end(), hwnd);
  switch (cmd) {
    case GW_HWNDFIRST: return list.front();
    case GW_HWNDLAST: return list.back();
    case GW_HWNDNEXT: return (it == list.end() || it + 1 == list.end()) ? nullptr : *(it + 1);
    case GW_HWNDPREV: return (it == list.end() || it == list.begin()) ? nullptr : *(it - 1);
    default: return nullptr;
  }
}

// A null handle asks for the topmost top-level window.
HWND GetTopWindow(HWND hwnd) {
  if (!hwnd) return S().top_levels.empty() ? nullptr : S().top_levels.front();
  Window* w = Get(hwnd);
  return (!w || w->children.empty()) ? nullptr : w->children.front();
}

// Callers passing this null on get the top-level behaviour of functions here that read null as the
// desktop, such as EnumChildWindows and FindWindowEx.
HWND GetDesktopWindow() { return nullptr; }

// True only for strict descendants, so a window is not its own child; a climb that meets a stale
// parent ends in FALSE.
BOOL IsChild(HWND parent, HWND hwnd) {
  if (!Get(parent)) return FALSE;
  for (Window* w = Get(hwnd); w && w->parent; w = Get(w->parent))
    if (w->parent == parent) return TRUE;
  return FALSE;
}

// A null parent enumerates only top-level windows, not their descendants.
BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lparam) {
  if (!proc) return FALSE;
  if (!parent) return EnumWindows(proc, lparam);
  if (!Get(parent)) return FALSE;
  return EnumDescendants(parent, proc, lparam) ? TRUE : FALSE;
}

// The list is copied so the callback may change windows; message-only windows are never visited,
// and the order runs from the top of the z-order.
BOOL EnumWindows(WNDENUMPROC proc, LPARAM lparam) {
  if (!proc) return FALSE;
  const std::vector<HWND> tops = S().top_levels;
  for (HWND t : tops) {
    if (!Get(t)) continue;
    if (!proc(t, lparam)) return FALSE;
  }
  return TRUE;
}

HWND FindWindow(const char* class_name, const char* window_name) {
  return FindWindowEx(nullptr, nullptr, class_name, window_name);
}

// A null class name or text matches any window; otherwise each must equal the window's own. A
// child_after absent from the list yields null, and a null parent searches top-level windows only.
HWND FindWindowEx(HWND parent, HWND child_after, const char* class_name, const char* window_name) {
  const std::vector<HWND>* list = nullptr;
  if (!parent) list = &S().top_levels;
  else if (parent == HWND_MESSAGE) list = &S().message_windows;
  else if (Window* p = Get(parent)) list = &p->children;
  if (!list) return nullptr;
  auto it = list->begin();
  if (child_after) {
    it = std::find(list->begin(), list->end(), child_after);
    if (it == list->end()) return nullptr;
    ++it;
  }
  for (; it != list->end(); ++it) {
    Window* w = Get(*it);
    if (!w) continue;
    if (class_name && w->cls->name != class_name) continue;
    if (window_name && w->text != window_name) continue;
    return *it;
  }
  return nullptr;
}

HWND WindowFromPoint(POINT screen_point) { return WindowAtScreenPoint(screen_point); }

// pt is in the parent's client coordinates, the same space as the children's rects. Only direct
// children are tested, from the top of the z-order, and the first one whose rect holds the point
// wins; a point inside the client area but over no child yields the parent.
HWND ChildWindowFromPointEx(HWND parent, POINT pt, UINT flags) {
  Window* w = Get(parent);
  if (!w) return nullptr;
  if (pt.x < 0 || pt.y < 0 || pt.x >= w->client.Width() || pt.y >= w->client.Height()) return nullptr;
  for (HWND c : w->children) {
    Window* cw = Get(c);
    if (!cw) continue;
    if ((flags & CWP_SKIPINVISIBLE) && !(cw->style & WS_VISIBLE)) continue;
    if ((flags & CWP_SKIPDISABLED) && (cw->style & WS_DISABLED)) continue;
    if ((flags & CWP_SKIPTRANSPARENT) && (cw->ex_style & WS_EX_TRANSPARENT)) continue;
    if (InRect(cw->rect, pt)) return c;
  }
  return parent;
}

HWND ChildWindowFromPoint(HWND parent, POINT pt) { return ChildWindowFromPointEx(parent, pt, CWP_ALL); }

// Only direct children are searched, and the first in z-order with the ID wins.
HWND GetDlgItem(HWND parent, int id) {
  Window* w = Get(parent);
  if (!w) return nullptr;
  for (HWND c : w->children)
    if (Window* cw = Get(c); cw && cw->id == id) return c;
  return nullptr;
}

// Top-level windows answer 0, because their id field is not read as a control ID.
int GetDlgCtrlID(HWND hwnd) {
  Window* w = Get(hwnd);
  return w && w->parent ? int(w->id) : 0;
}
