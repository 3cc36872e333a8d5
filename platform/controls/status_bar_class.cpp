// The status bar's window procedure: panels and their texts, simple mode, placement along
// the parent's edge and the size grip's hit testing.
#include <algorithm>
#include <cstring>

#include "platform/controls/list_box_support.h"
#include "platform/controls/paint_message.h"
#include "platform/controls/status_bar_state.h"
#include "platform/controls/window_state.h"

namespace controls::status_bar {
namespace {

// Added to SC_SIZE on WM_NCLBUTTONDOWN so the top-level window is sized from its bottom-right
// corner.
constexpr WPARAM kWmszBottomRight = 8;

// One table serves every status bar. It is created on first use.
WindowStates<State>& States() {
  static WindowStates<State> states;
  return states;
}

// Takes the taller of the SB_SETMINHEIGHT minimum and the font cell plus 3, each with the vertical
// border added above and below. With tmHeight 16 and min_height 0 this gives max(4, 23) = 23.
int BarHeight(const State& s) {
  user::ScopedMeasuringDC dc(support::FontOrDefault(s.font));
  TEXTMETRIC tm{};
  GetTextMetrics(dc.get(), &tm);
  return std::max<int>(s.min_height + 2 * kBorderVertical, tm.tmHeight + 2 * kBorderVertical + 3);
}

// Places the bar along the bottom (or top) edge of its parent, as wide as the parent's
// client area, unless its styles leave the placing to someone else.
void Align(HWND hwnd) {
  // The `aligning` flag stops re-entry, because SetWindowPos sends WM_SIZE, which calls Align
  // again. The state is looked up again afterwards, since that message may destroy the bar.
  State* s = Find(hwnd);
  const LONG style = GetWindowLong(hwnd, GWL_STYLE);
  const HWND parent = GetParent(hwnd);
  if (!s || s->aligning || !parent || !(style & WS_CHILD) || (style & (CCS_NORESIZE | CCS_NOPARENTALIGN))) return;
  RECT area{};
  GetClientRect(parent, &area);
  const int height = BarHeight(*s);
  // CCS_BOTTOM covers both low bits. Only CCS_TOP on its own places the bar at the top;
  // CCS_NOMOVEY alone, both bits, or neither bit place it at the bottom.
  const bool top = (style & CCS_BOTTOM) == CCS_TOP;
  s->aligning = true;
  SetWindowPos(hwnd, nullptr, 0, top ? 0 : area.bottom - height, area.Width(), height, SWP_NOZORDER | SWP_NOACTIVATE);
  if ((s = Find(hwnd))) s->aligning = false;
}

// SB_SIMPLEID always names the simple panel, whatever the mode. Any index past the last panel
// gives null.
Panel* PanelAt(State& s, WPARAM index) {
  if (index == SB_SIMPLEID) return &s.simple_panel;
  return index < s.panels.size() ? &s.panels[index] : nullptr;
}

void InvalidatePanel(HWND hwnd, const State& s, std::size_t index) {
  RECT r{};
  // In simple mode only the simple panel is on screen.
  if (s.simple != (index == SB_SIMPLEID)) return;
  if (PanelRect(hwnd, s, index, &r)) InvalidateRect(hwnd, &r, FALSE);
}

LRESULT SetText(HWND hwnd, State& s, WPARAM wparam, LPARAM lparam) {
  // The low byte is the panel index. Everything above it is stored as the panel's flags, replacing
  // the old flags.
  const WPARAM index = wparam & 0xFF;
  Panel* panel = PanelAt(s, index);
  if (!panel) return FALSE;
  panel->flags = wparam & ~WPARAM(0xFF);
  // An owner-drawn panel keeps lParam as a plain value and never reads it as a string.
  if (panel->flags & SBT_OWNERDRAW) {
    panel->data = lparam;
    panel->text.clear();
  } else {
    // A null string becomes empty text.
    panel->text = lparam ? reinterpret_cast<const char*>(lparam) : "";
    panel->data = 0;
  }
  InvalidatePanel(hwnd, s, index);
  return TRUE;
}

// Serves both the text and the length messages. The low word is the byte length, capped at 0xFFFF,
// and the high word is the flags. A 5-byte text with SBT_POPOUT returns 0x02000005. An owner-drawn
// panel returns its data unchanged.
LRESULT GetText(State& s, UINT msg, WPARAM index, LPARAM buffer) {
  Panel* panel = PanelAt(s, index & 0xFF);
  if (!panel) return 0;
  if (panel->flags & SBT_OWNERDRAW) return panel->data;
  const LRESULT length = LRESULT(std::min<std::size_t>(panel->text.size(), 0xFFFF));
  if ((msg == SB_GETTEXTA || msg == SB_GETTEXTW) && buffer) {
    // The caller sizes the buffer from SB_GETTEXTLENGTH, as the message has no size.
    std::memcpy(reinterpret_cast<char*>(buffer), panel->text.data(), std::size_t(length));
    // The buffer must hold length + 1 bytes.
    reinterpret_cast<char*>(buffer)[length] = 0;
  }
  return length | (LRESULT(panel->flags & 0xFFFF) << 16);
}

// Accepts 1 to 256 edges. Resizing keeps the texts of the panels that remain, adds empty panels,
// and drops the panels past the new count.
LRESULT SetParts(HWND hwnd, State& s, WPARAM count, LPARAM edges) {
  const int* in = reinterpret_cast<const int*>(edges);
  if (count == 0 || count > kMaxPanels || !in) return FALSE;
  s.right_edges.assign(in, in + count);
  s.panels.resize(count);
  InvalidateRect(hwnd, nullptr, FALSE);
  return TRUE;
}

// Copies at most `count` edges, but always returns the full panel count. A null buffer only asks
// for that count.
LRESULT GetParts(const State& s, WPARAM count, LPARAM out) {
  if (auto* edges = reinterpret_cast<int*>(out)) {
    const std::size_t n = std::min<std::size_t>(count, s.right_edges.size());
    std::copy_n(s.right_edges.begin(), n, edges);
  }
  return LRESULT(s.right_edges.size());
}

// lParam is in screen coordinates. A hit on the grip reports HTBOTTOMRIGHT, which WM_NCLBUTTONDOWN
// then turns into a resize.
LRESULT HitTest(HWND hwnd, LPARAM lparam) {
  POINT p{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
  ScreenToClient(hwnd, &p);
  const RECT grip = GripRect(hwnd);
  if (PtInRect(&grip, p)) return HTBOTTOMRIGHT;
  return DefWindowProc(hwnd, WM_NCHITTEST, 0, lparam);
}

}  // namespace

State* Find(HWND hwnd) { return States().Find(hwnd); }

// The grip is a square one scroll bar wide, capped at the bar's height. With SM_CXVSCROLL 17 and a
// 200×23 client area it is {183,6,200,23}.
RECT GripRect(HWND hwnd) {
  if (!(GetWindowLong(hwnd, GWL_STYLE) & SBARS_SIZEGRIP)) return {};
  const HWND top = GetAncestor(hwnd, GA_ROOT);
  const LONG top_style = top ? GetWindowLong(top, GWL_STYLE) : 0;
  // The root window must be sizable and not maximized.
  if (!(top_style & WS_THICKFRAME) || (top_style & WS_MAXIMIZE)) return {};
  RECT client{};
  GetClientRect(hwnd, &client);
  const int size = std::min<int>(GetSystemMetrics(SM_CXVSCROLL), client.Height());
  return RECT{client.right - size, client.bottom - size, client.right, client.bottom};
}

bool PanelRect(HWND hwnd, const State& s, std::size_t index, RECT* out) {
  RECT client{};
  GetClientRect(hwnd, &client);
  // In simple mode every index maps to this one rectangle.
  if (s.simple || index == SB_SIMPLEID) {
    *out = RECT{kBorderHorizontal, kBorderVertical, client.right - kBorderHorizontal, client.bottom};
    return true;
  }
  if (index >= s.right_edges.size()) return false;
  // A negative edge reaches the client's right side. Any other edge is clamped to it.
  const auto right_of = [&](std::size_t i) {
    const int edge = s.right_edges[i];
    return edge < 0 ? int(client.right) : std::min<int>(edge, client.right);
  };
  // Each panel starts a gap past the previous panel's edge. The max call turns a panel that starts
  // beyond its own right edge into an empty one. With edges {100,-1} and a client right of 300,
  // the panels are {0,2,100,h} and {102,2,300,h}.
  const int left = index == 0 ? kBorderHorizontal : right_of(index - 1) + kBorderBetween;
  *out = RECT{left, kBorderVertical, std::max(left, right_of(index)), client.bottom};
  return true;
}

}  // namespace controls::status_bar

namespace controls {

using namespace status_bar;

LRESULT StatusBarWindowProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  // The state is dropped first, so later lookups for this window find nothing.
  if (msg == WM_NCDESTROY) {
    States().Destroy(hwnd);
    return DefWindowProc(hwnd, msg, wparam, lparam);
  }
  if (msg == WM_NCCREATE) States().Create(hwnd);
  State* s = Find(hwnd);
  if (!s) return DefWindowProc(hwnd, msg, wparam, lparam);
  switch (msg) {
    case WM_CREATE: {
      const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lparam);
      // The window name becomes the first panel's text. `panels` starts with one entry, and
      // SetParts rejects a count of 0, so panels[0] exists.
      if (cs && cs->lpszName) s->panels[0].text = cs->lpszName;
      Align(hwnd);
      return 0;
    }
    case WM_PAINT:
    case WM_PRINTCLIENT: return PaintClientMessage(hwnd, msg, wparam, Paint);
    case WM_ERASEBKGND: return 1;  // the paint fills every pixel
    case WM_SIZE:
      // The parent passes its own WM_SIZE on, as it does to any status bar: follow it.
      Align(hwnd);
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_SETFONT:
      // The bar's height depends on the font, so the bar is re-aligned. It repaints only when
      // lParam asks.
      s->font = reinterpret_cast<HFONT>(wparam);
      Align(hwnd);
      if (lparam) InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(s->font);
    // Passing wParam 0 sets the first panel's text with its flags cleared.
    case WM_SETTEXT: return SetText(hwnd, *s, 0, lparam);
    case WM_GETTEXT: {
      auto* buffer = reinterpret_cast<char*>(lparam);
      if (!buffer || wparam == 0) return 0;
      const std::string& text = s->panels[0].text;
      // Leaves room for the terminator, then backs off UTF-8 continuation bytes so no character is
      // split. For "aé" (61 C3 A9) with a 3-byte buffer, n goes from 2 to 1 and only "a" is
      // copied.
      std::size_t n = std::min(text.size(), std::size_t(wparam - 1));
      while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
      std::memcpy(buffer, text.data(), n);
      buffer[n] = 0;
      return LRESULT(n);
    }
    // The length is counted in bytes.
    case WM_GETTEXTLENGTH: return LRESULT(s->panels[0].text.size());
    case WM_NCHITTEST: return HitTest(hwnd, lparam);
    case WM_NCLBUTTONDOWN:
      // Resizing is handed to the root window only while a grip is shown. lParam passes the
      // pointer position on.
      if (LRESULT(wparam) == HTBOTTOMRIGHT && !GripRect(hwnd).IsEmpty())
        SendMessage(GetAncestor(hwnd, GA_ROOT), WM_SYSCOMMAND, SC_SIZE + kWmszBottomRight, lparam);
      return 0;
    case WM_STYLECHANGED:
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, FALSE); return DefWindowProc(hwnd, msg, wparam, lparam);
    case SB_SETTEXTA:
    case SB_SETTEXTW: return SetText(hwnd, *s, wparam, lparam);
    case SB_GETTEXTA:
    case SB_GETTEXTW:
    case SB_GETTEXTLENGTHA:
    case SB_GETTEXTLENGTHW: return GetText(*s, msg, wparam, lparam);
    case SB_SETPARTS: return SetParts(hwnd, *s, wparam, lparam);
    case SB_GETPARTS: return GetParts(*s, wparam, lparam);
    case SB_GETBORDERS:
      if (auto* b = reinterpret_cast<int*>(lparam)) {
        b[0] = kBorderHorizontal;
        b[1] = kBorderVertical;
        b[2] = kBorderBetween;
        return TRUE;
      }
      return FALSE;
    // The new minimum takes effect at the next Align; nothing is re-aligned here.
    case SB_SETMINHEIGHT: s->min_height = int(std::min<WPARAM>(wparam, 0x7FFF)); return 0;
    case SB_SIMPLE:
      // The bar repaints only when the mode actually changes.
      if (s->simple != (wparam != 0)) {
        s->simple = wparam != 0;
        InvalidateRect(hwnd, nullptr, FALSE);
      }
      return 0;
    case SB_ISSIMPLE: return s->simple;
    case SB_GETRECT: {
      auto* r = reinterpret_cast<RECT*>(lparam);
      // Only the low byte of wParam is read as the panel index.
      return r && PanelRect(hwnd, *s, wparam & 0xFF, r) ? TRUE : FALSE;
    }
    case SB_SETBKCOLOR: {
      const COLORREF old = s->background;
      // CLR_DEFAULT makes painting use the system button face. The previous colour is returned.
      s->background = COLORREF(lparam);
      InvalidateRect(hwnd, nullptr, FALSE);
      return LRESULT(old);
    }
    case SB_SETICON:
    // Icons are not kept.
    case SB_GETICON: return 0;
    default: return DefWindowProc(hwnd, msg, wparam, lparam);
  }
}

// Returns true at once if the class already exists.
bool RegisterStatusBarClass() {
  WNDCLASS existing;
  if (GetClassInfo(nullptr, STATUSCLASSNAME, &existing)) return true;
  WNDCLASS wc;
  // The whole bar is repainted on any resize, because stretching panels and the grip both follow
  // the right edge.
  wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = StatusBarWindowProc;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = STATUSCLASSNAME;
  return RegisterClass(&wc) != 0;
}

}  // namespace controls
