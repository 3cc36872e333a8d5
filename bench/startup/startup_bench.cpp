// Start-up on X: from exec to the main window shown with its picture, the catalogue program
// against a bare Xlib program that maps a window of the same size (1280 x 1000) and puts one
// picture into it, both on the same private Xvfb in the same run. "Shown" is the moment the
// pixel at the window's centre first differs from the empty screen, seen from a separate
// connection. Prints both medians and "startup ours/bare = R"; the goal is R within 3.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "tests/x11/xvfb_server.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 1000;
constexpr int kRuns = 7;

// The anchor: a window with one picture, as little as Xlib needs to show it.
int BareWindow() {
  ::Display* display = XOpenDisplay(nullptr);
  if (!display) return 1;
  const int screen = DefaultScreen(display);
  const int x = (DisplayWidth(display, screen) - kWidth) / 2;
  const int y = (DisplayHeight(display, screen) - kHeight) / 2;
  const ::Window window = XCreateSimpleWindow(display, RootWindow(display, screen), x, y, kWidth, kHeight, 0, 0, 0);
  XSelectInput(display, window, ExposureMask);
  std::vector<std::uint32_t> pixels(std::size_t(kWidth) * kHeight);
  for (int row = 0; row < kHeight; ++row)
    for (int col = 0; col < kWidth; ++col)
      pixels[std::size_t(row) * kWidth + std::size_t(col)] = 0x00406080u + std::uint32_t((row + col) & 0x3F);
  XImage* image = XCreateImage(display, DefaultVisual(display, screen), DefaultDepth(display, screen), ZPixmap, 0,
                               reinterpret_cast<char*>(pixels.data()), kWidth, kHeight, 32, 0);
  XMapWindow(display, window);
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == Expose && event.xexpose.count == 0) {
      XPutImage(display, window, DefaultGC(display, screen), image, 0, 0, 0, 0, kWidth, kHeight);
      XFlush(display);
    }
  }
}

unsigned long CentrePixel(::Display* display) {
  const int screen = DefaultScreen(display);
  XImage* image = XGetImage(display, RootWindow(display, screen), DisplayWidth(display, screen) / 2,
                            DisplayHeight(display, screen) / 2, 1, 1, AllPlanes, ZPixmap);
  if (!image) return 0;
  const unsigned long pixel = XGetPixel(image, 0, 0);
  XDestroyImage(image);
  return pixel;
}

// Milliseconds from starting `argv` until the screen's centre changes; -1 when it never does
// within ten seconds.
double TimeToPicture(::Display* watcher, const char* const* argv) {
  const unsigned long empty = CentrePixel(watcher);
  x11test::ChildProcess child;
  const auto start = std::chrono::steady_clock::now();
  if (!child.Start(argv)) return -1;
  for (;;) {
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (CentrePixel(watcher) != empty) {
      child.Stop();
      // Let the server forget the window before the next run looks at the empty screen.
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      return ms;
    }
    if (ms > 10000) return -1;
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? -1 : values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--bare-window") == 0) return BareWindow();

  x11test::XvfbServer server;
  if (!server.Start()) {
    std::printf("no X server for the start-up measurement: %s\n", server.error().c_str());
    return 0;
  }
  setenv("DISPLAY", server.name().c_str(), 1);
  ::Display* watcher = XOpenDisplay(server.name().c_str());
  if (!watcher) return 1;

  char self[4096] = {};
  const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  if (length <= 0) return 1;
  const char* const bare[] = {self, "--bare-window", nullptr};
  const char* const ours[] = {CATALOGUE_PROGRAM, nullptr};

  std::vector<double> bare_ms, ours_ms;
  for (int run = 0; run < kRuns; ++run) {
    bare_ms.push_back(TimeToPicture(watcher, bare));
    ours_ms.push_back(TimeToPicture(watcher, ours));
  }
  XCloseDisplay(watcher);
  const double b = Median(bare_ms), o = Median(ours_ms);
  std::printf("startup ms (median of %d): ours = %.1f, bare Xlib window with one picture = %.1f\n", kRuns, o, b);
  if (b > 0 && o > 0) std::printf("startup ours/bare = %.2f\n", o / b);
  return 0;
}
