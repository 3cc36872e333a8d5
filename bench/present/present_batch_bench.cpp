// One full repaint of a 1280 x 1000 form with 30 child windows, presented to the X server
// through the window layer and the X11 display, counting the presents and the bytes they
// send. Three ways, each painting the same frame:
//   ours, batched       the loop presents each top-level window's dirty region once;
//   ours, unbatched     every released paint or window DC is presented at once (as before
//                       batching);
//   anchor              the presents are dropped and the finished frame goes to the server
//                       in one plain XPutImage written here.
// Each iteration ends when the server has handled everything (XSync). Uses $DISPLAY, or
// starts its own Xvfb when DISPLAY is unset.
#include "platform/display/x11/xlib.h"  // first: see there

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "bench/common/bench_times.h"
#include "platform/display/x11/x11_display_impl.h"
#include "platform/user/user.h"
#include "tests/x11/xvfb_server.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 1000;
constexpr int kChildren = 30;

std::string g_display_name;

// Forwards everything to the real display and counts what is presented. With `drop` set the
// presents are counted but not sent; the last presented surface is remembered.
class CountingDisplay final : public display::Display {
 public:
  explicit CountingDisplay(display::X11Display& real) : real_(real) {}

  long presents = 0;
  long long bytes = 0;
  bool drop = false;
  const base::Surface32* last_surface = nullptr;

  void Present(display::WindowId id, const base::Surface32& surface, const RECT& dirty) override {
    ++presents;
    const RECT r{std::max<LONG>(0, dirty.left), std::max<LONG>(0, dirty.top), std::min<LONG>(surface.width(), dirty.right),
                 std::min<LONG>(surface.height(), dirty.bottom)};
    if (!r.IsEmpty()) bytes += 4LL * r.Width() * r.Height();
    last_surface = &surface;
    if (!drop) real_.Present(id, surface, dirty);
  }

  const display::Clock& clock() const override { return real_.clock(); }
  void Sleep(std::int64_t ms) override { real_.Sleep(ms); }
  display::WindowId CreateWindow(const display::WindowSpec& spec) override { return real_.CreateWindow(spec); }
  void DestroyWindow(display::WindowId id) override { real_.DestroyWindow(id); }
  void SetBounds(display::WindowId id, const RECT& r) override { real_.SetBounds(id, r); }
  void SetVisible(display::WindowId id, bool visible) override { real_.SetVisible(id, visible); }
  void SetTitle(display::WindowId id, std::string_view title) override { real_.SetTitle(id, title); }
  void Reconfigure(display::WindowId id, const display::WindowSpec& spec) override { real_.Reconfigure(id, spec); }
  void SetWindowState(display::WindowId id, display::WindowState state) override { real_.SetWindowState(id, state); }
  void Raise(display::WindowId id, display::WindowId above) override { real_.Raise(id, above); }
  void SetTopmost(display::WindowId id, bool topmost) override { real_.SetTopmost(id, topmost); }
  void SetShape(display::WindowId id, const std::optional<std::vector<RECT>>& rects) override {
    real_.SetShape(id, rects);
  }
  void SetInputTransparent(display::WindowId id, bool transparent) override {
    real_.SetInputTransparent(id, transparent);
  }
  void SetLayered(display::WindowId id, bool per_pixel_alpha) override { real_.SetLayered(id, per_pixel_alpha); }
  void SetOpacity(display::WindowId id, std::uint8_t opacity) override { real_.SetOpacity(id, opacity); }
  bool LayeredWindowsAvailable() const override { return real_.LayeredWindowsAvailable(); }
  void Activate(display::WindowId id) override { real_.Activate(id); }
  display::WindowId ActiveWindow() const override { return real_.ActiveWindow(); }
  void SetCursor(display::WindowId id, display::CursorShape shape) override { real_.SetCursor(id, shape); }
  POINT PointerPosition() const override { return real_.PointerPosition(); }
  bool BeginMove(display::WindowId id, POINT pointer) override { return real_.BeginMove(id, pointer); }
  void SetPointerGrab(display::WindowId id, bool grab) override { real_.SetPointerGrab(id, grab); }
  SIZE ScreenSize() const override { return real_.ScreenSize(); }
  RECT WorkArea() const override { return real_.WorkArea(); }
  void SetClipboardText(std::string_view utf8) override { real_.SetClipboardText(utf8); }
  std::optional<std::string> ClipboardText() override { return real_.ClipboardText(); }
  bool ActivateKeyboardLayout(std::string_view id) override { return real_.ActivateKeyboardLayout(id); }
  std::optional<display::Event> PollEvent() override { return real_.PollEvent(); }
  bool WaitForEvent(std::optional<std::int64_t> deadline_ms) override { return real_.WaitForEvent(deadline_ms); }
  void Flush() override { real_.Flush(); }

 private:
  display::X11Display& real_;
};

// Children paint a framed panel with a caption and a few bars, over their class brush.
LRESULT PanelProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg != WM_PAINT) return DefWindowProc(hwnd, msg, wparam, lparam);
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT r;
  GetClientRect(hwnd, &r);
  FrameRect(dc, &r, reinterpret_cast<HBRUSH>(std::intptr_t(COLOR_WINDOWTEXT + 1)));
  for (int i = 0; i < 5; ++i) {
    RECT bar{10, 40 + i * 25, 10 + (i + 2) * 20, 55 + i * 25};
    FillRect(dc, &bar, reinterpret_cast<HBRUSH>(std::intptr_t(COLOR_HIGHLIGHT + 1)));
  }
  SetBkMode(dc, TRANSPARENT);
  RECT caption{8, 8, r.right - 8, 30};
  DrawText(dc, "Exhibition section", -1, &caption, DT_SINGLELINE | DT_LEFT | DT_VCENTER);
  EndPaint(hwnd, &ps);
  return 0;
}

const char* PanelClass() {
  static const char* name = [] {
    WNDCLASS wc{};
    wc.lpfnWndProc = PanelProc;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(std::intptr_t(COLOR_WINDOW + 1));
    wc.lpszClassName = "PresentBenchPanel";
    RegisterClass(&wc);
    wc.lpfnWndProc = DefWindowProc;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(std::intptr_t(COLOR_BTNFACE + 1));
    wc.lpszClassName = "PresentBenchForm";
    RegisterClass(&wc);
    return "PresentBenchPanel";
  }();
  return name;
}

// A session on the X server with the form shown and painted once.
struct Scene {
  std::unique_ptr<display::X11Display> x11;
  std::unique_ptr<CountingDisplay> counting;
  std::unique_ptr<user::Session> session;
  HWND form = nullptr;

  bool Open() {
    x11 = display::X11Display::Open(g_display_name.c_str());
    if (!x11) return false;
    counting = std::make_unique<CountingDisplay>(*x11);
    session = std::make_unique<user::Session>(*counting);
    const char* panel = PanelClass();
    form = CreateWindowEx(WS_EX_TOOLWINDOW, "PresentBenchForm", "", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight,
                          nullptr, nullptr, nullptr, nullptr);
    for (int i = 0; i < kChildren; ++i) {
      const int x = 10 + (i % 6) * 210, y = 10 + (i / 6) * 195;
      CreateWindowEx(0, panel, "", WS_CHILD | WS_VISIBLE, x, y, 200, 185, form, nullptr, nullptr, nullptr);
    }
    user::PumpMessages();
    x11->Sync();
    return true;
  }

  // One full repaint; returns the presents it took.
  long Frame() {
    const long before = counting->presents;
    RedrawWindow(form, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    user::PumpMessages();
    return counting->presents - before;
  }
};

void RunOurs(benchmark::State& state, bool batching) {
  Scene scene;
  if (!scene.Open()) {
    state.SkipWithError("no X server");
    return;
  }
  user::SetPresentBatching(batching);
  long presents = 0;
  const long long bytes_before = scene.counting->bytes;
  for (auto _ : state) {
    presents += scene.Frame();
    scene.x11->Sync();
  }
  user::SetPresentBatching(true);
  const double frames = double(state.iterations());
  state.counters["presents_per_frame"] = double(presents) / frames;
  state.counters["bytes_per_frame"] = double(scene.counting->bytes - bytes_before) / frames;
}

void BM_Ours_Batched(benchmark::State& state) { RunOurs(state, true); }
void BM_Ours_Unbatched(benchmark::State& state) { RunOurs(state, false); }

// The same painting with its presents dropped, then the finished frame in one XPutImage.
void BM_Anchor_XPutImageOnce(benchmark::State& state) {
  Scene scene;
  if (!scene.Open()) {
    state.SkipWithError("no X server");
    return;
  }
  ::Display* display = XOpenDisplay(g_display_name.c_str());
  if (display == nullptr) {
    state.SkipWithError("no X server");
    return;
  }
  const int screen = DefaultScreen(display);
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;
  attributes.background_pixmap = None;
  const ::Window window = XCreateWindow(display, RootWindow(display, screen), 0, 0, kWidth, kHeight, 0,
                                        DefaultDepth(display, screen), InputOutput, DefaultVisual(display, screen),
                                        CWOverrideRedirect | CWBackPixmap, &attributes);
  XMapWindow(display, window);
  const GC gc = XCreateGC(display, window, 0, nullptr);
  XSync(display, False);
  scene.counting->drop = true;
  scene.Frame();
  const base::Surface32* frame = scene.counting->last_surface;
  XImage* image = frame == nullptr ? nullptr
                                   : XCreateImage(display, DefaultVisual(display, screen),
                                                  unsigned(DefaultDepth(display, screen)), ZPixmap, 0,
                                                  reinterpret_cast<char*>(const_cast<base::Bgra*>(frame->data())),
                                                  unsigned(frame->width()), unsigned(frame->height()), 32, 0);
  if (image == nullptr) {
    state.SkipWithError("nothing presented");
  } else {
    for (auto _ : state) {
      scene.Frame();
      XPutImage(display, window, gc, image, 0, 0, 0, 0, unsigned(frame->width()), unsigned(frame->height()));
      XSync(display, False);
    }
    state.counters["presents_per_frame"] = 1;
    state.counters["bytes_per_frame"] = double(4LL * frame->width() * frame->height());
    image->data = nullptr;
    XDestroyImage(image);
  }
  XFreeGC(display, gc);
  XDestroyWindow(display, window);
  XCloseDisplay(display);
}

// Repeated, and compared by their fastest repetition: the machine is shared, and the slower
// repetitions measure the neighbours.
BENCHMARK(BM_Anchor_XPutImageOnce)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5);
BENCHMARK(BM_Ours_Batched)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5);
BENCHMARK(BM_Ours_Unbatched)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5);

// Presents and bytes of one frame, counted outside the timed runs.
void PrintCounts() {
  Scene scene;
  if (!scene.Open()) return;
  const long long frame_bytes = 4LL * kWidth * kHeight;
  for (const bool batching : {false, true}) {
    user::SetPresentBatching(batching);
    const long long bytes_before = scene.counting->bytes;
    const long presents = scene.Frame();
    const long long bytes = scene.counting->bytes - bytes_before;
    std::printf("%s: presents per frame = %ld, bytes sent = %lld (%.2f frames)\n",
                batching ? "batched" : "unbatched (every DC release)", presents, bytes,
                double(bytes) / double(frame_bytes));
  }
  user::SetPresentBatching(true);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  x11test::XvfbServer server;
  g_display_name = server.DisplayFromEnvironmentOrStart();
  if (g_display_name.empty()) {
    std::fprintf(stderr, "no X server: %s\n", server.error().c_str());
    return 1;
  }
  // Real time (the X server does half the work) and the fastest repetition.
  bench::TimeReporter reporter(bench::Statistic::kFastest, bench::TimeKind::kReal);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\n");
  PrintCounts();
  {
    Scene scene;
    if (scene.Open()) std::printf("presents per frame = %ld\n", scene.Frame());
  }
  reporter.PrintRatio("batched frame", "BM_Ours_Batched", "BM_Anchor_XPutImageOnce", "XPutImage-once");
  reporter.PrintRatio("unbatched frame (before)", "BM_Ours_Unbatched", "BM_Anchor_XPutImageOnce", "XPutImage-once");
  benchmark::Shutdown();
  return 0;
}
