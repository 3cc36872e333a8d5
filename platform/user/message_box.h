#pragma once
// The modal message box, drawn by the platform itself: a small window with an icon, the
// wrapped message text and an OK button, running its own modal loop. All boxes go through
// a replaceable reporter, so tests can capture them instead of (or besides) showing them.
#include <functional>
#include <string>

#include "platform/user/types.h"

constexpr UINT MB_OK = 0x00000000;
constexpr UINT MB_OKCANCEL = 0x00000001;
constexpr UINT MB_YESNO = 0x00000004;
constexpr UINT MB_ICONHAND = 0x00000010;
constexpr UINT MB_ICONERROR = MB_ICONHAND;
constexpr UINT MB_ICONSTOP = MB_ICONHAND;
constexpr UINT MB_ICONQUESTION = 0x00000020;
constexpr UINT MB_ICONEXCLAMATION = 0x00000030;
constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr UINT MB_ICONASTERISK = 0x00000040;
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr UINT MB_ICONMASK = 0x000000F0;
constexpr UINT MB_TYPEMASK = 0x0000000F;
constexpr UINT MB_APPLMODAL = 0x00000000;
constexpr UINT MB_TASKMODAL = 0x00002000;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Shows the box and returns the button chosen (IDOK); 0 when it could not be shown.
// Only the OK button is offered, whatever the button bits ask.
int MessageBox(HWND owner, const char* text, const char* caption, UINT type);
BOOL MessageBeep(UINT type);

namespace user {

struct MessageBoxRequest {
  HWND owner = nullptr;
  std::string text;
  std::string caption;
  UINT type = 0;
};

// A reporter decides what a message box does and returns the button. The default one is
// ShowMessageBoxWindow. Returns the previous reporter.
using MessageBoxReporter = std::function<int(const MessageBoxRequest&)>;
MessageBoxReporter SetMessageBoxReporter(MessageBoxReporter reporter);

// The platform's own box: runs a modal loop until OK is clicked or Enter, Escape or Space
// is pressed; the owner is disabled meanwhile.
int ShowMessageBoxWindow(const MessageBoxRequest& request);

// The class name of the box window, for tests that look for it.
inline constexpr const char* kMessageBoxClass = "#32770";

}  // namespace user
