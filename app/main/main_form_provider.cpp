// TForm1's skin provider: the skinned frame of the main window, section "FORM", the caption
// centred and no buttons of its own beyond what the tool window's frame gives (a single close
// button; a menu of Move and Close; a double click on the caption does nothing).
#include "app/main/main_form.h"
#include "skin/controls/buttons/foreign_buttons.h"
#include "skin/forms/skin_provider.h"

void TForm1::CreateSkinProvider() {
  // The manager's list of foreign button classes ("TButton") is served by the skinned face.
  skinbuttons::RegisterForeignButtonSkinner();
  // Made right after the manager, as the layout lists them.
  sSkinProvider1 = new skinforms::TsSkinProvider(this);
  sSkinProvider1->SetName("sSkinProvider1");
  sSkinProvider1->SkinData().SetSkinSection("FORM");
  sSkinProvider1->CaptionAlignment = skinforms::CaptionAlign::Centre;
}
