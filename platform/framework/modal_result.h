#pragma once
// The answer of a modal form (ShowModal) and of the buttons that close one; the values are the
// dialog command identifiers (IDOK, IDCANCEL ...), so a message box's answer compares directly.
enum class TModalResult : int {
  mrNone = 0,
  mrOk = 1,
  mrCancel = 2,
  mrAbort = 3,
  mrRetry = 4,
  mrIgnore = 5,
  mrYes = 6,
  mrNo = 7,
  mrClose = 8,
  mrHelp = 9,
  mrTryAgain = 10,
  mrContinue = 11,
  mrAll = 12,
  mrNoToAll = 13,
  mrYesToAll = 14,
};
inline constexpr TModalResult mrNone = TModalResult::mrNone;
inline constexpr TModalResult mrOk = TModalResult::mrOk;
inline constexpr TModalResult mrCancel = TModalResult::mrCancel;
inline constexpr TModalResult mrAbort = TModalResult::mrAbort;
inline constexpr TModalResult mrRetry = TModalResult::mrRetry;
inline constexpr TModalResult mrIgnore = TModalResult::mrIgnore;
inline constexpr TModalResult mrYes = TModalResult::mrYes;
inline constexpr TModalResult mrNo = TModalResult::mrNo;
inline constexpr TModalResult mrClose = TModalResult::mrClose;
inline constexpr TModalResult mrHelp = TModalResult::mrHelp;
inline constexpr TModalResult mrTryAgain = TModalResult::mrTryAgain;
inline constexpr TModalResult mrContinue = TModalResult::mrContinue;
inline constexpr TModalResult mrAll = TModalResult::mrAll;
inline constexpr TModalResult mrNoToAll = TModalResult::mrNoToAll;
inline constexpr TModalResult mrYesToAll = TModalResult::mrYesToAll;
