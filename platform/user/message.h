#pragma once
// Sending, posting and the message loop; timers; the default window procedure.
#include <functional>

#include "platform/user/messages.h"
#include "platform/user/types.h"

// PeekMessage
constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;
constexpr UINT PM_NOYIELD = 0x0002;

// QS_ bits of GetQueueStatus
constexpr UINT QS_KEY = 0x0001;
constexpr UINT QS_MOUSEMOVE = 0x0002;
constexpr UINT QS_MOUSEBUTTON = 0x0004;
constexpr UINT QS_POSTMESSAGE = 0x0008;
constexpr UINT QS_TIMER = 0x0010;
constexpr UINT QS_PAINT = 0x0020;
constexpr UINT QS_INPUT = QS_KEY | QS_MOUSEMOVE | QS_MOUSEBUTTON;
constexpr UINT QS_ALLINPUT = 0x04FF;

// Calls the window's handlers synchronously and returns their result (0 for a bad handle).
LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
// Queues a message; hwnd NULL posts a thread message (delivered with hwnd NULL).
BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
BOOL PostThreadMessage(DWORD thread_id, UINT msg, WPARAM wparam, LPARAM lparam);
void PostQuitMessage(int exit_code);

// The loop. Posted messages come first, then input, then WM_PAINT, then WM_TIMER; paints
// and timers are generated only when nothing else is waiting. hwnd filters by window
// (and its children), first/last by message range (0, 0: all).
BOOL PeekMessage(MSG* msg, HWND hwnd, UINT first, UINT last, UINT remove);
// Returns 0 for WM_QUIT. A display that can never deliver anything more (a headless screen
// with nothing queued and no timer) also ends the loop: it returns 0 as if WM_QUIT had
// been posted with exit code 0, where a real system would block for ever.
BOOL GetMessage(MSG* msg, HWND hwnd, UINT first, UINT last);
// Waits for input or a timer, whichever comes first.
BOOL WaitMessage();
// Posts the characters typed with a WM_KEYDOWN / WM_SYSKEYDOWN as WM_CHAR / WM_SYSCHAR.
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessage(const MSG* msg);
DWORD GetMessageTime();
DWORD GetMessagePos();
DWORD GetQueueStatus(UINT flags);
BOOL InSendMessage();

LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);

// Timers run on the display's clock (virtual on the headless display).
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse_ms, TIMERPROC proc);
BOOL KillTimer(HWND hwnd, UINT_PTR id);
// Milliseconds of the display's clock. A virtual clock (the headless display's) moves only
// when told to, so a program polling for the count to change would wait for ever: after 64
// reads in a row that found it unchanged, the next read moves it on by one millisecond.
DWORD GetTickCount();
std::uint64_t GetTickCount64();
// Blocks for `ms` of the display's clock; on the headless display the virtual clock moves
// on at once, and timers that fell due meanwhile fire, in the order they fell due, on the
// next pass of the loop.
void Sleep(DWORD ms);
UINT GetDoubleClickTime();

namespace user {

// Called by the loop each time the queue runs empty, before it waits; the hint and the
// mouse-enter/leave tracking of the framework hang here. Returns the previous hook.
using IdleHook = std::function<void()>;
IdleHook SetIdleHook(IdleHook hook);

// Delivers everything pending (messages, input, paints, due timers) without waiting.
// For tests and modal loops: returns the number of messages dispatched.
int PumpMessages();

// Drawing reaches the screen once per pass of the loop: GetMessage and WaitMessage before they
// wait, PeekMessage when it finds nothing, and Sleep, present each top-level window's dirty
// region in one go. PresentPending does it now (a caller that reads the screen back, say).
void PresentPending();
// Off: every released paint or window DC is presented at once, as before batching existed.
// Kept for measuring the difference; the setting is process-wide.
void SetPresentBatching(bool batching);

}  // namespace user
