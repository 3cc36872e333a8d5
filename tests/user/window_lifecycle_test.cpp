// Creation, showing, painting and destruction: the messages and their order; handles.
#include "tests/user/user_test_support.h"

namespace usertest {
namespace {

using Lifecycle = UserTest;

// Each step clears the log and compares only the messages in `tracked`, as MessagesOf returns
// them, so other traffic between them cannot upset the expected order.
TEST_F(Lifecycle, CreateShowPaintDestroyCycleSendsWin32Order) {
  const std::vector<UINT> tracked{WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE,
                                  WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_ACTIVATEAPP,
                                  WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS, WM_NCPAINT, WM_ERASEBKGND, WM_PAINT,
                                  WM_KILLFOCUS, WM_DESTROY, WM_NCDESTROY};
  // The style has no WS_VISIBLE, so creation alone gives the six creation messages and no show or
  // activation messages; those come only from the ShowWindow below.
  HWND w = CreateWindowEx(WS_EX_TOOLWINDOW, LoggingClass(), "Каталог", WS_CAPTION | WS_SYSMENU, 10, 10, 300, 200,
                          nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(IsWindow(w));
  EXPECT_EQ(TheLog().MessagesOf(w, tracked),
            (std::vector<UINT>{WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE}));
  TheLog().Clear();
  // Showing a hidden window from nothing also activates and focuses it. The activation and focus
  // messages fall between WM_WINDOWPOSCHANGING and WM_WINDOWPOSCHANGED, inside the position
  // change.
  ShowWindow(w, SW_SHOWNORMAL);
  EXPECT_EQ(TheLog().MessagesOf(w, tracked),
            (std::vector<UINT>{WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_ACTIVATEAPP, WM_NCACTIVATE, WM_ACTIVATE,
                               WM_SETFOCUS, WM_WINDOWPOSCHANGED}));
  EXPECT_EQ(GetActiveWindow(), w);
  EXPECT_EQ(GetFocus(), w);
  TheLog().Clear();
  // Painting waits for the pump. WM_PAINT is logged before WM_NCPAINT and WM_ERASEBKGND, so those
  // two are sent while the paint is being handled, not ahead of it.
  user::PumpMessages();
  EXPECT_EQ(TheLog().MessagesOf(w, tracked), (std::vector<UINT>{WM_PAINT, WM_NCPAINT, WM_ERASEBKGND}));
  TheLog().Clear();
  // The log is cleared after the child is made, so the log read below holds only what
  // DestroyWindow sent to either window.
  HWND child = Child(w, {5, 5, 50, 50});
  TheLog().Clear();
  DestroyWindow(w);
  // Messages for both windows are mixed in the log, so each WM_DESTROY and WM_NCDESTROY is kept
  // together with its handle, in arrival order.
  std::vector<std::pair<HWND, UINT>> order;
  for (const Logged& e : TheLog().entries)
    if (e.msg == WM_DESTROY || e.msg == WM_NCDESTROY) order.emplace_back(e.hwnd, e.msg);
  // WM_DESTROY parents first, WM_NCDESTROY children first.
  EXPECT_EQ(order, (std::vector<std::pair<HWND, UINT>>{
                       {w, WM_DESTROY}, {child, WM_DESTROY}, {child, WM_NCDESTROY}, {w, WM_NCDESTROY}}));
  EXPECT_FALSE(IsWindow(w));
  EXPECT_FALSE(IsWindow(child));
  // Destroying the window that was active and focused leaves nothing active or focused, and
  // removes every window from the display's stacking order.
  EXPECT_EQ(GetActiveWindow(), nullptr);
  EXPECT_EQ(GetFocus(), nullptr);
  EXPECT_TRUE(display_.StackingOrder().empty());
}

TEST_F(Lifecycle, StaleHandleIsRefusedEvenWhenItsSlotIsReused) {
  // The second window may reuse the first one's slot, but it must get a different handle, so the
  // old handle never reaches the new window.
  HWND first = TopLevel({0, 0, 10, 10});
  ASSERT_TRUE(DestroyWindow(first));
  HWND second = TopLevel({0, 0, 20, 20});
  ASSERT_TRUE(IsWindow(second));
  EXPECT_NE(first, second);
  EXPECT_FALSE(IsWindow(first));
  // From here on, any call made through the stale handle that reached a window would leave an
  // entry, which the check below rules out.
  TheLog().Clear();
  RECT r{};
  EXPECT_FALSE(GetWindowRect(first, &r));
  EXPECT_EQ(SendMessage(first, WM_USER, 1, 2), 0);
  EXPECT_FALSE(PostMessage(first, WM_USER, 1, 2));
  EXPECT_FALSE(SetWindowText(first, "x"));
  EXPECT_FALSE(DestroyWindow(first));
  EXPECT_EQ(SetWindowLongPtr(first, GWLP_USERDATA, 5), 0);
  EXPECT_TRUE(TheLog().entries.empty());  // nothing reached the new window
  // A handle value that was never issued is refused in the same way as a stale one.
  EXPECT_FALSE(IsWindow(reinterpret_cast<HWND>(std::intptr_t(0x12345))));
}

TEST_F(Lifecycle, FailedCreationsReturnNull) {
  // An unregistered class name fails before any window exists.
  EXPECT_EQ(CreateWindowEx(0, "NoSuchClass", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
  // WS_CHILD with no parent is refused.
  EXPECT_EQ(CreateWindowEx(0, LoggingClass(), "", WS_CHILD, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
  // Returning -1 from WM_CREATE refuses the creation. CreateWindowEx then returns null, but the
  // half-made window still gets exactly one WM_NCDESTROY, and its handle is dead afterwards.
  TheLog().handler = [](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m == WM_CREATE) return -1;
    return std::nullopt;
  };
  HWND refused = TopLevel({0, 0, 10, 10});
  EXPECT_EQ(refused, nullptr);
  const auto destroyed = TheLog().Of(WM_NCDESTROY);
  ASSERT_EQ(destroyed.size(), 1u);
  EXPECT_FALSE(IsWindow(destroyed[0].hwnd));
}

TEST_F(Lifecycle, HugeAndNegativeSizesAreClamped) {
  HWND w = TopLevel({0, 0, 10, 10});
  // The width of -50 is clamped up to 0, and the height of 1 << 30 (1073741824) is clamped down to
  // base::Surface32::kMaxSide.
  EXPECT_TRUE(SetWindowPos(w, nullptr, 0, 0, -50, 1 << 30, SWP_NOZORDER));
  RECT r;
  GetWindowRect(w, &r);
  EXPECT_EQ(r.Width(), 0);
  EXPECT_EQ(r.Height(), base::Surface32::kMaxSide);
  // Both a whole-window invalidation and an inverted rectangle are accepted, and the pump must get
  // through painting a window that has zero width.
  EXPECT_TRUE(InvalidateRect(w, nullptr, TRUE));
  RECT inverted{50, 50, 10, 10};
  EXPECT_TRUE(InvalidateRect(w, &inverted, TRUE));
  user::PumpMessages();
}

TEST_F(Lifecycle, TextRoundTripsAsUtf8AndIsCutAtCharacterBoundaries) {
  HWND w = TopLevel({0, 0, 10, 10});
  ASSERT_TRUE(SetWindowText(w, "Музей"));
  // The five Cyrillic letters take two bytes each in UTF-8, so the length is 10 bytes, not 5
  // characters.
  EXPECT_EQ(GetWindowTextLength(w), 10);
  char buffer[64];
  EXPECT_EQ(GetWindowText(w, buffer, sizeof buffer), 10);
  EXPECT_STREQ(buffer, "Музей");
  // A 4-byte buffer leaves 3 bytes for text after the terminator. That is the first letter plus
  // half of the second, and the half letter is dropped, giving 2.
  EXPECT_EQ(GetWindowText(w, buffer, 4), 2);  // room for one letter and a half: one letter
  EXPECT_STREQ(buffer, "М");
  // The backend window's title holds the same UTF-8 text.
  EXPECT_EQ(display_.Window(user::BackendWindow(w))->spec.title, "Музей");
  SetWindowText(w, "");
  EXPECT_EQ(GetWindowText(w, buffer, sizeof buffer), 0);
  // With a null buffer, nothing is copied and 0 is returned.
  EXPECT_EQ(GetWindowText(w, nullptr, 10), 0);
}

TEST_F(Lifecycle, TreeLinksZOrderAndEnumeration) {
  HWND top = TopLevel({0, 0, 200, 200});
  // The last argument becomes the control ID, which is read back as GWLP_ID below.
  HWND a = Child(top, {0, 0, 50, 50}, WS_CHILD | WS_VISIBLE, 0, 1);
  HWND b = Child(top, {10, 10, 60, 60}, WS_CHILD | WS_VISIBLE, 0, 2);
  HWND a1 = Child(a, {0, 0, 5, 5});
  // Children are added at the bottom: creation order is z-order from the top.
  EXPECT_EQ(GetWindow(top, GW_CHILD), a);
  EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
  EXPECT_EQ(GetWindow(b, GW_HWNDPREV), a);
  EXPECT_EQ(GetWindow(b, GW_HWNDNEXT), nullptr);
  // GW_HWNDLAST asked from any sibling gives the bottom sibling of that level.
  EXPECT_EQ(GetWindow(a, GW_HWNDLAST), b);
  EXPECT_EQ(GetParent(a1), a);
  EXPECT_EQ(GetAncestor(a1, GA_ROOT), top);
  EXPECT_TRUE(IsChild(top, a1));
  EXPECT_EQ(GetWindowLongPtr(b, GWLP_ID), 2);
  std::vector<HWND> seen;
  // The enumeration is depth-first: a, then a's child a1, then a's next sibling b.
  EnumChildWindows(
      top, [](HWND h, LPARAM p) { reinterpret_cast<std::vector<HWND>*>(p)->push_back(h); return TRUE; },
      reinterpret_cast<LPARAM>(&seen));
  EXPECT_EQ(seen, (std::vector<HWND>{a, a1, b}));
  // This raises b above a among top's children, without moving or sizing it.
  SetWindowPos(b, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(GetTopWindow(top), b);
  POINT p{20, 20};
  // The point (20,20) lies inside both a (0..50) and b (10..60). b is now above a, so b is chosen.
  EXPECT_EQ(ChildWindowFromPoint(top, p), b);
  // (2,2) lies in a1 and before b's edge at 10. At (7,7), past a1's 5-pixel edge, the deepest
  // window is a.
  EXPECT_EQ(WindowFromPoint(POINT{2, 2}), a1);
  EXPECT_EQ(WindowFromPoint(POINT{7, 7}), a);
  SetParent(b, a);
  EXPECT_EQ(GetParent(b), a);
  // Moving b under a leaves a as top's only child.
  EXPECT_EQ(GetWindow(top, GW_CHILD), a);
  // a1 lies inside a, so making it a's parent would form a cycle. The call is refused with null.
  EXPECT_EQ(SetParent(a, a1), nullptr);  // never into its own subtree

  // A WS_POPUP window given a parent handle becomes owned rather than a child, which GW_OWNER
  // reports.
  HWND owned = CreateWindowEx(0, LoggingClass(), "", WS_POPUP, 0, 0, 5, 5, top, nullptr, nullptr, nullptr);
  EXPECT_EQ(GetWindow(owned, GW_OWNER), top);
  DestroyWindow(top);
  EXPECT_FALSE(IsWindow(owned));  // owned windows go with their owner
}

TEST_F(Lifecycle, PropertiesAndWindowDataAndStyleChanges) {
  HWND w = TopLevel({0, 0, 10, 10});
  int payload = 7;
  EXPECT_TRUE(SetProp(w, "ACSDATA", &payload));
  // Property names are matched without regard to case.
  EXPECT_EQ(GetProp(w, "acsdata"), &payload);
  EXPECT_EQ(RemoveProp(w, "ACSDATA"), &payload);
  EXPECT_EQ(GetProp(w, "ACSDATA"), nullptr);
  // A null property name is refused.
  EXPECT_FALSE(SetProp(w, nullptr, &payload));
  // The first set returns the previous user data, which is 0 for a new window.
  EXPECT_EQ(SetWindowLongPtr(w, GWLP_USERDATA, 42), 0);
  EXPECT_EQ(GetWindowLongPtr(w, GWLP_USERDATA), 42);

  TheLog().Clear();
  TheLog().handler = [](HWND, UINT m, WPARAM, LPARAM l) -> std::optional<LRESULT> {
    if (m == WM_STYLECHANGING) reinterpret_cast<STYLESTRUCT*>(l)->styleNew |= WS_BORDER;  // a handler may amend
    return std::nullopt;
  };
  // SetWindowLong returns the previous style, which still has WS_POPUP.
  const LONG old = SetWindowLong(w, GWL_STYLE, LONG(WS_POPUP | WS_VISIBLE | WS_SYSMENU));
  EXPECT_EQ(DWORD(old) & WS_POPUP, WS_POPUP);
  // The stored style is the requested one plus the WS_BORDER the handler added in
  // WM_STYLECHANGING.
  EXPECT_EQ(DWORD(GetWindowLong(w, GWL_STYLE)), WS_POPUP | WS_VISIBLE | WS_SYSMENU | WS_BORDER);
  // A style change only sends the two style messages; it causes no repaint and no position change.
  EXPECT_EQ(TheLog().MessagesOf(w, {WM_STYLECHANGING, WM_STYLECHANGED, WM_NCPAINT, WM_PAINT, WM_WINDOWPOSCHANGED}),
            (std::vector<UINT>{WM_STYLECHANGING, WM_STYLECHANGED}));
  // Clearing WS_VISIBLE this way takes the window off the screen without messages.
  TheLog().Clear();
  SetWindowLong(w, GWL_STYLE, GetWindowLong(w, GWL_STYLE) & ~LONG(WS_VISIBLE));
  EXPECT_FALSE(display_.Window(user::BackendWindow(w))->visible);
  EXPECT_EQ(TheLog().Count(w, WM_SHOWWINDOW), 0);
  EXPECT_EQ(TheLog().Count(w, WM_WINDOWPOSCHANGED), 0);
  // SW_SHOWNA puts the window back on the display without activating it.
  ShowWindow(w, SW_SHOWNA);
  EXPECT_TRUE(display_.Window(user::BackendWindow(w))->visible);
}

TEST_F(Lifecycle, ShowWindowStatesAndPositionMessages) {
  HWND w = TopLevel({10, 20, 110, 120}, WS_OVERLAPPEDWINDOW);
  EXPECT_FALSE(IsWindowVisible(w));
  // ShowWindow returns the previous visibility, which is FALSE for a window that was never shown.
  EXPECT_FALSE(ShowWindow(w, SW_SHOWNOACTIVATE));
  EXPECT_TRUE(IsWindowVisible(w));
  EXPECT_EQ(GetActiveWindow(), nullptr);
  TheLog().Clear();
  MoveWindow(w, 30, 40, 200, 100, TRUE);
  EXPECT_EQ(TheLog().MessagesOf(w, {WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE}),
            (std::vector<UINT>{WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE}));
  // Moving to 30,40 with a size of 200x100 gives the bounds 30,40,230,140 on the backend.
  EXPECT_EQ(display_.Window(user::BackendWindow(w))->bounds, (RECT{30, 40, 230, 140}));
  ShowWindow(w, SW_MAXIMIZE);
  EXPECT_TRUE(IsZoomed(w));
  RECT r;
  GetWindowRect(w, &r);
  // The sizing frame hangs just outside the work area, as on Win32.
  EXPECT_EQ(r, (RECT{-4, -4, 804, 604}));
  ShowWindow(w, SW_RESTORE);
  GetWindowRect(w, &r);
  // Restoring brings back the bounds the window had before it was maximised.
  EXPECT_EQ(r, (RECT{30, 40, 230, 140}));
  ShowWindow(w, SW_MINIMIZE);
  EXPECT_TRUE(IsIconic(w));
  EXPECT_EQ(display_.Window(user::BackendWindow(w))->state, display::WindowState::kMinimized);
  // A minimised window no longer covers its former place; 0 means no window is at that point.
  EXPECT_EQ(display_.WindowAt(POINT{50, 50}), 0u);
  ShowWindow(w, SW_RESTORE);
  EXPECT_FALSE(IsIconic(w));
  EXPECT_TRUE(display_.Window(user::BackendWindow(w))->visible);
  // Restoring from minimised activates the window again.
  EXPECT_EQ(GetActiveWindow(), w);
}

TEST_F(Lifecycle, TopmostBandAndStackingReachTheDisplay) {
  HWND a = TopLevel({0, 0, 10, 10}, WS_POPUP | WS_VISIBLE);
  // Only b has WS_EX_TOPMOST, so it forms the topmost band, above any window activated later.
  HWND b = TopLevel({0, 0, 10, 10}, WS_POPUP | WS_VISIBLE, WS_EX_TOPMOST);
  HWND c = TopLevel({0, 0, 10, 10}, WS_POPUP | WS_VISIBLE);
  EXPECT_EQ(GetTopWindow(nullptr), b);  // c was activated but stays below the topmost b
  // The last entry of the backend's stacking order is the window on top.
  EXPECT_EQ(display_.StackingOrder().back(), user::BackendWindow(b));
  // HWND_NOTOPMOST takes b out of the topmost band, so the following HWND_TOP can put a above it.
  SetWindowPos(b, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  SetWindowPos(a, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_EQ(GetTopWindow(nullptr), a);
  EXPECT_EQ(display_.StackingOrder().back(), user::BackendWindow(a));
  // Passing c as the insert-after window places a directly below c.
  SetWindowPos(a, c, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_EQ(GetWindow(c, GW_HWNDNEXT), a);
}

}  // namespace
}  // namespace usertest
