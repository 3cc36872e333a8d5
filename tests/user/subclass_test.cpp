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

LRESULT ObjectProc(HWND hwnd, UINT msg, WPARAM w, LPARAM l, UINT_PTR, ULONG_PTR ref) {
  if (msg == WM_USER) calls.push_back(std::string(reinterpret_cast<const char*>(ref)));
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

RawHook hook_c{"C"};

// One step of an installation sequence: "+A" puts raw hook A (B, C) over the window procedure,
// "-A" takes it off (or leaves it as a pass-through when something stands above it); "+x" and
// "-x" install and remove the object handler x (y, z).
void Apply(HWND hwnd, const std::string& step) {
  const bool install = step[0] == '+';
  const char name = step[1];
  if (name >= 'a' && name <= 'z') {
    static const char* const kData[] = {"x", "y", "z"};
    const UINT_PTR id = UINT_PTR(name - 'x' + 1);
    if (install)
      ASSERT_TRUE(SetWindowSubclass(hwnd, ObjectProc, id, reinterpret_cast<ULONG_PTR>(kData[id - 1])));
    else
      ASSERT_TRUE(RemoveWindowSubclass(hwnd, ObjectProc, id));
    return;
  }
  switch (name) {
    case 'A': install ? Install<&hook_a>(hwnd) : Uninstall<&hook_a>(hwnd); break;
    case 'B': install ? Install<&hook_b>(hwnd) : Uninstall<&hook_b>(hwnd); break;
    case 'C': install ? Install<&hook_c>(hwnd) : Uninstall<&hook_c>(hwnd); break;
    default: FAIL() << step;
  }
}

// Which procedure the window has now: a raw hook, the class procedure, or the handlers' chain.
std::string TopProcedure(HWND hwnd) {
  const auto proc = reinterpret_cast<WNDPROC>(GetWindowLongPtr(hwnd, GWLP_WNDPROC));
  if (proc == &RawProc<&hook_a>) return "A";
  if (proc == &RawProc<&hook_b>) return "B";
  if (proc == &RawProc<&hook_c>) return "C";
  if (proc == &Original) return "orig";
  return "chain";
}

struct ChainCase {
  const char* what;
  std::vector<std::string> steps;
  V order;          // who saw the message, first to last
  std::string top;  // the window procedure afterwards
};

// Object handlers make one chain at the place of the first one, as comctl32 does; raw hooks
// stack over whatever procedure they find.
const ChainCase kChainCases[] = {
    {"raw, handler, raw, handler", {"+A", "+x", "+B", "+y"}, {"B", "y", "x", "A", "orig"}, "B"},
    {"handlers added after a raw hook join the chain below it",
     {"+x", "+A", "+y", "+z"}, {"A", "z", "y", "x", "orig"}, "A"},
    {"three raw hooks over one chain", {"+x", "+A", "+y", "+B", "+z", "+C"},
     {"C", "B", "A", "z", "y", "x", "orig"}, "C"},
    {"handlers removed out of order", {"+x", "+y", "+z", "-y", "-x"}, {"z", "orig"}, "chain"},
    {"the emptied chain on top gives the procedure back", {"+x", "+y", "-x", "-y"}, {"orig"}, "orig"},
    {"the emptied chain under a raw hook stays a pass-through", {"+x", "+A", "-x"}, {"A", "orig"}, "A"},
    {"a handler added then joins the kept chain below the raw hook",
     {"+x", "+A", "-x", "+y"}, {"A", "y", "orig"}, "A"},
    {"a chain that left starts again on top", {"+x", "-x", "+A", "+y"}, {"y", "A", "orig"}, "chain"},
    {"a raw hook under the chain goes as a pass-through", {"+A", "+x", "-A"}, {"x", "orig"}, "chain"},
    {"all unwound newest first", {"+A", "+x", "+B", "+y", "-y", "-B", "-x", "-A"}, {"orig"}, "orig"},
    {"raw hooks off before the handlers", {"+A", "+x", "+B", "+y", "-B", "-A", "-x"}, {"y", "orig"}, "chain"},
    {"handlers off before the raw hooks", {"+A", "+x", "+B", "+y", "-x", "-y"}, {"B", "A", "orig"}, "B"},
    // B gives the chain's entry back as the procedure; the idle empty chain then leaves after
    // the next message has passed through it.
    {"the chain back on top leaves after a message", {"+A", "+x", "+B", "-x", "-B"}, {"A", "orig"}, "A"},
};

TEST_F(Subclassing, InstallSequencesRunInWindowsOrder) {
  for (const ChainCase& c : kChainCases) {
    SCOPED_TRACE(c.what);
    for (RawHook* h : {&hook_a, &hook_b, &hook_c}) *h = RawHook{h->name};
    HWND hwnd = CreateWindowEx(0, "SubclassTarget", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(hwnd);
    for (const std::string& step : c.steps) Apply(hwnd, step);
    calls.clear();
    SendMessage(hwnd, WM_USER, 0, 0);
    EXPECT_EQ(calls, c.order);
    EXPECT_EQ(TopProcedure(hwnd), c.top);
    DestroyWindow(hwnd);
  }
}

TEST_F(Subclassing, ReplacingAHandlersDataKeepsItsPlace) {
  Apply(hwnd_, "+x");
  Apply(hwnd_, "+A");
  Apply(hwnd_, "+y");
  SetWindowSubclass(hwnd_, ObjectProc, 1, reinterpret_cast<ULONG_PTR>("x2"));
  EXPECT_EQ(Deliver(), (V{"A", "y", "x2", "orig"}));
  // Installing and removing in turns reuses the chain: the order stays the same.
  for (int i = 0; i < 40; ++i) {
    SetWindowSubclass(hwnd_, ObjectProc, 9, reinterpret_cast<ULONG_PTR>("toggled"));
    RemoveWindowSubclass(hwnd_, ObjectProc, 9);
  }
  EXPECT_EQ(Deliver(), (V{"A", "y", "x2", "orig"}));
}

// Removes itself on WM_USER + 1 and notes which procedure the window has before and after the
// rest of the chain ran, and what a message sent meanwhile reaches.
LRESULT SelfRemoving(HWND hwnd, UINT msg, WPARAM w, LPARAM l, UINT_PTR id, ULONG_PTR) {
  if (msg != WM_USER + 1) return DefSubclassProc(hwnd, msg, w, l);
  RemoveWindowSubclass(hwnd, SelfRemoving, id);
  calls.push_back("removed, top " + TopProcedure(hwnd));
  SendMessage(hwnd, WM_USER, 0, 0);
  const LRESULT r = DefSubclassProc(hwnd, msg, w, l);
  calls.push_back("returning, top " + TopProcedure(hwnd));
  return r;
}

TEST_F(Subclassing, AHandlerThatRemovesItselfStaysTheProcedureUntilItsMessageReturns) {
  SetWindowSubclass(hwnd_, SelfRemoving, 1, 0);
  EXPECT_EQ(Deliver(WM_USER + 1), (V{"removed, top chain", "orig", "returning, top chain"}));
  EXPECT_EQ(TopProcedure(hwnd_), "orig");
  // Below another handler, the rest of the chain still gets the message.
  SetWindowSubclass(hwnd_, ObjectProc, 1, reinterpret_cast<ULONG_PTR>("x"));
  SetWindowSubclass(hwnd_, SelfRemoving, 1, 0);
  EXPECT_EQ(Deliver(WM_USER + 1), (V{"removed, top chain", "x", "orig", "returning, top chain"}));
  EXPECT_EQ(Deliver(), (V{"x", "orig"}));
  EXPECT_EQ(TopProcedure(hwnd_), "chain");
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
  // A failed look-up leaves no stale data behind, for a handle too.
  EXPECT_FALSE(GetWindowSubclass(hwnd_, ObjectProc, 8, &ref));
  EXPECT_EQ(ref, 0u);
  ref = 1;
  EXPECT_FALSE(GetWindowSubclass(nullptr, ObjectProc, 7, &ref));
  EXPECT_EQ(ref, 0u);
  EXPECT_EQ(DefSubclassProc(nullptr, WM_USER, 0, 0), 0);
  EXPECT_EQ(SetWindowLongPtr(hwnd_, GWLP_WNDPROC, 0), 0);  // refused: a window always keeps a procedure
  EXPECT_EQ(TopProcedure(hwnd_), "chain");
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
