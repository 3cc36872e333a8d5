// A paint that throws: whichever step of painting fails, the window is not asked to paint the
// same region again, so a loop that reports the error (and runs its own message loop for the
// report) does not meet the same error at once; a new invalidation asks again.
#include <stdexcept>

#include "tests/user/user_test_support.h"

namespace usertest {
namespace {

struct PaintFailed : std::runtime_error {
  PaintFailed() : std::runtime_error("paint failed") {}
};

enum class FailAt { kBeforeBeginPaint, kNonClientPaint, kErase, kAfterBeginPaint };

// Whether a WM_PAINT waits for hwnd in the queue now.
bool PaintWaits(HWND hwnd) {
  MSG msg;
  return PeekMessage(&msg, hwnd, WM_PAINT, WM_PAINT, PM_NOREMOVE) && msg.message == WM_PAINT;
}

class PaintError : public UserTest {
 protected:
  // A captioned window whose next paint fails at `at`; it has a frame and a background to
  // erase, so every step of BeginPaint runs.
  HWND FailingWindow(FailAt at) {
    int* armed = &armed_;
    TheLog().handler = [at, armed](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
      if (!*armed) return std::nullopt;
      if ((msg == WM_PAINT && at == FailAt::kBeforeBeginPaint) || (msg == WM_NCPAINT && at == FailAt::kNonClientPaint) ||
          (msg == WM_ERASEBKGND && at == FailAt::kErase)) {
        --*armed;
        throw PaintFailed();
      }
      return std::nullopt;
    };
    HWND w = TopLevel({10, 10, 210, 160}, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    if (at == FailAt::kAfterBeginPaint) {
      TheLog().handler = [armed](HWND hwnd, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg != WM_PAINT || !*armed) return std::nullopt;
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        --*armed;
        throw PaintFailed();  // EndPaint never runs
      };
    }
    return w;
  }
  int armed_ = 0;
};

struct FailCase {
  const char* what;
  FailAt at;
};
const FailCase kFailCases[] = {
    {"before BeginPaint", FailAt::kBeforeBeginPaint},
    {"in WM_NCPAINT sent by BeginPaint", FailAt::kNonClientPaint},
    {"in WM_ERASEBKGND sent by BeginPaint", FailAt::kErase},
    {"after BeginPaint, without EndPaint", FailAt::kAfterBeginPaint},
};

TEST_F(PaintError, AFailedDispatchedPaintIsNotAskedAgain) {
  for (const FailCase& c : kFailCases) {
    SCOPED_TRACE(c.what);
    armed_ = 0;
    HWND w = FailingWindow(c.at);
    ASSERT_TRUE(w);
    user::PumpMessages();
    armed_ = 1;
    RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, w, WM_PAINT, WM_PAINT, PM_REMOVE));
    EXPECT_THROW(DispatchMessage(&msg), PaintFailed);
    EXPECT_EQ(armed_, 0);
    RECT update;
    EXPECT_FALSE(GetUpdateRect(w, &update, FALSE));
    EXPECT_FALSE(PaintWaits(w));
    // Not muted for good: something new to paint asks again, and now it paints.
    InvalidateRect(w, nullptr, TRUE);
    EXPECT_TRUE(PaintWaits(w));
    user::PumpMessages();
    EXPECT_FALSE(PaintWaits(w));
    DestroyWindow(w);
  }
}

TEST_F(PaintError, AFailedUpdateWindowIsNotAskedAgain) {
  for (const FailCase& c : kFailCases) {
    SCOPED_TRACE(c.what);
    armed_ = 0;
    HWND w = FailingWindow(c.at);
    ASSERT_TRUE(w);
    user::PumpMessages();
    armed_ = 1;
    RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    EXPECT_THROW(UpdateWindow(w), PaintFailed);
    EXPECT_EQ(armed_, 0);
    EXPECT_FALSE(PaintWaits(w));
    DestroyWindow(w);
  }
}

// The report of an error runs its own loop (a modal box) while the failed window is still
// on the screen: the loop finds nothing of it to paint.
TEST_F(PaintError, TheReportsOwnLoopDoesNotMeetTheFailedPaint) {
  armed_ = 0;
  HWND w = FailingWindow(FailAt::kBeforeBeginPaint);
  user::PumpMessages();
  int reports = 0;
  int failures = 0;
  const auto report = [&] {
    ++reports;
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      try {
        DispatchMessage(&msg);
      } catch (const PaintFailed&) {
        ++failures;
      }
    }
  };
  armed_ = 5;  // fails at most five times, so a regression ends rather than loops for ever
  InvalidateRect(w, nullptr, TRUE);
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    try {
      DispatchMessage(&msg);
    } catch (const PaintFailed&) {
      report();
    }
  }
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(armed_, 4);
}

// The message box's loop left by an error of a message it dispatched: the box still goes and
// its owner is enabled again, and the error reaches the caller.
TEST_F(PaintError, AMessageBoxLeftByAnErrorCleansUp) {
  HWND owner = TopLevel({10, 10, 300, 200}, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  user::PumpMessages();
  TheLog().handler = [](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (msg == WM_USER + 7) throw PaintFailed();
    return std::nullopt;
  };
  PostMessage(owner, WM_USER + 7, 0, 0);  // met by the box's own loop
  user::MessageBoxRequest request;
  request.owner = owner;
  request.text = "first";
  EXPECT_THROW(user::ShowMessageBoxWindow(request), PaintFailed);
  EXPECT_EQ(FindWindow(user::kMessageBoxClass, nullptr), nullptr);
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_EQ(GetActiveWindow(), owner);
}

}  // namespace
}  // namespace usertest
