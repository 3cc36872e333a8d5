#pragma once
// A sheet of cells on a headless screen: each cell has a caption painted by the sheet's
// window and holds one control in one state. The sheet writes the screen as a PNG and cuts
// single windows out of it, so a test can compare the looks of the states.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/base/surface.h"
#include "platform/controls/controls.h"
#include "platform/display/headless/headless_display.h"
#include "platform/user/user.h"

namespace shots {

// Where the pictures go: $CONTROL_SCREENSHOTS when set, otherwise the build's own folder.
std::string OutputDirectory();

class Sheet : public ::testing::Test {
 protected:
  Sheet();
  ~Sheet() override;

  // The top-left of cell `index` (cells run left to right, kColumns to a row) below its caption.
  POINT CellOrigin(int index) const;
  // A child of the sheet in cell `index`, `size` big, captioned `caption`.
  HWND Place(int index, const char* caption, const char* cls, const char* text, DWORD style, SIZE size,
             DWORD ex_style = 0);
  // Caption of cell `index`, for cells the sheet paints itself.
  void Caption(int index, const char* caption);
  // A plain child window filling cell `index` to hold controls that align to their parent.
  HWND Holder(int index, const char* caption, SIZE size);
  void Pump();
  void Hover(HWND hwnd, POINT client);
  // The window (frame included) as it is on the screen.
  base::Surface32 OnScreen(HWND hwnd);
  // The screen rectangle `r` as it is on the screen.
  base::Surface32 OnScreen(const RECT& r);
  // Drawing of the sheet's own, after the captions, in every paint of the sheet.
  void PaintAlso(std::function<void(HDC)> painter);
  // Writes the whole sheet as <OutputDirectory()>/<name>.png.
  void Write(const std::string& name);

  static constexpr int kColumns = 4;
  static constexpr SIZE kCell{230, 250};
  display::HeadlessDisplay display_;
  user::Session session_;
  HWND sheet_ = nullptr;
};

bool Same(const base::Surface32& a, const base::Surface32& b);

}  // namespace shots
