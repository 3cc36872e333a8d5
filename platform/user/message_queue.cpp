// Sending, posting and the message loop; the loop takes due timers from timers.cpp.
#include <algorithm>

#include "platform/user/internal.h"
#include "platform/user/message.h"
#include "platform/user/paint.h"
#include "platform/user/window.h"

namespace user::internal {
namespace {

user::IdleHook& IdleHookSlot() {
  static user::IdleHook hook;
  return hook;
}

bool WindowMatches(HWND filter, HWND hwnd) {
  if (!filter) return true;
  return hwnd == filter || IsChild(filter, hwnd);
}

bool RangeMatches(UINT first, UINT last, UINT msg) {
  if (first == 0 && last == 0) return true;
  return msg >= first && msg <= last;
}

void NoteRetrievedKey(const MSG& m) {
  State& s = S();
  const bool down = m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN;
  const bool up = m.message == WM_KEYUP || m.message == WM_SYSKEYUP;
  if (!down && !up) return;
  const unsigned vk = unsigned(m.wParam) & 0xFF;
  if (down) s.retrieved_key_serial = m.lPrivate;
  KeyMessageRetrieved(vk, down);
}

bool TakeQueued(std::deque<MSG>& queue, MSG* out, HWND filter, UINT first, UINT last, bool remove) {
  for (auto it = queue.begin(); it != queue.end(); ++it) {
    if (!WindowMatches(filter, it->hwnd) || !RangeMatches(first, last, it->message)) continue;
    *out = *it;
    if (remove) {
      const bool input = &queue == &S().input;
      queue.erase(it);
      if (input) NoteRetrievedKey(*out);
    }
    return true;
  }
  return false;
}

bool FetchMessage(MSG* out, HWND filter, UINT first, UINT last, bool remove) {
  State& s = S();
  // Display events become messages one at a time, when they are wanted: a window that takes
  // the capture or the focus while handling one input message gets the next one routed
  // accordingly.
  for (;;) {
    if (TakeQueued(s.posted, out, filter, first, last, remove)) return true;
    if (TakeQueued(s.input, out, filter, first, last, remove)) return true;
    if (!s.display) break;
    std::optional<display::Event> e = s.display->PollEvent();
    if (!e) break;
    ProcessDisplayEvent(*e);
  }
  if (s.quit_posted && RangeMatches(first, last, WM_QUIT)) {
    *out = MSG{};
    out->message = WM_QUIT;
    out->wParam = WPARAM(s.quit_code);
    out->time = DWORD(NowMs());
    if (remove) s.quit_posted = false;
    return true;
  }
  if (RangeMatches(first, last, WM_PAINT)) {
    if (HWND h = FindWindowToPaint(filter)) {
      *out = MSG{};
      out->hwnd = h;
      out->message = WM_PAINT;
      out->time = DWORD(NowMs());
      out->pt = s.pointer;
      return true;
    }
  }
  if (RangeMatches(first, last, WM_TIMER)) {
    if (TakeDueTimer(filter, remove, out)) {
      out->pt = s.pointer;
      return true;
    }
  }
  return false;
}

void RunIdleHook() {
  if (IdleHookSlot()) {
    user::IdleHook hook = IdleHookSlot();  // the hook may replace itself
    hook();
  }
}

bool AnythingPending() {
  State& s = S();
  if (!s.posted.empty() || !s.input.empty() || s.quit_posted) return true;
  if (FindWindowToPaint(nullptr)) return true;
  const auto due = NextTimerDue();
  return due && *due <= NowMs();
}

}  // namespace

void Post(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  State& s = S();
  MSG m;
  m.hwnd = hwnd;
  m.message = msg;
  m.wParam = wparam;
  m.lParam = lparam;
  m.time = DWORD(NowMs());
  m.pt = s.pointer;
  s.posted.push_back(m);
}

}  // namespace user::internal

using namespace user::internal;

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (hwnd == HWND_BROADCAST) {
    const std::vector<HWND> tops = S().top_levels;
    for (HWND t : tops) Send(t, msg, wparam, lparam);
    return 0;
  }
  return Send(hwnd, msg, wparam, lparam);
}

BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (hwnd == HWND_BROADCAST) {
    for (HWND t : S().top_levels) Post(t, msg, wparam, lparam);
    return TRUE;
  }
  if (hwnd && !Get(hwnd)) return FALSE;
  Post(hwnd, msg, wparam, lparam);
  return TRUE;
}

BOOL PostThreadMessage(DWORD, UINT msg, WPARAM wparam, LPARAM lparam) {
  Post(nullptr, msg, wparam, lparam);
  return TRUE;
}

void PostQuitMessage(int exit_code) {
  S().quit_posted = true;
  S().quit_code = exit_code;
}

BOOL PeekMessage(MSG* msg, HWND hwnd, UINT first, UINT last, UINT remove) {
  if (!msg) return FALSE;
  if (FetchMessage(msg, hwnd, first, last, (remove & PM_REMOVE) != 0)) return TRUE;
  // An unfiltered look that finds nothing means the caller has run out of work; a look for
  // some messages only (a modal loop watching the mouse) may be in the middle of a frame.
  if (first == 0 && last == 0) PresentAllPending();
  return FALSE;
}

BOOL GetMessage(MSG* msg, HWND hwnd, UINT first, UINT last) {
  if (!msg) return -1;
  State& s = S();
  for (;;) {
    if (FetchMessage(msg, hwnd, first, last, true)) return msg->message == WM_QUIT ? FALSE : TRUE;
    RunIdleHook();
    if (FetchMessage(msg, hwnd, first, last, true)) return msg->message == WM_QUIT ? FALSE : TRUE;
    PresentAllPending();
    if (!s.display || !s.display->WaitForEvent(NextTimerDue())) {
      *msg = MSG{};
      msg->message = WM_QUIT;
      return FALSE;
    }
  }
}

BOOL WaitMessage() {
  State& s = S();
  if (AnythingPending()) return TRUE;
  RunIdleHook();
  if (AnythingPending()) return TRUE;
  PresentAllPending();
  return s.display && s.display->WaitForEvent(NextTimerDue()) ? TRUE : FALSE;
}

BOOL TranslateMessage(const MSG* msg) {
  if (!msg) return FALSE;
  const UINT m = msg->message;
  if (m != WM_KEYDOWN && m != WM_SYSKEYDOWN && m != WM_KEYUP && m != WM_SYSKEYUP) return FALSE;
  if (m == WM_KEYUP || m == WM_SYSKEYUP) return TRUE;
  State& s = S();
  std::u32string chars;
  s.translated_key_serial = msg->lPrivate;
  if (auto it = s.typed_chars.find(msg->lPrivate); msg->lPrivate && it != s.typed_chars.end()) {
    chars = std::move(it->second);
    s.typed_chars.erase(it);
  }
  const UINT char_msg = m == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
  // Alt+Space types a space for the system menu even when the keyboard reports no character.
  if (chars.empty() && m == WM_SYSKEYDOWN && (msg->wParam & 0xFF) == 0x20) {
    chars.push_back(U' ');
    s.synthesized_space_serial = msg->lPrivate;
  }
  for (char32_t c : chars) Post(msg->hwnd, char_msg, WPARAM(c), msg->lParam);
  return TRUE;
}

LRESULT DispatchMessage(const MSG* msg) {
  if (!msg) return 0;
  State& s = S();
  s.last_message = *msg;
  if (msg->message == WM_TIMER && msg->lParam && IsTimerProcOf(msg->hwnd, msg->wParam, msg->lParam)) {
    // Only a procedure given to SetTimer is called: the lParam of a posted WM_TIMER is data.
    reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam, DWORD(NowMs()));
    return 0;
  }
  Window* w = Get(msg->hwnd);
  if (!w) return 0;
  if (msg->message == WM_PAINT) w->began_paint = false;
  LRESULT result;
  {
    FailedPaintGuard guard(msg->hwnd, msg->message == WM_PAINT);
    result = Send(msg->hwnd, msg->message, msg->wParam, msg->lParam);
  }
  if (msg->message == WM_PAINT && (w = Get(msg->hwnd)) && !w->began_paint) {
    // A procedure that handled WM_PAINT without BeginPaint would get it for ever. One that
    // painted may well have asked for the next frame meanwhile: that request stays.
    w->update.Clear();
    w->erase_pending = w->frame_pending = w->internal_paint = false;
  }
  return result;
}

DWORD GetMessageTime() { return S().last_message.time; }

DWORD GetMessagePos() {
  const POINT p = S().last_message.pt;
  return DWORD(MAKELPARAM(p.x, p.y));
}

DWORD GetQueueStatus(UINT flags) {
  State& s = S();
  DWORD status = 0;
  if (!s.posted.empty()) status |= QS_POSTMESSAGE;
  if (!s.input.empty()) status |= QS_INPUT;
  if (FindWindowToPaint(nullptr)) status |= QS_PAINT;
  if (auto due = NextTimerDue(); due && *due <= NowMs()) status |= QS_TIMER;
  status &= flags;
  return (status << 16) | status;
}

BOOL InSendMessage() { return FALSE; }

UINT GetDoubleClickTime() { return 500; }

namespace user {

IdleHook SetIdleHook(IdleHook hook) {
  IdleHook old = std::move(IdleHookSlot());
  IdleHookSlot() = std::move(hook);
  return old;
}

int PumpMessages() {
  int count = 0;
  MSG msg;
  for (int guard = 0; guard < 100000; ++guard) {
    if (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      RunIdleHook();
      if (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) break;
    }
    if (msg.message == WM_QUIT) {
      PostQuitMessage(int(msg.wParam));  // leave it for the real loop
      break;
    }
    TranslateMessage(&msg);
    DispatchMessage(&msg);
    ++count;
  }
  return count;
}

}  // namespace user
