// framework-demo: the demonstration form of the component framework.
//
//   framework-demo OUT.png     paints the form once on the headless screen, with the pointer
//                              resting on the tree so that its hint shows in the status bar,
//                              and writes the screen (exactly the form's window) as a PNG
//   framework-demo --window    shows the form on the display (X11 when there is one) until it
//                              is closed
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "platform/base/error.h"
#include "platform/display/headless/headless_display.h"
#include "platform/framework/application.h"
#include "platform/user/user.h"
#include "tools/frameworkdemo/demo_form.h"

namespace {

constexpr int kClientWidth = 780;
constexpr int kClientHeight = 540;

void Usage(FILE* out) {
  std::fprintf(out,
               "usage: framework-demo OUT.png   paint the demonstration form headless into a PNG\n"
               "       framework-demo --window  show it on the display until it is closed\n");
}

int RunInWindow() {
  std::unique_ptr<display::Display> display = display::OpenDefaultDisplay();
  if (!display) {
    std::fprintf(stderr, "framework-demo: no display\n");
    return 1;
  }
  user::Session session(*display);
  TApplication application;
  application.Initialize();
  application.MainFormOnTaskBar = true;
  application.CreateForm<demo::DemoForm>();
  application.Run();
  return 0;
}

int WriteScreenshot(const std::string& path) {
  // A screen of exactly the form's window: centred, the form fills it.
  RECT frame{0, 0, kClientWidth, kClientHeight};
  AdjustWindowRectEx(&frame, WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, FALSE, 0);
  std::unique_ptr<display::HeadlessDisplay> display = display::CreateHeadlessDisplay(SIZE{frame.Width(), frame.Height()});
  user::Session session(*display);
  TApplication application;
  application.Initialize();
  application.MainFormOnTaskBar = true;
  demo::DemoForm* form = nullptr;
  application.CreateForm(&form);
  form->Show();
  application.ProcessMessages();
  // The pointer rests on the tree; the idle pass carries its hint to the status bar.
  display->InjectPointerMove(form->Tree->ClientToScreen(POINT{150, 200}));
  application.ProcessMessages();
  application.Idle();
  application.ProcessMessages();
  try {
    display->WriteScreenshotPng(path);
  } catch (const base::Error& e) {
    std::fprintf(stderr, "framework-demo: %s\n", e.what());
    return 1;
  }
  std::printf("screenshot written to %s\n", path.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
    Usage(argc == 2 ? stdout : stderr);
    return argc == 2 ? 0 : 2;
  }
  if (std::strcmp(argv[1], "--window") == 0) return RunInWindow();
  return WriteScreenshot(argv[1]);
}
