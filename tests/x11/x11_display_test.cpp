// The X11 display under a private Xvfb without a window manager or compositing manager.
#include "tests/x11/x11_fixture.h"  // first: gtest, then Xlib

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/keysym.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

#include "platform/display/x11/pixel_rows.h"

namespace x11test {
namespace {

using display::Event;
using display::EventType;
using display::WindowId;
using display::WindowKind;
using display::WindowSpec;

WindowSpec Popup(RECT bounds) {
  WindowSpec spec;
  spec.kind = WindowKind::kPopup;
  spec.bounds = bounds;
  return spec;
}

// A managed window with a title; the tests use it where window-manager properties, focus or a move
// are wanted.
WindowSpec Form(RECT bounds, std::string title = "Form") {
  WindowSpec spec;
  spec.kind = WindowKind::kManaged;
  spec.bounds = bounds;
  spec.title = std::move(title);
  return spec;
}

// Matches events by type and window; used with WaitFor, with Collect results and with the std
// algorithms.
auto Is(EventType type, WindowId window) {
  return [=](const Event& e) { return e.type == type && e.window == window; };
}

// Drops alpha, so screen pixels are compared by colour alone.
Rgb ToRgb(base::Bgra c) { return Rgb{c.r, c.g, c.b}; }

class X11DisplayTest : public X11Fixture {
 protected:
  static void SetUpTestSuite() { StartServer(false); }
  static void TearDownTestSuite() { StopServer(); }
};

TEST_F(X11DisplayTest, ReportsScreenAndWorkArea) {
  EXPECT_EQ(display().ScreenSize(), (SIZE{1280, 1024}));
  // With no _NET_WORKAREA on the root, the work area is the whole screen.
  EXPECT_EQ(display().WorkArea(), (RECT{0, 0, 1280, 1024}));
  // A desktop that reserves a panel publishes the rest as the work area.
  const Atom workarea = XInternAtom(raw(), "_NET_WORKAREA", False);
  // The property holds x, y, width and height: 0, 30, 1280, 964 gives the rectangle {0, 30, 1280,
  // 994}, its bottom being 30 + 964.
  const long area[4] = {0, 30, 1280, 964};
  XChangeProperty(raw(), DefaultRootWindow(raw()), workarea, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(area), 4);
  XSync(raw(), False);
  EXPECT_EQ(display().WorkArea(), (RECT{0, 30, 1280, 994}));
  // Deleted again so later tests see the whole screen as the work area.
  XDeleteProperty(raw(), DefaultRootWindow(raw()), workarea);
  XSync(raw(), False);
}

class PresentPaths : public X11DisplayTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PresentPaths, ShowsThePresentedPixelsAndOnlyTheDirtyPart) {
  // A second display opened with the parameter as its first option; the next check requires that
  // this option decides whether shared memory is used.
  auto shown = OpenAnother(display::X11Options{GetParam()});
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->UsesSharedMemory(), GetParam());
  const RECT bounds{40, 60, 40 + 257, 60 + 131};
  const WindowId id = shown->CreateWindow(Popup(bounds));
  shown->SetVisible(id, true);
  shown->Sync();
  base::Surface32 first(257, 131);
  for (int y = 0; y < 131; ++y) {
    // Every pixel differs by position; its alpha is 0, yet the check below requires the full
    // colour on screen.
    for (int x = 0; x < 257; ++x) first.Set(x, y, base::Bgra{std::uint8_t(x), std::uint8_t(y), std::uint8_t(x ^ y), 0});
  }
  shown->Present(id, first, RECT{0, 0, 257, 131});
  shown->Sync();
  const Screenshot before(raw(), bounds);
  for (int y = 0; y < 131; y += 3) {
    for (int x = 0; x < 257; x += 3) {
      // Every third pixel is compared, surface coordinates offset by the window origin 40,60.
      ASSERT_EQ(before.At(40 + x, 60 + y), ToRgb(first.At(x, y))) << x << "," << y;
    }
  }
  // Only the dirty rectangle of a changed surface reaches the screen.
  const auto second = SolidSurface(257, 131, base::Bgra{10, 20, 250, 255});
  const RECT dirty{100, 30, 170, 90};
  shown->Present(id, second, dirty);
  shown->Sync();
  const Screenshot after(raw(), bounds);
  for (int y = 0; y < 131; y += 2) {
    for (int x = 0; x < 257; x += 2) {
      // Half-open test: columns 100..169 and rows 30..89 take the second surface, and the rest
      // must still show the first.
      const bool inside = x >= dirty.left && x < dirty.right && y >= dirty.top && y < dirty.bottom;
      ASSERT_EQ(after.At(40 + x, 60 + y), ToRgb(inside ? second.At(x, y) : first.At(x, y))) << x << "," << y;
    }
  }
  // A dirty rectangle reaching outside the window or the surface is clipped, not trusted.
  shown->Present(id, second, RECT{-50, -50, 5000, 5000});
  shown->Sync();
  EXPECT_EQ(Screenshot(raw(), bounds).At(41, 61), (Rgb{250, 20, 10}));
}

INSTANTIATE_TEST_SUITE_P(SharedMemoryAndPlain, PresentPaths, ::testing::Values(true, false));

TEST_F(X11DisplayTest, ShapedWindowShowsExactlyItsShape) {
  const RECT bounds{100, 100, 300, 250};
  // Captured before the window exists: outside the shape, the screen must keep exactly these
  // pixels.
  const Screenshot underneath(raw(), bounds);
  // Shape rectangles are in window coordinates, so screen points are offset by the origin 100,100;
  // the last one is a 10 by 10 square at the bottom left.
  const std::vector<RECT> shape = {{0, 0, 200, 50}, {50, 50, 150, 150}, {0, 140, 10, 150}};
  const WindowId id = display().CreateWindow(Popup(bounds));
  display().SetShape(id, shape);
  display().SetVisible(id, true);
  ASSERT_TRUE(WaitFor(Is(EventType::kExpose, id)));
  // Bgra {0, 0, 255} is red on screen.
  PresentSolid(id, base::Bgra{0, 0, 255, 255});
  const Screenshot shot(raw(), bounds);
  for (int y = bounds.top; y < bounds.bottom; ++y) {
    for (int x = bounds.left; x < bounds.right; ++x) {
      const bool inside = std::any_of(shape.begin(), shape.end(), [&](const RECT& r) {
        return x - 100 >= r.left && x - 100 < r.right && y - 100 >= r.top && y - 100 < r.bottom;
      });
      ASSERT_EQ(shot.At(x, y), (inside ? Rgb{255, 0, 0} : underneath.At(x, y))) << x << "," << y;
    }
  }
  // Removing the shape shows the whole rectangle.
  display().SetShape(id, std::nullopt);
  PresentSolid(id, base::Bgra{0, 0, 255, 255});
  EXPECT_EQ(Screenshot(raw(), bounds).At(299, 249), (Rgb{255, 0, 0}));
}

TEST_F(X11DisplayTest, ClickThroughWindowPassesClicksToTheWindowBeneath) {
  const WindowId below = ShowWindow(Form({50, 50, 350, 350}));
  const WindowId overlay = ShowWindow(Popup({100, 100, 200, 200}));
  // 150,150 lies in both windows; the overlay on top gets the press.
  Click(150, 150);
  auto down = WaitFor([](const Event& e) { return e.type == EventType::kButtonDown; });
  ASSERT_TRUE(down);
  EXPECT_EQ(down->window, overlay);

  // Sync so that the server has the change before the next click.
  display().SetInputTransparent(overlay, true);
  display().Sync();
  Click(160, 170);
  down = WaitFor([](const Event& e) { return e.type == EventType::kButtonDown; });
  ASSERT_TRUE(down);
  EXPECT_EQ(down->window, below);
  EXPECT_EQ(down->screen, (POINT{160, 170}));
  EXPECT_EQ(down->button, display::MouseButton::kLeft);
  // The press carries the left button among its modifiers; the release below no longer does.
  EXPECT_TRUE(down->modifiers & display::kLeftButton);
  const auto up = WaitFor([](const Event& e) { return e.type == EventType::kButtonUp; });
  ASSERT_TRUE(up);
  EXPECT_EQ(up->window, below);
  EXPECT_FALSE(up->modifiers & display::kLeftButton);
}

TEST_F(X11DisplayTest, ShapedOutPartsPassClicksToo) {
  const WindowId below = ShowWindow(Form({50, 50, 350, 350}));
  const WindowId shaped = display().CreateWindow(Popup({100, 100, 200, 200}));
  // Only the left 50 px of the 100 px pop-up keep input: 120 is window x 20, inside; 180 is window
  // x 80, outside, and reaches the form beneath.
  display().SetShape(shaped, std::vector<RECT>{{0, 0, 50, 100}});
  display().SetVisible(shaped, true);
  ASSERT_TRUE(WaitFor(Is(EventType::kExpose, shaped)));
  Click(120, 150);
  auto down = WaitFor([](const Event& e) { return e.type == EventType::kButtonDown; });
  ASSERT_TRUE(down);
  EXPECT_EQ(down->window, shaped);
  Click(180, 150);
  down = WaitFor([](const Event& e) { return e.type == EventType::kButtonDown; });
  ASSERT_TRUE(down);
  EXPECT_EQ(down->window, below);
}

TEST_F(X11DisplayTest, PointerButtonsWheelAndCrossings) {
  const WindowId id = ShowWindow(Form({300, 300, 500, 500}));
  // Starting outside the window and draining events makes the enter below a fresh one.
  MovePointer(10, 10);
  Collect(50);
  MovePointer(400, 400);
  const auto enter = WaitFor(Is(EventType::kPointerEnter, id));
  ASSERT_TRUE(enter);
  EXPECT_EQ(enter->screen, (POINT{400, 400}));
  // The move is matched by its exact screen position, so any earlier moves are skipped.
  MovePointer(410, 420);
  const auto move = WaitFor([&](const Event& e) {
    return e.type == EventType::kPointerMove && e.window == id && e.screen == POINT{410, 420};
  });
  ASSERT_TRUE(move);

  // Buttons 4 and 5 arrive as wheel events of +120 and -120.
  Button(4, true);
  Button(4, false);
  auto wheel = WaitFor(Is(EventType::kWheel, id));
  ASSERT_TRUE(wheel);
  EXPECT_EQ(wheel->wheel_delta, 120);
  Button(5, true);
  Button(5, false);
  wheel = WaitFor(Is(EventType::kWheel, id));
  ASSERT_TRUE(wheel);
  EXPECT_EQ(wheel->wheel_delta, -120);

  Button(3, true);
  const auto right = WaitFor(Is(EventType::kButtonDown, id));
  ASSERT_TRUE(right);
  EXPECT_EQ(right->button, display::MouseButton::kRight);
  EXPECT_TRUE(right->modifiers & display::kRightButton);
  // The press grabs the pointer for the window: motion outside still reaches it.
  MovePointer(900, 900);
  const auto outside = WaitFor([&](const Event& e) {
    return e.type == EventType::kPointerMove && e.window == id && e.screen == POINT{900, 900};
  });
  ASSERT_TRUE(outside);
  Button(3, false);
  const auto released = WaitFor(Is(EventType::kButtonUp, id));
  ASSERT_TRUE(released);
  EXPECT_EQ(released->button, display::MouseButton::kRight);
  // Released at 900,900, outside the window, so the pointer is reported leaving it.
  EXPECT_TRUE(WaitFor(Is(EventType::kPointerLeave, id)));
}

TEST_F(X11DisplayTest, PointerGrabKeepsEventsAtTheWindow) {
  const WindowId id = ShowWindow(Form({100, 100, 300, 300}));
  const WindowId other = ShowWindow(Popup({400, 100, 600, 300}));
  MovePointer(150, 150);
  Collect(50);
  display().SetPointerGrab(id, true);
  display().Sync();  // the grab is ours before the other connection clicks
  // 500,200 lies in the other window, yet the grab sends the press to id.
  Click(500, 200);
  const auto down = WaitFor([](const Event& e) { return e.type == EventType::kButtonDown; });
  ASSERT_TRUE(down);
  EXPECT_EQ(down->window, id);
  display().SetPointerGrab(id, false);
  display().Sync();
  // With the grab released, the same area reaches its own window again.
  Click(510, 210);
  const auto after = WaitFor([](const Event& e) { return e.type == EventType::kButtonDown; });
  ASSERT_TRUE(after);
  EXPECT_EQ(after->window, other);
}

class KeyboardTest : public X11DisplayTest {
 protected:
  // Activates a new form and collects for 100 ms so the focus settles; the server's input focus
  // must then be the form's native window.
  WindowId ShowFocused() {
    const WindowId id = ShowWindow(Form({200, 200, 400, 400}));
    display().Activate(id);
    display().Flush();
    Collect(100);
    ::Window focus = 0;
    int revert = 0;
    XGetInputFocus(raw(), &focus, &revert);
    EXPECT_EQ(focus, display().NativeWindow(id));
    EXPECT_EQ(display().ActiveWindow(), id);
    return id;
  }

  // Presses and releases a key; returns the key-down, typed text and key-up events.
  std::vector<Event> TypeAndCollect(unsigned long keysym) {
    Type(keysym);
    std::vector<Event> events;
    const auto deadline = display().clock().NowMs() + 2000;
    while (display().clock().NowMs() < deadline) {
      display().WaitForEvent(deadline);
      while (auto e = display().PollEvent()) {
        if (e->type == EventType::kKeyDown || e->type == EventType::kKeyUp || e->type == EventType::kChar) {
          events.push_back(*e);
          if (e->type == EventType::kKeyUp) return events;
        }
      }
    }
    return events;
  }
};

TEST_F(KeyboardTest, KeysArriveAsVirtualKeysWithTheirText) {
  const WindowId id = ShowFocused();
  struct Case {
    unsigned long keysym;
    unsigned virtual_key;
    char32_t typed;  // 0: types nothing
  };
  const Case cases[] = {
      {XK_a, 'A', U'a'},           {XK_z, 'Z', U'z'},         {XK_5, '5', U'5'},
      {XK_Return, 0x0D, U'\r'},    {XK_Escape, 0x1B, 0x1B},   {XK_Tab, 0x09, U'\t'},
      {XK_BackSpace, 0x08, U'\b'}, {XK_Delete, 0x2E, 0},      {XK_space, 0x20, U' '},
      {XK_Left, 0x25, 0},          {XK_Up, 0x26, 0},          {XK_Right, 0x27, 0},
      {XK_Down, 0x28, 0},          {XK_Home, 0x24, 0},        {XK_End, 0x23, 0},
      {XK_Prior, 0x21, 0},         {XK_Next, 0x22, 0},        {XK_Insert, 0x2D, 0},
      {XK_F1, 0x70, 0},            {XK_F12, 0x7B, 0},         {XK_semicolon, 0xBA, U';'},
      {XK_minus, 0xBD, U'-'},      {XK_slash, 0xBF, U'/'},    {XK_bracketleft, 0xDB, U'['},
      {XK_apostrophe, 0xDE, U'\''}, {XK_grave, 0xC0, U'`'},
  };
  // Each key gives a key-down and a key-up with the same virtual key; keys with text give exactly
  // one character event between them, the rest none.
  for (const Case& c : cases) {
    const auto events = TypeAndCollect(c.keysym);
    ASSERT_GE(events.size(), 2u) << "keysym " << std::hex << c.keysym;
    EXPECT_EQ(events.front().type, EventType::kKeyDown);
    EXPECT_EQ(events.front().virtual_key, c.virtual_key) << "keysym " << std::hex << c.keysym;
    EXPECT_EQ(events.front().window, id);
    EXPECT_FALSE(events.front().repeat);
    EXPECT_EQ(events.back().type, EventType::kKeyUp);
    EXPECT_EQ(events.back().virtual_key, c.virtual_key);
    if (c.typed != 0) {
      ASSERT_EQ(events.size(), 3u) << "keysym " << std::hex << c.keysym;
      EXPECT_EQ(events[1].type, EventType::kChar);
      EXPECT_EQ(events[1].code_point, c.typed) << "keysym " << std::hex << c.keysym;
    } else {
      EXPECT_EQ(events.size(), 2u) << "keysym " << std::hex << c.keysym;
    }
  }
}

TEST_F(KeyboardTest, ModifiersRepeatsAndShiftedText) {
  const WindowId id = ShowFocused();
  // Shift stays down while a is typed, so the same virtual key types a capital letter.
  Key(XK_Shift_L, true);
  auto shift = WaitFor([](const Event& e) { return e.type == EventType::kKeyDown; });
  ASSERT_TRUE(shift);
  EXPECT_EQ(shift->virtual_key, 0x10u);
  EXPECT_TRUE(shift->modifiers & display::kShift);
  const auto events = TypeAndCollect(XK_a);
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].virtual_key, unsigned('A'));
  EXPECT_TRUE(events[0].modifiers & display::kShift);
  EXPECT_EQ(events[1].code_point, U'A');
  Key(XK_Shift_L, false);
  const auto shift_up = WaitFor([](const Event& e) { return e.type == EventType::kKeyUp; });
  ASSERT_TRUE(shift_up);
  EXPECT_FALSE(shift_up->modifiers & display::kShift);

  // A key held down repeats as further presses flagged as repeats. XTest cannot press a
  // key that is down, so the presses are sent as the server sends them.
  const auto send_key = [&](int type) {
    XEvent key{};
    key.xkey.type = type;
    key.xkey.window = display().NativeWindow(id);
    key.xkey.root = DefaultRootWindow(raw());
    key.xkey.keycode = XKeysymToKeycode(raw(), XK_b);
    key.xkey.same_screen = True;
    XSendEvent(raw(), key.xkey.window, False, NoEventMask, &key);
  };
  send_key(KeyPress);
  send_key(KeyPress);
  send_key(KeyRelease);
  std::vector<Event> downs;
  // 200 ms are given for the three sent events to arrive.
  const auto collected = Collect(200);
  for (const Event& e : collected) {
    if (e.type == EventType::kKeyDown) downs.push_back(e);
  }
  ASSERT_EQ(downs.size(), 2u);
  EXPECT_FALSE(downs[0].repeat);
  EXPECT_TRUE(downs[1].repeat);
  EXPECT_EQ(std::count_if(collected.begin(), collected.end(), [](const Event& e) { return e.type == EventType::kKeyUp; }), 1);
}

TEST_F(KeyboardTest, RussianLayoutTypesCyrillicWithLatinVirtualKeys) {
  if (!HaveProgram("setxkbmap")) GTEST_SKIP() << "setxkbmap is not installed to configure us,ru";
  ShowFocused();
  // After this layout string is activated, letter keys keep their Latin virtual keys but type
  // other code points; the digit 1 types 1 in both layouts.
  ASSERT_TRUE(display().ActivateKeyboardLayout("00000419"));
  struct Case {
    unsigned long keysym;  // the key, named by its US keysym
    unsigned virtual_key;
    char32_t typed;
  };
  const Case cases[] = {{XK_a, 'A', U'\u0444'}, {XK_q, 'Q', U'\u0439'}, {XK_f, 'F', U'\u0430'},
                        {XK_semicolon, 0xBA, U'\u0436'}, {XK_1, '1', U'1'}};
  for (const Case& c : cases) {
    const auto events = TypeAndCollect(c.keysym);
    ASSERT_EQ(events.size(), 3u) << std::hex << c.keysym;
    EXPECT_EQ(events[0].virtual_key, c.virtual_key) << std::hex << c.keysym;
    EXPECT_EQ(events[1].code_point, c.typed) << std::hex << c.keysym;
  }
  // Back to the layout of the earlier tests, where a types a.
  ASSERT_TRUE(display().ActivateKeyboardLayout("00000409"));
  const auto latin = TypeAndCollect(XK_a);
  ASSERT_EQ(latin.size(), 3u);
  EXPECT_EQ(latin[1].code_point, U'a');
  // A layout the keyboard does not have changes nothing.
  EXPECT_FALSE(display().ActivateKeyboardLayout("00000411"));
  EXPECT_FALSE(display().ActivateKeyboardLayout("0000040C"));
  EXPECT_EQ(TypeAndCollect(XK_a).at(1).code_point, U'a');
}

TEST_F(KeyboardTest, RussianLayoutMissingLeavesTheKeyboardAlone) {
  if (!HaveProgram("setxkbmap")) GTEST_SKIP() << "setxkbmap is not installed to configure the layouts";
  // Only one layout is configured, so activation fails and locked group 0 shows the keyboard was
  // not switched; both layouts are configured again at the end for later tests.
  ASSERT_TRUE(server()->SetLayouts("us"));
  ShowFocused();
  EXPECT_FALSE(display().ActivateKeyboardLayout("00000419"));
  XkbStateRec state{};
  XkbGetState(raw(), XkbUseCoreKbd, &state);
  EXPECT_EQ(state.locked_group, 0);
  EXPECT_EQ(TypeAndCollect(XK_a).at(1).code_point, U'a');
  ASSERT_TRUE(server()->SetLayouts("us,ru"));
}

TEST_F(X11DisplayTest, FocusChangesArriveAsFocusEvents) {
  const WindowId a = ShowWindow(Form({100, 100, 300, 300}, "A"));
  const WindowId b = ShowWindow(Form({400, 100, 600, 300}, "B"));
  display().Activate(a);
  EXPECT_EQ(display().ActiveWindow(), a);
  // Activation is reported once, however many focus events the server sends after it.
  const auto activated = Collect(150);
  EXPECT_EQ(std::count_if(activated.begin(), activated.end(), Is(EventType::kFocusIn, a)), 1);
  // Another program (a window manager, say) gives the focus to b.
  XSetInputFocus(raw(), display().NativeWindow(b), RevertToParent, CurrentTime);
  const auto events = Collect(200);
  const auto out = std::find_if(events.begin(), events.end(), Is(EventType::kFocusOut, a));
  const auto in = std::find_if(events.begin(), events.end(), Is(EventType::kFocusIn, b));
  ASSERT_NE(out, events.end());
  ASSERT_NE(in, events.end());
  // The loss is reported before the gain, and ActiveWindow follows the server's focus.
  EXPECT_LT(out - events.begin(), in - events.begin());
  EXPECT_EQ(display().ActiveWindow(), b);
  // Pop-ups never take the focus.
  const WindowId popup = ShowWindow(Popup({700, 100, 800, 200}));
  display().Activate(popup);
  Collect(100);
  EXPECT_EQ(display().ActiveWindow(), b);
}

TEST_F(X11DisplayTest, DeleteRequestFromTheWindowManagerIsACloseRequest) {
  const WindowId id = ShowWindow(Form({100, 100, 300, 300}));
  XEvent message{};
  message.xclient.type = ClientMessage;
  message.xclient.window = display().NativeWindow(id);
  message.xclient.message_type = XInternAtom(raw(), "WM_PROTOCOLS", False);
  message.xclient.format = 32;
  // A WM_PROTOCOLS message with WM_DELETE_WINDOW as its first datum, the form a window manager
  // uses, must become a close request.
  message.xclient.data.l[0] = long(XInternAtom(raw(), "WM_DELETE_WINDOW", False));
  message.xclient.data.l[1] = CurrentTime;
  XSendEvent(raw(), display().NativeWindow(id), False, NoEventMask, &message);
  XSync(raw(), False);
  EXPECT_TRUE(WaitFor(Is(EventType::kCloseRequest, id)));
}

TEST_F(X11DisplayTest, MovesByOthersAreReportedOursAreNot) {
  const WindowId id = ShowWindow(Form({100, 100, 300, 250}));
  // Our own SetBounds raises no kMoved; a move made by another connection does.
  display().SetBounds(id, RECT{120, 130, 320, 280});
  auto events = Collect(150);
  EXPECT_TRUE(std::none_of(events.begin(), events.end(), Is(EventType::kMoved, id)));
  XMoveWindow(raw(), display().NativeWindow(id), 333, 222);
  const auto moved = WaitFor(Is(EventType::kMoved, id));
  ASSERT_TRUE(moved);
  // The reported rectangle keeps the 200 by 150 size: 333 + 200 = 533 and 222 + 150 = 372.
  EXPECT_EQ(moved->rect, (RECT{333, 222, 533, 372}));
}

TEST_F(X11DisplayTest, WithoutAWindowManagerTheMoveIsLeftToTheCaller) {
  const WindowId id = ShowWindow(Form({100, 100, 400, 300}));
  MovePointer(150, 110);
  Button(1, true);
  ASSERT_TRUE(WaitFor(Is(EventType::kButtonDown, id)));
  // Nobody to hand the move to: the window layer runs it with the events it gets as ever.
  EXPECT_FALSE(display().BeginMove(id, POINT{150, 110}));
  display().Sync();
  MovePointer(180, 130);
  Button(1, false);
  bool released = false;
  for (const Event& e : Collect(300)) {
    released = released || (e.type == EventType::kButtonUp && e.window == id);
    EXPECT_NE(e.type, EventType::kMoved) << "the window stays where it is until it is moved";
  }
  EXPECT_TRUE(released);
}

// A stand-in window manager on the raw connection: it announces support for the move and
// activation requests and reads the requests sent to the root window.
class FakeWindowManager {
 public:
  // Sets _NET_SUPPORTING_WM_CHECK on the root and on a 1 by 1 check window, both naming the check
  // window, lists the two supported atoms, and selects substructure redirect on the root so client
  // messages sent there with that mask reach this connection.
  explicit FakeWindowManager(::Display* raw) : raw_(raw), root_(DefaultRootWindow(raw)) {
    check_ = XCreateSimpleWindow(raw_, root_, 0, 0, 1, 1, 0, 0, 0);
    const Atom check_atom = XInternAtom(raw_, "_NET_SUPPORTING_WM_CHECK", False);
    XChangeProperty(raw_, root_, check_atom, XA_WINDOW, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&check_), 1);
    XChangeProperty(raw_, check_, check_atom, XA_WINDOW, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&check_), 1);
    const Atom supported[] = {XInternAtom(raw_, "_NET_WM_MOVERESIZE", False),
                              XInternAtom(raw_, "_NET_ACTIVE_WINDOW", False)};
    XChangeProperty(raw_, root_, XInternAtom(raw_, "_NET_SUPPORTED", False), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(supported), 2);
    XSelectInput(raw_, root_, SubstructureRedirectMask | SubstructureNotifyMask);
    XSync(raw_, False);
  }
  // Undoes the constructor: stops listening, removes both root properties and destroys the check
  // window.
  ~FakeWindowManager() {
    XSelectInput(raw_, root_, NoEventMask);
    XDeleteProperty(raw_, root_, XInternAtom(raw_, "_NET_SUPPORTING_WM_CHECK", False));
    XDeleteProperty(raw_, root_, XInternAtom(raw_, "_NET_SUPPORTED", False));
    XDestroyWindow(raw_, check_);
    XSync(raw_, False);
  }
  // The next client message of `type` sent to the root window, looked for `tries` times 10 ms apart.
  std::optional<XClientMessageEvent> Request(const char* type, int tries = 300) {
    const Atom wanted = XInternAtom(raw_, type, False);
    for (int i = 0; i < tries; ++i) {
      XEvent event;
      while (XCheckTypedEvent(raw_, ClientMessage, &event)) {
        if (event.xclient.message_type == wanted) return event.xclient;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      XSync(raw_, False);
    }
    return std::nullopt;
  }

 private:
  ::Display* raw_;
  ::Window root_;
  ::Window check_ = 0;
};

TEST_F(X11DisplayTest, WindowManagerIsAskedToMoveAndActivate) {
  const WindowId id = ShowWindow(Form({100, 100, 300, 300}));
  FakeWindowManager manager(raw());
  MovePointer(150, 110);
  Button(1, true);
  ASSERT_TRUE(WaitFor(Is(EventType::kButtonDown, id)));
  // With a manager announcing _NET_WM_MOVERESIZE and the left button held, BeginMove hands the
  // move over and returns true.
  EXPECT_TRUE(display().BeginMove(id, POINT{150, 110}));
  const auto move = manager.Request("_NET_WM_MOVERESIZE");
  ASSERT_TRUE(move);
  EXPECT_EQ(move->window, display().NativeWindow(id));
  // The data carries the position given to BeginMove.
  EXPECT_EQ(move->data.l[0], 150);
  EXPECT_EQ(move->data.l[1], 110);
  EXPECT_EQ(move->data.l[2], 8);  // move
  EXPECT_EQ(move->data.l[3], 1);  // with the left button
  display().Activate(id);
  display().Flush();
  const auto activate = manager.Request("_NET_ACTIVE_WINDOW");
  ASSERT_TRUE(activate);
  EXPECT_EQ(activate->window, display().NativeWindow(id));
  EXPECT_EQ(activate->data.l[0], 1);  // from an application

  // This manager never takes the pointer: the release comes to us, and the move is called off
  // before the manager could start it with no button held.
  MovePointer(170, 120);
  Button(1, false);
  ASSERT_TRUE(WaitFor(Is(EventType::kButtonUp, id)));
  display().Flush();
  const auto cancel = manager.Request("_NET_WM_MOVERESIZE");
  ASSERT_TRUE(cancel);
  EXPECT_EQ(cancel->window, display().NativeWindow(id));
  EXPECT_EQ(cancel->data.l[2], 11);  // cancel

  // With the button let go already (a quick click), the move is left to the caller.
  EXPECT_FALSE(display().BeginMove(id, POINT{170, 120}));
  display().Flush();
  // Only 20 tries, about 200 ms, since no request is expected.
  EXPECT_FALSE(manager.Request("_NET_WM_MOVERESIZE", 20));
}

TEST_F(X11DisplayTest, FormsCarryTheirWindowManagerProperties) {
  WindowSpec owner_spec = Form({100, 100, 300, 300}, "Owner");
  const WindowId owner = display().CreateWindow(owner_spec);
  WindowSpec spec = Form({200, 150, 1480, 1150}, "Каталог музея");
  // A fixed size turns the 1280 by 1000 bounds into equal minimum and maximum size hints.
  spec.fixed_size = true;
  spec.in_taskbar = false;
  spec.owner = owner;
  const WindowId id = display().CreateWindow(spec);
  const WindowId popup = display().CreateWindow(Popup({0, 0, 10, 10}));
  display().Sync();
  const ::Window native = display().NativeWindow(id);

  // Reads up to 1024 items of a property; Xlib returns format-32 items as longs, so each takes
  // sizeof(long) bytes, while formats 8 and 16 take 1 and 2.
  const auto property = [&](::Window w, const char* name, Atom type) {
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(raw(), w, XInternAtom(raw(), name, False), 0, 1024, False, type, &actual, &format, &count,
                       &remaining, &data);
    std::vector<unsigned char> bytes;
    if (data != nullptr) {
      const std::size_t unit = format == 32 ? sizeof(long) : std::size_t(format / 8);
      bytes.assign(data, data + count * unit);
      XFree(data);
    }
    return bytes;
  };
  // Reinterprets the bytes as whole longs, dropping any remainder.
  const auto longs = [](const std::vector<unsigned char>& bytes) {
    std::vector<long> v(bytes.size() / sizeof(long));
    if (!v.empty()) std::memcpy(v.data(), bytes.data(), v.size() * sizeof(long));
    return v;
  };
  const auto motif = longs(property(native, "_MOTIF_WM_HINTS", AnyPropertyType));
  // The hint is five longs; the test checks bit value 2 in the first and zero in the third.
  ASSERT_EQ(motif.size(), 5u);
  EXPECT_EQ(motif[0] & 2, 2);
  EXPECT_EQ(motif[2], 0);
  const auto title = property(native, "_NET_WM_NAME", XInternAtom(raw(), "UTF8_STRING", False));
  EXPECT_EQ(std::string(title.begin(), title.end()), "Каталог музея");
  // in_taskbar false must show up as the skip-taskbar state.
  const auto states = longs(property(native, "_NET_WM_STATE", XA_ATOM));
  EXPECT_NE(std::find(states.begin(), states.end(), long(XInternAtom(raw(), "_NET_WM_STATE_SKIP_TASKBAR", False))),
            states.end());
  XSizeHints hints{};
  long supplied = 0;
  ASSERT_TRUE(XGetWMNormalHints(raw(), native, &hints, &supplied));
  EXPECT_TRUE(hints.flags & PMinSize);
  EXPECT_TRUE(hints.flags & PMaxSize);
  EXPECT_TRUE(hints.flags & USPosition);
  EXPECT_EQ(hints.min_width, 1280);
  EXPECT_EQ(hints.max_width, 1280);
  EXPECT_EQ(hints.min_height, 1000);
  EXPECT_EQ(hints.max_height, 1000);
  ::Window transient = 0;
  ASSERT_TRUE(XGetTransientForHint(raw(), native, &transient));
  // The owner becomes the transient-for window.
  EXPECT_EQ(transient, display().NativeWindow(owner));
  Atom* protocols = nullptr;
  int count = 0;
  ASSERT_TRUE(XGetWMProtocols(raw(), native, &protocols, &count));
  EXPECT_NE(std::find(protocols, protocols + count, XInternAtom(raw(), "WM_DELETE_WINDOW", False)), protocols + count);
  XFree(protocols);
  XWindowAttributes attributes{};
  XGetWindowAttributes(raw(), native, &attributes);
  // Forms are left to a window manager; pop-ups are override-redirect.
  EXPECT_FALSE(attributes.override_redirect);
  EXPECT_EQ(attributes.width, 1280);
  XGetWindowAttributes(raw(), display().NativeWindow(popup), &attributes);
  EXPECT_TRUE(attributes.override_redirect);

  // The owner is in the task bar and can be resized.
  const auto owner_states = longs(property(display().NativeWindow(owner), "_NET_WM_STATE", XA_ATOM));
  // An owner kept in the task bar has no state atoms, and a resizable one has no maximum size.
  EXPECT_TRUE(owner_states.empty());
  ASSERT_TRUE(XGetWMNormalHints(raw(), display().NativeWindow(owner), &hints, &supplied));
  EXPECT_FALSE(hints.flags & PMaxSize);

  // A new title replaces _NET_WM_NAME.
  display().SetTitle(id, "Карточка");
  display().Sync();
  const auto retitled = property(native, "_NET_WM_NAME", XInternAtom(raw(), "UTF8_STRING", False));
  EXPECT_EQ(std::string(retitled.begin(), retitled.end()), "Карточка");
}

TEST_F(X11DisplayTest, StackingFollowsRaise) {
  const WindowId a = ShowWindow(Popup({100, 100, 200, 200}));
  const WindowId b = ShowWindow(Popup({150, 150, 250, 250}));
  PresentSolid(a, base::Bgra{0, 0, 255, 255});
  PresentSolid(b, base::Bgra{0, 255, 0, 255});
  // b, shown later, is on top at the overlap point 175,175.
  EXPECT_EQ(Screenshot(raw(), {175, 175, 176, 176}).At(175, 175), (Rgb{0, 255, 0}));
  // Raise(a, 0) puts a over b; after each raise the raised window is presented again so the
  // overlap shows its colour.
  display().Raise(a, 0);
  PresentSolid(a, base::Bgra{0, 0, 255, 255});
  EXPECT_EQ(Screenshot(raw(), {175, 175, 176, 176}).At(175, 175), (Rgb{255, 0, 0}));
  // Raise(b, a) puts b back over a.
  display().Raise(b, a);
  PresentSolid(b, base::Bgra{0, 255, 0, 255});
  EXPECT_EQ(Screenshot(raw(), {175, 175, 176, 176}).At(175, 175), (Rgb{0, 255, 0}));
}

// Expected screen pixel of straight `src` shown with `opacity` over `beneath`.
// Premultiplied src at `opacity` over what is beneath (display.h).
Rgb BlendExpected(base::Bgra src, unsigned opacity, Rgb beneath) {
  // mix is (s * opacity + d * (255 - a) + 127) / 255, rounded to nearest; with a = 128, s = 128, d
  // = 128 at opacity 255 it gives (32640 + 16256 + 127) / 255 = 192.
  const unsigned a = display::x11::EffectiveAlpha(src.a, opacity, true);
  const auto mix = [&](unsigned s, unsigned d) { return int((s * opacity + d * (255 - a) + 127) / 255); };
  return Rgb{mix(src.r, unsigned(beneath.r)), mix(src.g, unsigned(beneath.g)), mix(src.b, unsigned(beneath.b))};
}

// Colour {60, 220 - y, 20} with alpha rising from 0 to 255 along x, premultiplied.
base::Surface32 AlphaRamp(int width, int height) {
  base::Surface32 surface(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Alpha runs from 0 at x 0 to 255 at the last column, so width must be at least 2; with
      // width 200, x 50 gives 12750 / 199 = 64.
      const unsigned a = unsigned(x * 255 / (width - 1));
      const auto pre = [&](unsigned c) { return std::uint8_t(display::x11::MulDiv255(c, a)); };
      surface.Set(x, y, base::Bgra{pre(60), pre(unsigned(220 - y)), pre(20), std::uint8_t(a)});
    }
  }
  return surface;
}

class LayeredFallback : public X11DisplayTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LayeredFallback, LayeredWindowWithoutCompositorIsComposedOverOurWindows) {
  ReopenDisplay(display::X11Options{GetParam()});
  // Without a compositing manager, layered windows are not available natively.
  EXPECT_FALSE(display().LayeredWindowsAvailable());
  const Rgb under_colour{200, 40, 40};
  const WindowId under = ShowWindow(Popup({200, 200, 400, 400}));
  PresentSolid(under, base::Bgra{40, 40, 200, 255});
  const WindowId layered = display().CreateWindow(Popup({250, 250, 450, 350}));
  display().SetLayered(layered, true);
  // The pictures beneath are now needed; the display may ask for them again, and the
  // window layer answers as it answers any exposure.
  for (const Event& e : Collect(100)) {
    if (e.type == EventType::kExpose && e.window == under) PresentSolid(under, base::Bgra{40, 40, 200, 255});
  }
  display().SetOpacity(layered, 200);
  display().SetInputTransparent(layered, true);
  display().SetVisible(layered, true);
  // Nothing of it shows before its first picture, so no exposure is awaited.
  Collect(100);
  const auto ramp = AlphaRamp(200, 100);
  display().Present(layered, ramp, RECT{0, 0, 200, 100});
  display().Sync();
  const Screenshot shot(raw(), {250, 250, 450, 350});
  // Every third pixel is checked against the ramp blended at opacity 200.
  for (int y = 250; y < 350; y += 3) {
    for (int x = 250; x < 450; x += 3) {
      // Beyond our lower window lies what we cannot know: black.
      const Rgb beneath = x < 400 ? under_colour : Rgb{0, 0, 0};
      ASSERT_EQ(shot.At(x, y), BlendExpected(ramp.At(x - 250, y - 250), 200, beneath)) << x << "," << y;
    }
  }
  // The window beneath presents anew: the layered picture follows.
  PresentSolid(under, base::Bgra{200, 200, 200, 255});
  EXPECT_EQ(Screenshot(raw(), {300, 300, 301, 301}).At(300, 300),
            BlendExpected(ramp.At(50, 50), 200, Rgb{200, 200, 200}));
  // It moves away: black beneath from then on.
  display().SetBounds(under, RECT{600, 600, 800, 800});
  display().Sync();
  EXPECT_EQ(Screenshot(raw(), {300, 300, 301, 301}).At(300, 300), BlendExpected(ramp.At(50, 50), 200, Rgb{0, 0, 0}));
  // A new opacity takes effect without a new picture.
  display().SetOpacity(layered, 255);
  display().Sync();
  // Pixel 449,300 is ramp column 199, with alpha 255, and row 50, so at opacity 255 it is the ramp
  // colour itself: red 20, green 220 - 50, blue 60.
  EXPECT_EQ(Screenshot(raw(), {449, 300, 450, 301}).At(449, 300), (Rgb{20, 220 - 50, 60}));
}

INSTANTIATE_TEST_SUITE_P(SharedMemoryAndPlain, LayeredFallback, ::testing::Values(true, false));

TEST_F(X11DisplayTest, TransparentPixelsOfAComposedWindowShowAndPassWhatIsBeneath) {
  const WindowId below = ShowWindow(Form({500, 500, 700, 700}));
  PresentSolid(below, base::Bgra{0, 128, 0, 255});
  const RECT bounds{600, 450, 800, 650};  // half over our window, half over the bare root
  // Captured before the glow appears, to compare the hole against.
  const Screenshot before(raw(), bounds);
  const WindowId glow = display().CreateWindow(Popup(bounds));
  display().SetLayered(glow, true);
  display().SetVisible(glow, true);
  ASSERT_TRUE(WaitFor(Is(EventType::kExpose, glow)));
  // A frame 20 px wide of half-transparent white (premultiplied); the inside is fully transparent.
  const base::Bgra half_white{128, 128, 128, 128};
  base::Surface32 frame(200, 200);
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 200; ++x) {
      const bool edge = x < 20 || y < 20 || x >= 180 || y >= 180;
      frame.Set(x, y, edge ? half_white : base::Bgra{0, 0, 0, 0});
    }
  }
  display().Present(glow, frame, RECT{0, 0, 200, 200});
  display().Sync();
  const Screenshot shot(raw(), bounds);
  // Screen 620..779 and 470..629 map to window 20..179 on both axes, inside the hole, so the
  // screen must be unchanged.
  for (int y = 470; y < 630; y += 4) {
    for (int x = 620; x < 780; x += 4) {
      ASSERT_EQ(shot.At(x, y), before.At(x, y)) << x << "," << y;
    }
  }
  // 605 is window x 5, in the frame over the green form; 790 is window x 190, in the frame over
  // the bare root, which is composed as black.
  EXPECT_EQ(shot.At(605, 600), BlendExpected(half_white, 255, Rgb{0, 128, 0}));
  EXPECT_EQ(shot.At(790, 600), BlendExpected(half_white, 255, Rgb{0, 0, 0}));
  // The hole passes clicks to the window beneath; the frame does not.
  Click(650, 600);
  auto down = WaitFor([](const Event& e) { return e.type == EventType::kButtonDown; });
  ASSERT_TRUE(down);
  EXPECT_EQ(down->window, below);
  Click(605, 600);
  down = WaitFor([](const Event& e) { return e.type == EventType::kButtonDown; });
  ASSERT_TRUE(down);
  EXPECT_EQ(down->window, glow);
}

TEST_F(X11DisplayTest, ConstantOpacityOnlyIgnoresPixelAlpha) {
  const WindowId under = ShowWindow(Popup({200, 200, 400, 400}));
  PresentSolid(under, base::Bgra{0, 0, 0, 255});
  const WindowId layered = ShowWindow(Popup({250, 250, 350, 350}));
  // Not layered but with opacity 128: pixel alpha 0 is ignored, so white at 128 over black gives
  // grey 128.
  display().SetLayered(layered, false);
  display().SetOpacity(layered, 128);
  for (const Event& e : Collect(100)) {
    if (e.type == EventType::kExpose && e.window == under) PresentSolid(under, base::Bgra{0, 0, 0, 255});
  }
  const auto white_clear = SolidSurface(100, 100, base::Bgra{255, 255, 255, 0});
  display().Present(layered, white_clear, RECT{0, 0, 100, 100});
  display().Sync();
  EXPECT_EQ(Screenshot(raw(), {300, 300, 301, 301}).At(300, 300), (Rgb{128, 128, 128}));
}

TEST_F(X11DisplayTest, ClipboardRoundTripInOneProgram) {
  // Nothing has set the clipboard yet, so there is no text.
  EXPECT_EQ(display().ClipboardText(), std::nullopt);
  display().SetClipboardText("Экспонат №5 — café");
  EXPECT_EQ(display().ClipboardText(), "Экспонат №5 — café");
}

// Pumps a display's events on another thread while the test talks to the other program.
class EventPump {
 public:
  // The thread starts in the initializer list; stop_ is declared before thread_, so it is already
  // constructed when the loop first reads it. Each round waits up to 20 ms and then drains every
  // event.
  explicit EventPump(display::Display& display) : thread_([this, &display] {
    while (!stop_) {
      display.WaitForEvent(display.clock().NowMs() + 20);
      while (display.PollEvent()) {
      }
    }
  }) {}
  // Setting stop_ ends the loop after at most one more 20 ms wait; join then waits for the thread.
  ~EventPump() {
    stop_ = true;
    thread_.join();
  }

 private:
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

TEST_F(X11DisplayTest, ClipboardTextPassesBetweenPrograms) {
  auto other = OpenAnother();
  ASSERT_NE(other, nullptr);
  display().SetClipboardText("Каталог: ваза, XVIII век");
  {
    // The owner's display must handle events to answer the other program's request while this
    // thread waits in ClipboardText.
    EventPump pump(display());
    EXPECT_EQ(other->ClipboardText(), "Каталог: ваза, XVIII век");
  }
  other->SetClipboardText("second owner ✓");
  {
    EventPump pump(*other);
    EXPECT_EQ(display().ClipboardText(), "second owner ✓");
    // Plain STRING requesters get Latin-1, and the target list names the text types.
    const ::Window requestor = XCreateSimpleWindow(raw(), DefaultRootWindow(raw()), 0, 0, 1, 1, 0, 0, 0);
    const Atom clipboard = XInternAtom(raw(), "CLIPBOARD", False);
    const Atom property = XInternAtom(raw(), "TEST_CLIP", False);
    // Asks the owner to convert to target into TEST_CLIP and polls up to 300 times 10 ms for the
    // SelectionNotify; property None means a refusal and gives no bytes. The property is deleted
    // as it is read.
    const auto request = [&](Atom target) -> std::vector<unsigned char> {
      XConvertSelection(raw(), clipboard, target, property, requestor, CurrentTime);
      XFlush(raw());
      XEvent event;
      for (int i = 0; i < 300; ++i) {
        if (XCheckTypedWindowEvent(raw(), requestor, SelectionNotify, &event)) {
          if (event.xselection.property == None) return {};
          Atom type = None;
          int format = 0;
          unsigned long count = 0, remaining = 0;
          unsigned char* data = nullptr;
          XGetWindowProperty(raw(), requestor, property, 0, 4096, True, AnyPropertyType, &type, &format, &count,
                             &remaining, &data);
          std::vector<unsigned char> bytes;
          if (data != nullptr) {
            // Format-32 data is held as longs, so the byte count is count * sizeof(long).
            bytes.assign(data, data + count * (format == 32 ? sizeof(long) : 1));
            XFree(data);
          }
          return bytes;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      ADD_FAILURE() << "no answer";
      return {};
    };
    const auto latin1 = request(XA_STRING);
    // The check mark has no Latin-1 form and arrives as ?.
    EXPECT_EQ(std::string(latin1.begin(), latin1.end()), "second owner ?");
    const auto targets = request(XInternAtom(raw(), "TARGETS", False));
    // TARGETS is a format-32 atom list, read back as longs.
    std::vector<long> atoms(targets.size() / sizeof(long));
    if (!atoms.empty()) std::memcpy(atoms.data(), targets.data(), atoms.size() * sizeof(long));
    EXPECT_NE(std::find(atoms.begin(), atoms.end(), long(XInternAtom(raw(), "UTF8_STRING", False))), atoms.end());
    XDestroyWindow(raw(), requestor);
  }
  // The owner goes away, and with it the text.
  other.reset();
  EXPECT_EQ(display().ClipboardText(), std::nullopt);
}

TEST_F(X11DisplayTest, SilentClipboardOwnerCostsABoundedWait) {
  const ::Window owner = XCreateSimpleWindow(raw(), DefaultRootWindow(raw()), 0, 0, 1, 1, 0, 0, 0);
  XSetSelectionOwner(raw(), XInternAtom(raw(), "CLIPBOARD", False), owner, CurrentTime);
  XSync(raw(), False);
  const auto start = std::chrono::steady_clock::now();
  // The owner never answers; ClipboardText must give up with no text well inside 10 s.
  EXPECT_EQ(display().ClipboardText(), std::nullopt);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  XDestroyWindow(raw(), owner);
  XSync(raw(), False);
}

TEST_F(X11DisplayTest, LargeClipboardTextArrivesInPieces) {
  // Another program hands over its text with the incremental protocol, in 1000-byte pieces.
  std::string text;
  // Each entry is 17 bytes of word and space, its digits and 2 bytes of separator: 700 * 19 + 1990
  // digit bytes = 15290 bytes, sent as 15 pieces of 1000, one of 290 and an empty one.
  for (int i = 0; i < 700; ++i) text += "Экспонат " + std::to_string(i) + "; ";
  const ::Window owner = XCreateSimpleWindow(raw(), DefaultRootWindow(raw()), 0, 0, 1, 1, 0, 0, 0);
  const Atom clipboard = XInternAtom(raw(), "CLIPBOARD", False);
  XSetSelectionOwner(raw(), clipboard, owner, CurrentTime);
  XSync(raw(), False);
  std::atomic<bool> served{false};
  // Serves the one request on the raw connection while the main thread reads the clipboard through
  // the display.
  std::thread serving([&] {
    const Atom incr = XInternAtom(raw(), "INCR", False);
    const Atom utf8 = XInternAtom(raw(), "UTF8_STRING", False);
    XEvent event;
    // Waits up to 500 times 10 ms for the request; the i == 499 branch means none arrived.
    for (int i = 0; i < 500; ++i) {
      if (XCheckTypedWindowEvent(raw(), owner, SelectionRequest, &event)) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      if (i == 499) {
        ADD_FAILURE() << "no request came";
        return;
      }
    }
    const XSelectionRequestEvent request = event.xselectionrequest;
    if (request.target != utf8) {
      ADD_FAILURE() << "UTF-8 was not asked for first";
      return;
    }
    // Listening for property changes on the requestor's window shows when each piece has been
    // taken.
    XSelectInput(raw(), request.requestor, PropertyChangeMask);
    const long size = long(text.size());
    // INCR with the total size starts the incremental transfer; the requestor deleting this
    // property asks for the first piece.
    XChangeProperty(raw(), request.requestor, request.property, incr, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&size), 1);
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.property = request.property;
    reply.xselection.time = request.time;
    XSendEvent(raw(), request.requestor, False, NoEventMask, &reply);
    XFlush(raw());
    std::size_t offset = 0;
    while (true) {
      // Each piece goes once the requestor has deleted the property (taken the last one).
      bool deleted = false;
      for (int i = 0; i < 500 && !deleted; ++i) {
        while (XCheckTypedWindowEvent(raw(), request.requestor, PropertyNotify, &event)) {
          // Only a delete of the transfer property counts; other property events are read and
          // dropped.
          deleted = deleted || (event.xproperty.atom == request.property && event.xproperty.state == PropertyDelete);
        }
        if (!deleted) std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
      if (!deleted) {
        ADD_FAILURE() << "the requestor never took the piece at " << offset;
        return;
      }
      // At most 1000 bytes; once everything is sent, piece is 0, and the empty property written
      // here ends the transfer.
      const std::size_t piece = std::min<std::size_t>(1000, text.size() - offset);
      XChangeProperty(raw(), request.requestor, request.property, utf8, 8, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(text.data() + offset), int(piece));
      XFlush(raw());
      offset += piece;
      if (piece == 0) break;
    }
    served = true;
  });
  // Runs on this thread while serving answers on the other.
  const auto received = display().ClipboardText();
  serving.join();
  EXPECT_TRUE(served);
  ASSERT_TRUE(received);
  EXPECT_EQ(received->size(), text.size());
  EXPECT_EQ(*received, text);
  XDestroyWindow(raw(), owner);
  XSync(raw(), False);
}

TEST_F(X11DisplayTest, WaitingEndsAtTheDeadline) {
  Collect(50);
  const auto start = display().clock().NowMs();
  // With no events pending, the wait must still return true and must not end before the 60 ms
  // deadline.
  EXPECT_TRUE(display().WaitForEvent(start + 60));
  EXPECT_GE(display().clock().NowMs(), start + 60);
  EXPECT_EQ(display().PollEvent(), std::nullopt);
}

TEST_F(X11DisplayTest, ResizedWindowShowsTheNewSizeAndForgetsDestroyedOnes) {
  const WindowId id = ShowWindow(Popup({100, 100, 150, 150}));
  display().SetBounds(id, RECT{100, 100, 300, 260});
  PresentSolid(id, base::Bgra{0, 200, 0, 255});
  // Bottom-right pixel of the new 200 by 160 size.
  EXPECT_EQ(Screenshot(raw(), {299, 259, 300, 260}).At(299, 259), (Rgb{0, 200, 0}));
  display().DestroyWindow(id);
  // Calls with a stale id are ignored.
  display().SetVisible(id, true);
  display().Present(id, SolidSurface(10, 10, {}), RECT{0, 0, 10, 10});
  display().SetBounds(id, RECT{0, 0, 5, 5});
  // A destroyed id maps to no native window.
  EXPECT_EQ(display().NativeWindow(id), 0u);
  // An empty rectangle is a legal, invisible window.
  const WindowId empty = display().CreateWindow(Popup({10, 10, 10, 10}));
  display().SetVisible(empty, true);
  display().Present(empty, SolidSurface(1, 1, {}), RECT{0, 0, 1, 1});
  display().Sync();
}

}  // namespace
}  // namespace x11test
