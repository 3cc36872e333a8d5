// TForm1's application icon, given to the window manager for the task bar and the window
// switcher each time the window is made.
#include <vector>

#include "app/artwork/artwork.h"
#include "app/main/main_form.h"
#include "skin/paint/png_graphic.h"
#include "platform/framework/streams.h"
#include "platform/user/user.h"

void TForm1::CreateWnd() {
  TForm::CreateWnd();
  std::vector<base::Surface32> pictures;
  for (const int size : artwork::kAppIconSizes) {
    const auto bytes = artwork::AppIconPng(size);
    TPngGraphic icon;
    TMemoryStream stream(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    icon.LoadFromStream(stream);
    pictures.push_back(icon.Surface());
  }
  SetWindowIconPixels(Handle(), pictures);
}
