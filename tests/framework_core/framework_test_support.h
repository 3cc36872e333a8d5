#pragma once
// A headless screen with a window-layer session and an application; message boxes are
// recorded instead of shown. Forms made here are plain, frameless and placed where asked,
// so client coordinates are screen coordinates plus the form's position.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/controls/controls.h"
#include "platform/display/headless/headless_display.h"
#include "platform/framework/exceptions.h"
#include "platform/framework/application.h"
#include "platform/framework/form.h"
#include "platform/framework/graphic_control.h"
#include "platform/framework/win_control.h"
#include "platform/user/user.h"

namespace fwtest {

// A windowed control that fills itself with one colour.
class SolidBox : public TCustomControl {
 public:
  SolidBox(TComponent* owner, TWinControl* parent, RECT bounds, TColor color);

 protected:
  void Paint() override;
};

// A windowless control that fills itself with one colour.
class SolidSpot : public TGraphicControl {
 public:
  SolidSpot(TComponent* owner, TWinControl* parent, RECT bounds, TColor color);

 protected:
  void Paint() override;
};

class FrameworkTest : public ::testing::Test {
 protected:
  FrameworkTest();
  ~FrameworkTest() override;

  // A frameless form at `bounds` (screen), loaded and not yet shown.
  TForm* NewForm(RECT bounds, TColor color = clWhite);
  // Shows the form and delivers everything pending, paints included.
  void ShowAndPump(TForm* form);
  // Delivers everything pending through the application, then its idle pass.
  void Pump();
  base::Bgra Pixel(int x, int y) { return display_.Screenshot().At(x, y); }
  // The centre of a control on the screen.
  POINT CenterOf(const TControl* control) const;

  display::HeadlessDisplay display_;
  user::Session session_;
  std::unique_ptr<TApplication> app_;
  std::vector<user::MessageBoxRequest> boxes_;

 private:
  user::MessageBoxReporter previous_reporter_;
};

inline base::Bgra Bgr(COLORREF c) { return base::Bgra{GetBValue(c), GetGValue(c), GetRValue(c), 255}; }

}  // namespace fwtest
