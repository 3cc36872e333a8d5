// The window icon as window managers read it back from the server.
#include "tests/x11/x11_fixture.h"  // first: gtest, then Xlib

#include <X11/Xatom.h>

#include <vector>

#include "platform/display/x11/window_icon.h"

namespace x11test {
namespace {

base::Surface32 Picture(int width, int height, base::Bgra first, base::Bgra rest) {
  base::Surface32 p(width, height);
  p.Fill(rest);
  p.Set(0, 0, first);
  return p;
}

TEST(NetWmIconItems, EachPictureIsItsSizeThenItsPixelsAsArgbRowByRow) {
  std::vector<base::Surface32> pictures;
  pictures.push_back(Picture(2, 1, {0x10, 0x20, 0x30, 0x40}, {0xFF, 0x00, 0x80, 0xFF}));
  pictures.emplace_back();  // an empty picture is left out
  pictures.push_back(Picture(1, 2, {0, 0, 0, 0}, {1, 2, 3, 4}));
  const std::vector<unsigned long> expected = {2, 1, 0x40302010ul, 0xFF8000FFul, 1, 2, 0, 0x04030201ul};
  EXPECT_EQ(display::x11::NetWmIconItems(pictures), expected);
  EXPECT_TRUE(display::x11::NetWmIconItems({}).empty());
}

class X11WindowIconTest : public X11Fixture {
 protected:
  static void SetUpTestSuite() { StartServer(false); }
  static void TearDownTestSuite() { StopServer(); }

  // The property as a window manager reads it: 32-bit items come back as longs, sign-extended
  // by Xlib, so readers keep the low 32 bits.
  std::vector<unsigned long> ReadIcon(::Window window) {
    const Atom property = XInternAtom(raw(), "_NET_WM_ICON", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> items;
    if (XGetWindowProperty(raw(), window, property, 0, 1 << 20, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        data != nullptr) {
      if (type == XA_CARDINAL && format == 32) {
        const auto* longs = reinterpret_cast<const unsigned long*>(data);
        for (unsigned long i = 0; i < count; ++i) items.push_back(longs[i] & 0xFFFFFFFFul);
      }
      XFree(data);
    }
    return items;
  }
};

TEST_F(X11WindowIconTest, ServerHoldsEveryIconSizeAndForgetsThemWhenCleared) {
  const ::Window window = XCreateSimpleWindow(raw(), DefaultRootWindow(raw()), 0, 0, 50, 50, 0, 0, 0);
  std::vector<base::Surface32> pictures;
  pictures.push_back(Picture(16, 16, {1, 2, 3, 0x80}, {0, 0, 0xFF, 0xFF}));
  pictures.push_back(Picture(32, 32, {9, 8, 7, 0}, {0xFF, 0, 0, 0xFF}));
  display::x11::SetNetWmIcon(raw(), window, pictures);
  XSync(raw(), False);
  const std::vector<unsigned long> items = ReadIcon(window);
  ASSERT_EQ(items.size(), std::size_t(2 + 16 * 16 + 2 + 32 * 32));
  EXPECT_EQ(items, display::x11::NetWmIconItems(pictures));
  EXPECT_EQ(items[0], 16ul);
  EXPECT_EQ(items[2], 0x80030201ul);
  EXPECT_EQ(items[2 + 16 * 16], 32ul);
  EXPECT_EQ(items[2 + 16 * 16 + 3], 0xFF0000FFul);  // the second pixel of the 32 px picture

  display::x11::SetNetWmIcon(raw(), window, {});
  XSync(raw(), False);
  EXPECT_TRUE(ReadIcon(window).empty());
  XDestroyWindow(raw(), window);
}

TEST_F(X11WindowIconTest, TheTaskBarEntryIsReadFromTheIconGeometryAsPublished) {
  display::WindowSpec spec;
  spec.bounds = RECT{100, 100, 300, 250};
  spec.title = "Form";
  const display::WindowId id = ShowWindow(spec);
  const ::Window native = display().NativeWindow(id);
  const Atom geometry = XInternAtom(raw(), "_NET_WM_ICON_GEOMETRY", False);
  const auto publish = [&](std::vector<long> values) {
    XChangeProperty(raw(), native, geometry, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(values.data()), int(values.size()));
    XSync(raw(), False);
  };
  EXPECT_EQ(display().IconGeometry(id), std::nullopt);  // nobody published it
  publish({120, 990, 160, 34});  // x, y, width, height
  EXPECT_EQ(display().IconGeometry(id), (RECT{120, 990, 280, 1024}));
  publish({120, 990, 160});  // short: not a geometry
  EXPECT_EQ(display().IconGeometry(id), std::nullopt);
  publish({0, 0, -5, 10});  // a task bar that lost track of the window
  EXPECT_EQ(display().IconGeometry(id), std::nullopt);
  EXPECT_EQ(display().IconGeometry(id + 1000), std::nullopt);
}

}  // namespace
}  // namespace x11test
