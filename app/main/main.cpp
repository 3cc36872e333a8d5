// The catalogue program. It takes no arguments and writes nothing; on a machine without a
// display it runs once on the headless screen and leaves a screenshot of its window, beside
// itself or in the file that CATALOGUE_SCREENSHOT names.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>

#include "app/main/main_form.h"
#include "app/store/executable_folder.h"
#include "platform/base/error.h"
#include "platform/display/headless/headless_display.h"
#include "platform/framework/application.h"
#include "skin/paint/png_graphic.h"
#include "platform/user/message_box.h"
#include "platform/user/user.h"

int main() {
  std::unique_ptr<display::Display> display = display::OpenDefaultDisplay();
  if (!display) {
    std::fprintf(stderr, "no display\n");
    return 1;
  }
  // Without a display, a screen of exactly the window's size: the window, centred, fills it
  // and the screenshot shows the window alone.
  if (dynamic_cast<display::HeadlessDisplay*>(display.get())) display = display::CreateHeadlessDisplay(SIZE{1280, 1000});
  user::Session session(*display);
  // Nobody can press a button on the headless screen: an error report goes to stderr instead.
  if (dynamic_cast<display::HeadlessDisplay*>(display.get())) {
    user::SetMessageBoxReporter([](const user::MessageBoxRequest& request) {
      std::fprintf(stderr, "%s: %s\n", request.caption.c_str(), request.text.c_str());
      return IDOK;
    });
  }
  TApplication application;
  Application->Initialize();
  RegisterEnginePictureFormats();
  Application->MainFormOnTaskBar = true;
  Application->CreateForm(&Form1);
  Form1->SetRU();

  auto* headless = dynamic_cast<display::HeadlessDisplay*>(display.get());
  if (!headless) {
    Application->Run();
    return 0;
  }
  Form1->Show();
  Application->ProcessMessages();  // everything pending, the first paint included
  // An installed program's folder is not the user's to write: its launcher names the file.
  const char* wanted = std::getenv("CATALOGUE_SCREENSHOT");
  const std::filesystem::path shot = wanted && *wanted ? std::filesystem::path(wanted)
                                                       : std::filesystem::path(ExecutableFolder()) / "screenshot.png";
  try {
    if (shot.has_parent_path()) std::filesystem::create_directories(shot.parent_path());
    headless->WriteScreenshotPng(shot.string());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  std::printf("screenshot written to %s\n", shot.c_str());
  return 0;
}
