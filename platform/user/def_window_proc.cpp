// The default window procedure: non-client geometry and hit testing, the plain frame,
// system commands, painting and printing defaults, text, cursor and activation defaults.
#include <algorithm>
#include <cstring>

#include "platform/base/utf8.h"
#include "platform/user/input.h"
#include "platform/user/internal.h"
#include "platform/user/menu_internal.h"
#include "platform/user/message.h"
#include "platform/user/message_box.h"
#include "platform/user/nonclient_scrollbar.h"
#include "platform/user/paint.h"
#include "platform/user/scroll.h"
#include "platform/user/window.h"
#include "platform/user/session.h"

namespace user::internal {
namespace {

// The frame is drawn through a window DC with the client rectangle excluded, so client pixels stay
// untouched. Windows without a non-client area get nothing.
LRESULT OnNcPaint(HWND hwnd) {
  Window* w = Get(hwnd);
  if (!w || !HasNonClient(*w)) return 0;
  HDC dc = GetWindowDC(hwnd);
  if (!dc) return 0;
  ExcludeClipRect(dc, w->client.left, w->client.top, w->client.right, w->client.bottom);
  DrawDefaultFrame(hwnd, dc);
  ReleaseDC(hwnd, dc);
  return 0;
}

// The class brush fills the client area in client coordinates. The result is 1 when it erased and
// 0 when the class has no brush, so the caller knows the background was left alone.
LRESULT OnEraseBackground(HWND hwnd, HDC dc) {
  Window* w = Get(hwnd);
  if (!w || !dc || !w->cls->background) return 0;
  RECT r{0, 0, w->client.Width(), w->client.Height()};
  FillRect(dc, &r, w->cls->background);
  return 1;
}

// The frame, then the erase, then the client content, then the children are drawn into the given
// DC. The window is looked up again after each step that sends messages, because a handler may
// destroy it.
LRESULT OnPrint(HWND hwnd, HDC dc, LPARAM flags) {
  Window* w = Get(hwnd);
  if (!w || !dc) return 0;
  if ((flags & PRF_CHECKVISIBLE) && !IsWindowVisible(hwnd)) return 0;
  if ((flags & PRF_NONCLIENT) && HasNonClient(*w)) {
    // Saving and restoring the DC keeps the client exclusion from carrying over into the client
    // drawing that follows.
    const int saved = SaveDC(dc);
    ExcludeClipRect(dc, w->client.left, w->client.top, w->client.right, w->client.bottom);
    DrawDefaultFrame(hwnd, dc);
    RestoreDC(dc, saved);
  }
  if (!(w = Get(hwnd))) return 0;
  const int saved = SaveDC(dc);
  // With the non-client part included, the DC's origin is the window's top-left corner, so it is
  // moved to the client origin before the client is printed.
  if (flags & PRF_NONCLIENT) OffsetViewportOrgEx(dc, w->client.left, w->client.top, nullptr);
  IntersectClipRect(dc, 0, 0, w->client.Width(), w->client.Height());
  if (flags & PRF_ERASEBKGND) Send(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  if (flags & PRF_CLIENT) Send(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), flags);
  if ((flags & PRF_CHILDREN) && (w = Get(hwnd))) {
    // The child list is copied because the sent messages may add or remove children. It is walked
    // from its last entry to its first, and each visible child gets its own origin, its own clip
    // and PRF_NONCLIENT.
    const std::vector<HWND> kids = w->children;
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
      Window* c = Get(*it);
      if (!c || !(c->style & WS_VISIBLE)) continue;
      const int child_saved = SaveDC(dc);
      OffsetViewportOrgEx(dc, c->rect.left, c->rect.top, nullptr);
      IntersectClipRect(dc, 0, 0, c->rect.Width(), c->rect.Height());
      Send(*it, WM_PRINT, reinterpret_cast<WPARAM>(dc), flags | PRF_NONCLIENT);
      RestoreDC(dc, child_saved);
    }
  }
  RestoreDC(dc, saved);
  return 0;
}

LRESULT OnSetCursor(HWND hwnd, WPARAM wparam, LPARAM lparam) {
  Window* w = Get(hwnd);
  if (!w) return FALSE;
  // The parent is asked first, and a nonzero answer ends the search with TRUE.
  if (w->parent && Send(w->parent, WM_SETCURSOR, wparam, lparam)) return TRUE;
  // The hit code is sign-extended from the low word, so negative codes such as HTERROR arrive
  // intact.
  const LRESULT hit = LRESULT(std::int16_t(LOWORD(std::uintptr_t(lparam))));
  if (!(w = Get(hwnd))) return FALSE;
  // Asked on behalf of a child: the child's own defaults decide, not the parent's cursor.
  if (reinterpret_cast<HWND>(wparam) != hwnd) return FALSE;
  if (hit == HTERROR) {
    // Only a left press on an error area beeps; other mouse messages there do nothing.
    if (HIWORD(std::uintptr_t(lparam)) == WM_LBUTTONDOWN) MessageBeep(0);
    return FALSE;
  }
  if (hit == HTCLIENT) {
    // The client area shows the class cursor, or the standard arrow when the class has none.
    SetCursor(w->cls->cursor ? w->cls->cursor : LoadCursor(nullptr, IDC_ARROW));
    return TRUE;
  }
  SetBackendCursorForHit(hwnd, hit);
  return TRUE;
}

// Redraw off is Win32's: the window is validated with its children and loses WS_VISIBLE without
// being hidden (no WM_SHOWWINDOW, still on the screen), so IsWindowVisible is false and no
// invalidation reaches it, its own or its parent's. Redraw on gives back only the WS_VISIBLE it
// took: unlike Win32, it never shows a window that was hidden before, and repaints nothing.
void SetRedraw(HWND hwnd, bool on) {
  Window* w = Get(hwnd);
  if (!w) return;
  if (on) {
    // WS_VISIBLE is restored only if turning redraw off took it away.
    if (w->redraw_off) w->style |= WS_VISIBLE;
    w->redraw_off = false;
    return;
  }
  // A window that is already invisible is left alone, and redraw_off stays false so that redraw on
  // will not show it.
  if (!(w->style & WS_VISIBLE)) return;
  RedrawWindow(hwnd, nullptr, nullptr, RDW_VALIDATE | RDW_ALLCHILDREN);
  // Validation may run code that destroys the window, so it is looked up again.
  if (!(w = Get(hwnd))) return;
  w->style &= ~WS_VISIBLE;
  w->redraw_off = true;
}

// A control draws its text with the DC as the answer leaves it, so the default sets the colours
// that go with the brush it returns: text in the window text colour on the window colour for
// edits and lists, on the face colour for the rest; scroll bars in their own colours.
LRESULT OnControlColor(UINT msg, HDC dc) {
  if (msg == WM_CTLCOLORSCROLLBAR) {
    SetTextColor(dc, GetSysColor(COLOR_3DFACE));
    SetBkColor(dc, GetSysColor(COLOR_3DHILIGHT));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_SCROLLBAR));
  }
  const int background = msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORLISTBOX ? COLOR_WINDOW : COLOR_3DFACE;
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  SetBkColor(dc, GetSysColor(background));
  return reinterpret_cast<LRESULT>(GetSysColorBrush(background));
}

LRESULT OnSysCommand(HWND hwnd, WPARAM wparam, LPARAM lparam) {
  // The low four bits of a system command carry extra detail, such as the edge in SC_SIZE, so they
  // are masked off before dispatch.
  switch (wparam & 0xFFF0) {
    case SC_SIZE:
    case SC_MOVE: RunSizeMoveLoop(hwnd, wparam); return 0;
    case SC_CLOSE: Send(hwnd, WM_CLOSE, 0, 0); return 0;
    case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); return 0;
    case SC_MAXIMIZE: ShowWindow(hwnd, SW_MAXIMIZE); return 0;
    case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); return 0;
    case SC_KEYMENU:
      // Only the space key opens the system menu, at a point chosen for keyboard use.
      if (lparam == ' ') user::menus::TrackSystemMenu(hwnd, user::menus::SystemMenuKeyboardPoint(hwnd));
      return 0;
    case SC_VSCROLL:
    case SC_HSCROLL:
      BeginScrollBarTrack(hwnd, (wparam & 0xFFF0) == SC_VSCROLL ? SB_VERT : SB_HORZ,
                          POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)});
      return 0;
    default: return 0;  // no native menus here
  }
}

// The maximise button toggles between maximised and restored; any other hit maps to 0, meaning no
// command.
WPARAM CommandForButton(HWND hwnd, LRESULT hit) {
  switch (hit) {
    case HTCLOSE: return SC_CLOSE;
    case HTMINBUTTON: return SC_MINIMIZE;
    case HTMAXBUTTON: return IsZoomed(hwnd) ? SC_RESTORE : SC_MAXIMIZE;
    default: return 0;
  }
}

// A title button pressed: it acts when the button is released over it.
struct NonClientPress {
  HWND window = nullptr;
  LRESULT hit = 0;
};

NonClientPress& ThePress() { return user::SessionRecord<NonClientPress>(); }

LRESULT OnNcLButtonDown(HWND hwnd, WPARAM hit, LPARAM lparam) {
  switch (LRESULT(hit)) {
    case HTCAPTION:
      // The caption press goes through WM_SYSCOMMAND, so a program can intercept the move before
      // the loop starts.
      Send(hwnd, WM_SYSCOMMAND, SC_MOVE | WPARAM(HTCAPTION), lparam);
      return 0;
    case HTCLOSE:
    case HTMINBUTTON:
    case HTMAXBUTTON:
      // Title buttons do not act on the press. They are remembered so that the release can confirm
      // them.
      ThePress() = NonClientPress{hwnd, LRESULT(hit)};
      return 0;
    case HTLEFT: case HTRIGHT: case HTTOP: case HTTOPLEFT: case HTTOPRIGHT:
    case HTBOTTOM: case HTBOTTOMLEFT: case HTBOTTOMRIGHT:
      // The edge hit codes run from HTLEFT to HTBOTTOMRIGHT, so this adds 1 to 8 to SC_SIZE: HTTOP
      // gives SC_SIZE + 3.
      Send(hwnd, WM_SYSCOMMAND, SC_SIZE + WPARAM(hit - HTLEFT + 1), lparam);
      return 0;
    case HTVSCROLL:
      Send(hwnd, WM_SYSCOMMAND, SC_VSCROLL | WPARAM(hit), lparam);
      return 0;
    case HTHSCROLL:
      Send(hwnd, WM_SYSCOMMAND, SC_HSCROLL | WPARAM(hit), lparam);
      return 0;
    default:
      return 0;
  }
}

LRESULT OnNcLButtonUp(HWND hwnd, WPARAM hit, LPARAM lparam) {
  // Any release clears the press. The command is sent only when the release is on the same window
  // and the same button as the press.
  const bool pressed_here = ThePress().window == hwnd && ThePress().hit == LRESULT(hit);
  ThePress() = NonClientPress{};
  if (!pressed_here) return 0;
  if (const WPARAM cmd = CommandForButton(hwnd, LRESULT(hit))) Send(hwnd, WM_SYSCOMMAND, cmd, lparam);
  return 0;
}

LRESULT OnNcLButtonDblClk(HWND hwnd, WPARAM hit, LPARAM lparam) {
  Window* w = Get(hwnd);
  if (!w) return 0;
  // A caption double click toggles maximise only for windows with a maximise box; a system-menu
  // double click closes the window.
  if (LRESULT(hit) == HTCAPTION && (w->style & WS_MAXIMIZEBOX))
    Send(hwnd, WM_SYSCOMMAND, IsZoomed(hwnd) ? SC_RESTORE : SC_MAXIMIZE, lparam);
  else if (LRESULT(hit) == HTSYSMENU)
    Send(hwnd, WM_SYSCOMMAND, SC_CLOSE, lparam);
  else
    return OnNcLButtonDown(hwnd, hit, lparam);  // the second press of a button still presses it
  return 0;
}

LRESULT OnSetText(HWND hwnd, LPARAM lparam) {
  Window* w = Get(hwnd);
  if (!w) return FALSE;
  // A null text stores an empty title. The backend title follows, and a visible window with a full
  // caption marks its frame for redrawing.
  w->text = lparam ? reinterpret_cast<const char*>(lparam) : "";
  State& s = S();
  if (w->backend && s.display) s.display->SetTitle(w->backend, w->text);
  if ((w->style & WS_CAPTION) == WS_CAPTION && IsShown(hwnd) && HasNonClient(*w)) w->frame_pending = true;
  return TRUE;
}

LRESULT OnGetText(HWND hwnd, WPARAM size, LPARAM lparam) {
  Window* w = Get(hwnd);
  char* buffer = reinterpret_cast<char*>(lparam);
  if (!w || !buffer || size == 0) return 0;
  // size counts the terminator, so at most size − 1 bytes are copied. For "aé" (61 C3 A9) and size
  // 3, n starts at 2, steps back from the continuation byte to 1, and only "a" is copied. The
  // return is the byte count without the terminator.
  std::size_t n = std::min(w->text.size(), std::size_t(size - 1));
  // Never cut a character in two.
  while (n > 0 && n < w->text.size() && (static_cast<unsigned char>(w->text[n]) & 0xC0) == 0x80) --n;
  std::memcpy(buffer, w->text.data(), n);
  buffer[n] = 0;
  return LRESULT(n);
}

LRESULT OnWindowPosChanged(HWND hwnd, const WINDOWPOS* wp) {
  Window* w = Get(hwnd);
  if (!w || !wp) return 0;
  if (!(wp->flags & SWP_NOCLIENTMOVE))
    Send(hwnd, WM_MOVE, 0, MAKELPARAM(w->rect.left + w->client.left, w->rect.top + w->client.top));
  if (!(w = Get(hwnd))) return 0;
  if (!(wp->flags & SWP_NOCLIENTSIZE)) {
    const WPARAM kind = (w->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : (w->style & WS_MINIMIZE) ? SIZE_MINIMIZED : SIZE_RESTORED;
    // A minimised window has no client area to speak of.
    const LPARAM size = kind == SIZE_MINIMIZED ? 0 : MAKELPARAM(w->client.Width(), w->client.Height());
    Send(hwnd, WM_SIZE, kind, size);
  }
  return 0;
}

}  // namespace

}  // namespace user::internal

using namespace user::internal;

// Unknown handles answer 0. Every message not handled below also answers 0.
LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  Window* w = Get(hwnd);
  if (!w) return 0;
  switch (msg) {
    case WM_NCCREATE: return TRUE;
    case WM_NCCALCSIZE:
      // A nonzero wparam means lparam is NCCALCSIZE_PARAMS and only its first rectangle is
      // replaced; otherwise lparam is a single RECT.
      if (wparam) {
        auto* p = reinterpret_cast<NCCALCSIZE_PARAMS*>(lparam);
        if (p) p->rgrc[0] = ComputeClientRect(*w, p->rgrc[0]);
      } else if (auto* r = reinterpret_cast<RECT*>(lparam)) {
        *r = ComputeClientRect(*w, *r);
      }
      return 0;
    case WM_NCHITTEST: return DefaultHitTest(hwnd, POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)});
    case WM_NCPAINT: return OnNcPaint(hwnd);
    case WM_NCACTIVATE: return TRUE;
    case WM_ERASEBKGND: return OnEraseBackground(hwnd, reinterpret_cast<HDC>(wparam));
    case WM_PAINT:
      // With no DC in wparam, the empty BeginPaint/EndPaint pair validates the update region so
      // WM_PAINT stops coming back.
      if (!wparam) {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
      }
      return 0;
    case WM_PRINT: return OnPrint(hwnd, reinterpret_cast<HDC>(wparam), lparam);
    case WM_SETREDRAW: SetRedraw(hwnd, wparam != 0); return 0;
    case WM_SETTEXT: return OnSetText(hwnd, lparam);
    case WM_GETTEXT: return OnGetText(hwnd, wparam, lparam);
    // The length is in bytes of the stored text, not in characters.
    case WM_GETTEXTLENGTH: return LRESULT(w->text.size());
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_SYSCOMMAND: return OnSysCommand(hwnd, wparam, lparam);
    case WM_NCLBUTTONDOWN: return OnNcLButtonDown(hwnd, wparam, lparam);
    case WM_NCLBUTTONUP: return OnNcLButtonUp(hwnd, wparam, lparam);
    case WM_NCLBUTTONDBLCLK: return OnNcLButtonDblClk(hwnd, wparam, lparam);
    case WM_RBUTTONUP: {
      POINT p{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
      // WM_CONTEXTMENU carries screen coordinates, so the client point of the click is converted
      // first.
      ClientToScreen(hwnd, &p);
      Send(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(p.x, p.y));
      return 0;
    }
    case WM_NCRBUTTONUP:
      Send(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), lparam);
      return 0;
    case WM_CONTEXTMENU:
      // A child defers its context menu to its parent and returns the parent's answer.
      if (w->parent) return Send(w->parent, WM_CONTEXTMENU, wparam, lparam);
      // A right click on the caption opens the system menu where it was made.
      if (lparam != -1) {
        // The caption test is skipped for a keyboard request (lparam −1), which has no point.
        const LRESULT hit = Send(hwnd, WM_NCHITTEST, 0, lparam);
        if (hit == HTCAPTION || hit == HTSYSMENU)
          user::menus::TrackSystemMenu(hwnd, POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)});
      }
      return 0;
    case WM_SYSKEYDOWN:
      // Bit 29 of lparam is set when Alt is held, so only Alt+F4 closes the top-level window.
      if (wparam == VK_F4 && (lparam & (LPARAM(1) << 29))) Send(TopLevelOf(hwnd), WM_SYSCOMMAND, SC_CLOSE, 0);
      // Shift+F10 asks for the focused window's context menu at no particular point.
      if (wparam == VK_F10 && GetKeyState(int(VK_SHIFT)) < 0)
        Send(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), -1);
      return 0;
    case WM_KEYUP:
    case WM_SYSKEYUP:
      if (wparam == VK_APPS) Send(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), -1);
      return 0;
    case WM_SYSCHAR:
      if (wparam == ' ') Send(TopLevelOf(hwnd), WM_SYSCOMMAND, SC_KEYMENU, ' ');
      return 0;
    case WM_SETCURSOR: return OnSetCursor(hwnd, wparam, lparam);
    case WM_MOUSEACTIVATE:
      if (w->parent) {
        // A parent's nonzero answer decides; a zero answer falls back to activating. Only
        // top-level windows honour WS_EX_NOACTIVATE.
        if (const LRESULT r = Send(w->parent, WM_MOUSEACTIVATE, wparam, lparam)) return r;
        return MA_ACTIVATE;
      }
      return (w->ex_style & WS_EX_NOACTIVATE) ? MA_NOACTIVATE : MA_ACTIVATE;
    case WM_ACTIVATE:
      // The high word is nonzero for a minimised window. A restored activation moves focus to the
      // window only when focus lies outside its top-level window.
      if (LOWORD(wparam) != WA_INACTIVE && !HIWORD(wparam)) {
        const HWND focus = GetFocus();
        if (!focus || TopLevelOf(focus) != hwnd) SetFocus(hwnd);
      }
      return 0;
    case WM_WINDOWPOSCHANGED: return OnWindowPosChanged(hwnd, reinterpret_cast<const WINDOWPOS*>(lparam));
    case WM_MOUSEWHEEL:
      // The wheel message climbs to the top-level window, which drops it.
      if (w->parent) return Send(w->parent, msg, wparam, lparam);
      return 0;
    case WM_CANCELMODE:
      if (GetCapture() == hwnd) ReleaseCapture();
      return 0;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORSCROLLBAR:
      return OnControlColor(msg, reinterpret_cast<HDC>(wparam));
    default: return 0;
  }
}
