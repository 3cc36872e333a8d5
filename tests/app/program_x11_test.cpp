// The program itself on X (a private Xvfb): it maps its fixed-size window centred, titled, with
// the application icon, and closes when the window manager asks. Skips when Xvfb cannot start.
#include <gtest/gtest.h>  // before Xlib, whose macros (None, Status) clash with it
// clang-format off
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
// clang-format on
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "tests/x11/xvfb_server.h"

namespace {

constexpr const char* kCaption = "..:: Каталог музеев образовательных организаций ::..";

std::string Utf8Property(::Display* display, ::Window window, const char* name) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::string text;
  if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1024, False, AnyPropertyType, &type,
                         &format, &count, &after, &data) == Success &&
      data) {
    if (format == 8) text.assign(reinterpret_cast<const char*>(data), count);
    XFree(data);
  }
  return text;
}

unsigned long PropertyItems(::Display* display, ::Window window, const char* name) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1 << 20, False, AnyPropertyType,
                         &type, &format, &count, &after, &data) != Success)
    return 0;
  if (data) XFree(data);
  return count;
}

// The top-level window with the program's caption, waited for up to ten seconds.
::Window FindMainWindow(::Display* display) {
  for (int tries = 0; tries < 1000; ++tries) {
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
      for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (Utf8Property(display, children[i], "_NET_WM_NAME") == kCaption &&
            XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable) {
          const ::Window found = children[i];
          XFree(children);
          return found;
        }
      }
      if (children) XFree(children);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return 0;
}

TEST(ProgramOnX11, OpensItsWindowCentredWithIconAndClosesOnRequest) {
  x11test::XvfbServer server;
  if (!server.Start()) GTEST_SKIP() << "no Xvfb: " << server.error();
  ::Display* display = XOpenDisplay(server.name().c_str());
  ASSERT_NE(display, nullptr);

  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    setenv("DISPLAY", server.name().c_str(), 1);
    execl(CATALOGUE_PROGRAM, CATALOGUE_PROGRAM, static_cast<char*>(nullptr));
    _exit(127);
  }
  const ::Window window = FindMainWindow(display);
  if (window == 0) {
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    FAIL() << "the main window never showed";
  }
  XWindowAttributes attributes;
  ASSERT_TRUE(XGetWindowAttributes(display, window, &attributes));
  EXPECT_EQ(attributes.width, 1280);
  EXPECT_EQ(attributes.height, 1000);
  // Xvfb's screen is 1280 x 1024.
  EXPECT_EQ(attributes.x, 0);
  EXPECT_EQ(attributes.y, 12);
  // Fixed size for the window manager.
  XSizeHints hints{};
  long supplied = 0;
  ASSERT_TRUE(XGetWMNormalHints(display, window, &hints, &supplied));
  EXPECT_TRUE((hints.flags & PMinSize) && (hints.flags & PMaxSize));
  EXPECT_EQ(hints.min_width, 1280);
  EXPECT_EQ(hints.max_width, 1280);
  EXPECT_EQ(hints.min_height, 1000);
  EXPECT_EQ(hints.max_height, 1000);
  // Seven icon sizes: each picture is its width, its height and its pixels.
  unsigned long icon_items = 0;
  for (const int size : {16, 24, 32, 48, 64, 128, 256}) icon_items += 2 + unsigned(size * size);
  EXPECT_EQ(PropertyItems(display, window, "_NET_WM_ICON"), icon_items);

  // The window manager's close request ends the program.
  XEvent close{};
  close.xclient.type = ClientMessage;
  close.xclient.window = window;
  close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  close.xclient.format = 32;
  close.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
  close.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &close);
  XFlush(display);
  int status = -1;
  for (int tries = 0; tries < 500 && waitpid(child, &status, WNOHANG) == 0; ++tries)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  if (status == -1) {
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    ADD_FAILURE() << "the program did not end when its window was closed";
  } else {
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
  XCloseDisplay(display);
}

}  // namespace
