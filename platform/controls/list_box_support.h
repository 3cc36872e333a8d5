#pragma once
// Helpers shared by the list box, the combo box and the tree view: per-window state kept
// by handle, the painting entry points, colour queries to the parent, notifications, and
// the case-blind matching of typed letters against item texts.
#include <memory>
#include <string_view>
#include <unordered_map>

#include "platform/user/scoped.h"
#include "platform/user/user.h"

namespace controls::support {

// State of every live window of one class, created at WM_NCCREATE and dropped at
// WM_NCDESTROY. Handlers look it up again after anything that sends a message out, since the
// receiver may have destroyed the window.
template <typename State>
class StateTable {
 public:
  State* Find(HWND hwnd) const {
    if (!IsWindow(hwnd)) return nullptr;
    // A control's own messages ask for the same window over and over (a tree fill: thousands
    // of inserts and selections); the last answer spares the hash look-up.
    if (hwnd == last_window_ && last_state_ != nullptr) return last_state_;
    auto it = states_.find(hwnd);
    if (it == states_.end()) return nullptr;
    last_window_ = hwnd;
    last_state_ = it->second.get();
    return last_state_;
  }
  State& Create(HWND hwnd) {
    Forget();
    auto& slot = states_[hwnd];
    slot = std::make_unique<State>();
    return *slot;
  }
  // The state leaves the table before it is destroyed, so its destructor may send messages.
  void Drop(HWND hwnd) {
    Forget();
    auto it = states_.find(hwnd);
    if (it == states_.end()) return;
    std::unique_ptr<State> gone = std::move(it->second);
    states_.erase(it);
  }

 private:
  void Forget() {
    last_window_ = nullptr;
    last_state_ = nullptr;
  }

  std::unordered_map<HWND, std::unique_ptr<State>> states_;
  mutable HWND last_window_ = nullptr;
  mutable State* last_state_ = nullptr;
};

// The DC colours and the brush a parent chose in answer to a WM_CTLCOLOR* query. The brush
// belongs to whoever returned it.
struct Colours {
  COLORREF text = 0;
  COLORREF background = 0;
  HBRUSH brush = nullptr;
};

// Sets the system window colours on dc, sends `msg` (WM_CTLCOLOREDIT / WM_CTLCOLORLISTBOX)
// to `ask` with wParam = dc and lParam = control, and reads back what the answer left on the
// DC. A parent that returns no brush gets a brush of the DC's background colour (owned by
// `fallback`).
Colours QueryColours(HWND ask, UINT msg, HWND control, HDC dc, user::ScopedBrush& fallback);

// Calls paint(dc, rect) for WM_PAINT (wParam DC or BeginPaint), WM_PRINTCLIENT and the
// client part of WM_PRINT, with rect the part to paint in client coordinates. Returns the
// message's result.
template <typename PaintFn>
LRESULT HandlePaintMessage(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam, PaintFn&& paint);

// WM_COMMAND to the parent: MAKEWPARAM(id, code), lParam = control.
void NotifyCommand(HWND control, WORD code);
void NotifyCommandTo(HWND receiver, HWND control, WORD code);

// The font selected for painting: the control's own, or the default GUI font.
HFONT FontOrDefault(HFONT font);
// Cell height (tmHeight) of a font, measured on a screen DC.
int FontHeight(HFONT font);
// Width in pixels of UTF-8 text in a font on the measuring DC.
int TextWidth(HFONT font, std::string_view text);


// ---- template definitions ------------------------------------------------------------------
template <typename PaintFn>
LRESULT HandlePaintMessage(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam, PaintFn&& paint) {
  RECT client{};
  GetClientRect(hwnd, &client);
  if (msg == WM_PAINT && wparam == 0) {
    user::ScopedPaint ps(hwnd);
    if (ps.dc()) {
      user::ScopedSaveDC saved(ps.dc());
      paint(ps.dc(), ps.rect());
    }
    return 0;
  }
  HDC dc = reinterpret_cast<HDC>(wparam);
  if (!dc) return 0;
  if (msg == WM_PRINT) return DefWindowProc(hwnd, msg, wparam, lparam);  // comes back as WM_PRINTCLIENT
  if (msg == WM_PRINTCLIENT && !(lparam & PRF_CLIENT)) return 0;
  user::ScopedSaveDC saved(dc);
  paint(dc, client);
  return 0;
}

}  // namespace controls::support
