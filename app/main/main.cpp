// The program's entry point. Until the catalogue exists it shows a demonstration window:
// on an X server until it is closed, on the headless screen once, leaving a screenshot.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/main/demo_window.h"
#include "platform/base/error.h"
#include "platform/display/headless/headless_display.h"
#include "platform/user/user.h"

namespace {

std::filesystem::path ExecutableDirectory() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::current_path() : exe.parent_path();
}

int RunLoop() {
  MSG msg;
  while (GetMessage(&msg, nullptr, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  return int(msg.wParam);
}

}  // namespace

int main() {
  std::unique_ptr<display::Display> display = display::OpenDefaultDisplay();
  if (!display) {
    std::fprintf(stderr, "no display\n");
    return 1;
  }
  user::Session session(*display);
  HWND main_window = app::CreateDemoWindow();
  if (!main_window) {
    std::fprintf(stderr, "cannot create the main window\n");
    return 1;
  }
  ShowWindow(main_window, SW_SHOWNORMAL);
  UpdateWindow(main_window);

  auto* headless = dynamic_cast<display::HeadlessDisplay*>(display.get());
  if (!headless) return RunLoop();

  user::PumpMessages();  // everything pending, the first paint included
  const std::filesystem::path shot = ExecutableDirectory() / "screenshot.png";
  try {
    headless->WriteScreenshotPng(shot.string());
  } catch (const base::Error& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  std::printf("screenshot written to %s\n", shot.c_str());
  return 0;
}
