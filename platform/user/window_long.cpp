// Window data (GetWindowLong family), properties and window text.
#include <algorithm>
#include <cstring>
#include <strings.h>

#include "platform/base/utf8.h"
#include "platform/user/internal.h"
#include "platform/user/message.h"
#include "platform/user/paint.h"
#include "platform/user/window.h"

namespace user::internal {
namespace {

// Acts only when WS_EX_LAYERED flips. Turning it on keeps the backend unlayered until a picture is
// given. Turning it off restores opaque defaults and invalidates the whole window, so normal
// painting replaces the layered picture. Input passes through only while both LAYERED and
// TRANSPARENT are set, and the backend is told only when that pair changes.
void ApplyExStyleToBackend(Window& w, DWORD old_ex) {
  State& s = S();
  if (!w.backend || !s.display) return;
  const DWORD ex = w.ex_style;
  if ((ex ^ old_ex) & WS_EX_LAYERED) {
    if (ex & WS_EX_LAYERED) {
      s.display->SetLayered(w.backend, false);
    } else {
      w.layered_picture = false;
      w.layered_alpha = 255;
      w.layered_flags = 0;
      s.display->SetLayered(w.backend, false);
      s.display->SetOpacity(w.backend, 255);
      InvalidateInternal(w.handle, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    }
  }
  const bool click_through = (ex & WS_EX_LAYERED) && (ex & WS_EX_TRANSPARENT);
  const bool was = (old_ex & WS_EX_LAYERED) && (old_ex & WS_EX_TRANSPARENT);
  if (click_through != was) s.display->SetInputTransparent(w.backend, click_through);
}

// Callers check the handle first. The WM_STYLECHANGING handler may edit ss.styleNew, and the
// edited value is the one applied. The old value is returned.
LONG_PTR SetStyle(HWND hwnd, int index, DWORD value) {
  Window* w = Get(hwnd);
  STYLESTRUCT ss;
  ss.styleOld = index == GWL_STYLE ? w->style : w->ex_style;
  ss.styleNew = value;
  Send(hwnd, WM_STYLECHANGING, WPARAM(index), reinterpret_cast<LPARAM>(&ss));
  if (!(w = Get(hwnd))) return 0;
  if (index == GWL_STYLE) {
    const DWORD old = w->style;
    w->style = ss.styleNew;
    // A visibility change made this way is silent: no WM_SHOWWINDOW, no position messages.
    if (((old ^ w->style) & WS_VISIBLE) && w->backend && S().display)
      S().display->SetVisible(w->backend, (w->style & WS_VISIBLE) != 0);
  } else {
    const DWORD old = w->ex_style;
    // Topmost is changed through SetWindowPos only.
    w->ex_style = (ss.styleNew & ~WS_EX_TOPMOST) | (old & WS_EX_TOPMOST);
    ApplyExStyleToBackend(*w, old);
  }
  // The styles the backend window's kind, task-bar presence and sizing come from.
  constexpr DWORD kSpecStyles = WS_POPUP | WS_CAPTION | WS_THICKFRAME;
  constexpr DWORD kSpecExStyles = WS_EX_TOOLWINDOW | WS_EX_APPWINDOW | WS_EX_NOACTIVATE;
  // Compares against the style actually stored, so a bit that the handler or the topmost masking
  // left unchanged does not reconfigure the backend.
  const DWORD changed = ss.styleOld ^ (index == GWL_STYLE ? w->style : w->ex_style);
  if (!w->parent && (changed & (index == GWL_STYLE ? kSpecStyles : kSpecExStyles))) ReconfigureBackend(*w);
  Send(hwnd, WM_STYLECHANGED, WPARAM(index), reinterpret_cast<LPARAM>(&ss));
  return LONG_PTR(ss.styleOld);
}

// Names match case-insensitively ("Foo" finds "FOO"); the search is a linear scan in insertion
// order.
std::vector<std::pair<std::string, HANDLE>>::iterator FindProp(Window& w, const char* name) {
  return std::find_if(w.props.begin(), w.props.end(),
                      [name](const auto& p) { return strcasecmp(p.first.c_str(), name) == 0; });
}

}  // namespace

}  // namespace user::internal

using namespace user::internal;

// Byte offsets map to 8-byte slots: with two slots, indexes 0 and 8 are valid, and 4, 16 or a
// negative index return 0. For GWLP_HWNDPARENT, a child returns its parent and a top-level window
// returns its owner.
LONG_PTR GetWindowLongPtr(HWND hwnd, int index) {
  Window* w = Get(hwnd);
  if (!w) return 0;
  switch (index) {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_HINSTANCE: return 0;
    case GWLP_HWNDPARENT: return reinterpret_cast<LONG_PTR>(w->parent ? w->parent : w->owner);
    case GWLP_ID: return w->id;
    case GWL_STYLE: return LONG_PTR(w->style);
    case GWL_EXSTYLE: return LONG_PTR(w->ex_style);
    case GWLP_USERDATA: return w->user_data;
    default:
      if (index >= 0 && index % 8 == 0 && std::size_t(index / 8) < w->extra.size()) return w->extra[std::size_t(index / 8)];
      return 0;
  }
}

LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value) {
  Window* w = Get(hwnd);
  if (!w) return 0;
  LONG_PTR old = 0;
  switch (index) {
    case GWLP_WNDPROC:
      // Returns 0 and keeps the old procedure.
      if (!value) return 0;  // a window always has a procedure
      old = reinterpret_cast<LONG_PTR>(w->proc);
      w->proc = reinterpret_cast<WNDPROC>(value);
      return old;
    case GWLP_ID:
      old = w->id;
      w->id = value;
      return old;
    case GWLP_USERDATA:
      old = w->user_data;
      w->user_data = value;
      return old;
    case GWLP_HWNDPARENT:
      // A child's parent cannot be changed here; only a top-level window's owner can. An owner
      // that resolves to the window itself becomes null.
      if (w->parent) return 0;
      old = reinterpret_cast<LONG_PTR>(w->owner);
      w->owner = TopLevelOf(reinterpret_cast<HWND>(value));
      if (w->owner == hwnd) w->owner = nullptr;
      ReconfigureBackend(*w);
      return old;
    case GWL_STYLE:
    case GWL_EXSTYLE:
      return SetStyle(hwnd, index, DWORD(value));
    default:
      // An out-of-range index writes nothing and returns 0.
      if (index >= 0 && index % 8 == 0 && std::size_t(index / 8) < w->extra.size()) {
        old = w->extra[std::size_t(index / 8)];
        w->extra[std::size_t(index / 8)] = value;
      }
      return old;
  }
}

LONG GetWindowLong(HWND hwnd, int index) { return LONG(GetWindowLongPtr(hwnd, index)); }

LONG SetWindowLong(HWND hwnd, int index, LONG value) {
  // Styles are 32-bit values: keep them unsigned on the way in.
  const LONG_PTR v = (index == GWL_STYLE || index == GWL_EXSTYLE) ? LONG_PTR(DWORD(value)) : LONG_PTR(value);
  return LONG(SetWindowLongPtr(hwnd, index, v));
}

BOOL SetProp(HWND hwnd, const char* name, HANDLE data) {
  Window* w = Get(hwnd);
  // Empty names are refused here, whereas GetProp and RemoveProp accept them and simply find
  // nothing.
  if (!w || !name || !*name) return FALSE;
  auto it = FindProp(*w, name);
  if (it != w->props.end()) it->second = data;
  else w->props.emplace_back(name, data);
  return TRUE;
}

HANDLE GetProp(HWND hwnd, const char* name) {
  Window* w = Get(hwnd);
  if (!w || !name) return nullptr;
  auto it = FindProp(*w, name);
  return it == w->props.end() ? nullptr : it->second;
}

HANDLE RemoveProp(HWND hwnd, const char* name) {
  Window* w = Get(hwnd);
  if (!w || !name) return nullptr;
  auto it = FindProp(*w, name);
  if (it == w->props.end()) return nullptr;
  HANDLE data = it->second;
  w->props.erase(it);
  return data;
}

int EnumProps(HWND hwnd, PROPENUMPROC proc) {
  Window* w = Get(hwnd);
  if (!w || !proc) return -1;
  // A copy, so the callback may add or remove properties. The result is -1 with no properties, 0
  // when the callback stopped, and otherwise the last value returned.
  const auto props = w->props;
  int last = -1;
  for (const auto& [name, data] : props) {
    last = proc(hwnd, name.c_str(), data);
    if (!last) break;
  }
  return last;
}

BOOL SetWindowText(HWND hwnd, const char* text) {
  if (!Get(hwnd)) return FALSE;
  // Goes through WM_SETTEXT so the window procedure stores the text; null is sent as an empty
  // string.
  return Send(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) ? TRUE : FALSE;
}

int GetWindowText(HWND hwnd, char* buffer, int size) {
  if (!buffer || size <= 0) return 0;
  // Cleared first, so the caller gets an empty string when the window is gone or the handler
  // writes nothing.
  buffer[0] = 0;
  if (!Get(hwnd)) return 0;
  return int(Send(hwnd, WM_GETTEXT, WPARAM(size), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND hwnd) {
  if (!Get(hwnd)) return 0;
  return int(Send(hwnd, WM_GETTEXTLENGTH, 0, 0));
}
