// Raw procedure replacement and object subclassing, nested and unwound in any order.
#include <cstdlib>
#include <new>
#include <string>

#include "tests/user/user_test_support.h"

namespace usertest {
namespace {

std::vector<std::string> calls;

LRESULT Original(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
  if (msg == WM_USER) calls.push_back("orig");
  return DefWindowProc(hwnd, msg, w, l);
}

// A raw hook as subclassing code writes it: it restores the previous procedure only when it
// is still the installed one, and otherwise stays in the chain as a pass-through.
struct RawHook {
  std::string name;
  WNDPROC previous = nullptr;
  bool active = false;
};
RawHook hook_a{"A"}, hook_b{"B"};

template <RawHook* H>
LRESULT RawProc(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
  if (msg == WM_USER && H->active) calls.push_back(H->name);
  return CallWindowProc(H->previous, hwnd, msg, w, l);
}

template <RawHook* H>
void Install(HWND hwnd) {
  H->active = true;
  H->previous = reinterpret_cast<WNDPROC>(SetWindowLongPtr(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RawProc<H>)));
}

template <RawHook* H>
void Uninstall(HWND hwnd) {
  H->active = false;
  if (reinterpret_cast<WNDPROC>(GetWindowLongPtr(hwnd, GWLP_WNDPROC)) == &RawProc<H>)
    SetWindowLongPtr(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(H->previous));
}

LRESULT ObjectProc(HWND hwnd, UINT msg, WPARAM w, LPARAM l, UINT_PTR id, ULONG_PTR ref) {
  if (msg == WM_USER) calls.push_back(std::string(reinterpret_cast<const char*>(ref)));
  if (msg == WM_USER + 1 && id == 2) {
    // Removes itself while the message travels; the rest of the chain still gets it.
    RemoveWindowSubclass(hwnd, ObjectProc, id);
    calls.push_back("Y-removed-itself");
  }
  return DefSubclassProc(hwnd, msg, w, l);
}

class Subclassing : public UserTest {
 protected:
  void SetUp() override {
    calls.clear();
    WNDCLASS wc;
    wc.lpfnWndProc = Original;
    wc.lpszClassName = "SubclassTarget";
    RegisterClass(&wc);
    hwnd_ = CreateWindowEx(0, "SubclassTarget", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(hwnd_);
  }
  std::vector<std::string> Deliver(UINT msg = WM_USER) {
    calls.clear();
    SendMessage(hwnd_, msg, 0, 0);
    return calls;
  }
  HWND hwnd_ = nullptr;
};

using V = std::vector<std::string>;

TEST_F(Subclassing, BothKindsRunNewestFirstAndUnwindInAnyOrder) {
  Install<&hook_a>(hwnd_);
  SetWindowSubclass(hwnd_, ObjectProc, 1, reinterpret_cast<ULONG_PTR>("X"));
  Install<&hook_b>(hwnd_);
  SetWindowSubclass(hwnd_, ObjectProc, 2, reinterpret_cast<ULONG_PTR>("Y"));
  // Installed A, X, B, Y: the later installed runs first, whichever its kind.
  EXPECT_EQ(Deliver(), (V{"Y", "B", "X", "A", "orig"}));

  // Out of order: the first object handler and the first raw hook go before the later ones.
  EXPECT_TRUE(RemoveWindowSubclass(hwnd_, ObjectProc, 1));
  EXPECT_FALSE(RemoveWindowSubclass(hwnd_, ObjectProc, 1));
  EXPECT_EQ(Deliver(), (V{"Y", "B", "A", "orig"}));
  Uninstall<&hook_a>(hwnd_);  // B is installed above it: A stays as a pass-through
  EXPECT_EQ(Deliver(), (V{"Y", "B", "orig"}));
  Uninstall<&hook_b>(hwnd_);  // Y is installed above it: B stays as a pass-through
  EXPECT_EQ(Deliver(), (V{"Y", "orig"}));
  EXPECT_EQ(Deliver(WM_USER + 1), (V{"Y-removed-itself"}));
  EXPECT_EQ(Deliver(), (V{"orig"}));
  // The last object handler gone, the window procedure is B's again, which forwards on.
  EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtr(hwnd_, GWLP_WNDPROC)), &RawProc<&hook_b>);
}

TEST_F(Subclassing, ARawProcedureOverObjectHandlersRunsFirstAndTheirsAfterIt) {
  // The engine's pattern: the framework binds an object handler, then a raw procedure is put
  // over the control; a handler added later again runs before the raw one.
  SetWindowSubclass(hwnd_, ObjectProc, 1, reinterpret_cast<ULONG_PTR>("framework"));
  Install<&hook_a>(hwnd_);
  EXPECT_EQ(Deliver(), (V{"A", "framework", "orig"}));
  SetWindowSubclass(hwnd_, ObjectProc, 2, reinterpret_cast<ULONG_PTR>("late"));
  SetWindowSubclass(hwnd_, ObjectProc, 3, reinterpret_cast<ULONG_PTR>("later"));
  EXPECT_EQ(Deliver(), (V{"later", "late", "A", "framework", "orig"}));
  // Replacing a handler's data keeps its place.
  SetWindowSubclass(hwnd_, ObjectProc, 1, reinterpret_cast<ULONG_PTR>("framework2"));
  EXPECT_EQ(Deliver(), (V{"later", "late", "A", "framework2", "orig"}));
  EXPECT_TRUE(RemoveWindowSubclass(hwnd_, ObjectProc, 2));
  EXPECT_TRUE(RemoveWindowSubclass(hwnd_, ObjectProc, 3));
  EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtr(hwnd_, GWLP_WNDPROC)), &RawProc<&hook_a>);
  Uninstall<&hook_a>(hwnd_);
  EXPECT_EQ(Deliver(), (V{"framework2", "orig"}));
  // Installing and removing in turns reuses what it left: the chain stays the same.
  for (int i = 0; i < 40; ++i) {
    SetWindowSubclass(hwnd_, ObjectProc, 9, reinterpret_cast<ULONG_PTR>("toggled"));
    RemoveWindowSubclass(hwnd_, ObjectProc, 9);
  }
  EXPECT_EQ(Deliver(), (V{"framework2", "orig"}));
}

struct HandlerFailed {};

LRESULT Throwing(HWND hwnd, UINT msg, WPARAM w, LPARAM l, UINT_PTR, ULONG_PTR) {
  if (msg == WM_USER + 2) throw HandlerFailed{};
  return DefSubclassProc(hwnd, msg, w, l);
}

TEST_F(Subclassing, AThrowingHandlerLeavesNoChainBehind) {
  SetWindowSubclass(hwnd_, ObjectProc, 1, reinterpret_cast<ULONG_PTR>("outer"));
  SetWindowSubclass(hwnd_, Throwing, 1, 0);
  SetWindowSubclass(hwnd_, ObjectProc, 3, reinterpret_cast<ULONG_PTR>("inner"));
  calls.clear();
  EXPECT_THROW(SendMessage(hwnd_, WM_USER + 2, 0, 0), HandlerFailed);
  EXPECT_EQ(calls, V{});
  // Outside any handler there is no chain to resume: the outer handler must not run now.
  calls.clear();
  DefSubclassProc(hwnd_, WM_USER, 0, 0);
  EXPECT_EQ(calls, V{});
  EXPECT_EQ(Deliver(), (V{"inner", "outer", "orig"}));
}

}  // namespace
}  // namespace usertest

// Counting every allocation of the program lets a test show that a message through a chain of
// handlers costs none.
namespace {
std::size_t allocations = 0;
}
void* operator new(std::size_t size) {
  ++allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace usertest {
namespace {

int handled = 0;
LRESULT Counting(HWND hwnd, UINT msg, WPARAM w, LPARAM l, UINT_PTR, ULONG_PTR) {
  if (msg == WM_USER + 5) ++handled;
  return DefSubclassProc(hwnd, msg, w, l);
}
WNDPROC counting_previous = nullptr;
LRESULT CountingRaw(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
  if (msg == WM_USER + 5) ++handled;
  return CallWindowProc(counting_previous, hwnd, msg, w, l);
}

TEST_F(Subclassing, AMessageThroughAChainAllocatesNothing) {
  SetWindowSubclass(hwnd_, Counting, 1, 0);
  counting_previous =
      reinterpret_cast<WNDPROC>(SetWindowLongPtr(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CountingRaw)));
  SetWindowSubclass(hwnd_, Counting, 2, 0);
  SetWindowSubclass(hwnd_, Counting, 3, 0);
  handled = 0;
  SendMessage(hwnd_, WM_USER + 5, 0, 0);  // warms up whatever is kept between messages
  const std::size_t before = allocations;
  for (int i = 0; i < 10; ++i) SendMessage(hwnd_, WM_USER + 5, 0, 0);
  EXPECT_EQ(allocations - before, 0u);
  EXPECT_EQ(handled, 44);
}

TEST_F(Subclassing, ObjectHandlersKeepTheirDataAndAreFoundByIdentity) {
  SetWindowSubclass(hwnd_, ObjectProc, 7, reinterpret_cast<ULONG_PTR>("first"));
  SetWindowSubclass(hwnd_, ObjectProc, 7, reinterpret_cast<ULONG_PTR>("second"));  // same identity: data replaced
  ULONG_PTR ref = 0;
  ASSERT_TRUE(GetWindowSubclass(hwnd_, ObjectProc, 7, &ref));
  EXPECT_STREQ(reinterpret_cast<const char*>(ref), "second");
  EXPECT_EQ(Deliver(), (V{"second", "orig"}));
  EXPECT_FALSE(GetWindowSubclass(hwnd_, ObjectProc, 8, &ref));
  EXPECT_EQ(DefSubclassProc(nullptr, WM_USER, 0, 0), 0);
  EXPECT_EQ(SetWindowLongPtr(hwnd_, GWLP_WNDPROC, 0), 0);  // a window always keeps a procedure
  EXPECT_EQ(Deliver(), (V{"second", "orig"}));
}

TEST_F(Subclassing, WindowDestroyedInsideTheChainStopsSafely) {
  SetWindowSubclass(hwnd_, [](HWND h, UINT m, WPARAM w, LPARAM l, UINT_PTR, ULONG_PTR) -> LRESULT {
    if (m == WM_USER) DestroyWindow(h);
    return DefSubclassProc(h, m, w, l);
  }, 1, 0);
  EXPECT_EQ(Deliver(), V{});
  EXPECT_FALSE(IsWindow(hwnd_));
}

}  // namespace
}  // namespace usertest

namespace usertest {
namespace {

std::vector<UINT> early;
LRESULT Recorder(HWND h, UINT m, WPARAM w, LPARAM l, UINT_PTR, ULONG_PTR) {
  early.push_back(m);
  return DefSubclassProc(h, m, w, l);
}

TEST_F(UserTest, CreationHookBindsBeforeTheFirstMessage) {
  early.clear();
  HWND seen = nullptr;
  user::SetNextCreationHook([&](HWND h) {
    seen = h;
    SetWindowSubclass(h, Recorder, 1, 0);
  });
  HWND w = TopLevel({0, 0, 50, 50}, WS_OVERLAPPEDWINDOW);
  EXPECT_EQ(seen, w);
  ASSERT_GE(early.size(), 3u);
  EXPECT_EQ(early[0], WM_GETMINMAXINFO);
  EXPECT_EQ(early[1], WM_NCCREATE);
  // One window only.
  early.clear();
  HWND second = TopLevel({0, 0, 50, 50}, WS_POPUP);
  EXPECT_NE(second, nullptr);
  EXPECT_TRUE(early.empty());
}

}  // namespace
}  // namespace usertest
