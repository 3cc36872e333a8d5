// TForm1's status bar and keyboard layout.
#include "app/main/main_form.h"
#include "app/main/main_form_parts.h"
#include "platform/framework/status_bar.h"
#include "platform/user/input.h"

skincontrols::TsStatusBar* CreateStatusBar(TComponent* owner, TWinControl* parent) {
  auto* bar = new skincontrols::TsStatusBar(owner);  // owned by the form
  bar->SetName("sStatusBar1");
  bar->SetParent(parent);
  bar->SetBounds(0, 939, 1274, 32);
  bar->SetAlign(alBottom);
  bar->Font().SetName("Segoe UI");
  bar->Font().SetHeight(-19);
  bar->Font().SetColor(clBtnText);
  // Panel 0 shows the hint of the control under the pointer, panel 1 today's date; panel 0's
  // width follows the window's at start-up.
  TStatusPanel& hint = bar->Panels().Add();
  hint.SetWidth(1130);
  hint.SetAlignment(taLeftJustify);
  TStatusPanel& date = bar->Panels().Add();
  date.SetWidth(150);
  date.SetAlignment(taCenter);
  bar->SetAutoHint(true);
  bar->SetSizeGrip(true);
  return bar;
}

void TForm1::FormActivate(TObject*) { SetRU(); }

void TForm1::SetRU() {
  // Silently nothing when the Russian layout is not configured.
  LoadKeyboardLayout("00000419", KLF_ACTIVATE);
}
