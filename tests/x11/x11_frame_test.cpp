// A form whose frame the program draws, through the window layer on a real X server: no
// window-manager decoration, the task bar's title and icon, the X shape following the window
// region, and a caption drag that moves the form with no window manager and with one.
#include "tests/x11/x11_fixture.h"  // first: gtest, then Xlib

#include <X11/Xatom.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/shape.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/user/user.h"

namespace x11test {
namespace {

std::vector<UINT>& SizeMoveMessages() {
  static std::vector<UINT> messages;
  return messages;
}

bool InSizeMove() {
  const auto& m = SizeMoveMessages();
  return !m.empty() && m.back() == WM_ENTERSIZEMOVE;
}

LRESULT FormProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_ENTERSIZEMOVE || msg == WM_EXITSIZEMOVE) SizeMoveMessages().push_back(msg);
  return DefWindowProc(hwnd, msg, wparam, lparam);
}

const char* FormClass() {
  static const char* name = [] {
    WNDCLASS wc{};
    wc.lpfnWndProc = FormProc;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = CreateSolidBrush(RGB(40, 120, 200));
    wc.lpszClassName = "X11FrameForm";
    RegisterClass(&wc);
    return "X11FrameForm";
  }();
  return name;
}

RECT WindowRect(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  return r;
}

// The window's place on the screen as the server has it, whoever its parent is.
POINT ServerOrigin(::Display* raw, ::Window native) {
  int x = 0, y = 0;
  ::Window child = 0;
  XTranslateCoordinates(raw, native, DefaultRootWindow(raw), 0, 0, &x, &y, &child);
  return POINT{x, y};
}

std::vector<long> LongProperty(::Display* raw, ::Window w, const char* name, Atom type) {
  Atom actual = None;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  XGetWindowProperty(raw, w, XInternAtom(raw, name, False), 0, 1 << 20, False, type, &actual, &format, &count,
                     &remaining, &data);
  std::vector<long> values;
  if (data != nullptr && format == 32) values.assign(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + count);
  if (data != nullptr) XFree(data);
  return values;
}

std::string TextProperty(::Display* raw, ::Window w, const char* name) {
  Atom actual = None;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  XGetWindowProperty(raw, w, XInternAtom(raw, name, False), 0, 1 << 16, False, AnyPropertyType, &actual, &format,
                     &count, &remaining, &data);
  std::string text;
  if (data != nullptr && format == 8) text.assign(reinterpret_cast<char*>(data), count);
  if (data != nullptr) XFree(data);
  return text;
}

// The bounding shape of a window as the server holds it: nullopt when it is not shaped.
std::optional<std::vector<XRectangle>> BoundingShape(::Display* raw, ::Window w) {
  Bool bounding = False, clip = False;
  int bx = 0, by = 0, cx = 0, cy = 0;
  unsigned bw = 0, bh = 0, cw = 0, ch = 0;
  XShapeQueryExtents(raw, w, &bounding, &bx, &by, &bw, &bh, &clip, &cx, &cy, &cw, &ch);
  if (!bounding) return std::nullopt;
  int count = 0, ordering = 0;
  XRectangle* rects = XShapeGetRectangles(raw, w, ShapeBounding, &count, &ordering);
  std::vector<XRectangle> result(rects, rects + std::max(count, 0));
  if (rects != nullptr) XFree(rects);
  return result;
}

bool InRects(const std::vector<XRectangle>& rects, int x, int y) {
  return std::any_of(rects.begin(), rects.end(), [&](const XRectangle& r) {
    return x >= r.x && y >= r.y && x < r.x + int(r.width) && y < r.y + int(r.height);
  });
}

// Pixels of a width x height window where an X shape and a region disagree.
int PixelsDisagreeing(const std::vector<XRectangle>& shape, HRGN region, int width, int height) {
  int wrong = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) wrong += InRects(shape, x, y) != bool(PtInRegion(region, x, y));
  }
  return wrong;
}

// A region with each corner cut by a staircase, as a skin's corner masks cut a frame.
HRGN CornerCutRegion(int width, int height) {
  HRGN region = CreateRectRgn(0, 0, width, height);
  const int steps[] = {5, 3, 2, 1, 1};  // cut width of rows 0..4 from each corner
  for (int row = 0; row < 5; ++row) {
    for (const RECT& cut : {RECT{0, row, steps[row], row + 1}, RECT{width - steps[row], row, width, row + 1},
                            RECT{0, height - 1 - row, steps[row], height - row},
                            RECT{width - steps[row], height - 1 - row, width, height - row}}) {
      HRGN piece = CreateRectRgnIndirect(&cut);
      CombineRgn(region, region, piece, RGN_DIFF);
      DeleteObject(piece);
    }
  }
  return region;
}

class X11FrameTest : public X11Fixture {
 protected:
  static void SetUpTestSuite() { StartServer(false); }
  static void TearDownTestSuite() { StopServer(); }

  void SetUp() override {
    X11Fixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    session_ = std::make_unique<user::Session>(display());
    SizeMoveMessages().clear();
  }
  void TearDown() override {
    user::SetIdleHook({});
    if (form_ != nullptr && IsWindow(form_)) DestroyWindow(form_);
    if (session_) user::PumpMessages();
    session_.reset();
    X11Fixture::TearDown();
  }

  // The catalogue's kind of main window: a tool window in the task bar, whose system menu
  // style the skin engine takes away once it paints the frame itself.
  HWND ShowForm(const RECT& r) {
    form_ = CreateWindowEx(WS_EX_TOOLWINDOW | WS_EX_APPWINDOW, FormClass(), "Каталог музеев",
                           WS_CAPTION | WS_SYSMENU | WS_BORDER, r.left, r.top, r.Width(), r.Height(), nullptr, nullptr,
                           nullptr, nullptr);
    SetWindowLongPtr(form_, GWL_STYLE, GetWindowLongPtr(form_, GWL_STYLE) & ~LONG_PTR(WS_SYSMENU));
    SetWindowPos(form_, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    ::ShowWindow(form_, SW_SHOWNORMAL);
    const ::Window native = Native();
    PumpUntil([&] {
      XWindowAttributes attributes{};
      XGetWindowAttributes(raw(), native, &attributes);
      return attributes.map_state == IsViewable;
    });
    return form_;
  }
  ::Window Native() { return display().NativeWindow(user::BackendWindow(form_)); }

  // Runs the window layer until `done` holds or the time (three seconds) has passed.
  bool PumpUntil(const std::function<bool()>& done, int ms = 3000) {
    const auto deadline = display().clock().NowMs() + ms;
    while (display().clock().NowMs() < deadline) {
      user::PumpMessages();
      display().Sync();
      if (done()) return true;
      display().WaitForEvent(display().clock().NowMs() + 20);
    }
    user::PumpMessages();
    return done();
  }

  // Steps run one at a time whenever the move loop is about to wait for input.
  void DuringMoveLoop(std::vector<std::function<void()>> steps) {
    steps_ = std::move(steps);
    next_ = 0;
    user::SetIdleHook([this] {
      if (InSizeMove() && next_ < steps_.size()) steps_[next_++]();
    });
  }

  HWND form_ = nullptr;

 private:
  std::unique_ptr<user::Session> session_;
  std::vector<std::function<void()>> steps_;
  std::size_t next_ = 0;
};

TEST_F(X11FrameTest, TheProgramsFrameIsTheWholeWindowAndTheTaskBarShowsItsTitleAndIcon) {
  base::Surface32 icon(16, 16);
  icon.Fill(base::Bgra{0, 0, 255, 255});
  HWND form = ShowForm({200, 150, 600, 450});
  ASSERT_TRUE(SetWindowIconPixels(form, {icon}));
  display().Sync();
  const ::Window native = Native();
  const auto motif = LongProperty(raw(), native, "_MOTIF_WM_HINTS", AnyPropertyType);
  ASSERT_EQ(motif.size(), 5u);
  EXPECT_EQ(motif[0] & 2, 2) << "the decorations field is given";
  EXPECT_EQ(motif[2], 0) << "and asks for none";
  XWindowAttributes attributes{};
  XGetWindowAttributes(raw(), native, &attributes);
  EXPECT_EQ(attributes.width, 400);
  EXPECT_EQ(attributes.height, 300);
  EXPECT_EQ(ServerOrigin(raw(), native), (POINT{200, 150}));
  EXPECT_EQ(TextProperty(raw(), native, "_NET_WM_NAME"), "Каталог музеев");
  const auto icons = LongProperty(raw(), native, "_NET_WM_ICON", XA_CARDINAL);
  ASSERT_EQ(icons.size(), 2u + 16u * 16u);
  EXPECT_EQ(icons[0], 16);
  EXPECT_EQ(icons[2] & 0xFFFFFFFF, 0xFFFF0000);
  const auto states = LongProperty(raw(), native, "_NET_WM_STATE", XA_ATOM);
  EXPECT_EQ(std::count(states.begin(), states.end(), long(XInternAtom(raw(), "_NET_WM_STATE_SKIP_TASKBAR", False))), 0);
  // A caption change reaches the task bar too.
  SetWindowText(form, "Карточка музея");
  display().Sync();
  EXPECT_EQ(TextProperty(raw(), native, "_NET_WM_NAME"), "Карточка музея");
}

TEST_F(X11FrameTest, TheShapeFollowsTheWindowRegionAndGoesWithIt) {
  HWND form = ShowForm({100, 100, 500, 400});
  const ::Window native = Native();
  ASSERT_FALSE(BoundingShape(raw(), native).has_value());

  struct Case {
    const char* name;
    std::function<HRGN()> make;
  };
  const Case cases[] = {
      {"corners cut", [] { return CornerCutRegion(400, 300); }},
      {"two pieces, one out of the window",
       [] {
         HRGN r = CreateRectRgn(0, 0, 150, 300);
         HRGN other = CreateRectRgn(250, 50, 600, 120);
         CombineRgn(r, r, other, RGN_OR);
         DeleteObject(other);
         return r;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HRGN expected = c.make();
    ASSERT_NE(SetWindowRgn(form, c.make(), TRUE), 0);
    user::PumpMessages();
    display().Sync();
    const auto shape = BoundingShape(raw(), native);
    ASSERT_TRUE(shape.has_value());
    EXPECT_EQ(PixelsDisagreeing(*shape, expected, 400, 300), 0);
    DeleteObject(expected);
  }
  SetWindowRgn(form, nullptr, TRUE);
  user::PumpMessages();
  display().Sync();
  EXPECT_FALSE(BoundingShape(raw(), native).has_value()) << "the whole window again";
}

TEST_F(X11FrameTest, ACaptionDragWithoutAWindowManagerMovesTheForm) {
  HWND form = ShowForm({100, 100, 500, 400});
  SetWindowRgn(form, CornerCutRegion(400, 300), TRUE);
  const ::Window native = Native();
  // The caption band of a tool window lies below the 3-pixel frame.
  MovePointer(250, 110);
  DuringMoveLoop({[&] { MovePointer(260, 115); }, [&] { MovePointer(310, 150); }, [&] { Button(1, false); }});
  Button(1, true);
  ASSERT_TRUE(PumpUntil([] { return SizeMoveMessages().size() == 2; }))
      << "the drag never ended (" << SizeMoveMessages().size() << " loop messages)";
  EXPECT_EQ(WindowRect(form), (RECT{160, 140, 560, 440}));
  EXPECT_EQ(ServerOrigin(raw(), native), (POINT{160, 140}));
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_TRUE(BoundingShape(raw(), native).has_value()) << "the shape moves along";
}

// The same form under a real window manager that runs moves on request.
class X11FrameUnderWindowManagerTest : public X11FrameTest {
 protected:
  static void SetUpTestSuite() {
    StartServer(false);
    manager_running_ = server() != nullptr && server()->StartWindowManager("openbox");
  }
  static void TearDownTestSuite() { StopServer(); }
  void SetUp() override {
    X11FrameTest::SetUp();
    if (!IsSkipped() && !manager_running_) GTEST_SKIP() << "openbox is not installed or does not start";
  }

  static bool manager_running_;
};

bool X11FrameUnderWindowManagerTest::manager_running_ = false;

TEST_F(X11FrameUnderWindowManagerTest, TheManagerAddsNoFrameKeepsTheShapeAndRunsTheCaptionDrag) {
  const auto supported = LongProperty(raw(), DefaultRootWindow(raw()), "_NET_SUPPORTED", XA_ATOM);
  ASSERT_NE(std::count(supported.begin(), supported.end(), long(XInternAtom(raw(), "_NET_WM_MOVERESIZE", False))), 0);
  HWND form = ShowForm({200, 200, 600, 500});
  const ::Window native = Native();
  ASSERT_TRUE(PumpUntil([&] { return WindowRect(form) == RECT{200, 200, 600, 500}; }));
  EXPECT_EQ(ServerOrigin(raw(), native), (POINT{200, 200}));
  // Whatever the manager wraps the window in is no larger than the window: no decoration.
  const auto parent_of = [&](::Window w) {
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    XQueryTree(raw(), w, &root, &parent, &children, &count);
    if (children != nullptr) XFree(children);
    return parent;
  };
  ASSERT_TRUE(PumpUntil([&] { return parent_of(native) != DefaultRootWindow(raw()); })) << "never managed";
  const ::Window parent = parent_of(native);
  XWindowAttributes frame{};
  XGetWindowAttributes(raw(), parent, &frame);
  EXPECT_EQ(frame.width, 400);
  EXPECT_EQ(frame.height, 300);
  // The manager shows the window in the shape of its region.
  SetWindowRgn(form, CornerCutRegion(400, 300), TRUE);
  ASSERT_TRUE(PumpUntil([&] { return BoundingShape(raw(), parent).has_value(); }));
  HRGN expected = CornerCutRegion(400, 300);
  EXPECT_EQ(PixelsDisagreeing(*BoundingShape(raw(), parent), expected, 400, 300), 0);
  DeleteObject(expected);

  MovePointer(300, 210);
  Button(1, true);
  // The move is handed over at once: the loop's brackets close while the button is held.
  ASSERT_TRUE(PumpUntil([] { return SizeMoveMessages().size() == 2; }));
  EXPECT_EQ(GetCapture(), nullptr);
  // The manager follows the pointer once it has taken the move over; nudged until then.
  bool following = false;
  for (int step = 1; step <= 30 && !following; ++step) {
    MovePointer(300 + step, 210 + step);
    following = PumpUntil([&] { return ServerOrigin(raw(), native).x != 200; }, 100);
  }
  ASSERT_TRUE(following) << "the window manager never took the move";
  MovePointer(380, 260);
  EXPECT_TRUE(PumpUntil([&] { return ServerOrigin(raw(), native) == POINT{280, 250}; }));
  Button(1, false);
  // Where the manager left it comes back to the window layer.
  EXPECT_TRUE(PumpUntil([&] { return WindowRect(form) == RECT{280, 250, 680, 550}; }))
      << "the form is at " << WindowRect(form).left << "," << WindowRect(form).top;
  EXPECT_EQ(ServerOrigin(raw(), native), (POINT{280, 250}));
  EXPECT_EQ(GetAsyncKeyState(VK_LBUTTON) & 0x8000, 0);
}

TEST_F(X11FrameUnderWindowManagerTest, AClickOnTheCaptionMovesNothing) {
  HWND form = ShowForm({200, 200, 600, 500});
  const ::Window native = Native();
  ASSERT_TRUE(PumpUntil([&] { return WindowRect(form) == RECT{200, 200, 600, 500}; }));
  // Pressed and let go before the window layer has seen the press.
  MovePointer(300, 210);
  Button(1, true);
  Button(1, false);
  ASSERT_TRUE(PumpUntil([] { return SizeMoveMessages().size() == 2; }));
  for (int step = 1; step <= 5; ++step) MovePointer(300 + step * 20, 210 + step * 10);
  PumpUntil([] { return false; }, 300);
  EXPECT_EQ(ServerOrigin(raw(), native), (POINT{200, 200})) << "the window follows a pointer with no button held";
  EXPECT_EQ(WindowRect(form), (RECT{200, 200, 600, 500}));
}

}  // namespace
}  // namespace x11test
